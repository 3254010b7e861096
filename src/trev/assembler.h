// Lays commands out as the executor expects them: padded, with record numbers for jumps and indexes for
// variables. It checks nothing, so the tests build their faulty lists with it too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/xlibrary.h"
#include "trev/run_writer.h"

namespace vorlan {

using Parameters = std::vector<SingleParam>;

// A declared variable.
struct Symbol {
    int index;
    std::string type;  // as in its var record: "inr", "lnr", "rnr", "dnr" or "str"

    bool is_text() const { return type == "str"; }
};

SingleParam number_parameter(double number);
SingleParam text_parameter(std::string_view text);
SingleParam value_of(const Symbol& variable);  // replaced by the variable's value at each execution

// What stands for a parameter that was left out: 0 as a number, and nothing as a text or in a message.
inline SingleParam left_out() {
    return text_parameter("");
}

Parameters let_parameters(const Symbol& target, const SingleParam& left, const SingleParam& operation,
                          const SingleParam& right, const SingleParam& bypass = left_out(), int address = 0);

const Command* find_command(std::string_view mnemonic);  // null if the language has none of this name

class Assembler {
public:
    // An if, whil or for that has not been closed yet.
    struct Block {
        std::size_t head;  // its place in `commands`
        int top;           // the jump target that leads to it
    };

    // Fills up the slots that the command reads, where it would else find an earlier command's parameters.
    TranslatedCommand& append(std::string_view mnemonic, Parameters parameters, int srcline);

    // The opening command gets a last parameter that leads past the closing one, which leads back to it.
    Block open_block(std::string_view mnemonic, Parameters parameters, int srcline);
    void close_block(Block block, std::string_view mnemonic, int srcline);

    int last_record() const;  // as a jump target: the next command to be appended

    std::vector<TranslatedCommand> commands;
};

}  // namespace vorlan
