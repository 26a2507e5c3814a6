#pragma once

// Page 11: the saved defaults of the visible PDF signature, edited on a blank model page
// before the run and stored again on Next.

#include "qsigntypes.h"
#include "signwizardpage.h"

#include <QStringList>

#include <memory>

class PdfGraphicScene;
namespace Ui {
class QPagePdfDefaultSettings;
}

class QPagePdfDefaultSettings : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPagePdfDefaultSettings(QWidget *parent = nullptr);
    ~QPagePdfDefaultSettings() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override { return true; }

    void hideRDNFields(bool hide);
    void hideCustomFields(bool hide);
    void enableCustomFormat(bool enable, QStringList list);
    QStringList customFieldsList() const;
    // Takes a chosen stamp file when it keeps within the limits; warns otherwise.
    bool chooseStampFile(const QString &path);

    PdfGraphicScene *signatureScene() const { return scene; }

Q_SIGNALS:
    void setPadesPar(QSignTypes::PdfOption pdfOptions);

public Q_SLOTS:
    void onBrowseButtonClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();

    std::unique_ptr<Ui::QPagePdfDefaultSettings> ui;
    int pageWidth = -1;
    int pageHeight = -1;
    PdfGraphicScene *scene = nullptr;
    QString browsedImagePath;
    qint64 maxStampFileSize = 2097152;
    int maxStampWidth = 1024;
    int maxStampHeight = 768;
};
