#include <locale.h>

#include <cstring>

#include "platform/system_error.h"

namespace calsum {

std::string errorText(int error) {
    // The C locale's texts, whatever locale the environment names.
    locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (c == static_cast<locale_t>(0))
        return std::strerror(error);
    std::string text = ::strerror_l(error, c);
    ::freelocale(c);
    return text;
}

}  // namespace calsum
