#include "inkrill.h"
#include "debuglog.h"

#include "folders.h"

#include <QByteArrayView>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSignalBlocker>
#include <QtNumeric>

#include <sys/resource.h>

#include <utility>

const QString DEFAULT_TOOL = QStringLiteral("Inkrill.exe");

namespace {

// Room for "P6", two 32-bit sizes and a maximum value: a header is never longer.
constexpr qsizetype MaxHeaderLength = 64;
// A 300 dpi A0 page is about 420 MB; beyond that the buffer grows as bytes arrive.
constexpr qint64 MaxReservedBytes = qint64(512) << 20;

// Inkrill.exe's exit codes for a page that needs more memory or time than it is given.
constexpr int ToolOutOfMemory = 9;
constexpr int ToolOutOfTime = 10;

// An absolute path cannot be taken for an option by the tool, whatever the file is called.
QString absolutePath(const QString &file)
{
    return file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
}

} // namespace

Inkrill::Inkrill(QObject *parent, const QString &tool) : QObject(parent), m_tool(tool)
{
    connect(&m_imageProcess, &QProcess::readyReadStandardOutput, this,
            &Inkrill::rasterizerDataReady);
    connect(&m_imageProcess, &QProcess::errorOccurred, this, &Inkrill::rasterizerError);
    connect(&m_imageProcess, &QProcess::finished, this, &Inkrill::rasterizerFinished);
    connect(&m_pageCountProcess, &QProcess::finished, this, &Inkrill::pageCountFinished);
    // A tool that neither works nor ends is stopped on the clock; its request then fails.
    for (auto [clock, process] : {std::pair{&m_imageClock, &m_imageProcess},
                                  std::pair{&m_pageCountClock, &m_pageCountProcess}}) {
        clock->setSingleShot(true);
        connect(clock, &QTimer::timeout, process, &QProcess::kill);
        connect(process, &QProcess::finished, clock, &QTimer::stop);
    }
    // A page count that never comes would leave the caller waiting for good.
    connect(&m_pageCountProcess, &QProcess::errorOccurred, this,
            [this](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart)
                    Q_EMIT pageCountReceived(-1);
            });
}

Inkrill::~Inkrill()
{
    // The processes die after this body: their last signals must not reach a half-destroyed driver.
    for (QProcess *process : {&m_imageProcess, &m_pageCountProcess}) {
        process->blockSignals(true);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(-1);
        }
    }
}

QString Inkrill::toolPath() const
{
    return QDir(resourcesDirPath(false).absolutePath()).absoluteFilePath(m_tool);
}

void Inkrill::prepare(QProcess &process)
{
    const QString folder = resourcesDirPath(false).absolutePath();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DYLD_LIBRARY_PATH"), folder);
    process.setProcessEnvironment(environment);
    process.setProgram(toolPath());
    // A hostile page (states nested a million deep, a stream that inflates to gigabytes)
    // would otherwise take the machine's memory or run for minutes. The limits are set in
    // the child, between fork and exec, where only async-signal-safe calls are allowed.
    const rlim_t memory = rlim_t(qMax<qint64>(m_memoryLimit, 0));
    const rlim_t seconds = rlim_t(qMax(m_timeLimit, 1));
    process.setChildProcessModifier([memory, seconds]() {
#if !defined(__SANITIZE_ADDRESS__)
        // The address sanitizer reserves terabytes of address space for its shadow.
        if (memory > 0) {
            const struct rlimit space {
                memory, memory
            };
            ::setrlimit(RLIMIT_AS, &space);
        }
#else
        (void)memory;
#endif
        // The soft limit lets the tool say why it ends; the hard one ends it regardless.
        const struct rlimit processor {
            seconds, seconds + 2
        };
        ::setrlimit(RLIMIT_CPU, &processor);
    });
    QTimer &clock = &process == &m_imageProcess ? m_imageClock : m_pageCountClock;
    clock.setInterval(int(seconds) * 4000);
}

bool Inkrill::failed(int exitCode, QProcess::ExitStatus status)
{
    m_overLimits =
        status == QProcess::CrashExit || (exitCode == ToolOutOfMemory || exitCode == ToolOutOfTime);
    return status == QProcess::CrashExit || exitCode != 0;
}

void Inkrill::getPageCount(const QString &file)
{
    if (m_pageCountProcess.state() != QProcess::NotRunning) {
        // The running count is the previous file's: the caller must never take it for this one.
        const QSignalBlocker blocker(m_pageCountProcess);
        m_pageCountProcess.kill();
        m_pageCountProcess.waitForFinished(-1);
    }
    prepare(m_pageCountProcess);
    m_pageCountProcess.setArguments({QStringLiteral("-n"), absolutePath(file)});
    qCDebug(pdfLog) << "Rasterizer:" << m_pageCountProcess.program();
    m_pageCountProcess.start(QIODevice::ReadOnly);
    m_pageCountClock.start();
}

