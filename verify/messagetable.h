#pragma once

// A code-to-text table of source texts; the class that owns it translates the text.

#include <initializer_list>

struct CodeText {
    int code;
    const char *text;
};

// The source text of `code`, or null when the table has none.
inline const char *findText(std::initializer_list<CodeText> table, int code)
{
    for (const CodeText &entry : table) {
        if (entry.code == code)
            return entry.text;
    }
    return nullptr;
}
