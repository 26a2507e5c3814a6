#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QProcessEnvironment>
#include <QResource>
#include <QScopeGuard>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace TestSupport {

// Pins platform, locale and time zone; call from initMain() (QTEST_MAIN's hook).
void pinEnvironment();

QString suiteDir(); // the build's installation
QString sourceDir(); // the project's source tree
QString engineDir(); // the stand-in engine of the installation

// An engine scenario: per function the steps of the stand-in engine.
class Scenario {
public:
    // Appends a step for `function` ("name" or "module.name").
    Scenario &step(const QString &function, const QJsonObject &step);
    Scenario &result(const QString &function, const QJsonArray &values);
    Scenario &raise(const QString &function, const QString &message);

    QJsonObject json() const { return steps; }
    bool write(const QString &path) const;

    // Values JSON has no form for.
    static QJsonObject bytes(const QByteArray &data);
    static QJsonObject tuple(const QJsonArray &items);
    static QJsonObject object(const QString &name);
    static QJsonObject answer(int callback);
    static QJsonObject argument(int index);
    static QJsonObject callback(const QString &module, const QString &function,
                                const QJsonArray &arguments = {});

private:
    QJsonObject steps;
};

// One line of the stand-in engine's call log: a call (module, function) or a callback.
// Values keep their Python types: a float is a double even when whole, a tuple is a
// PyEmbed::Tuple, a list a QVariantList, bytes a QByteArray.
struct EngineCall {
    QString module;
    QString function;
    QString callback; // "module.function" for a callback, else empty
    QVariantList args;
    QVariant answer;
};

QList<EngineCall> readCallLog(const QString &path);
// The calls of one function, in order.
QList<EngineCall> callsOf(const QList<EngineCall> &log, const QString &function);

// A temporary installation: bin/ with copies of the named programs, Commons/ with the
// build's shared resources and engine, and the profile folder Commons/profile that the
// default "profile_path" names.
// Copies a folder tree (hidden entries too, "__pycache__" left out) into `target`.
bool copyTree(const QString &source, const QString &target);

class Installation {
public:
    explicit Installation(const QStringList &programs = {});

    bool isValid() const { return valid; }
    QString root() const { return dir.path(); }
    QString programDir() const;
    QString commonsDir() const;
    QString profileDir() const;
    QString program(const QString &name) const;
    QString scenarioPath() const;
    QString callLogPath() const;

    bool writeScenario(const Scenario &scenario) const;
    QList<EngineCall> calls() const;
    // The environment the launcher gives a program, pointing at this installation.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir dir;
    bool valid = false;
};

// A folder that another user (the tests become uid 65534) can enter, with what that user
// must reach: the checkout, and so the build tree, may lie under a folder only its owner
// enters. It lies in the system's temporary folder and goes with the object.
class ForeignUserFolder {
public:
    ForeignUserFolder();

    bool isValid() const { return valid; }
    QString path() const { return dir.path(); }
    QString filePath(const QString &name) const { return dir.filePath(name); }
    // A copy of an executable file in the folder, that user may run: its path, or empty.
    QString copyExecutable(const QString &source) const;

private:
    QTemporaryDir dir;
    bool valid = false;
};

// The stacks of every thread of a running process (through gdb, when installed): what a
// test prints when a process it stopped does not end.
QByteArray stacksOf(qint64 pid);

// Presses the button whose text (without '&') is `buttonText` on the next modal
// dialog that shows within `timeoutMs`. The flag turns true once it was pressed.
std::shared_ptr<bool> answerNextModal(const QString &buttonText, int timeoutMs = 5000);

// The same, keeping what the dialog showed at the moment it was answered.
struct ModalAnswer {
    bool pressed = false;
    QString title;
    QString text; // a message box's text
};
std::shared_ptr<ModalAnswer> answerNextModalBox(const QString &buttonText, int timeoutMs = 5000);

// The shown labels and buttons below `root` that are narrower (a wrapped label: lower)
// than their text needs, as "objectName: text"; empty when every text shows whole.
QStringList clippedTexts(const QWidget *root);

// For a window that paints its style sheet's background itself until its first frame is
// out (setCustomStyleSheetAfterFirstFrame): renders it as its first frame (no sheet yet),
// lets the event loop set the sheet, renders it again and fails the test unless the two
// pictures are the same, busy progress bars left out (their stripes move with time).
// `window` is sized and turned to its first page by the caller.
void verifyFirstFrameLooksAsLaterOnes(QWidget &window);

// The same for a program's wizard made with no arguments, with that program's resources
// (Commons/rcc/PROGRAM.rcc), at its smallest size on its first page.
template<typename Wizard> void verifyWizardFirstFrame(const QString &program)
{
    const QString rcc = suiteDir() + QStringLiteral("/Commons/rcc/%1.rcc").arg(program);
    QVERIFY(QResource::registerResource(rcc));
    const auto restore = qScopeGuard([&rcc] { QResource::unregisterResource(rcc); });
    Wizard wizard;
    wizard.resize(wizard.minimumSize());
    wizard.restart(); // as showing the window does
    verifyFirstFrameLooksAsLaterOnes(wizard);
}

// The widget of that object name below `root`, or null.
template<typename T = QWidget> T *findByName(QObject *root, const QString &name)
{
    return root ? root->findChild<T *>(name) : nullptr;
}

} // namespace TestSupport
