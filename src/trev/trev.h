#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/folder.h"

namespace vorlan {

// The whole program: translates the named lists or, if there are none, those of the working folder that
// need it. Returns one line for each list that failed, whose .RUN file is then as it was.
std::vector<std::string> trev(std::span<const std::string> lists, const Folder& working,
                              const Folder& apppath);

}  // namespace vorlan
