#pragma once

// The XML node picker: shows a document as a tree and keeps the path of the node the
// user clicked, with whether that node may be signed.

#include <QModelIndex>
#include <QString>
#include <QWidget>

class DomModel;
namespace Ui {
class XmlSignatureWidget;
}

class XmlSignatureWidget : public QWidget {
    Q_OBJECT

public:
    explicit XmlSignatureWidget(QWidget *parent = nullptr);
    ~XmlSignatureWidget() override;

    // A file that cannot be read or parsed leaves an empty tree and no choice.
    void loadFile(QString fileName);

    DomModel *m_model = nullptr;
    QString m_xpath;
    // Cleared by every load, so a path of another document never counts as a choice.
    bool m_signatureValid = false;

public Q_SLOTS:
    void onItemActivated(QModelIndex index);

Q_SIGNALS:
    void nodeSelected(QString xpath, bool signatureValid);

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::XmlSignatureWidget *ui;
};
