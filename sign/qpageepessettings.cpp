/*
 * Collects the signature policy of the run and lets the page complete only when identifier,
 * address and hash value all pass a syntax check. Each field has a flag that its check slot
 * refreshes on every change of text, while the matching warning slot runs only when editing ends.
 * initializePage loads the values from the profile, if there is one, into the wizard's
 * signaturePolicyValues and from there into the widgets. validatePage takes the same way back and
 * then signals the values.
 */
#include "qpageepessettings.h"
#include "ui_qpageepessettings.h"

#include "qsignwizard.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

const QString scheme = QStringLiteral("[a-z][a-z0-9+\\-.]*://");
const QString port = QStringLiteral("(:[0-9]{1,5})?");
const QString path = QStringLiteral("((/?)|(/[0-9a-z_!~*'().;?:@&=+$,%#-]+)+/?)");

// anchoredPattern ties the pattern to both ends of the text, so a valid piece inside a longer
// string does not count as a match.
bool matchesWhole(const QString &pattern, const QString &text,
                  QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern), options);
    return expression.match(text).hasMatch();
}

void showWarning(QLabel *label, const QString &text, bool valid, const QString &warning)
{
    // Cleared first, so a corrected field loses its old warning. An empty field shows none either,
    // though it still keeps the page incomplete.
    label->clear();
    if (!text.isEmpty() && !valid)
        label->setText(warning);
}

} // namespace

QPageEPESSettings::QPageEPESSettings(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPageEPESSettings"));
    setTitle(tr("Policy ID di firma"));
    setSubTitle(tr("Impostazione del policy ID per la firma elettronica"));
}

QPageEPESSettings::~QPageEPESSettings() = default;

// Built on the first visit: only runs with a signature policy show the page.
void QPageEPESSettings::build()
{
    ui = std::make_unique<Ui::QPageEPESSettings>();
    ui->setupUi(this);
    // Two signals for each field: textChanged keeps the flag current at every keystroke,
    // editingFinished shows the warning once the user presses Enter or leaves, not halfway through
    // typing.
    connect(ui->lineEdit_policyOID, &QLineEdit::textChanged, this, &QPageEPESSettings::checkOID);
    connect(ui->lineEdit_policyURI, &QLineEdit::textChanged, this, &QPageEPESSettings::checkURI);
    connect(ui->lineEdit_hashValue, &QLineEdit::textChanged, this,
            &QPageEPESSettings::checkHashValue);
    connect(ui->lineEdit_policyOID, &QLineEdit::editingFinished, this,
            &QPageEPESSettings::setOIDWarning);
    connect(ui->lineEdit_policyURI, &QLineEdit::editingFinished, this,
            &QPageEPESSettings::setURIWarning);
    connect(ui->lineEdit_hashValue, &QLineEdit::editingFinished, this,
            &QPageEPESSettings::setHashValueWarning);
}

bool QPageEPESSettings::isValidOid(const QString &text)
{
    // Groups of digits joined by single dots: "1.2.840" passes, while "1.", "1..2" and an empty
    // text fail.
    return matchesWhole(QStringLiteral("([0-9]+\\.)*[0-9]+"), text);
}

bool QPageEPESSettings::isValidUri(const QString &text)
{
    // Scheme, optional user part, host as dotted numbers or a name, optional port of one to five
    // digits, optional path. The "://" is mandatory, so an identifier such as "urn:oid:1.2" is
    // refused. Letters match in either case.
    const QString pattern =
        QStringLiteral("^(") + scheme
        + QStringLiteral(
            ")(([0-9a-z_!~*'().&=+$%-]+: )?[0-9a-z_!~*'().&=+$%-]+@)?(([0-9]{1,3}\\.){3}"
            "[0-9]{1,3}|([0-9a-z_!~*'()-]+\\.)*([0-9a-z][0-9a-z-]{0,61})?[0-9a-z](\\.["
            "a-z]{2,6})?)")
        + port + path + QStringLiteral("$");
    return matchesWhole(pattern, text, QRegularExpression::CaseInsensitiveOption);
}

bool QPageEPESSettings::isValidHash(const QString &text)
{
    // The digits must form whole bytes. The prefix is two characters long and so leaves the parity
    // alone: "0xA1B2" has 6 characters and passes, "0xA1B" has 5 and fails. "0x" with no digits
    // fails the pattern. The length is not compared with the chosen algorithm.
    return matchesWhole(QStringLiteral("(0[xX])?[0-9a-fA-F]+"), text) && text.size() % 2 == 0;
}

