#pragma once

#include "extlib/call.h"

namespace vorlan::nudrel {

// The parameters of the user command. Those after the bypass mean what each sub-command makes of them.
namespace slot {
enum : int {
    keyword,
    output,
    input,
    second_input,
    reset,
    state_file,
    output_variable,
    input_variable,
    second_input_variable,
    bypass,
    first_option,
};
}

// Carries out the sub-command that the keyword names; an unknown one is a Fault.
void run_sub_command(const Call& call);

}  // namespace vorlan::nudrel
