/*
 * Turns the argument list into the run's kind, mode, document and size. The two mode switches
 * return at once and ignore what follows them, while other text is taken as a document path. Sizes
 * go through the number reader, so malformed text gives a default and not an error.
 */
#include "optionscommandline.h"

int leadingNumber(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
         ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > 100000) { // far beyond any screen: stop before it overflows
            value = 100000;
            break;
        }
    }
    return int(negative ? -value : value);
}

OptionsCommandLine OptionsCommandLine::parse(const QStringList &arguments)
{
    OptionsCommandLine line;
    if (arguments.size() < 2)
        return line;
    const QString first = arguments.at(1);
    if (first.compare(QLatin1String("-onlysign"), Qt::CaseInsensitive) == 0) {
        line.mode = 1;
        return line;
    }
    if (first.compare(QLatin1String("-onlyencrypt"), Qt::CaseInsensitive) == 0) {
        line.mode = 2;
        return line;
    }
    // The popup's own arguments start one place later than the window's.
    int at = 1;
    line.kind = DocumentWindow;
    if (first.compare(QLatin1String("-advancedinfo"), Qt::CaseInsensitive) == 0) {
        line.kind = Popup;
        at = 2;
    }
    // value() gives an empty string past the end of the list, so a missing document or title is
    // not an error.
    line.document = arguments.value(at);
    line.title = arguments.value(at + 1);
    if (arguments.size() > at + 3) {
        const int width = leadingNumber(arguments.at(at + 2));
        const int height = leadingNumber(arguments.at(at + 3));
        line.resize = true;
        // A parsed 0 takes the default: "abc" and "640px" give 400 by 640.
        line.size = QSize(width == 0 ? 400 : width, height == 0 ? 300 : height);
    }
    return line;
}
