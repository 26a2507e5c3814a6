#pragma once

// What the settings program is for this run, chosen by its first argument alone: the
// wizard over the engine (all groups, signing or encryption groups), a document
// window, or a frameless popup that closes when it loses activation.

#include <QSize>
#include <QString>
#include <QStringList>

struct OptionsCommandLine {
    enum Kind { Wizard, DocumentWindow, Popup };

    Kind kind = Wizard;
    int mode = 0; // wizard: 0 all groups, 1 signing, 2 encryption
    QString document;
    QString title;
    bool resize = false; // only when both width and height were given
    QSize size{400, 300};

    // `arguments` as QCoreApplication::arguments(): the program file first.
    static OptionsCommandLine parse(const QStringList &arguments);
};

// A size argument read as base-10 leading digits ("640px" is 640; no number is 0),
// held at 100000.
int leadingNumber(const QString &text);
