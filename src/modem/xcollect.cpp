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

// Until the first sample is written, no file of that name may pass for the collection. None can appear
// while the folder stays as it is, which saves a loop from looking in every pass.
void delete_old_file(const Step& step) {
    const Folder& folder = step.run.folder;
    std::uint64_t& cleared_at = step.run.cleared_at[step.run.cmdrecno];
    if (cleared_at == folder.revision() && !step.flag(reset)) return;

    folder.remove(step.output_name().trimmed());
    cleared_at = folder.revision();
}

void output_collection(Step& step) {
    step.output(load_array(step.run, step.output_name(), step.output(step.max_length())));
    step.run.bound.saved = true;  // saving the output would cut the file down to the length of a block
}

// The state's first row counts the samples that wait in the rows after it, and those on file.
void collect(Step& step, std::span<const Sample> in) {
    const int asked = step.int16(group_size);
    if (!step.flag(reset)) step.require_state();
    const State state = step.state(1 + asked, step.flag(reset));
    const int group = std::max(asked, 1);
    int waiting = stored_count(step, state[0].re, group);
    int written = stored_count(step, state[0].im, max_records + 1);
    if (written == 0) delete_old_file(step);

    const int pending = waiting + static_cast<int>(in.size());
    const int due = step.flag(flush) ? pending : pending - pending % group;
    if (written + due > max_records) step.fail(Error::output_too_long);

    if (due > 0) {
        const std::span<const Sample> buffered = state.rows(1, waiting);
        for (const std::span<const Sample> part : {buffered, in.first(due - waiting)}) {
            if (!part.empty()) extend_array_file(step.run, step.output_name(), written, part);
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

// Collects a signal.
void zcltd(Step& step) {
    collect(step, step.input());
}

// Collects a control signal.
void zcltc(Step& step) {
    const ControlSig& signal = step.variable(source);
    if (signal.novalue) return collect(step, {});

    const Sample sample{to_single(signal.value), 0};
    collect(step, {&sample, 1});
}

}  // namespace vorlan
