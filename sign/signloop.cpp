// The per-file signing loop of the wizard, the names of what it writes, and the small
// services of the same family (opening contents, PDF fields, the card's stamp).

#include "enginestatus.h"
#include "folders.h"
#include "qsignwizard.h"
#include "stamppaths.h"

#include "outputnaming.h"
#include "qpagesignwait.h"
#include "signrun.h"

#include "pindialog.h"
#include "qsigntypes.h"
#include "stamppaths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

namespace {

// Compares only what follows the last dot: "a.pdf.p7m" counts as p7m and not as pdf, and "A.PDF"
// matches pdf.
bool hasSuffix(const QString &path, const QString &suffix)
{
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0;
}

} // namespace

// An id outside 0 to 14 gives null, including the -1 that currentId() returns while no page is
// shown.
QWizardPage *QSignWizard::wizardPage(int id) const
{
    return id >= 0 && id < 15 ? pages[id] : nullptr;
}

// The name depends on the wizard's current options, so format, timestamp and folders must be
// settled before the call.
QString QSignWizard::buildOutputFilename(const QString &input)
{
    OutputNaming naming;
    naming.outputDir = outputDir;
    naming.rootDir = rootDir;
    naming.encryptOnClose = encryptOnClose;
    naming.format = signRequest.format;
    naming.timestampRequested = timestampRequested;
    naming.tsType = tsType;
    naming.p7mAddSignature = p7mAddSignature;
    return outputFilename(naming, input, encryptStagingDir);
}

QString QSignWizard::buildSecureFilename(const QString &output)
{
    const QString path = secureFilename(output, secureSaveDir);
    // Without a private folder the output stays where it was named.
    return secureSaveDir.isEmpty() ? output : path;
}

// The sum is in thousandths: 2 for each full block of 204800 bytes, plus 2000, or 4000 with a
// timestamp. A file of 100 MiB has 512 blocks, so 1024 + 2000 = 3024 gives 3, or 5 with a
// timestamp. What is not a regular file counts as size 0 and still costs 2 or 4.
int QSignWizard::fileTime(const QString &path) const
{
    const QFileInfo info(path);
    const qint64 size = info.isFile() ? info.size() : 0;
    return int((2 * (size / 204800) + (timestampRequested ? 4000 : 2000)) / 1000);
}

// Starts with a reserve of 5 on top of the files. Three small files without a timestamp give 11,
// and onSignStart() then takes off 2 for each, showing 9, 7 and 5.
int QSignWizard::totalTime()
{
    remainingTime = 5;
    for (const QString &input : std::as_const(inputFiles))
        remainingTime += fileTime(input);
    return remainingTime;
}

// Remembers outputs that were already there, each path once. The list grows from file to file
// until a call with newRun empties it.
void QSignWizard::noteOutputBeforeSigning(const QString &output, bool newRun)
{
    if (newRun)
        outputsBeforeSigning.clear();
    if (QFileInfo::exists(output) && !outputsBeforeSigning.contains(output))
        outputsBeforeSigning.append(output);
}

bool QSignWizard::outputExistedBefore(const QString &output) const
{
    return outputsBeforeSigning.contains(output);
}

// Relies on inputFiles and outputFiles matching by index. An index past either list reads as an
// empty name instead of failing.
FileOutcome QSignWizard::fileOutcome(int index, const SignError &result) const
{
    const QString output = outputFiles.value(index);
    return makeOutcome(inputFiles.value(index), output, result, outputExistedBefore(output));
}

void QSignWizard::onSignStart(QString input, QString)
{
    auto *progress = static_cast<QPageSignWait *>(pages[PageSignWait]);
    if (currentId() == PageSignWait) {
        // The previous file may have left the range at 50 to 100, so it is opened again before the
        // cases below narrow it.
        progress->rangeMin = 0;
        progress->rangeMax = 100;
        progress->setCurrentfilename(input);
    }
    // The file's share is taken off when it starts, not when it ends. The estimate can change
    // since totalTime(), for instance if a file has grown, so the result is kept from going below
    // zero.
    remainingTime -= fileTime(inputFiles.value(currentFileIndex));
    if (remainingTime < 1)
        remainingTime = 0;
    progress->setCurrentTime(remainingTime);
    // A timestamp that is not embedded comes as a second step: signing fills the bar up to 50 and
    // onTimestampStart() takes it from there to 100.
    if (timestampRequested && tsType != QSignTypes::TimestampEmbedded)
        progress->rangeMax = 50;
    progress->reset(0);
    if (signRequest.format == QSignTypes::SignTypeXades)
        progress->setIndefinite();
    if (signRequest.format == QSignTypes::SignTypePades && hasSuffix(input, QSignTypes::ExtPades))
        progress->rangeMax = 80;
}

