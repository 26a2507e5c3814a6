/*
 * Calls the command line parser, the folder walk, the output name builder, the directory filter
 * builder and the result page's text builder directly, and compares what they return with fixed
 * expectations. A function ending in _data fills a table, and QtTest runs the function of the same
 * name once for each row, which fetches its columns by name. The tests that need files make them
 * in a temporary folder of their own, so rows leave nothing behind for each other. Result texts
 * are compared in Italian, word for word, so a changed wording has to be changed here too.
 */
#include "encryptcommandline.h"
#include "encryptfinalpage.h"
#include "ldapfilter.h"
#include "outputnaming.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The wizard's rules without its windows: command lines, the tree walk, output names,
// directory filters and result texts.
class TestEncryptRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this once, before the first test function.
    void initTestCase() { TestSupport::pinEnvironment(); }

    // QtTest pairs these slots by name: the table function must be the test's name plus "_data",
    // or QFETCH finds no columns.
    void commandLine_data();
    void commandLine();
    void walkGoesDepthFirstAndEntersNoFolderTwice();
    void outputNames_data();
    void outputNames();
    void ldapFilters_data();
    void ldapFilters();
    void outcomes_data();
    void outcomes();
    void reportFolder();
};

using FilterRows = QList<QPair<int, QString>>;

namespace {

// Makes a one-byte file, with its parent folders. The result of mkpath() is not looked at, because
// a folder that could not be made shows up as a failed open. An existing file is cut and written
// again.
bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

// The arguments stand without the program name, which commandLine() puts in front. In the refused
// rows the columns after "accepted" are not compared, since the test returns first.
void TestEncryptRules::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("signAndEncrypt");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");

    QTest::newRow("nothing") << QStringList{} << false << false << QStringList{} << ""
                             << "";
    // A flag with nothing to work on is refused: no file follows and no folder pair.
    QTest::newRow("--signandencrypt alone")
        << QStringList{"--signandencrypt"} << false << true << QStringList{} << ""
        << "";
    QTest::newRow("--rootdir alone")
        << QStringList{"--rootdir"} << false << false << QStringList{} << ""
        << "";
    // A tree needs both folders; with one of them the whole line is refused rather than read as a
    // list of files.
    QTest::newRow("--rootdir SRC without DST")
        << QStringList{"--rootdir", "/src"} << false << false << QStringList{} << ""
        << "";
    QTest::newRow("files") << QStringList{"a.pdf", "b.pdf"} << true << false
                           << QStringList{"a.pdf", "b.pdf"} << ""
                           << "";
    // The flag counts in first place. After a file name it is kept in the list, in its position,
    // and signAndEncrypt stays false.
    QTest::newRow("--signandencrypt after a file is a file")
        << QStringList{"a.pdf", "--signandencrypt"} << true << false
        << QStringList{"a.pdf", "--signandencrypt"} << ""
        << "";
    // The same holds for --rootdir behind a file: all four arguments become files and no tree is
    // set.
    QTest::newRow("--rootdir second without the flag is a file")
        << QStringList{"a.pdf", "--rootdir", "/src", "/dst"} << true << false
        << QStringList{"a.pdf", "--rootdir", "/src", "/dst"} << ""
        << "";
    // Directly after --signandencrypt, --rootdir is still a flag. It takes the two folders that
    // follow; "x" is dropped and does not land in the file list, which stays empty.
    QTest::newRow("sign and encrypt over a tree, extra arguments ignored")
        << QStringList{"--signandencrypt", "--rootdir", "/src", "/dst", "x"} << true << true
        << QStringList{} << "/src"
        << "/dst";
    QTest::newRow("sign and encrypt of files")
        << QStringList{"--signandencrypt", "x.p7m"} << true << true << QStringList{"x.p7m"} << ""
        << "";
}

void TestEncryptRules::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    QFETCH(bool, signAndEncrypt);
    QFETCH(QStringList, files);
    QFETCH(QString, source);
    QFETCH(QString, destination);

    // A fresh object for each row, so a field that parse() leaves alone shows its default value
    // here.
    EncryptCommandLine line;
    QCOMPARE(EncryptCommandLine::parse(QStringList{"encrypt.exe"} + arguments, line), accepted);
    // What a refused line leaves in the fields is not checked, so callers should not count on it.
    if (!accepted)
        return;
    QCOMPARE(line.signAndEncrypt, signAndEncrypt);
    QCOMPARE(line.files, files);
    // There is no column for this flag: it has to be true exactly in the rows that give a source
    // folder.
    QCOMPARE(line.rootDir, !source.isEmpty());
    QCOMPARE(line.sourceRoot, source);
    QCOMPARE(line.destinationRoot, destination);
}

