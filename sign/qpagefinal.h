#pragma once

// Page 14, the last page of every run: the outcome as one HTML document (one section per
// file, or what stopped the run) and the actions that follow (restart, report, a further
// signature on the file just signed). The work on the files after the run is SignRun's.

#include "signrun.h"
#include "signwizardpage.h"

#include <QList>
#include <QStringList>

class QGridLayout;
class QPushButton;
class QTextBrowser;
class QUrl;

class QPageFinal : public SignWizardPage {
    Q_OBJECT

public:
    QPageFinal();
    ~QPageFinal() override;

    void initializePage() override;
    int nextId() const override;

    // The texts of a failure, of a blocked certificate's problems and of a PIN error's
    // remaining tries. They read the wizard's configuration and save-as path.
    QString getErrorMessage(int code, const QString &message, int messageCode) const;
    QString getMessagesList(const QList<int> &codes) const;
    QString manageTokenInfo(const QString &flags) const;

    // The text of one certificate problem; the warning page shares it.
    static QString certificateProblem(int code);

    QTextBrowser *resultView() const { return view; }
    QPushButton *restartButton() const { return restart; }
    QPushButton *reportButton() const { return report; }
    QPushButton *addSignatureButton() const { return addSignature; }
    QString reportText() const { return savedReport; }

public Q_SLOTS:
    void onRetryClicked();
    void onAddSignatureClicked();
    void onReportClicked();
    void onLinkClicked(const QUrl &link);

Q_SIGNALS:
    void restarted();

private:
    void build();
    QString fileSummary(bool &error, QString &icon);
    QString reportLinks();
    SignRun::AfterRun afterRun(bool error) const;

    QTextBrowser *view = nullptr;
    QGridLayout *grid = nullptr;
    QPushButton *restart = nullptr;
    QPushButton *report = nullptr;
    QPushButton *addSignature = nullptr;
    QString savedReport;
    // Only links this page wrote are followed.
    QStringList links;
};
