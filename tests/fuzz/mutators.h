// Changes that keep the form of an input, so that it gets past the first checks.
#pragma once

#include <random>
#include <string>
#include <string_view>

namespace vorlan::fuzz {

using Random = std::minstd_rand;

// Changes a parameter or a command of a translated list, and keeps its jumps on their targets.
std::string mutate_list(std::string_view input, Random& random);

// These change a word, a line or a few lines.
std::string mutate_data(std::string_view input, Random& random);
std::string mutate_source(std::string_view input, Random& random);

}  // namespace vorlan::fuzz
