#pragma once

// The launch commands of a button: small objects that carry their data in a property
// map, run once as one step of a chain and hand the next step to the chain runner.

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// Link files name a kind by keyword or by number; 5 is not used.
enum CommandType : int {
    RUN = 1,
    OPENFILE = 2,
    RUNINTEMP = 3,
    RUNANDEXIT = 4,
    OPENFOLDER = 6,
    OPENLINK = 7,
    WIN32RUNHIDDEN = 8,
    CHECKBUTTON = 9,
    WINOPENFILEBASE64 = 10,
    WINRUNBASE64 = 11,
    OPENMULTIPLEFILES = 12,
    RELOAD = 13,
    RUNFOLDER = 14,
    PROCESSCOMUNICATE = 15
};

class ICommand : public QObject {
    Q_OBJECT

public:
    static const QString PROPERTY_CMDLINE;
    static const QString PROPERTY_ARGUMENTS;
    static const QString PROPERTY_WORKINGDIR;
    static const QString PROPERTY_PROFILE;
    static const QString PROPERTY_PROFILEKEY;
    static const QString PROPERTY_PIDPATH;
    static const QString PROPERTY_PREVCOMMAND;
    static const QString PROPERTY_RUNANDWAIT;
    static const QString PROPERTY_TEMPPATH;

    ~ICommand() override;

    // Performs the step; the next step (the caller's to delete) or null.
    virtual ICommand *execute() = 0;

    QMap<QString, QVariant> properties() const { return map; }
    void setProperties(const QMap<QString, QVariant> &properties) { map = properties; }
    void setValue(const QString &key, const QVariant &value) { map.insert(key, value); }
    QVariant value(const QString &key) const { return map.value(key); }

    // Stored values, or the empty text, 0 and false.
    QString text(const QString &key) const { return map.value(key).toString(); }
    QStringList list(const QString &key) const { return map.value(key).toStringList(); }

Q_SIGNALS:
    void reload(const QString &name);
    void done();
    // The step could not do its work; the reason is for the user.
    void failed(const QString &reason);
    void update();
    void startProcessAndWait(const QString &program, const QStringList &arguments,
                             const QString &folder);

protected:
    ICommand() = default;
    // A RUN command that carries a copy of this command's whole map.
    ICommand *handOver() const;

    QMap<QString, QVariant> map;
};

// "BASE64" followed by the standard base64 of the UTF-8 text of the native path.
QString base64Argument(const QString &path);