// Builds a tree with links that a plain recursion would follow for ever or twice, then checks
// which files the walk reports and by which path. The tree is d1/d2/f.txt, d1/g.txt, linked.txt,
// two hidden entries, and the links "again" and "loop".
void TestEncryptRules::walkGoesDepthFirstAndEntersNoFolderTwice()
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/src";
    QVERIFY(touch(root + "/d1/d2/f.txt"));
    QVERIFY(touch(root + "/d1/g.txt"));
    // A visible file in a hidden folder and a hidden file in the root: both have to be missing
    // from the result, which the count of three below makes sure of.
    QVERIFY(touch(root + "/.hidden/h.txt"));
    QVERIFY(touch(root + "/.dotfile"));
    QVERIFY(touch(dir.path() + "/outside.txt"));
    // A link back to the root, a second way into d1, and a linked file.
    QVERIFY(QFile::link(root, root + "/d1/d2/loop"));
    QVERIFY(QFile::link(root + "/d1", root + "/again"));
    // The first argument is the target, the second the link. The target lies outside the walked
    // folder, and the linked file is reported all the same, under the link's path.
    QVERIFY(QFile::link(dir.path() + "/outside.txt", root + "/linked.txt"));

    QStringList files;
    EncryptCommandLine::walk(root, [&](const QString &file) { files << file; });

    // f.txt, g.txt and linked.txt. Entering d1 a second time through "again" would give five.
    QCOMPARE(files.size(), 3);
    // The folder can be entered as d1 or as "again", whichever comes first, so either path is
    // right as long as the file comes once.
    QVERIFY(files.contains(root + "/d1/d2/f.txt") || files.contains(root + "/again/d2/f.txt"));
    QVERIFY(files.contains(root + "/d1/g.txt") || files.contains(root + "/again/g.txt"));
    QVERIFY(files.contains(root + "/linked.txt"));
    // Depth first: a folder's files come together, its subfolder's right after it.
    const int f = files.indexOf(QRegularExpression(".*/d2/f.txt"));
    const int g = files.indexOf(QRegularExpression(".*/g.txt"));
    // indexOf() gives -1 when nothing matches, and at(-1) is not allowed, so this stands before
    // the next line.
    QVERIFY(f >= 0 && g >= 0);
    // Cutting two parts off ".../d1/d2/f.txt" and one off ".../d1/g.txt" leaves ".../d1" for both.
    // Equal values mean that both files were reached by the same way into the folder.
    QCOMPARE(files.at(f).section('/', 0, -3), files.at(g).section('/', 0, -2));

    // A folder that does not exist calls the visitor for no file and raises no failure.
    files.clear();
    EncryptCommandLine::walk(dir.path() + "/missing", [&](const QString &file) { files << file; });
    QVERIFY(files.isEmpty());
}

