#pragma once

// The worker thread of the signing program and its engine bridge: the connections to
// the wizard and the types that cross, in qsignthread.cpp. Stopping cancels the engine's
// prompts before it waits.

#include "bridgethread.h"
#include "qsignwizard.h"
#include "receiver.h"

using QSignThread = BridgeThread<QSignWizard, ReceiverObject>;

template<> void QSignThread::connectBridge();
template<> void QSignThread::registerTypes();
