/*
 * Turns the statuses and error codes of a signature and its certificate into levels, colours and
 * Italian sentences, as HTML for display and as plain data for a report. Levels go from 0, good,
 * through 1, a problem, to 2, not valid, and are combined by taking the highest. detailSections
 * builds the sections that signatureDetail renders as HTML tables and reportRows reduces to plain
 * text. The file's level is worked out from the same firstLevelMessage that words each row, so a
 * new rule there reaches both. No state is kept between calls: the texts depend on the objects
 * passed in.
 */
#include "verifytexts.h"

#include "certificate.h"
#include "enginetime.h"
#include "filecheck.h"
#include "inputfile.h"
#include "signature.h"

#include <QDateTime>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

// Validity codes that say the signer cannot be traced to a trusted root.
const QList<ErrorCodes> untraceable{6, 47};
// A PDF signature that covers an earlier revision only.
const ErrorCodes notWholeDocument = 94;
// A time stamp in the file that is not valid.
const ErrorCodes invalidTimestamp = 22;
// Legal codes: no signingCertificateV2, no signingCertificate attribute.
const LegalVerificationError noSigningCertificateV2 = 768;
const LegalVerificationError noSigningCertificate = 1024;

// Makes a status usable with std::max. An undetermined check counts as a warning, so that a check
// without an outcome does not look good; any other value below StatusValid is raised to it.
int counted(int status)
{
    return status == StatusUndetermined ? StatusWarning : std::max(status, int(StatusValid));
}

// CRL and OCSP are alternatives: one valid answer is enough, whatever the other says, and a
// skipped check passes too. Code that words the outcome therefore has to test for a revoked or
// skipped certificate before calling this.
bool revocationPassed(const Certificate &certificate)
{
    return certificate.revocationSkipped || certificate.crlStatus == StatusValid
           || certificate.ocspStatus == StatusValid;
}

// Without a pass the worse source decides: CRL undetermined and OCSP invalid give the higher of
// warning and invalid, so invalid. Both undetermined give a warning.
int revocationLevel(const Certificate &certificate)
{
    if (revocationPassed(certificate))
        return StatusValid;
    return std::max(counted(certificate.crlStatus), counted(certificate.ocspStatus));
}

// Empty lines are dropped so that they leave no gaps. The lines are joined as HTML, without
// escaping, because some of them carry links; plain text has to go through escaped first.
QString joined(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines) {
        if (!line.isEmpty())
            kept.append(line);
    }
    return kept.join(QStringLiteral("<br>"));
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// The highest level among integrity, national law, certificate validity and revocation. The legal
// status counts only when a law was applied, since otherwise an undetermined one would turn the
// row into a warning. The European status takes no part: it shows in its own section of the
// details.
int VerifyTexts::severity(const Signature &signature, const Certificate &certificate)
{
    int level = counted(signature.integrityStatus);
    if (signature.legalLaw != LegalLawNone)
        level = std::max(level, counted(signature.legalVerificationStatus));
    level = std::max(level, counted(certificate.validityStatus));
    return std::max(level, revocationLevel(certificate));
}

// Any level other than 0 and 2 gets the warning colour. formatDetail writes the same three colours
// as hex text, so a change here has to be made there too.
QColor VerifyTexts::levelColour(int level)
{
    if (level == 0)
        return QColor(0, 128, 0);
    if (level == 2)
        return QColor(128, 0, 0);
    return QColor(0xCC, 0xCC, 0x00);
}