// Paths are relative to the temporary folder, and an empty one stays empty. "existing" names the
// outputs already on disk before the name is built.
void TestEncryptRules::outputNames_data()
{
    QTest::addColumn<QString>("input"); // relative to the temporary folder
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("signAndEncrypt");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");

    QTest::newRow("in the chosen folder") << "in/report.pdf"
                                          << "F"
                                          << ""
                                          << "" << false << QStringList{} << "F/report.pdf.p7e";
    // The number goes before the input's own extension, not before ".p7e", and starts at 1.
    QTest::newRow("taken once") << "in/report.pdf"
                                << "F"
                                << ""
                                << "" << false << QStringList{"F/report.pdf.p7e"}
                                << "F/report(1).pdf.p7e";
    // Counting goes on until a name is free: report.pdf.p7e and report(1).pdf.p7e are taken, so 2
    // is used.
    QTest::newRow("taken twice") << "in/report.pdf"
                                 << "F"
                                 << ""
                                 << "" << false
                                 << QStringList{"F/report.pdf.p7e", "F/report(1).pdf.p7e"}
                                 << "F/report(2).pdf.p7e";
    // With sign and encrypt and no tree, the chosen folder "F" is ignored and the output lands
    // beside its input.
    QTest::newRow("sign and encrypt beside the input")
        << "in/x.p7m"
        << "F"
        << ""
        << "" << true << QStringList{} << "in/x.p7m.p7e";
    // What follows the source root, d1/d2/f.txt, is kept below the destination root.
    QTest::newRow("sign and encrypt mirrored under the destination")
        << "a/src/d1/d2/f.txt"
        << ""
        << "a/src"
        << "b/dst" << true << QStringList{} << "b/dst/d1/d2/f.txt.p7e";
    QTest::newRow("directly in the source root")
        << "a/src/f.txt"
        << ""
        << "a/src"
        << "b/dst" << true << QStringList{} << "b/dst/f.txt.p7e";
    // The root is cut once, at the front: "data/x/data/datafile" leaves "x/data/datafile".
    // Removing the text wherever it occurs would also damage the inner folder and the file name.
    QTest::newRow("the root's name again deeper in the path stays")
        << "data/x/data/datafile"
        << ""
        << "data"
        << "dst" << true << QStringList{} << "dst/x/data/datafile.p7e";
    // "data2/f" begins with the letters of "data" but is not inside that folder, so there is no
    // subfolder to mirror and the file goes straight into the destination.
    QTest::newRow("a sibling with the root as prefix is not below it")
        << "data2/f"
        << ""
        << "data"
        << "dst" << true << QStringList{} << "dst/f.p7e";
    // Without sign and encrypt the chosen folder takes the destination root's place, but the
    // subfolder d1 is still mirrored.
    QTest::newRow("a tree outside sign and encrypt goes to the chosen folder")
        << "a/src/d1/f.txt"
        << "F"
        << "a/src"
        << "b/dst" << false << QStringList{} << "F/d1/f.txt.p7e";
    // The search for a free name is made in the mirrored folder, where f.txt.p7e is taken.
    QTest::newRow("mirrored and taken")
        << "a/src/d1/f.txt"
        << ""
        << "a/src"
        << "b/dst" << true << QStringList{"b/dst/d1/f.txt.p7e"} << "b/dst/d1/f(1).txt.p7e";
}

void TestEncryptRules::outputNames()
{
    QFETCH(QString, input);
    QFETCH(QString, location);
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(bool, signAndEncrypt);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    // An empty column has to stay an empty string; joined to the temporary folder it would become
    // a real path and look like a choice.
    const auto at = [&](const QString &relative) {
        return relative.isEmpty() ? QString() : dir.path() + '/' + relative;
    };
    QVERIFY(touch(at(input)));
    for (const QString &file : existing)
        QVERIFY(touch(at(file)));

    OutputNaming naming;
    naming.location = at(location);
    naming.sourceRoot = at(source);
    naming.destinationRoot = at(destination);
    naming.signAndEncrypt = signAndEncrypt;
    const QString output = naming.build(at(input));
    QCOMPARE(output, at(expected));
    // In the rows without existing outputs nothing here made this folder, so the check holds
    // because build() creates it.
    QVERIFY(QFileInfo(QFileInfo(output).absolutePath()).isDir());
    // The name is picked but the file is not created, and it is one that no file has yet.
    QVERIFY(!QFileInfo::exists(output));
}

// Each row pairs an index into the attribute list of ldapFilters() with the typed text: 0 is cn, 1
// mail, 2 givenName, 3 sn. "any" joins the rows with "|", otherwise with "&".
void TestEncryptRules::ldapFilters_data()
{
    QTest::addColumn<FilterRows>("rows");
    QTest::addColumn<bool>("any");
    QTest::addColumn<QString>("expected");

    using Rows = FilterRows;
    QTest::newRow("one surname") << Rows{{3, "abc"}} << true << "(sn=*abc*)";
    // A row without text, next to another row, asks that the attribute be present: (mail=*).
    QTest::newRow("all of name and email present")
        << Rows{{2, "abc"}, {1, ""}} << false << "(&(givenName=*abc*)(mail=*))";
    // A single empty row gives an empty filter, not (cn=*), unlike the two empty rows below.
    QTest::newRow("one untouched row") << Rows{{0, ""}} << true << "";
    QTest::newRow("asterisks trimmed at both ends")
        << Rows{{3, "**abc***"}} << true << "(sn=*abc*)";
    // Trimming leaves nothing, yet this is not an untouched row: the two asterisks put around the
    // text meet as "**".
    QTest::newRow("only asterisks") << Rows{{0, "***"}} << true << "(cn=**)";
    QTest::newRow("two empty rows, any") << Rows{{0, ""}, {0, ""}} << true << "(|(cn=*)(cn=*))";
    QTest::newRow("inner asterisk stays a wildcard")
        << Rows{{3, "ro*si"}} << true << "(sn=*ro*si*)";
    // The last asterisk is trimmed, then ")" becomes \29 and "(" becomes \28, so typed brackets
    // cannot end the condition and open another.
    QTest::newRow("filter syntax is escaped")
        << Rows{{1, "a)(cn=*"}} << true << "(mail=*a\\29\\28cn=*)";
    // The NUL is appended as a QChar because one inside the literal would end the C string there.
    QTest::newRow("backslash and NUL escaped")
        << Rows{{3, QString("a\\b") + QChar(0) + "c"}} << true << "(sn=*a\\5cb\\00c*)";
}

