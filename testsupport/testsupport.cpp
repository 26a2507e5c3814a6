/*
 * Builds the throwaway surroundings in which a test runs a program, and reads back what happened
 * there. An Installation copies the programs and Commons into a temporary folder; a Scenario is
 * written there as JSON, and environment() tells the child process where that file and the call
 * log lie. After the run, calls() turns the log's JSON lines into EngineCall values through
 * fromJson(). The other helpers work on widgets of the test's own process, such as answering a
 * modal dialog from a timer, or on another process or user.
 */
#include "testsupport.h"

#include "pyembed.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

namespace TestSupport {

void pinEnvironment()
{
    // Qt picks its platform plugin while the application object is constructed, so setting this
    // later would have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("TZ", "UTC");
    QLocale::setDefault(QLocale::c());
}

QString suiteDir()
{
    return QStringLiteral(SUITE_DIR);
}

QString sourceDir()
{
    return QStringLiteral(SOURCE_DIR);
}

QString engineDir()
{
    return suiteDir() + QStringLiteral("/Commons/engine");
}

// Scenario ----------------------------------------------------------------

Scenario &Scenario::step(const QString &function, const QJsonObject &step)
{
    // QJsonObject gives out a copy of the array, so it is extended and put back; a function
    // without steps starts from an empty one.
    QJsonArray list = steps.value(function).toArray();
    list.append(step);
    steps.insert(function, list);
    return *this;
}

Scenario &Scenario::result(const QString &function, const QJsonArray &values)
{
    // The whole array is one step, not one step per value: the values 1 and 2 add a single entry
    // {"result": [1, 2]}.
    return step(function, QJsonObject{{QStringLiteral("result"), values}});
}

Scenario &Scenario::raise(const QString &function, const QString &message)
{
    return step(function, QJsonObject{{QStringLiteral("raise"), message}});
}

bool Scenario::write(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QJsonDocument(steps).toJson()) >= 0;
}

QJsonObject Scenario::bytes(const QByteArray &data)
{
    // JSON strings cannot hold arbitrary bytes, hence Base64 under a marker key that fromJson()
    // also knows: the bytes "abc" become {"$bytes": "YWJj"}.
    return {{QStringLiteral("$bytes"), QString::fromLatin1(data.toBase64())}};
}

QJsonObject Scenario::tuple(const QJsonArray &items)
{
    return {{QStringLiteral("$tuple"), items}};
}

QJsonObject Scenario::object(const QString &name)
{
    return {{QStringLiteral("$object"), name}};
}

QJsonObject Scenario::answer(int callback)
{
    return {{QStringLiteral("$answer"), callback}};
}

QJsonObject Scenario::argument(int index)
{
    return {{QStringLiteral("$arg"), index}};
}

QJsonObject Scenario::callback(const QString &module, const QString &function,
                               const QJsonArray &arguments)
{
    return {{QStringLiteral("module"), module},
            {QStringLiteral("function"), function},
            {QStringLiteral("args"), arguments}};
}

// Call log ----------------------------------------------------------------

namespace {

// Rebuilds a logged value recursively. The marker objects are tested before plain objects, which
// would otherwise turn them into ordinary maps.
QVariant fromJson(const QJsonValue &value)
{
    if (value.isObject() && value.toObject().contains(QStringLiteral("$bytes")))
        return QByteArray::fromBase64(
            value.toObject().value(QStringLiteral("$bytes")).toString().toLatin1());
    // The marker holds an array, so the inner call returns a list whose items have already been
    // converted, nested markers included.
    if (value.isObject() && value.toObject().contains(QStringLiteral("$tuple")))
        return QVariant::fromValue(
            PyEmbed::Tuple{fromJson(value.toObject().value(QStringLiteral("$tuple"))).toList()});
    // A marked float stays a double even when whole: {"$float": 2} gives 2.0, while a bare 2
    // becomes an integer further down.
    if (value.isObject() && value.toObject().contains(QStringLiteral("$float"))) {
        const QJsonValue number = value.toObject().value(QStringLiteral("$float"));
        // Not finite: the log writes Python's text for it ("nan", "inf").
        return number.isDouble() ? number.toDouble() : number.toString().toDouble();
    }
    if (value.isArray()) {
        QVariantList list;
        const QJsonArray array = value.toArray();
        for (const QJsonValue &item : array)
            list.append(fromJson(item));
        return list;
    }
    if (value.isObject()) {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), fromJson(it.value()));
        return map;
    }
    // JSON has a single number type, so a bare whole number is taken as an integer: 3 becomes
    // qint64 3, 3.5 stays a double.
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Out of range, the cast would be undefined: big numbers stay doubles.
        if (qAbs(number) < 9.0e18 && number == double(qint64(number)))
            return qint64(number);
        return number;
    }
    // Strings, booleans and null end here, as does the undefined value of a missing key, which
    // becomes an invalid QVariant.
    return value.toVariant();
}

} // namespace

