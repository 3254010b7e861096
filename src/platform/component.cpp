#include "platform/component.h"

#include <algorithm>

namespace vorlan::component {

WideString::WideString(std::string_view bytes) : chars_(bytes.size(), u' ') {
    std::ranges::transform(bytes, chars_.begin(), [](unsigned char byte) { return char16_t{byte}; });
}

std::string narrow(Text text) {
    std::string bytes;
    for (const char16_t character : text.all())
        bytes += character <= 0xff ? static_cast<char>(character) : '?';
    return bytes;
}

}  // namespace vorlan::component
