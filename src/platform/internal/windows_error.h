#pragma once
// Windows system errors as the error numbers of the rest of the program: an error that
// POSIX names too becomes its errno value, so that its reason line reads as on POSIX;
// any other is kept as its negated Windows code, and errorText asks the system for it.

namespace calsum {

int errorFromWindows(unsigned long code);
// errorFromWindows(GetLastError()).
int lastWindowsError();

}  // namespace calsum
