// The dock's INI reader on link files with odd content: line ends, comments, quotes,
// escapes, lists, encoded keys, repeated sections and files that are no files. Each value
// is also read with Qt's INI settings, which the settings program writes these files with.

#include "launchbuttonconfiguration.h"
#include "linkfile.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Feeds small INI texts to LinkFile and holds each result against an expected literal and against
// QSettings reading the same file. Each test writes its text through write(), which hands back a
// path, so LinkFile and QSettings see the same bytes on disk. values() checks single keys,
// unreadable() checks what must be refused, and dropGroup() goes one step higher, through
// LaunchButtonConfiguration::read(). The *_data slots are run by Qt Test before the slot of the
// same name and supply its rows. The tests share only the temporary folder and the file counter.
class TestLinkFile : public QObject {
    Q_OBJECT

private:
    // Holds the files of all the tests and is deleted with its content when the test object goes.
    QTemporaryDir work;
    // Belongs to the object, not to one test, so a number is not used twice across tests and rows.
    int written = 0;

    // A new file each time: QSettings keeps what it read of a path.
    QString write(const QByteArray &content, const QString &name = QString())
    {
        // The counter goes up before it is used, so the first unnamed file is f1.link. A given
        // name is taken as it is, for tests where the file name itself matters.
        const QString path =
            work.filePath(name.isEmpty() ? QStringLiteral("f%1.link").arg(++written) : name);
        // Local on purpose: its destructor closes the file on return, so the content is on disk
        // before a reader opens the path.
        QFile file(path);
        // Writing an empty array returns 0, not a negative number, so an empty file counts as
        // written.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0)
            return QString();
        return path;
    }

private Q_SLOTS:
    void values_data()
    {
        // The order of the columns is the order of the values in each row. "text" is what
        // toString() must give and "list" what toStringList() must give for the same key.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("list");
        const QString title = QStringLiteral("button/title");
        QTest::newRow("plain") << QByteArray("[button]\ntitle=Firma\n") << title << "Firma"
                               << QStringList{"Firma"};
        QTest::newRow("byte order mark, CR LF")
            << QByteArray("\xef\xbb\xbf[button]\r\ntitle=Firma\r\n") << title << "Firma"
            << QStringList{"Firma"};
        QTest::newRow("CR alone") << QByteArray("[button]\rtitle=Firma\r") << title << "Firma"
                                  << QStringList{"Firma"};
        // Outside quotes a semicolon ends the value, and the blanks in front of it go too: "Firma
        // ; dopo" gives "Firma".
        QTest::newRow("comments") << QByteArray("; nota\n[button] ; gruppo\ntitle=Firma   ; dopo\n")
                                  << title << "Firma" << QStringList{"Firma"};
        // Blanks are dropped inside the brackets as well, so "[ button ]" is still the section
        // "button".
        QTest::newRow("blanks around") << QByteArray("  [ button ]  \n\t title \t=   Firma  \n")
                                       << title << "Firma" << QStringList{"Firma"};
        QTest::newRow("quoted comma")
            << QByteArray("[button]\ntitle=\"Firma, verifica\"\n") << title << "Firma, verifica"
            << QStringList{"Firma, verifica"};
        // A value of two items has no single string form, so toString() gives an empty text while
        // the list holds both items, trimmed.
        QTest::newRow("bare comma is a list") << QByteArray("[button]\ntitle=Firma , verifica\n")
                                              << title << "" << QStringList{"Firma", "verifica"};
        // The comma at the end opens one more item, so the list has four entries and the last is
        // empty.
        QTest::newRow("list with quotes")
            << QByteArray("[drop]\narguments=--a, \"b, c\" ,d,\n") << "drop/arguments"
            << "" << QStringList{"--a", "b, c", "d", ""};
        QTest::newRow("quotes keep blanks") << QByteArray("[button]\ntitle=\"  Firma  \"\n")
                                            << title << "  Firma  " << QStringList{"  Firma  "};
        // The file itself holds \x41\101 here: hexadecimal 41 and octal 101 are both 65, the
        // letter A, hence "AA" before the final backslash.
        QTest::newRow("escapes") << QByteArray(
            "[button]\ntitle=Riga\\tuno\\nRiga \\\"due\\\" \\x41\\101\\\\\n")
                                 << title << "Riga\tuno\nRiga \"due\" AA\\"
                                 << QStringList{"Riga\tuno\nRiga \"due\" AA\\"};
        // The backslash and the line end both vanish, and the value goes on with the next line:
        // "Fir" and "ma" join up.
        QTest::newRow("escaped line end") << QByteArray("[button]\ntitle=Fir\\\nma\n") << title
                                          << "Firma" << QStringList{"Firma"};
        QTest::newRow("line end in quotes") << QByteArray("[button]\ntitle=\"Riga\nuno\"\n")
                                            << title << "Riga\nuno" << QStringList{"Riga\nuno"};
        QTest::newRow("semicolon in quotes")
            << QByteArray("[button]\ntitle=\"a;b\"\n") << title << "a;b" << QStringList{"a;b"};
        // %6F is "o" and %6C is "l", so both names decode to the plain "button/title" that is
        // asked for.
        QTest::newRow("encoded key and section") << QByteArray("[butt%6Fn]\ntit%6Ce=Firma\n")
                                                 << title << "Firma" << QStringList{"Firma"};
        QTest::newRow("UTF-8") << QByteArray("[button]\ntitle=Perch\xc3\xa9\n") << title
                               << QString::fromUtf8("Perch\xc3\xa9")
                               << QStringList{QString::fromUtf8("Perch\xc3\xa9")};
        // Qt's INI reader drops a sequence cut short at the end of a value.
        QTest::newRow("UTF-8 cut short") << QByteArray("[button]\ntitle=Perch\xc3\n") << title
                                         << "Perch" << QStringList{"Perch"};
        // The second [button] adds to the first across the section between them, and its title
        // replaces A.
        QTest::newRow("later section wins")
            << QByteArray("[button]\ntitle=A\n[click]\ntype=RUN\n[button]\ntitle=B\n") << title
            << "B" << QStringList{"B"};
        // A leading @ introduces the special forms, so a real one is written twice and read back
        // once.
        QTest::newRow("at forms") << QByteArray("[button]\ntitle=@@Firma\n") << title << "@Firma"
                                  << QStringList{"@Firma"};
        // The value is a byte array, not a string: it converts to text but not to a list, so the
        // list is empty.
        QTest::newRow("byte array form")
            << QByteArray("[drop]\narguments=@ByteArray(--massive-input)\n") << "drop/arguments"
            << "--massive-input" << QStringList{};
        QTest::newRow("invalid form")
            << QByteArray("[button]\ntitle=@Invalid()\n") << title << "" << QStringList{};
        // [General] adds no prefix to its keys; the next row shows how a section really called
        // General is written.
        QTest::newRow("general section") << QByteArray("[General]\nconfpath=links\n") << "confpath"
                                         << "links" << QStringList{"links"};
        QTest::newRow("percent general")
            << QByteArray("[%General]\nconfpath=links\n") << "General/confpath"
            << "links" << QStringList{"links"};
        QTest::newRow("keys keep their case")
            << QByteArray("[Button]\nTitle=Firma\n") << title << "" << QStringList{};
        // Leading, trailing and doubled slashes are dropped from the key before the lookup,
        // leaving "button/title".
        QTest::newRow("key asked with extra slashes")
            << QByteArray("[button]\ntitle=Firma\n") << "/button//title/"
            << "Firma" << QStringList{"Firma"};
    }

