// Shows the signature widget over a three-page PDF with a placed box, a stamp and two
// fields the document already holds, for a look at the screen; quits after the number
// of seconds given (default 10).
//
//   showsignaturewidget [SECONDS] [--preview]   --preview opens the enlarged view as well

#include "pdfgraphicscene.h"
#include "pdfsignaturewidget.h"
#include "testpdf.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Declared before the widget, so it is destroyed after it: the PDF and the stamp stay on disk
    // for as long as the widget lives, and the directory is removed on return.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("contratto.pdf"));
    const QString stamp = dir.filePath(QStringLiteral("timbro.png"));
    if (!TestPdf::writeA4(pdf, 3))
        return 1;
    QImage image(300, 150, QImage::Format_ARGB32);
    // An image made from a size and a format starts with undefined pixels. Without this fill the
    // area around the ellipse would hold random data instead of being transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 60, 160), 8));
    painter.drawEllipse(QRectF(10, 10, 280, 130));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("TIMBRO"));
    painter.end();
    image.save(stamp);

    PdfSignatureWidget widget;
    widget.resize(1100, 900);
    widget.setReason(QStringLiteral("Approvazione del contratto"));
    widget.setLocality(QStringLiteral("Roma"));
    widget.setStampImage(stamp);
    widget.enableRdnFormat(1, {QStringLiteral("commonName"), QStringLiteral("O")}, {});
    widget.enableCustomFormat(
        true, {QStringLiteral("Ruolo::Direttore"), QStringLiteral("::"), QStringLiteral("::")});
    // Connected before loadFile() is called, so the answer is caught whether it comes during that
    // call or later. The fields and the box need a loaded page to sit on, so they are added here
    // and not straight after the load.
    QObject::connect(&widget, &PdfSignatureWidget::documentLoaded, &widget, [&](bool ok) {
        if (!ok)
            return;
        widget.enableWidget(true);
        widget.addExistingSignature(1, QRectF(330, 700, 220, 70), true,
                                    QStringLiteral("FirmaRevisore"));
        widget.addExistingSignature(1, QRectF(60, 700, 220, 70), false,
                                    QStringLiteral("FirmaDirettore"));
        widget.placeSignature(QPointF(300, 560));
        widget.setStampImage(stamp);
        if (app.arguments().contains(QStringLiteral("--preview")))
            QTimer::singleShot(500,
                               widget.findChild<QPushButton *>(QStringLiteral("maximizeButton")),
                               &QPushButton::click);
    });
    widget.enableWidget(false);
    widget.loadFile(pdf);
    widget.show();
    // Single-shot timers count in milliseconds: without an argument 10 * 1000 gives 10000, and an
    // argument of 3 gives 3000.
    QTimer::singleShot((argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10) * 1000, &app,
                       &QApplication::quit);
    return app.exec();
}
