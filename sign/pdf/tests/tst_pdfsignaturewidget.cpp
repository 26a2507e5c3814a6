/*
 * Builds a handful of PDF and PNG files in a temporary directory, then drives a signature widget
 * through its named child controls and compares labels, button states and the placed box with
 * exact values. Loading and page changes finish later, through the event loop, so tests wait on a
 * signal or poll a control before checking results, while effects expected at once are compared
 * straight after the call. The PDFs are shared by the tests and created once before them; widgets
 * are local to each test, so no form state carries over. Data-driven tests take their expectations
 * from the matching _data slot.
 */
#include "pdfgraphicscene.h"
#include "pdfpreviewdialog.h"
#include "pdfsignaturewidget.h"
#include "testpdf.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using TestSupport::findByName;

// The signature widget over pages the real Inkrill.exe renders, driven through its form.
class TestPdfSignatureWidget : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Full paths filled in by initTestCase, so they are usable only from test bodies. The loading
    // test rebuilds the same paths from a base name instead, which is how it also reaches
    // nested.pdf, which has no member here.
    QString five, one, broken;

    // Looks a control up by object name and ends the whole run through qFatal when there is none.
    // Callers therefore dereference the result without a null check, and renaming a control in the
    // form stops the run with the missing name rather than failing one comparison.
    template<typename T = QWidget> static T *child(QWidget *widget, const char *name)
    {
        T *found = findByName<T>(widget, QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }

    // Loads a file and reports whether the widget announced success within a minute. False covers
    // both a timeout and a load that ended with false.
    static bool load(PdfSignatureWidget &widget, const QString &file)
    {
        QSignalSpy loaded(&widget, &PdfSignatureWidget::documentLoaded);
        widget.loadFile(file);
        // wait() counts only emissions that arrive after it starts, so this relies on
        // documentLoaded being emitted later from the event loop. If loadFile emitted it before
        // returning, the wait would run to its timeout and report failure.
        return loaded.wait(60000) && loaded.at(0).at(0).toBool();
    }

    // A PNG of that many pixels, padded to exactly `bytes` bytes.
    QString stamp(const QSize &size, qint64 bytes, const QString &name)
    {
        const QString path = dir.filePath(name);
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(20, 60, 160));
        if (!image.save(path, "PNG"))
            return {};
        QFile file(path);
        // In Append mode the size is that of the PNG just saved. If the encoded image is already
        // larger than the requested size it cannot be padded, and an empty path tells the caller
        // so.
        if (!file.open(QIODevice::Append) || file.size() > bytes)
            return {};
        // A PNG ends at its own end chunk, so zeros after it change the file size without changing
        // the decoded image. This lets pixel size and byte size be tested independently. The
        // destructor closes and flushes the file before the caller measures it.
        file.write(QByteArray(bytes - file.size(), '\0'));
        return path;
    }

private Q_SLOTS:
    void initMain() { TestSupport::pinEnvironment(); }

    void initTestCase()
    {
        QVERIFY(dir.isValid());
        five = dir.filePath(QStringLiteral("five.pdf"));
        one = dir.filePath(QStringLiteral("one.pdf"));
        broken = dir.filePath(QStringLiteral("broken.pdf"));
        QVERIFY(TestPdf::writeA4(five, 5));
        QVERIFY(TestPdf::writeA4(one, 1));
        // The nesting of 300000 states is what the loading test uses to make a page fail to
        // render, as opposed to broken.pdf, which is not a PDF at all.
        QVERIFY(TestPdf::writeContent(dir.filePath(QStringLiteral("nested.pdf")),
                                      TestPdf::nestedStates(300000)));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a pdf");
    }

    // The file column holds a base name; the test appends .pdf. The prev and next columns describe
    // the state right after loading, when page 1 is shown: prev is off in each row, and next is on
    // only when there is a second page.
    void loading_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("prev");
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("message");
        const QString loaded = QStringLiteral("Documento caricato correttamente");
        QTest::newRow("five pages") << "five" << true << "/ 5" << false << true << loaded;
        QTest::newRow("one page") << "one" << true << "/ 1" << false << false << loaded;
        QTest::newRow("not a PDF") << "broken" << false << "/ 0" << false << false
                                   << "Errore nel caricamento del documento";
