#pragma once

// The interpreter library's own entry points beside those of pyembed.h: the interpreter
// lock as the programs' Lock and Unlock take and give it back.

namespace PyEmbed {

// The lock's state, or -1 when there is no interpreter to enter.
int lockInterpreter();
void unlockInterpreter(int state);
// The calling thread's saved state, or null when it does not hold the lock.
void *releaseInterpreter();
void reacquireInterpreter(void *saved);

} // namespace PyEmbed
