/*
 * Runs the engine's certificate check and sorts the codes it answers with into warnings and
 * blocks. checkCertificateLevels takes the interpreter lock and calls the module,
 * certificateCheckCodes turns the answer into integers, and sortCertificateCodes weighs each code
 * against the configured levels. An answer that cannot be read becomes the code -1, which has no
 * case of its own and therefore blocks.
 */
#include "certificatecodes.h"

#include "folders.h"
#include "qcertificate.h"

void sortCertificateCodes(const QList<int> &codes, int chain, int keys, int crl, int ocsp,
                          QList<int> &warning, QList<int> &blocking)
{
    // The output lists are replaced, not extended; within each, codes keep their order and
    // duplicates stay.
    warning.clear();
    blocking.clear();
    for (int code : codes) {
        // Blocking is the default, so a code without a case blocks whatever the levels are.
        bool blocks = true;
        switch (code) {
        case 6:
            // With chain 1 and ocsp 2 the code blocks; with both at 1 it only warns.
            blocks = chain == 2 || ocsp == 2;
            break;
        case 7:
        case 8:
            blocks = chain == 2 || crl == 2 || ocsp == 2;
            break;
        case 15:
        case 25:
            blocks = crl == 2 || ocsp == 2;
            break;
        case 16:
        case 17:
        case 19:
        case 54:
        case 119:
        case 122:
            // Only level 1 lowers these codes to a warning; 0 blocks as 2 does, unlike in the
            // cases above.
            blocks = crl != 1;
            break;
        case 49:
        case 50:
        case 51:
        case 52:
        case 53:
            blocks = ocsp != 1;
            break;
        case 97:
        case 98:
        case 99:
        case 100:
            blocks = keys != 1;
            break;
        default:
            break;
        }
        (blocks ? blocking : warning).append(code);
    }
}

QList<int> certificateCheckCodes(const PyEmbed::CallResult &result, bool &answered)
{
    QList<int> codes;
    answered = result.returned() && result.item(0).typeId() == QMetaType::QVariantList;
    if (answered) {
        const QVariantList list = result.list(0);
        for (const QVariant &code : list) {
            // One element of another type rejects the whole list: 6 followed by a text gives -1
            // alone, not 6.
            if (code.typeId() != QMetaType::LongLong) {
                answered = false;
                break;
            }
            codes.append(int(code.toLongLong()));
        }
    }
    if (!answered)
        codes = {-1};
    return codes;
}

CertificateCheckLevels
CertificateCheckLevels::fromConfiguration(const QHash<QString, QString> &configuration)
{
    const auto level = [&](const char *key) {
        // A missing key or a text that is no number gives 0, the level for off.
        return configuration.value(QLatin1String(key)).trimmed().toInt();
    };
    return {level("sign_check_certificate_chain"), level("sign_check_certificate_key_usages"),
            level("sign_check_certificate_crl_revocation"),
            level("sign_check_certificate_ocsp_revocation")};
}

void checkCertificateLevels(const QString &moduleName, const QCertificate &certificate,
                            const CertificateCheckLevels &levels, const QString &profile,
                            QList<int> &warning, QList<int> &blocking)
{
    // Declared first so that it is released last, after the module object and the converted answer
    // are gone.
    PyEmbed::Lock lock;
    const PyEmbed::Object module = PyEmbed::importModule(moduleName);
    const QVariantList arguments{QVariant::fromValue(certificate.handle),
                                 PyEmbed::cString(resourcesDirPath(true).absolutePath()),
                                 PyEmbed::cString(profile),
                                 levels.chain,
                                 levels.keyUsages,
                                 levels.crl,
                                 levels.ocsp,
                                 PyEmbed::cString(QString()),
                                 PyEmbed::cString(QString()),
                                 PyEmbed::cString(QString())};
    bool answered = false;
    const QList<int> codes = certificateCheckCodes(
        PyEmbed::call(module, QStringLiteral("check_certificate"), arguments), answered);
    sortCertificateCodes(codes, levels.chain, levels.keyUsages, levels.crl, levels.ocsp, warning,
                         blocking);
}
