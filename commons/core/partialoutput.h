#pragma once

// The hidden partial outputs the engine writes beside a file before renaming it into
// place: ".NAME.XXXXXXXX.part" (eight hex digits), under a POSIX record lock while the
// writer lives. A partial without the lock was left by a writer that was killed.

class QString;

namespace PartialOutput {

// Removes the partials of `output` that no other process is writing (those of a killed
// run, and this process's own); returns how many went.
int removeUnlocked(const QString &output);

// The same for a path already in the file system's encoding; allocates nothing of its
// own, for the way out of a process that ends without waiting.
int removeUnlocked(const char *output);

} // namespace PartialOutput
