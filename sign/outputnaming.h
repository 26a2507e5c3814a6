#pragma once

// The names of the files a signing run writes, apart from the wizard so that they can be
// checked alone: the output of each input, the private folders a run stages files in,
// and the place of an output in the secure-save folder.

#include <QString>

struct OutputNaming {
    QString outputDir; // empty: the current folder
    QString rootDir; // a folder run's root, empty otherwise
    bool encryptOnClose = false;
    int format = 0; // 0 CAdES, 1 PAdES, 2 XAdES
    bool timestampRequested = false;
    int tsType = 0;
    int p7mAddSignature = 0;
};

// The absolute output path of `input`; creates its folder. A folder run with
// encryption stages the outputs in `stagingDir`, made (private) on first use.
QString outputFilename(const OutputNaming &naming, const QString &input, QString &stagingDir);

// The path below `root` of `input`, without the file name: empty when the input lies
// directly in the root, the whole absolute folder (without its leading "/") when it lies
// outside.
QString relativeFolder(const QString &root, const QString &input);

// `path`, or the first "base(n).suffix" beside it that names no file.
QString numberedFilename(const QString &path);

// The file name of `output` inside `folder`, made (private) on first use; numbered when
// an earlier output of that name is there already.
QString secureFilename(const QString &output, QString &folder);

// A new folder in the system temporary folder, the user's alone, named `prefix`
// followed by random characters; empty when it cannot be made.
QString privateRunFolder(const QString &prefix);
