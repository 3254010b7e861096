// What the fuzzers do with an input. The tests replay seeds and saved inputs through the same functions.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace vorlan::fuzz {

struct Outcome {
    std::set<std::string> violations;  // the promises that were broken
    std::set<std::string> completed;   // the commands that did their work
    std::string errors;                // of an input that was refused: the log, or what Trev said
};

// The bytes of a .RUN file. The last byte of its first slot, which is padding, holds the Whims.
Outcome run_list(std::string_view input);

// A line with the name of a data file, and then its bytes. Runs the seed lists that read this file.
Outcome read_data(std::string_view input);

// The text of a .cmd file. Prints both listings, translates it and runs the result.
Outcome translate_source(std::string_view input);

// How the user and the desktop treat a run.
enum Whim {
    cancels_printouts = 1,
    halts_when_waiting = 2,
    runs_it_twice = 4,
    has_tiny_window = 8,
    has_no_printer = 16,
};

}  // namespace vorlan::fuzz
