/*
 * Takes a shift register from a text file or from the saved state, lets it put out bits and saves
 * it again. Both sources lead to one state layout, which register_in checks and presents as views
 * for shift_out. The file is therefore needed only to begin a sequence.
 */
#include <algorithm>
#include <cstdint>

#include "blocks/commands.h"
#include "blocks/prbs.h"
#include "engine/text_files.h"

namespace vorlan {
namespace {

enum Slot { length = 1, extra_zero, from_file, register_file };

// The I parts of the state are the stages and then the taps. The Q parts of its first rows hold these.
enum Row { stage_count, tap_count, zero_run };
constexpr int least_rows = 4;

float read_whole_number(InputFile& file, int lowest, int highest) {
    std::int16_t number = 0;
    file.read(number);
    if (number < lowest || number > highest) file.fail();
    return number;
}

State read_register(const Step& step) {
    InputFile file(step.run, step.file_name(register_file));
    std::int16_t stages = 0, taps = 0;
    file.read(stages, taps);
    if (file.at_end() || stages == 0) file.fail();
    // Negative counts must stop here, before they size the state and its views.
    if (stages < 0 || taps < 0) step.fail(Error::state_size);

    // With 5 stages and 2 taps there are 7 rows, stages in 0 to 4 and taps in 5 and 6. With 2 and
    // 1 the minimum of 4 applies, which leaves room for the Q parts.
    const State state = step.new_state(std::max(stages + taps, least_rows));
    state[stage_count].im = stages;
    state[tap_count].im = taps;
    state[zero_run].im = step.flag(extra_zero) ? 0 : ShiftRegister::no_extra_zero;
    for (Sample& cell : state.rows(0, stages)) cell.re = read_whole_number(file, 0, 1);
    // A tap is a stage's number, counted from 1.
    for (Sample& tap : state.rows(stages, taps)) tap.re = read_whole_number(file, 1, stages);
    return state;
}

ShiftRegister register_in(State state) {
    const int stages = to_int16(state[stage_count].im);
    const ShiftRegister shifter = {.stages = state.rows(0, stages),
                                   .taps = state.rows(stages, to_int16(state[tap_count].im)),
                                   .zeros = to_int16(state[zero_run].im)};
    if (!shifter.valid()) fault("the stored state is not a shift register");
    return shifter;
}

}  // namespace

// Pseudo-random bits from a feedback shift register, as one sequence across executions.
void zprbs(Step& step) {
    const std::span<Sample> out = step.output(step.length(length));
    const State state = step.flag(from_file) ? read_register(step) : step.restore_whole_state();

    ShiftRegister shifter = register_in(state);
    shift_out(shifter, out);

    // The stages are views into the state, but zeros is a copy and must be written back before the
    // save.
    state[zero_run].im = static_cast<float>(shifter.zeros);
    step.save_state(state);
}

}  // namespace vorlan
