#include "blocks/prbs.h"

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <vector>

#include "platform/vectors.h"

namespace vorlan {
namespace {

using Sequence = std::pmr::vector<std::uint8_t>;

std::size_t stage_of(Sample tap) {
    return static_cast<std::size_t>(tap.re);
}

// The bits that leave the register in `shifts` shifts, followed by those that it then holds.
//
// Each is the exclusive-or of those that came a tap's number before it. Squaring a polynomial over GF(2)
// doubles its exponents, so from twice the register's length on the same holds at twice the distances, and
// so on. Ever longer runs of bits thus depend only on bits before the run.
Sequence sequence_of(const ShiftRegister& shifter, std::size_t shifts, std::pmr::memory_resource& memory) {
    const std::size_t length = shifter.stages.size();
    Sequence bits(length + shifts, &memory);
    for (std::size_t n = 0; n < length; ++n) bits[n] = shifter.stages[length - 1 - n].re != 0;

    std::size_t nearest = length;
    for (const Sample tap : shifter.taps) nearest = std::min(nearest, stage_of(tap));

    for (std::size_t n = length, spread = 1; n < bits.size();) {
        if (n >= 2 * spread * length) spread *= 2;
        const std::span<std::uint8_t> run(&bits[n], std::min(spread * nearest, bits.size() - n));
        for (const Sample tap : shifter.taps) {
            const std::uint8_t* earlier = run.data() - spread * stage_of(tap);
            for (std::uint8_t& bit : run) bit ^= *earlier++;
        }
        n += run.size();
    }
    return bits;
}

// Both return how many bits of the sequence they have used.

std::size_t put_out(const std::uint8_t* sequence, std::span<Sample> bits) {
    on_widest_vectors([=](auto) {
        for (std::size_t n = 0; n < bits.size(); ++n) bits[n] = {static_cast<float>(sequence[n]), 0};
    });
    return bits.size();
}

std::size_t put_out_with_extra_zeros(const std::uint8_t* sequence, ShiftRegister& shifter,
                                     std::span<Sample> bits) {
    const int longest_run = shifter.length() - 1;
    int zeros = shifter.zeros;
    std::size_t used = 0;
    for (Sample& out : bits) {
        const bool extra = zeros >= longest_run;
        const int bit = extra ? 0 : sequence[used++];
        zeros = extra ? 0 : (zeros + 1) * (1 - bit);
        out = {static_cast<float>(bit), 0};
    }
    shifter.zeros = zeros;
    return used;
}

}  // namespace

bool ShiftRegister::valid() const {
    const auto is_stage = [&](const Sample& tap) {
        return tap.re >= 1 && tap.re <= static_cast<float>(length());
    };
    return length() > 0 && std::ranges::all_of(taps, is_stage);
}

void shift_out(ShiftRegister& shifter, std::span<Sample> bits) {
    std::byte room[256];  // saves a serial section from allocating for every bit
    std::pmr::monotonic_buffer_resource memory(room, sizeof room);
    const Sequence sequence = sequence_of(shifter, bits.size(), memory);
    const std::size_t used = shifter.zeros < 0 ? put_out(sequence.data(), bits)
                                               : put_out_with_extra_zeros(sequence.data(), shifter, bits);
    std::size_t next = used + shifter.stages.size();
    for (Sample& stage : shifter.stages) stage.re = sequence[--next];
}

}  // namespace vorlan
