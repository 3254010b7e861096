#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "platform/component_host.h"
#include "platform/nudrel.h"

namespace vorlan::nudrel {

// One execution of the user command, as a sub-command sees it. Parameters are named by their slot. A row
// or a variable that does not exist is a Fault, and any exception fails the command.
struct Call {
    // Parameters

    double number(int slot) const;
    int int16(int slot) const { return to_int16(number(slot)); }
    std::string text(int slot) const;  // without its trailing blanks

    // Arrays. The output may be the very rows of the second input: read a sample before writing it.

    std::span<const Row> input() const { return rows_of(in1); }
    std::span<const Row> second_input() const { return rows_of(in2); }
    // Gives the output its name and length, and returns its rows. Ask for the inputs first: the output
    // takes over the descriptor of the second.
    std::span<Row> output(int name_slot, std::size_t length) const;

    // The variable whose number a parameter carries. Without a value it keeps its former number.

    std::optional<double> variable(int slot) const;
    void set_variable(int slot, std::optional<double> value) const;

    component::Host& host;

    // The arguments of usrFunction::zuser.
    Integer firstout, out1, in1, in2;
    Array<Row> a;
    Integer blockmode, maxarray;
    usrCommandListItem* thiscommand;
    Array<usrArraySpec*> arrayid;
    Array<usrSingleParam*> param;
    Array<double> VarVvalue;
    Array<Integer> VarVnovalue;
    Array<Integer> usrModControlSig;

private:
    std::span<Row> rows_of(int array) const;
};

}  // namespace vorlan::nudrel