QString VerifyTexts::firstLevelMessage(const Signature &signature, const Certificate &certificate,
                                       QColor &colour, int &level, bool documentModified)
{
    const QString word = signature.isTimestamp() ? tr("Marca temporale") : tr("Firma");
    // Both outputs are set before any branch, whatever the caller passed in. The branches below
    // that raise the level must set the colour again, or the two would disagree.
    level = severity(signature, certificate);
    colour = levelColour(level);
    // A later change to the document only explains a row that is not already invalid. A signature
    // at level 0 with code 94 in a modified document ends at level 1; one at level 2 keeps its
    // harsher verdict below.
    if (level < 2 && documentModified
        && signature.errors.integrityErrors.contains(notWholeDocument)) {
        level = 1;
        colour = levelColour(level);
        return signature.isTimestamp() ? tr("Documento modificato dopo la marca temporale")
                                       : tr("Documento modificato dopo la firma");
    }
    if (level == 2) {
        // A row reads "non verificabile" instead of "non valida" when integrity did not fail, the
        // certificate is invalid without being revoked, and every validity code is 6 or 47. Codes
        // 6 and 47 together qualify; 6 with 22 does not. all_of is true for an empty list, so an
        // invalid certificate without codes qualifies as well.
        const bool onlyUntraceable =
            signature.integrityStatus != StatusInvalid
            && certificate.validityStatus == StatusInvalid && !certificate.isRevokedByCrl()
            && !certificate.isRevokedByOcsp()
            && std::all_of(certificate.validityErrorCodes.cbegin(),
                           certificate.validityErrorCodes.cend(),
                           [](ErrorCodes code) { return untraceable.contains(code); });
        return onlyUntraceable ? tr("%1 non verificabile").arg(word)
                               : tr("%1 non valida").arg(word);
    }
    if (level == 1)
        return tr("%1 presenta un problema").arg(word);
    // SHA-1 signatures are only accepted when made before the end of June 2011.
    if (signature.algorithm.contains(QLatin1String("sha1"), Qt::CaseInsensitive)) {
        // Only level 0 gets this far, so SHA-1 turns a good row into a warning but does not
        // replace a worse verdict. The signing time is not consulted: the sentence leaves that
        // comparison to the reader.
        level = 1;
        colour = levelColour(level);
        return tr("%1 valida solo se precedente al 30 giugno 2011").arg(word);
    }
    return tr("%1 valida").arg(word);
}

// With a null certificate the sentence stops after integrity; detailSections relies on that for
// its headings. With one, it reads for example "La firma è integra, il certificato è valido, il
// certificato non è revocato", which is why the later parts start in lower case.
QString VerifyTexts::secondLevelMessage(const Signature &signature, const Certificate *certificate)
{
    QStringList parts;
    const bool stamp = signature.isTimestamp();
    switch (signature.integrityStatus) {
    case StatusValid:
        parts << (stamp ? tr("La marca temporale è integra") : tr("La firma è integra"));
        break;
    case StatusWarning:
        parts << (stamp ? tr("La marca temporale è integra, con avvertenze")
                        : tr("La firma è integra, con avvertenze"));
        break;
    case StatusInvalid:
        parts << (stamp ? tr("La marca temporale non è integra") : tr("La firma non è integra"));
        break;
    default:
        parts << tr("Verifica di integrità in corso");
        break;
    }
    if (certificate) {
        switch (certificate->validityStatus) {
        case StatusValid:
            parts << tr("il certificato è valido");
            break;
        case StatusInvalid:
            parts << tr("il certificato non è valido");
            break;
        default:
            break;
        }
        // The order matters. revocationPassed is also true when one source is valid and the other
        // says revoked, and when the check was skipped, so both cases must be caught before it. If
        // both sources are still undetermined, nothing is added about revocation.
        if (certificate->isRevokedByCrl() || certificate->isRevokedByOcsp())
            parts << tr("il certificato è revocato");
        else if (certificate->revocationSkipped)
            parts << tr("lo stato di revoca non è stato verificato");
        else if (revocationPassed(*certificate))
            parts << tr("il certificato non è revocato");
        else if (certificate->crlStatus != StatusUndetermined
                 || certificate->ocspStatus != StatusUndetermined)
            parts << tr("lo stato di revoca non è determinabile");
    }
    return parts.join(QStringLiteral(", "));
}

