/*
 * Shows one certificate in a dialog and saves its DER bytes to a file the user picks. populate
 * keeps a copy of the data, drops the tab that does not apply and calls fillTexts, which writes
 * the holder texts, the field table, the certification path and the status; a language change runs
 * fillTexts again from that copy. A click in the path records a position, from which a nested
 * dialog of the same class can open for an issuer. Table and tree columns double as storage that
 * the slots read back.
 */
#include "qcertificatedlg.h"
#include "enginetime.h"
#include "region.h"
#include "ui_qcertificatedlg.h"

#include "customfiledialog.h"
#include "nofocusdelegate.h"

#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QSaveFile>
#include <QTime>

#include <mutex>

// The resource collection is compiled into the static library, where nothing would
// otherwise pull it into a program.
static void registerCertificateResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stays outside the
    // unnamed one below.
    Q_INIT_RESOURCE(certificate);
}

void initCertificateResources()
{
    // Dialogs can be built many times, nested ones included; the flag lets the first call register
    // and makes concurrent callers wait until it has finished.
    static std::once_flag once;
    std::call_once(once, registerCertificateResources);
}

namespace {

const char iconVersionOne[] = ":images/ico_v1.png";
const char iconExtension[] = ":images/ico_ext.png";
const char iconCriticalExtension[] = ":images/ico_ext_cri.png";
const char iconProperty[] = ":images/ico_pro.png";

const char mainOk[] = ":images/ico_main_ok.PNG";
const char mainWarning[] = ":images/ico_main_e.PNG";
const char mainError[] = ":images/ico_main_x.PNG";
const char pathOk[] = ":images/ico_path_ok.PNG";
const char pathWarning[] = ":images/ico_path_e.PNG";
const char pathError[] = ":images/ico_path_x.PNG";

const char tableStart[] = "<table cellpadding=\"0\" cellspacing=\"0\">";

// For texts that go into HTML strings: without it an ampersand or angle bracket in a name would be
// read as markup.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// "yyyyMMddhhmmss" as "dd/MM/yyyy"; empty when it does not parse.
QString shortDate(const QString &text)
{
    const QDateTime moment = engineTime(text);
    return moment.isValid() ? moment.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The purposes and their details as a list; every text comes from the certificate.
QString purposesList(const QCertificateData &data)
{
    QString list = QStringLiteral("<ul>");
    for (const QString &purpose : data.generalInfo) {
        list += QStringLiteral("<li>") + escaped(purpose) + QStringLiteral("</li>");
        const auto details = data.generalInfoDetails.constFind(purpose);
        // A purpose without an entry in the details keeps its bullet and gets no inner list.
        if (details == data.generalInfoDetails.cend())
            continue;
        list += QStringLiteral("<ul>");
        for (auto it = details->cbegin(); it != details->cend(); ++it)
            list += QStringLiteral("<li>") + escaped(it.key()) + QStringLiteral(": ")
                    + escaped(it.value()) + QStringLiteral("</li>");
        list += QStringLiteral("</ul>");
    }
    return list + QStringLiteral("</ul>");
}

struct Status {
    const char *image;
    QString text;
};

} // namespace

QCertificateDlg::QCertificateDlg(QWidget *parent) : QDialog(parent), ui(new Ui_QCertificateDlg)
{
    initCertificateResources();
    // setupUi also connects the slots named on_object_signal by matching object names, so renaming
    // a widget or such a slot cuts the connection without a compile error.
    ui->setupUi(this);
    initMaps();
    ui->qualified_data_tedit->setContextMenuPolicy(Qt::NoContextMenu);
    ui->qualified_data_tedit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint
                   & ~Qt::WindowContextHelpButtonHint);
    // A double click takes the same way as the button. Its first click has already reached
    // on_tree_path_itemClicked, which stored the position the slot reads.
    connect(ui->tree_path, &QTreeWidget::doubleClicked, this,
            &QCertificateDlg::on_pushButton_pressed);

    // The form asks for "Courier New"; where it is missing, any fixed-width font will do.
    QFont font = ui->property_info->font();
    font.setStyleHint(QFont::TypeWriter);
    ui->property_info->setFont(font);
    // Certificate texts are shown as they are, never as markup.
    ui->tx_subject->setTextFormat(Qt::PlainText);
    ui->tx_issuer->setTextFormat(Qt::PlainText);
    ui->label_validity->setTextFormat(Qt::PlainText);
    ui->label_validity_lv->setTextFormat(Qt::PlainText);
}

