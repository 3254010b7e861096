/*
 * Turns the component objects and arrays of one call into plain numbers, strings and spans for the
 * sub-commands. Arrays are reached through their descriptors, which are read afresh at every
 * request, so what an input yields depends on whether output has already rewritten a shared
 * descriptor.
 */
#include "extlib/call.h"

#include "platform/text.h"

namespace vorlan::nudrel {

using component::check;
using component::read;

double Call::number(int slot) const {
    return read(*param[slot], &usrSingleParam::get_pvalue);
}

std::string Call::text(int slot) const {
    return std::string(trim_right(narrow(read(*param[slot], &usrSingleParam::get_pstring))));
}

std::span<Row> Call::rows_of(int array) const {
    usrArraySpec& spec = *arrayid[array];
    return a.slice(read(spec, &usrArraySpec::get_first), read(spec, &usrArraySpec::get_elements));
}

std::span<Row> Call::output(int name_slot, std::size_t length) const {
    const int elements = to_int16(static_cast<double>(length));
    // The rows are taken before the descriptor is written, so a length that does not fit leaves it
    // unchanged.
    const std::span<Row> rows = a.slice(firstout, elements);

    usrArraySpec& spec = *arrayid[out1];
    check(spec.let_cname(component::WideString(trim(text(name_slot)))));
    check(spec.let_first(firstout));
    check(spec.let_elements(static_cast<Integer>(elements)));
    return rows;
}

std::optional<double> Call::variable(int slot) const {
    const int index = int16(slot);
    if (VarVnovalue[index] == 1) return std::nullopt;
    return VarVvalue[index];
}

void Call::set_variable(int slot, std::optional<double> value) const {
    const int index = int16(slot);
    if (value) VarVvalue[index] = finite_value(*value);
    VarVnovalue[index] = value ? 0 : 1;
    usrModControlSig[slot] = 1;
}

}  // namespace vorlan::nudrel
