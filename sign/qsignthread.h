#pragma once

// The worker thread of the signing program: it creates the engine bridge inside
// itself, wires it to the wizard and runs its own event loop until stop().

#include <QString>
#include <QThread>

class QSignWizard;
class ReceiverObject;

class QSignThread : public QThread {
    Q_OBJECT

public:
    explicit QSignThread(QSignWizard *wizard);

    QSignWizard *wizard;
    QString filename;
    ReceiverObject *receiver = nullptr;

Q_SIGNALS:
    void ready();

public Q_SLOTS:
    // Ends the event loop, waits for a running engine call and the thread without a
    // time limit, then deletes the bridge.
    void stop();

protected:
    void run() override;
};

// Registers, under their exact names, the types that cross the worker thread.
void registerMetaTypes();