QCertificateDlg::~QCertificateDlg()
{
    // The Ui object only holds pointers and is no QObject child; the widgets themselves go with
    // the dialog, their parent.
    delete ui;
}

void QCertificateDlg::initMaps()
{
    // Each pair holds the key looked up in the field hash and the name shown for it; the order of
    // the pairs is the order of the rows. The keys have to match the data letter for letter, odd
    // spellings included, or the field ends up after the ordered ones under its raw key.
    versionOneOrder << qMakePair(QStringLiteral("version"), tr("Versione"))
                    << qMakePair(QStringLiteral("serialNumber"), tr("Numero seriale"))
                    << qMakePair(QStringLiteral("signAlgo"), tr("Algoritmo di firma"))
                    << qMakePair(QStringLiteral("issuer"), tr("Rilasciato da"))
                    << qMakePair(QStringLiteral("notBefore"), tr("Valido da"))
                    << qMakePair(QStringLiteral("notAfter"), tr("Valido a"))
                    << qMakePair(QStringLiteral("subject"), tr("Rilasciato a"))
                    << qMakePair(QStringLiteral("publicKey"), tr("Chiave pubblica"));

    extensionOrder
        << qMakePair(QStringLiteral("extKeyUsage"), tr("Uso esteso chiave"))
        << qMakePair(QStringLiteral("subjectDirectoryAttributes"),
                     tr("Subject directory attributes"))
        << qMakePair(QStringLiteral("basicCostraints"), tr("Basic Costraints"))
        << qMakePair(QStringLiteral("cert_policies"), tr("Certificate Policies"))
        << qMakePair(QStringLiteral("keyUsage"), tr("Uso chiave"))
        << qMakePair(QStringLiteral("authorityInfoAccess"),
                     tr("Informazioni Autorità di certificazione (CA)"))
        << qMakePair(QStringLiteral("crlDistributionPoint"),
                     tr("Punti di distribuzione Elenco di revoche di certificati (CRL)"))
        << qMakePair(QStringLiteral("authorityKeyID"), tr("Identificatore chiave dell'autorità"))
        << qMakePair(QStringLiteral("sujectKeyID"), tr("Identificatore chiave del soggetto"))
        << qMakePair(QStringLiteral("subjAltName"), tr("Nome alternativo soggetto"))
        << qMakePair(QStringLiteral("issuerAltName"), tr("Nome alternativo autorità emittente"));

    criticalExtensionOrder << qMakePair(QStringLiteral("keyUsage"), tr("Uso chiave"))
                           << qMakePair(QStringLiteral("extKeyUsage"), tr("Uso esteso chiave"))
                           << qMakePair(QStringLiteral("basicCostraints"), tr("Basic Costraints"));

    propertyOrder << qMakePair(QStringLiteral("thumAlgo"), tr("Algoritmo di thumbprint"))
                  << qMakePair(QStringLiteral("thum"), tr("Thumbprint"));
}

void QCertificateDlg::populate(QCertificateData data)
{
    certificateData = data;
    populated = true;
    // Tab 0 or tab 1 goes, depending on isLegalValid. The tabs behind it move up, so a second pass
    // could remove a further one; language changes therefore go to fillTexts and not back here.
    if (data.isLegalValid)
        ui->tabWidget->removeTab(1);
    else
        ui->tabWidget->removeTab(0);
    fillTexts();
}

// Everything populate writes into the widgets; run again after a language change,
// which puts the form's own texts back.
void QCertificateDlg::fillTexts()
{
    const QCertificateData &data = certificateData;
    if (data.isLegalValid)
        fillQualified(data, runningInEurope());
    else
        fillGeneral(data);
    fillTable(data);
    fillPath(data);
    fillStatus(data);
}

QString QCertificateDlg::validityText(const QCertificateData &data)
{
    // 1 March 2024 and 1 March 2027 give "Valido dal: 01/03/2024 al: 01/03/2027"; a date that does
    // not parse leaves its place blank.
    return tr("Valido dal: %1 al: %2").arg(shortDate(data.notBefore), shortDate(data.notAfter));
}

