#pragma once

#include "pdfsignatureappearance.h"

#include <QByteArray>
#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class PdfGraphicScene;
namespace Ui {
class PdfSignatureWidget;
}

// An empty signature field of the document that the user may sign instead of placing a box.
struct ExistingSignatureField {
    QString name;
    int page = 0;
    QRectF rect; // as the host passed it
};
Q_DECLARE_METATYPE(ExistingSignatureField)

// The page viewer of the visible PDF signature: one page at a time over a page scene, the
// signature box or an existing empty field, and the appearance of the signature (reason,
// locality, stamp image, certificate attributes, user fields). The host reads the last
// placement from the public members when its page is validated.
class PdfSignatureWidget : public QWidget {
    Q_OBJECT

public:
    explicit PdfSignatureWidget(QWidget *parent = nullptr);
    ~PdfSignatureWidget() override;

    void enableWidget(bool enable);
    void resetData();
    void setPage(int page);
    void placeSignature(const QPointF &where, int page = -1, int width = 0, int height = 0);
    void addExistingSignature(int page, const QRectF &rect, bool valid, QString name);
    QSize pageSize() const;
    QRectF signatureSceneRect() const;
    QString fieldText() const { return m_fieldName; }
    void showProgress(bool show);
    void setProgressLabel(const QString &text);
    PdfGraphicScene *scene() const { return m_scene; }
    QString pdfFilename() const { return m_pdfFilename; }

    // Appearance of the signature.
    void setReason(const QString &reason);
    QString reason() const;
    void setLocality(const QString &locality);
    QString locality() const;
    void setStampImage(const QString &path);
    QString imageFilename() const { return m_stampFilename; }
    // Takes a chosen stamp file when it keeps within the limits; warns and keeps the
    // previous stamp otherwise.
    bool chooseStampFile(const QString &path);
    qint64 stampByteLimit() const { return m_stampByteLimit; }
    QSize stampPixelLimit() const { return m_stampPixelLimit; }
    void enableRdnFormat(int mode, const QStringList &rdn, const QStringList &disabled);
    QStringList rdnFieldList() const;
    QStringList disabledRdnFields() const { return m_disabledRdnFields; }
    void enableCustomFormat(bool enable, QStringList fields);
    QStringList customFieldsList() const;

    // The last placement the scene reported.
    int page = 0; // 1..pageCount, pageCount + 1 for every page, 0 none yet
    QRectF rect = QRectF(0, 0, 0, 0); // PDF points
    QByteArray imageData;
    QSize imageSize = QSize(-1, -1);
    bool existingSignature = false;
    bool previewMode = false;

public Q_SLOTS:
    void loadFile(QString pdfFilename);
    void setScene(PdfGraphicScene *inScene);
    void setTextPosition(TextPosition pos);

Q_SIGNALS:
    void signaturePlaced();
    void documentLoaded(bool success);
    void customDataCompleted(bool result);

protected Q_SLOTS:
    void showPage(int page);
    void onPrevButtonClicked();
    void onNextButtonClicked();
    void onSignAllPageclicked();
    void onBrowseImageButtonClicked();
    void onSignaturePlaced(int page, QRectF rect, QByteArray imageData, QSize imageSize,
                           bool existingSignature);
    void onViewDetailsClicked();
    void onEditPrintFinish();
    void onEditValueChanged();
    void onCloseClicked();
    void onDocumentLoaded(bool success);
    void onPageLoaded(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void on_comboBox_sigFields_currentIndexChanged(int index);
    void on_checkBox_sigFields_toggled(bool checked);

private:
    void updateDialog();
    void startPageRequest();
    void setNavigationEnabled(bool enabled);
    void clearFieldList();
    QList<class QCheckBox *> rdnBoxes() const;

    std::unique_ptr<Ui::PdfSignatureWidget> form;
    bool loading = false;
    QString m_pdfFilename;
    QString m_stampFilename;
    QStringList m_disabledRdnFields;
    QString m_fieldName;
    PdfGraphicScene *m_scene = nullptr;
    qint64 m_stampByteLimit = 2097152;
    QSize m_stampPixelLimit = QSize(1024, 768);
};
