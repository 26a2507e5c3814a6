/*
 * Collects the XML signature options on a wizard page: signature mode, canonicalization, the node
 * to sign and an ordered list of transforms. The transform combo box and its parameter fields
 * serve as an editor for the list, whose rows hold the real data in KindRole and ParameterRole
 * while their text is only a label. initializePage prepares the widgets on each visit, the slots
 * move data between editor and list, and validatePage copies the result into the wizard's
 * xadesOptions. The form is built lazily, so the code reaches the widgets through form() and tests
 * ui directly only where building it is not wanted.
 */
#include "pagexadesoptions.h"

#include "customfiledialog.h"
#include "pathfield.h"
#include "qsignwizard.h"
#include "ui_pagexadesoptions.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

// Only the titles are set here, as they belong to the page itself and do not need the form.
PageXadesOptions::PageXadesOptions(QWidget *parent) : SignWizardPage(parent)
{
    retranslateTitles();
}

Ui::PageXadesOptions *PageXadesOptions::form() const
{
    // Built when first needed: the page shows only for XML files, and its tree and text
    // views would otherwise be built before the wizard's first frame.
    if (!ui) {
        // isComplete is const and may be the first to ask for the form, yet setupUi and connect
        // need a non-const page.
        auto *self = const_cast<PageXadesOptions *>(this);
        // ui is assigned before setupUi runs, so a slot that fires during the set-up and calls
        // form() gets this object instead of building a second one.
        ui = new Ui::PageXadesOptions;
        ui->setupUi(self);
        showAsPath(ui->lineEdit_par1);
        // A change of node can change the answer of isComplete; the wizard asks again only when
        // completeChanged is emitted.
        connect(ui->widget_xpath, &XmlSignatureWidget::nodeSelected, self,
                &PageXadesOptions::completeChanged);
    }
    return ui;
}

PageXadesOptions::~PageXadesOptions()
{
    // Null when the form was never needed, which delete accepts.
    delete ui;
}

void PageXadesOptions::changeEvent(QEvent *event)
{
    SignWizardPage::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // A language change can arrive before the form exists. Calling form() here would build it,
        // and a form built later picks up the new language by itself.
        if (ui)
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
    // The default is the variant without comments and the next value the one with them: 2 offers 2
    // and 3. updateTransformItem labels even kinds as without comments, so the default has to be
    // even for the labels to agree.
    const int c14n = w ? w->defaultC14n : 0;

    // An empty list also counts as single, so loading the document needs its own test below.
    const bool single = inputs.size() < 2;
    form()->groupBox_xpath->setVisible(single);
    form()->groupBox_transform->setVisible(single);
    if (single && !inputs.isEmpty())
        form()->widget_xpath->loadFile(inputs.first());

    form()->lineEdit_par1->hide();
    form()->comboBox_par2->hide();

    // The page can be initialized more than once; the count tests keep the entries from being
    // added again.
    if (form()->comboBox_mode->count() == 0) {
        form()->comboBox_mode->addItem(tr("Enveloped"), QSignTypes::XadesSignatureModeEnveloped);
        form()->comboBox_mode->addItem(tr("Enveloping"), QSignTypes::XadesSignatureModeEnveloping);
        form()->comboBox_mode->addItem(tr("Detached interna"),
                                       QSignTypes::XadesSignatureModeInternalDetached);
    }
    if (form()->comboBox_canonicalization->count() == 0) {
        form()->comboBox_canonicalization->addItem(tr("Canonicalizzazione senza commenti"), c14n);
        form()->comboBox_canonicalization->addItem(tr("Canonicalizzazione con commenti"), c14n + 1);
    }
    if (form()->comboBox_transf->count() == 0) {
        form()->comboBox_transf->addItem(tr("Canonicalizzazione con commenti"), c14n + 1);
        form()->comboBox_transf->addItem(tr("Canonicalizzazione senza commenti"), c14n);
        form()->comboBox_transf->addItem(tr("Decodifica Base64"), QSignTypes::XadesTransformBase64);
        form()->comboBox_transf->addItem(tr("XPath Filter 2"),
                                         QSignTypes::XadesTransformXPathFilter2);
        form()->comboBox_transf->addItem(tr("XSLT"), QSignTypes::XadesTransformXslt);
    }
    if (form()->comboBox_par2->count() == 0) {
        form()->comboBox_par2->addItem(tr("Intersezione"), QStringLiteral("intersect"));
        form()->comboBox_par2->addItem(tr("Sottrazione"), QStringLiteral("subtract"));
        form()->comboBox_par2->addItem(tr("Unione"), QStringLiteral("union"));
    }
    form()->comboBox_mode->setCurrentIndex(0);
    form()->comboBox_canonicalization->setCurrentIndex(0);
    // The first entry is a canonicalization, which takes no parameter, so a change back to it also
    // hides the parameter fields through the combo box's slot.
    form()->comboBox_transf->setCurrentIndex(0);
    form()->comboBox_par2->setCurrentIndex(0);
    // Only the selection is dropped. The transforms entered on an earlier visit stay in the list.
    form()->listWidget_transf->setCurrentRow(-1);
}

