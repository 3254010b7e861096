#pragma once

#include <string>
#include <string_view>

#include "engine/source_list.h"

namespace vorlan {

// From the text of a .cmd file to the bytes of its .RUN file; touches no file. The log names the list by
// the first 8 characters of `srclist`. The first mistake in the text is thrown as a SourceError.
std::string translate(std::string_view text, std::string_view srclist, std::string_view version);

}  // namespace vorlan
