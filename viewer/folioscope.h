#pragma once

// The PDF viewer's window: one document page by page with a box over every signature
// field, one signature brought into view, and the requests of a local socket.

#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QRectF>
#include <QVariant>

#include "folioscopethread.h"

class PdfGraphicScene;
class QAction;
class QLabel;
class LocalConnection;
class LocalServer;
class QMovie;
class QSpinBox;
class Ui_Folioscope;

class Folioscope : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(FolioscopeThread *workerThread READ workerThread)
    Q_PROPERTY(QString pdfFilename READ pdfFilename WRITE setPdfFilename)

public:
    explicit Folioscope(QWidget *parent = nullptr);
    ~Folioscope() override;

    FolioscopeThread *workerThread() const { return worker; }
    QString pdfFilename() const { return pdfFileName; }
    void setPdfFilename(const QString &name) { pdfFileName = name; }
    void setSignatureIndex(int index) { signatureIndex = index; }
    void setVerifyEnabled(bool enabled) { verifyEnabled = enabled; }

    void openPdf(const QString &path);
    void enableSocket(const QString &name);

    // For the tests: what the window shows.
    PdfGraphicScene *pageScene() const { return scene; }
    bool isLoading() const { return loading; }
    int currentZoom() const { return zoomValue; }
    int minimumZoom() const { return zoomMinimum; }
    int maximumZoom() const { return zoomMaximum; }
    QString statusText() const;
    bool statusIsError() const { return statusError; }
    LocalServer *requestServer() const { return server; }
    // The uid a peer must have; the tests set another to act as a foreign peer.
    void setAllowedPeerUid(unsigned uid) { peerUidAllowed = uid; }

public Q_SLOTS:
    void onPdfSignaturesLoaded(QList<QVariant> result);
    void onDocumentLoaded(bool success);
    void onPageLoaded(int page);
    void onNextPageClicked();
    void onPrevPageClicked();
    void onCurrentPageChanged();
    void onZoomInClicked();
    void onZoomOutClicked();
    void onCurrentZoomChanged(int value);
    void onFitInViewClicked();
    void onScaleTo100Clicked();
    void onVerifySignaturesClicked();
    void zoom(int value);

private Q_SLOTS:
    void newViewerRequest();
    void clientDataReady();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setWaitingState();
    void showOpenFailure(const QString &text);
    void setStatus(const QString &text, bool error);
    void showSignaturesBar(bool show);
    void updateNavigation(int page);
    void drawSceneText(const QString &text);
    bool listen(const QString &name);
    void showSignatureResult();
    void finishLoading();

    FolioscopeThread *worker = nullptr;
    Ui_Folioscope *form = nullptr;
    bool shownOnce = false;
    bool firstFrameOut = false;
    QString fieldsAfterFirstFrame; // the document whose fields wait for the first frame
    PdfGraphicScene *scene = nullptr;
    LocalServer *server = nullptr;
    LocalConnection *client = nullptr;
    bool loading = false;
    // What an opening still waits for: the engine's fields and the rasterizer's document.
    bool signaturesPending = false;
    bool earlyDocument = false;
    bool documentShown = false;
    bool documentOk = false;
    bool firstPageReported = false;
    int signatureStatus = 0;
    bool verifyEnabled = true;
    QList<QVariant> fields;
    QList<QVariant> signedOnes;
    QString pdfFileName;
    QAction *nextAction = nullptr;
    QAction *prevAction = nullptr;
    QAction *zoomInAction = nullptr;
    QAction *zoomOutAction = nullptr;
    QAction *fitAction = nullptr;
    QAction *originalAction = nullptr;
    QSpinBox *pageBox = nullptr;
    QSpinBox *zoomBox = nullptr;
    QLabel *pageCountLabel = nullptr;
    QLabel *percentLabel = nullptr;
    QLabel *statusIcon = nullptr;
    QLabel *statusLabel = nullptr;
    QMovie *waitMovie = nullptr;
    QFont sceneFont;
    int zoomValue = 100;
    int zoomMinimum = 20;
    int zoomMaximum = 300;
    bool changingPage = false;
    int signatureIndex = -1;
    bool statusError = false;
    unsigned peerUidAllowed;
    int pendingHighlightPage = 0; // a socket request's box, shown once its page is rendered
    QRectF pendingHighlightRect;
};
