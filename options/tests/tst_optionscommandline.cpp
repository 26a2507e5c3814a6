/*
 * Table-driven checks of how the options program's arguments become a kind of window, a mode, a
 * document, a title and a size. A slot ending in _data fills rows, and Qt Test runs the slot of
 * the same name once per row, comparing the result with the named columns through QTEST. No widget
 * is created, so the main without a GUI at the end is enough.
 */
#include "optionscommandline.h"
#include "testsupport.h"

#include <QTest>

// The test table stores its cells by metatype, so the enum must be declared before addColumn and
// QTEST use it.
Q_DECLARE_METATYPE(OptionsCommandLine::Kind)

class TestOptionsCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<OptionsCommandLine::Kind>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<QSize>("size");

        using K = OptionsCommandLine;
        // Size expected when no complete width and height are given. The rows with resize false
        // still compare it.
        const QSize form(400, 300);
        QTest::newRow("none") << QStringList{} << K::Wizard << 0 << ""
                              << "" << false << form;
        // Switches match in any case. The two texts after it are dropped: document and title stay
        // empty.
        QTest::newRow("onlysign capitals")
            << QStringList{"-ONLYSIGN", "x.html", "t"} << K::Wizard << 1 << ""
            << "" << false << form;
        QTest::newRow("onlyencrypt mixed") << QStringList{"-OnlyEncrypt"} << K::Wizard << 2 << ""
                                           << "" << false << form;
        // A dash does not make a switch. Text that matches no known one is taken as the document.
        QTest::newRow("dash text is a document")
            << QStringList{"--show"} << K::DocumentWindow << 0 << "--show"
            << "" << false << form;
        QTest::newRow("document with title")
            << QStringList{"/a/b.html", "Licenza"} << K::DocumentWindow << 0 << "/a/b.html"
            << "Licenza" << false << form;
        // Giving both values sets resize even when neither is usable: "0" and "abc" fall back to
        // 400 and 300.
        QTest::newRow("width 0, height no number")
            << QStringList{"d.html", "T", "0", "abc"} << K::DocumentWindow << 0 << "d.html"
            << "T" << true << QSize(400, 300);
        QTest::newRow("width without height")
            << QStringList{"d.html", "T", "640"} << K::DocumentWindow << 0 << "d.html"
            << "T" << false << form;
        QTest::newRow("640 by 480")
            << QStringList{"d.html", "T", "640", "480"} << K::DocumentWindow << 0 << "d.html"
            << "T" << true << QSize(640, 480);
        QTest::newRow("leading digits")
            << QStringList{"d.html", "T", "640px", " 480x"} << K::DocumentWindow << 0 << "d.html"
            << "T" << true << QSize(640, 480);
        QTest::newRow("popup alone")
            << QStringList{"-advancedinfo", "about.html"} << K::Popup << 0 << "about.html"
            << "" << false << form;
        // The switch takes one place, so the width comes fourth and the height fifth. Without the
        // height the 500 is dropped too.
        QTest::newRow("popup needs five")
            << QStringList{"-AdvancedInfo", "a.html", "T", "500"} << K::Popup << 0 << "a.html"
            << "T" << false << form;
        // The sides fall back separately: 500 is kept, and the height 0 becomes 300.
        QTest::newRow("popup sized")
            << QStringList{"-advancedinfo", "a.html", "T", "500", "0"} << K::Popup << 0 << "a.html"
            << "T" << true << QSize(500, 300);
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        // The parser gets the list as a program receives it, its own path first, so the rows can
        // leave that out.
        arguments.prepend(QStringLiteral("/bin/options.exe"));
        const OptionsCommandLine line = OptionsCommandLine::parse(arguments);
        QTEST(line.kind, "kind");
        QTEST(line.mode, "mode");
        QTEST(line.document, "document");
        QTEST(line.title, "title");
        QTEST(line.resize, "resize");
        QTEST(line.size, "size");
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "640" << 640;
        QTest::newRow("with unit") << "640px" << 640;
        QTest::newRow("no number") << "px640" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("negative") << "-20" << -20;
        // Twenty digits overflow even 64 bits. The result must be the upper bound, not a wrapped
        // number or 0.
        QTest::newRow("huge stays bounded") << "99999999999999999999" << 100000;
    }

    void leadingNumber()
    {
        QFETCH(QString, text);
        QTEST(::leadingNumber(text), "value");
    }
};

QTEST_GUILESS_MAIN(TestOptionsCommandLine)
#include "tst_optionscommandline.moc"
