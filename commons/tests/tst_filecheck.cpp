/*
 * Checks path classification, refusal sentences, bounded whole reads and owner-only modes against
 * real file system objects. initTestCase fills one temporary folder with the objects, and the
 * later slots name them again through path(). The data functions pair a path with the expected
 * kind or content and the exact Italian sentence. ownerOnly comes last and changes only modes and
 * files that the other tests don't use, so the order of slots matters little beyond the initial
 * setup.
 */
#include "filecheck.h"
#include "ownerfile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using FileCheck::Kind;

// QTest keeps column values by metatype, so Kind has to be declared before a row can carry it and
// QFETCH can read it.
Q_DECLARE_METATYPE(FileCheck::Kind)

namespace {

// The bytes 0xff and 0xfe never occur in UTF-8, and 0xc3 opens a two-byte sequence that the
// following dot can't complete. Decoding therefore yields three U+FFFD, one for each byte.
const QByteArray undecodable("non-utf8-\xff\xfe\xc3.pdf");

// Takes the path as bytes, because a name that is not UTF-8 would not survive the trip through
// QString. A short write counts as failure, like a failed open.
bool writeRaw(const QByteArray &path, const QByteArray &content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    return written;
}

mode_t modeOf(const QString &path)
{
    // lstat reports on a link itself rather than its target. A failure gives 0, so a file that is
    // missing can't pass a comparison with 0600.
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class TestFileCheck : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Stays -1 until initTestCase creates the socket; cleanupTestCase closes it.
    int socketFd = -1;

    QString path(const QString &name) const { return dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(writeRaw(QFile::encodeName(path("file.txt")), "contenuto"));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
        // The name is joined as bytes: path() returns a QString, which could not hold these three
        // bytes.
        QVERIFY(writeRaw(QFile::encodeName(dir.path()) + '/' + undecodable, "%PDF-1.4"));
        QVERIFY(writeRaw(QFile::encodeName(dir.path()) + "/fine-\xc3", "x"));
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = QFile::encodeName(path("socket"));
        // sun_path is a fixed array. The strict comparison leaves room for the terminating null
        // that qstrcpy writes, so a long temporary path fails here instead of running past the
        // end.
        QVERIFY(size_t(socketPath.size()) < sizeof address.sun_path);
        qstrcpy(address.sun_path, socketPath.constData());
        // Binding is what makes the socket appear in the folder; nobody needs to listen on it.
        QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QVERIFY(QFile::link(path("file.txt"), path("link")));
    }

    void cleanupTestCase() { ::close(socketFd); }

    // Each kind is told by its own sentence, naming the path; a regular file has none.
    void kinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("regular file") << path("file.txt") << Kind::Regular << QString();
        QTest::newRow("link to a file") << path("link") << Kind::Regular << QString();
        QTest::newRow("missing") << path("manca.pdf") << Kind::Missing
                                 << QString("Il file \"%1\" non esiste").arg(path("manca.pdf"));
        QTest::newRow("empty path") << QString() << Kind::Missing << "Il file \"\" non esiste";
        QTest::newRow("folder")
            << path("folder") << Kind::Folder
            << QString("\"%1\" è una cartella, non un file").arg(path("folder"));
        QTest::newRow("device") << "/dev/zero" << Kind::Device
                                << "\"/dev/zero\" è un dispositivo, non un file";
        QTest::newRow("fifo") << path("fifo") << Kind::Fifo
                              << QString("\"%1\" è una pipe, non un file").arg(path("fifo"));
        QTest::newRow("socket") << path("socket") << Kind::Socket
                                << QString("\"%1\" è un socket, non un file").arg(path("socket"));
        // What Qt makes of the name in argv: each byte that is not UTF-8 a U+FFFD.
        const QString decoded = path(QString::fromUtf8(undecodable));
        // The name passed in holds only U+FFFD, while the sentence must spell out \xff\xfe\xc3.
        // Those values can't be had from the name alone, only from the entry that initTestCase put
        // on disk.
        QTest::newRow("name that is not UTF-8")
            << decoded << Kind::UndecodableName
            << QString("Il nome del file \"%1\" non è in UTF-8 e il programma non può aprirlo: "
                       "rinominare il file")
                   .arg(path("non-utf8-\\xff\\xfe\\xc3.pdf"));
        // Cut off after its first byte at the very end of the name.
        QTest::newRow("name ending in a cut sequence")
            << path(QString::fromUtf8(QByteArray("fine-\xc3"))) << Kind::UndecodableName
            << QString("Il nome del file \"%1\" non è in UTF-8 e il programma non può aprirlo: "
                       "rinominare il file")
                   .arg(path("fine-\\xc3"));
        // A name that really holds U+FFFD and does not exist is missing, nothing else.
        QTest::newRow("missing name with U+FFFD")
            << path(QString::fromUtf8("altro-\xef\xbf\xbd.pdf")) << Kind::Missing
            << QString("Il file \"%1\" non esiste")
                   .arg(path(QString::fromUtf8("altro-\xef\xbf\xbd.pdf")));
    }