bool copyTree(const QString &source, const QString &target)
{
    if (!QDir().mkpath(target))
        return false;
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Relative to the source, so that only a profile folder at its top is left out:
        // "profile/x" is skipped, "engine/profile/x" is copied.
        const QString relative = QDir(source).relativeFilePath(it.filePath());
        // A profile in the build's Commons belongs to whatever program ran there, maybe
        // right now (its lock files and sockets come and go): never part of a copy.
        if (relative.contains(QLatin1String("__pycache__")) || relative == QLatin1String("profile")
            || relative.startsWith(QLatin1String("profile/")))
            continue;
        const QString destination = target + QLatin1Char('/') + relative;
        const QFileInfo info = it.fileInfo();
        // QFile::copy() creates no folders, so each is made when the iterator reaches it, empty
        // ones included. It does not overwrite either: a file already in the target ends the copy
        // with false. Entries that are neither folder nor regular file, such as sockets, are
        // passed over.
        if (info.isDir()) {
            if (!QDir().mkpath(destination))
                return false;
        } else if (info.isFile() && !QFile::copy(it.filePath(), destination)) {
            qWarning("copying %s failed", qPrintable(it.filePath()));
            return false;
        }
    }
    return true;
}

QList<EngineCall> readCallLog(const QString &path)
{
    QList<EngineCall> calls;
    QFile file(path);
    // A log that cannot be opened gives the same empty list as one without calls; a test that must
    // tell them apart has to look for the file.
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // A line that is not valid JSON still adds an entry, with its fields empty, so the list
        // keeps one entry per non-blank line.
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        EngineCall call;
        call.module = object.value(QStringLiteral("module")).toString();
        call.function = object.value(QStringLiteral("function")).toString();
        call.callback = object.value(QStringLiteral("callback")).toString();
        call.args = fromJson(object.value(QStringLiteral("args"))).toList();
        call.answer = fromJson(object.value(QStringLiteral("answer")));
        calls.append(call);
    }
    return calls;
}

QList<EngineCall> callsOf(const QList<EngineCall> &log, const QString &function)
{
    QList<EngineCall> result;
    for (const EngineCall &call : log) {
        // A call is matched by its bare function name whatever its module, a callback by its full
        // "module.function".
        if (call.function == function || call.callback == function)
            result.append(call);
    }
    return result;
}

// Installation ------------------------------------------------------------

Installation::Installation(const QStringList &programs)
{
    if (!dir.isValid()) {
        qWarning("no temporary folder for an installation: %s", qPrintable(dir.errorString()));
        return;
    }
    // copyTree() leaves out the build's profile, so a new installation starts without one.
    valid = QDir().mkpath(programDir())
            && copyTree(suiteDir() + QStringLiteral("/Commons"), commonsDir());
    for (const QString &name : programs) {
        // Names are taken with or without the ending: "sign" and "sign.exe" copy the same file.
        const QString file =
            name.endsWith(QLatin1String(".exe")) ? name : name + QStringLiteral(".exe");
        const QString source = suiteDir() + QStringLiteral("/bin/") + file;
        // After the first failure valid is false and no further program is copied, so only that
        // one is reported.
        if (valid && !QFile::copy(source, programDir() + QLatin1Char('/') + file)) {
            qWarning("copying %s failed", qPrintable(source));
            valid = false;
        }
    }
}

QString Installation::programDir() const
{
    return dir.path() + QStringLiteral("/bin");
}

QString Installation::commonsDir() const
{
    return dir.path() + QStringLiteral("/Commons");
}

QString Installation::profileDir() const
{
    return commonsDir() + QStringLiteral("/profile");
}

QString Installation::program(const QString &name) const
{
    // The ending is added unconditionally, so the name must come without it here, unlike in the
    // constructor.
    return programDir() + QLatin1Char('/') + name + QStringLiteral(".exe");
}

QString Installation::scenarioPath() const
{
    return dir.path() + QStringLiteral("/scenario.json");
}

QString Installation::callLogPath() const
{
    return dir.path() + QStringLiteral("/calls.jsonl");
}

bool Installation::writeScenario(const Scenario &scenario) const
{
    return scenario.write(scenarioPath());
}

QList<EngineCall> Installation::calls() const
{
    return readCallLog(callLogPath());
}