QString QCertificateDlg::summaryHtml(const QCertificateData &data)
{
    QStringList parts;
    // The list order is the display order. The loop below skips empty values, so a certificate
    // with only a name and a surname gives two lines here and no blank ones.
    const QList<QPair<QString, QString>> lines = {
        {tr("Pseudonimo: "), data.pseudonym},
        {tr("Nome: "), data.name},
        {tr("Cognome: "), data.surname},
        {tr("Titolo: "), data.title},
        {tr("Ragione sociale: "), data.organization},
        {tr("Codice Fiscale/Partita IVA: "), data.cf},
        {tr("ID Unico presso il certificatore: "), data.id},
        {tr("Description: "), data.description},
    };
    for (const auto &line : lines) {
        if (!line.second.isEmpty())
            parts << line.first + escaped(line.second);
    }
    if (!data.ou.isEmpty()) {
        QString units = QStringLiteral("<ul>");
        for (const QString &unit : data.ou)
            units += QStringLiteral("<li>") + escaped(unit);
        units += QStringLiteral("</ul>");
        parts << QLatin1String(tableStart) + QStringLiteral("<tr><td>") + tr("Unità organizzativa:")
                     + QStringLiteral("</td></tr><tr><td>") + units
                     + QStringLiteral("</td></tr></table>");
    }
    if (!data.issuer.isEmpty())
        parts << tr("Rilasciato da: ") + escaped(data.issuer);

    QString summary = parts.join(QStringLiteral("<br>"));
    if (!data.generalInfo.isEmpty())
        summary += QStringLiteral("<hr>") + QLatin1String(tableStart) + QStringLiteral("<tr><td>")
                   + tr("Il certificato è abilitato per i seguenti scopi:")
                   + QStringLiteral("</td></tr><tr><td>") + purposesList(data)
                   + QStringLiteral("</td></tr></table>");
    return summary;
}

QStringList QCertificateDlg::statements(const QCertificateData &data, bool inEurope)
{
    QStringList items;
    if (data.isCertQualified && inEurope)
        items << tr("Il certificato è conforme al Regolamento UE 910/2014 (eIDAS)");
    if (data.isTransaction)
        items << tr("Per questo certificato è presente un limite di %1 %2 nelle transazioni.")
                     .arg(QString::number(data.transactionLimit), data.transactionCurrency);
    if (data.isRetainPeriod)
        items << tr("Il certificato è conservato dalla CA per almeno %1 anni.")
                     .arg(QString::number(data.retainPeriod));
    if (data.isSecured && inEurope)
        items << tr("La chiave privata associata al certificato è memorizzata in un dispositivo "
                    "sicuro conforme al Regolamento UE 910/2014 (eIDAS)");
    for (const QHash<QString, QString> &location : data.pdsLocations) {
        const QString url = location.value(QStringLiteral("url"));
        const QString language = location.value(QStringLiteral("language"));
        // An entry lacking its url or its language is left out. The single arg call matters for
        // urls: chained calls would find the "%2" in an escape such as "%2F" and put the language
        // there.
        if (!url.isEmpty() && !language.isEmpty())
            items << tr("PKI Disclosure Statement (%2): %1").arg(url, language.toUpper());
    }
    const QString type = data.qcTypeText();
    if (!type.isEmpty())
        items << tr("Certificato di %1 conforme al Regolamento UE 910/2014 (eIDAS)").arg(type);
    if (items.isEmpty())
        items << tr("Non ci sono ulteriori informazioni sul certificato");
    return items;
}

void QCertificateDlg::fillQualified(const QCertificateData &data, bool inEurope)
{
    ui->qualified_data_tedit->setHtml(summaryHtml(data));
    ui->label_validity_lv->setText(validityText(data));
    // A refill after a language change would otherwise append the statements a second time.
    ui->list_info->clear();
    ui->list_info->addItems(statements(data, inEurope));
}

void QCertificateDlg::fillGeneral(const QCertificateData &data)
{
    ui->tx_issuer->setText(data.issuer);
    ui->tx_subject->setText(data.subject);
    ui->label_validity->setText(validityText(data));
}

// Table ---------------------------------------------------------------------

