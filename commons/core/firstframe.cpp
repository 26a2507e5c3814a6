#include "firstframe.h"

#include <QEvent>
#include <QTimer>

namespace {

class FirstFrame : public QObject {
public:
    FirstFrame(QObject &window, std::function<void()> work, int fallbackMs)
        : QObject(&window), work(std::move(work))
    {
        window.installEventFilter(this);
        // Counted from the event loop's first turn: a start-up slow to get there (a busy
        // machine, a profiler) would otherwise run the work before the frame.
        QTimer::singleShot(0, this, [this, fallbackMs]() {
            QTimer::singleShot(fallbackMs, this, &FirstFrame::run);
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Queued: the frame is flushed to the screen once this paint has been handled.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, &FirstFrame::run, Qt::QueuedConnection);
        return false;
    }

private:
    void run()
    {
        if (!work)
            return;
        const std::function<void()> once = std::move(work);
        work = nullptr;
        deleteLater();
        once();
    }

    std::function<void()> work;
};

} // namespace

void afterFirstFrame(QObject &window, std::function<void()> work, int fallbackMs)
{
    new FirstFrame(window, std::move(work), fallbackMs);
}
