#pragma once

// The verification program's engine worker: one typed method per function of the
// engine module "verify_module", each answered by a signal of its own, and the
// built-in module "notifier" through which the engine reports progress.

#include "pythonworker.h"

#include <QList>
#include <QString>
#include <QVariant>

class PythonInterfaceLink;

class VerifyThread : public PythonWorker {
    Q_OBJECT

public:
    // The one worker of the process, made on first use; its thread starts with the
    // first engine call.
    static VerifyThread *getInstance();
    // Stops the thread and lets the interpreter go, at the end of the process.
    static void release();

    void initializeModule(const QString &resourcesPath);
    void verify(const QString &file, const QString &detachedContent, const QString &date,
                int fileType, int index, int handle, bool fullVerification, int contentIndex);
    void getSignerDetails(int handle, const QString &signerKey);
    void verifySigner(int handle, const QString &signerKey);
    void verifyCertificateValidity(int handle, const QString &signerKey);
    void verifyCertificateRevocation(int handle, const QString &signerKey);
    void saveContent(int handle, const QString &key, const QString &output, int contentLevel);
    void addCertificateToContacts(int handle, const QString &certificateBase64);
    void savePdfRevision(int handle, const QString &signerKey, const QString &output);
    void addLTVInfo(int handle, const QString &signerKey, const QString &output);
    void divideTimestamp(int handle, const QString &contentOutput, const QString &timestampOutput);
    void generateReport(int handle, const QList<QVariant> &reportData, const QString &output,
                        const QString &locale);
    void closeHandles(QString handles);

    // Progress from the engine: kind 0 a step, kind 1 the total, any other nothing.
    void notify(long long value, int kind);

    PythonInterfaceLink *interfaceLink() const { return link; }

Q_SIGNALS:
    void initializeModuleDone(QList<QVariant> result);
    void verifyDone(QList<QVariant> result);
    void getSignerDetailsDone(QList<QVariant> result);
    void verifySignerDone(QList<QVariant> result);
    void verifyCertificateValidityDone(QList<QVariant> result);
    void verifyCertificateRevocationDone(QList<QVariant> result);
    void saveContentDone(QList<QVariant> result);
    void addCertificateToContactsDone(QList<QVariant> result);
    void savePdfRevisionDone(QList<QVariant> result);
    void addLTVInfoDone(QList<QVariant> result);
    void divideTimestampDone(QList<QVariant> result);
    void generateReportDone(QList<QVariant> result);
    void handlesClosed(QList<QVariant> result);
    void notifyProgress(long long progress);
    void notifyTotalProgress(long long totalProgress);

protected:
    void py_initialize_embedded() override;

private:
    VerifyThread();
    ~VerifyThread() override;
    void request(const char *function, const QList<QVariant> &arguments, const char *resultSignal);

    PythonInterfaceLink *link = nullptr; // the process-wide bridge, not owned

    static VerifyThread *instance;
};
