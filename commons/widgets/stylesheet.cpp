#include "stylesheet.h"

#include "folders.h"

#include <QFile>
#include <QWidget>

QString customStyleSheet(const QString &name, const QString &fallback)
{
    QString text = fallback;
    for (const QString &path : {QStringLiteral(":/%1_%2.css").arg(name, getSystemName()),
                                QStringLiteral(":/%1.css").arg(name)}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray content = file.readAll();
            const int zero = content.indexOf('\0');
            if (zero >= 0)
                content.truncate(zero);
            text = QString::fromUtf8(content);
            break;
        }
    }
    return text;
}

void setCustomStyleSheet(QWidget *widget, const QString &name, const QString &fallback)
{
    widget->setStyleSheet(customStyleSheet(name, fallback));
}