QProcessEnvironment Installation::environment() const
{
    // Starts from the test's own environment; insert() replaces, so the values below win over
    // inherited ones.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RESOURCEDIR"), commonsDir());
    env.insert(QStringLiteral("PYTHONPATH"), commonsDir() + QStringLiteral("/engine"));
    env.insert(QStringLiteral("PYTHONHOME"), programDir());
    // The same two paths that writeScenario() and calls() use, which is what joins the test to the
    // engine in the child process.
    env.insert(QStringLiteral("ENGINE_SCENARIO"), scenarioPath());
    env.insert(QStringLiteral("ENGINE_CALL_LOG"), callLogPath());
    // What the program writes below its home lands in the temporary folder and goes with it.
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    return env;
}

// Dialogs -----------------------------------------------------------------

QByteArray stacksOf(qint64 pid)
{
    QProcess gdb;
    // Error output is merged in, so the text also tells why gdb could not attach.
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start(QStringLiteral("gdb"),
              {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"),
               QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30")});
    // This is false at once when gdb cannot be started, and the result is then empty; after a
    // timeout it holds what gdb had printed so far.
    if (!gdb.waitForFinished(120000))
        gdb.kill();
    return gdb.readAll();
}

// ForeignUserFolder -----------------------------------------------------------

ForeignUserFolder::ForeignUserFolder() : dir(QStringLiteral("/tmp/firma-foreign-XXXXXX"))
{
    // QTemporaryDir creates its folder for the owner alone. This opens it to mode 0755: others may
    // list and enter it but not write.
    valid =
        dir.isValid()
        && QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                 | QFile::ReadGroup | QFile::ExeGroup
                                                 | QFile::ReadOther | QFile::ExeOther);
}

QString ForeignUserFolder::copyExecutable(const QString &source) const
{
    const QString target = filePath(QFileInfo(source).fileName());
    // The copy takes over the source's permissions, which may shut others out, so they are set to
    // 0755 as well. A file of that name already in the folder makes the copy fail and the result
    // empty.
    if (!QFile::copy(source, target)
        || !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              | QFile::ReadGroup | QFile::ExeGroup
                                              | QFile::ReadOther | QFile::ExeOther))
        return QString();
    return target;
}

QStringList clippedTexts(const QWidget *root)
{
    QStringList clipped;
    const auto note = [&clipped](const QWidget *widget, const QString &text) {
        clipped << widget->objectName() + QStringLiteral(": ") + text;
    };
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        // A wrapped label trades width for height, so its height is checked at its present width:
        // one that needs 40 pixels there and has 30 is clipped. An unwrapped label is checked by
        // width alone.
        if (label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                              : label->width() < label->sizeHint().width())
            note(label, label->text());
    }
    for (const QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !button->text().isEmpty()
            && button->width() < button->sizeHint().width())
            note(button, button->text());
    }
    return clipped;
}

std::shared_ptr<bool> answerNextModal(const QString &buttonText, int timeoutMs)
{
    const std::shared_ptr<ModalAnswer> answer = answerNextModalBox(buttonText, timeoutMs);
    // Points at the flag but shares ownership of the whole ModalAnswer, so the flag lives as long
    // as the caller or the timer holds it.
    return std::shared_ptr<bool>(answer, &answer->pressed);
}

// Returns at once; the polling runs in the event loop, which a dialog's own exec() keeps going. It
// must therefore be called before the code that opens the dialog, as nothing after exec() runs
// until the dialog closes.
std::shared_ptr<ModalAnswer> answerNextModalBox(const QString &buttonText, int timeoutMs)
{
    auto answer = std::make_shared<ModalAnswer>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // Owned by the application, since it outlives this call; the lambda copies the shared pointers
    // and so keeps the answer and the clock alive.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [=]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal) {
            const QList<QAbstractButton *> buttons = modal->findChildren<QAbstractButton *>();
            for (QAbstractButton *button : buttons) {
                // The ampersand only marks the shortcut key, so a button with the text "&Yes" is
                // found as "Yes".
                if (button->text().remove(QLatin1Char('&')) == buttonText && button->isVisible()) {
                    // Everything is recorded and the timer stopped before the click: the click may
                    // destroy the dialog, or open another one whose event loop would let this
                    // timer fire again.
                    answer->pressed = true;
                    answer->title = modal->windowTitle();
                    if (auto *box = qobject_cast<QMessageBox *>(modal))
                        answer->text = box->text();
                    timer->stop();
                    timer->deleteLater();
                    button->click();
                    return;
                }
            }
        }
        // A dialog without the wanted button does not end the search; it goes on until the time is
        // up, and pressed then stays false.
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return answer;
}

} // namespace TestSupport
