#include "platform/signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "support/test_support.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/internal/interrupt_windows.h"
#endif

namespace calsum {
namespace {

// A name in the working directory, the same in a death test's child on every system.
const std::string kTemporary = "signals_test.tmp";

// The interruption removes the remembered temporary file, and the process ends as an
// interrupted one: by the signal on POSIX, with STATUS_CONTROL_C_EXIT on Windows.
TEST(Interruption, RemovesTheTemporaryFilesAndEndsAsInterrupted) {
    test::writeFile(kTemporary, "half a report");
    const auto interrupted = [] {
        installInterruptHandlers();
        rememberTemporaryFile(kTemporary);
#ifdef _WIN32
        onConsoleControl(CTRL_C_EVENT);  // as the console calls it, on a thread of its own
#else
        std::raise(SIGTERM);
#endif
    };
#ifdef _WIN32
    EXPECT_EXIT(interrupted(), ::testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT)),
                "");
#else
    EXPECT_EXIT(interrupted(), ::testing::KilledBySignal(SIGTERM), "");
#endif
    EXPECT_FALSE(test::fileExists(kTemporary));
}

}  // namespace
}  // namespace calsum
