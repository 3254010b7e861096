// What the tests of the signal blocks share.
#pragma once

#include <bit>
#include <cstdint>
#include <random>

#include "support/simulation.h"

namespace vorlan::test {

// Values in [-1, 1) with full mantissas, so that every rounding step shows.
inline Signal random_signal(int length, unsigned seed = 1) {
    std::mt19937 generator(seed);
    const auto draw = [&] { return static_cast<float>(static_cast<double>(generator()) / 0x1p31 - 1); };
    Signal signal(length);
    for (Sample& x : signal) x = {draw(), draw()};
    return signal;
}

// Blocks of these lengths, and then one with the rest.
inline Signals cut(const Signal& signal, const std::vector<int>& lengths) {
    Signals blocks;
    auto next = signal.begin();
    for (const int length : lengths) {
        blocks.emplace_back(next, next + length);
        next += length;
    }
    blocks.emplace_back(next, signal.end());
    return blocks;
}

// Unlike ==, this tells 0 from -0.
inline ::testing::AssertionResult same_bits(const Signal& actual, const Signal& expected) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " samples, not " << expected.size();
    }
    for (std::size_t n = 0; n < actual.size(); ++n) {
        if (std::bit_cast<std::uint64_t>(actual[n]) != std::bit_cast<std::uint64_t>(expected[n])) {
            return ::testing::AssertionFailure()
                   << "sample " << n << " is " << ::testing::PrintToString(actual[n]) << ", not "
                   << ::testing::PrintToString(expected[n]);
        }
    }
    return ::testing::AssertionSuccess();
}

// The parameters that follow a command's arrays; `first` is 1 in the first pass only.
using Parameters = std::function<std::vector<Arg>(Var first)>;

// Passes blocks through a command, one in each pass of a loop, and records the outputs.
inline List streaming(std::string_view mnemonic, const Signals& blocks, const Parameters& parameters,
                      bool serial = false) {
    List list;
    if (serial) list.add("sp");
    list.passes(static_cast<int>(blocks.size()), [&](Var first) {
        std::vector<Arg> args = parameters(first);
        args.insert(args.begin(), {out("y"), in("x")});
        list.feed("x", blocks);
        list.add(mnemonic, args);
        list.tap();
    });
    return list;
}

inline List once(std::string_view mnemonic, const Signal& input, const std::vector<Arg>& parameters) {
    return streaming(mnemonic, {input}, [&](Var) { return parameters; });
}

// All that a list without errors records, with `file` as the contents of P.PRM.
inline Signal output_of(const List& list, std::string_view file = "") {
    Simulation sim;
    sim.folder.write("P.PRM", file);
    EXPECT_EQ(sim.run(list), Errors{});
    return sim.joined_taps();
}

inline Errors errors_of(const List& list, std::string_view file = "") {
    Simulation sim;
    sim.folder.write("P.PRM", file);
    return sim.run(list);
}

}  // namespace vorlan::test
