#pragma once

// The settings program's worker thread and its engine bridge: the connections to the
// wizard and the types that cross, in optionsthread.cpp. Stopping cancels the engine's
// prompts before it waits.

#include "bridgethread.h"
#include "optionswizard.h"
#include "receiver.h"

using OptionsThread = BridgeThread<OptionsWizard, ReceiverObject>;

template<> void OptionsThread::connectBridge();
template<> void OptionsThread::registerTypes();