void QSignWizard::onTimestampStart(QString input, QString)
{
    auto *progress = static_cast<QPageSignWait *>(pages[PageSignWait]);
    progress->setCurrentfilename(input);
    progress->reset(50);
    progress->rangeMin = 50;
    progress->rangeMax = 100;
}

// One callback carries two kinds of number: with opt 1 the total to reach, otherwise the progress
// made so far.
void QSignWizard::onCallbackCalled(long long dim, int opt)
{
    auto *progress = static_cast<QPageSignWait *>(pages[PageSignWait]);
    if (opt == 1)
        progress->setTotalProgress(dim);
    else
        progress->setProgress(dim);
}

void QSignWizard::onSignEnd(int code, QString message, int messageCode)
{
    // Recorded before the page check, so a late answer still gets its outcome. currentFileIndex
    // must still point at the file that ended, which is why signNextFile() comes last.
    outcomes.append(fileOutcome(currentFileIndex, SignError{code, message, messageCode}));
    signRun->fileEnded();
    if (startedInAddMode && code == EngineStatus::Ok)
        addSignatureCompleted = true;
    // Only the progress page runs a loop; an answer elsewhere is a late one.
    if (currentId() != PageSignWait)
        return;

    // This error ends the whole run, while any other code is only recorded and the next file is
    // tried. With five inputs and the error at index 1, the files at 2, 3 and 4 are listed without
    // being signed.
    if (code == EngineStatus::Pkcs11Error) {
        lastResult = EngineStatus::Pkcs11Error;
        lastMessage = message;
        lastCode = messageCode;
        // The files the error left are listed as not signed because of it.
        for (int i = currentFileIndex + 1; i < inputFiles.size(); ++i) {
            outcomes.append(makeOutcome(inputFiles.at(i), notSignedMark(), SignError{}, false));
            outcomes.last().afterError = true;
        }
        signRun->finished();
        next();
        return;
    }
    // While the stop question is open the next file waits for its answer.
    if (signRun->holdNext())
        static_cast<QPageSignWait *>(pages[PageSignWait])->showHeld();
    else
        signNextFile();
}

