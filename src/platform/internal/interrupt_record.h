#pragma once
// What an interruption cleans up, as each system's handler reads it. Lock-free atomics
// only, so that a signal handler may read it.

namespace calsum {

// Calls remove for every temporary file remembered now.
void removeTemporaryFiles(void (*remove)(const char* name));
bool colourResetIsNeeded();

}  // namespace calsum
