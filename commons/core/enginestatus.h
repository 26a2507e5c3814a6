#pragma once

// The engine statuses the programs tell apart by their meaning; any other status is shown
// with the message the engine returned.

namespace EngineStatus {

enum Code : int {
    Raised = -1, // the call raised (no status of the engine's own)
    Ok = 0,
    MissingFunction = 2, // the engine module or its function is missing
    RootPasswordRefused = 2, // the installer's start-up: the root password was wrong
    NoCard = 3, // no card
    InvalidCredentials = 3, // the remote-account login refused the user name or password
    NoCertificate = 5,
    TimestampFailed = 9, // the time-stamp call raised or gave no status of its own
    NotSaved = 23, // the output could not be put in place of the old file
    Pkcs11Error = 26, // the sub-code is a PKCS#11 return value; stops a run of several files
    NotAnEnvelope = 48, // the file is no envelope (signed or encrypted) the call can read
    DamagedEnvelope = 49, // an envelope whose key or content does not open
    TruncatedEnvelope = 50, // an envelope shorter than its header declares
    CorruptResources = 55,
    SeveralCards = 58,
    UnknownCard = 59,
    Cancelled = 160, // the program answered "stop" to the call's progress callback
    ConnectionFailed = 500, // the remote-account login could not reach the service
};

} // namespace EngineStatus
