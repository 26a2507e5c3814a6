/*
 * Tests how paths are expanded, how resource and profile folders are found or created, how trees
 * are copied, removed and listed, and how device mount points are detected. The binary has two
 * modes: normally it runs the tests, but started with --probe it prints one answer and ends. Tests
 * that depend on where the program lies copy the binary into a prepared layout, run the copy with
 * its own environment and compare its standard output. The path expansion mode and the environment
 * variables belong to the whole process, so a test that changes them affects those after it.
 */
#include "detectdevice.h"
#include "folders.h"
#include "profile.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// Run as "--probe WHAT ARG", this binary answers one question about the folders it
// finds from where it lies, so that tests can place copies of it in any layout.
int probe(const QStringList &args)
{
    // args holds the program, "--probe", the question and its argument. value() gives an empty
    // string for a missing one, and an unknown question prints nothing.
    const QString what = args.value(2), arg = args.value(3);
    QString answer;
    if (what == QLatin1String("resources"))
        answer = resourcesDirPath(true).absolutePath();
    else if (what == QLatin1String("profile"))
        answer = getProfilePath(arg).path();
    else if (what == QLatin1String("root"))
        answer = rootVolume();
    // No newline is added, so the reader can compare the output as it is. The local 8-bit encoding
    // matches the decoding in runProbe().
    std::fputs(qPrintable(answer), stdout);
    return 0;
}

// Opening with WriteOnly alone truncates, so an existing file is replaced by the new content.
void touch(const QString &path, const QByteArray &content = "x")
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Qt reports the current user's rights beside the owner's. A file of mode 0600 would carry
// ReadUser and WriteUser too, so those bits are masked out to leave owner, group and other for an
// exact comparison.
QFile::Permissions modeOf(const QString &path)
{
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

} // namespace

// The temporary folder lives as long as the test object and is shared by the slots, so each test
// that uses it works under a name of its own, such as suite, inst or plainfile.
class TestPaths : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // A copy of this binary at `relative` below the temporary folder.
    QString placeProbe(const QString &relative)
    {
        // The binary is copied, not linked, because on Linux Qt takes the program's folder from
        // the resolved executable, and a link would lead back to the build folder. QFile::copy()
        // keeps the execute permission but refuses an existing target, so each caller needs a
        // fresh path.
        const QString target = dir.filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(QCoreApplication::applicationFilePath(), target);
        return target;
    }

    // Runs a placed copy and returns what it printed. A copy that fails to start gives an empty
    // string, so the failure appears in the caller's comparison.
    QString runProbe(const QString &program, const QString &what, const QString &arg = QString(),
                     const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, {QStringLiteral("--probe"), what, arg});
        process.waitForFinished(10000);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