    void kinds()
    {
        QFETCH(QString, name);
        QFETCH(Kind, kind);
        QCOMPARE(FileCheck::inspect(name), kind);
        // The shortcut must agree with inspect for each row, so a link to a regular file counts as
        // regular here too.
        QCOMPARE(FileCheck::isRegularFile(name), kind == Kind::Regular);
        QTEST(FileCheck::refusal(name), "sentence");
    }

    // A whole read takes a regular file within the bound and nothing else, and never
    // waits on a pipe without a writer.
    void readWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        QTest::newRow("file") << path("file.txt") << qint64(100) << QByteArray("contenuto")
                              << QString();
        // The bound is inclusive: "contenuto" has 9 bytes, so a limit of 9 returns it, while 8
        // refuses it and names 8 in the sentence.
        QTest::newRow("exactly the bound")
            << path("file.txt") << qint64(9) << QByteArray("contenuto") << QString();
        QTest::newRow("one byte past the bound")
            << path("file.txt") << qint64(8) << QByteArray()
            << QString("Il file \"%1\" è troppo grande (più di 8 byte)").arg(path("file.txt"));
        QTest::newRow("fifo") << path("fifo") << qint64(100) << QByteArray()
                              << QString("\"%1\" è una pipe, non un file").arg(path("fifo"));
        // Reading /dev/zero never reaches an end. The expected sentence is about the kind, not the
        // size, so the kind has to be decided before the bound.
        QTest::newRow("device") << "/dev/zero" << qint64(100) << QByteArray()
                                << "\"/dev/zero\" è un dispositivo, non un file";
        QTest::newRow("folder")
            << path("folder") << qint64(100) << QByteArray()
            << QString("\"%1\" è una cartella, non un file").arg(path("folder"));
        QTest::newRow("missing") << path("manca") << qint64(100) << QByteArray()
                                 << QString("Il file \"%1\" non esiste").arg(path("manca"));
    }

    void readWhole()
    {
        QFETCH(QString, name);
        QFETCH(qint64, limit);
        QFETCH(QString, message);
        // Starts non-empty so that a refused read is seen to clear the buffer: those rows expect
        // empty data, not "stale".
        QByteArray data("stale");
        QString why;
        QCOMPARE(FileCheck::readWhole(name, limit, data, &why), message.isEmpty());
        QTEST(data, "data");
        QCOMPARE(why, message);
    }

    // Credential files end up 0600 whether they are new or were written 0644 before; a
    // missing folder is not made and a link is left alone.
    void ownerOnly()
    {
        const QString fresh = path("default.conf");
        // The file doesn't exist yet; the call has to create it, empty and already 0600.
        keepOwnerOnly(fresh);
        QCOMPARE(modeOf(fresh), mode_t(0600));
        QCOMPARE(QFileInfo(fresh).size(), 0);
        {
            // QSettings replaces the file through a temporary one: the mode must survive.
            QSettings settings(fresh, QSettings::IniFormat);
            settings.setValue("proxy/password", "segreto");
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }
        QCOMPARE(modeOf(fresh), mode_t(0600));
        QVERIFY(QFileInfo(fresh).size() > 0);

        const QString older = path("rmConf.ini");
        QVERIFY(writeRaw(QFile::encodeName(older), "[account]\npassword=x\n"));
        // The mode given to open is reduced by the umask. Under 077 the file would already be 0600
        // and the test would prove nothing, so 0644 is set explicitly.
        QCOMPARE(::chmod(QFile::encodeName(older).constData(), 0644), 0);
        keepOwnerOnly(older);
        QCOMPARE(modeOf(older), mode_t(0600));
        // The content must be kept: 10 bytes for the section line and 11 for the password line
        // make 21.
        QCOMPARE(QFileInfo(older).size(), qint64(21));

        keepOwnerOnly(path("nowhere/default.conf"));
        QVERIFY(!QFileInfo::exists(path("nowhere")));

        QCOMPARE(::chmod(QFile::encodeName(path("file.txt")).constData(), 0644), 0);
        keepOwnerOnly(path("link"));
        // Looks at the target by its own path, since modeOf on the link would give the link's
        // mode.
        QCOMPARE(modeOf(path("file.txt")), mode_t(0644));
    }
};

QTEST_GUILESS_MAIN(TestFileCheck)
#include "tst_filecheck.moc"
