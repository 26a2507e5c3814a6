#pragma once

// The real sign.exe of a temporary installation, driven through its window probe.

#include "probedprogram.h"

class Sign : public TestSupport::ProbedProgram {
public:
    Sign(TestSupport::Installation &installation, const QStringList &arguments)
        : ProbedProgram(installation, QStringLiteral("sign"), QStringLiteral("SIGN_WINDOW_PROBE"),
                        arguments)
    {
    }
};
