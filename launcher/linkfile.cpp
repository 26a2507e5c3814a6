/*
 * Turns the bytes of an INI file into a hash from "group/key" to a QVariant, which the lookups
 * then read. The text is cut into logical lines first; a section line sets the prefix for the
 * settings after it, and each setting's key and value are unescaped separately before the value
 * goes through the "@" forms. Loading reads a regular file in one pass and hands the bytes to the
 * parser. Both entry points clear the values and the error text, so an object holds the result of
 * its latest load or parse.
 */
#include "linkfile.h"

#include <QByteArrayView>
#include <QDataStream>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Line ends count as blanks here, which is how empty lines between settings disappear. Values are
// trimmed of spaces and tabs alone, so a line end kept by quotes stays in the text.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// One logical line from `pos` on: leading blanks and ";" comment lines skipped; a line
// goes on past line ends inside quotes or after a backslash. Returns false at the end.
bool nextLine(QByteArrayView data, qsizetype &pos, qsizetype &start, qsizetype &length,
              qsizetype &equals)
{
    // All positions handed back are offsets into data, not into the line. An equals of -1 means
    // that no "=" stood outside quotes and escapes.
    const qsizetype size = data.size();
    bool inQuotes = false;
    equals = -1;
    start = pos;
    while (start < size && isBlank(data.at(start)))
        ++start;
    qsizetype i = start;
    while (i < size) {
        const char c = data.at(i++);
        switch (c) {
        case '=':
            // The first "=" outside quotes splits the line and later ones belong to the value:
            // "a=b=c" gives the key "a" and the value "b=c".
            if (!inQuotes && equals == -1)
                equals = i - 1;
            break;
        case '\n':
        case '\r':
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // The line end stays unread; the next call skips it as a leading blank, and with
                // it the second half of a "\r\n" pair.
                --i;
                goto done;
            }
            break;
        case '\\':
            // The character after a backslash is stepped over unseen, so an escaped quote doesn't
            // toggle inQuotes and an escaped "=" or ";" has no effect. An escaped "\r\n" is passed
            // as one line end, since its second half would otherwise end the line.
            if (i < size) {
                const char escaped = data.at(i++);
                if (i < size) {
                    const char after = data.at(i);
                    if ((escaped == '\n' && after == '\r') || (escaped == '\r' && after == '\n'))
                        ++i;
                }
            }
            break;
        case '"':
            inQuotes = !inQuotes;
            break;
        case ';':
            if (i == start + 1) {
                while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                // After a comment the start moves to the next text, so several comment lines in a
                // row are passed within one call. A comment at the end of the data leaves start
                // equal to i, hence a length of 0 and the result false.
                while (i < size && isBlank(data.at(i)))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                // A ";" after some text ends the line and is left unread. For "a=1 ;note" this
                // call gives "a=1 ", and the next one starts at the ";" and skips it as a comment.
                --i;
                goto done;
            }
            break;
        default:
            break;
        }
    }
done:
    pos = i;
    length = i - start;
    return length > 0;
}

