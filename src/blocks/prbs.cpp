#include "blocks/prbs.h"

#include <algorithm>

namespace vorlan {
namespace {

int cell_of(const ShiftRegister& shifter, int stage) {
    const int cell = shifter.first + stage - 1;
    return cell < shifter.length() ? cell : cell - shifter.length();
}

// The cell of the last stage becomes that of the first, so no bit has to move.
bool shift(ShiftRegister& shifter) {
    bool feedback = false;
    for (const Sample& tap : shifter.taps) {
        feedback ^= shifter.cells[cell_of(shifter, static_cast<int>(tap.re))].re != 0;
    }

    shifter.first = cell_of(shifter, shifter.length());
    float& cell = shifter.cells[shifter.first].re;
    const bool bit = cell != 0;
    cell = static_cast<float>(feedback);
    return bit;
}

}  // namespace

bool ShiftRegister::valid() const {
    const auto is_stage = [&](const Sample& tap) {
        return tap.re >= 1 && tap.re <= static_cast<float>(length());
    };
    return first >= 0 && first < length() && std::ranges::all_of(taps, is_stage);
}

void shift_out(ShiftRegister& shifter, std::span<Sample> bits) {
    for (Sample& out : bits) {
        const bool extra_zero = shifter.zeros >= shifter.length() - 1;
        const bool bit = !extra_zero && shift(shifter);
        if (shifter.zeros >= 0) shifter.zeros = bit || extra_zero ? 0 : shifter.zeros + 1;
        out = {static_cast<float>(bit), 0};
    }
}

}  // namespace vorlan
