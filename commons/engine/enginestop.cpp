/*
 * Keeps the stop request in one atomic flag, which threads set, clear and read without a lock.
 */
#include "enginestop.h"

#include <atomic>

namespace {
std::atomic<bool> stopAsked{false};
}

void EngineStop::request()
{
    stopAsked = true;
}

void EngineStop::clear()
{
    stopAsked = false;
}

bool EngineStop::requested()
{
    return stopAsked;
}
