/*
 * Fills the wizard's fields from JSON, then sends the first input's parameters through the
 * wizard's signals and moves to the next page. The order matters: the output name is built from
 * the fields, so they are set first, and the signals go out before next() leaves the input page.
 */
#include "signrunprobe.h"

#include "qsignwizard.h"

#include <QComboBox>

QJsonObject applyRunRequest(QSignWizard &w, const QJsonObject &request)
{
    if (w.currentId() != QSignWizard::PageSignInput)
        return {{QStringLiteral("requested"), false}};
    const auto number = [&](const char *key, int fallback) {
        return request.value(QLatin1String(key)).toInt(fallback);
    };
    const auto flag = [&](const char *key) { return request.value(QLatin1String(key)).toBool(); };

    // A missing key has one of two effects: mode, target, hash and outputDir keep the wizard's
    // value, while format, base64, detached and others go back to a fixed default.
    w.signRequest.format = number("format", 0);
    w.signRequest.mode = number("mode", w.signRequest.mode);
    w.signRequest.target = request.value(QLatin1String("target")).toString(w.signRequest.target);
    w.signRequest.hashAlgorithm = number("hash", w.signRequest.hashAlgorithm);
    w.signRequest.base64 = number("base64", 0);
    w.signRequest.detached = number("detached", 0);
    w.signRequest.asics = number("asics", 0);
    // The key's presence alone asks for a timestamp, so a tsType of 0 does too.
    w.timestampRequested = request.contains(QLatin1String("tsType"));
    w.tsType = QSignTypes::TimestampMode(number("tsType", QSignTypes::TimestampTsr));
    w.p7mAddSignature = number("p7mAddSignature", 0);
    w.secureSave = flag("secureSave");
    w.encryptOnClose = flag("encryptOnClose");
    if (request.contains(QLatin1String("eraseInput")))
        w.eraseInput = flag("eraseInput");
    w.outputDir = request.value(QLatin1String("outputDir")).toString(w.outputDir);
    w.certificateIndex = number("certificate", 0);
    const QString name = request.value(QLatin1String("certificateName")).toString();
    // A name overrides the index: the first certificate whose name or label contains it wins, with
    // case respected. Without a match the index stays. An empty name must skip the loop, since
    // every string contains it and the first certificate would be taken.
    for (int i = 0; !name.isEmpty() && i < w.certificates.size(); ++i)
        if (w.certificates.at(i)->name.contains(name)
            || w.certificates.at(i)->label.contains(name)) {
            w.certificateIndex = i;
            break;
        }
    w.pin = request.value(QLatin1String("pin")).toString();
    w.pdfPlacementMode = number("pdfPlacementMode", 0);
    w.pdfOption.reason = request.value(QLatin1String("reason")).toString();
    w.pdfOption.locality = request.value(QLatin1String("location")).toString();
    w.xadesOptions.mode = number("xadesMode", QSignTypes::XadesSignatureModeEnveloped);
    w.xadesOptions.canonicalization = w.defaultC14n;

    // The input page takes the certificate of its box when it is validated.
    if (auto *box = w.currentPage()->findChild<QComboBox *>(QStringLiteral("certificateCombo")))
        box->setCurrentIndex(w.certificateIndex);

    QString output = w.buildOutputFilename(w.inputFiles.value(0));
    if (w.secureSave)
        output = w.buildSecureFilename(output);
    // Replaces the list, so that entry 0 belongs to the first input.
    w.outputFiles = {output};
    w.signErrors.clear();

    Q_EMIT w.setSignPar(w.pin, w.certificates.value(w.certificateIndex), w.signRequest, output);
    Q_EMIT w.setPadesPar(w.pdfOption);
    Q_EMIT w.setXadesPar(w.xadesOptions);
    // The input page keeps the PIN in its field until it is validated.
    Q_EMIT w.setPinLabel(w.pin);
    w.next();
    return {{QStringLiteral("requested"), true}, {QStringLiteral("output"), output}};
}
