/*
 * Runs the PDF viewer's window: it opens a document, pages and zooms through it, marks its
 * signature fields and answers requests on a local socket. Opening needs two answers, the fields
 * from the worker thread and the page from the scene. With no signature asked for, both are sought
 * side by side and the later one calls finishLoading(); otherwise the page load waits for the
 * fields, which tell the page. The flags loading, earlyDocument, signaturesPending and
 * documentShown keep the two answers in step, and while loading is set new clients are told
 * "busy".
 */
#include "folioscope.h"

#include "filecheck.h"
#include "firstframe.h"
#include "folders.h"
#include "folioscopethread.h"
#include "localconnection.h"
#include "localserver.h"
#include "localsockets.h"
#include "pdfgraphicscene.h"
#include "raisewindow.h"
#include "resourcepixmap.h"
#include "startupprobe.h"
#include "ui_folioscope.h"
#include "viewerlogic.h"

#include <QEvent>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QMovie>
#include <QProcess>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>

#include <unistd.h>

#include <utility>

namespace {

const char *const RestrictedTip = QT_TRANSLATE_NOOP(
    "Folioscope", "Il documento ha permessi limitati o potrebbe essere protetto da password.");

// The box has no arrows of its own: the tool bar actions beside it do the stepping, and a value
// can still be typed.
QSpinBox *plainSpinBox(QWidget *parent, int minimum, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setSingleStep(1);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

} // namespace

Folioscope::Folioscope(QWidget *parent)
    : QMainWindow(parent), form(new Ui_Folioscope), peerUidAllowed(getuid())
{
    form->setupUi(this);
    // Not in the form: uic's icon would load every image plugin before the first frame.
    form->pushButton_signatures_verify->setIcon(resourceIcon(QStringLiteral(":/res/verify.png")));
    worker = FolioscopeThread::getInstance();

    scene = new PdfGraphicScene(this);
    scene->m_placingEnabled = false;
    form->pdfArea->setScene(scene);

    // One string serves as text and tool tip. QT_TR_NOOP only marks it for the translation tools;
    // the tr() in here looks it up at run time.
    auto action = [this](const char *icon, const char *tip) {
        auto *a = new QAction(resourceIcon(QString::fromLatin1(icon)), tr(tip), this);
        a->setToolTip(tr(tip));
        return a;
    };
    nextAction = action(":res/nextpage.png", QT_TR_NOOP("Successiva"));
    prevAction = action(":res/previouspage.png", QT_TR_NOOP("Precedente"));
    zoomInAction = action(":res/zoomin.png", QT_TR_NOOP("Ingrandisci"));
    zoomOutAction = action(":res/zoomout.png", QT_TR_NOOP("Riduci"));
    fitAction = action(":res/fit.png", QT_TR_NOOP("Adatta alla finestra"));
    originalAction = action(":res/scaleto.png", QT_TR_NOOP("Dimensioni originali"));

    pageBox = plainSpinBox(this, 1, 9999);
    pageCountLabel = new QLabel(this);
    form->toolBar_navigation->addAction(prevAction);
    form->toolBar_navigation->addAction(nextAction);
    form->toolBar_navigation->addWidget(pageBox);
    form->toolBar_navigation->addWidget(pageCountLabel);
    // Both stay off until updateNavigation() knows the page and the page count.
    prevAction->setEnabled(false);
    nextAction->setEnabled(false);

    zoomBox = plainSpinBox(this, zoomMinimum, zoomMaximum);
    // Set before valueChanged is connected below, so the starting value does not reach
    // onCurrentZoomChanged().
    zoomBox->setValue(zoomValue);
    percentLabel = new QLabel(QStringLiteral(" %"), this);
    form->toolBar_zoom->addAction(zoomInAction);
    form->toolBar_zoom->addAction(zoomOutAction);
    form->toolBar_zoom->addWidget(zoomBox);
    form->toolBar_zoom->addWidget(percentLabel);
    form->toolBar_zoom->addSeparator();
    form->toolBar_zoom->addAction(fitAction);
    form->toolBar_zoom->addAction(originalAction);

    statusIcon = new QLabel(this);
    statusLabel = new QLabel(this);
    // QLabel would otherwise guess the format and could render as rich text a message built from a
    // path, such as the refusal in openPdf().
    statusLabel->setTextFormat(Qt::PlainText);
    form->statusBar->addPermanentWidget(statusIcon, 0);
    form->statusBar->addPermanentWidget(statusLabel, 1);
    // The format named: no asking every image plugin whether it reads the file.
    waitMovie = new QMovie(QStringLiteral(":res/wait.gif"), QByteArrayLiteral("gif"), this);

    connect(worker, &FolioscopeThread::getPdfSignaturesEnd, this,
            &Folioscope::onPdfSignaturesLoaded);
    connect(scene, &PdfGraphicScene::fileLoaded, this, &Folioscope::onDocumentLoaded);
    connect(scene, &PdfGraphicScene::pageLoaded, this, &Folioscope::onPageLoaded);
    connect(nextAction, &QAction::triggered, this, &Folioscope::onNextPageClicked);
    connect(prevAction, &QAction::triggered, this, &Folioscope::onPrevPageClicked);
    // editingFinished and not valueChanged: updateNavigation() sets the box from code, which does
    // not send editingFinished, so showing a page's number does not ask for that page again.
    connect(pageBox, &QSpinBox::editingFinished, this, &Folioscope::onCurrentPageChanged);
    connect(zoomInAction, &QAction::triggered, this, &Folioscope::onZoomInClicked);
    connect(zoomOutAction, &QAction::triggered, this, &Folioscope::onZoomOutClicked);
    connect(fitAction, &QAction::triggered, this, &Folioscope::onFitInViewClicked);
    connect(originalAction, &QAction::triggered, this, &Folioscope::onScaleTo100Clicked);
    // valueChanged is sent for changes from code too, which is why the methods that set this box
    // block its signals meanwhile.
    connect(zoomBox, &QSpinBox::valueChanged, this, &Folioscope::onCurrentZoomChanged);
    connect(form->pushButton_signatures_verify, &QPushButton::clicked, this,
            &Folioscope::onVerifySignaturesClicked);

    form->widget_signatures_warn->hide();
    form->toolBar_navigation->setEnabled(false);
    form->toolBar_zoom->setEnabled(false);
    sceneFont.setWeight(QFont::Bold);
    sceneFont.setPointSize(10);
    setWindowIcon(resourceIcon(QStringLiteral(":icon.ico")));
    // The interpreter's start would compete with the first frame: a document whose first
    // page does not need the fields has them asked for right after it.
    afterFirstFrame(*this, [this] {
        // Set for good: from now on openPdf() asks the worker directly instead of storing the
        // path.
        firstFrameOut = true;
        // std::exchange empties the stored path while handing it over, so the request goes out
        // once.
        if (!fieldsAfterFirstFrame.isEmpty())
            worker->getPdfSignatures(std::exchange(fieldsAfterFirstFrame, QString()));
    });
}

Folioscope::~Folioscope()
{
    // The widgets belong to the window and go with it; only the object that holds their pointers
    // is deleted here.
    delete form;
}

QString Folioscope::statusText() const
{
    return statusLabel->text();
}

// Opens a path that was set before the window showed. shownOnce keeps a later show event, such as
// the one after minimizing, from loading the document again.
void Folioscope::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shownOnce)
        return;
    shownOnce = true;
    if (!pdfFileName.isEmpty())
        openPdf(pdfFileName);
}

