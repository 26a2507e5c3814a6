// The viewer link and the signing actions of the verification window.

#include "folders.h"
#include "localconnection.h"
#include "ui_verifywindow.h"
#include "verifywindow.h"

#include "engineanswers.h"

#include "certificate.h"
#include "contentnames.h"
#include "inputfile.h"
#include "localsockets.h"
#include "signature.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>
#include <QToolButton>

namespace {

// The name carries this process's id, so the windows of different processes reach different
// viewers: process 4321 gives "4321.viewer". onViewSignature() uses the same string to connect
// and, when that fails, as the socket name of the viewer it starts.
QString signatureViewerName()
{
    return QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".viewer");
}

// A value read from the signed file goes to `sign` as a list argument, with no shell:
// only one that `sign` would read as an option is refused.
bool isSafeValue(const QString &value)
{
    // An empty value passes, so a caller that needs one tests for that itself, as
    // onAddCounterSignature() does. "-x" is refused, while "a-b" passes.
    return !value.startsWith(QLatin1Char('-'));
}

} // namespace

// Starts the viewer and returns without waiting for it. A negative index or an empty socket name
// leaves its argument out: "/tmp/a.pdf", 2 and "4321.viewer" give "/tmp/a.pdf 2 --socket
// 4321.viewer --noverify".
void VerifyWindow::startViewer(const QString &path, int index, const QString &socketName)
{
    QStringList arguments{path};
    if (index >= 0)
        arguments << QString::number(index);
    if (!socketName.isEmpty())
        arguments << QStringLiteral("--socket") << socketName;
    arguments << QStringLiteral("--noverify");
    // The window owns the process object, and QProcess kills a program still running when it is
    // destroyed, so this viewer does not outlive the window object.
    auto *viewer = new QProcess(this);
    const QString folder = resourcesDirPath(true).canonicalPath();
    viewer->setWorkingDirectory(folder);
    // setProcessEnvironment() replaces the whole environment, so the change is made on a copy of
    // the system's and the viewer keeps the other variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONHOME"), folder);
    viewer->setProcessEnvironment(environment);
    // Nobody reads the viewer's output: it goes nowhere rather than fill a pipe.
    viewer->setStandardOutputFile(QProcess::nullDevice());
    viewer->setStandardErrorFile(QProcess::nullDevice());
    viewer->start(applicationPath(QStringLiteral("Folioscope")), arguments, QIODevice::ReadWrite);
}

// Returns true only with a connection to a server of the same user; on false the caller starts a
// viewer of its own. The abort() first drops what an earlier request left, since one socket serves
// them all.
bool VerifyWindow::connectViewer(const QString &name)
{
    viewerSocket->abort();
    const QString path = localSocketPath(name);
    if (path.isEmpty())
        return false;
    viewerSocket->connectToServer(path);
    // The state is read at once, with no wait: anything but Connected counts as no viewer.
    if (viewerSocket->state() != LocalConnection::Connected)
        return false;
    // A server of that name run by someone else gets no path of ours.
    if (!peerIsSameUser(viewerSocket)) {
        viewerSocket->abort();
        return false;
    }
    return true;
}

// Goes from the current row's key to its file and then to the signature, and does nothing for a
// row without one. A viewer already listening is asked first; a new one starts only when none can
// be reached.
void VerifyWindow::onViewSignature()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    const Signature *signature = file ? file->signature(key) : nullptr;
    if (!signature)
        return;
    const QString path = file->fileInfo.absoluteFilePath();
    const QString name = signatureViewerName();
    if (connectViewer(name)) {
        // The request is the letter 'v', one byte with the index and then the path, without length
        // or terminator: index 2 is sent as 'v', 0x02, path.
        QByteArray request("v");
        request.append(char(signature->docIndex & 0xff));
        request.append(path.toLocal8Bit());
        viewerSocket->write(request);
        viewerSocket->flush();
        QCoreApplication::processEvents();
        return;
    }
    startViewer(path, signature->docIndex, name);
}

