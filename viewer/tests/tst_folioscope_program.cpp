/*
 * Runs the installed Folioscope program as a child process and questions it over its local socket
 * from the test process. The test polls with a one-byte request until the answer is "ok", then
 * sends a show request and checks the recorded signature calls. Termination comes last, so that
 * the error output is complete when it is searched.
 */
#include "localsockets.h"
#include "testpdf.h"
#include "testsupport.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTest>

using TestSupport::Installation;

class TestFolioscopeProgram : public QObject {
    Q_OBJECT

private:
    // Opens a new connection for each request. An empty result means that no connection was made
    // within a second or that no reply came.
    static QByteArray send(const QString &name, const QByteArray &data)
    {
        QLocalSocket socket;
        socket.connectToServer(localSocketPath(name));
        if (!socket.waitForConnected(1000))
            return {};
        socket.write(data);
        socket.waitForBytesWritten(1000);
        QByteArray reply;
        // The reply has no length prefix, so reading goes on until the peer disconnects or three
        // seconds pass without data.
        while (socket.waitForReadyRead(3000))
            reply += socket.readAll();
        return reply + socket.readAll();
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::pinEnvironment(); }

    // Started as verify starts it; requests from another process get "busy" while the
    // document loads and "ok" once it is shown.
    void answersRequests()
    {
        Installation installation({"Folioscope", "Inkrill"});
        QVERIFY(installation.isValid());
        const QString file = installation.root() + "/documento.pdf";
        QVERIFY(TestPdf::writeA4(file, 3));
        const QString name = installation.root() + "/viewer.sock";
        QProcess viewer;
        viewer.setProcessEnvironment(installation.environment());
        viewer.start(installation.program("Folioscope"), {file, "0", "--socket", name});
        QVERIFY(viewer.waitForStarted());

        QByteArray reply;
        QStringList seen;
        QElapsedTimer timer;
        timer.start();
        // Early attempts can fail because the program is not listening yet; they yield an empty
        // reply, which is left out of seen.
        while (reply != "ok" && timer.elapsed() < 30000) {
            reply = send(name, "t");
            if (!reply.isEmpty() && !seen.contains(reply))
                seen.append(reply);
            QTest::qWait(20);
        }
        QCOMPARE(reply, QByteArray("ok"));
        for (const QString &answer : seen)
            QVERIFY2(answer == "ok" || answer == "busy", qPrintable(answer));

        // Command byte, signature index 0, then the path: the layout that ViewerRequest::parse
        // reads.
        QByteArray show("v");
        show.append(char(0));
        show.append(QFile::encodeName(file));
        QCOMPARE(send(name, show), QByteArray("ok"));
        QCOMPARE(viewer.state(), QProcess::Running);
        const auto calls = TestSupport::callsOf(installation.calls(), "get_pades_signatures");
        // Still one call after the show request, since it names the file that is already loaded.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).args, QVariantList{file});
        viewer.terminate();
        QVERIFY(viewer.waitForFinished(10000));
        // The scene's and the rasterizer's debugging lines are off by default.
        const QString errors = QString::fromLocal8Bit(viewer.readAllStandardError());
        for (const char *line :
             {"loadFile(", "Launching rasterizer", "addPageItem(", "successfully loaded"})
            QVERIFY2(!errors.contains(QLatin1String(line)), qPrintable(errors));
    }
};

QTEST_MAIN(TestFolioscopeProgram)
#include "tst_folioscope_program.moc"
