// Shows the PDF signature page (10) or the visible signature defaults page (11) in the
// signing wizard, with no engine behind it, for a look at the screen; quits after the
// number of seconds given (default 10). Run with RESOURCEDIR at the installation's Commons.
//
//   showpdfpages 10|11 [SECONDS]

#include "../pdf/tests/testpdf.h"
#include "folders.h"
#include "qpagepdfview.h"
#include "qsignwizard.h"

#include <QApplication>
#include <QResource>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // toInt gives 0 for text that is no number, and an id other than 11 ends up on the PDF
    // signature page.
    const int id = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10;
    QResource::registerResource(
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("rcc/sign.rcc")));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("contratto.pdf"));
    if (!TestPdf::writeA4(pdf, 3))
        return 1;

    QSignWizard wizard;
    wizard.inputFiles = {pdf};
    wizard.restart();
    wizard.onApplicationLoaded(
        new QHash<QString, QString>{
            {QStringLiteral("sign_pades_subject_format"),
             QStringLiteral("Firmato da $RDN_USER_DEFINED$ $CUSTOM_Matricola")}},
        0);
    // Percentages of the page: a box 30% wide and 10% high, 5% away from the edges at corner 3,
    // the bottom right. The same figures go into defaultPdfOption below, because page 10 proposes
    // from the profile and page 11 from that record.
    QSettings &settings = *wizard.profileSettings;
    settings.setValue(
        QStringLiteral("pdfoptions/custom"),
        QStringList{QStringLiteral("Matricola::4711"), QStringLiteral("::"), QStringLiteral("::")});
    settings.setValue(QStringLiteral("pdfoptions/pos"), 3);
    settings.setValue(QStringLiteral("pdfoptions/width"), 30);
    settings.setValue(QStringLiteral("pdfoptions/heigth"), 10);
    settings.setValue(QStringLiteral("pdfoptions/borderX"), 5);
    settings.setValue(QStringLiteral("pdfoptions/borderY"), 5);
    wizard.defaultPdfOption.rect = QRectF(0, 0, 30, 10);
    wizard.defaultPdfOption.position = 3;
    wizard.defaultPdfOption.borderX = 5;
    wizard.defaultPdfOption.borderY = 5;
    // A negative page counts from the end: -1 is the last page.
    wizard.defaultPdfOption.page = -1;
    wizard.defaultPdfOption.reason = QStringLiteral("Approvazione del contratto");
    wizard.defaultPdfOption.locality = QStringLiteral("Roma");

    auto *view = static_cast<QPagePdfView *>(wizard.page(QSignWizard::PagePdfView));
    // Plays the engine's part. The queued connection answers from the event loop, after the page's
    // request has returned; the two fields are locals, valid only during the call.
    QObject::connect(
        view, &QPagePdfView::requestPdfSignatures, view,
        [view]() {
            PdfSignature signedField{1, QRectF(60, 60, 180, 60), true, QStringLiteral("Firma1")};
            PdfSignature emptyField{2, QRectF(300, 700, 200, 60), false, QStringLiteral("Firma2")};
            view->onPdfSignaturesReceived({&signedField, &emptyField});
        },
        Qt::QueuedConnection);
    wizard.setStartId(id == 11 ? QSignWizard::PagePdfDefaultSettings : QSignWizard::PagePdfView);
    wizard.resize(1100, 850);
    wizard.show();
    // The restart further up already gave the wizard a current page, so show alone would not move
    // to the new start id; this restart does.
    wizard.restart();
    // With 0 seconds the program quits as soon as the event loop runs.
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
