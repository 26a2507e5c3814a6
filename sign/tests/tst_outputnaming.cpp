/*
 * Checks the path functions of a signing run against real temporary folders, since numbering
 * depends on what already lies on the disk. Most tests come in pairs: a slot ending in _data
 * builds the rows, and the slot without that ending runs once per row. The tests first create the
 * files that count as taken, then compare the whole path returned. The staging and folder strings
 * are passed in and out: empty before the first call, filled with a new private folder by it, and
 * handed back so that later calls of the run reuse that folder.
 */
#include "outputnaming.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The names a signing run writes: extension by format and time-stamp form, numbering,
// the folder tree of a folder run, and the private staging and secure-save folders.
class TestOutputNaming : public QObject {
    Q_OBJECT

    static void touch(const QString &path)
    {
        // Names such as d/g.txt.p7m carry a sub-folder, which QFile does not create by itself.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A failed check returns from this helper only; the test is marked as failed but the
        // caller runs on.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    void names_data()
    {
        // The number is cast to QSignTypes::SignType: 0 gives the CAdES names, 1 the PAdES and 2
        // the XAdES ones.
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("tsType"); // -1: no time stamp
        QTest::addColumn<int>("addToP7m");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        const QStringList none;
        QTest::newRow("CAdES") << 0 << -1 << 0 << "report.pdf" << none << "report.pdf.p7m";
        QTest::newRow("CAdES tsr") << 0 << 0 << 0 << "report.pdf" << none << "report.pdf.p7m.tsr";
        // The m7m form replaces the p7m extension, while tsr and tsd are added after it.
        QTest::newRow("CAdES m7m") << 0 << 1 << 0 << "report.pdf" << none << "report.pdf.m7m";
        QTest::newRow("CAdES tsd") << 0 << 2 << 0 << "report.pdf" << none << "report.pdf.p7m.tsd";
        QTest::newRow("CAdES embedded stamp")
            << 0 << 3 << 0 << "report.pdf" << none << "report.pdf.p7m";
        // PAdES puts -signed before the last extension and writes that extension in lower case. A
        // stamp changes nothing in the name, as the next row shows with tsType 0.
        QTest::newRow("PAdES capitals") << 1 << -1 << 0 << "scan.PDF" << none << "scan-signed.pdf";
        QTest::newRow("PAdES two dots, stamp")
            << 1 << 0 << 0 << "a.b.pdf" << none << "a.b-signed.pdf";
        // An input that is no PDF falls back to the envelope name even when PAdES is chosen.
        QTest::newRow("PAdES non-PDF") << 1 << -1 << 0 << "note.txt" << none << "note.txt.p7m";
        QTest::newRow("XAdES xml") << 2 << -1 << 0 << "data.xml" << none << "data-signed.xml";
        QTest::newRow("XAdES other") << 2 << 0 << 0 << "data.txt" << none << "data.txt.xml";
        QTest::newRow("added signature keeps the envelope's name")
            << 0 << -1 << 1 << "contract.pdf.p7m" << none << "contract.pdf.p7m";
        // The extension is compared without regard to case and kept as it was. The number goes
        // before the first dot of the name, not before the last extension.
        QTest::newRow("added signature, name taken")
            << 0 << -1 << 1 << "contract.pdf.P7M" << QStringList{"contract.pdf.P7M"}
            << "contract(1).pdf.P7M";
        QTest::newRow("added signature, tsr keeps its extension")
            << 0 << 0 << 1 << "contract.pdf.p7m" << none << "contract.pdf.p7m.tsr";
        QTest::newRow("added signature, m7m")
            << 0 << 1 << 1 << "contract.pdf.p7m" << none << "contract.pdf.m7m";
        QTest::newRow("added signature, tsd")
            << 0 << 2 << 1 << "contract.pdf.p7m" << none << "contract.pdf.p7m.tsd";
        QTest::newRow("add flag, no envelope") << 0 << -1 << 1 << "x.doc" << none << "x.doc.p7m";
        // Number 0 (the plain name) and 1 are taken, so the first free one is 2.
        QTest::newRow("numbering skips taken numbers")
            << 0 << -1 << 0 << "x.pdf" << QStringList{"x.pdf.p7m", "x(1).pdf.p7m"}
            << "x(2).pdf.p7m";
        // The @ is this table's own sign for a symbolic link to a target that does not exist.
        QTest::newRow("a dangling link counts as taken")
            << 0 << -1 << 0 << "y.pdf" << QStringList{"@y.pdf.p7m"} << "y(1).pdf.p7m";
    }
    void names()
    {
        QFETCH(int, format);
        QFETCH(int, tsType);
        QFETCH(int, addToP7m);
        QFETCH(QString, input);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        QTemporaryDir out;
        for (const QString &name : existing) {
            // QFile::exists follows links and reports false for a dangling one, so the naming has
            // to look at the link itself; writing to that name would create the file at the link's
            // target.
            if (name.startsWith('@'))
                QVERIFY(QFile::link(out.filePath("nowhere"), out.filePath(name.mid(1))));
            else
                touch(out.filePath(name));
        }
        OutputNaming naming;
        naming.outputDir = out.path();
        naming.format = QSignTypes::SignType(format);
        // -1 turns the request off; the tsType of -1 is still passed on and must not influence the
        // name.
        naming.timestampRequested = tsType >= 0;
        naming.tsType = tsType;
        naming.p7mAddSignature = addToP7m;
        QString staging;
        QCOMPARE(outputFilename(naming, "/somewhere/" + input, staging), out.filePath(expected));
        // Without encryptOnClose no private folder is made.
        QVERIFY(staging.isEmpty());
    }

    void noOutputFolderIsTheCurrentOne()
    {
        QTemporaryDir here;
        // The old folder is put back before the comparison, because a failing QCOMPARE returns at
        // once and would leave the process inside a folder that is about to be deleted.
        const QString before = QDir::currentPath();
        QDir::setCurrent(here.path());
        QString staging;
        const QString name = outputFilename(OutputNaming(), "/in/a.txt", staging);
        QDir::setCurrent(before);
        // The current path comes back with its links resolved, so the expected side is made
        // canonical too. A default OutputNaming yields the p7m name.
        QCOMPARE(name, QDir(here.path()).canonicalPath() + "/a.txt.p7m");
    }

    void relativeFolders_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sub-folders") << "/data/in"
                                     << "/data/in/a/b/f.doc"
                                     << "a/b";
        QTest::newRow("directly in the root") << "/data/in"
                                              << "/data/in/f.doc"
                                              << "";
        QTest::newRow("root with a slash") << "/data/in/"
                                           << "/data/in/a/f.doc"
                                           << "a";
        // /data/inbox begins with the characters of /data/in, so a plain prefix test would take it
        // for a sub-folder. The root has to end at a slash or at the end of the path.
        QTest::newRow("a longer name is no root") << "/data/in"
                                                  << "/data/inbox/f.doc"
                                                  << "data/inbox";
        QTest::newRow("the root later in the path stays") << "/data/in"
                                                          << "/x/data/in/f.doc"
                                                          << "x/data/in";
        // Outside the root the whole folder path is kept without its leading slash, so it can
        // still be appended to an output folder.
        QTest::newRow("outside the root") << "/data/in"
                                          << "/other/f.doc"
                                          << "other";
    }
    void relativeFolders()
    {
        QFETCH(QString, root);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(relativeFolder(root, input), expected);
    }