void TestEncryptRules::ldapFilters()
{
    // The alias is needed: the comma in QPair<int, QString> would split the macro's argument in
    // two.
    QFETCH(FilterRows, rows);
    QFETCH(bool, any);
    QFETCH(QString, expected);
    // The order is what the indexes in the table refer to; moving an entry changes the meaning of
    // the rows.
    const QStringList attributes{"cn", "mail", "givenName", "sn"};
    QCOMPARE(LdapFilter::searchString(rows, attributes, any), expected);
}

// "generalError" other than 0 stands for the whole run; otherwise "results" holds one code per
// file. "shown" lists pieces the page must contain, "absent" pieces it must not. The paths are the
// fixed ones set in outcomes().
void TestEncryptRules::outcomes_data()
{
    QTest::addColumn<int>("generalError");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<bool>("deleteInput");
    QTest::addColumn<QList<bool>>("deleted");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");

    const QString ok = "Il file /d/a.pdf è stato cifrato correttamente<br>Salvato in: /o/a.pdf.p7e";
    QTest::newRow("one success") << 0 << QList<int>{0} << false << QList<bool>{false}
                                 << ":/res/success.png"
                                 << QStringList{"<h2>Operazione conclusa</h2>", ok}
                                 << QStringList{"distrutto", "distruggere"};
    // The failed file alone would give the error icon; the original that was not destroyed comes
    // after it and turns the icon into the warning.
    QTest::newRow("failed with deletion on")
        << 0 << QList<int>{1} << true << QList<bool>{false} << ":/res/warning.png"
        << QStringList{"Non è stato possibile cifrare il file /d/a.pdf<br>Errore interno",
                       "<font color=\"red\">Non è stato possibile distruggere il file originale"}
        << QStringList{ok};
    QTest::newRow("destroyed")
        << 0 << QList<int>{0} << true << QList<bool>{true} << ":/res/success.png"
        << QStringList{ok, "Il file originale è stato distrutto in maniera sicura"}
        << QStringList{"red"};
    QTest::newRow("algorithm not supported")
        << 0 << QList<int>{19} << false << QList<bool>{false} << ":/res/error.png"
        << QStringList{"L'algoritmo scelto per la cifratura non è supportato"} << QStringList{ok};
    // The text ends right at </table>: with a general error no file is listed and no rule is
    // drawn.
    QTest::newRow("engine not loaded")
        << 2 << QList<int>{} << false << QList<bool>{} << ":/res/error.png"
        << QStringList{"<h2>Non è stato possibile completare l'operazione</h2><br>Non è stato "
                       "possibile caricare il modulo di cifra</table>"}
        << QStringList{"<hr>", "/d/a.pdf"};
    // A write failure names the output's folder and the cause.
    QTest::newRow("folder not writable")
        << 0 << QList<int>{20} << false << QList<bool>{false} << ":/res/error.png"
        << QStringList{"Impossibile scrivere nella cartella /o: non si hanno i permessi di "
                       "scrittura"}
        << QStringList{"Errore interno"};
    // "permessi" must be absent, so that this cause is not told as the missing permission of code
    // 20.
    QTest::newRow("read-only file system")
        << 0 << QList<int>{23} << false << QList<bool>{false} << ":/res/error.png"
        << QStringList{"Impossibile scrivere nella cartella /o: il disco è protetto da scrittura "
                       "(file system di sola lettura)"}
        << QStringList{"Errore interno", "permessi"};
    // An input gone since it was chosen, or one that cannot be read.
    QTest::newRow("input gone")
        << 0 << QList<int>{24} << false << QList<bool>{false} << ":/res/error.png"
        << QStringList{"Non è stato possibile cifrare il file /d/a.pdf<br>Il file non esiste più"}
        << QStringList{"Errore interno"};
    QTest::newRow("input unreadable")
        << 0 << QList<int>{25} << false << QList<bool>{false} << ":/res/error.png"
        << QStringList{"Non è stato possibile cifrare il file /d/a.pdf<br>Il file non è leggibile"}
        << QStringList{"Errore interno"};
    QTest::newRow("disk full")
        << 0 << QList<int>{21} << false << QList<bool>{false} << ":/res/error.png"
        << QStringList{"Impossibile scrivere nella cartella /o: lo spazio su disco è esaurito"}
        << QStringList{"Errore interno"};
    QTest::newRow("another write error")
        << 0 << QList<int>{22} << false << QList<bool>{false} << ":/res/error.png"
        << QStringList{"Impossibile scrivere il file a.pdf.p7e nella cartella /o: errore di "
                       "scrittura"}
        << QStringList{"Errore interno"};
    // A general error without a text of its own falls back to the internal error, again with no
    // file list.
    QTest::newRow("another general error")
        << 7 << QList<int>{} << false << QList<bool>{} << ":/res/error.png"
        << QStringList{"Errore interno"} << QStringList{"<hr>"};
}

