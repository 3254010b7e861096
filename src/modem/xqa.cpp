// The semi-analytic error rate: the distortion is simulated, and the Gaussian noise is added by formula.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include "modem/commands.h"
#include "modem/constellation.h"
#include "modem/conversions.h"

namespace vorlan {
namespace {

// clang-format off
enum Slot {
    load = 3, file, factor_a, factor_b, factor_c, energy_unit, first_db, last_db, step_db,
    probability_unit, decision_mode, bits_per_symbol, wrong_side_count
};
// clang-format on

enum class Regions { i_levels, q_levels, grid, sectors };

constexpr Keyword<Regions> modes[] = {
    {"i", Regions::i_levels}, {"q", Regions::q_levels}, {"p", Regions::grid}, {"m", Regions::sectors}};

struct Range {
    float lowest;
    float highest;
};

// All that matters here of a constellation.
struct Extent {
    Range i;
    Range q;
    float points;
};

Range range_of(std::span<const Sample> points, float Sample::*part) {
    const auto [lowest, highest] = std::ranges::minmax(points, {}, part);
    return {lowest.*part, highest.*part};
}

Extent load_or_restore_extent(const Step& step) {
    enum Row { i_row, q_row, points_row, rows };

    if (!step.flag(load)) {
        const State state = step.restore_state(rows);
        return {{state[i_row].re, state[i_row].im}, {state[q_row].re, state[q_row].im}, state[points_row].re};
    }

    const std::span<const Sample> points = read_constellation(step, file).rows();
    const Extent extent{range_of(points, &Sample::re), range_of(points, &Sample::im),
                        static_cast<float>(points.size())};
    const State state = step.new_state(rows);
    state[i_row] = {extent.i.lowest, extent.i.highest};
    state[q_row] = {extent.q.lowest, extent.q.highest};
    state[points_row].re = extent.points;
    step.save_state(state);
    return extent;
}

// How far a received value lies inside the two boundaries of its decision region: negative on the wrong
// side, and nothing where the region is open.
struct Margins {
    std::optional<float> lower;
    std::optional<float> upper;
};

// Levels lie 2 apart, with the boundaries halfway between them.
Margins level_margins(double received, double level, Range range) {
    Margins margins;
    const bool highest = level >= range.highest;
    if (highest || level > range.lowest) margins.lower = to_single(received - (level - 1));
    if (!highest) margins.upper = to_single(level + 1 - received);
    return margins;
}

// The sector of symbol J reaches from J to J + 1 times the angle 2 pi / M.
Margins sector_margins(Sample received, double symbol, double sectors) {
    const double from = 2 * pi * symbol / sectors, to = 2 * pi * (symbol + 1) / sectors;
    return {to_single(received.im * std::cos(from) - received.re * std::sin(from)),
            to_single(received.re * std::sin(to) - received.im * std::cos(to))};
}

// One entry for each sample, or for the grid two: that of I, then that of Q.
std::vector<Margins> measure_margins(std::span<const Sample> received, std::span<const Sample> sent,
                                     Regions regions, const Extent& extent) {
    const bool in_i = regions == Regions::i_levels || regions == Regions::grid;
    const bool in_q = regions == Regions::q_levels || regions == Regions::grid;

    std::vector<Margins> margins;
    for (std::size_t k = 0; k < received.size(); ++k) {
        if (in_i) margins.push_back(level_margins(received[k].re, sent[k].re, extent.i));
        if (in_q) margins.push_back(level_margins(received[k].im, sent[k].im, extent.q));
        if (regions == Regions::sectors) {
            margins.push_back(sector_margins(received[k], sent[k].re, extent.points));
        }
    }
    return margins;
}

int boundaries_crossed(std::span<const Margins> margins) {
    int count = 0;
    for (const auto& [lower, upper] : margins) count += (lower.value_or(0) < 0) + (upper.value_or(0) < 0);
    return count;
}

// The probability that the sample, with noise added, lies beyond a boundary.
float beyond(std::optional<float> margin, float sigma) {
    if (!margin) return 0;
    return *margin >= 0 ? zqfunc(*margin / sigma) : 1 - zqfunc(-*margin / sigma);
}

// The number of symbol errors to be expected in the block.
float expected_errors(std::span<const Margins> margins, Regions regions, float sigma) {
    const auto add = [sigma](float sum, const Margins& m) {
        return sum + beyond(m.lower, sigma) + beyond(m.upper, sigma);
    };
    if (regions != Regions::grid) return std::accumulate(margins.begin(), margins.end(), 0.0F, add);

    float sum = 0;
    for (std::size_t k = 0; k < margins.size(); k += 2) {
        const double in_i = add(0, margins[k]), in_q = add(0, margins[k + 1]);
        sum = to_single(sum + (in_i + in_q - in_i * in_q));
    }
    return sum;
}

// Outputs the points (x, probability) for as many abscissas as fit. A range without any is no mistake,
// whatever the other parameters are.
void tabulate(Step& step, std::span<const Margins> margins, Regions regions, double symbols) {
    const double energy = double{step.single(factor_a)} * step.single(factor_b) * step.single(factor_c);
    const double bits = step.int16(bits_per_symbol);
    const double energy_gain = step.keyword(energy_unit) == "b" ? bits : 1;
    const double divisor = step.keyword(probability_unit) == "b" ? bits : 1;
    const float first = step.single(first_db), last = step.single(last_db), stride = step.single(step_db);
    if (first <= last && (energy <= 0 || energy_gain < 1 || divisor < 1)) step.fail(Error::bad_option);

    const std::span<Sample> out = step.output(step.max_length());
    int count = 0;
    for (float x = first; x <= last && count < std::ssize(out); x += stride) {
        if (x + stride <= x) step.fail(Error::bad_option);  // the step is not positive, or lost in rounding
        const float sigma = to_single(std::sqrt(energy / (2.0 * power_ratio(x) * energy_gain)));
        out[count++] = {x, to_single(expected_errors(margins, regions, sigma) / (symbols * divisor))};
    }
    step.output(count);
    step.variable(wrong_side_count).set(count > 0 ? boundaries_crossed(margins) : 0);
}

}  // namespace

void zqa(Step& step) {
    if (step.input().empty()) {
        step.output(0);
        return;
    }
    const std::ptrdiff_t symbols = step.common_length();

    const Extent extent = load_or_restore_extent(step);
    const std::optional<Regions> regions = step.find_keyword(decision_mode, modes);
    if (!regions) {
        step.variable(wrong_side_count).set(0);
        step.fail(Error::unknown_name);
    }

    // The margins do not depend on the noise, and the output will overwrite the second input.
    const std::vector<Margins> margins = measure_margins(step.input(), step.second_input(), *regions, extent);
    tabulate(step, margins, *regions, static_cast<double>(symbols));
}

}  // namespace vorlan
