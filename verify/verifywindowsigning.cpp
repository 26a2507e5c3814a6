// The viewer link and the signing actions of the verification window.

#include "ui_verifywindow.h"
#include "verifywindow.h"

void VerifyWindow::startViewer(const QString &path, int index, const QString &socketName)
{
    Q_UNUSED(path);
    Q_UNUSED(index);
    Q_UNUSED(socketName);
}

void VerifyWindow::viewerMessageReceived()
{
}

void VerifyWindow::onViewSignature()
{
}

void VerifyWindow::onAddSignature()
{
}

void VerifyWindow::onAddCounterSignature()
{
}

void VerifyWindow::onAddCertificateToContacts()
{
}

void VerifyWindow::onAddCertificateToContactsDone(const QList<QVariant> &result)
{
    Q_UNUSED(result);
}
