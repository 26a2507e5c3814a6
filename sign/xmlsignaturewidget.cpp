/*
 * Loads an XML file into a DomModel behind the tree view and turns a clicked row into an XPath, a
 * validity flag and a details pane. loadFile() resets that state before it reads, so its early
 * returns leave no choice behind. A click and a successful load both go through onItemActivated(),
 * which ends by emitting nodeSelected().
 */
#include "xmlsignaturewidget.h"

#include "dommodel.h"
#include "ui_xmlsignaturewidget.h"

#include <QDomDocument>
#include <QFile>

XmlSignatureWidget::XmlSignatureWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::XmlSignatureWidget)
{
    ui->setupUi(this);
    connect(ui->treeView_xmlDoc, &QTreeView::clicked, this, &XmlSignatureWidget::onItemActivated);
}

XmlSignatureWidget::~XmlSignatureWidget()
{
    delete ui;
}

void XmlSignatureWidget::loadFile(QString fileName)
{
    // Detached first, so that the view holds nothing of the model deleted next.
    ui->treeView_xmlDoc->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
    m_xpath = QString();
    m_signatureValid = false;
    ui->plainTextEdit_xpath->clear();

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document;
    // Namespace processing is off: a name such as a:b is kept as written, with no separate local
    // name.
    if (!document.setContent(&file, false))
        return;
    file.close();

    m_model = new DomModel(document, this);
    m_model->m_columns = 1;
    ui->treeView_xmlDoc->setModel(m_model);
    // Treats the row in the top left corner as clicked, so listeners get a first choice at once.
    onItemActivated(ui->treeView_xmlDoc->indexAt(QPoint(0, 0)));
}

void XmlSignatureWidget::onItemActivated(QModelIndex index)
{
    if (!m_model)
        return;
    const bool valid = !m_model->isComment(index) && !m_model->isText(index);
    const QHash<QString, QString> attributes = m_model->attributes(index);
    if (valid && !attributes.isEmpty()) {
        // Removed from the last row up, so the numbers of the rows still to go do not shift.
        for (int row = ui->tableWidget_details->rowCount() - 1; row >= 0; --row)
            ui->tableWidget_details->removeRow(row);
        ui->label_details->setText(tr("Attributi del nodo"));
        ui->textEdit_details->hide();
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
            const int row = ui->tableWidget_details->rowCount();
            ui->tableWidget_details->insertRow(row);
            ui->tableWidget_details->setItem(row, 0, new QTableWidgetItem(it.key()));
            ui->tableWidget_details->setItem(row, 1, new QTableWidgetItem(it.value()));
        }
        ui->tableWidget_details->show();
    } else {
        ui->label_details->setText(tr("Valore del nodo"));
        ui->tableWidget_details->hide();
        ui->textEdit_details->setPlainText(m_model->value(index));
        ui->textEdit_details->show();
    }
    // A comment or text node still has its path stored and emitted; only the flag tells receivers
    // that it may not be signed.
    const QString xpath = m_model->xpath(index);
    ui->plainTextEdit_xpath->setPlainText(
        valid ? xpath : tr("Il nodo selezionato non è valido per la firma"));
    m_xpath = xpath;
    m_signatureValid = valid;
    Q_EMIT nodeSelected(m_xpath, m_signatureValid);
}

void XmlSignatureWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
