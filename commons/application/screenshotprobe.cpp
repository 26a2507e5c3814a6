#include "screenshotprobe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <QWizard>

namespace {

// How long nothing new must show before the program counts as at rest.
constexpr int settleMs = 1500;
// A wizard whose pages lead round in a circle still ends.
constexpr int maxSteps = 12;
// Nor does one that stays busy for good.
constexpr int maxBusyWaits = 20;

class ScreenshotProbe : public QObject {
public:
    ScreenshotProbe(const QString &name, const QString &folder)
        : QObject(QCoreApplication::instance()),
          m_name(name),
          m_folder(folder),
          m_walk(!qEnvironmentVariableIsEmpty("FIRMA_SHOTS_WALK")),
          m_pin(qEnvironmentVariable("FIRMA_SHOTS_PIN")),
          m_tick(
              qEnvironmentVariable("FIRMA_SHOTS_TICK").split(QLatin1Char(','), Qt::SkipEmptyParts))
    {
        QDir().mkpath(folder);
        m_settle.setSingleShot(true);
        m_settle.setInterval(settleMs);
        connect(&m_settle, &QTimer::timeout, this, &ScreenshotProbe::settled);
        QCoreApplication::instance()->installEventFilter(this);
        // A blinking cursor would make two pictures of one state differ.
        QApplication::setCursorFlashTime(0);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The state a window closes on is often the one it was busy reaching.
        if (event->type() == QEvent::Close && object == m_first.data() && m_first->isVisible()) {
            saveChanged(m_first);
            return false;
        }
        if (event->type() != QEvent::Show || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        const Qt::WindowType type = widget->windowType();
        if (!widget->isWindow() || type == Qt::Popup || type == Qt::ToolTip
            || type == Qt::SplashScreen || m_seen.contains(widget))
            return false;
        m_seen.insert(widget);
        const bool first = !m_first;
        if (first)
            m_first = widget;
        if (auto *wizard = qobject_cast<QWizard *>(widget))
            connect(wizard, &QWizard::currentIdChanged, this, [this, wizard](int id) {
                later(wizard, QStringLiteral("page%1").arg(id), false);
            });
        later(widget, QString(), !first);
        return false;
    }

private:
    // Taken once the window has laid itself out and painted.
    void later(QWidget *window, const QString &suffix, bool closeAfter)
    {
        m_settle.start();
        QPointer<QWidget> guard(window);
        auto *shown = qobject_cast<QWizard *>(window);
        const int page = shown ? shown->currentId() : -1;
        QTimer::singleShot(100, this, [this, guard, suffix, closeAfter, page] {
            if (!guard || !guard->isVisible())
                return;
            // A wizard shown on a page is taken once for that page, under its own name: a
            // page it has already left is not taken.
            if (auto *wizard = qobject_cast<QWizard *>(guard.data())) {
                if (wizard->currentId() != page)
                    return;
                const QString key = QStringLiteral("%1").arg(page);
                if (m_pages.contains(key))
                    return;
                m_pages.insert(key);
            }
            capture(guard, suffix);
            if (!closeAfter || isNotice(guard))
                return;
            if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
                dialog->reject();
            else
                guard->close();
        });
    }

    // A box without buttons says the program is busy: it goes by itself when the work is
    // done, and closing it could end the work.
    static bool isNotice(const QWidget *window)
    {
        const auto *box = qobject_cast<const QMessageBox *>(window);
        return box && box->buttons().isEmpty();
    }

    static bool noticeShown()
    {
        for (const QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && isNotice(window))
                return true;
        return false;
    }

    static QString part(QString text)
    {
        text.remove(QLatin1Char('&'));
        text.replace(QRegularExpression(QStringLiteral("[^\\w]+")), QStringLiteral("_"));
        return text.left(40);
    }

    // Returns the file written.
    QString save(QWidget *window, const QString &suffix)
    {
        QString base = window->objectName();
        if (base.isEmpty())
            base = QString::fromLatin1(window->metaObject()->className());
        QString file = m_name + QLatin1Char('-') + part(base);
        if (!suffix.isEmpty())
            file += QLatin1Char('-') + part(suffix);
        const QDir folder(m_folder);
        QString path = folder.filePath(file + QStringLiteral(".png"));
        for (int n = 2; m_written.contains(path); ++n)
            path = folder.filePath(file + QStringLiteral("-%1.png").arg(n));
        m_written.insert(path);
        QApplication::processEvents();
        picture(window).save(path);
        m_settle.start();
        return path;
    }

    // The first window once more, when it no longer looks as in its last picture: a
    // wizard's page replaces its picture (it was taken while the page was still
    // loading), any other window adds its final state as WINDOW-end.
    void saveChanged(QWidget *window)
    {
        QApplication::processEvents();
        const QPixmap shot = picture(window);
        if (shot.toImage() == m_last)
            return;
        m_last = shot.toImage();
        auto *wizard = qobject_cast<QWizard *>(window);
        if (wizard && !m_lastPath.isEmpty() && wizard->currentId() == m_lastPage)
            shot.save(m_lastPath);
        else
            save(window, QStringLiteral("end"));
    }

    // What the screen shows, where there is one: a widget's own rendering leaves out
    // what is drawn outside its paint events.
    static QPixmap picture(QWidget *window)
    {
        QScreen *screen = window->screen();
        if (screen && QGuiApplication::platformName() == QLatin1String("xcb"))
            return screen->grabWindow(window->winId());
        return window->grab();
    }

    void capture(QWidget *window, const QString &suffix)
    {
        const QString path = save(window, suffix);
        if (window == m_first.data()) {
            m_last = picture(window).toImage();
            m_lastPath = path;
            auto *wizard = qobject_cast<QWizard *>(window);
            m_lastPage = wizard ? wizard->currentId() : -1;
        }
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            if (!tabs->isVisible())
                continue;
            const int current = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == current || !tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                save(window, suffix.isEmpty() ? tabs->tabText(i)
                                              : suffix + QLatin1Char('-') + tabs->tabText(i));
            }
            tabs->setCurrentIndex(current);
        }
    }

