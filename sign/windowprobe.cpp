/*
 * Installs the shared wizard probe under the variable SIGN_WINDOW_PROBE.
 */
#include "windowprobe.h"

#include "wizardprobe.h"

void installWindowProbe(QWizard &wizard)
{
    installWizardProbe(wizard, "SIGN_WINDOW_PROBE");
}
