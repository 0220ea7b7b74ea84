#include "platform/internal/link_target.h"

namespace calsum {

// Links are rare here and the system follows them when it opens a name.
std::string followLinks(const std::string& name) {
    return name;
}

}  // namespace calsum
