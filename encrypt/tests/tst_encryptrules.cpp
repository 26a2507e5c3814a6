#include "encryptcommandline.h"
#include "encryptfinalpage.h"
#include "ldapfilter.h"
#include "outputnaming.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The wizard's rules without its windows: command lines, the tree walk, output names,
// directory filters and result texts.
class TestEncryptRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::pinEnvironment(); }

    void commandLine_data();
    void commandLine();
};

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
    QTest::newRow("--signandencrypt alone")
        << QStringList{"--signandencrypt"} << false << true << QStringList{} << ""
        << "";
    QTest::newRow("--rootdir alone")
        << QStringList{"--rootdir"} << false << false << QStringList{} << ""
        << "";
    QTest::newRow("--rootdir SRC without DST")
        << QStringList{"--rootdir", "/src"} << false << false << QStringList{} << ""
        << "";
    QTest::newRow("files") << QStringList{"a.pdf", "b.pdf"} << true << false
                           << QStringList{"a.pdf", "b.pdf"} << ""
                           << "";
    QTest::newRow("--signandencrypt after a file is a file")
        << QStringList{"a.pdf", "--signandencrypt"} << true << false
        << QStringList{"a.pdf", "--signandencrypt"} << ""
        << "";
    QTest::newRow("--rootdir second without the flag is a file")
        << QStringList{"a.pdf", "--rootdir", "/src", "/dst"} << true << false
        << QStringList{"a.pdf", "--rootdir", "/src", "/dst"} << ""
        << "";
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

    EncryptCommandLine line;
    QCOMPARE(EncryptCommandLine::parse(QStringList{"encrypt.exe"} + arguments, line), accepted);
    if (!accepted)
        return;
    QCOMPARE(line.signAndEncrypt, signAndEncrypt);
    QCOMPARE(line.files, files);
    QCOMPARE(line.rootDir, !source.isEmpty());
    QCOMPARE(line.sourceRoot, source);
    QCOMPARE(line.destinationRoot, destination);
}

QTEST_MAIN(TestEncryptRules)
#include "tst_encryptrules.moc"
