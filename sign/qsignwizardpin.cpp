// The wizard's PIN endpoint for the companion application.

#include "qsignwizard.h"

#include "localconnection.h"
#include "localserver.h"
#include "localsockets.h"

void QSignWizard::startPinServer()
{
    pinServer = new LocalServer(this);
    connect(pinServer, &LocalServer::newConnection, this, &QSignWizard::onNewConnection);
    // Another desktop of the user has a folder of its own, so its wizard never takes this
    // one's PIN lines. A name in use here (another wizard of this desktop, another user's
    // file) leaves the wizard without it, and its PIN fields say so.
    const QString path = desktopSocketPath(pinServerName);
    pinServerListening = !path.isEmpty() && listenPrivately(*pinServer, path);
}

void QSignWizard::onNewConnection()
{
    qDebug("Client connected");
    if (pinSocket) {
        pinSocket->disconnect(this);
        delete pinSocket;
    }
    pinStream.reset();
    LocalConnection *socket = pinServer->nextPendingConnection();
    if (socket && !peerIsSameUser(socket)) {
        socket->abort();
        delete socket;
        socket = nullptr;
    }
    if (!socket) {
        qDebug("Connection aborted");
        return;
    }
    pinSocket = socket;
    pinStream = std::make_unique<QTextStream>(socket);
    pinStream->setEncoding(QStringConverter::Utf8);
    connect(socket, &QIODevice::readyRead, this, &QSignWizard::onReadyRead);
}

void QSignWizard::onReadyRead()
{
    qDebug("onReadyRead");
    if (!pinStream)
        return;
    for (;;) {
        const QString line = pinStream->readLine();
        if (line.isEmpty())
            break;
        // The PIN itself is never logged.
        qDebug("Read data:");
        Q_EMIT setPinLabel(line);
    }
    qDebug("no data to read");
}
