#pragma once

// The worker thread of the decryption program and its engine bridge: the connections
// to the wizard and the types that cross, in decryptthread.cpp.

#include "bridgethread.h"
#include "decryptwizard.h"
#include "receiver.h"

using DecryptThread = BridgeThread<DecryptWizard, ReceiverObject>;

template<> void DecryptThread::connectBridge();
template<> void DecryptThread::registerTypes();
