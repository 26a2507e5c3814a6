#pragma once

// The real sign.exe of a temporary installation, driven through its window probe.

#include "testsupport.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

// One running sign.exe.
class Sign {
public:
    explicit Sign(TestSupport::Installation &installation, const QStringList &arguments)
    {
        QProcessEnvironment environment = installation.environment();
        environment.insert(QStringLiteral("SIGN_WINDOW_PROBE"), QStringLiteral("1"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(installation.root());
        process.start(installation.program(QStringLiteral("sign")), arguments);
        process.waitForStarted();
    }
    ~Sign()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    QJsonObject ask(const QString &command)
    {
        process.write(command.toUtf8() + '\n');
        QElapsedTimer clock;
        clock.start();
        while (!process.canReadLine() && clock.elapsed() < 10000
               && process.state() == QProcess::Running)
            process.waitForReadyRead(100);
        return QJsonDocument::fromJson(process.readLine()).object();
    }

    // The state once `done` holds for it, or the last state seen.
    template<typename Done> QJsonObject waitFor(Done done, int ms = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        QJsonObject state;
        while (clock.elapsed() < ms && process.state() == QProcess::Running) {
            state = ask(QStringLiteral("state"));
            if (done(state))
                return state;
            QTest::qWait(50);
        }
        return state;
    }
    QJsonObject waitForPage(int page)
    {
        return waitFor([page](const QJsonObject &s) {
            return s.value("page").toInt(-2) == page && !s.contains("modal");
        });
    }
    QJsonObject waitForModal()
    {
        return waitFor([](const QJsonObject &s) { return s.contains("modal"); });
    }
    bool ended(int ms = 20000)
    {
        return process.waitForFinished(ms) && process.exitStatus() == QProcess::NormalExit;
    }

    QProcess process;
};
