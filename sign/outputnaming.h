#pragma once

// The names of the files a signing run writes, decided here alone and apart from the
// wizard so that they can be checked alone: the output of each input, the private
// folders a run stages files in, the place of an output in the secure-save folder, the
// time-stamp files beside a signature, and the temporary names used while writing.

#include "qsigntypes.h"

#include <QString>
#include <QStringList>

struct OutputNaming {
    QString outputDir; // empty: the current folder
    QString rootDir; // a folder run's root, empty otherwise
    bool encryptOnClose = false;
    QSignTypes::SignType format = QSignTypes::SignTypeCades;
    bool timestampRequested = false;
    int tsType = 0;
    int p7mAddSignature = 0;
};

// What the input page's choices make of the output it proposes.
struct OutputProposal {
    QStringList inputs;
    QString rootDir;
    QString configuredFolder; // the profile's output folder for several inputs
    QSignTypes::SignType format = QSignTypes::SignTypeCades;
    int mode = QSignTypes::SignModeSign; // adding a signature or countersigning names the input
    bool timestampRequested = false;
    int tsType = 0;
    bool p7mAddSignature = false;
    bool cadesDetached = false;
    // The user chose the output: its folder and base name stay.
    bool userDefined = false;
};

// The output the input page proposes: a folder for several inputs, else the signed
// file's path; `current` is what the page shows now.
QString proposedOutputName(const OutputProposal &proposal, const QString &current);

// What the save dialog offers for one input: the kind of its filter and the suffix it
// adds. The signature format decides, for a CAdES envelope the time-stamp form asked.
struct SavedKind {
    enum Kind { Envelope, Timestamp, Pades, Xades } kind = Envelope;
    QString suffix;
};
SavedKind savedKind(QSignTypes::SignType format, bool timestampRequested, int tsType);

// The envelope a signature is added to beside a detached stamp keeps its name: `output`
// without its last extension; the stamp is named after it.
QString addedEnvelopeName(const QString &output);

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

// The output entry of a file the run did not sign.
QString notSignedMark();
bool isNotSignedMark(const QString &output);

// The container an ASiC run (1 ASiC-S, 2 ASiC-E) writes for `output`: its suffixes
// replaced; any other value leaves `output` as it is.
QString asicOutput(const QString &output, int asics);

// The name the signature is written to when a detached time stamp of `output` keeps
// it beside: `output` without its last extension, numbered as output names are when
// that name or the stamp's (the signature's name with the last extension of `output`)
// exists already, the input itself among them; the pair always matches.
QString detachedSignatureName(const QString &output);

// The stamp's name beside `signature`: the signature's name with the last extension of
// `output`.
QString detachedStampName(const QString &signature, const QString &output);

// Where an output is written before it replaces the file of its name, and where the
// engine writes a PDF until it is complete.
QString temporaryOutput(const QString &output);
QString partialPdf(const QString &output);

// The copy a signed file moves to while a further signature is added to it: "~tmp-"
// and its name, beside it.
QString asideCopy(const QString &signedFile);
// The content extracted from an envelope for viewing: "~tmp-" and its name without the
// last suffix, beside it.
QString contentCopy(const QString &envelope);
