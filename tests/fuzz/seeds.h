// The valid inputs from which the fuzzers start: the lists of seeds.txt, the files in data/, and the
// examples.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vorlan::fuzz {

using Inputs = std::vector<std::string>;
using Files = std::map<std::string, std::string>;  // the bytes of each, by its name

Files files_in(const std::filesystem::path& folder);  // relative to the root of the sources

const Files& data_files();
bool mentions(std::string_view list, std::string_view data_file);
const Inputs& readers_of(const std::string& data_file);  // translated lists

Inputs working_sources();  // those of seeds.txt in block mode, which must run without an error

Inputs source_seeds();
Inputs list_seeds();
Inputs data_seeds();

}  // namespace vorlan::fuzz
