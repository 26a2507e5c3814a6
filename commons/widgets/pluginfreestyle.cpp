#include "pluginfreestyle.h"

#include "resourcepixmap.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <functional>
#include <optional>

namespace {

// An icon made the first time it is drawn or measured. It says it is not null before:
// used only for icons the style always has.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make(std::move(make)) { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return made && made->isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!made)
            made = make();
        return *made;
    }

    std::function<QIcon()> make;
    std::optional<QIcon> made;
};

class PluginFreeStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton
            && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        // The arrow shows only when a tool bar is too short for its tools.
        QPointer<QStyle> base(baseStyle());
        QPointer<const QWidget> owner(widget);
        std::optional<QStyleOption> copy;
        if (option)
            copy = *option;
        return QIcon(new DeferredIconEngine([base, owner, copy, icon]() {
            return base ? base->standardIcon(icon, copy ? &*copy : nullptr, owner) : QIcon();
        }));
    }
};

} // namespace

void usePluginFreeStyle(QApplication &app)
{
    if (dynamic_cast<PluginFreeStyle *>(app.style()))
        return;
    // Fusion draws the group box frame from its own picture, then found in the cache.
    preloadStylePixmap(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    // The same style as the application has, a style override included.
    QApplication::setStyle(new PluginFreeStyle(QStyleFactory::create(app.style()->name())));
}
