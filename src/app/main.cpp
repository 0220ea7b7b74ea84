#include <memory>
#include <string>
#include <vector>

#include "app/run.h"
#include "core/store.h"
#include "platform/console.h"
#include "platform/signals.h"

int main(int argc, char** argv) {
    // Before anything is opened, so no file of the run can become the console.
    calsum::openClosedStandardDescriptors();
    calsum::installInterruptHandlers();
    auto store = std::make_unique<calsum::Store>();
    calsum::Console console;
    calsum::attachProcessConsole(console);
    std::vector<std::string> arguments(argv, argv + argc);
    int status = calsum::runCalsum(*store, console, std::move(arguments));
    calsum::finishConsole(console);
    return status;
}