    // The literals come first, so a row fails even if both readers agree on a wrong value.
    void values()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QStringList, list);
        const QString path = write(content);
        LinkFile link;
        QVERIFY(link.load(path));
        QCOMPARE(link.value(key).toString(), text);
        QCOMPARE(link.value(key).toStringList(), list);
        const QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(link.value(key).toString(), settings.value(key).toString());
        QCOMPARE(link.value(key).toStringList(), settings.value(key).toStringList());
        // Tells a missing key from one with an invalid value: both read as empty text, as in the
        // rows "keys keep their case" and "invalid form".
        QCOMPARE(link.contains(key), settings.contains(key));
    }

    // What QSettings reports as badly formed, or cannot read, gives no link at all.
    void unreadable()
    {
        QVERIFY(!LinkFile().load(write("[button\ntitle=Firma\n")));
        // One line without an equals sign is enough to refuse the file, although the title after
        // it is well formed.
        QVERIFY(!LinkFile().load(write("[button]\nrubbish\ntitle=Firma\n")));
        // The length must be given, as the constructor would otherwise stop at the NUL. 17 bytes
        // come before it, so 19 takes in the NUL and one letter.
        QVERIFY(!LinkFile().load(write(QByteArray("[button]\ntitle=Fi\0rma\n", 19))));
        // As QSettings judges it, once it has read the file.
        QSettings rubbish(write("[button]\nrubbish\ntitle=Firma\n"), QSettings::IniFormat);
        // The good key can still be read from the bad file; only the status tells that something
        // was wrong, and LinkFile refuses on the same ground.
        QVERIFY(rubbish.contains("button/title"));
        QCOMPARE(rubbish.status(), QSettings::FormatError);
        QVERIFY(!LinkFile().load(work.filePath(QStringLiteral("missing.link"))));
        // A folder exists and has a fitting name, so a mere check for existence would let it
        // through.
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("folder.link")));
        QVERIFY(!LinkFile().load(work.filePath(QStringLiteral("folder.link"))));
        // A pipe with no writer must not block the dock.
        const QString pipe = work.filePath(QStringLiteral("pipe.link"));
        // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
        // does here, so a plain open would hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(!LinkFile().load(pipe));
        QVERIFY(!LaunchButtonConfiguration::read(pipe).isValid());
        QVERIFY(!LaunchButtonConfiguration::read(write("[button\ntitle=Firma\n")).isValid());
        // An empty file is a link with every default.
        const LaunchButtonConfiguration empty =
            LaunchButtonConfiguration::read(write(QByteArray(), QStringLiteral("vuoto.link")));
        QVERIFY(empty.isValid());
        // Without a title in the file, the button takes the file name without its ending:
        // vuoto.link gives "vuoto".
        QCOMPARE(empty.title, QStringLiteral("vuoto"));
        QCOMPARE(int(empty.click.type), int(RUN));
    }

    // A drop group counts when it holds a key; "arguments=" is no argument.
    void dropGroup_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("hasDrop");
        QTest::addColumn<QStringList>("arguments");
        // The section header alone does not count, because no key follows it before [click].
        QTest::newRow("empty group")
            << QByteArray("[drop]\n[click]\npath=x\n") << false << QStringList{};
        QTest::newRow("type only") << QByteArray("[drop]\ntype=RUN\n") << true << QStringList{};
        // An empty value must not turn into a list of one empty string, which a program would
        // receive as a real argument.
        QTest::newRow("empty arguments")
            << QByteArray("[drop]\narguments=\n") << true << QStringList{};
        QTest::newRow("quoted empty arguments")
            << QByteArray("[drop]\narguments=\"\"\n") << true << QStringList{};
        QTest::newRow("one argument") << QByteArray("[drop]\narguments=--massive-input\n") << true
                                      << QStringList{"--massive-input"};
        // The quotes protect the comma inside "d,e", so there are three arguments and not four.
        QTest::newRow("several") << QByteArray("[drop]\narguments=-a, \"b c\", \"d,e\"\n") << true
                                 << QStringList{"-a", "b c", "d,e"};
    }

    void dropGroup()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, hasDrop);
        QFETCH(QStringList, arguments);
        const LaunchButtonConfiguration link = LaunchButtonConfiguration::read(write(content));
        // Comes first, so that a refused file cannot pass for a link without a drop group.
        QVERIFY(link.isValid());
        QCOMPARE(link.hasDrop, hasDrop);
        QCOMPARE(link.drop.arguments, arguments);
    }
};

// These tests need no window, so they run on a core application without a display.
QTEST_GUILESS_MAIN(TestLinkFile)
#include "tst_linkfile.moc"
