#pragma once

// The worker thread of the encryption program and its engine bridge: the connections
// to the wizard and the types that cross, in encryptthread.cpp.

#include "bridgethread.h"
#include "encryptwizard.h"
#include "receiver.h"

using EncryptThread = BridgeThread<EncryptWizard, ReceiverObject>;

template<> void EncryptThread::connectBridge();
template<> void EncryptThread::registerTypes();