bool PageXadesOptions::validatePage()
{
    QSignWizard *w = signWizard();
    if (!w)
        return true;
    // A reference, so the choices are stored in the wizard even when the signal below is not
    // emitted.
    QSignTypes::XmlOption &options = w->xadesOptions;
    options.xpath = form()->widget_xpath->m_xpath;
    options.canonicalization = form()->comboBox_canonicalization->currentData().toInt();
    options.mode = form()->comboBox_mode->currentData().toInt();
    // The list is rebuilt from the rows each time; without this, going back and forward would
    // append the same transforms twice.
    options.transforms.clear();
    // The groups are hidden with several inputs: a node or transform of one document
    // must not be applied to the others.
    if (w->inputFiles.size() >= 2) {
        options.xpath = QString();
    } else {
        // Row order becomes the order of the transforms, which is what the up and down buttons
        // change.
        for (int row = 0; row < form()->listWidget_transf->count(); ++row) {
            const QListWidgetItem *entry = form()->listWidget_transf->item(row);
            options.transforms.append(
                {static_cast<QSignTypes::XadesTransformation>(entry->data(KindRole).toInt()),
                 entry->data(ParameterRole).toString()});
        }
    }
    // The first input alone decides whether the options are announced, and upper-case suffixes
    // count too.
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
    // isHidden reflects what initializePage set on the group, whereas isVisible would also be
    // false while the page is off screen. With several inputs there is no node to choose, so
    // nothing holds the wizard back.
    if (form()->groupBox_xpath->isHidden())
        return true;
    return form()->widget_xpath->m_signatureValid;
}

int PageXadesOptions::nextId() const
{
    return SignWizardPage::nextId();
}

void PageXadesOptions::on_comboBox_transf_currentIndexChanged(int index)
{
    // The index is -1 when the combo box has no current entry.
    if (index < 0)
        return;
    const int kind = form()->comboBox_transf->itemData(index).toInt();
    // A path and an expression share this field, so text entered for one kind must not carry over
    // to another.
    form()->lineEdit_par1->clear();
    if (kind == QSignTypes::XadesTransformXslt) {
        form()->label_par1->setText(tr("Seleziona il file contenente l'XSLT"));
        form()->lineEdit_par1->show();
        form()->toolButton_browse->show();
        form()->label_par2->hide();
        form()->comboBox_par2->hide();
    } else if (kind == QSignTypes::XadesTransformXPathFilter2) {
        form()->label_par1->setText(tr("Espressione"));
        form()->lineEdit_par1->show();
        form()->toolButton_browse->hide();
        form()->label_par2->setText(tr("Filtro"));
        form()->label_par2->show();
        form()->comboBox_par2->show();
    } else {
        form()->label_par1->setText(tr("La trasformata selezionata non presenta parametri"));
        form()->lineEdit_par1->hide();
        form()->toolButton_browse->hide();
        form()->label_par2->hide();
        form()->comboBox_par2->hide();
    }
    form()->label_par1->show();
}