// Sends at most one file to the engine and returns; onSignEnd() comes back here for the next.
// Files that are passed over still get an output entry, an index step and an outcome, in that
// order, because fileOutcome() reads the entry at currentFileIndex.
void QSignWizard::signNextFile()
{
    if (currentId() != PageSignWait)
        return;
    // A copy, so that a mode changed for this file does not carry over to the following ones.
    QSignTypes::SignRequest request = signRequest;
    int i = currentFileIndex + 1;
    bool complete = i >= inputFiles.size();
    if (!complete && stopRequested) {
        // What the stop left unsigned is listed as such.
        for (; i < inputFiles.size(); ++i) {
            outputFiles.append(notSignedMark());
            ++currentFileIndex;
            outcomes.append(fileOutcome(currentFileIndex, SignError{}));
            outcomes.last().stopped = true;
        }
        complete = true;
    }
    if (!complete && signRequest.format == QSignTypes::SignTypePades) {
        // Passes over a row of inputs that are not PDF. After a.pdf at 0, with b.txt, c.txt and
        // d.pdf next, i goes from 1 to 3 and currentFileIndex from 0 to 2, so the increment
        // further down lands on d.pdf.
        while (i < inputFiles.size() && !hasSuffix(inputFiles.at(i), QSignTypes::ExtPades)) {
            outputFiles.append(notSignedMark());
            ++i;
            ++currentFileIndex;
            outcomes.append(fileOutcome(currentFileIndex, SignError{}));
        }
        complete = i >= inputFiles.size();
    }

    if (complete) {
        signRun->finished();
        // With secure saving the page does not advance here: the signed outputs are first handed
        // over through saveSecure.
        if (!secureSave) {
            next();
            return;
        }
        Q_EMIT saveSecure(signedOutputs(outcomes), applicationPath(QStringLiteral("Sealmoor")));
        return;
    }

    ++currentFileIndex;
    const QString input = inputFiles.at(currentFileIndex);
    QString output = buildOutputFilename(input);
    if (secureSave)
        output = buildSecureFilename(output);
    outputFiles.append(output);

    if (signRequest.format == QSignTypes::SignTypeXades) {
        // Also a copy, sent again for each file: in a mixed list, an input that is not XML loses
        // the level, transforms and XPath, and the next XML input must get the user's options
        // back.
        QSignTypes::XmlOption options = xadesOptions;
        if (xadesOptions.mode != QSignTypes::XadesSignatureModeExtDetached
            && !hasSuffix(input, QSignTypes::ExtXades) && !hasSuffix(input, QSignTypes::ExtEsig)
            && !hasSuffix(input, QSignTypes::ExtXsig)) {
            options.mode = QSignTypes::XadesSignatureModeNotXml;
            options.level = 0;
            options.canonicalization = defaultC14n;
            options.transforms.clear();
            options.xpath.clear();
        }
        Q_EMIT setXadesPar(options);
    }
    // Lets one run mix envelopes and plain files: a .p7m input gets a further signature, while a
    // plain file, which has no envelope to add to, falls back from adding to signing. Other modes
    // stay as they are.
    if (signRequest.format == QSignTypes::SignTypeCades && p7mAddSignature > 0) {
        if (hasSuffix(input, QSignTypes::ExtCades))
            request.mode = QSignTypes::SignModeAddSignature;
        else if (request.mode == QSignTypes::SignModeAddSignature)
            request.mode = QSignTypes::SignModeSign;
    }
    Q_EMIT setInputFilename(input);

    if (remoteSignatureRequested) {
        PinDialog dialog(this);
        dialog.setDialogMessage(tr("E' necessario attendere la ricezione di un nuovo codice OTP "
                                   "per procedere con la firma del file <b>%1</b>")
                                    .arg(input.toHtmlEscaped()));
        dialog.setWindowTitle(tr("File %1 di %2").arg(currentFileIndex + 1).arg(inputFiles.size()));
        // The code is asked for before exec(), which blocks until the dialog is answered. Each
        // file needs a new one, and cancelling quits the program instead of skipping the file.
        Q_EMIT askOTP();
        if (dialog.exec() != QDialog::Accepted) {
            QCoreApplication::quit();
            return;
        }
        pin = dialog.pin();
    }

    // Must come before requestSign(): once the engine has written the output, a new file could not
    // be told from one that was already there.
    noteOutputBeforeSigning(output);
    signRun->fileStarting(output);
    Q_EMIT setSignPar(pin, certificates.value(certificateIndex), request, output);
    Q_EMIT requestSign();
}

// A single .p7m in an adding mode is extracted first, and onContentReceived() opens the result
// when it arrives. Any other file is opened directly.
void QSignWizard::openContent(QString path)
{
    if (QSignTypes::addsToSignature(signRequest.mode) && hasSuffix(path, QSignTypes::ExtCades)
        && inputFiles.size() == 1) {
        contentTempFile = contentCopy(path);
        // The bridge extracts from the file it was last given: give it this one.
        Q_EMIT setInputFilename(path);
        Q_EMIT requestContent(contentTempFile);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QSignWizard::openContent()
{
    if (!inputFiles.isEmpty())
        openContent(inputFiles.first());
}

// An empty name means that the extraction failed.
void QSignWizard::onContentReceived(QString filename)
{
    if (!filename.isEmpty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(filename));
        return;
    }
    QMessageBox box(QMessageBox::Critical, tr("Errore"), tr("Errore nella lettura del contenuto"),
                    QMessageBox::Ok, this);
    box.exec();
}

void QSignWizard::onPdfStampRead()
{
    // Set before the checks, so the stamp counts as read even without a profile or an image.
    pdfStampRead = true;
    const QString stamp = profilePath.absoluteFilePath(QStringLiteral("sign_image.tiff"));
    if (!profileSettings || !QFileInfo::exists(stamp))
        return;
    profileSettings->setValue(
        QStringLiteral("pdfoptions/stamp"),
        portableStampPath(QFileInfo(stamp).absoluteFilePath(), rootVolumePath, flashMountPoint));
}