void QCertificateDlg::fillTable(const QCertificateData &data)
{
    QTableWidget *table = ui->tableWidget;
    table->setRowCount(0);
    table->setShowGrid(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setSectionsClickable(false);
    // setItemDelegate takes no ownership, so the table is the parent that frees the delegate; the
    // check keeps refills from piling up one after another.
    if (!qobject_cast<NoFocusDelegate *>(table->itemDelegate()))
        table->setItemDelegate(new NoFocusDelegate(table));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Hidden columns carry data: column 0 the category that the combo box filters by, column 3 the
    // value shown for the selected row.
    table->hideColumn(0);
    table->hideColumn(3);
    table->setColumnWidth(1, 120);
    table->setColumnWidth(2, 200);
    table->verticalHeader()->hide();

    // Each call gets the row where the one before stopped. With eight, five and two fields, the
    // first three groups start at rows 0, 8 and 13, and the properties at 15.
    int row =
        insertFields(data.versionOneFields, versionOneOrder, QLatin1String(iconVersionOne), 0);
    row = insertFields(data.extensionFields, extensionOrder, QLatin1String(iconExtension), row);
    row = insertFields(data.criticalExtensionFields, criticalExtensionOrder,
                       QLatin1String(iconCriticalExtension), row);
    insertFields(data.propertyFields, propertyOrder, QLatin1String(iconProperty), row);
    // Some field names ("Algoritmo di thumbprint") need more than the 120 pixels: the
    // column grows up to 200, a longer name takes a second line, and the values take the
    // rest of the row.
    table->resizeColumnToContents(1);
    // Bounds the fitted width: 90 becomes 120, 170 stays, 260 becomes 200.
    table->setColumnWidth(1, qBound(120, table->columnWidth(1), 200));
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table->setWordWrap(true);
    const QAbstractItemView *view = table;
    // Only rows whose name is still too wide are refitted; the others keep the 18 pixels
    // insertFields gave them.
    for (int r = 0; r < table->rowCount(); ++r) {
        if (view->sizeHintForIndex(table->model()->index(r, 1)).width() > table->columnWidth(1))
            table->resizeRowToContents(r);
    }
    // New rows come in visible, so the current filter has to be applied again.
    on_comboBox_currentIndexChanged(ui->comboBox->currentIndex());
}

// Adds one group of fields from the given row on: first those listed in order, under their
// translated names, then whatever is left, under the raw key and in the unspecified order of the
// hash. The hash comes by value, so placed fields can be erased from it while the caller's data
// stays whole. Returns the next free row.
int QCertificateDlg::insertFields(QHash<QString, QCertificateField> fields,
                                  QList<QPair<QString, QString>> order, QString iconPath, int row)
{
    const QIcon icon(iconPath);
    auto insertRow = [this, &icon, &row](const QString &name, const QCertificateField &field) {
        QTableWidget *table = ui->tableWidget;
        table->insertRow(row);
        table->setRowHeight(row, 18);
        table->setItem(row, 0, new QTableWidgetItem(field.category));
        table->setItem(row, 1, new QTableWidgetItem(icon, name));
        table->setItem(row, 2, new QTableWidgetItem(field.label));
        table->setItem(row, 3, new QTableWidgetItem(field.value));
        ++row;
    };
    for (const auto &entry : order) {
        const auto it = fields.find(entry.first);
        if (it == fields.end())
            continue;
        // Copied before the erase, which would leave a reference to the hash's value dangling.
        const QCertificateField field = it.value();
        fields.erase(it);
        insertRow(entry.second, field);
    }
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        insertRow(it.key(), it.value());
    return row;
}

// Hides rows without touching their data, so switching back needs no refill. Choices overlap: a
// row of category "2" shows under index 2 and index 3. Index 0, and -1 when nothing is chosen,
// fall to the default and show every row.
void QCertificateDlg::on_comboBox_currentIndexChanged(int index)
{
    ui->property_info->clear();
    QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        const QString category = item ? item->text() : QString();
        bool shown = true;
        switch (index) {
        case 1:
            shown = category == QLatin1String("0");
            break;
        case 2:
            shown = category == QLatin1String("1") || category == QLatin1String("2");
            break;
        case 3:
            shown = category == QLatin1String("2");
            break;
        case 4:
            shown = category == QLatin1String("3");
            break;
        default:
            break;
        }
        table->setRowHidden(row, !shown);
    }
}

