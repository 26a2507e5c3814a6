/*
 * Shows paths too wide for their widget with the middle left out. A PathFilter child watches each
 * widget: for a line edit it takes over painting while the shortened path differs from the text,
 * which itself stays untouched; for a label it sets the shortened text again after a resize or
 * font change. A label's whole path and sentence are kept in dynamic properties, which
 * setPathText() writes and elide() and pathText() read.
 */
#include "pathfield.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

const char *const pathProperty = "suitePath";
const char *const sentenceProperty = "suitePathSentence";
const char *const filterName = "suitePathField";
// The blank a line edit keeps on each side of its text.
constexpr int lineEditMargin = 2;

// Used both for measuring and for painting, so the width a path is shortened to matches the area
// it is drawn in.
QStyleOptionFrame frameOption(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
}

QRect textArea(const QLineEdit *edit, const QStyleOptionFrame &option)
{
    QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    area = area.marginsRemoved(edit->textMargins());
    return area.adjusted(lineEditMargin, 0, -lineEditMargin, 0);
}

// The echo mode matters: without that test a hidden text would be painted in clear.
bool elided(const QLineEdit *edit)
{
    return !edit->hasFocus() && edit->echoMode() == QLineEdit::Normal
           && shownPath(edit) != edit->text();
}

// The path gets what the rest of the sentence leaves: in a label 300 pixels wide whose other words
// take 80, it is shortened to 220. An unchanged text is not set again, which spares a needless
// layout pass.
void elide(QLabel *label)
{
    const QString sentence = label->property(sentenceProperty).toString();
    const QFontMetrics metrics = label->fontMetrics();
    const int room = label->contentsRect().width()
                     - metrics.horizontalAdvance(QString(sentence).remove(QStringLiteral("%1")));
    const QString path = label->property(pathProperty).toString();
    const QString shown = sentence.arg(metrics.elidedText(path, Qt::ElideMiddle, room));
    if (label->text() != shown)
        label->setText(shown);
}

class PathFilter : public QObject {
public:
    explicit PathFilter(QObject *parent) : QObject(parent) { setObjectName(filterName); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (auto *edit = qobject_cast<QLineEdit *>(object)) {
            if (event->type() == QEvent::Paint && elided(edit)) {
                paint(edit);
                // Stops the event here, or the edit would paint its own scrolled text over this
                // one.
                return true;
            }
        } else if (auto *label = qobject_cast<QLabel *>(object)) {
            if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
                elide(label);
        }
        return false;
    }

private:
    // The line edit's own frame, with the elided path where its text would be.
    static void paint(QLineEdit *edit)
    {
        QPainter painter(edit);
        const QStyleOptionFrame option = frameOption(edit);
        edit->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, edit);
        const QRect area = textArea(edit, option);
        painter.setClipRect(area);
        painter.setPen(edit->palette().color(
            edit->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         shownPath(edit));
    }
};

PathFilter *filterOf(QWidget *widget)
{
    // PathFilter has no Q_OBJECT, so findChild() cannot tell it from other objects by type: the
    // object name does. The filter is the widget's child and is deleted with it.
    if (auto *filter = widget->findChild<PathFilter *>(filterName, Qt::FindDirectChildrenOnly))
        return filter;
    auto *filter = new PathFilter(widget);
    widget->installEventFilter(filter);
    return filter;
}

} // namespace

void showAsPath(QLineEdit *edit)
{
    // The filter doubles as the mark of an earlier call; without this return the tooltip would be
    // connected twice.
    if (edit->findChild<PathFilter *>(filterName, Qt::FindDirectChildrenOnly))
        return;
    filterOf(edit);
    edit->setToolTip(edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [edit](const QString &text) { edit->setToolTip(text); });
}

QString shownPath(const QLineEdit *edit)
{
    const int width = textArea(edit, frameOption(edit)).width();
    return edit->fontMetrics().elidedText(edit->text(), Qt::ElideMiddle, width);
}

void setPathText(QLabel *label, const QString &path)
{
    setPathText(label, path, QStringLiteral("%1"));
}

void setPathText(QLabel *label, const QString &path, const QString &sentence)
{
    filterOf(label);
    // Room first, as the path needs it, but no minimum of the whole path's width.
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    label->setSizePolicy(policy);
    // A minimum width that was set before is kept.
    if (label->minimumWidth() == 0)
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("/…/")));
    // As plain text, a path containing "<" is not taken for markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    // Both properties must be set before elide(), which reads them.
    label->setProperty(pathProperty, path);
    label->setProperty(sentenceProperty, sentence);
    label->setToolTip(path);
    elide(label);
}

QString pathText(const QLabel *label)
{
    const QVariant path = label->property(pathProperty);
    // Only a label that never went through setPathText() returns its own text; an empty path is
    // still a valid value.
    return path.isValid() ? label->property(sentenceProperty).toString().arg(path.toString())
                          : label->text();
}