void Inkrill::pageCountFinished(int exitCode, QProcess::ExitStatus status)
{
    QByteArray output = m_pageCountProcess.readAllStandardOutput();
    if (failed(exitCode, status)) {
        qCDebug(pdfLog) << "Error retrieving pages";
        qCDebug(pdfLog) << "exit code:" << exitCode;
        qCDebug(pdfLog) << output;
        Q_EMIT pageCountReceived(-1);
        return;
    }
    const qsizetype zero = output.indexOf('\0');
    if (zero >= 0)
        output.truncate(zero);
    const QString text = QString::fromLocal8Bit(output);
    qCDebug(pdfLog).noquote() << text;
    bool ok = false;
    const uint count = text.trimmed().toUInt(&ok);
    Q_EMIT pageCountReceived(ok ? int(count) : 0);
}

void Inkrill::rasterizeFile(const QString &file, int page, int resolution)
{
    // The earlier request completes here, its image delivered first; a slot that asks for
    // another page meanwhile is served before this one.
    while (m_imageProcess.state() != QProcess::NotRunning) {
        m_imageProcess.waitForFinished(m_waitLimit);
        if (m_imageProcess.state() != QProcess::NotRunning) {
            qWarning() << "Rasterizer still running after" << m_waitLimit << "ms: stopped";
            m_imageProcess.kill();
            m_imageProcess.waitForFinished(-1);
        }
    }
    m_currentPage = page;
    const QStringList arguments{QStringLiteral("-r %1 ").arg(resolution), absolutePath(file),
                                QString::number(page)};
    prepare(m_imageProcess);
    m_imageProcess.setArguments(arguments);
    qCDebug(pdfLog) << "*** Launching rasterizer ***";
    qCDebug(pdfLog) << m_imageProcess.program() << arguments;
    m_imageProcess.start(QIODevice::ReadWrite);
    m_imageClock.start();
}

void Inkrill::rasterizerDataReady()
{
    // Read straight into the page buffer: a page is never held twice.
    const qint64 available = m_imageProcess.bytesAvailable();
    if (available > 0) {
        const qsizetype held = m_output.size();
        m_output.resize(held + available);
        const qint64 read = m_imageProcess.read(m_output.data() + held, available);
        m_output.resize(held + qMax<qint64>(read, 0));
    }
    parseHeader();
}

// Waits for both line feeds of the header, however the output was cut into chunks.
void Inkrill::parseHeader()
{
    if (m_headerLength != 0 || m_imageDataLength != 0 || !m_output.startsWith("P6"))
        return;
    const QByteArrayView head =
        QByteArrayView(m_output).first(qMin(m_output.size(), MaxHeaderLength));
    const qsizetype sizeEnd = head.indexOf('\n', 3);
    if (sizeEnd < 0)
        return;
    const qsizetype maximumEnd = head.indexOf('\n', sizeEnd + 1);
    if (maximumEnd < 0)
        return;
    const QList<QByteArray> size = m_output.mid(3, sizeEnd - 3).split(' ');
    bool widthOk = false;
    bool heightOk = false;
    const uint width = size.value(0).toUInt(&widthOk);
    const uint height = size.value(1).toUInt(&heightOk);
    qint64 length = 0;
    if (!widthOk || !heightOk || qMulOverflow(qint64(width) * 3, qint64(height), &length))
        return;
    m_headerLength = maximumEnd + 1;
    m_imageDataLength = length;
    // Room for the announced page at once, within reason: a header is only a claim.
    m_output.reserve(qMin(m_headerLength + m_imageDataLength, MaxReservedBytes));
}

void Inkrill::rasterizerFinished(int exitCode, QProcess::ExitStatus status)
{
    if (failed(exitCode, status)) {
        discardImage();
        Q_EMIT pageDataRead(QByteArray(), -1);
        return;
    }
    rasterizerDataReady();
    checkForFinishedPage();
}

void Inkrill::checkForFinishedPage()
{
    const qint64 total = m_headerLength + m_imageDataLength;
    if (total == 0 || total > m_output.size()) {
        discardImage();
        return;
    }
    if (m_output.size() > total) {
        m_output.truncate(total);
        m_output.squeeze();
    }
    const QByteArray image = std::exchange(m_output, QByteArray());
    m_headerLength = 0;
    m_imageDataLength = 0;
    Q_EMIT pageDataRead(image, m_currentPage);
}

void Inkrill::discardImage()
{
    m_output = QByteArray();
    m_headerLength = 0;
    m_imageDataLength = 0;
}

void Inkrill::rasterizerError(QProcess::ProcessError error)
{
    qWarning() << "Rasterizer error" << int(error);
}
