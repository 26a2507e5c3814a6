#pragma once

// The time-stamp program's worker thread and its engine bridge: the connections to the
// window and the types that cross, in qtimestampthread.cpp.

#include "bridgethread.h"
#include "qtimestamp.h"
#include "receiver.h"

using QTimestampThread = BridgeThread<QTimestamp, ReceiverObject>;

template<> void QTimestampThread::connectBridge();
template<> void QTimestampThread::registerTypes();
