#include "blocks/commands.h"
#include "blocks/iir.h"
#include "engine/text_files.h"

namespace vorlan {
namespace {

enum Slot { from_file = 2, coefficient_file, line_mode };

// The state is the number of sections and then the cascade.
Cascade cascade_in(State state) {
    return Cascade(state.rows(1, Cascade::rows_for(to_int16(state[0].re))));
}

State read_sections(const Step& step, bool cleared) {
    InputFile file(step.run, step.file_name(coefficient_file));
    const int sections = file.read_count();
    const int rows = 1 + Cascade::rows_for(sections);
    const State state = step.state(rows, cleared);

    state[0].re = static_cast<float>(sections);
    const Cascade cascade = cascade_in(state);
    for (int s = 0; s < sections; ++s) {
        for (Sample& coefficient : cascade.coefficients(s)) coefficient = file.read_sample();
    }
    return state;
}

}  // namespace

// Filters with a cascade of biquads, as one stream across executions.
void ziir(Step& step) {
    const bool cleared = step.int16(line_mode) == 1;
    const State state = step.flag(from_file) ? read_sections(step, cleared) : step.restore_whole_state();
    const Cascade cascade = cascade_in(state);
    if (cleared) cascade.clear_history();

    const std::span<const Sample> in = step.input();
    iir_filter(cascade, in, step.output(std::ssize(in)));
    step.save_state(state);
}

}  // namespace vorlan