    // A folder run mirrors the tree under the output folder and makes the folders; with
    // encryption the tree goes into one private staging folder of the run.
    void folderRun()
    {
        QTemporaryDir base;
        const QString root = base.filePath("in");
        const QString input = root + "/a/b/f.doc";
        touch(input);
        OutputNaming naming;
        naming.rootDir = root;
        naming.outputDir = base.filePath("out");
        QString staging;
        // The input's folder relative to the root is a/b; that part is repeated under out, and the
        // call itself creates the folders.
        const QString output = outputFilename(naming, input, staging);
        QCOMPARE(output, base.filePath("out/a/b/f.doc.p7m"));
        QVERIFY(QFileInfo(output).dir().exists());

        naming.encryptOnClose = true;
        const QString staged = outputFilename(naming, input, staging);
        QVERIFY(!staging.isEmpty());
        QCOMPARE(staged, staging + "/a/b/f.doc.p7m");
        // The staging folder lies directly in the system's temporary folder, not below outputDir.
        QCOMPARE(QFileInfo(staging).dir().path(), QDir::tempPath());
        QVERIFY(QFileInfo(staging).fileName().startsWith("_encin"));
        struct stat info { };
        QCOMPARE(stat(QFile::encodeName(staging).constData(), &info), 0);
        // The mask drops the file type bits. 0700 leaves the folder to its owner alone, which
        // matters because others can list the temporary folder.
        QCOMPARE(int(info.st_mode & 0777), 0700);
        // The staging folder is chosen once per run.
        const QString first = staging;
        // Creating the staged file makes its name taken, so the same input now gets number 1 in
        // the same folder.
        touch(staged);
        QCOMPARE(outputFilename(naming, input, staging), staging + "/a/b/f(1).doc.p7m");
        QCOMPARE(staging, first);
        // The staging folder is not inside base, so it has to be removed by hand.
        QDir(staging).removeRecursively();
    }