// The file is as bad as its worst part: its own status, its rows, or a change after the last
// signature. Each item must have both a signature and a certificate, because they are dereferenced
// unchecked.
int VerifyTexts::fileSeverity(const InputFile &file)
{
    int level = file.status == StatusInvalid ? 2 : 0;
    const bool modified = file.modifiedAfterLastSignature();
    // Each row's own verdict, as the tree shows it: the file is never greener than its worst.
    for (const ItemData *item : file.items) {
        QColor colour;
        int row = 0;
        // Called for the level alone; text and colour are discarded. severity would not do here,
        // because firstLevelMessage can raise its result for SHA-1 or for a modified document.
        firstLevelMessage(*item->signature, *item->certificate, colour, row, modified);
        level = std::max(level, row);
    }
    // A modified file is at least a warning, even if none of its rows carries code 94.
    if (modified)
        level = std::max(level, 1);
    return level;
}

QString VerifyTexts::fileVerdict(const InputFile &file, QColor &colour)
{
    // Any other status means there is no verdict to show: the text is empty and the colour is an
    // invalid QColor, which callers can test with isValid.
    if (file.status != StatusValid && file.status != StatusWarning
        && file.status != StatusInvalid) {
        colour = QColor();
        return QString();
    }
    const int level = fileSeverity(file);
    colour = levelColour(level);
    if (level == 2)
        return tr("Almeno una firma non valida");
    // Has to come before the level 1 sentence. fileSeverity gives a modified file at least level
    // 1, so in the other order this more precise text would not be reached.
    if (file.modifiedAfterLastSignature())
        return tr("Il documento è stato modificato dopo l'ultima firma");
    if (level == 1)
        return tr("Almeno una firma presenta un problema");
    return tr("Tutte le firme risultano valide");
}

// Words the failure of a file from its first code; later codes are ignored. When it returns false,
// verdict and title are left as they were. value(0) yields 0 for an empty list, where at(0) would
// be out of range.
bool VerifyTexts::notSignedFile(const QList<int> &codes, const QString &path, QString &verdict,
                                QString &title)
{
    // A device, a pipe or a folder is named as the command line names it.
    if (codes.value(0) == FileCodeUnreadable && FileCheck::isNonFile(FileCheck::inspect(path))) {
        verdict = tr("Non è un file");
        // This title is made for the path at run time, so it is escaped as HTML; the titles in the
        // table below are fixed texts.
        title = FileCheck::refusal(path).toHtmlEscaped();
        return true;
    }
    struct Words {
        int code;
        const char *verdict;
        const char *title;
    };
    // QT_TR_NOOP only marks the texts for translation. The table is built once, so the translating
    // is left to tr at lookup, which uses the language installed at that moment.
    static const Words table[] = {
        {FileCodeMissing, QT_TR_NOOP("File non trovato"), QT_TR_NOOP("Il file non esiste")},
        {FileCodeUnreadable, QT_TR_NOOP("File non leggibile"),
         QT_TR_NOOP("Il file non può essere letto")},
        {FileCodeNoSignature, QT_TR_NOOP("Nessuna firma"),
         QT_TR_NOOP("Il file non contiene firme")},
        {FileCodeUnknownFormat, QT_TR_NOOP("Formato non riconosciuto"),
         QT_TR_NOOP("Il file non è in un formato di firma riconosciuto")},
        {FileCodeNoContent, QT_TR_NOOP("Contenuto non trovato"),
         QT_TR_NOOP("Il file firmato dalla firma detached non è stato trovato")}};
    for (const Words &words : table) {
        if (codes.value(0) == words.code) {
            verdict = tr(words.verdict);
            title = tr(words.title);
            return true;
        }
    }
    return false;
}

// Text and detail go into the HTML as they are, so the caller must have escaped whatever is not
// meant as markup. Levels other than 0 and 2 keep the warning icon and colour set first.
QString VerifyTexts::formatDetail(const QString &text, int level, const QString &detail)
{
    QString colour = QStringLiteral("#CCCC00");
    QString icon = QStringLiteral(":/res/warn.png");
    if (level == 0) {
        colour = QStringLiteral("#008000");
        icon = QStringLiteral(":/res/ok.png");
    } else if (level == 2) {
        colour = QStringLiteral("#800000");
        icon = QStringLiteral(":/res/err.png");
    }
    // The three values are given to a single arg call, which replaces all the markers in one pass.
    // With chained calls, a "%2" inside an earlier value would be taken for a marker.
    QString row = QStringLiteral("<table cellspacing=\"2\"><tr><td width=\"20\"><img src=\"%1\" "
                                 "width=\"16\" height=\"16\"></td><td><font color=\"%2\"><b>%3</b>"
                                 "</font></td></tr>")
                      .arg(icon, colour, text);
    // The empty first cell keeps the detail aligned under the title, not under the icon.
    if (!detail.isEmpty())
        row += QStringLiteral("<tr><td></td><td>%1</td></tr>").arg(detail);
    return row + QStringLiteral("</table>");
}

