#pragma once

// The copier's worker: reads the copy script and carries out its lines in order
// (copy, move, delete, the CD-ROM tree), reporting progress and messages to the dialog.

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// One parsed line of the script.
struct Operation {
    QString command;
    QString source;
    QString destination;
};

// The message-box handshake with the dialog: the thread waits on syncCond under mutex
// until the dialog has closed the box it asked for.
extern QMutex mutex;
extern QWaitCondition syncCond;

// Deletes a folder tree; true when it is gone (or was never there). An empty path names
// no folder (never the current one) and is left alone.
bool RemoveDir(const QString &path);

class CopyThread : public QThread {
    Q_OBJECT

public:
    CopyThread(QString scriptPath, QObject *parent = nullptr);
    ~CopyThread() override;

    bool parseInputfile();
    static Operation parseOperation(const QString &line);
    void copyCdDir(const QDir &source, const QDir &target, bool overwrite);
    const QList<Operation> &operations() const { return ops; }

    // Where the copier lies: the CD-ROM work folder, "copier.ini", the image tools.
    void setProgramFolder(const QString &folder) { programFolder = folder; }
    // The waits between attempts to replace and to copy a target (tests shorten them).
    void setRetryWaits(int deleteMs, int copyMs);

    // Whether a script may be carried out: it and its folder writable by the owner only.
    static bool isTrustedScript(const QString &path);

Q_SIGNALS:
    void setProgress(int progress, QString message);
    void messageBox(QString title, QString message, int type);
    void end();

public Q_SLOTS:
    void onStop();

protected:
    void run() override;

private:
    enum class Outcome { Done, Failed };
    struct Staged {
        QString path;
        bool moved = false; // the source itself was renamed there
    };

    Outcome carryOut(const Operation &operation);
    Outcome copyOrMove(const Operation &operation);
    bool stage(const QString &source, const QFileInfo &target, bool move, QFile::Permissions mode,
               Staged &staged);
    void remove(const Operation &operation);
    void startCdTree(const QString &folder);
    QString applyCdPrefix(const QString &path);
    // The CD-ROM update after the script's lines; false when it failed.
    bool updateCdrom(int progress);
    void askUser(const QString &title, const QString &message, int type);

    QString scriptPath;
    QList<Operation> ops;
    int cdEntryCount = 0;
    int cdCopiedCount = 0;
    std::atomic<bool> stop{false};

    QString programFolder;
    int deleteWaitMs = 1000;
    int copyWaitMs = 100;
    // State of one run.
    QString cdFolder;
    QString image;
    bool cdChanged = false;
    int total = 0;
    int reached = 0; // the progress value the lines done so far have reached
};
