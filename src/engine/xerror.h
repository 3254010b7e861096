// The run log.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/run.h"

namespace vorlan {

// Appends one entry to the log; the run goes on. Throws LogFailure when the entry cannot be written.
// An arithmetic fault raised earlier is the real cause of whatever went wrong, and is thrown instead.
void zerror(Run& run, Error error, std::string_view text = "");

// Writes an empty line and then these lines to a log file in the working folder, or throws LogFailure.
void write_log(Run& run, std::string_view name, OpenMode mode, std::span<const std::string> lines);

}  // namespace vorlan