// Keys and section names: "\" is the group separator, "%XX" and "%UXXXX" are characters.
QString unescapedKey(QByteArrayView key)
{
    const QString decoded = QString::fromUtf8(key);
    if (!decoded.contains(u'\\') && !decoded.contains(u'%'))
        return decoded;
    QString result;
    result.reserve(decoded.size());
    for (qsizetype i = 0; i < decoded.size();) {
        const QChar c = decoded.at(i);
        if (c == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        // A "%" as the last character stands for itself; the test also keeps the look at the next
        // character inside the string.
        if (c != u'%' || i == decoded.size() - 1) {
            result += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded.at(first) == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        // Too few characters left leaves ok false without slicing past the end. "a%20b" gives "a
        // b", while in "%zz" the "%" is kept and the rest is copied as ordinary text.
        const ushort code = first + digits > decoded.size()
                                ? 0
                                : QStringView(decoded).sliced(first, digits).toUShort(&ok, 16);
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// Cuts spaces and tabs off the end but leaves the first limit characters alone, whatever they are.
void chopBlanks(QString &text, qsizetype limit)
{
    qsizetype n = text.size() - 1;
    while (n >= limit && (text.at(n) == u' ' || text.at(n) == u'\t'))
        text.truncate(n--);
}

// A value's text: quotes, C escapes and, outside quotes, commas that make it a list.
// Returns true for a list.
bool unescapedValue(QByteArrayView raw, QString &text, QStringList &list)
{
    static constexpr char simple[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                         {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                         {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    // Most values are plain ASCII words: no escapes, quotes or lists.
    const bool plain = std::all_of(raw.begin(), raw.end(), [](char c) {
        // The cast matters: where char is signed, a UTF-8 byte is negative and would pass for
        // ASCII.
        return uchar(c) < 0x80 && c != '\\' && c != '"' && c != ',';
    });
    if (plain) {
        text = QString::fromLatin1(raw);
        qsizetype from = 0;
        while (from < text.size() && (text.at(from) == u' ' || text.at(from) == u'\t'))
            ++from;
        text.remove(0, from);
        chopBlanks(text, 0);
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    const qsizetype size = raw.size();
    qsizetype i = 0;
    // Spaces before a value are skipped; trailing ones are cut back to this limit, so
    // what an escape or quotes produced stays.
    qsizetype keep = 0;
    // A backslash that ends the value leaves the spaces before it.
    bool cut = true;
    auto skipBlanks = [&]() {
        while (i < size && (raw.at(i) == ' ' || raw.at(i) == '\t'))
            ++i;
    };
    // A numeric escape: as many digits of the base as follow.
    auto number = [&](int base, char32_t value) {
        // Takes digits greedily: "\x41" is "A", but "\x41b" is the one character 0x41b. For "\101"
        // the caller passes in 1, then 1 * 8 + 0 = 8 and 8 * 8 + 1 = 65, again "A". The low 16
        // bits of the result are stored.
        while (i < size) {
            char c = raw.at(i);
            if (base == 16 && c >= 'a')
                c -= 'a' - 'A';
            const bool digit = base == 16 ? (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')
                                          : c >= '0' && c <= '7';
            if (!digit)
                break;
            value = value * base + char32_t(c <= '9' ? c - '0' : c - 'A' + 10);
            ++i;
        }
        text += QChar(char16_t(value));
    };
    skipBlanks();
    keep = text.size();
    while (i < size) {
        const char c = raw.at(i);
        if (c == '\\') {
            if (++i >= size) {
                cut = false;
                break;
            }
            const char e = raw.at(i++);
            bool done = false;
            for (const auto &pair : simple) {
                if (e == pair[0]) {
                    text += QLatin1Char(pair[1]);
                    done = true;
                    break;
                }
            }
            if (!done) {
                if (e == 'x') {
                    if (i >= size) {
                        cut = false;
                        break;
                    }
                    // The digit is looked at but not consumed, as number reads it again. Without a
                    // digit nothing is added; calling number regardless would append a NUL
                    // character.
                    const char d = raw.at(i);
                    if ((d >= '0' && d <= '9') || (d >= 'A' && d <= 'F') || (d >= 'a' && d <= 'f'))
                        number(16, 0);
                } else if (e >= '0' && e <= '7') {
                    number(8, char32_t(e - '0'));
                } else if ((e == '\n' || e == '\r') && i < size) {
                    const char after = raw.at(i);
                    if ((after == '\n' || after == '\r') && after != e)
                        ++i;
                }
                // Any other escaped character is dropped.
            }
            // Protects what the escape produced. In "a\x20" followed by two spaces, the limit is 2
            // after the escape, so the two spaces are cut and the one from the escape stays.
            keep = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                // Blanks between a closing quote and a comma or the end are layout, so they are
                // dropped before they reach the text.
                skipBlanks();
                keep = text.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                chopBlanks(text, keep);
            // From the first comma on the value is a list, and text holds just the item being
            // read. The quoted flag and the limit start afresh for each item.
            isList = true;
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
            keep = 0;
        } else {
            // Takes a whole run up to the next special character. Those are ASCII, and no byte of
            // a multi-byte UTF-8 character is, so a run never splits a character.
            qsizetype j = i + 1;
            while (j < size && raw.at(j) != '\\' && raw.at(j) != '"' && raw.at(j) != ',')
                ++j;
            text += utf8(raw.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted && cut)
        chopBlanks(text, keep);
    // The last item has no comma after it and is added here: "a,b" gives two items, and "a," gives
    // "a" and an empty one.
    if (isList)
        list.append(text);
    return isList;
}

// The "(a b c)" arguments of a geometry form.
QStringList geometryArguments(const QString &text, qsizetype open)
{
    // Here open is the index of the "(". For "@Size(3 4)" it is 5: the space stores "3" and the
    // ")" stores "4". Callers check the number of items, and a form with another count stays plain
    // text.
    QStringList result;
    QString item;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u')') {
            result.append(item);
        } else if (c == u' ') {
            result.append(item);
            item.clear();
        } else {
            item.append(c);
        }
    }
    return result;
}

// The "@" forms that QSettings writes for values other than plain texts.
QVariant toVariant(const QString &text)
{
    if (!text.startsWith(u'@'))
        return text;
    if (text.endsWith(u')')) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return QStringView(text).sliced(11).chopped(1).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return QStringView(text).sliced(8).chopped(1).toString();
        if (text.startsWith(QLatin1String("@Variant("))
            || text.startsWith(QLatin1String("@DateTime("))) {
            // The value's escapes have already made one character of each byte, so Latin-1 gives
            // the bytes back. The stream version must match the one the form was written with, as
            // the layout of streamed values depends on it. The closing ")" is left in the bytes,
            // behind the streamed value.
            const bool dateTime = text.at(1) == u'D';
            QByteArray bytes = QStringView(text).sliced(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant result;
            stream >> result;
            return result;
        }
        if (text.startsWith(QLatin1String("@Rect("))) {
            const QStringList a = geometryArguments(text, 5);
            if (a.size() == 4)
                return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
        } else if (text.startsWith(QLatin1String("@Size("))) {
            const QStringList a = geometryArguments(text, 5);
            if (a.size() == 2)
                return QSize(a[0].toInt(), a[1].toInt());
        } else if (text.startsWith(QLatin1String("@Point("))) {
            const QStringList a = geometryArguments(text, 6);
            if (a.size() == 2)
                return QPoint(a[0].toInt(), a[1].toInt());
        } else if (text == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    // A doubled "@" stands for a real one at the start of a text: "@@home" is "@home". Texts with
    // one "@" that match no form are returned as they are.
    if (text.startsWith(QLatin1String("@@")))
        return text.sliced(1);
    return text;
}

QVariant toVariant(QStringList list)
{
    for (QString &item : list) {
        if (!item.startsWith(u'@'))
            continue;
        // One item with a single "@" makes the whole result a QVariantList, because a QStringList
        // cannot hold a size or a byte array. Lists without such an item stay a QStringList.
        if (item.size() < 2 || item.at(1) != u'@') {
            QVariantList variants;
            variants.reserve(list.size());
            for (const QString &each : std::as_const(list))
                variants.append(toVariant(each));
            return variants;
        }
        item.remove(0, 1);
    }
    return list;
}

// "a//b/" is "a/b", as QSettings takes the keys it is asked for.
QString normalizedKey(const QString &key)
{
    if (!key.startsWith(u'/') && !key.endsWith(u'/') && !key.contains(QLatin1String("//")))
        return key;
    QString result;
    result.reserve(key.size());
    for (const QChar c : key) {
        // A slash is skipped at the start and after another slash, so "/a//b/" becomes "a/b/" in
        // the loop, and the last slash goes afterwards.
        if (c == u'/' && (result.isEmpty() || result.endsWith(u'/')))
            continue;
        result += c;
    }
    if (result.endsWith(u'/'))
        result.chop(1);
    return result;
}

} // namespace

bool LinkFile::load(const QString &path)
{
    values.clear();
    // One open, one status and the reads: no separate existence or permission checks,
    // and a pipe named like a link never blocks the dock.
    problem.clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem =
            QStringLiteral("cannot be opened: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    struct stat status;
    // Opening a directory for reading succeeds, so the type is tested on the open descriptor,
    // which also rules out a change of file between test and read.
    bool readable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (!readable)
        problem = QStringLiteral("is not a regular file");
    QByteArray data;
    if (readable) {
        data.resize(qsizetype(status.st_size));
        qsizetype got = 0;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
            // A signal that interrupts the read is no end of the file, so the read is tried again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        // A file that shrank after its size was taken gives fewer bytes; the unfilled rest of the
        // buffer must not reach the parser as text.
        data.truncate(got);
    }
    ::close(fd);
    // The parser must not run after a failed status: it clears problem and would wipe the reason
    // just noted.
    return readable && parse(data);
}

bool LinkFile::parse(QByteArrayView data)
{
    values.clear();
    problem.clear();
    // A byte order mark left in place would hide the "[" of a section on the first line.
    if (data.startsWith("\xef\xbb\xbf"))
        data = data.sliced(3);
    // A text file holds no NUL byte: this one is something else under a link's name.
    if (data.contains('\0'))
        problem = QStringLiteral("holds a NUL byte: it is no text file");
    QString section;
    qsizetype pos = 0, start = 0, length = 0, equals = -1;
    while (nextLine(data, pos, start, length, equals)) {
        const QByteArrayView line = data.sliced(start, length);
        if (line.startsWith('[')) {
            qsizetype close = line.indexOf(']');
            if (close < 0) {
                // The first problem found is the one reported; parsing goes on, so later settings
                // are still stored.
                if (problem.isEmpty())
                    problem = QStringLiteral("a section line has no \"]\"");
                close = length;
            }
            const QByteArrayView name = line.first(close).sliced(1).trimmed();
            // An empty section means the general one, whose keys carry no prefix. A group really
            // called "General" is written "[%General]" and gives the prefix "General/".
            if (name.compare("general", Qt::CaseInsensitive) == 0) {
                section.clear();
            } else {
                section = name.compare("%general", Qt::CaseInsensitive) == 0
                              ? QString::fromLatin1(name.sliced(1))
                              : unescapedKey(name);
                section += u'/';
            }
            continue;
        }
        // A line without "=" is no setting; QSettings passes over it too, and reports the
        // file as badly formed.
        if (equals < 0) {
            if (problem.isEmpty())
                problem = QStringLiteral("a line is neither a section, a setting nor a comment");
            continue;
        }
        // For "title = Mail" the "=" is 6 characters in, the blank before it is cut and the key is
        // "title". The value starts one past the "=", and its leading space is removed by
        // unescapedValue.
        qsizetype keyEnd = equals - start;
        while (keyEnd > 0 && (line.at(keyEnd - 1) == ' ' || line.at(keyEnd - 1) == '\t'))
            --keyEnd;
        const QString key = section + unescapedKey(line.first(keyEnd));
        // A key with a group belongs in its group's section: before the first section or
        // under [General] QSettings finds it only after some other lookup, so here it
        // counts for nothing.
        if (section.isEmpty() && key.contains(u'/'))
            continue;
        QString text;
        QStringList list;
        const bool isList = unescapedValue(line.sliced(equals - start + 1), text, list);
        // A key that occurs twice keeps its last value.
        values.insert(key, isList ? toVariant(std::move(list)) : toVariant(text));
    }
    return problem.isEmpty();
}

bool LinkFile::contains(const QString &key) const
{
    return values.contains(normalizedKey(key));
}

QVariant LinkFile::value(const QString &key, const QVariant &fallback) const
{
    const auto found = values.constFind(normalizedKey(key));
    // The fallback stands in for a missing key alone: "title=" gives an empty text, and
    // "@Invalid()" an invalid QVariant.
    return found == values.constEnd() ? fallback : *found;
}

bool LinkFile::hasGroup(const QString &group) const
{
    // The slash keeps a group from matching a longer name: "launch" doesn't find "launcher/title".
    // Keys in deeper groups count too, so "a/b/c" makes "a" present.
    const QString prefix = group + u'/';
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key().startsWith(prefix))
            return true;
    }
    return false;
}
