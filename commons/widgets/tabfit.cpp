/*
 * Narrows the tabs of a tab bar through a proxy style and, where allowed, breaks titles over two
 * lines until the bar fits its tab widget. The fitter watches the widget for resize, show and
 * language change and queues one fit for the event loop's next turn. Each fit first joins the
 * titles again and then breaks the widest one by one, so a widened widget gets its one-line titles
 * back.
 */
#include "tabfit.h"

#include <QEvent>
#include <QProxyStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>

namespace {

// Half the usual room beside each title.
class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }

    // The bar sizes a tab for one line of text: a broken title needs a second.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        // With a font height of 16, one line break makes the tab 16 pixels taller; a title without
        // a break keeps its size.
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
            tab && type == CT_TabBarTab)
            result.rheight() += int(tab->text.count(QLatin1Char('\n'))) * tab->fontMetrics.height();
        return result;
    }
};

class TabFitter : public QObject {
public:
    TabFitter(QTabWidget *tabs, bool breakTitles)
        : QObject(tabs), m_tabs(tabs), m_break(breakTitles)
    {
        // setStyle does not take ownership, so the bar is made the style's parent and deletes it.
        auto *style = new CompactTabStyle;
        style->setParent(tabs->tabBar());
        tabs->tabBar()->setStyle(style);
        tabs->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_break
            && (event->type() == QEvent::Resize || event->type() == QEvent::Show
                || event->type() == QEvent::LanguageChange)
            && !m_pending) {
            // Once the widget and its bar are laid out.
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                fit();
            });
        }
        return false;
    }

private:
    void fit()
    {
        QTabBar *bar = m_tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = tabTitle(m_tabs, i);
            if (bar->tabText(i) != text)
                m_tabs->setTabText(i, text);
        }
        const int room = m_tabs->width() - 4;
        // Each pass breaks one title, which then no longer qualifies, so the loop ends at the
        // latest when no unbroken title with a blank is left. The bar may still be too wide then.
        while (bar->sizeHint().width() > room) {
            int widest = -1;
            for (int i = 0; i < bar->count(); ++i) {
                if (!bar->tabText(i).contains(QLatin1Char('\n'))
                    && bar->tabText(i).contains(QLatin1Char(' '))
                    && (widest < 0 || bar->tabRect(i).width() > bar->tabRect(widest).width()))
                    widest = i;
            }
            if (widest < 0)
                return;
            QString text = bar->tabText(widest);
            // The blank nearest the middle, so the two lines are about as long.
            int cut = -1;
            // "Sign and verify" has 15 characters, so the middle is 7; the blanks at 4 and 8 are 3
            // and 1 away, and the cut falls at 8. On a tie the earlier blank stays.
            for (int at = text.indexOf(QLatin1Char(' ')); at >= 0;
                 at = text.indexOf(QLatin1Char(' '), at + 1)) {
                if (cut < 0 || qAbs(at - text.size() / 2) < qAbs(cut - text.size() / 2))
                    cut = at;
            }
            text[cut] = QLatin1Char('\n');
            // Through the tab widget, which then makes room for the taller bar.
            m_tabs->setTabText(widest, text);
        }
    }

    QTabWidget *m_tabs;
    bool m_break;
    bool m_pending = false;
};

} // namespace

void fitTabs(QTabWidget *tabs, bool breakTitles)
{
    // The mark lives on the widget, so a later call with another `breakTitles` changes nothing.
    if (!tabs || tabs->property("tabsFitted").toBool())
        return;
    tabs->setProperty("tabsFitted", true);
    new TabFitter(tabs, breakTitles);
}

QString tabTitle(const QTabWidget *tabs, int index)
{
    return tabs->tabText(index).replace(QLatin1Char('\n'), QLatin1Char(' '));
}
