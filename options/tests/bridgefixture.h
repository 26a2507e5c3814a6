#pragma once

// The settings program's real worker thread and bridge, started once per test binary
// (one interpreter per process), with every answer of the bridge recorded in the GUI
// thread in arrival order.

#include "optionsthread.h"
#include "optionswizard.h"
#include "receiver.h"
#include "testsupport.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

struct Answer {
    QByteArray signal;
    QVariantList args;
};

class BridgeFixture : public QObject {
    Q_OBJECT

public:
    QString scenarioPath;
    QString logPath;
    OptionsWizard *wizard = nullptr;
    OptionsThread *thread = nullptr;
    ReceiverObject *bridge = nullptr;
    QList<Answer> answers;
    qint64 clock = 0;

    // Starts the thread. Unless `wizardLoads`, the wizard's own reaction to the
    // configuration is cut off before the first answer, so failed loads open no box.
    bool start(const QString &folder, bool wizardLoads = false)
    {
        scenarioPath = folder + QStringLiteral("/scenario.json");
        logPath = folder + QStringLiteral("/calls.jsonl");
        qputenv("ENGINE_SCENARIO", scenarioPath.toLocal8Bit());
        qputenv("ENGINE_CALL_LOG", logPath.toLocal8Bit());
        steerRaw("{}");
        wizard = new OptionsWizard();
        wizard->show();
        thread = new OptionsThread(wizard);
        bool ready = false;
        connect(
            thread, &OptionsThread::ready, this,
            [&]() {
                bridge = thread->receiver;
                record(&ReceiverObject::signalCallbackCalled, "signalCallbackCalled");
                record(&ReceiverObject::applicationLoaded, "applicationLoaded");
                record(&ReceiverObject::certificateStoreReceived, "certificateStoreReceived");
                record(&ReceiverObject::sendLdapCertificates, "sendLdapCertificates");
                record(&ReceiverObject::sendFileCertificate, "sendFileCertificate");
                record(&ReceiverObject::sendCertificateData, "sendCertificateData");
                record(&ReceiverObject::sendEncryptedConfValue, "sendEncryptedConfValue");
                record(&ReceiverObject::encryptConfValueFailed, "encryptConfValueFailed");
                record(&ReceiverObject::sendDecryptedConfValue, "sendDecryptedConfValue");
                record(&ReceiverObject::sendProxyAutoConf, "sendProxyAutoConf");
                if (!wizardLoads)
                    disconnect(bridge, &ReceiverObject::applicationLoaded, wizard,
                               &OptionsWizard::onApplicationLoaded);
                ready = true;
            },
            Qt::DirectConnection);
        thread->start();
        return QTest::qWaitFor([&]() { return ready; }, 30000);
    }

    void stop()
    {
        thread->stop();
        delete thread;
        delete wizard;
    }

    void steerRaw(const QByteArray &json)
    {
        QFile file(scenarioPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(json);
        // The stand-in rereads its scenario when the file changes.
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1600000000 + ++clock),
                         QFileDevice::FileModificationTime);
    }

    void steer(const TestSupport::Scenario &scenario)
    {
        steerRaw(QJsonDocument(scenario.json()).toJson());
    }

    // Waits for `count` answers in all, from the start of the list; generous, as the
    // store's listing takes long on a loaded machine with the sanitizers.
    bool waitAnswers(int count, int ms = 120000)
    {
        return QTest::qWaitFor([&]() { return answers.size() >= count; }, ms);
    }

    QList<TestSupport::EngineCall> calls() const { return TestSupport::readCallLog(logPath); }

private:
    template<typename... Args>
    void record(void (ReceiverObject::*signal)(Args...), const char *name)
    {
        connect(
            bridge, signal, this,
            [this, name](Args... args) {
                answers.append({QByteArray(name), QVariantList{QVariant::fromValue(args)...}});
            },
            Qt::QueuedConnection);
    }
};
