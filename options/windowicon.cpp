#include "windowicon.h"

#include "resourcepixmap.h"

QIcon optionsWindowIcon()
{
    // The sizes of the .ico, in its order: the window offers what it did.
    return resourceIconOfSizes({QStringLiteral(":/res/icon-64.png"),
                                QStringLiteral(":/res/icon-32.png"),
                                QStringLiteral(":/res/icon-16.png")});
}
