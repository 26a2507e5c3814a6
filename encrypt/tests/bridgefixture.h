#pragma once

// For tests of the engine bridge alone: the wizard's own answers (message boxes, page
// moves, further requests) are cut off, and every answer of the bridge is recorded.

#include "encryptthread.h"
#include "encryptwizard.h"
#include "receiver.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTest>

using Configuration = QHash<QString, QString>;
#include <QVariantList>

class BridgeFixture : public QObject {
public:
    EncryptWizard *wizard = nullptr;
    EncryptThread *thread = nullptr;
    QList<QPair<QByteArray, QVariantList>> events;

    // Starts the thread with the wizard's first input `file`; true once the bridge is up.
    bool start(const QString &file)
    {
        wizard = new EncryptWizard();
        wizard->addInputFile(file);
        thread = new EncryptThread(wizard, file);
        bool ready = false;
        connect(thread, &EncryptThread::ready, this, [this, &ready]() {
            ReceiverObject *bridge = thread->receiver;
            QObject::disconnect(bridge, nullptr, wizard, nullptr);
            record(bridge, &ReceiverObject::applicationLoaded, "applicationLoaded");
            record(bridge, &ReceiverObject::sendEncryptionCertificates,
                   "sendEncryptionCertificates");
            record(bridge, &ReceiverObject::encryptEnd, "encryptEnd");
            record(bridge, &ReceiverObject::sendFileCertificate, "sendFileCertificate");
            record(bridge, &ReceiverObject::sendLdapCertificates, "sendLdapCertificates");
            ready = true;
        });
        thread->start();
        return QTest::qWaitFor([&]() { return ready; }, 20000);
    }

    void stop()
    {
        delete thread;
        thread = nullptr;
        delete wizard;
        wizard = nullptr;
    }

    // Waits for the next answer of that name and takes it, with everything before it.
    bool answered(const char *name, QVariantList *arguments = nullptr, int timeoutMs = 20000)
    {
        const bool found = QTest::qWaitFor(
            [&]() {
                for (int i = 0; i < events.size(); ++i) {
                    if (events.at(i).first == name) {
                        if (arguments)
                            *arguments = events.at(i).second;
                        events.erase(events.begin(), events.begin() + i + 1);
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }

private:
    template<typename Signal> void record(ReceiverObject *bridge, Signal signal, const char *name)
    {
        connect(bridge, signal, this, [this, name](auto... arguments) {
            events.append({QByteArray(name), QVariantList{QVariant::fromValue(arguments)...}});
        });
    }
};
