#pragma once

// The GUI-thread end of the callback bridge: runs the prompt the engine asked for
// (one-time password, content file, proxy credentials) and sends the answer back.
// A hidden child of the window whose prompts it shows; the window connects it to
// PythonInterfaceLink in both directions.

#include <QString>
#include <QVariant>
#include <QWidget>

class QtInterfaceLink : public QWidget {
    Q_OBJECT

public:
    explicit QtInterfaceLink(QWidget *parent);

Q_SIGNALS:
    void callDone(QString function, QVariantList result);

public Q_SLOTS:
    // Runs the slot named `function`; an unknown name is answered with an empty list.
    void onCallRequested(QString function, QVariantList args);

    QVariantList askOTP(QVariantList args);
    QVariantList askContentFilePath(QVariantList args);
    QVariantList askProxyCredentials(QVariantList args);

private:
    QWidget *promptParent() const;
};