    // Outputs of one name from different sub-folders keep apart in the secure folder.
    void secureNames()
    {
        QString folder;
        // The empty string makes the call choose a new folder; the second call gets it back filled
        // and stays there.
        const QString first = secureFilename("/out/a/f.pdf.p7m", folder);
        QVERIFY(QFileInfo(folder).fileName().startsWith("_signtmp"));
        QCOMPARE(first, folder + "/f.pdf.p7m");
        touch(first);
        // Only the file name survives into the secure folder, so /out/a and /out/b collide on
        // f.pdf.p7m and the second becomes f(1).pdf.p7m.
        const QString second = secureFilename("/out/b/f.pdf.p7m", folder);
        QCOMPARE(second, folder + "/f(1).pdf.p7m");
        struct stat info { };
        QCOMPARE(stat(QFile::encodeName(folder).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0700);
        QDir(folder).removeRecursively();
    }

    // The names beside an output: the ASiC container shown for it, the signature and
    // stamp of a detached time stamp, numbered together when either name is taken, and
    // the envelope a signature is added to, which keeps its name.
    void companionNames_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("asics");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("envelope");
        QTest::newRow("no container")
            << "d/f.txt.p7m.tsr" << 0 << QStringList{} << "d/f.txt.p7m.tsr"
            << "d/f.txt.p7m"
            << "d/f.txt.p7m.tsr"
            << "d/f.txt.p7m";
        // Everything from the first dot on goes: f.txt.p7m.tsr becomes f.asics, not
        // f.txt.p7m.asics.
        QTest::newRow("ASiC-S replaces every suffix")
            << "d/f.txt.p7m.tsr" << 1 << QStringList{} << "d/f.asics"
            << "d/f.txt.p7m"
            << "d/f.txt.p7m.tsr"
            << "d/f.txt.p7m";
        QTest::newRow("ASiC-E of a name without suffix")
            << "d/f" << 2 << QStringList{} << "d/f.asice"
            << "d/f"
            << "d/f"
            << "d/f";
        QTest::newRow("signature taken: both numbered")
            << "d/g.txt.p7m.tsr" << 0 << QStringList{"d/g.txt.p7m"} << "d/g.txt.p7m.tsr"
            << "d/g(1).txt.p7m"
            << "d/g(1).txt.p7m.tsr"
            << "d/g.txt.p7m";
        // The plain stamp name is taken, and so is the signature with number 1; 2 is the first
        // number free for both.
        QTest::newRow("stamp taken: both numbered")
            << "d/h.txt.p7m.tsr" << 0 << QStringList{"d/h.txt.p7m.tsr", "d/h(1).txt.p7m"}
            << "d/h.txt.p7m.tsr"
            << "d/h(2).txt.p7m"
            << "d/h(2).txt.p7m.tsr"
            << "d/h.txt.p7m";
    }
    void companionNames()
    {
        QFETCH(QString, output);
        QFETCH(int, asics);
        QFETCH(QStringList, existing);
        QFETCH(QString, container);
        QFETCH(QString, signature);
        QFETCH(QString, stamp);
        QFETCH(QString, envelope);
        QTemporaryDir dir;
        for (const QString &name : existing)
            touch(dir.filePath(name));
        const QString path = dir.filePath(output);
        QCOMPARE(asicOutput(path, asics), dir.filePath(container));
        // The signature is named first and its result is passed on, which is how the stamp gets
        // the same number.
        const QString named = detachedSignatureName(path);
        QCOMPARE(named, dir.filePath(signature));
        QCOMPARE(detachedStampName(named, path), dir.filePath(stamp));
        // The envelope name ignores taken names, because the signature is added to that very file.
        QCOMPARE(addedEnvelopeName(path), dir.filePath(envelope));
    }

    // The save dialog of one input: the signature format decides, then the stamp form.
    void saveDialog_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("tsType"); // -1 no time stamp
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("envelope") << 0 << -1 << int(SavedKind::Envelope) << "p7m";
        QTest::newRow("tsr") << 0 << 0 << int(SavedKind::Timestamp) << "tsr";
        QTest::newRow("m7m") << 0 << 1 << int(SavedKind::Timestamp) << "m7m";
        QTest::newRow("tsd") << 0 << 2 << int(SavedKind::Timestamp) << "tsd";
        // An embedded stamp counts as a time stamp in kind, yet its file stays a p7m.
        QTest::newRow("embedded stamp") << 0 << 3 << int(SavedKind::Timestamp) << "p7m";
        // For PAdES and XAdES the stamp form is ignored: tsType 1 would mean m7m for an envelope,
        // but the suffix here is pdf.
        QTest::newRow("PAdES, stamped") << 1 << 1 << int(SavedKind::Pades) << "pdf";
        QTest::newRow("XAdES, stamped") << 2 << 2 << int(SavedKind::Xades) << "xml";
    }
    void saveDialog()
    {
        QFETCH(int, format);
        QFETCH(int, tsType);
        QFETCH(int, kind);
        QFETCH(QString, suffix);
        const SavedKind saved = savedKind(QSignTypes::SignType(format), tsType >= 0, tsType);
        QCOMPARE(int(saved.kind), kind);
        QCOMPARE(saved.suffix, suffix);
    }

    // A name another user could have made or linked first is never reused.
    void privateFoldersAreNew()
    {
        // The bare prefix is created beforehand, so a function that accepted an existing folder of
        // that name would be caught.
        const QString taken = QDir(QDir::tempPath()).filePath("_signtmp");
        QDir().mkpath(taken);
        const QString a = privateRunFolder("_signtmp");
        const QString b = privateRunFolder("_signtmp");
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        QVERIFY(a != b && a != taken && b != taken);
        QDir(a).removeRecursively();
        QDir(b).removeRecursively();
        QDir(taken).removeRecursively();
    }
};

// The guiless main creates a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestOutputNaming)
#include "tst_outputnaming.moc"
