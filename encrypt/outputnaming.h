#pragma once

// How the encryption wizard names an output: beside the input, in the chosen folder, or
// in a mirror of the source tree, never over an existing file.

#include <QString>

struct OutputNaming {
    QString location; // the folder chosen on the options page
    QString sourceRoot;
    QString destinationRoot;
    bool signAndEncrypt = false;

    // The output path of `input`, numbered "name(n).suffix" while the name is taken;
    // its folder is created when missing.
    QString build(const QString &input) const;
};
