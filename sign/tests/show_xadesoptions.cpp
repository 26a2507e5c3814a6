// Shows page 12 on a document, for a look at the screen:
//   show_xadesoptions SIGN.RCC FILE.xml
// The tree is opened two levels deep and the transform list holds two entries.

#include "qsignwizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QResource>
#include <QTreeView>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 1;
    QResource::registerResource(QString::fromLocal8Bit(argv[1]));
    QSignWizard wizard;
    wizard.inputFiles = {QString::fromLocal8Bit(argv[2])};
    wizard.setStartId(QSignWizard::PageXades);
    wizard.restart();
    wizard.show();

    QWizardPage *page = wizard.page(QSignWizard::PageXades);
    page->findChild<QTreeView *>(QStringLiteral("treeView_xmlDoc"))->expandToDepth(1);
    auto *kinds = page->findChild<QComboBox *>(QStringLiteral("comboBox_transf"));
    auto *add = page->findChild<QAbstractButton *>(QStringLiteral("pushButton_add"));
    kinds->setCurrentIndex(1);
    add->click();
    kinds->setCurrentIndex(3);
    page->findChild<QLineEdit *>(QStringLiteral("lineEdit_par1"))
        ->setText(QStringLiteral("//DatiBeniServizi"));
    add->click();
    return app.exec();
}
