#pragma once

#include <memory>
#include <vector>

#include "engine/run_file.h"
#include "engine/xdatamgr.h"
#include "engine/xlibrary.h"

namespace vorlan {

// A command with all that its records settle before it runs.
struct Instruction {
    enum class Defect { none, cut_off, garbled };

    // What a parameter receives when its variable has no value.
    enum class Missing { stops_the_run, marks_the_text, marks_the_type };

    // A parameter that stands for a variable, and what it takes from it.
    struct Reference {
        enum class Takes { number, text, text_and_companion, array_name };
        int slot;
        Takes takes;
    };

    CommandListItem item;
    Name recname;                      // the record number as text
    const Command* command = nullptr;  // null for an unknown mnemonic
    Defect defect = Defect::none;
    std::vector<SingleParam> param;
    std::vector<Name> varnames;
    std::vector<Reference> references;
    Missing missing_value = Missing::stops_the_run;
    ArrayParameters arrays;
};

// A translated list, decoded as far as the run has come. Each record is decoded once.
class CommandList {
public:
    CommandList() = default;
    CommandList(RunFile records, const CommandTable& commands)
        : records_(std::move(records)), commands_(&commands) {}

    const RunFile& records() const { return records_; }

    // The command whose record has this number; null at the end of the list.
    const Instruction* at(int recnum) {
        if (recnum < std::ssize(decoded_) && decoded_[recnum]) return decoded_[recnum].get();
        return decode(recnum);
    }

private:
    const Instruction* decode(int recnum);

    RunFile records_;
    const CommandTable* commands_ = nullptr;
    std::vector<std::unique_ptr<Instruction>> decoded_;
};

}  // namespace vorlan
