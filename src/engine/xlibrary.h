// The dispatcher: from a mnemonic to the procedure that carries it out.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "engine/step.h"

namespace vorlan {

// A row of the table that each folder of commands publishes.
struct Command {
    static constexpr int no_slot = -1;

    std::string_view mnemonic;
    void (*procedure)(Step&) = nullptr;
    int bypass = no_slot;         // the slot in which a 1 skips the procedure
    int parameters = bypass + 1;  // how many slots it reads, unless it takes as many as it is given
    bool pauses = false;          // the run waits for the user after it, even when it was bypassed
    unsigned variables = 0;       // the slots() that hold a variable's index, for the translator to check
};

template <class... Slots>
constexpr unsigned slots(Slots... slot) {
    return ((1U << slot) | ...);
}

class CommandTable {
public:
    CommandTable(std::initializer_list<std::span<const Command>> tables);

    const Command* find(std::string_view mnemonic) const;
    std::span<const Command> commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

// Loads the extension library, without which no command runs; a fault if it cannot be had.
void load_extension(Run& run);

// Carries out the current command, or fails if the table had none of its name.
void zlibrary(Run& run, const Command* command);

}  // namespace vorlan