void QPageEPESSettings::checkOID()
{
    oidValid = isValidOid(ui->lineEdit_policyOID->text());
    Q_EMIT completeChanged();
}

void QPageEPESSettings::checkURI()
{
    uriValid = isValidUri(ui->lineEdit_policyURI->text());
    Q_EMIT completeChanged();
}

void QPageEPESSettings::checkHashValue()
{
    hashValid = isValidHash(ui->lineEdit_hashValue->text());
    Q_EMIT completeChanged();
}

void QPageEPESSettings::setOIDWarning()
{
    showWarning(ui->label_policyOID_warning, ui->lineEdit_policyOID->text(), oidValid,
                tr("<font color=\"#FF0000\"><b>Inserire un OID valido</b></font>"));
}

void QPageEPESSettings::setURIWarning()
{
    showWarning(ui->label_policyURI_warning, ui->lineEdit_policyURI->text(), uriValid,
                tr("<font color=\"#FF0000\"><b>Inserire un URI valido</b></font>"));
}

void QPageEPESSettings::setHashValueWarning()
{
    showWarning(ui->label_hashValue_warning, ui->lineEdit_hashValue->text(), hashValid,
                tr("<font color=\"#FF0000\"><b>Inserire un hash valido (esadecimale)</b></font>"));
}

bool QPageEPESSettings::isComplete() const
{
    // The flags start false, which fits empty fields, since all three checks refuse an empty text.
    return oidValid && uriValid && hashValid;
}

void QPageEPESSettings::initializePage()
{
    if (!ui)
        build();
    QSignWizard *w = signWizard();
    QSignTypes::SignaturePolicyValues *values = w->signaturePolicyValues.get();
    // A profile overrides what the wizard holds, and a missing key reads as empty text or 0.
    // Without a profile the wizard's present values are shown.
    if (w->profileSettings) {
        QSettings &settings = *w->profileSettings;
        values->oid = settings.value(QStringLiteral("sign/SigPolicyOID")).toString();
        values->uri = settings.value(QStringLiteral("sign/SigPolicyURI")).toString();
        values->hashAlgorithm =
            settings.value(QStringLiteral("sign/SigPolicyHashAlgorithm"), 0).toInt();
        values->hash = settings.value(QStringLiteral("sign/SigPolicyHash")).toString();
    }
    // setText runs the check slots through textChanged. If the text is the same no signal comes,
    // and the flag already fits it.
    ui->lineEdit_policyOID->setText(values->oid);
    ui->lineEdit_policyURI->setText(values->uri);
    // An algorithm the list does not hold selects its first entry rather than none.
    const int algorithm = values->hashAlgorithm;
    ui->comboBox_hashAlgorithm->setCurrentIndex(
        algorithm >= 0 && algorithm < ui->comboBox_hashAlgorithm->count() ? algorithm : 0);
    ui->lineEdit_hashValue->setText(values->hash);
}

bool QPageEPESSettings::validatePage()
{
    QSignWizard *w = signWizard();
    QSignTypes::SignaturePolicyValues *values = w->signaturePolicyValues.get();
    values->oid = ui->lineEdit_policyOID->text();
    values->uri = ui->lineEdit_policyURI->text();
    // The algorithm is kept as its position in the combo box, so reordering the entries would
    // change the meaning of saved profiles.
    values->hashAlgorithm = ui->comboBox_hashAlgorithm->currentIndex();
    // Stored without the prefix: "0xA1B2" becomes "A1B2". Removing all occurrences is harmless
    // here, because a text that passed the check can hold an "x" in its prefix only.
    values->hash = ui->lineEdit_hashValue->text().remove(QStringLiteral("0x"), Qt::CaseInsensitive);
    if (w->profileSettings) {
        QSettings &settings = *w->profileSettings;
        settings.setValue(QStringLiteral("sign/SigPolicyOID"), values->oid);
        settings.setValue(QStringLiteral("sign/SigPolicyURI"), values->uri);
        settings.setValue(QStringLiteral("sign/SigPolicyHashAlgorithm"), values->hashAlgorithm);
        settings.setValue(QStringLiteral("sign/SigPolicyHash"), values->hash);
    }
    // Receivers get the wizard's own object and not a copy: they must not delete it, and a later
    // visit to this page changes it under them.
    Q_EMIT setSignaturePolicyValues(values);
    return true;
}