void QCertificateDlg::on_tableWidget_itemSelectionChanged()
{
    // Rows are selected whole and one at a time, so the first selected item already leads to the
    // right row.
    const QList<QTableWidgetItem *> selected = ui->tableWidget->selectedItems();
    if (selected.isEmpty()) {
        ui->property_info->clear();
        return;
    }
    const QTableWidgetItem *value = ui->tableWidget->item(selected.first()->row(), 3);
    ui->property_info->setPlainText(value ? value->text() : QString());
}

// Status --------------------------------------------------------------------

void QCertificateDlg::fillStatus(const QCertificateData &data)
{
    // Stands for any code without a case below, so an unknown result shows as an error and not as
    // valid.
    Status status{mainError, tr("Errore nel certificato")};
    bool purposes = false;
    switch (data.certValidity) {
    case 0:
        status.image = mainOk;
        purposes = !data.generalInfo.isEmpty();
        status.text = purposes ? QLatin1String(tableStart) + QStringLiteral("<tr><td><b>")
                                     + tr("Il certificato è abilitato per i seguenti scopi:")
                                     + QStringLiteral("</b></td></tr><tr><td>") + purposesList(data)
                                     + QStringLiteral("</td></tr></table>")
                               : tr("Non ci sono ulteriori informazioni sul certificato");
        break;
    case 6:
        status = {mainWarning, tr("Informazioni insufficienti per verificare il certificato")};
        break;
    case 7:
        status = {mainError, tr("Questo certificato non è attendibile")};
        break;
    case 8:
        status = {mainError, tr("Questo certificato è scaduto o non ancora valido")};
        break;
    case 119:
        status = {mainError, tr("L'integrità del certificato non è garantita.\nIl certificato può "
                                "essere corrotto o può essere stato alterato.")};
        break;
    case 124:
        status = {mainWarning, tr("Il certificato non ha validità  legale")};
        break;
    default:
        break;
    }
    // A positive revocation status replaces even the good image of code 0; the text stays as
    // chosen above.
    if (data.revocationStatus > 0)
        status.image = mainError;

    QLabel *image = data.isLegalValid ? ui->main_img_q : ui->main_img;
    image->setPixmap(QPixmap(QLatin1String(status.image)));
    // Rich text is on only for the purposes list, whose values are escaped; as plain text the
    // message of code 119 keeps its line break.
    ui->tx_general_info->setTextFormat(purposes ? Qt::RichText : Qt::PlainText);
    ui->tx_general_info->setText(status.text);
}

// Path ----------------------------------------------------------------------

void QCertificateDlg::fillPath(const QCertificateData &data)
{
    // Position 0 is this certificate, and position n is chain entry n - 1.
    QList<QCertificateData> path;
    path << data << data.chain;

    QTreeWidgetItem *top = nullptr;
    QTreeWidgetItem *previous = nullptr;
    // Runs from the far end of the chain down to the certificate, hanging each item under the one
    // before. A chain of two gives positions 2, 1 and 0: 2 becomes the top item, 1 its child and 0
    // the innermost.
    for (int position = path.size() - 1; position >= 0; --position) {
        const QCertificateData &element = path.at(position);
        Status status{pathError, tr("Errore nel certificato")};
        switch (element.certValidity) {
        case 0:
            status = {pathOk, tr("Il certificato specificato è corretto.")};
            break;
        case 6:
            status = {pathWarning, tr("Impossibile trovare l'emittente del certificato.")};
            break;
        case 7:
            status = {pathError,
                      tr("Il certificato di CA non è considerato attendibile perché non "
                         "è nell'archivio delle autorità di certificazione attendibili.")};
            break;
        case 8:
            status = {pathError, tr("Il certificato è scaduto o non ancora valido")};
            break;
        case 119:
            status = {pathError, tr("Il certificato non ha una firma digitale valida")};
            break;
        case 124:
            status = {pathWarning, tr("Il certificato non ha validità  legale")};
            break;
        default:
            break;
        }
        // 0 and 1 add a second line to the text; other values add none and leave the image alone.
        if (element.revocationStatus == 0) {
            status.text += QLatin1Char('\n') + tr("Il certificato non risulta revocato.");
        } else if (element.revocationStatus == 1) {
            status.text += QLatin1Char('\n') + tr("Il certificato risulta revocato.");
            status.image = pathError;
        }

        auto *item = new QTreeWidgetItem();
        item->setText(0, element.subject);
        item->setIcon(0, QIcon(QLatin1String(status.image)));
        item->setText(1, status.text);
        // The position travels as text in column 2; on_tree_path_itemClicked stores it for the
        // slot that opens the issuer.
        item->setText(2, QString::number(position));
        if (previous)
            previous->addChild(item);
        else
            top = item;
        previous = item;
    }

    QTreeWidget *tree = ui->tree_path;
    tree->clear();
    tree->addTopLevelItem(top);
    tree->setRootIsDecorated(false);
    tree->setExpandsOnDoubleClick(false);
    tree->expandAll();
    // previous is now the item of the certificate itself; the path holds at least that one, so
    // neither pointer is null here. Setting the current item emits no itemClicked, so the text and
    // the button are set directly.
    tree->setCurrentItem(previous);
    ui->cer_state->setPlainText(previous->text(1));
    ui->pushButton->setEnabled(false);
}

