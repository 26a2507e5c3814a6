/*
 * Checks how a time stamp service is read from an ini file and how a file of default services is
 * merged into a user's profile. Each test writes the ini text itself, calls the library, then
 * looks at both the result and the file left behind, as raw bytes or as parsed groups. Both matter
 * because reading can also write: a password stored in clear is replaced by its scrambled form on
 * the first read. The tests share one temporary directory and keep apart by file name.
 */
#include "simplecrypt.h"
#include "testsupport.h"
#include "tsautils.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Replaces the whole content, so rows that reuse a path do not see what the row before left there.
void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened reads as empty, so comparing with expected content fails instead of
// stopping the test.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Produces the stored form with the library's own key, so the rows need no fixed scrambled text.
QString scrambled(const QString &plain)
{
    return SimpleCrypt(getEncryptionPassword()).encryptToString(plain);
}

using Groups = QMap<QString, QMap<QString, QString>>;

// Parses an ini file into maps, which makes comparisons independent of the order of groups and
// keys. Keys outside a group are not collected, and every value is taken as a string.
Groups groupsOf(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    Groups groups;
    for (const QString &group : settings.childGroups()) {
        settings.beginGroup(group);
        for (const QString &key : settings.childKeys())
            groups[group][key] = settings.value(key).toString();
        // Without this the next beginGroup() would nest, looking for "a/b" instead of "b".
        settings.endGroup();
    }
    return groups;
}

} // namespace

