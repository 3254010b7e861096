// Collecting a signal or a control signal, execution by execution, in the array file of the output.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/array_files.h"
#include "modem/commands.h"
#include "modem/stored_count.h"

namespace vorlan {
namespace {

enum Slot { source = 1, group_size, flush, reset };

constexpr int max_records = std::numeric_limits<std::int16_t>::max();

// Until the first sample is written, no file of that name may pass for the collection. Nothing but a
// collector writes an array file in a serial section, so there one deletion is enough.
void delete_old_file(const Step& step) {
    Run& run = step.run;
    const bool cleared = !run.blockmode && !run.cleared_collectors.insert(run.cmdrecno).second;
    if (!cleared || step.flag(reset)) run.folder.remove(step.output_name().trimmed());
}

void output_collection(Step& step) {
    const std::optional<int> length =
        zfreadary(step.run, step.output_name().trimmed(), step.output(step.max_length()));
    if (!length) step.fail(Error::no_data);
    step.output(*length);
}

// The state's first row counts the samples that wait in the rows after it, and those on file.
void collect(Step& step, std::span<const Sample> in) {
    const int asked = step.int16(group_size);
    const State state = step.flag(reset) ? step.new_state(1 + asked) : step.restore_state(1 + asked);
    const int group = std::max(asked, 1);
    int waiting = stored_count(step, state[0].re, group);
    int written = stored_count(step, state[0].im, max_records + 1);
    if (written == 0) delete_old_file(step);

    const int pending = waiting + static_cast<int>(in.size());
    const int due = step.flag(flush) ? pending : pending - pending % group;

    // In block mode the output replaces the file, which would lose whatever the output cannot hold.
    const int limit = step.run.blockmode ? step.max_length() : max_records;
    if (written + due > limit) step.fail(Error::output_too_long);

    if (due > 0) {
        const std::span<const Sample> buffered = state.rows(1, waiting);
        for (const std::span<const Sample> part : {buffered, in.first(due - waiting)}) {
            if (!part.empty()) extend_array_file(step.run, step.output_name().trimmed(), written, part);
            written += static_cast<int>(part.size());
        }
        in = in.subspan(due - waiting);
        waiting = 0;
    }
    std::ranges::copy(in, state.rows(1 + waiting, static_cast<int>(in.size())).begin());
    state[0] = {static_cast<float>(pending - due), static_cast<float>(written)};
    step.save_state(state);

    step.output(0);
    if (step.run.blockmode && written > 0) output_collection(step);
}

}  // namespace

void zcltd(Step& step) {
    collect(step, step.input());
}

void zcltc(Step& step) {
    const ControlSig& signal = step.variable(source);
    if (signal.novalue) return collect(step, {});

    const Sample sample{to_single(signal.value), 0};
    collect(step, {&sample, 1});
}

}  // namespace vorlan
