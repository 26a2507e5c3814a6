#include "pagexadesoptions.h"

#include "customfiledialog.h"
#include "pathfield.h"
#include "qsignwizard.h"
#include "ui_pagexadesoptions.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

PageXadesOptions::PageXadesOptions(QWidget *parent)
    : SignWizardPage(parent), ui(new Ui::PageXadesOptions)
{
    ui->setupUi(this);
    showAsPath(ui->lineEdit_par1);
    retranslateTitles();
    connect(ui->widget_xpath, &XmlSignatureWidget::nodeSelected, this,
            &PageXadesOptions::completeChanged);
}

PageXadesOptions::~PageXadesOptions()
{
    delete ui;
}

void PageXadesOptions::changeEvent(QEvent *event)
{
    SignWizardPage::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateTitles();
    }
}

void PageXadesOptions::retranslateTitles()
{
    setTitle(tr("Firma Xml"));
    setSubTitle(tr("Seleziona le opzioni per la firma XAdES."));
}

void PageXadesOptions::initializePage()
{
    QSignWizard *w = signWizard();
    const QStringList inputs = w ? w->inputFiles : QStringList();
    const int c14n = w ? w->defaultC14n : 0;

    const bool single = inputs.size() < 2;
    ui->groupBox_xpath->setVisible(single);
    ui->groupBox_transform->setVisible(single);
    if (single && !inputs.isEmpty())
        ui->widget_xpath->loadFile(inputs.first());

    ui->lineEdit_par1->hide();
    ui->comboBox_par2->hide();

    if (ui->comboBox_mode->count() == 0) {
        ui->comboBox_mode->addItem(tr("Enveloped"), QSignTypes::XadesSignatureModeEnveloped);
        ui->comboBox_mode->addItem(tr("Enveloping"), QSignTypes::XadesSignatureModeEnveloping);
        ui->comboBox_mode->addItem(tr("Detached interna"),
                                   QSignTypes::XadesSignatureModeInternalDetached);
    }
    if (ui->comboBox_canonicalization->count() == 0) {
        ui->comboBox_canonicalization->addItem(tr("Canonicalizzazione senza commenti"), c14n);
        ui->comboBox_canonicalization->addItem(tr("Canonicalizzazione con commenti"), c14n + 1);
    }
    if (ui->comboBox_transf->count() == 0) {
        ui->comboBox_transf->addItem(tr("Canonicalizzazione con commenti"), c14n + 1);
        ui->comboBox_transf->addItem(tr("Canonicalizzazione senza commenti"), c14n);
        ui->comboBox_transf->addItem(tr("Decodifica Base64"), QSignTypes::XadesTransformBase64);
        ui->comboBox_transf->addItem(tr("XPath Filter 2"), QSignTypes::XadesTransformXPathFilter2);
        ui->comboBox_transf->addItem(tr("XSLT"), QSignTypes::XadesTransformXslt);
    }
    if (ui->comboBox_par2->count() == 0) {
        ui->comboBox_par2->addItem(tr("Intersezione"), QStringLiteral("intersect"));
        ui->comboBox_par2->addItem(tr("Sottrazione"), QStringLiteral("subtract"));
        ui->comboBox_par2->addItem(tr("Unione"), QStringLiteral("union"));
    }
    ui->comboBox_mode->setCurrentIndex(0);
    ui->comboBox_canonicalization->setCurrentIndex(0);
    ui->comboBox_transf->setCurrentIndex(0);
    ui->comboBox_par2->setCurrentIndex(0);
    ui->listWidget_transf->setCurrentRow(-1);
}

bool PageXadesOptions::validatePage()
{
    QSignWizard *w = signWizard();
    if (!w)
        return true;
    QSignTypes::XmlOption &options = w->xadesOptions;
    options.xpath = ui->widget_xpath->m_xpath;
    options.canonicalization = ui->comboBox_canonicalization->currentData().toInt();
    options.mode = ui->comboBox_mode->currentData().toInt();
    options.transforms.clear();
    // The groups are hidden with several inputs: a node or transform of one document
    // must not be applied to the others.
    if (w->inputFiles.size() >= 2) {
        options.xpath = QString();
    } else {
        for (int row = 0; row < ui->listWidget_transf->count(); ++row) {
            const QListWidgetItem *entry = ui->listWidget_transf->item(row);
            options.transforms.append(
                {static_cast<QSignTypes::XadesTransformation>(entry->data(KindRole).toInt()),
                 entry->data(ParameterRole).toString()});
        }
    }
    const QString suffix = QFileInfo(w->inputFiles.value(0)).suffix();
    for (const QString &xml : {QSignTypes::ExtXades, QSignTypes::ExtEsig, QSignTypes::ExtXsig}) {
        if (suffix.compare(xml, Qt::CaseInsensitive) == 0) {
            Q_EMIT setXadesPar(options);
            break;
        }
    }
    return true;
}

bool PageXadesOptions::isComplete() const
{
    if (ui->groupBox_xpath->isHidden())
        return true;
    return ui->widget_xpath->m_signatureValid;
}

int PageXadesOptions::nextId() const
{
    return SignWizardPage::nextId();
}

