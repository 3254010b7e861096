// From bits to symbols and back. The high-order bit of a symbol comes first.
#include "modem/bits.h"
#include "modem/commands.h"
#include "modem/stored_count.h"

namespace vorlan {
namespace {

struct PartialSymbol {
    int value = 0;
    int bits = 0;  // how many it has so far
};

// Completes `symbol` and as many more as the bits allow, and returns what is left over.
template <class Append>
PartialSymbol group_with(Append append, std::span<const Sample> bits, int width, PartialSymbol symbol,
                         std::span<Sample> symbols) {
    auto bit = bits.begin();
    for (Sample& complete : symbols) {
        for (; symbol.bits < width; ++symbol.bits) symbol.value = append(symbol.value, bit++->re);
        complete = {static_cast<float>(symbol.value), 0};
        symbol = {};
    }
    for (; bit != bits.end(); ++symbol.bits) symbol.value = append(symbol.value, bit++->re);
    return symbol;
}

PartialSymbol group_bits(std::span<const Sample> bits, int width, PartialSymbol symbol,
                         std::span<Sample> symbols) {
    const auto append_bit = [](int value, float bit) { return 2 * value + static_cast<int>(bit); };
    const auto append_number = [](int value, double number) {
        return to_int16(to_int16(2 * value) + number);
    };

    const bool only_bits = symbol.value >> symbol.bits == 0 && count_ones(bits);
    return only_bits ? group_with(append_bit, bits, width, symbol, symbols)
                     : group_with(append_number, bits, width, symbol, symbols);
}

// Keeps the lowest `width` bits of each symbol. Those of a negative symbol are 0 and -1.
void split_symbols(std::span<const Sample> symbols, int width, std::span<Sample> bits) {
    static constexpr Sample positive[] = {{0, 0}, {1, 0}}, negative[] = {{0, 0}, {-1, 0}};
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const int value = to_int16(symbols[i].re);
        const Sample* const digits = value < 0 ? negative : positive;
        int rest = std::abs(value);
        for (int k = width - 1; k >= 0; --k, rest >>= 1) bits[i * width + k] = digits[rest & 1];
    }
}

}  // namespace

void zgrp(Step& step) {
    enum Slot { bits_per_symbol = 2, reset };
    constexpr int widest = 15;

    const int width = step.int16(bits_per_symbol);
    if (width < 1 || width > widest) step.fail(Error::bad_option);

    const State state = step.state(1, step.flag(reset));
    const PartialSymbol begun{to_int16(state[0].re), stored_count(step, state[0].im, width)};

    const std::span<const Sample> bits = step.input();
    const std::span<Sample> symbols = step.output((begun.bits + std::ssize(bits)) / width);
    const PartialSymbol rest = in_context(step.run, Error::value_out_of_range,
                                          [&] { return group_bits(bits, width, begun, symbols); });

    state[0] = {static_cast<float>(rest.value), static_cast<float>(rest.bits)};
    step.save_state(state);
}

void zdgrp(Step& step) {
    enum Slot { bits_per_symbol = 2 };

    const int width = step.int16(bits_per_symbol);
    if (width < 1) step.fail(Error::bad_option);

    const std::span<const Sample> symbols = step.input();
    const std::span<Sample> bits = step.output(std::ssize(symbols) * width);
    in_context(step.run, Error::value_out_of_range, [&] { split_symbols(symbols, width, bits); });
}

}  // namespace vorlan