void Folioscope::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Pdf Reader"));
        form->retranslateUi(this);
    }
    QMainWindow::changeEvent(event);
}

// Returns before the document is loaded: the results arrive in onPdfSignaturesLoaded() and
// onDocumentLoaded(), in either order. With signatureIndex at -1 page 1 is loaded at once; with 2
// only the fields are asked for here, and their answer starts the load.
void Folioscope::openPdf(const QString &path)
{
    // A device, a pipe or a folder would be read for ever by the engine and the
    // rasterizer: refused with its cause before either sees it.
    const FileCheck::Kind kind = FileCheck::inspect(path);
    // A missing file is let through, so its failure is reported by the load and not here.
    if (kind != FileCheck::Kind::Regular && kind != FileCheck::Kind::Missing) {
        pdfFileName = path;
        showOpenFailure(FileCheck::refusal(path, kind));
        return;
    }
    pdfFileName = path;
    setWaitingState();
    // Until finishLoading() clears this flag, newViewerRequest() turns new clients away.
    loading = true;
    signaturesPending = true;
    documentShown = false;
    // Without a signature to show, the first page does not depend on the fields: the
    // rasterizer starts beside the engine, and the marks are drawn when the fields arrive.
    earlyDocument = signatureIndex < 0;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Before the first frame the fields wait for it, unless the first page waits for them.
    fieldsAfterFirstFrame.clear();
    if (firstFrameOut || !earlyDocument)
        worker->getPdfSignatures(absolute);
    else
        fieldsAfterFirstFrame = absolute;
    if (earlyDocument)
        scene->loadFile(pdfFileName, 1);
}