#if !defined(__SANITIZE_ADDRESS__) // its shadow needs more address space than the limit
        // A page that cannot be rendered makes the whole load count as failed: the total stays at
        // 0 and the page size is empty, as for a file that is not a PDF. Only the message tells
        // the two apart.
        QTest::newRow("a page past the rasterizer's memory")
            << "nested" << false << "/ 0" << false << false << "Pagina non visualizzabile";
#endif
    }
    void loading()
    {
        QFETCH(QString, file);
        QFETCH(bool, success);
        QFETCH(QString, total);
        QFETCH(bool, prev);
        QFETCH(bool, next);
        QFETCH(QString, message);
        PdfSignatureWidget widget;
        QCOMPARE(child<QLabel>(&widget, "label_wait")->text(),
                 QStringLiteral("Caricamento del documento in corso"));
        QSignalSpy loaded(&widget, &PdfSignatureWidget::documentLoaded);
        widget.loadFile(dir.filePath(file + QLatin1String(".pdf")));
        // Checked before the wait, while the load is still running. The widget is never shown, so
        // isVisible() would be false for each child; isHidden() reports whether the child itself
        // was hidden, which is what these tests need.
        QVERIFY(!child<QProgressBar>(&widget, "progressBar")->isHidden());
        QVERIFY(loaded.wait(60000));
        QCOMPARE(loaded.at(0).at(0).toBool(), success);
        QCOMPARE(child<QLabel>(&widget, "label_wait")->text(), message);
        QVERIFY(child<QProgressBar>(&widget, "progressBar")->isHidden());
        QCOMPARE(child<QLabel>(&widget, "totalPagesLabel")->text(), total);
        QCOMPARE(child<QToolButton>(&widget, "prevBtn")->isEnabled(), prev);
        QCOMPARE(child<QToolButton>(&widget, "nextBtn")->isEnabled(), next);
        QCOMPARE(child<QSpinBox>(&widget, "currentPageSpinbox")->isEnabled(), success);
        // 595 x 842 is A4 in whole points, the unit used by the placement rectangles in the other
        // tests. A failed load leaves 0 x 0.
        QCOMPARE(widget.pageSize(), success ? QSize(595, 842) : QSize(0, 0));
        // The file name is kept even when loading failed.
        QCOMPARE(widget.pdfFilename(), dir.filePath(file + QLatin1String(".pdf")));
        QCOMPARE(widget.fieldText(), QString());
        QVERIFY(child<QComboBox>(&widget, "comboBox_sigFields")->isHidden());
        QVERIFY(child<QCheckBox>(&widget, "checkBox_sigFields")->isHidden());
    }

    void navigation()
    {
        PdfSignatureWidget widget;
        QVERIFY(load(widget, five));
        QSignalSpy placed(&widget, &PdfSignatureWidget::signaturePlaced);
        widget.placeSignature(QPointF(300, 400));
        QVERIFY(!placed.isEmpty());
        QCOMPARE(widget.page, 1);
        // The 250 x 80 box is centred on the given point: 300 - 125 = 175 and 400 - 40 = 360 in
        // scene coordinates, where y grows downwards. The widget's rect holds the top edge
        // measured from the bottom of the page instead: 842 - 360 = 482.
        QCOMPARE(widget.rect, QRectF(175, 482, 250, 80));
        QCOMPARE(widget.signatureSceneRect(), QRectF(175, 360, 250, 80));

        auto *next = child<QToolButton>(&widget, "nextBtn");
        auto *prev = child<QToolButton>(&widget, "prevBtn");
        auto *spin = child<QSpinBox>(&widget, "currentPageSpinbox");
        auto *label = child<QLabel>(&widget, "label_wait");
        // The click must switch the label and disable both buttons at once, before the new page
        // arrives. That is what blocks a second request while the first is running.
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("Caricamento della pagina in corso"));
        QVERIFY(!next->isEnabled() && !prev->isEnabled());
        // A number typed while the page is on its way is ignored.
        spin->setValue(4);
        QTest::keyClick(spin, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("Pagina caricata correttamente"),
                                  60000);
        QCOMPARE(widget.scene()->currentPage(), 2);
        QCOMPARE(spin->value(), 2);
        QVERIFY(next->isEnabled() && prev->isEnabled());
        QCOMPARE(widget.page, 2); // the box follows the page shown

        // A number beyond the document: the key is taken, the page stays.
        spin->setValue(9);
        QTest::keyClick(spin, Qt::Key_Return);
        // No wait here: the refusal has to be immediate, with the spin box put back to the page
        // shown and the label left as it was.
        QCOMPARE(widget.scene()->currentPage(), 2);
        QCOMPARE(spin->value(), 2);
        QCOMPARE(label->text(), QStringLiteral("Pagina caricata correttamente"));

        spin->setValue(5);
        // The keypad's Enter is a different key code from Return, so it is tried separately.
        QTest::keyClick(spin, Qt::Key_Enter, Qt::KeypadModifier);
        // Polling prev works because both buttons are disabled as soon as a page is requested, so
        // prev being enabled again means page 5 has arrived. Polling next would time out, since it
        // stays disabled on the last page.
        QTRY_VERIFY_WITH_TIMEOUT(prev->isEnabled(), 60000);
        QCOMPARE(widget.scene()->currentPage(), 5);
        QVERIFY(!next->isEnabled());

        // A negative number counts back from the end: with five pages -1 is page 5, so -4 gives 5
        // + 1 - 4 = 2.
        widget.setPage(-4);
        QTRY_COMPARE_WITH_TIMEOUT(spin->value(), 2, 60000);
    }

    void allPages()
    {
        PdfSignatureWidget widget;
        QVERIFY(load(widget, five));
        auto *all = child<QCheckBox>(&widget, "checkBox_all_pages");
        widget.placeSignature(QPointF(300, 400));
        QTest::mouseClick(all, Qt::LeftButton);
        // Signing every page is expressed as a page number one past the end, 5 + 1 = 6. Code that
        // reads page must not treat it as a page that can be shown.
        QCOMPARE(widget.page, 6);
        // Moving the box while the option is ticked must not replace the 6 with the page shown.
        // Unticking then brings back page 1, which is still on display.
        widget.placeSignature(QPointF(200, 200));
        QCOMPARE(widget.page, 6);
        QTest::mouseClick(all, Qt::LeftButton);
        QCOMPARE(widget.page, 1);
    }

    void existingFields()
    {
        PdfSignatureWidget widget;
        QVERIFY(load(widget, five));
        widget.placeSignature(QPointF(300, 400));
        widget.addExistingSignature(3, QRectF(100, 600, 200, 60), false, QStringLiteral("Firma1"));
        // The entry passed with true is left out of the choices. Three calls therefore give three
        // combo entries: the "..." placeholder and the two fields passed with false.
        widget.addExistingSignature(2, QRectF(100, 100, 200, 60), true, QStringLiteral("Firmata"));
        widget.addExistingSignature(1, QRectF(300, 700, 200, 60), false, QStringLiteral("Firma2"));
        auto *combo = child<QComboBox>(&widget, "comboBox_sigFields");
        auto *choose = child<QCheckBox>(&widget, "checkBox_sigFields");
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QStringLiteral("..."));
        QCOMPARE(combo->itemText(1), QStringLiteral("Firma1"));
        QCOMPARE(combo->itemText(2), QStringLiteral("Firma2"));
        QVERIFY(!combo->isHidden() && !choose->isHidden());
        QVERIFY(!combo->isEnabled());

        // Ticking the box hands page control to the field list: the combo becomes usable, while
        // the next button and the page number are locked.
        choose->setChecked(true);
        QVERIFY(combo->isEnabled());
        QVERIFY(!child<QToolButton>(&widget, "nextBtn")->isEnabled());
        QVERIFY(!child<QSpinBox>(&widget, "currentPageSpinbox")->isEnabled());
        combo->setCurrentIndex(1);
        QCOMPARE(widget.fieldText(), QStringLiteral("Firma1"));
        // An existing field brings its own position, so the freely placed box is hidden at once.
        // The scene then moves to the field's page, 3 here, which takes a render and has to be
        // polled.
        QVERIFY(!widget.scene()->signatureItem()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(widget.scene()->currentPage(), 3, 60000);
        QTRY_VERIFY(widget.scene()->currentPageItem());
        QVERIFY(!child<QToolButton>(&widget, "nextBtn")->isEnabled()); // still choosing
        // The placeholder means no field: the name becomes empty and the placed box is visible
        // again. Unticking the checkbox further down has the same effect even with a field still
        // selected.
        combo->setCurrentIndex(0);
        QCOMPARE(widget.fieldText(), QString());
        QVERIFY(widget.scene()->signatureItem()->isVisible());
        combo->setCurrentIndex(2);
        QCOMPARE(widget.fieldText(), QStringLiteral("Firma2"));
        choose->setChecked(false);
        QCOMPARE(widget.fieldText(), QString());
        QVERIFY(widget.scene()->signatureItem()->isVisible());
        QVERIFY(child<QSpinBox>(&widget, "currentPageSpinbox")->isEnabled());

        // A reset forgets the fields: nothing stale can be chosen, nothing to step through.
        choose->setChecked(true);
        // The checkbox was ticked just before so that the reset has a choice to undo. Afterwards
        // the combo keeps its placeholder alone and page is 0, which is no valid page since
        // numbering starts at 1.
        widget.resetData();
        QCOMPARE(combo->count(), 1);
        QVERIFY(combo->isHidden() && choose->isHidden() && !choose->isChecked());
        QCOMPARE(widget.fieldText(), QString());
        QCOMPARE(widget.page, 0);
        QVERIFY(!child<QToolButton>(&widget, "nextBtn")->isEnabled());
        QVERIFY(!child<QToolButton>(&widget, "prevBtn")->isEnabled());
        QVERIFY(!child<QSpinBox>(&widget, "currentPageSpinbox")->isEnabled());
        QVERIFY(widget.scene()->items().isEmpty());
        // Loading another document after a reset must work on the same widget and must not bring
        // the old fields back.
        QVERIFY(load(widget, one));
        QCOMPARE(combo->count(), 1);
        QVERIFY(child<QSpinBox>(&widget, "currentPageSpinbox")->isEnabled());
    }

    void stampLimits_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("accepted");
        // Both limits are inclusive: 1024 x 768 pixels and 2097152 bytes, which is 2 x 1024 x
        // 1024. The next three rows each exceed a single limit by one, so a failure points at the
        // comparison concerned.
        QTest::newRow("exactly at the limits") << QSize(1024, 768) << qint64(2097152) << true;
        QTest::newRow("one byte more") << QSize(1024, 768) << qint64(2097153) << false;
        QTest::newRow("one pixel wider") << QSize(1025, 768) << qint64(5000) << false;
        QTest::newRow("one pixel higher") << QSize(1024, 769) << qint64(5000) << false;
        QTest::newRow("small") << QSize(300, 120) << qint64(3000) << true;
        // An invalid QSize tells the test to write plain text instead of a PNG. Such a file is
        // accepted, and the image size then reads 0 x 0.
        QTest::newRow("not an image") << QSize() << qint64(100) << true;
    }
    void stampLimits()
    {
        QFETCH(QSize, pixels);
        QFETCH(qint64, bytes);
        QFETCH(bool, accepted);
        QString path;
        if (pixels.isValid()) {
            path = stamp(pixels, bytes, QString::fromLatin1(QTest::currentDataTag()) + ".png");
        } else {
            path = dir.filePath(QStringLiteral("text.png"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(bytes, 'x'));
        }
        QVERIFY(!path.isEmpty());
        QCOMPARE(QFileInfo(path).size(), bytes);

        PdfSignatureWidget widget;
        QVERIFY(load(widget, one));
        widget.placeSignature(QPointF(300, 400));
        // A stamp is set beforehand so that a refusal can be told from a reset: a refused file
        // must leave this path and its 40 x 20 size in place.
        const QString previous = stamp(QSize(40, 20), 400, QStringLiteral("previous.png"));
        widget.setStampImage(previous);
        QCOMPARE(widget.imageSize, QSize(40, 20));
        std::shared_ptr<bool> warned;
        // The answer has to be arranged before the call, because the warning opens inside
        // chooseStampFile and would otherwise wait for a click. The flag is read afterwards to
        // prove that the warning appeared.
        if (!accepted)
            warned = TestSupport::answerNextModal(QStringLiteral("OK"));
        QCOMPARE(widget.chooseStampFile(path), accepted);
        QCOMPARE(widget.imageFilename(), accepted ? path : previous);
        QCOMPARE(child<QLineEdit>(&widget, "printEdit")->text(), widget.imageFilename());
        QCOMPARE(widget.imageSize,
                 accepted ? (pixels.isValid() ? pixels : QSize(0, 0)) : QSize(40, 20));
        if (!accepted)
            QVERIFY(*warned);
        QVERIFY(widget.isEnabled());
    }

    void subjectAttributes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("rdn");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("hidden"); // object names of hidden boxes
        const QStringList none;
        // The disabled common name is dropped from the chosen list and its box is hidden, although
        // the caller asked for it.
        QTest::newRow("disabled common name")
            << 1 << QStringList{"commonName", "O"} << QStringList{"commonName"} << QStringList{"O"}
            << QStringList{"checkBox_CN"};
        // Two exceptions to the row above: a disabled date is hidden but stays chosen, and a
        // disabled O keeps its box visible.
        QTest::newRow("date disabled yet ticked")
            << 1 << QStringList{"C", "date"} << QStringList{"date", "O"} << QStringList{"C", "date"}
            << QStringList{"checkBox_date"};
        QTest::newRow("keys are case-sensitive")
            << 1 << QStringList{"CommonName", "e"} << none << none << none;
        // The chosen list comes back in a fixed order, common name first and C last, whatever
        // order was passed in. The email entry is missing because it is disabled.
        QTest::newRow("every attribute")
            << 1 << QStringList{"C", "email", "E", "serialNumber", "T", "OU", "O", "commonName"}
            << QStringList{"email"}
            << QStringList{"commonName", "O", "OU", "T", "serialNumber", "E", "C"}
            << QStringList{"checkBox_san_email"};
    }
    void subjectAttributes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, rdn);
        QFETCH(QStringList, disabled);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, hidden);
        PdfSignatureWidget widget;
        widget.enableRdnFormat(mode, rdn, disabled);
        QVERIFY(!child(&widget, "label_rdn")->isHidden());
        QVERIFY(!child(&widget, "scrollArea_rdn")->isHidden());
        QCOMPARE(widget.rdnFieldList(), chosen);
        // The disabled list is returned as it was given, in the same order, including entries that
        // hid no box.
        QCOMPARE(widget.disabledRdnFields(), disabled);
        for (const char *name :
             {"checkBox_CN", "checkBox_O", "checkBox_OU", "checkBox_T", "checkBox_SerialNumber",
              "checkBox_E", "checkBox_san_email", "checkBox_C", "checkBox_date"})
            QCOMPARE(child(&widget, name)->isHidden(), hidden.contains(QLatin1String(name)));
        // Mode 0 hides the whole group even though the same attributes are passed again.
        widget.enableRdnFormat(0, rdn, disabled);
        QVERIFY(child(&widget, "label_rdn")->isHidden());
        QVERIFY(child(&widget, "checkBox_date")->isHidden());
    }

    void customFields()
    {
        PdfSignatureWidget widget;
        QVERIFY(child(&widget, "groupBox_custom")->isHidden());
        // There are three rows, each reported as key::value, so an empty row still yields the bare
        // separator and the list keeps its length.
        QCOMPARE(widget.customFieldsList(), QStringList({"::", "::", "::"}));
        // Covers uneven input: a third part after the value is dropped, a key without a separator
        // gets an empty value, and the missing third entry leaves an empty but visible row.
        widget.enableCustomFormat(true, {"Ruolo::Direttore::extra", "solo chiave"});
        QVERIFY(!child(&widget, "groupBox_custom")->isHidden());
        QVERIFY(!child(&widget, "lineEdit_customValue3")->isHidden());
        QCOMPARE(widget.customFieldsList(),
                 QStringList({"Ruolo::Direttore", "solo chiave::", "::"}));
        // With false the group is hidden and the new texts are ignored, so the first row keeps the
        // value from the earlier call.
        widget.enableCustomFormat(false, {"a::b", "c::d", "e::f"});
        QVERIFY(child(&widget, "groupBox_custom")->isHidden());
        QCOMPARE(widget.customFieldsList().at(0), QStringLiteral("Ruolo::Direttore"));
    }

    // The enlarged view shares the scene: a placement there is the widget's; the
    // appearance comes back when it closes, custom fields only when they are shown.
    void enlargedPreview_data()
    {
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("customShown");
        QTest::newRow("unchanged") << false << true;
        QTest::newRow("changed") << true << true;
        QTest::newRow("changed, custom fields hidden") << true << false;
    }
    void enlargedPreview()
    {
        QFETCH(bool, changes);
        QFETCH(bool, customShown);
        PdfSignatureWidget widget;
        QVERIFY(load(widget, five));
        widget.placeSignature(QPointF(300, 400));
        widget.setReason(QStringLiteral("Approvazione"));
        widget.setLocality(QStringLiteral("Roma"));
        const QString first = stamp(QSize(60, 30), 500, QStringLiteral("first.png"));
        const QString second = stamp(QSize(90, 30), 500, QStringLiteral("second.png"));
        widget.setStampImage(first);
        widget.enableRdnFormat(1, {"commonName", "O"}, {});
        if (customShown)
            widget.enableCustomFormat(true, {"k1::v1", "::", "::"});
        auto *maximize = child<QPushButton>(&widget, "maximizeButton");
        QVERIFY(!maximize->isHidden());
        QVERIFY(child<QPushButton>(&widget, "closeButton")->isHidden());
        const QRectF before = widget.rect;

        bool seen = false;
        QString failure;
        // The click on maximize further down does not return until the dialog closes, so the
        // checks are queued first and run inside the dialog's own event loop. Capturing locals by
        // reference works because this function is still on the stack then.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<PdfPreviewDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                failure = QStringLiteral("no dialog");
                return;
            }
            seen = true;
            PdfSignatureWidget *inner = dialog->pdfSigWidget();
            // Mismatches are stored in a string rather than checked with QVERIFY, which would only
            // leave the lambda and keep the dialog open, blocking the test. For the same reason
            // the code carries on to the close button after a mismatch.
            if (dialog->windowTitle() != five || inner->scene() != widget.scene()
                || !inner->previewMode || inner->reason() != QLatin1String("Approvazione")
                || inner->imageFilename() != first
                || inner->rdnFieldList() != QStringList({"commonName", "O"})
                || child<QPushButton>(inner, "closeButton")->isHidden()
                || !child<QPushButton>(inner, "maximizeButton")->isHidden()
                || child<QLabel>(inner, "totalPagesLabel")->text() != QLatin1String("/ 5")
                || child<QLabel>(inner, "label_wait")->text()
                       != QLatin1String("Pagina caricata correttamente")
                || child(inner, "groupBox_custom")->isHidden() == customShown
                || dialog->size() != QSize(799, 630))
                failure = QStringLiteral("the enlarged view does not show the widget's values");
            QEvent change(QEvent::LanguageChange);
            // The title is overwritten first so that the language change has something visible to
            // restore. The form's own text is "Dialog", not the file path set when the view
            // opened.
            dialog->setWindowTitle(QStringLiteral("x"));
            QApplication::sendEvent(dialog, &change);
            if (dialog->windowTitle() != QLatin1String("Dialog"))
                failure = QStringLiteral("title after a language change");
            if (changes) {
                inner->setReason(QStringLiteral("Presa visione"));
                inner->setLocality(QStringLiteral("Milano"));
                inner->chooseStampFile(second);
                inner->enableRdnFormat(1, {"C"}, {"commonName"});
                inner->enableCustomFormat(true, {"k2::v2", "::", "::"});
                inner->placeSignature(QPointF(100, 100));
            }
            QTest::mouseClick(child<QPushButton>(inner, "closeButton"), Qt::LeftButton);
        });
        QTest::mouseClick(maximize, Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(widget.reason(),
                 changes ? QStringLiteral("Presa visione") : QStringLiteral("Approvazione"));
        QCOMPARE(widget.locality(), changes ? QStringLiteral("Milano") : QStringLiteral("Roma"));
        QCOMPARE(widget.imageFilename(), changes ? second : first);
        QCOMPARE(child<QLineEdit>(&widget, "printEdit")->text(), widget.imageFilename());
        QCOMPARE(widget.rdnFieldList(),
                 changes ? QStringList({"C"}) : QStringList({"commonName", "O"}));
        // When the outer widget hides its custom fields, the k2::v2 entered in the enlarged view
        // is not carried back and its first row stays empty.
        QCOMPARE(widget.customFieldsList().at(0),
                 customShown ? (changes ? QStringLiteral("k2::v2") : QStringLiteral("k1::v1"))
                             : QStringLiteral("::"));
        // Centring on (100, 100) would put the left edge at 100 - 125 = -25, so it is held at 0.
        // The top is 100 - 40 = 60, giving 842 - 60 = 782 from the bottom of the page.
        QCOMPARE(widget.rect, changes ? QRectF(0, 782, 250, 80) : before);
        if (changes)
            QCOMPARE(widget.imageSize, QSize(90, 30));
        // The shared scene must still hold the box as a child of the page item after the dialog is
        // gone.
        QCOMPARE(widget.scene()->signatureItem()->parentItem(), widget.scene()->currentPageItem());
    }

    // A language change applies the form's own texts again, until the next update.
    void languageChange()
    {
        PdfSignatureWidget widget;
        QVERIFY(load(widget, five));
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers the event before returning, so the texts can be compared at once. The
        // total falls back to "/ 0" although five pages are loaded.
        QApplication::sendEvent(&widget, &change);
        QCOMPARE(child<QLabel>(&widget, "label_wait")->text(),
                 QStringLiteral("Documento caricato"));
        QCOMPARE(child<QLabel>(&widget, "totalPagesLabel")->text(), QStringLiteral("/ 0"));
        QCOMPARE(child<QCheckBox>(&widget, "checkBox_all_pages")->text(),
                 QStringLiteral("Firma tutte le pagine"));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because a Q_OBJECT class defined in a .cpp file has no header from which its meta-object code
// could be built separately.
QTEST_MAIN(TestPdfSignatureWidget)
#include "tst_pdfsignaturewidget.moc"
