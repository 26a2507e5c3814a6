#pragma once

// The stop of the engine call under way, asked through the progress callback it already
// makes: while a stop is asked, every "notifier" callback answers "stop", and an engine
// that honours it ends the call at once with its cancelled status, leaving no partial
// output. One for the process: a program runs one long call at a time.

namespace EngineStop {

// The answer the callback gives while a stop is asked.
constexpr const char *answer = "stop";

// Any thread. A run asks it when the user stops it; quitting asks it for every call.
void request();
// A new call may run: the stop asked for the last one is withdrawn.
void clear();
bool requested();

} // namespace EngineStop