// Takes away what the previous document left, so that the next one starts from an empty scene at
// 100 percent.
void Folioscope::setWaitingState()
{
    // A highlight still waiting would otherwise land on the page of the same number in the next
    // document.
    pendingHighlightPage = 0;
    scene->reset();
    scene->setSceneRect(QRectF());
    form->pdfArea->resetTransform();
    // zoom() scales by the ratio of the new value to zoomValue, so this must go back to 100
    // together with the view's transform.
    zoomValue = 100;
    zoomBox->blockSignals(true);
    zoomBox->setValue(100);
    zoomBox->blockSignals(false);
    drawSceneText(tr("Apertura del documento in corso..."));
    if (firstFrameOut) {
        statusIcon->setMovie(waitMovie);
        waitMovie->start();
    } else {
        startMovieAfterFirstFrame(*this, *statusIcon, *waitMovie);
    }
    statusLabel->setText(tr("Caricamento del documento in corso..."));
    statusError = false;
}

void Folioscope::drawSceneText(const QString &text)
{
    QGraphicsTextItem *item = scene->addText(text, sceneFont);
    item->setDefaultTextColor(Qt::white);
}

// Ends the waiting animation and takes the movie off the label before the picture is set. Without
// an error the empty pixmap clears the icon.
void Folioscope::setStatus(const QString &text, bool error)
{
    waitMovie->stop();
    statusIcon->setMovie(nullptr);
    statusLabel->setText(text);
    statusIcon->setPixmap(error ? resourcePixmap(QStringLiteral(":res/err.png")) : QPixmap());
    statusError = error;
}

// The answer holds the status first and the list of fields second. It then either starts the load
// that waited for it, finishes a document already shown, or leaves the finish to
// onDocumentLoaded().
void Folioscope::onPdfSignaturesLoaded(QList<QVariant> result)
{
    signaturesPending = false;
    if (!result.isEmpty())
        signatureStatus = result.at(0).toInt();
    // Both lists are emptied first, so an answer without fields does not leave those of the
    // previous document.
    fields.clear();
    signedOnes.clear();
    if (result.size() > 1)
        fields = result.at(1).toList();
    signedOnes = signedFields(fields);
    if (!earlyDocument) {
        // The page to open is the signature's: the document waited for the fields.
        const int page = startPage(fields, signatureIndex);
        // The waiting state resets the scene, which would drop a load already asked for.
        setWaitingState();
        documentShown = false;
        scene->loadFile(pdfFileName, page);
        return;
    }
    // If the page is not there yet, onDocumentLoaded() finds signaturesPending cleared and
    // finishes in its turn.
    if (documentShown)
        finishLoading();
}