class TestTsaUtils : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    // The last column says whether the read must change the file. That happens just for a
    // non-empty password stored in clear, meaning type 0 or no type.
    void readService_data()
    {
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("clear password, type 0")
            << QByteArray("tsspassword=chiaro\ntsspwdtype=0\n") << "chiaro" << true;
        QTest::newRow("clear password, no type")
            << QByteArray("tsspassword=chiaro\n") << "chiaro" << true;
        // The scrambled text is made when the row is built, and the file must come through the
        // read unchanged.
        QTest::newRow("scrambled password")
            << ("tsspassword=" + scrambled(QStringLiteral("nascosto")).toLatin1()
                + "\ntsspwdtype=1\n")
            << "nascosto" << false;
        QTest::newRow("any other type is scrambled")
            << ("tsspassword=" + scrambled(QStringLiteral("nascosto")).toLatin1()
                + "\ntsspwdtype=7\n")
            << "nascosto" << false;
        // "chiaro" is no valid scrambled text, so it reads as an empty password, and the stored
        // value is left as it was.
        QTest::newRow("clear password stored as type 1")
            << QByteArray("tsspassword=chiaro\ntsspwdtype=1\n") << "" << false;
        QTest::newRow("empty password, type 1") << QByteArray("tsspwdtype=1\n") << "" << false;
        // Type 0 would normally cause a rewrite, but there is no password to scramble.
        QTest::newRow("empty password, type 0") << QByteArray("tsspwdtype=0\n") << "" << false;
    }

    void readService()
    {
        QFETCH(QByteArray, group);
        QFETCH(QString, password);
        QFETCH(bool, rewritten);
        const QString path = dir.filePath(QStringLiteral("tsaConf.ini"));
        // The quotes keep the spaces around the address, which QSettings would otherwise trim. The
        // row's lines come last and so belong to [svc] as well.
        const QByteArray content =
            "[svc]\ntssname=Nome\ntssaddress=\" http://tsa \"\ntssusername=u\ntssoid=1.2.3\n"
            + group;
        write(path, content);

        QSignTypes::TimestampRequest service;
        {
            // Lives in a block of its own because QSettings writes pending changes at the latest
            // when destroyed; the file is examined only after that.
            QSettings settings(path, QSettings::IniFormat);
            service = readTimestampConfiguration(settings, QStringLiteral("svc"));
        }
        // The address comes back with its spaces: reading does not trim it.
        QCOMPARE((QStringList{service.name, service.address, service.username, service.oid}),
                 (QStringList{"Nome", " http://tsa ", "u", "1.2.3"}));
        QCOMPARE(service.password, password);

        const QByteArray stored = read(path);
        if (rewritten) {
            QVERIFY(!stored.contains("chiaro"));
            const Groups groups = groupsOf(path);
            // Type 1 must now stand beside the scrambled text, or the next read would take that
            // text for a clear password and scramble it again.
            QCOMPARE(groups["svc"]["tsspwdtype"], QStringLiteral("1"));
            // A second read gives the same password and leaves the file alone.
            QSettings settings(path, QSettings::IniFormat);
            QCOMPARE(readTimestampConfiguration(settings, QStringLiteral("svc")).password,
                     password);
            // Forces out any pending change, so that the comparison below would notice one.
            settings.sync();
            QCOMPARE(read(path), stored);
        } else {
            // Compared byte for byte: a file that QSettings had written again could differ in
            // layout even with equal values.
            QCOMPARE(stored, content);
        }
    }

    // Neither the file nor the group exists; the result is an empty service, not an error.
    void missingGroupReadsEmpty()
    {
        QSettings settings(dir.filePath(QStringLiteral("none.ini")), QSettings::IniFormat);
        const QSignTypes::TimestampRequest service =
            readTimestampConfiguration(settings, QStringLiteral("x"));
        QVERIFY(service.name.isEmpty() && service.address.isEmpty() && service.password.isEmpty());
    }

    void merge_data()
    {
        QTest::addColumn<QByteArray>("defaults");
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<Groups>("expected");

        QTest::newRow("address matches ignoring case and spaces")
            << QByteArray("[tsservice000]\ntssname=Nuovo nome\ntssaddress=\"HTTP://TSA.example "
                          "\"\ntssoid=\n")
            << QByteArray("[mine]\ntssname=Vecchio\ntssaddress=\" "
                          "http://tsa.example\"\ntssoid=1.2\ntsspassword=P\n")
            << Groups{{"mine",
                       {{"tssname", "Nuovo nome"},
                        {"tssaddress", "HTTP://TSA.example "},
                        {"tssoid", "1.2"},
                        {"tsspassword", "P"}}}};

        // Neither default address is in the profile, so both are added under their own group name
        // plus a counter: "tsservice000" and 0 give "tsservice0000", "tsservice001" and 1 give
        // "tsservice0011". The counter moves on between groups, and the suffix is added even where
        // the plain name is free.
        QTest::newRow("deleted default comes back with a counter")
            << QByteArray("[tsservice000]\ntssname=A\ntssaddress=http://a\n"
                          "[tsservice001]\ntssname=B\ntssaddress=http://b\n")
            << QByteArray("[tsservice000]\ntssname=Mio\ntssaddress=http://mio\n")
            << Groups{{"tsservice000", {{"tssname", "Mio"}, {"tssaddress", "http://mio"}}},
                      {"tsservice0000", {{"tssname", "A"}, {"tssaddress", "http://a"}}},
                      {"tsservice0011", {{"tssname", "B"}, {"tssaddress", "http://b"}}}};

        // A new group never lands on one the profile already holds: that service and
        // its credentials stay as they are.
        QTest::newRow("taken group names are skipped")
            << QByteArray("[tsservice000]\ntssname=A\ntssaddress=http://a\n")
            << QByteArray("[tsservice0000]\ntssname=Mio\ntssaddress=http://mio\ntsspassword=X\n"
                          "[tsservice0001]\ntssname=Altro\ntssaddress=http://altro\n")
            << Groups{{"tsservice0000",
                       {{"tssname", "Mio"}, {"tssaddress", "http://mio"}, {"tsspassword", "X"}}},
                      {"tsservice0001", {{"tssname", "Altro"}, {"tssaddress", "http://altro"}}},
                      {"tsservice0002", {{"tssname", "A"}, {"tssaddress", "http://a"}}}};

        // The type says how the password beside it is stored: it never comes without it.
        QTest::newRow("the profile's own password keeps its type")
            << QByteArray("[d]\ntssaddress=http://a\ntsspwdtype=1\n")
            << QByteArray("[p]\ntssaddress=http://a\ntsspassword=chiaro\ntsspwdtype=0\n")
            << Groups{
                   {"p",
                    {{"tssaddress", "http://a"}, {"tsspassword", "chiaro"}, {"tsspwdtype", "0"}}}};
        // The default has no type, which means clear, so 0 is written. Had the profile's 1 stayed,
        // "nuova" would be read as scrambled text and come out empty.
        QTest::newRow("a default's password brings its type")
            << QByteArray("[d]\ntssaddress=http://a\ntsspassword=nuova\n")
            << QByteArray("[p]\ntssaddress=http://a\ntsspassword=XYZ\ntsspwdtype=1\n")
            << Groups{
                   {"p",
                    {{"tssaddress", "http://a"}, {"tsspassword", "nuova"}, {"tsspwdtype", "0"}}}};

        // Neither group has an address key. Both count as empty and match, so the default updates
        // [p] instead of adding a group.
        QTest::newRow("empty addresses match each other")
            << QByteArray("[d]\ntssname=Senza indirizzo\n")
            << QByteArray("[p]\ntssname=Anche\ntssusername=u\n")
            << Groups{{"p", {{"tssname", "Senza indirizzo"}, {"tssusername", "u"}}}};
    }

    void merge()
    {
        QFETCH(QByteArray, defaults);
        QFETCH(QByteArray, profile);
        QFETCH(Groups, expected);
        const QString defaultsPath = dir.filePath(QStringLiteral("defaults.ini"));
        const QString profilePath = dir.filePath(QStringLiteral("profile.ini"));
        write(defaultsPath, defaults);
        write(profilePath, profile);
        // The defaults are the first argument; the profile, the second, is the file that gets
        // changed.
        QVERIFY(mergeTSAConf(defaultsPath, profilePath));
        // The whole map is compared, so an extra group or key fails as surely as a missing one.
        QCOMPARE(groupsOf(profilePath), expected);
    }

    // What the service gets after a merge over a clear password: that password, stored
    // scrambled from its first read on.
    void mergedClearPasswordIsScrambledOnRead()
    {
        const QString defaultsPath = dir.filePath(QStringLiteral("type-defaults.ini"));
        const QString profilePath = dir.filePath(QStringLiteral("type-profile.ini"));
        // The type comes without a password here. Taken over alone, it would mark the profile's
        // clear "chiaro" as scrambled, and the read below would give an empty password.
        write(defaultsPath, "[tsservice000]\ntssaddress=http://a\ntsspwdtype=1\n");
        write(profilePath, "[mine]\ntssaddress=http://a\ntsspassword=chiaro\ntsspwdtype=0\n");
        QVERIFY(mergeTSAConf(defaultsPath, profilePath));
        {
            QSettings settings(profilePath, QSettings::IniFormat);
            QCOMPARE(readTimestampConfiguration(settings, QStringLiteral("mine")).password,
                     QStringLiteral("chiaro"));
        }
        // The block above has ended, so the scrambled password is on disk. The read that follows
        // starts from that form and must still give the clear one.
        QVERIFY(!read(profilePath).contains("chiaro"));
        QSettings settings(profilePath, QSettings::IniFormat);
        QCOMPARE(readTimestampConfiguration(settings, QStringLiteral("mine")).password,
                 QStringLiteral("chiaro"));
    }

    void mergeIntoMissingProfileCopies()
    {
        const QString defaultsPath = dir.filePath(QStringLiteral("copy-defaults.ini"));
        const QString profilePath = dir.filePath(QStringLiteral("copy-profile.ini"));
        // The comment line reveals how the file was made: QSettings drops comments when it writes,
        // so only a plain copy keeps it. The clear password is copied as it is too; it is
        // scrambled on a read, not by the merge.
        const QByteArray defaults(
            "; commento\n[tsservice000]\ntssaddress=http://a\ntsspassword=chiaro\n");
        write(defaultsPath, defaults);
        QVERIFY(mergeTSAConf(defaultsPath, profilePath));
        QCOMPARE(read(profilePath), defaults);

        // With neither file present there is nothing to do: the merge still reports success and
        // must not leave an empty profile behind.
        QVERIFY(mergeTSAConf(dir.filePath(QStringLiteral("no-defaults.ini")),
                             dir.filePath(QStringLiteral("no-profile.ini"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no-profile.ini"))));
    }
};

// No widgets are used, so a QCoreApplication is enough and the tests need no display.
int main(int argc, char **argv)
{
    TestSupport::pinEnvironment();
    QCoreApplication app(argc, argv);
    TestTsaUtils test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tsautils.moc"
