// The noise sources. Each command of a list has a generator of its own.
#include "blocks/commands.h"
#include "blocks/noise.h"

namespace vorlan {
namespace {

enum CommonSlot { length = 1, restart };
constexpr int state_rows = 2;

Seeds current_seeds(const Step& step, int seed_slot) {
    // A restart does not read the stored state. The slot's number is reduced by one, so 1 asks for
    // starting_seeds(0).
    if (step.flag(restart)) return starting_seeds(to_int32(step.number(seed_slot) - 1));

    const State state = step.restore_state(state_rows);
    const Seeds seeds = {to_int16(state[0].re), to_int16(state[0].im), to_int16(state[1].re)};
    // The rows are plain floats that another command could have written, so they are checked
    // before a generator runs on them.
    if (!valid_seeds(seeds)) fault("the stored state is not a generator's");
    return seeds;
}

void save_seeds(const Step& step, const Seeds& seeds) {
    const State state = step.new_state(state_rows);
    state[0] = {static_cast<float>(seeds[0]), static_cast<float>(seeds[1])};
    state[1].re = static_cast<float>(seeds[2]);
    step.save_state(state);
}

}  // namespace

// Complex white Gaussian noise.
void zawgn(Step& step) {
    enum Slot { sigma = 4, seed = 7 };

    const std::span<Sample> out = step.output(step.length(length));
    Seeds seeds = current_seeds(step, seed);
    gaussian_noise(seeds, step.single(sigma), out);
    // Saved after the draw, so that an execution without restart goes on from here.
    save_seeds(step, seeds);
}

// Uniform numbers in [0, 1).
void zunif(Step& step) {
    enum Slot { seed = 3 };

    const std::span<Sample> out = step.output(step.length(length));
    Seeds seeds = current_seeds(step, seed);
    uniform_noise(seeds, out);
    save_seeds(step, seeds);
}

}  // namespace vorlan
