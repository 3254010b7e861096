#include <algorithm>

#include "blocks/commands.h"
#include "blocks/fir.h"
#include "engine/text_files.h"

namespace vorlan {
namespace {

enum Slot { from_file = 2, taps_file, line_mode };
enum LineMode { cleared = 1, circular };  // any other continues

// The state is the tap count, the delay line and the taps. In this order a shorter filter that takes
// over in mid-stream finds the newest samples where it expects them.
struct Filter {
    Filter(State rows, int count)
        : state(rows), past(rows.rows(1, count)), taps(rows.rows(1 + count, count)) {}

    State state;
    std::span<Sample> past;
    std::span<Sample> taps;
};

Filter read_filter(const Step& step, bool continuing) {
    InputFile file(step.run, step.file_name(taps_file));
    const int count = file.read_count();
    if (count == 0) file.fail();

    const int rows = 2 * count + 1;
    const Filter filter(step.state(rows, !continuing), count);

    // A longer filter reaches back further than the stored line does.
    const int remembered = std::clamp(to_int16(filter.state[0].re), 0, count);
    std::ranges::fill(filter.past.subspan(remembered), Sample{});

    filter.state[0].re = static_cast<float>(count);
    for (Sample& tap : filter.taps) tap = file.read_sample();
    return filter;
}

Filter stored_filter(const Step& step) {
    const State state = step.restore_whole_state();
    return {state, to_int16(state[0].re)};
}

}  // namespace

// Filters with a finite impulse response, as one stream across executions or as one period.
void zfir(Step& step) {
    const int mode = step.int16(line_mode);
    const bool continuing = mode != cleared && mode != circular;
    const Filter filter = step.flag(from_file) ? read_filter(step, continuing) : stored_filter(step);
    const std::span<const Sample> in = step.input();

    if (mode == cleared) std::ranges::fill(filter.past, Sample{});
    if (mode == circular) {
        if (in.size() < filter.taps.size()) step.fail(Error::block_shorter_than_taps);
        shift_in(filter.past, in);
    }

    fir_filter(filter.taps, filter.past, in, step.output(std::ssize(in)));

    if (mode != circular) {
        shift_in(filter.past, in);
        step.save_state(filter.state);
    }
}

}  // namespace vorlan
