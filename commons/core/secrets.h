#pragma once

// PINs, passwords and one-time passwords are overwritten before their memory goes back,
// where Qt lets us: a buffer still shared with another copy is only let go, since
// writing to it would detach and overwrite a fresh copy instead.

class QByteArray;
class QString;

void clearSecret(QString &text);
void clearSecret(QByteArray &bytes);