void PageXadesOptions::on_comboBox_transf_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    const int kind = ui->comboBox_transf->itemData(index).toInt();
    ui->lineEdit_par1->clear();
    if (kind == QSignTypes::XadesTransformXslt) {
        ui->label_par1->setText(tr("Seleziona il file contenente l'XSLT"));
        ui->lineEdit_par1->show();
        ui->toolButton_browse->show();
        ui->label_par2->hide();
        ui->comboBox_par2->hide();
    } else if (kind == QSignTypes::XadesTransformXPathFilter2) {
        ui->label_par1->setText(tr("Espressione"));
        ui->lineEdit_par1->show();
        ui->toolButton_browse->hide();
        ui->label_par2->setText(tr("Filtro"));
        ui->label_par2->show();
        ui->comboBox_par2->show();
    } else {
        ui->label_par1->setText(tr("La trasformata selezionata non presenta parametri"));
        ui->lineEdit_par1->hide();
        ui->toolButton_browse->hide();
        ui->label_par2->hide();
        ui->comboBox_par2->hide();
    }
    ui->label_par1->show();
}

void PageXadesOptions::on_listWidget_transf_currentRowChanged(int currentRow)
{
    const bool selected = currentRow >= 0;
    ui->pushButton_modify->setEnabled(selected);
    ui->toolButton_del->setEnabled(selected);
    ui->toolButton_down->setEnabled(selected);
    ui->toolButton_up->setEnabled(selected);
    if (!selected) {
        ui->comboBox_transf->setCurrentIndex(0);
        return;
    }
    const QListWidgetItem *entry = ui->listWidget_transf->item(currentRow);
    const int found = ui->comboBox_transf->findData(entry->data(KindRole).toInt());
    if (found < 0)
        return;
    ui->comboBox_transf->setCurrentIndex(found);
    const QStringList parts = entry->data(ParameterRole).toString().split(QStringLiteral("##"));
    ui->lineEdit_par1->setText(parts.value(0));
    const int filter = ui->comboBox_par2->findData(parts.value(1));
    if (!parts.value(1).isEmpty() && filter >= 0)
        ui->comboBox_par2->setCurrentIndex(filter);
    if (ui->lineEdit_par1->isVisible())
        ui->lineEdit_par1->setFocus();
}

bool PageXadesOptions::updateTransformItem(QListWidgetItem *item)
{
    const int kind = ui->comboBox_transf->currentData().toInt();
    const QString text = ui->lineEdit_par1->text();
    QString label;
    QString parameter;
    if (kind == QSignTypes::XadesTransformXslt) {
        if (text.isEmpty()) {
            warn(tr("E' necessario specificare un file XSLT"));
            return false;
        }
        label = tr("XSLT");
        parameter = text;
    } else if (kind == QSignTypes::XadesTransformXPathFilter2) {
        if (text.isEmpty()) {
            warn(tr("E' necessario specificare una espressione valida"));
            return false;
        }
        label = tr("XPATH Filter 2");
        parameter = text + QStringLiteral("##") + ui->comboBox_par2->currentData().toString();
    } else if (kind >= 0 && kind <= 5) {
        label = kind % 2 == 0 ? tr("Canonicalizzazione senza commenti")
                              : tr("Canonicalizzazione con commenti");
    } else if (kind == QSignTypes::XadesTransformBase64) {
        label = tr("Decodifica Base64");
    } else {
        label = tr("Trasformata");
    }
    item->setText(label);
    item->setData(KindRole, kind);
    item->setData(ParameterRole, parameter);
    return true;
}

void PageXadesOptions::warn(const QString &text)
{
    QMessageBox::warning(this, tr("Attenzione"), text, QMessageBox::Ok);
}

void PageXadesOptions::on_pushButton_add_clicked()
{
    auto *entry = new QListWidgetItem(ui->listWidget_transf);
    if (updateTransformItem(entry))
        ui->listWidget_transf->setCurrentItem(entry);
    else
        delete entry;
}

void PageXadesOptions::on_pushButton_modify_clicked()
{
    const QList<QListWidgetItem *> selected = ui->listWidget_transf->selectedItems();
    if (!selected.isEmpty())
        updateTransformItem(selected.first());
}

void PageXadesOptions::on_toolButton_del_clicked()
{
    const int row = ui->listWidget_transf->currentRow();
    if (row >= 0)
        delete ui->listWidget_transf->takeItem(row);
}

void PageXadesOptions::moveCurrent(int offset)
{
    const int row = ui->listWidget_transf->currentRow();
    if (row < 0)
        return;
    QListWidgetItem *entry = ui->listWidget_transf->takeItem(row);
    const int target = qBound(0, row + offset, ui->listWidget_transf->count());
    ui->listWidget_transf->insertItem(target, entry);
    ui->listWidget_transf->setCurrentRow(target);
}

void PageXadesOptions::on_toolButton_up_clicked()
{
    moveCurrent(-1);
}

void PageXadesOptions::on_toolButton_down_clicked()
{
    moveCurrent(1);
}

void PageXadesOptions::on_toolButton_browse_clicked()
{
    const QString text = ui->lineEdit_par1->text();
    CustomFileDialog dialog(nullptr);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(QDir(text).absolutePath());
    dialog.selectFile(text);
    dialog.setNameFilters({tr("XSLT (*.xsl)"), tr("All files (*)")});
    if (dialog.exec() == 1)
        ui->lineEdit_par1->setText(dialog.selectedFiles().value(0));
}