void PageXadesOptions::on_listWidget_transf_currentRowChanged(int currentRow)
{
    const bool selected = currentRow >= 0;
    form()->pushButton_modify->setEnabled(selected);
    form()->toolButton_del->setEnabled(selected);
    form()->toolButton_down->setEnabled(selected);
    form()->toolButton_up->setEnabled(selected);
    // Without a selection there is no row to edit, and the editor returns to its first kind.
    if (!selected) {
        form()->comboBox_transf->setCurrentIndex(0);
        return;
    }
    const QListWidgetItem *entry = form()->listWidget_transf->item(currentRow);
    const int found = form()->comboBox_transf->findData(entry->data(KindRole).toInt());
    // The row's kind may not be among the entries on offer; the editor then stays as it is.
    if (found < 0)
        return;
    // The kind has to be set before the parameters, because its slot clears the text field and
    // would wipe what the next lines put in.
    form()->comboBox_transf->setCurrentIndex(found);
    // Undoes the joining in updateTransformItem: "expr##union" gives "expr" and "union". Other
    // kinds have no second part, and the filter then keeps its current choice.
    const QStringList parts = entry->data(ParameterRole).toString().split(QStringLiteral("##"));
    form()->lineEdit_par1->setText(parts.value(0));
    const int filter = form()->comboBox_par2->findData(parts.value(1));
    if (!parts.value(1).isEmpty() && filter >= 0)
        form()->comboBox_par2->setCurrentIndex(filter);
    if (form()->lineEdit_par1->isVisible())
        form()->lineEdit_par1->setFocus();
}

// Writes the editor's state into the row. A missing parameter returns false before the row is
// touched, so a modified row keeps its old values and the caller can discard a new one.
bool PageXadesOptions::updateTransformItem(QListWidgetItem *item)
{
    const int kind = form()->comboBox_transf->currentData().toInt();
    const QString text = form()->lineEdit_par1->text();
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
        // The filter is stored by its entry's data, such as "intersect", and not by the translated
        // label, so the stored parameter does not depend on the language.
        parameter = text + QStringLiteral("##") + form()->comboBox_par2->currentData().toString();
    } else if (kind >= 0 && kind <= 5) {
        // Even kinds are without comments, odd ones with them: 2 is labelled without, 3 with.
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
    // Constructing the item with the list as parent appends it at once, so a refused entry must be
    // deleted, which also takes it out of the list.
    auto *entry = new QListWidgetItem(form()->listWidget_transf);
    // The row is selected only after its data is filled in, because the selection slot reads that
    // data back into the editor.
    if (updateTransformItem(entry))
        form()->listWidget_transf->setCurrentItem(entry);
    else
        delete entry;
}

void PageXadesOptions::on_pushButton_modify_clicked()
{
    const QList<QListWidgetItem *> selected = form()->listWidget_transf->selectedItems();
    if (!selected.isEmpty())
        updateTransformItem(selected.first());
}

void PageXadesOptions::on_toolButton_del_clicked()
{
    const int row = form()->listWidget_transf->currentRow();
    // takeItem hands the item over to the caller, who has to delete it.
    if (row >= 0)
        delete form()->listWidget_transf->takeItem(row);
}

void PageXadesOptions::moveCurrent(int offset)
{
    const int row = form()->listWidget_transf->currentRow();
    if (row < 0)
        return;
    QListWidgetItem *entry = form()->listWidget_transf->takeItem(row);
    // The count is taken after the removal, so it is the position behind the last remaining row.
    // With three rows, moving row 2 down gives 3, bounded to 2, and it stays last; moving row 0 up
    // gives -1, bounded to 0.
    const int target = qBound(0, row + offset, form()->listWidget_transf->count());
    form()->listWidget_transf->insertItem(target, entry);
    // Removing the item moved the selection to another row; selecting it again lets repeated
    // clicks move the same transform.
    form()->listWidget_transf->setCurrentRow(target);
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
    const QString text = form()->lineEdit_par1->text();
    CustomFileDialog dialog(nullptr);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(QDir(text).absolutePath());
    dialog.selectFile(text);
    dialog.setNameFilters({tr("XSLT (*.xsl)"), tr("All files (*)")});
    // Cancelling leaves the field unchanged. A chosen path reaches the list only through the add
    // or modify button.
    if (dialog.exec() == 1)
        form()->lineEdit_par1->setText(dialog.selectedFiles().value(0));
}
