#pragma once

// The two outside tools of the CD-ROM update: the image builder and the writer that
// puts the image on the signing device.

#include <QByteArray>
#include <QString>

// The 16 bytes that lead the writer tool's check value; the writer knows them too.
extern const QByteArray ImageCheckPrefix;

// Runs "mkisofs.exe" of the program folder over the folder; its exit code, or -1 when
// it could not run or crashed.
int MakeISO(const QString &folder, const QString &image);
int MakeISO(const QString &folder, const QString &image, const QString &programFolder);

// Hands the image to the writer tool ("Quillbane/bin/Quillbane.exe", else "Quillby.exe")
// and deletes it afterwards; the tool's exit code, -1 when the image cannot be read or
// the tool could not run or crashed.
int UpdateCDROM(const QString &image);
int UpdateCDROM(const QString &image, const QString &programFolder);

// The lowercase hexadecimal SHA-1 of the prefix and the file, read in blocks of
// `blockSize` bytes through one buffer; empty when the file cannot be opened.
QString imageCheckValue(const QString &image, qint64 blockSize = 104857600);