    // At rest: a walked wizard goes on as its Next button would, or the pictures are done.
    void settled()
    {
        // A busy indicator, or a bar not yet full, says the program is still on its way
        // to the next page.
        if (m_first && m_busyWaits < maxBusyWaits) {
            if (noticeShown()) {
                ++m_busyWaits;
                m_settle.start();
                return;
            }
            for (const QProgressBar *bar : m_first->findChildren<QProgressBar *>()) {
                if (bar->isVisible() && (bar->maximum() == 0 || bar->value() < bar->maximum())) {
                    ++m_busyWaits;
                    m_settle.start();
                    return;
                }
            }
        }
        if (m_first && m_first->isVisible())
            saveChanged(m_first);
        auto *wizard = qobject_cast<QWizard *>(m_first.data());
        QAbstractButton *next = wizard ? wizard->button(QWizard::NextButton) : nullptr;
        if (m_walk && next && wizard->currentPage() && tickNamed(wizard->currentPage())) {
            m_settle.start(); // the page lays itself out again first
            return;
        }
        if (m_walk && next && !next->isEnabled() && wizard->currentPage())
            fillPin(wizard->currentPage());
        if (m_walk && next && !next->isEnabled() && wizard->currentPage())
            confirm(wizard->currentPage(), next);
        if (m_walk && wizard && wizard->isVisible() && next && next->isVisible()
            && next->isEnabled() && m_steps++ < maxSteps) {
            const int from = wizard->currentId();
            wizard->next();
            if (wizard->currentId() != from)
                return; // the page change restarts the wait
        }
        QFile done(QDir(m_folder).filePath(m_name + QStringLiteral(".done")));
        done.open(QIODevice::WriteOnly);
    }

    // A page that holds Next back until a box is ticked (a confirmation) gets the
    // first box that lets it go on.
    static void confirm(QWidget *page, const QAbstractButton *next)
    {
        for (QCheckBox *box : page->findChildren<QCheckBox *>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isChecked())
                continue;
            box->click();
            if (next->isEnabled())
                return;
            box->click();
        }
    }

    // The buttons the scene asks for (FIRMA_SHOTS_TICK, object names) are pressed once
    // each, so that a walk takes a branch it would not take by default.
    bool tickNamed(QWidget *page)
    {
        bool pressed = false;
        for (const QString &name : std::as_const(m_tick)) {
            auto *button = page->findChild<QAbstractButton *>(name);
            if (!button || m_ticked.contains(name) || !button->isVisible() || !button->isEnabled())
                continue;
            m_ticked.insert(name);
            if (!button->isCheckable() || !button->isChecked()) {
                button->click();
                pressed = true;
            }
        }
        return pressed;
    }

    // A page that waits for a PIN gets the one the scene gives (FIRMA_SHOTS_PIN): the
    // demo token's, a test setting.
    void fillPin(QWidget *page) const
    {
        if (m_pin.isEmpty())
            return;
        for (QLineEdit *field : page->findChildren<QLineEdit *>()) {
            if (field->echoMode() == QLineEdit::Password && field->isVisible() && field->isEnabled()
                && field->text().isEmpty()) {
                field->setText(m_pin);
                return;
            }
        }
    }

    QString m_name;
    QString m_folder;
    bool m_walk;
    QString m_pin;
    QStringList m_tick;
    QSet<QString> m_ticked;
    QImage m_last; // the first window's latest picture, its file and wizard page
    QString m_lastPath;
    int m_lastPage = -1;
    int m_steps = 0;
    int m_busyWaits = 0;
    QTimer m_settle;
    QPointer<QWidget> m_first;
    QSet<QWidget *> m_seen;
    QSet<QString> m_written;
    QSet<QString> m_pages;
};

} // namespace

void installScreenshotProbe()
{
    const QString folder = qEnvironmentVariable("FIRMA_SHOTS");
    QString name = qEnvironmentVariable("FIRMA_SHOTS_NAME");
    if (name.isEmpty())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (!folder.isEmpty() && QCoreApplication::instance())
        new ScreenshotProbe(name, folder);
}
