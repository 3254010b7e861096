// The sub-commands of the user command. A new one is a function here and a row in the table below.
#include "extlib/sub_commands.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "extlib/zusrstate.h"
#include "platform/text.h"

namespace vorlan::nudrel {
namespace {

// Adds two arrays, over the length of the first.
void addd(const Call& call) {
    const std::span<const Row> x = call.input();
    const std::span<const Row> y = call.second_input();
    if (y.size() < x.size()) fault("the second input is shorter than the first");

    const std::span<Row> sum = call.output(slot::output, x.size());
    for (std::size_t k = 0; k < x.size(); ++k) sum[k] = {x[k].re + y[k].re, x[k].im + y[k].im};
}

// Delays an array by a whole number of samples, across executions.
void dlydd(const Call& call) {
    enum Option { delay = slot::first_option };

    const int length = std::abs(call.int16(delay));
    if (length < 1) fault("no delay");
    // The row after the line holds the position of its oldest sample.
    std::vector<StateRow> line(to_int16(length + 1));

    const std::span<const Row> in = call.input();
    const std::span<Row> out = call.output(slot::output, in.size());
    if (in.empty()) return;

    const std::string file = call.text(slot::state_file);
    if (call.int16(slot::reset) != 1) zusrstate::get(call.host, file, line);
    int oldest = to_int16(line.back().first);
    if (oldest < 0 || oldest >= length) fault("the position lies outside the delay line");

    for (std::size_t k = 0; k < in.size(); ++k) {
        const StateRow delayed = std::exchange(line[oldest], {in[k].re, in[k].im});
        out[k] = {to_single(delayed.first), to_single(delayed.second)};
        oldest = (oldest + 1) % length;
    }

    line.back() = {static_cast<double>(oldest), 0};
    zusrstate::save(call.host, file, line);
}

// Adds two control signals.
void addc(const Call& call) {
    const std::optional<double> x = call.variable(slot::input_variable);
    const std::optional<double> y = call.variable(slot::second_input_variable);
    call.set_variable(slot::output_variable, x && y ? std::optional(*y + *x) : std::nullopt);
}

// Integrates a control signal: y = y + gain * x.
void intgc(const Call& call) {
    enum Option { gain = slot::first_option, initial_value };

    const std::string file = call.text(slot::state_file);
    StateRow state[1];
    double& accumulator = state[0].first;
    if (call.int16(slot::reset) == 1) {
        accumulator = call.number(initial_value);
    } else {
        zusrstate::get(call.host, file, state);
    }

    const std::optional<double> x = call.variable(slot::input_variable);
    if (x) accumulator = *x * call.number(gain) + accumulator;
    call.set_variable(slot::output_variable, x ? std::optional(accumulator) : std::nullopt);
    zusrstate::save(call.host, file, state);
}

struct SubCommand {
    std::string_view keyword;  // in lower case
    void (*procedure)(const Call&);
};

constexpr SubCommand sub_commands[] = {
    {"addc", addc},
    {"addd", addd},
    {"dlydd", dlydd},
    {"intgc", intgc},
};

}  // namespace

void run_sub_command(const Call& call) {
    const std::string keyword = to_lower(trim(call.text(slot::keyword)));
    const SubCommand* found = std::ranges::find(sub_commands, keyword, &SubCommand::keyword);
    if (found == std::end(sub_commands)) fault("unknown sub-command");
    found->procedure(call);
}

}  // namespace vorlan::nudrel