// Only "busy", in upper or lower case, is shown to the user; another answer, such as "ok", ends
// the exchange silently. The socket is closed either way, and connectViewer() opens it again for
// the next request.
void VerifyWindow::viewerMessageReceived()
{
    QByteArray answer = viewerSocket->readAll();
    // Only the bytes before the first NUL count, so "busy" followed by a NUL still matches.
    const int nul = answer.indexOf('\0');
    if (nul >= 0)
        answer.truncate(nul);
    if (QString::fromLocal8Bit(answer).compare(QLatin1String("busy"), Qt::CaseInsensitive) == 0)
        QMessageBox::warning(this, tr("Attenzione"),
                             tr("Il visualizzatore è occupato.\nAttendere la conclusione "
                                "dell'operazione corrente e riprovare"),
                             QMessageBox::Ok);
    viewerSocket->close();
}

void VerifyWindow::refuseSigningValue()
{
    QMessageBox::warning(this, tr("Attenzione"),
                         tr("La firma selezionata non indica un riferimento utilizzabile dal "
                            "programma di firma"),
                         QMessageBox::Ok);
}

// Does not run `sign` itself: it leaves the program and its arguments in programToStart and
// programArguments and closes the window. When a value is refused the window stays open and
// programToStart is not touched.
void VerifyWindow::onAddSignature()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    const Signature *signature = file ? file->signature(key) : nullptr;
    if (!signature)
        return;
    programArguments.clear();
    const QString path = file->fileInfo.absoluteFilePath();
    if (file->type == FileTypePades) {
        programArguments << path;
    } else if (file->type == FileTypeXades) {
        if (!isSafeValue(signature->referencePath)) {
            refuseSigningValue();
            return;
        }
        programArguments << QStringLiteral("--xaddsign") << signature->referencePath << path;
    } else {
        programArguments << QStringLiteral("--addsign") << path;
    }
    programToStart = applicationPath(QStringLiteral("sign"));
    close();
}

// The row is needed besides the signature, because outside XAdES the target depends on the
// timestamps that stand before it in the tree.
void VerifyWindow::onAddCounterSignature()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    const Signature *signature = file ? file->signature(key) : nullptr;
    QTreeWidgetItem *row = rowOfKey(nullptr, key);
    if (!signature || !row)
        return;
    QString target;
    if (file->type == FileTypeXades) {
        target = signature->signaturePath;
        // A countersignature needs the signature it goes on.
        if (target.isEmpty() || !isSafeValue(target)) {
            refuseSigningValue();
            return;
        }
    } else {
        QStringList stamps;
        if (QTreeWidgetItem *parent = row->parent()) {
            // Only siblings above the row are looked at. With children T1, S1, T2, S2, where the T
            // rows are timestamps, S2 collects T1 and T2 but S1 only T1. A top-level row has no
            // parent and collects nothing.
            for (int i = 0; i < parent->childCount() && parent->child(i) != row; ++i) {
                const QString sibling = parent->child(i)->data(0, Qt::UserRole).toString();
                const Signature *before = file->signature(sibling);
                if (before && before->isTimestamp())
                    stamps << sibling;
            }
        }
        target = ContentNames::countersignTarget(key, stamps);
    }
    programArguments =
        QStringList{QStringLiteral("--countersign"), target, file->fileInfo.absoluteFilePath()};
    programToStart = applicationPath(QStringLiteral("sign"));
    close();
}

// The work is done by workerThread; onAddCertificateToContactsDone() ends the action begun here,
// so the two must stay paired. A call while another action is pending does nothing.
void VerifyWindow::onAddCertificateToContacts()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    const Certificate *certificate = file ? file->certificate(key) : nullptr;
    // Only certificates fit for encryption become recipients.
    if (!certificate || certificate->data.nonRepudiation || actionPending)
        return;
    enableButton(*addToRecipientsButton, false);
    beginAction();
    workerThread->addCertificateToContacts(file->handle,
                                           QString::fromLatin1(certificate->data.der.toBase64()));
}

void VerifyWindow::onAddCertificateToContactsDone(const QList<QVariant> &result)
{
    // box.exec() returns only when the user closes the message, so the action is ended and the
    // button restored first, whether or not the certificate was added.
    endAction();
    enableButton(*addToRecipientsButton, true);
    const bool added = EngineAnswers::status(result) == 0;
    QMessageBox box(added ? QMessageBox::Information : QMessageBox::Warning,
                    tr("Aggiunta certificato"),
                    added ? tr("Certificato aggiunto correttamente")
                          : tr("Si è verificato un errore nell'aggiunta del certificato"),
                    QMessageBox::Ok, this);
    box.exec();
}
