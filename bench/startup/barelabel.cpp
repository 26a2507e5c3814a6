// The yardstick of the start-up benchmark: a bare Qt window with one label, reporting
// its first paint as the suite's start-up probe does, without the suite's libraries.

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <ctime>

class Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (reported)
            return;
        reported = true;
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-paint-ns %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool reported = false;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Label label(QStringLiteral("Lettura della configurazione in corso"));
    label.resize(400, 300);
    label.show();
    return app.exec();
}