private Q_SLOTS:
    // Each row gives the input, the result of full expansion and the result when %exepath% is to
    // be kept. The variables named in the paths are set in expansion().
    void expansion_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("keepExePath");
        const QString exe = QCoreApplication::applicationDirPath();
        QTest::newRow("resource dir set") << "$RESOURCEDIR/profile"
                                          << "/opt/s/Commons/profile"
                                          << "/opt/s/Commons/profile";
        // The unset part goes together with its slash, so the result is a relative path.
        QTest::newRow("unset variable dropped") << "$UNSET_VARIABLE/profile"
                                                << "profile"
                                                << "profile";
        QTest::newRow("doubled and trailing slashes") << "/a//b/"
                                                      << "/a/b"
                                                      << "/a/b";
        // The leading slash of an absolute path survives even when nothing else does.
        QTest::newRow("only an unset variable") << "/$UNSET_VARIABLE"
                                                << "/"
                                                << "/";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // Once the dollars are removed the part reads PARTNAME, and that is the variable looked
        // up, not PART and NAME one by one.
        QTest::newRow("dollars removed") << "/x/$PART$NAME/y"
                                         << "/x/joined/y"
                                         << "/x/joined/y";
        QTest::newRow("value inserted unchanged") << "$SLASHED"
                                                  << "/v/w"
                                                  << "/v/w";
        QTest::newRow("exe path") << "%exepath%/tools" << exe + "/tools"
                                  << "%exepath%/tools";
        // The placeholder comes out of a variable's value, so variables must be replaced before
        // %exepath% is.
        QTest::newRow("exe path inside a value") << "$WITH_EXE/x" << exe + "/bin/x"
                                                 << "%exepath%/bin/x";
        QTest::newRow("dollar not leading a part") << "/a$B/c"
                                                   << "/a$B/c"
                                                   << "/a$B/c";
    }
    void expansion()
    {
        QFETCH(QString, path);
        QFETCH(QString, full);
        QFETCH(QString, keepExePath);
        qputenv("RESOURCEDIR", "/opt/s/Commons");
        qunsetenv("UNSET_VARIABLE");
        qputenv("PARTNAME", "joined");
        qputenv("SLASHED", "/v/w");
        qputenv("WITH_EXE", "%exepath%/bin");
        QCOMPARE(strExpandPath(path, PathExpansion::Full), full);
        QCOMPARE(strExpandPath(path, PathExpansion::KeepExePath), keepExePath);
        // Sets the mode for calls that name none, as expandPath() here. It is set back to Full
        // below, since it outlasts this test.
        setPathExpansion(PathExpansion::KeepExePath);
        // The expected side goes through QDir as well, because QDir turns the empty path into ".".
        QCOMPARE(expandPath(path).path(), QDir(keepExePath).path());
        setPathExpansion(PathExpansion::Full);
        QCOMPARE(strExpandPath(path), full);
    }

    void applicationPaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString exe = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        QTest::newRow("program") << "verify" << exe + "verify.exe";
        QTest::newRow("script") << "helpo.bat" << exe + "helpo.bat";
        // The suffix .EXE does not count as .exe, so a second one is added.
        QTest::newRow("suffix is case-sensitive") << "x.EXE" << exe + "x.EXE.exe";
        QTest::newRow("already a program") << "sign.exe" << exe + "sign.exe";
        // An absolute name keeps its own folder but still gets the suffix.
        QTest::newRow("absolute") << "/opt/tool"
                                  << "/opt/tool.exe";
    }
    void applicationPaths()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(applicationPath(name), expected);
    }

    // The search starts in one/bin, so "one/Commons" is one level up and "Commons" two. The nearer
    // folder wins, and with neither the program's folder is the answer.
    void commonResources_data()
    {
        QTest::addColumn<QStringList>("commons");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one level up") << QStringList{"one/Commons"} << "one/Commons";
        QTest::newRow("two levels up") << QStringList{"Commons"} << "Commons";
        QTest::newRow("one level up wins")
            << QStringList{"Commons", "one/Commons"} << "one/Commons";
        QTest::newRow("none") << QStringList{} << "one/bin";
    }
    void commonResources()
    {
        QFETCH(QStringList, commons);
        QFETCH(QString, expected);
        // A new folder for each row keeps the Commons of one layout from being found in the next.
        QTemporaryDir layout;
        QDir().mkpath(layout.filePath(QStringLiteral("one/bin")));
        for (const QString &folder : commons)
            QDir().mkpath(layout.filePath(folder));
        const QDir program(layout.filePath(QStringLiteral("one/bin")));
        QCOMPARE(findCommonResourcesDirPath(program).absolutePath(),
                 QDir(layout.filePath(expected)).absolutePath());
    }

    // The real search, from where the running program lies; found once per process.
    void resourcesFoundFromTheProgramFolder()
    {
        // Since the result is kept for the life of a process, a fresh process in the prepared
        // layout is needed to see the search itself.
        const QString program = placeProbe(QStringLiteral("suite/bin/probe"));
        QDir().mkpath(dir.filePath(QStringLiteral("suite/Commons")));
        QCOMPARE(runProbe(program, QStringLiteral("resources")),
                 QDir(dir.filePath(QStringLiteral("suite/Commons"))).absolutePath());
        QCOMPARE(resourcesDirPath(true).absolutePath(), resourcesDirPath(true).absolutePath());
        // With false the search is left out and the program's own folder is returned.
        QCOMPARE(resourcesDirPath(false).absolutePath(), QCoreApplication::applicationDirPath());
    }

    void newProfileIsCopiedOwnerOnly()
    {
        const QString program = placeProbe(QStringLiteral("inst/bin/probe"));
        const QString defaults = dir.filePath(QStringLiteral("inst/Commons/default"));
        QDir().mkpath(defaults + QStringLiteral("/stamps"));
        touch(defaults + QStringLiteral("/default.conf"), "[sign]\nmode=1\n");
        touch(defaults + QStringLiteral("/stamps/default.png"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variable is set for the child process alone, which expands "$HOMEDIR/p/profile"
        // itself. Neither home nor p exists yet, so the parent folders must be created too.
        env.insert(QStringLiteral("HOMEDIR"), dir.filePath(QStringLiteral("home")));
        const QString answer =
            runProbe(program, QStringLiteral("profile"), QStringLiteral("$HOMEDIR/p/profile"), env);
        const QString profile = dir.filePath(QStringLiteral("home/p/profile"));
        QCOMPARE(answer, profile);
        // "[sign]" and "mode=1" are six characters each, and with their line ends they make 14
        // bytes.
        QCOMPARE(QFile(profile + QStringLiteral("/default.conf")).size(), qint64(14));
        QVERIFY(QFile::exists(profile + QStringLiteral("/stamps/default.png")));
        // Folders must come out as 0700 and files as 0600, whatever modes the defaults have.
        QCOMPARE(modeOf(profile), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(modeOf(profile + QStringLiteral("/stamps")),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(modeOf(profile + QStringLiteral("/default.conf")),
                 QFile::ReadOwner | QFile::WriteOwner);

        // An existing profile is not refilled: only the time-stamp list is merged.
        QFile::remove(profile + QStringLiteral("/default.conf"));
        // This file joins the defaults after the profile was made, so its arrival in the profile
        // can only come from the second run.
        touch(defaults + QStringLiteral("/tsaConf.ini"), "[tsservice000]\ntssaddress=http://tsa\n");
        QCOMPARE(
            runProbe(program, QStringLiteral("profile"), QStringLiteral("$HOMEDIR/p/profile"), env),
            profile);
        QVERIFY(!QFile::exists(profile + QStringLiteral("/default.conf")));
        QVERIFY(QFile::exists(profile + QStringLiteral("/tsaConf.ini")));
        QCOMPARE(modeOf(profile + QStringLiteral("/tsaConf.ini")),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    void uncreatableProfileGivesHome()
    {
        // A regular file stands where a parent folder would be needed, so creating the profile
        // fails for any user, root included, and the home folder is returned.
        touch(dir.filePath(QStringLiteral("plainfile")));
        const QString path = dir.filePath(QStringLiteral("plainfile/profile"));
        QCOMPARE(getProfilePath(path).absolutePath(), QDir::home().absolutePath());
    }

    void copyTree()
    {
        QTemporaryDir work;
        const QString source = work.filePath(QStringLiteral("src"));
        QDir().mkpath(source + QStringLiteral("/sub"));
        touch(source + QStringLiteral("/a.txt"), "new");
        touch(source + QStringLiteral("/.hidden"));
        touch(source + QStringLiteral("/sub/b.txt"));
        // The link points back to the source itself, so a copy that followed it freely would never
        // end.
        QFile::link(source, source + QStringLiteral("/sub/loop"));
        QFile::link(source + QStringLiteral("/gone"), source + QStringLiteral("/broken"));
        const QString target = work.filePath(QStringLiteral("dst"));
        QDir().mkpath(target);
        touch(target + QStringLiteral("/a.txt"), "old");

        // Without overwriting, the a.txt already in the target stays. The broken link is skipped
        // and does not make the copy fail.
        QVERIFY(copyDir(QDir(source), QDir(target), false, true));
        QCOMPARE(QFile(target + QStringLiteral("/a.txt")).size(), qint64(3));
        QFile old(target + QStringLiteral("/a.txt"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        // "old" and "new" are both three bytes long, so the size cannot tell them apart and the
        // content has to be read.
        QCOMPARE(old.readAll(), QByteArray("old"));
        QVERIFY(QFile::exists(target + QStringLiteral("/.hidden")));
        QVERIFY(QFile::exists(target + QStringLiteral("/sub/b.txt")));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/broken")));
        // This is mode 0774: everything for owner and group, reading for others.
        const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                            | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                            | QFile::ReadOther;
        QCOMPARE(modeOf(target + QStringLiteral("/sub/b.txt")), writable);
        // A link back into the tree being copied is not entered again.
        QVERIFY(QFileInfo(target + QStringLiteral("/sub/loop")).isDir());
        // The link becomes a real but empty folder in the target.
        QVERIFY(QDir(target + QStringLiteral("/sub/loop")).isEmpty());

        // The second copy goes into the filled target, this time with overwriting, and replaces
        // a.txt.
        QVERIFY(copyDir(QDir(source), QDir(target), true, false));
        QFile replaced(target + QStringLiteral("/a.txt"));
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        QCOMPARE(replaced.readAll(), QByteArray("new"));

        QVERIFY(
            !copyDir(QDir(work.filePath(QStringLiteral("missing"))), QDir(target), false, false));
    }

    void removeTree()
    {
        QTemporaryDir work;
        const QString outside = work.filePath(QStringLiteral("outside"));
        QDir().mkpath(outside);
        touch(outside + QStringLiteral("/keep.txt"));
        const QString tree = work.filePath(QStringLiteral("tree"));
        QDir().mkpath(tree + QStringLiteral("/a/b"));
        touch(tree + QStringLiteral("/a/b/.hidden"));
        touch(tree + QStringLiteral("/z.txt"));
        // The link leads out of the tree. Removal must delete the link and not what it points to,
        // or keep.txt would be lost.
        QFile::link(outside, tree + QStringLiteral("/a/link"));
        QVERIFY(removeDir(tree));
        QVERIFY(!QFileInfo::exists(tree));
        QVERIFY(QFile::exists(outside + QStringLiteral("/keep.txt")));
        // A folder that does not exist counts as removed.
        QVERIFY(removeDir(work.filePath(QStringLiteral("never-there"))));

        // A folder to remove that is itself a link goes as a link, live or dangling.
        const QString live = work.filePath(QStringLiteral("live"));
        const QString dangling = work.filePath(QStringLiteral("dangling"));
        QFile::link(outside, live);
        QFile::link(work.filePath(QStringLiteral("gone")), dangling);
        QVERIFY(removeDir(live));
        QVERIFY(removeDir(dangling));
        // isSymLink() looks at the link itself. exists() follows it, and would be false for the
        // dangling one even if it were still there.
        QVERIFY(!QFileInfo(live).isSymLink());
        QVERIFY(!QFileInfo(dangling).isSymLink());
        QVERIFY(QFile::exists(outside + QStringLiteral("/keep.txt")));
    }

    void copyOwnerOnly()
    {
        QTemporaryDir work;
        const QString source = work.filePath(QStringLiteral("src"));
        QDir().mkpath(source + QStringLiteral("/sub"));
        touch(source + QStringLiteral("/a.conf"), "new");
        touch(source + QStringLiteral("/sub/b.ini"));
        // The source is readable by others, mode 0604, so the 0600 expected below shows that modes
        // are not taken over from the source.
        QFile::setPermissions(source + QStringLiteral("/a.conf"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        const QString target = work.filePath(QStringLiteral("dst"));
        QDir().mkpath(target);
        touch(target + QStringLiteral("/a.conf"), "old");
        touch(target + QStringLiteral("/mine.txt"));

        QVERIFY(copyDirOwnerOnly(QDir(source), QDir(target), true));
        QFile replaced(target + QStringLiteral("/a.conf"));
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        QCOMPARE(replaced.readAll(), QByteArray("new"));
        QCOMPARE(modeOf(target + QStringLiteral("/a.conf")), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(modeOf(target + QStringLiteral("/sub/b.ini")),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(modeOf(target + QStringLiteral("/sub")),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The copy adds and replaces but deletes nothing: a file that is only in the target stays.
        QVERIFY(QFile::exists(target + QStringLiteral("/mine.txt")));
    }

    void listing()
    {
        QTemporaryDir work;
        QDir().mkpath(work.filePath(QStringLiteral("d.asics")));
        touch(work.filePath(QStringLiteral("one.asics")));
        touch(work.filePath(QStringLiteral("two.ASICS")));
        touch(work.filePath(QStringLiteral(".three.asics")));
        QDir().mkpath(work.filePath(QStringLiteral("sub")));
        touch(work.filePath(QStringLiteral("sub/four.asics")));
        // This link closes a circle to the listed folder, which the recursive listing must not
        // enter again.
        QFile::link(work.path(), work.filePath(QStringLiteral("sub/loop")));
        // The listed paths are canonical, while the temporary folder may itself be reached through
        // a link.
        const QString root = QDir(work.path()).canonicalPath();

        QStringList flat;
        listDir(work.path(), flat, QStringLiteral("asics"), false);
        // The folder d.asics is listed like a file. two.ASICS is left out because the suffix is
        // case-sensitive, and .three.asics because it is hidden.
        QCOMPARE(flat, (QStringList{root + "/d.asics", root + "/one.asics"}));

        QStringList deep;
        listDir(work.path(), deep, QStringLiteral("asics"), true);
        QVERIFY(deep.contains(root + "/sub/four.asics"));
        // The three are d.asics, one.asics and sub/four.asics; a walk through the loop would add
        // more.
        QCOMPARE(deep.size(), 3);
    }

    void deviceMountPoints()
    {
        QTemporaryDir work;
        const QString base = work.path();
        // The markers may be folders, as here, or files, as in usb3. usb3 carries both, yet the
        // results below show that it counts as the flash part and not as the cdrom.
        QDir().mkpath(base + QStringLiteral("/usb1/.firmwareflash"));
        QDir().mkpath(base + QStringLiteral("/usb1/bin"));
        QDir().mkpath(base + QStringLiteral("/usb2/.firmwarecdrom"));
        QDir().mkpath(base + QStringLiteral("/usb3"));
        touch(base + QStringLiteral("/usb3/.firmwareflash"));
        touch(base + QStringLiteral("/usb3/.firmwarecdrom"));
        QDir().mkpath(base + QStringLiteral("/media"));

        // Running from the device: the search looks among its sibling mount folders.
        QString flash, cdrom;
        // The search base given here is an empty folder, so what is found can only come from the
        // folders beside usb1.
        DetectDeviceMountPoints(flash, cdrom, base + QStringLiteral("/usb1/bin"), base + "/media");
        QCOMPARE(flash, base + QStringLiteral("/usb3")); // a later match replaces an earlier one
        QCOMPARE(cdrom, base + QStringLiteral("/usb2"));

        // Elsewhere: the search base is searched, and finds nothing here.
        DetectDeviceMountPoints(flash, cdrom, base + QStringLiteral("/media"), base + "/media");
        // Both strings still held the paths of the call before, so this also shows that they are
        // cleared when nothing is found.
        QVERIFY(flash.isEmpty());
        QVERIFY(cdrom.isEmpty());

        // A program folder that is gone (the device pulled out) still ends the climb.
        DetectDeviceMountPoints(flash, cdrom, base + QStringLiteral("/gone/bin"), base);
        QCOMPARE(flash, base + QStringLiteral("/usb3"));
        QCOMPARE(cdrom, base + QStringLiteral("/usb2"));
    }

    // However deep the installation lies, the walk ends at the mount point of its volume.
    void rootVolumeIsTheMountPointOfADeepInstallation()
    {
        // Fourteen levels, so that a walk limited to a few steps would stop short of the mount
        // point.
        const QString deep = QStringLiteral("a/b/c/d/e/f/g/h/i/j/k/l/m/suite");
        const QString program = placeProbe(deep + QStringLiteral("/bin/probe"));
        const QString commons = dir.filePath(deep + QStringLiteral("/Commons"));
        QDir().mkpath(commons);
        QProcess mount;
        // The stat command prints the mount point of a path for %m, which gives an expected value
        // independent of the code under test.
        mount.start(QStringLiteral("stat"), {QStringLiteral("--format=%m"), commons});
        QVERIFY(mount.waitForFinished(10000));
        const QString mountPoint = QString::fromLocal8Bit(mount.readAllStandardOutput()).trimmed();
        QVERIFY(!mountPoint.isEmpty());
        QCOMPARE(runProbe(program, QStringLiteral("root")), mountPoint);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The probe branch comes after the application object, which it needs to know its own folder,
    // and before qExec(), which would take --probe for an option of its own.
    if (app.arguments().value(1) == QLatin1String("--probe"))
        return probe(app.arguments());
    TestPaths test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paths.moc"
