#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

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

    // What one request may take: its address space, and its processor time (four times
    // that on the clock, for a tool that waits instead of working). Past either the tool
    // is ended and the request fails.
    static constexpr qint64 DefaultMemoryLimit = qint64(512) << 20;
    static constexpr int DefaultTimeLimit = 20;
    void setMemoryLimit(qint64 bytes) { m_memoryLimit = bytes; }
    void setTimeLimit(int seconds) { m_timeLimit = seconds; }
    // True when the request that ended last failed because it went past those bounds (or
    // the tool was ended by a signal): the page is there but cannot be shown.
    bool overLimits() const { return m_overLimits; }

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
    void prepare(QProcess &process);
    // Notes whether a request failed past its bounds; true when it failed at all.
    bool failed(int exitCode, QProcess::ExitStatus status);

    QString m_tool;
    QByteArray m_output;
    QProcess m_imageProcess;
    QProcess m_pageCountProcess;
    qint64 m_headerLength = 0;
    qint64 m_imageDataLength = 0;
    int m_currentPage = 0;
    int m_waitLimit = 30000;
    qint64 m_memoryLimit = DefaultMemoryLimit;
    int m_timeLimit = DefaultTimeLimit;
    bool m_overLimits = false;
    QTimer m_imageClock;
    QTimer m_pageCountClock;
};
