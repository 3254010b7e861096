#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records.h"

namespace vorlan {

// A command as it goes into a translated list.
struct TranslatedCommand {
    FixedText<4> nameabbrev;
    int srcline = 0;
    std::vector<SingleParam> param;
    std::vector<Name> varnames;  // of a var command: one for each parameter

    int records() const { return 1 + static_cast<int>(param.size()); }
};

// The bytes of a .RUN file. Its first command is record 2.
std::string encode_run_file(std::string_view version, const FixedText<8>& srclist,
                            std::span<const TranslatedCommand> commands);

}  // namespace vorlan
