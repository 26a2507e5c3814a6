/*
 * Loads fontconfig's configuration on a worker thread, which is joined once.
 */
#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp() : loader([]() { FcInit(); })
{
}

FontWarmUp::~FontWarmUp()
{
    finish();
}

void FontWarmUp::finish()
{
    if (loader.joinable())
        loader.join();
}
