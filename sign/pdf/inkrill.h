#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>

// File name of the page rasterizer in the program folder.
extern const QString DEFAULT_TOOL;

// Client of the outside page rasterizer: one child process per request, whose output
// becomes the page count or one whole binary PPM page image.
class Inkrill : public QObject {
    Q_OBJECT

public:
    Inkrill(QObject *parent, const QString &tool);
    ~Inkrill() override;

    // How long a page-image request waits for the one still running before killing it.
    void setWaitLimit(int msecs) { m_waitLimit = msecs; }
    int waitLimit() const { return m_waitLimit; }

public Q_SLOTS:
    void getPageCount(const QString &file);
    void rasterizeFile(const QString &file, int page = 1, int resolution = 72);

Q_SIGNALS:
    void pageCountReceived(int pageCount);
    void pageDataRead(const QByteArray &ppmData, int page);

private Q_SLOTS:
    void rasterizerDataReady();
    void rasterizerFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void rasterizerError(QProcess::ProcessError error);
    void pageCountFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void checkForFinishedPage();
    void parseHeader();
    void discardImage();
    QString toolPath() const;
    void prepare(QProcess &process) const;

    QString m_tool;
    QByteArray m_output;
    QProcess m_imageProcess;
    QProcess m_pageCountProcess;
    qint64 m_headerLength = 0;
    qint64 m_imageDataLength = 0;
    int m_currentPage = 0;
    int m_waitLimit = 30000;
};