QString VerifyTexts::displayTime(const QDateTime &time, bool utc)
{
    if (!time.isValid())
        return QString();
    // Only UTC is marked. On a machine one hour ahead, noon UTC reads "12:00:00 UTC" with utc set
    // and "13:00:00" without it.
    if (utc)
        return time.toUTC().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
               + QStringLiteral(" UTC");
    return time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString VerifyTexts::displayTime(const QString &time, bool utc)
{
    const QDateTime read = engineTime(time);
    // Text that engineTime cannot read is returned unchanged, so the reader still sees what was
    // supplied.
    return read.isValid() ? displayTime(read, utc) : time;
}

bool VerifyTexts::isOpenableAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Only web addresses pass. A file: address, or a relative one whose scheme is empty, gives
    // false.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Builds the sections in display order, each with a title, a level and lines of HTML. The file's
// section must stay first, because reportRows skips index 0. The levels here are worked out per
// section and can differ from the row's verdict.
QList<VerifyTexts::Section> VerifyTexts::detailSections(const InputFile &file,
                                                        const Signature &signature,
                                                        const Certificate &certificate, bool utc)
{
    const bool stamp = signature.isTimestamp();
    QList<Section> sections;
    // The file and the moment of the verification, with the two ways to verify again.
    QStringList fileLines{
        tr("File: %1").arg(escaped(file.fileInfo.fileName())),
        tr("Data di verifica: %1").arg(displayTime(signature.verificationTime, utc))};
    if (file.modifiedAfterLastSignature())
        fileLines << tr("Il documento è stato modificato dopo l'ultima firma");
    // The two link targets are names for the window to act on, not addresses. Because the line
    // contains a link, reportSection would leave it out of a report.
    fileLines << QStringLiteral("<a href=\"verifyagain\">%1</a> - "
                                "<a href=\"verifyondate\">%2</a>")
                     .arg(tr("Verifica di nuovo"), tr("Verifica alla data"));
    // The heading's icon is the file's verdict.
    sections.append({tr("Documento"), fileSeverity(file), fileLines});

    // Integrity, with the format and the signing time; why an earlier revision is a warning
    // comes before the link to it.
    QStringList integrity;
    if (signature.errors.integrityErrors.contains(notWholeDocument))
        integrity << (stamp ? tr("La marca temporale copre una versione precedente del documento")
                            : tr("La firma copre una versione precedente del documento"));
    integrity << signature.integrityErrorDetails();
    // A time stamp gets no signature format line. For a signature, any profile other than 1 and 2
    // is worded as CAdES.
    if (!stamp) {
        if (signature.profile == 1)
            integrity << signature.padesSignatureText();
        else if (signature.profile == 2)
            integrity << signature.xadesSignatureText();
        else
            integrity << signature.cadesSignatureText();
    }
    if (!signature.signingTime.isEmpty())
        integrity << tr("Data di firma: %1").arg(displayTime(signature.signingTime, utc));
    // The null certificate keeps the heading to integrity alone, as the certificate has its own
    // sections further down.
    sections.append(
        {secondLevelMessage(signature, nullptr), counted(signature.integrityStatus), integrity});

    // National and European rules. A signature that is not intact conforms to neither.
    const bool broken = signature.integrityStatus == StatusInvalid;
    if (signature.legalLaw != LegalLawNone) {
        QStringList legal = signature.legalVerificationErrorMessages(LegalNational, true, false);
        legal << signature.legalVerificationErrorMessages(LegalNational, false, true);
        // A broken signature overrides the stored legal status: even if that is valid, the section
        // goes to level 2 and the integrity sentence is put first as the reason.
        const int level = broken ? 2 : counted(signature.legalVerificationStatus);
        if (broken)
            legal.prepend(secondLevelMessage(signature, nullptr));
        sections.append({level == 0   ? tr("Conforme alla normativa nazionale")
                         : level == 2 ? tr("Non conforme alla normativa nazionale")
                                      : tr("Non pienamente conforme alla normativa nazionale"),
                         level, legal});
    }
    if (signature.europeanLegalVerification) {
        QStringList european =
            signature.legalVerificationErrorMessages(LegalEuropean, false, false);
        int level = counted(signature.europeanLegalVerificationStatus);
        // What the European rules ask beyond the codes they word themselves: the signing
        // certificate attribute of CAdES-BES, and a hash that is not SHA-1.
        const QList<LegalVerificationError> &codes =
            signature.errors.europeanLegalVerificationErrors;
        // Each code reports one attribute as absent, and either attribute is enough, so the line
        // is added only when both codes are present. std::max then lifts level 0 to 1 but leaves 2
        // alone.
        if (!stamp && codes.contains(noSigningCertificateV2)
            && codes.contains(noSigningCertificate)) {
            european << tr("L'attributo firmato signingCertificate non è presente");
            level = std::max(level, 1);
        }
        if (signature.algorithm.contains(QLatin1String("sha1"), Qt::CaseInsensitive)) {
            european << tr(
                "L'algoritmo SHA-1 è ammesso solo per le firme precedenti al 30 giugno 2011");
            level = std::max(level, 1);
        }
        // Comes after the other checks so that the integrity sentence ends up on top and nothing
        // afterwards changes level 2.
        if (broken) {
            european.prepend(secondLevelMessage(signature, nullptr));
            level = 2;
        }
        sections.append({level == 0   ? tr("Conforme alla normativa europea")
                         : level == 2 ? tr("Non conforme alla normativa europea")
                                      : tr("Non pienamente conforme alla normativa europea"),
                         level, european});
    }

    // The signer certificate.
    QStringList validity;
    certificate.validityErrorMessages(validity);
    // A signature that is not intact gets no certificate checks.
    const bool unchecked = signature.integrityStatus == StatusInvalid;
    // This first title stands for a certificate whose status is neither valid nor invalid: not
    // carried out if the signature is broken, otherwise under way.
    QString validityTitle = unchecked ? tr("Verifica del certificato non effettuata")
                                      : tr("Verifica del certificato in corso");
    if (certificate.validityStatus == StatusValid)
        validityTitle = tr("Il certificato è valido");
    else if (certificate.validityStatus == StatusInvalid)
        validityTitle = tr("Il certificato non è valido");
    sections.append({validityTitle, counted(certificate.validityStatus), validity});

    // Revocation.
    QStringList revocation;
    QString revocationTitle;
    // A starting value that the branches below correct where the wording needs a stricter level
    // than revocationLevel gives.
    int revocationSeverity = revocationLevel(certificate);
    // Revoked is tested first because one valid source is enough for revocationPassed. With CRL
    // valid and OCSP revoked, revocationLevel gives 0, and this branch raises it to 2.
    if (certificate.isRevokedByCrl() || certificate.isRevokedByOcsp()) {
        // If both sources report the revocation, the reason and the date are both taken from the
        // CRL, so the two lines belong together.
        const bool byCrl = certificate.isRevokedByCrl();
        revocationTitle = tr("Il certificato è revocato");
        revocationSeverity = 2;
        revocation << tr("Motivo: %1")
                          .arg(byCrl ? certificate.crlRevocationReasonText()
                                     : certificate.ocspRevocationReasonText())
                   << tr("Data di revoca: %1")
                          .arg(displayTime(byCrl ? certificate.crlRevocationDate
                                                 : certificate.ocspRevocationDate,
                                           utc));
    } else if (certificate.revocationSkipped) {
        revocationTitle = tr("Lo stato di revoca non è stato verificato");
        // revocationLevel counts a skipped check as passed. Here it is shown as a warning, while
        // severity still counts it as 0, so a skipped check alone does not lower the row's
        // verdict.
        revocationSeverity = 1;
    } else if (revocationPassed(certificate)) {
        revocationTitle = tr("Il certificato non è revocato");
    } else if (certificate.crlStatus == StatusUndetermined
               && certificate.ocspStatus == StatusUndetermined) {
        // Neither a broken signature nor a certificate found not valid gets a revocation
        // check: nothing is under way for them.
        revocationTitle = unchecked || certificate.validityStatus == StatusInvalid
                              ? tr("Verifica dello stato di revoca non effettuata")
                              : tr("Verifica dello stato di revoca in corso");
    } else {
        // What is left is a check with some outcome from at least one source, but neither a pass
        // nor a revocation. Both sources add their messages, since either may explain why.
        revocationTitle = tr("Non è stato possibile verificare lo stato di revoca");
        certificate.crlRevocationErrorMessages(revocation);
        certificate.ocspRevocationErrorMessages(revocation);
    }
    // Added under whichever title was chosen above, provided the CRL was enabled, has an outcome
    // and has a known update time.
    if (certificate.crlStatus != StatusUndetermined && certificate.crlEnabled
        && !certificate.crlLastUpdate.isEmpty())
        revocation << tr("CRL del %1, prossimo aggiornamento %2")
                          .arg(displayTime(certificate.crlLastUpdate, utc),
                               displayTime(certificate.crlNextUpdate, utc));
    sections.append({revocationTitle, revocationSeverity, revocation});

    // What a time stamp says of itself.
    if (stamp) {
        QStringList lines{tr("Data: %1").arg(displayTime(signature.tsTime, utc)),
                          tr("Autorità: %1").arg(escaped(signature.tsAuthority)),
                          tr("Numero di serie: %1").arg(escaped(signature.tsSerialNumber))};
        if (!signature.tsPolicyId.isEmpty())
            lines << tr("Policy: %1").arg(escaped(signature.tsPolicyId));
        if (!signature.tsHashAlgorithm.isEmpty())
            lines << tr("Algoritmo di hash: %1").arg(escaped(signature.tsHashAlgorithm));
        // Level 0 because these lines are information, not a check: whether the stamp itself is
        // intact is told by the integrity section.
        sections.append({tr("Marca temporale"), 0, lines});
    }
    // The stamps inside an XML signature carry no codes of their own: one the engine found
    // not valid (code 22 on the signature) leaves none of them shown as good.
    const int innerLevel =
        signature.errors.integrityErrors.contains(invalidTimestamp) ? StatusInvalid : StatusValid;
    for (const Signature *inner : signature.timestamps) {
        sections.append({tr("Marca temporale"),
                         innerLevel,
                         {tr("Data: %1").arg(displayTime(inner->tsTime, utc)),
                          tr("Autorità: %1").arg(escaped(inner->tsAuthority))}});
    }

    // The qualified-certificate statements, with the links to the disclosure statements.
    QStringList statements;
    certificate.qcStatementsText(statements);
    // Without statements there is no section, so an ordinary certificate does not get an empty
    // heading.
    if (!statements.isEmpty())
        sections.append({tr("Certificato qualificato"), 0, statements});
    return sections;
}

QString VerifyTexts::signatureDetail(const InputFile &file, const Signature &signature,
                                     const Certificate &certificate, bool utc)
{
    QString html;
    // Each section becomes a table of its own. joined drops the section's empty lines, and if none
    // are left formatDetail omits the second table row.
    for (const Section &section : detailSections(file, signature, certificate, utc))
        html += formatDetail(section.title, section.level, joined(section.lines));
    return html;
}

namespace {

QString plainText(const QString &html)
{
    // Parsing the HTML removes the tags and also turns entities back into characters: "A &amp; B"
    // becomes "A & B". Escaped values thus reach the report as they were before escaping.
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

// Reduces one section to plain title, level and lines for the report. A line with a link is
// dropped whole, including any other words in it.
QVariantMap reportSection(const QString &title, int level, const QStringList &lines)
{
    QStringList plain;
    for (const QString &line : lines) {
        // Links act in the window; on paper they say nothing.
        if (!line.contains(QLatin1String("<a ")))
            plain << plainText(line);
    }
    return {{QStringLiteral("title"), plainText(title)},
            {QStringLiteral("level"), level},
            {QStringLiteral("lines"), plain}};
}

} // namespace

QVariantList VerifyTexts::reportRows(const InputFile &file, bool utc)
{
    QColor colour;
    // Worked out once before the loop, since the file's verdict and level are the same on each
    // row. A file without items gives an empty list, and so no verdict either.
    const QString fileVerdictText = fileVerdict(file, colour);
    const int fileLevel = fileSeverity(file);
    QVariantList rows;
    for (auto it = file.items.cbegin(); it != file.items.cend(); ++it) {
        const Signature &signature = *it.value()->signature;
        const Certificate &certificate = *it.value()->certificate;
        int level = 0;
        // level is an output here. colour merely fills the parameter, because the rows carry the
        // level and leave the colour to whoever draws the report.
        const QString verdict = firstLevelMessage(signature, certificate, colour, level,
                                                  file.modifiedAfterLastSignature());
        QVariantList sections;
        const QList<Section> parts = detailSections(file, signature, certificate, utc);
        // The first part is the file's, which the report gives once at the top.
        for (int i = 1; i < parts.size(); ++i)
            sections << reportSection(parts.at(i).title, parts.at(i).level, parts.at(i).lines);
        // Splitting at "<br>" gives back exactly the lines certificateDetail joined: its values
        // are escaped, so a "<br>" inside one would read "&lt;br&gt;" and not match. The section
        // is appended after the others at level 0, being information only.
        sections << reportSection(
            tr("Certificato del firmatario"), 0,
            certificateDetail(certificate, utc).split(QStringLiteral("<br>")));
        const QString kind = signature.isTimestamp()                        ? tr("Marca temporale")
                             : (signature.kind == 2 || signature.kind == 5) ? tr("Controfirma")
                                                                            : tr("Firma");
        // The keys are the contract with the reader of the report, so renaming one means changing
        // that reader too. "key" is the item's key in file.items, and "verified_signature_enabled"
        // is false exactly when the revocation check was skipped.
        rows.append(QVariantMap{
            {QStringLiteral("key"), it.key()},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("signer"),
             certificate.displayName.isEmpty() ? tr("Non disponibile") : certificate.displayName},
            {QStringLiteral("verdict"), verdict},
            {QStringLiteral("level"), level},
            {QStringLiteral("status"), secondLevelMessage(signature, &certificate)},
            {QStringLiteral("signing_time"), displayTime(signature.signingTime, utc)},
            {QStringLiteral("verified_signature_enabled"), !certificate.revocationSkipped},
            {QStringLiteral("sections"), sections},
            {QStringLiteral("file"), file.fileInfo.absoluteFilePath()},
            {QStringLiteral("verification_date"), displayTime(signature.verificationTime, utc)},
            {QStringLiteral("file_verdict"), fileVerdictText},
            {QStringLiteral("file_level"), fileLevel}});
    }
    return rows;
}

QString VerifyTexts::certificateDetail(const Certificate &certificate, bool utc)
{
    const QCertificateData &data = certificate.data;
    QStringList lines;
    // Leaves out a label that has no value, and escapes the value because it comes from the
    // certificate. Both go into one arg call, so a "%1" inside a value stays as it is.
    const auto add = [&lines](const QString &label, const QString &value) {
        if (!value.isEmpty())
            lines << QStringLiteral("<b>%1</b> %2").arg(label, value.toHtmlEscaped());
    };
    add(tr("Titolare:"), certificate.displayName);
    add(tr("Soggetto:"), data.subject);
    add(tr("Codice fiscale:"), data.cf);
    add(tr("Organizzazione:"), data.organization);
    add(tr("Emesso da:"), data.issuer);
    add(tr("Numero di serie:"), data.serialNumber);
    // An invalid time comes back from displayTime as an empty text, so add drops the line instead
    // of showing a label alone.
    add(tr("Valido dal:"), displayTime(data.notBefore, utc));
    add(tr("Valido fino al:"), displayTime(data.notAfter, utc));
    return lines.join(QStringLiteral("<br>"));
}
