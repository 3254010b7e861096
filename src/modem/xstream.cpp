// Cutting a signal anew: into single samples, or into blocks of one size.
#include <algorithm>
#include <vector>

#include "engine/array_files.h"
#include "engine/xerror.h"
#include "modem/commands.h"
#include "modem/stored_count.h"

namespace vorlan {
namespace {

// The block goes with the state entry: in a serial section two commands with the same output name
// share an entry, and one of them may walk what the other loaded.
std::vector<Sample>& own_block(Run& run) {
    const StateSpec* entry = own_state_entry(run);
    return run.b2spblocks[entry ? entry->owner : run.cmdrecno];
}

// The state of rblk: two rows of bookkeeping, then the samples that wait, oldest first.
struct Queue {
    enum Row { size_row, asked_row, first_sample_row };

    State state;
    int size;
    bool asked_for_input;  // otherwise the input at hand has been taken already

    static Queue start(const Step& step, int capacity) {
        return {step.new_state(first_sample_row + capacity), 0, true};
    }

    static Queue restore(const Step& step) {
        step.require_state();
        const State state = step.restore_whole_state();
        const int capacity = state.size() - first_sample_row;
        return {state, stored_count(step, state[size_row].re, capacity + 1), state[asked_row].re == 1};
    }

    void save(const Step& step) const {
        state[size_row].re = static_cast<float>(size);
        state[asked_row].re = asked_for_input ? 1 : 0;
        step.save_whole_state(state);
    }

    int capacity() const { return state.size() - first_sample_row; }

    // Fills `out` from the waiting samples and then from `in`; what is left of both waits.
    void exchange(std::span<const Sample> in, std::span<Sample> out) {
        const std::span<Sample> waiting = state.rows(first_sample_row, size);
        const int leaving = std::min(size, static_cast<int>(out.size()));
        const std::size_t passing = out.size() - leaving;
        std::ranges::copy(waiting.first(leaving), out.begin());
        std::ranges::copy(in.first(passing), out.begin() + leaving);

        std::shift_left(waiting.begin(), waiting.end(), leaving);
        const int staying = size - leaving, joining = static_cast<int>(in.size() - passing);
        std::ranges::copy(in.last(joining), state.rows(first_sample_row + staying, joining).begin());
        size = staying + joining;
    }
};

}  // namespace

// Hands out an array one sample at a time.
void zb2sp(Step& step) {
    enum Slot { array = 1, load, at_end };

    const bool loading = step.flag(load);
    std::vector<Sample>& block = own_block(step.run);
    if (loading) {
        step.run.b2sploaded = true;
        if (step.text(array).blank()) step.fail(Error::no_file_name);
        block.resize(step.max_length());
        block.resize(load_array(step.run, step.text(array), block));
    }
    if (!step.run.b2sploaded) step.fail(Error::block_not_loaded);

    // The state counts the samples handed out.
    const State state = step.state(1, loading);
    const int length = static_cast<int>(block.size());
    const int position = stored_count(step, state[0].re, length + 1);
    const bool used_up = position == length;
    if (!used_up) ++state[0].re;
    step.save_state(state);

    if (used_up && !loading) zerror(step.run, Error::no_data);
    step.variable(at_end).set(position + 1 >= length ? 1 : 0);
    const std::span<Sample> out = step.output(used_up ? 0 : 1);
    if (!used_up) out.front() = block[position];
}

// Turns blocks of any length into blocks of one length, asking for input when it cannot deliver.
void zrblk(Step& step) {
    enum Slot { block_length = 2, needs_input, reset };

    const int length = step.length(block_length);
    std::span<const Sample> in = step.input();
    Queue queue =
        step.flag(reset) ? Queue::start(step, static_cast<int>(in.size()) + length) : Queue::restore(step);
    if (queue.size >= length || !queue.asked_for_input) in = {};

    const int available = queue.size + static_cast<int>(in.size());
    const int delivered = available >= length ? length : 0;
    if (available - delivered > queue.capacity()) step.fail(Error::output_too_long);
    queue.exchange(in, step.output(delivered));

    queue.asked_for_input = delivered == 0;
    step.variable(needs_input).set(queue.asked_for_input ? 1 : 0);
    queue.save(step);
}

}  // namespace vorlan
