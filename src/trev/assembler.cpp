/*
 * Builds the list of translated commands in memory, with the jumps between them. Parameters are
 * made by the small functions, append() pads and stores them, and a block is opened first and
 * closed once its body has been appended. Jump targets are counted from the commands stored so
 * far, so commands must be appended in their final order and keep their number of parameters.
 */
#include "trev/assembler.h"

#include <utility>

#include "commands/all_commands.h"

namespace vorlan {

SingleParam number_parameter(double number) {
    return {number, "dnr", ""};
}

SingleParam text_parameter(std::string_view text) {
    return {0, "str", text};
}

SingleParam value_of(const Symbol& variable) {
    return {static_cast<double>(variable.index), "v" + variable.type, ""};
}

// The first slot carries only the target's type. Its index comes after the bypass flag.
Parameters let_parameters(const Symbol& target, const SingleParam& left, const SingleParam& operation,
                          const SingleParam& right, const SingleParam& bypass, int address) {
    const SingleParam kind{0, target.type, ""};
    return {kind, left, operation, right, bypass, number_parameter(target.index), number_parameter(address)};
}

const Command* find_command(std::string_view mnemonic) {
    static const CommandTable table = all_commands();
    return table.find(mnemonic);
}

// An unknown mnemonic is stored without padding, and surplus parameters are kept. The reference
// returned holds only until the next append, which may move the vector; Block keeps an index for
// that reason.
TranslatedCommand& Assembler::append(std::string_view mnemonic, Parameters parameters, int srcline) {
    const Command* command = find_command(mnemonic);
    if (command && std::ssize(parameters) < command->parameters)
        parameters.resize(command->parameters, left_out());

    commands.push_back({mnemonic, srcline, std::move(parameters), {}});
    return commands.back();
}

Assembler::Block Assembler::open_block(std::string_view mnemonic, Parameters parameters, int srcline) {
    const Block block{commands.size(), last_record()};
    parameters.push_back(left_out());
    append(mnemonic, std::move(parameters), srcline);
    return block;
}

void Assembler::close_block(Block block, std::string_view mnemonic, int srcline) {
    append(mnemonic, {number_parameter(block.top)}, srcline);
    // Counted after the closing command was appended, so the jump leads past it.
    commands[block.head].param.back() = number_parameter(last_record());
}

int Assembler::last_record() const {
    // Starts at 1 for the version record. After one command with three parameters the result is 5,
    // and the next command becomes record 6.
    int records = 1;
    for (const TranslatedCommand& command : commands) records += command.records();
    return records;
}

}  // namespace vorlan