void Folioscope::onDocumentLoaded(bool success)
{
    documentShown = true;
    documentOk = success;
    if (success) {
        // Reported for the first document that loads in this window, not for later ones.
        if (!firstPageReported) {
            firstPageReported = true;
            reportNextPaint(form->pdfArea->viewport(), "first-page");
        }
        setWindowTitle(pdfFileName);
        pageCountLabel->setText(QStringLiteral(" / %1").arg(scene->pageCount()));
        updateNavigation(scene->currentPage());
        onFitInViewClicked();
        form->toolBar_navigation->setEnabled(true);
        form->toolBar_zoom->setEnabled(true);
        form->statusBar->setToolTip(QString());
        setStatus(tr("Documento caricato correttamente"), false);
    } else {
        // A document whose page goes past the rasterizer's bounds opens, but cannot be shown.
        showOpenFailure(scene->rasterizer()->overLimits()
                            ? tr("Pagina non visualizzabile")
                            : tr("Si è verificato un errore nell'apertura del file."));
    }
    // Only a page loaded early, whose fields are still on their way, waits here. When the page
    // itself waited for the fields, their answer is already in.
    if (!(earlyDocument && signaturesPending))
        finishLoading();
}

// Both answers are in: the document is shown with the marks of its fields, or why there
// are none.
void Folioscope::finishLoading()
{
    earlyDocument = false;
    // From here on a new client is served again.
    loading = false;
    showSignatureResult();
}

// The engine's answer on the document shown: the marks of its fields, or why there are none.
void Folioscope::showSignatureResult()
{
    // The load has already shown its own error, so the message stays and status 24 only adds the
    // tool tip.
    if (!documentOk) {
        if (signatureStatus == 24)
            form->statusBar->setToolTip(tr(RestrictedTip));
        return;
    }
    if (signatureStatus == 0) {
        // This list and the parsed fields are read with the same index, so both must come from the
        // same `fields`, in its order.
        const QList<bool> highlighted = highlightedFields(fields, signatureIndex);
        const QList<SignatureField> parsed = signatureFields(fields);
        for (int i = 0; i < parsed.size(); ++i)
            scene->addSignatureBlock(parsed.at(i).page, parsed.at(i).rect, true, highlighted.at(i));
        // Fields alone do not bring up the bar: signedOnes must hold something too, and
        // verifyEnabled must be set.
        if (!fields.isEmpty() && !signedOnes.isEmpty() && verifyEnabled)
            showSignaturesBar(true);
    } else if (signatureStatus == 24) {
        // A status other than 0 draws no marks. The page stays on screen, and the message replaces
        // the success text set by onDocumentLoaded().
        form->statusBar->setToolTip(tr(RestrictedTip));
        setStatus(tr("Si è verificato un errore nel controllo delle firme pre-esistenti."), true);
    } else if (signatureStatus == 95) {
        setStatus(tr("Il pdf è malformato: impossibile verificare eventuali firme presenti"), true);
    } else {
        setStatus(tr("Si è verificato un errore nel controllo delle firme pre-esistenti."), true);
    }
}

// Shows the cause twice, in the status bar and in the scene where the page would be. The text is
// drawn after the reset, as in setWaitingState().
void Folioscope::showOpenFailure(const QString &text)
{
    setStatus(text, true);
    scene->reset();
    scene->setSceneRect(QRectF());
    drawSceneText(text);
    form->toolBar_navigation->setEnabled(false);
    form->toolBar_zoom->setEnabled(false);
}

void Folioscope::showSignaturesBar(bool show)
{
    // The sheet's picture is read by QPixmap(path), which asks every image plugin first:
    // set when the bar first shows, not before the window's first frame.
    if (show && form->widget_signatures_warn->styleSheet().isEmpty())
        form->widget_signatures_warn->setStyleSheet(QStringLiteral(
            "QWidget#widget_signatures_warn{background-image: url(:res/verify_back.png)}"));
    form->widget_signatures_warn->setVisible(show);
    // Showing or hiding the bar changes the room left for the page, so the page is fitted again.
    onFitInViewClicked();
}

// A page outside the document changes nothing. Of three pages, page 1 allows only the next one and
// page 3 only the previous one. This moves the controls only and does not load the page.
void Folioscope::updateNavigation(int page)
{
    if (page < 1 || page > scene->pageCount())
        return;
    pageBox->setValue(page);
    prevAction->setEnabled(page > 1);
    nextAction->setEnabled(page < scene->pageCount());
}

