#include <memory>
#include <string>
#include <vector>

#include "app/run.h"
#include "core/store.h"

int main(int argc, char** argv) {
    auto store = std::make_unique<calsum::Store>();
    calsum::attachProcessConsole(store->console);
    std::vector<std::string> arguments(argv, argv + argc);
    int status = calsum::runCalsum(*store, std::move(arguments));
    calsum::flushConsole(store->console);
    return status;
}
