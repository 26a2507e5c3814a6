// The profile step every program takes once the engine's configuration is in: the key and
// its default, the expansion, a new folder filled from the defaults, an existing one
// merged, and a folder that cannot be made told to the user with nothing copied.

#include "bootstrap.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// A short write counts as failure, as does a file that cannot be opened. An existing file is
// replaced.
bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Hidden entries count too, so a stray dot file would show. Sorting by name lets the result be
// compared with a fixed list; a folder that does not exist gives an empty one.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TestProfileStep : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::pinEnvironment(); }

    void step_data()
    {
        QTest::addColumn<QString>("setting"); // "-" for a configuration without the key
        QTest::addColumn<QString>("existing"); // a profile folder made before, or empty
        QTest::addColumn<QString>("expected"); // the folder used, below the work folder
        QTest::addColumn<bool>("made");

        QTest::newRow("no key: the default under RESOURCEDIR") << "-"
                                                               << ""
                                                               << "res/profile" << true;
        QTest::newRow("explicit absolute path") << "{work}/altrove/mio"
                                                << ""
                                                << "altrove/mio" << true;
        QTest::newRow("$RESOURCEDIR expanded") << "$RESOURCEDIR/profilo"
                                               << ""
                                               << "res/profilo" << true;
        // The result is cwd/rel and not /rel at the root of the file system: the slash after the
        // variable goes with it.
        QTest::newRow("unset variable dropped, relative to the current folder")
            << "$NON_IMPOSTATA/rel"
            << ""
            << "cwd/rel" << true;
        QTest::newRow("existing profile merged, not refilled") << "$RESOURCEDIR/profile"
                                                               << "res/profile"
                                                               << "res/profile" << true;
        // The path runs through the plain file that the test writes, so no folder can be created
        // there. The folder used is then the one HOME points to.
        QTest::newRow("below a plain file: cannot be made") << "{work}/file/profile"
                                                            << ""
                                                            << "home" << false;
        QTest::newRow("a plain file itself: cannot be made") << "{work}/file"
                                                             << ""
                                                             << "home" << false;
    }

    void step()
    {
        QFETCH(QString, setting);
        QFETCH(QString, existing);
        QFETCH(QString, expected);
        QFETCH(bool, made);

        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QDir root(work.path());
        // These must exist beforehand: the current folder is changed to cwd, and home has to be
        // there, and empty, for the rows that fall back to it.
        for (const char *folder : {"res", "cwd", "home", "defaults/stamps"})
            QVERIFY(root.mkpath(folder));
        QVERIFY(write(work.filePath("file"), "not a folder"));
        const QDir defaults(work.filePath("defaults"));
        QVERIFY(write(defaults.filePath("default.conf"), "[sign]\nmode=1\n"));
        QVERIFY(write(defaults.filePath("stamps/default.png"), "png"));
        // Its group and its address both differ from those of the existing profile's file, so a
        // merge has one service to add.
        QVERIFY(write(defaults.filePath("tsaConf.ini"),
                      "[tsservice000]\ntssaddress=http://nuovo.example\ntssname=Nuovo\n"));
        if (!existing.isEmpty()) {
            QVERIFY(root.mkpath(existing));
            // Only this file is put in the existing profile. If default.conf or stamps turn up
            // there later, the folder was refilled instead of merged.
            QVERIFY(write(work.filePath(existing + "/tsaConf.ini"),
                          "[mio]\ntssaddress=http://mio.example\ntssname=Mio\n"));
        }

        // The current folder and the environment belong to the whole process, so what the step
        // changes is kept here and put back after the calls.
        const QString before = QDir::currentPath();
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", work.filePath("home").toLocal8Bit());
        qputenv("RESOURCEDIR", work.filePath("res").toLocal8Bit());
        qunsetenv("NON_IMPOSTATA");
        QVERIFY(QDir::setCurrent(work.filePath("cwd")));
        QHash<QString, QString> configuration{{"language", "it"}};
        // The temporary path is known only now, so the rows carry a placeholder: {work}/file
        // becomes the work folder's path plus /file. $RESOURCEDIR is left as it is, for the code
        // under test to expand. A "-" row inserts nothing, which is not the same as an empty
        // value.
        if (setting != "-")
            configuration.insert(ProfileKey, QString(setting).replace("{work}", work.path()));

        QWidget window;
        window.show();
        const QDir folder = Bootstrap::profileFolder(configuration, &window, defaults);
        // The same answer from the engine's other form of the configuration.
        QVariantMap asMap;
        for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
            asMap.insert(it.key(), it.value());
        const QString fromMap = profileSetting(asMap);
        // Put back before the results are checked, because a failing check returns from the
        // function at once and would leave the next rows with this one's folder and variables.
        QDir::setCurrent(before);
        qputenv("HOME", home);
        qunsetenv("RESOURCEDIR");

        const QString target = work.filePath(expected);
        QCOMPARE(folder.absolutePath(), target);
        QCOMPARE(fromMap, profileSetting(configuration));
        // Looked up by object name among the window's children once the call has returned. The box
        // must therefore still be open without having held up the caller.
        auto *box = window.findChild<QMessageBox *>("profileFailure");
        if (!made) {
            // Told, naming the folder asked for and the one used; nothing copied to it.
            QVERIFY(box);
            QVERIFY(box->isVisible());
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QVERIFY2(box->text().contains(QString(setting).replace("{work}", work.path()))
                         && box->text().contains(target),
                     qPrintable(box->text()));
            // The fallback folder was created empty and must stay so: no default file is put in
            // the user's home.
            QCOMPARE(entries(target), QStringList());
            // The plain file still has the 12 bytes of "not a folder", so it was neither replaced
            // nor truncated.
            QCOMPARE(QFile(work.filePath("file")).size(), qint64(12));
            return;
        }
        QVERIFY(!box);
        const QString ini = target + "/tsaConf.ini";
        if (existing.isEmpty()) {
            // A new profile: the defaults, owner-only.
            QCOMPARE(entries(target), (QStringList{"default.conf", "stamps", "tsaConf.ini"}));
            QVERIFY(QFile::exists(target + "/stamps/default.png"));
            // In Qt's permission flags the last two hexadecimal digits are the group's and the
            // others' rights. An owner-only folder, 0x7700, leaves nothing under the mask, while a
            // right to read for the group, 0x0040, would remain.
            QCOMPARE(QFile::permissions(target) & 0x0077, QFile::Permissions());
            QCOMPARE(QFile::permissions(target + "/default.conf") & 0x0077, QFile::Permissions());
        } else {
            // An existing one keeps its own files and gains only the new services.
            QCOMPARE(entries(target), QStringList{"tsaConf.ini"});
            QSettings services(ini, QSettings::IniFormat);
            QStringList addresses;
            // The services are compared by address because the group name given to a merged one is
            // not part of what is checked. Sorting makes the order of the groups irrelevant.
            for (const QString &group : services.childGroups())
                addresses << services.value(group + "/tssaddress").toString();
            addresses.sort();
            QCOMPARE(addresses, (QStringList{"http://mio.example", "http://nuovo.example"}));
        }
    }

    // The key and its default, as every program reads them: matched as the program holds
    // the configuration (the settings program has lower-cased it on receipt, Gearloft not).
    void setting_data()
    {
        QTest::addColumn<QVariantMap>("configuration");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QVariantMap{{"language", "it"}} << "$RESOURCEDIR/profile";
        QTest::newRow("present") << QVariantMap{{"profile_path", "/p"}} << "/p";
        // The default stands in for a missing key only; a key that is present with an empty value
        // is returned as it is.
        QTest::newRow("empty is kept") << QVariantMap{{"profile_path", ""}} << "";
        QTest::newRow("upper case is another key")
            << QVariantMap{{"PROFILE_PATH", "/p"}} << "$RESOURCEDIR/profile";
    }
    void setting()
    {
        QFETCH(QVariantMap, configuration);
        QTEST(profileSetting(configuration), "expected");
        QHash<QString, QString> hash;
        // The same row is put to the form that holds plain strings, so the two overloads cannot
        // drift apart on the key, the default or the empty value.
        for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
            hash.insert(it.key(), it.value().toString());
        QTEST(profileSetting(hash), "expected");
    }
};

QTEST_MAIN(TestProfileStep)
#include "tst_profilestep.moc"