void Folioscope::onNextPageClicked()
{
    // The bar stays off until onPageLoaded(), so a second click cannot ask for another page while
    // this one is on its way.
    form->toolBar_navigation->setEnabled(false);
    scene->nextPage();
}

void Folioscope::onPrevPageClicked()
{
    form->toolBar_navigation->setEnabled(false);
    scene->prevPage();
}

void Folioscope::onCurrentPageChanged()
{
    if (changingPage)
        return;
    // Set before the bar is disabled: that takes the focus from the box, and a spin box sends
    // editingFinished when it loses focus, which would ask for the page twice.
    changingPage = true;
    form->toolBar_navigation->setEnabled(false);
    scene->setCurrentPage(pageBox->value());
}

// A negative page means that it could not be shown. The bar comes back in that case too, so the
// user can go to another page.
void Folioscope::onPageLoaded(int page)
{
    changingPage = false;
    form->toolBar_navigation->setEnabled(true);
    // pendingHighlightPage is 0 when nothing waits, hence the first test. It is cleared before the
    // highlight is drawn, so a later visit to the page does not repeat it.
    if (page > 0 && page == pendingHighlightPage) {
        pendingHighlightPage = 0;
        scene->highligthSignatureBlock(page, pendingHighlightRect);
    }
    if (page >= 0)
        updateNavigation(page);
    else
        setStatus(tr("Pagina non visualizzabile"), true);
}

void Folioscope::zoom(int value)
{
    if (value != zoomValue) {
        // scale() multiplies the transform already in place, so the factor is relative: from 80 to
        // 100 it is 1.25.
        const double factor = double(value) / double(zoomValue);
        form->pdfArea->scale(factor, factor);
        zoomValue = value;
    }
    // The box clamps what it shows; its own change signal must not zoom a second time.
    zoomBox->blockSignals(true);
    zoomBox->setValue(value);
    zoomBox->blockSignals(false);
}

void Folioscope::onZoomInClicked()
{
    zoom(zoomValue + 10);
}

void Folioscope::onZoomOutClicked()
{
    // The second test keeps the result at 1 or more: 11 gives 1, while 10 stays as it is.
    if (zoomValue >= zoomMinimum && zoomValue > 10)
        zoom(zoomValue - 10);
}

void Folioscope::onCurrentZoomChanged(int value)
{
    if (value >= zoomMinimum && value <= zoomMaximum)
        zoom(value);
}

void Folioscope::onScaleTo100Clicked()
{
    zoom(100);
}

// fitInView() has already scaled the view, so zoomValue is worked out to match and zoom() is not
// called. The longer side of the scene decides: a scene 600 by 800 in a view 400 high gives 50,
// and one 800 by 600 in a view 1000 wide gives 125.
void Folioscope::onFitInViewClicked()
{
    QGraphicsPixmapItem *item = scene->currentPageItem();
    if (!item)
        return;
    form->pdfArea->fitInView(item, Qt::KeepAspectRatio);
    const QRectF rect = scene->sceneRect();
    // An empty scene rectangle has no side to divide by; zoomValue stays as it was.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const QWidget *view = form->pdfArea;
    if (rect.height() > rect.width())
        zoomValue = int(100.0 * view->height() / rect.height());
    else
        zoomValue = int(100.0 * view->width() / rect.width());
    // The limits widen to take in the fitted value: with a minimum of 50, a fit of 30 lowers it to
    // 30. Without this the box would show the limit instead of the real zoom.
    if (zoomValue < zoomMinimum) {
        zoomMinimum = zoomValue;
        zoomBox->setMinimum(zoomMinimum);
    }
    if (zoomValue > zoomMaximum) {
        zoomMaximum = zoomValue;
        zoomBox->setMaximum(zoomMaximum);
    }
    zoomBox->blockSignals(true);
    zoomBox->setValue(zoomValue);
    zoomBox->blockSignals(false);
}

void Folioscope::onVerifySignaturesClicked()
{
    // Started detached, so the verification goes on after this window closes.
    QProcess::startDetached(applicationPath(QStringLiteral("verify")), {pdfFileName});
}

// The request socket ------------------------------------------------------