void TestEncryptRules::outcomes()
{
    QFETCH(int, generalError);
    QFETCH(QList<int>, results);
    QFETCH(bool, deleteInput);
    QFETCH(QList<bool>, deleted);
    QFETCH(QString, icon);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);

    EncryptOutcome outcome;
    outcome.generalError = generalError;
    // The input is set in the general error rows too, where "results" and "deleted" are empty, so
    // the page must not read those lists by file there.
    outcome.inputFiles = QStringList{"/d/a.pdf"};
    outcome.outputFiles = QStringList{"/o/a.pdf.p7e"};
    outcome.results = results;
    outcome.deleteInput = deleteInput;
    outcome.deleted = deleted;
    QString image;
    const QString html = EncryptFinalPage::outcomeHtml(outcome, &image);
    QCOMPARE(image, icon);
    // On failure the whole page is printed, since the missing piece alone would not tell what was
    // shown instead.
    for (const QString &text : shown)
        QVERIFY2(html.contains(text), qPrintable(html));
    for (const QString &text : absent)
        QVERIFY2(!html.contains(text), qPrintable(html));
}

// Covers the icon over several files, the escaping of file names, and the choice of the folder for
// the saved report.
void TestEncryptRules::reportFolder()
{
    // The last icon set wins, and a file name is text, not markup.
    EncryptOutcome outcome;
    outcome.inputFiles = QStringList{"/d/<b>.txt", "/d/ok.txt", "/d/bad.txt"};
    outcome.outputFiles = QStringList{"/o/<b>.txt.p7e", "/o/ok.txt.p7e", "/o/bad.txt.p7e"};
    outcome.results = QList<int>{0, 0, 5};
    outcome.deleteInput = true;
    outcome.deleted = QList<bool>{false, true, false};
    QString image;
    const QString html = EncryptFinalPage::outcomeHtml(outcome, &image);
    // The last file failed and its original was kept, so the warning is set after the error.
    QCOMPARE(image, QString(":/res/warning.png"));
    QVERIFY(html.contains("/d/&lt;b&gt;.txt") && !html.contains("<b>.txt"));
    // With the third original marked as destroyed no warning follows its error, and the first
    // file's earlier warning is overruled.
    outcome.deleted = QList<bool>{false, true, true};
    EncryptFinalPage::outcomeHtml(outcome, &image);
    QCOMPARE(image, QString(":/res/error.png"));

    // The destination root is taken when there is one; else the folder of the first output,
    // whatever folders the others are in.
    QCOMPARE(EncryptFinalPage::reportFolder("/dst", {"/o/a.p7e"}), QString("/dst"));
    QCOMPARE(EncryptFinalPage::reportFolder("", {"/o/a.p7e", "/p/b.p7e"}), QString("/o"));
}

// The class with Q_OBJECT is declared in this .cpp, so the code moc makes for it has to be
// included after it.
QTEST_MAIN(TestEncryptRules)
#include "tst_encryptrules.moc"
