/*
 * Turns the records of a translated list into Instructions on demand. decode() reads a command's
 * record and those of its parameters, looks up the command and marks the parameters that stand for
 * variables; the result is kept, so a loop finds it ready. A bad parameter record is only noted in
 * `defect`, and whoever runs the Instruction must act on that.
 */
#include "engine/command_list.h"

#include <cmath>
#include <string>

namespace vorlan {
namespace {

using Defect = Instruction::Defect;
using Takes = Instruction::Reference::Takes;

Defect read_parameters(const RunFile& records, int cmdrecno, Instruction& instruction) {
    const int count = instruction.item.paramtotal;
    // The parameters directly follow their command: with 3 of them, a command at record 10 takes
    // 11 to 13, and 13 must not exceed the last possible record.
    if (count < 0 || count > parammax || cmdrecno + count > run_layout::max_records) return Defect::garbled;

    for (int recnum = cmdrecno + 1; recnum <= cmdrecno + count; ++recnum) {
        std::optional<SingleParam> parameter;
        if (instruction.item.nameabbrev != "var") {
            parameter = records.parameter(recnum);
        } else if (const std::optional<VariableRecord> variable = records.variable(recnum)) {
            instruction.varnames.push_back(variable->vname);
            parameter = variable->initial;
        }
        if (!parameter) return Defect::cut_off;
        if (!std::isfinite(parameter->pvalue)) return Defect::garbled;
        instruction.param.push_back(*parameter);
    }
    return Defect::none;
}

Takes what_it_takes(const FixedText<4>& mnemonic, const FixedText<4>& ptype) {
    if (ptype == "vin" || ptype == "vout") return Takes::array_name;
    if (ptype != "vstr") return Takes::number;
    return mnemonic == "let" || mnemonic == "case" ? Takes::text_and_companion : Takes::text;
}

void find_references(Instruction& instruction) {
    const FixedText<4>& mnemonic = instruction.item.nameabbrev;
    // Goes by the parameters really read, which are fewer than `paramtotal` after a defect. One
    // that stands for a variable holds that variable's number in `pvalue`.
    for (int slot = 0; slot < std::ssize(instruction.param); ++slot) {
        const FixedText<4>& ptype = instruction.param[slot].ptype;
        if (ptype.contains("v")) instruction.references.push_back({slot, what_it_takes(mnemonic, ptype)});
    }
    if (mnemonic == "let") instruction.missing_value = Instruction::Missing::marks_the_text;
    if (mnemonic == "msg") instruction.missing_value = Instruction::Missing::marks_the_type;
}

}  // namespace

const Instruction* CommandList::decode(int recnum) {
    // One past the maximum is allowed, because the run asks for that number after a last command
    // to learn that the list has ended.
    if (recnum > run_layout::max_records + 1) fault("record number out of range");
    const std::optional<CommandListItem> item = records_.command(recnum);
    if (!item) return nullptr;  // the list ends where the file does, even after the last record it may have
    if (recnum > run_layout::max_records) fault("the list goes on past its last possible record");

    auto instruction = std::make_unique<Instruction>();
    instruction->item = *item;
    instruction->recname = std::to_string(recnum);
    instruction->command = commands_->find(item->nameabbrev.trimmed());
    instruction->defect = read_parameters(records_, recnum, *instruction);
    instruction->arrays = find_array_parameters(instruction->param);
    find_references(*instruction);

    // The index is the record number, so the entries of parameter records stay null. Resizing
    // moves only pointers, and an Instruction handed out earlier keeps its address.
    if (recnum >= std::ssize(decoded_)) decoded_.resize(recnum + 1);
    decoded_[recnum] = std::move(instruction);
    return decoded_[recnum].get();
}

}  // namespace vorlan