void Folioscope::enableSocket(const QString &name)
{
    // The first name stays: a later call changes nothing.
    if (server)
        return;
    server = new LocalServer(this);
    // Connected before listening starts, so the first client finds its slot in place.
    connect(server, &LocalServer::newConnection, this, &Folioscope::newViewerRequest);
    listen(name);
}

bool Folioscope::listen(const QString &name)
{
    return listenPrivately(*server, name);
}

void Folioscope::newViewerRequest()
{
    // One signal may stand for several waiting clients, so the queue is emptied.
    while (LocalConnection *socket = server->nextPendingConnection()) {
        // Only a process whose user id is peerUidAllowed, taken from getuid(), is served; another
        // one is dropped before its data is read.
        if (peerUid(socket) != long(peerUidAllowed)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (loading) {
            // Connected first: with nothing left to send the connection ends at once.
            connect(socket, &LocalConnection::disconnected, socket, &QObject::deleteLater);
            socket->write("busy");
            socket->flush();
            socket->disconnectFromServer();
            continue;
        }
        client = socket;
        connect(socket, &QIODevice::readyRead, this, &Folioscope::clientDataReady);
        connect(socket, &LocalConnection::disconnected, socket, &QObject::deleteLater);
        // `client` holds the latest connection. If B arrives while A is open, the end of A must
        // not clear the pointer, which by then is B's.
        connect(socket, &QObject::destroyed, this, [this, socket] {
            if (client == socket)
                client = nullptr;
        });
    }
}

// Takes the connection from sender() and not from `client`, which may already be a later one.
void Folioscope::clientDataReady()
{
    auto *socket = qobject_cast<LocalConnection *>(sender());
    if (!socket)
        return;
    // One read is one request; the connection serves nothing after it.
    disconnect(socket, &QIODevice::readyRead, this, &Folioscope::clientDataReady);
    // One byte more than allowed is asked for, so a request that is too long shows by its size.
    const QByteArray data = socket->read(ViewerRequest::MaxSize + 1);
    // Nothing has arrived yet: the signal is connected again and the request is still awaited.
    if (data.isEmpty()) {
        connect(socket, &QIODevice::readyRead, this, &Folioscope::clientDataReady);
        return;
    }
    // Too long, or with more data behind it: the connection is dropped without an answer and the
    // window is not raised.
    if (data.size() > ViewerRequest::MaxSize || socket->bytesAvailable() > 0) {
        socket->abort();
        return;
    }
    raiseWindow(*this);
    const ViewerRequest request = ViewerRequest::parse(data);
    if (request.show) {
        // Stored before openPdf(), which reads it to decide whether the first page waits for the
        // fields.
        signatureIndex = request.signatureIndex;
        // Absolute paths are compared, so "a.pdf" and its full path are one document and are not
        // loaded twice. The second test tells an empty path from a named one.
        if (QFileInfo(request.path).absoluteFilePath() != QFileInfo(pdfFileName).absoluteFilePath()
            || request.path.isEmpty() != pdfFileName.isEmpty()) {
            pdfFileName = request.path;
            if (!pdfFileName.isEmpty())
                openPdf(pdfFileName);
        } else if (signatureIndex >= 0) {
            // The document is already open, so its stored fields are searched; an index without a
            // field leaves the page as it is.
            const int at = fieldForIndex(fields, signatureIndex);
            if (at >= 0) {
                const SignatureField field = SignatureField::fromVariant(fields.at(at));
                updateNavigation(field.page);
                if (scene->pageItem(field.page)) {
                    scene->highligthSignatureBlock(field.page, field.rect);
                } else {
                    // The scene highlights only on a rendered page: render it first.
                    pendingHighlightPage = field.page;
                    // Page and rectangle are both stored before setCurrentPage(), so
                    // onPageLoaded() finds them even if it runs within that call.
                    pendingHighlightRect = field.rect;
                    scene->setCurrentPage(field.page);
                }
            }
        }
    }
    // "ok" means that the request was taken: a document opened above may still be loading.
    socket->write("ok");
    socket->flush();
    socket->disconnectFromServer();
}
