#pragma once

// Page 12: the node to sign, the signature mode, the canonicalisation and the ordered
// transforms of an XAdES run.

#include "qsigntypes.h"
#include "signwizardpage.h"

class QListWidgetItem;
namespace Ui {
class PageXadesOptions;
}

class PageXadesOptions : public SignWizardPage {
    Q_OBJECT

public:
    explicit PageXadesOptions(QWidget *parent = nullptr);
    ~PageXadesOptions() override;

    // Where a transform list entry keeps its kind and its parameter.
    static constexpr int KindRole = Qt::UserRole;
    static constexpr int ParameterRole = Qt::UserRole + 1;

Q_SIGNALS:
    void setXadesPar(QSignTypes::XmlOption xadesOptions);

protected:
    void changeEvent(QEvent *event) override;

public:
    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

private Q_SLOTS:
    void on_toolButton_browse_clicked();
    void on_pushButton_modify_clicked();
    void on_pushButton_add_clicked();
    void on_toolButton_down_clicked();
    void on_toolButton_del_clicked();
    void on_toolButton_up_clicked();
    void on_comboBox_transf_currentIndexChanged(int index);
    void on_listWidget_transf_currentRowChanged(int currentRow);

private:
    bool updateTransformItem(QListWidgetItem *item);
    void retranslateTitles();
    void warn(const QString &text);
    void moveCurrent(int offset);

    Ui::PageXadesOptions *form() const;

    mutable Ui::PageXadesOptions *ui = nullptr;
};
