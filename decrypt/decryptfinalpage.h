#pragma once

// Page 3: decrypts with what the PIN or PKCS#12 page sent, then opens the content from a
// private temporary folder or saves it where the user chooses; removes the temporary
// content when the wizard ends.

#include <QPointer>
#include <QString>
#include <QWizardPage>

class QGridLayout;
class QLabel;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QTextBrowser;

class DecryptFinalPage : public QWizardPage {
    Q_OBJECT

public:
    explicit DecryptFinalPage(QWidget *parent = nullptr);
    ~DecryptFinalPage() override;

    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;
    bool isComplete() const override;

    // The outcome text as the page shows it.
    static QString outcomeHtml(const QString &heading, const QString &body);

    // The form, made on the first visit (buildForm): the text view is costly, and the
    // window opens on another page.
    QGridLayout *grid = nullptr;
    QTextBrowser *textView = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *waitLabel = nullptr;
    QPushButton *openButton = nullptr;
    QPushButton *saveButton = nullptr;
    bool saving = false;
    QString temporaryFile;
    // The file the last content request writes.
    QString requestedFile;
    QString privateFolder;
    QPointer<QMessageBox> waitBox;
    bool complete = false;

Q_SIGNALS:
    void decryptKey();
    void requestContent(QString filename);

public Q_SLOTS:
    void onKeyDecrypted(int result, int errorCode, QString errorMessage);
    void onContentReceived(int result);
    void onOpenContent();
    void onSaveContent();

private:
    void buildForm();
    void clearGrid();
    void setWaitPage();
    void setSuccessPage();
    void setErrorPage(int result, int errorCode, const QString &errorMessage);
    void showWaitBox(const QString &text);
    bool makePrivateFolder();
    QString inputFile() const;
};
