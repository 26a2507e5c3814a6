#pragma once

// Page 3 of the encryption wizard: each file's outcome, or the general error, and the
// plain-text report "encryption_report.txt" on request.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWizardPage>

class QGridLayout;
class QPushButton;
class QTextBrowser;

// What the result page shows, taken from the wizard.
struct EncryptOutcome {
    int generalError = 0;
    QStringList inputFiles;
    QStringList outputFiles;
    QList<int> results;
    bool deleteInput = false;
    QList<bool> deleted;
    bool signAndEncrypt = false;
    QString sourceRoot;
    // The user stopped the run: the files without a result, and the one whose call was
    // stopped, are listed as not encrypted because of it.
    bool stopped = false;
};

class EncryptFinalPage : public QWizardPage {
    Q_OBJECT

public:
    EncryptFinalPage();

    void initializePage() override;
    static QString getErrorMessage(int status);
    // With the output of the file: a write failure names its folder and its cause.
    static QString getErrorMessage(int status, const QString &output);
    // The page's HTML and the resource of its icon. Paths and engine texts are escaped:
    // a file name is shown, never read as markup.
    static QString outcomeHtml(const EncryptOutcome &outcome, QString *icon = nullptr);
    // The folder the report goes to: the destination root, else the first output's.
    static QString reportFolder(const QString &destinationRoot, const QStringList &outputFiles);

    QString report;

public Q_SLOTS:
    void onReportClicked();

private:
    // The form, made on the first visit: the text view is costly and shows only at the end.
    void buildForm();

    QTextBrowser *textBrowser = nullptr;
    QGridLayout *gridLayout = nullptr;
    QPushButton *reportButton = nullptr;
    QString destinationRoot;
    QStringList outputFiles;
};
