#pragma once

// The pure rules of the viewer: its command line, the engine's signature fields and the
// requests of the local socket.

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

struct FolioscopeCommandLine {
    QString file; // empty: the window opens empty
    int signatureIndex = -1;
    bool socket = false; // "--socket" was given
    QString socketName;
    bool noVerify = false;

    // args without the program name.
    static FolioscopeCommandLine parse(const QStringList &args);
};

// One field as the engine lists it: page (from 1), rectangle, signed flag.
struct SignatureField {
    int page = 0;
    QRectF rect;
    bool isSigned = false;

    static SignatureField fromVariant(const QVariant &value);
};

QList<SignatureField> signatureFields(const QList<QVariant> &fields);
// The fields whose signed flag is set.
QList<QVariant> signedFields(const QList<QVariant> &fields);
// The page to open on: the page of the index-th signed field, else 1.
int startPage(const QList<QVariant> &fields, int index);
// Per field, whether its box is highlighted: exactly index signed fields stand before it.
QList<bool> highlightedFields(const QList<QVariant> &fields, int index);
// The first field before which exactly index signed fields stand, or -1.
int fieldForIndex(const QList<QVariant> &fields, int index);

// A request read from the socket.
struct ViewerRequest {
    bool show = false; // 'v'; any other command only brings the window forward
    int signatureIndex = -1;
    QString path;

    // Requests above this size are dropped unanswered.
    static constexpr int MaxSize = 64 * 1024;
    static ViewerRequest parse(const QByteArray &data);
};
