// The yardstick of the start-up benchmark: a bare Qt window with a label.

#include "startupprobe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installStartupProbe(app);
    QLabel label(QStringLiteral("Trellin"));
    label.show();
    return app.exec();
}
