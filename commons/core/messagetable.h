#pragma once

// Engine statuses turned into user texts through a table of rows, one lookup for every
// program. Row texts are source texts marked with QT_TRANSLATE_NOOP in the table's
// context and translated when a text is composed, so the catalogues keep matching them.

#include <QString>

#include <climits>
#include <initializer_list>
#include <vector>

struct MessageRow {
    // A row for every sub-code of its status.
    static constexpr int AnySub = INT_MIN;

    enum Flag : unsigned {
        NoFlag = 0,
        ArgSub = 1, // "%1" of the text is the sub-code
        ArgValue = 2, // "%1" of the text is the value the caller passes
        Message = 4, // the engine's message follows after the separator, when there is one
        MessageInline = 8, // the engine's message follows at once
        HexSub = 16, // " (0x........)" of the sub-code follows
        HexStatus = 32, // " (0x........)" of the status follows
        Custom = 64, // the program appends an ending of its own
        // After the separator, the operating-system cause the engine's message names, in
        // the interface's language; the message itself when it names none.
        Cause = 128,
    };

    int status = 0;
    // The sub-code this row answers, or AnySub; a program may pass another selector here.
    int sub = AnySub;
    // Null: the row has no text of its own (only what its flags add).
    const char *text = nullptr;
    unsigned flags = NoFlag;
    // Translated and put before the text.
    const char *prefix = nullptr;
};

class MessageTable {
public:
    struct Style {
        // The context the rows' texts were marked in; the second one, when set, is
        // tried for a text the first does not translate.
        const char *context = nullptr;
        const char *otherContext = nullptr;
        QString separator = QStringLiteral("\n");
        // The engine's message goes into HTML.
        bool escapeMessage = false;
        // Hex codes of negative values are written with a sign rather than as 32 bits.
        bool signedHex = false;
    };

    MessageTable(Style style, std::initializer_list<MessageRow> rows, MessageRow fallback);

    // The first row for this status and sub-code (rows for one sub-code come before the
    // status's AnySub row), else the fallback row.
    const MessageRow &row(int status, int sub) const;

    // The text of a row: prefix, text (with its argument), then the message and codes
    // its flags ask for. The C library's words in the message are put in the interface's
    // language.
    QString compose(const MessageRow &row, int status, const QString &message, int sub,
                    const QString &value = QString()) const;

    QString text(int status, const QString &message, int sub,
                 const QString &value = QString()) const
    {
        return compose(row(status, sub), status, message, sub, value);
    }

    // The same, a row flagged Custom ending with the separator and ending(message): the
    // sentence a program adds of its own (what a PIN error's flags say of the tries left).
    QString text(int status, const QString &message, int sub,
                 QString (*ending)(const QString &message)) const;

    QString translate(const char *text) const;
    QString hex(qint64 value) const;

private:
    Style style;
    std::vector<MessageRow> rows;
    MessageRow fallback;
};