void QCertificateDlg::on_tree_path_itemClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column);
    if (!item)
        return;
    // Only the certificate itself has no child, and its details are already on show, so the button
    // stays off for it.
    ui->pushButton->setEnabled(item->childCount() > 0);
    ui->cer_state->setPlainText(item->text(1));
    pathPosition = item->text(2);
}

void QCertificateDlg::on_pushButton_pressed()
{
    // Before any click the text is empty, toInt gives 0 and the index is -1, as it is for the
    // certificate itself, so nothing opens.
    const int position = pathPosition.toInt();
    const int index = position - 1;
    if (index < 0 || index >= certificateData.chain.size())
        return;
    QCertificateData authority = certificateData.chain.at(index);
    // The issuer's own path is what lies above it. With a chain of three and position 1, the
    // authority is entry 0 and its chain becomes entries 1 and 2; for the last entry mid gives an
    // empty list.
    authority.chain = certificateData.chain.mid(position);

    // exec runs an event loop in which this dialog, the parent, may be destroyed along with its
    // child; the guarded pointer is then null and the delete does nothing.
    QPointer<QCertificateDlg> dialog = new QCertificateDlg(this);
    dialog->populate(authority);
    dialog->setModal(true);
    dialog->exec();
    delete dialog;
}

// Closing and export -------------------------------------------------------------

void QCertificateDlg::on_button_ok_clicked()
{
    close();
}

QString QCertificateDlg::exportFileName(const QString &subject)
{
    // Characters are removed with nothing put in their place: "Example CA/Sub:1" becomes
    // "ExampleCASub1". A subject made up only of such characters gives an empty name.
    QString name = subject;
    for (const char *removed : {" ", "/", "\\", "<", ">", ":", "*", "\"", "?", "|"})
        name.remove(QLatin1String(removed), Qt::CaseSensitive);
    return name;
}

void QCertificateDlg::on_savebutton_clicked()
{
    CustomFileDialog fileDialog(nullptr);
    fileDialog.setAcceptMode(QFileDialog::AcceptSave);
    fileDialog.setNameFilter(tr("Certificato DER") + QStringLiteral(" (*.cer)"));
    fileDialog.setDefaultSuffix(QStringLiteral("cer"));
    fileDialog.selectFile(exportFileName(certificateData.subject));
    if (fileDialog.exec() != 1 || fileDialog.selectedFiles().isEmpty())
        return;
    // Written aside and moved into place, so a failed write never leaves a cut file
    // in place of one the user chose to replace.
    QSaveFile file(fileDialog.selectedFiles().first());
    // write returns the number of bytes taken, or -1 on failure. Without commit the temporary file
    // is discarded when file goes out of scope, and the target stays as it was.
    if (file.open(QIODevice::WriteOnly)
        && file.write(certificateData.der) == certificateData.der.size())
        file.commit();
}

void QCertificateDlg::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The fill has to come after retranslateUi, which overwrites widget texts; before populate
        // there is no certificate to fill from.
        if (populated)
            fillTexts();
    }
}

#include "moc_qcertificatedlg.cpp"
