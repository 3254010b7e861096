// decm, chrt, intp, ddet, difd and dife.
#include "block_support.h"

namespace vorlan::test {
namespace {

// Index of the variable in which decm and chrt report whether they produced anything, for tests
// that ignore the answer.
constexpr int spare_variable = 100;

Signal sampled(int count, const std::function<double(double)>& curve) {
    Signal signal;
    // Q is -2 times I, so swapped or mixed channels cannot go unnoticed.
    for (int n = 0; n < count; ++n) signal.push_back({to_single(curve(n)), to_single(-2 * curve(n))});
    return signal;
}

double cubic(double t) {
    return ((t - 9) * t + 3) * t / 64 + 1;
}

TEST(Streams, DoNotDependOnTheBlocksAndNeedAStart) {
    using Args = std::vector<Arg>;
    // clang-format off
    const std::pair<const char*, Parameters> commands[] = {
        {"decm", [](Var first) { return Args{spare_variable, 2, 3, first}; }},
        {"chrt", [](Var first) { return Args{0.37, spare_variable, first, 0.2}; }},
        {"chrt", [](Var first) { return Args{2.6, spare_variable, first, 0}; }},
        {"intp", [](Var first) { return Args{0.3, 1, first}; }},
        {"ddet", [](Var first) { return Args{0.25, first}; }},
        {"difd", [](Var first) { return Args{4, first}; }},
        {"dife", [](Var first) { return Args{4, first}; }},
    };
    // clang-format on
    const Signal x = random_signal(60);
    // Empty blocks and blocks shorter than the memory of the interpolators, with the remaining
    // samples in the last block.
    const Signals blocks = cut(x, {0, 1, 1, 2, 0, 3, 5, 17});
    for (const auto& [mnemonic, parameters] : commands) {
        SCOPED_TRACE(mnemonic);
        const Signal whole = output_of(streaming(mnemonic, {x}, parameters));
        // Guards against an empty comparison. The sparsest command, decm by 3, just reaches 20 of
        // 60.
        EXPECT_GE(whole.size(), 20U);
        EXPECT_TRUE(same_bits(output_of(streaming(mnemonic, blocks, parameters)), whole));
        EXPECT_TRUE(same_bits(output_of(streaming(mnemonic, blocks, parameters, true)), whole));
        // No pass starts the command here, so it must refuse to run.
        EXPECT_EQ(errors_of(once(mnemonic, x, parameters(Var{spare_variable, "dnr"}))),
                  Errors{Error::no_state});
    }
}

TEST(Streams, CheckTheirParameters) {
    const struct {
        const char* mnemonic;
        int length;
        std::vector<Arg> parameters;
        Errors expected;
    } cases[] = {
        {"decm", 1, {0, 0, 4, 1}, {Error::bad_option}},
        {"decm", 1, {250, 1, 4, 1}, {Error::unexpected}},
        {"chrt", 1, {0, 0, 1}, {Error::bad_interpolation}},
        {"chrt", 2048, {0.5, spare_variable, 1}, {}},
        {"chrt", 2049, {0.5, 0, 1}, {Error::output_too_long}},
        {"chrt", 1, {1e-30, 0, 1, 0.5}, {Error::output_too_long}},
        {"chrt", 1, {32768, 0, 1}, {Error::unexpected}},
        {"intp", 1, {-0.1, 1, 1}, {Error::bad_interpolation}},
        {"intp", 1, {1 - 1e-10, 1, 1}, {Error::bad_interpolation}},
        {"difd", 2, {0.5, 1}, {Error::value_out_of_range}},
        {"dife", 2, {0, 1}, {Error::value_out_of_range}},
        {"dife", 4095, {2, 1}, {}},
        {"dife", 4096, {2, 1}, {Error::output_too_long}},
    };
    // Several cases sit right at a limit. At a spacing of 0.5, 2048 inputs give 4096 outputs,
    // which still fit, and 2049 give too many. dife puts out one symbol more than it receives, so
    // it accepts 4095 at most. The fraction 1 - 1e-10 becomes 1 in single precision, which intp
    // does not allow.
    for (const auto& c : cases) {
        EXPECT_EQ(errors_of(once(c.mnemonic, Signal(c.length), c.parameters)), c.expected)
            << c.mnemonic << ", case " << &c - cases;
    }
}

TEST(Streams, TellWhetherTheyProducedAnything) {
    for (const bool decimating : {true, false}) {
        List list;
        const Var produced = list.empty_var("produced");
        // Each pass feeds 3 samples and every fourth is kept, at positions 0, 4, 8 and 12. The
        // fourth pass covers 9 to 11 and so yields nothing.
        list.passes(5, [&](Var first) {
            list.feed("x", Signals(5, Signal(3)));
            if (decimating) {
                list.add("decm", {out(), in(), produced.index, 1, 4, first});
            } else {
                list.add("chrt", {out(), in(), 4, produced.index, first});
            }
            list.watch(produced);
        });
        Simulation sim;
        EXPECT_EQ(sim.run(list), Errors{});
        EXPECT_EQ(sim.watched, (Values{1, 1, 1, 0, 1}));
    }
}

// The offset counts from 1 and may exceed the factor: an offset of 6 with factor 2 starts at the
// sixth sample, 5. A factor of -3 acts as 1.
TEST(Decm, KeepsEveryNthSampleFromTheOffset) {
    const auto kept = [](int offset, int factor) {
        return output_of(
            once("decm", real({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), {spare_variable, offset, factor, 1}));
    };
    EXPECT_EQ(kept(1, 4), real({0, 4, 8}));
    EXPECT_EQ(kept(4, 4), real({3, 7}));
    EXPECT_EQ(kept(6, 2), real({5, 7, 9}));
    EXPECT_EQ(kept(8, -3), real({7, 8, 9}));
}

TEST(Chrt, ResamplesACubicExactly) {
    for (const double spacing : {0.375, 1.0, 2.5}) {
        const Signal y = output_of(once("chrt", sampled(20, cubic), {spacing, spare_variable, 1, 0.25}));
        // Outputs exist as long as n * spacing + 0.25 stays below the 20 input samples.
        const int count = static_cast<int>(std::ceil(19.75 / spacing));
        // The curve is read two samples late, since the interpolator needs points on both sides.
        // Four points determine a cubic, so only rounding error remains.
        const Signal expected = sampled(count, [&](double n) { return cubic(n * spacing + 0.25 - 2); });
        // Earlier outputs still draw on the silence before the first sample, so they are cut from
        // both signals.
        const int transient = static_cast<int>(std::ceil(3 / spacing));
        EXPECT_THAT(cut(y, {transient}).back(), near(cut(expected, {transient}).back(), 2e-5)) << spacing;
    }
}

TEST(Chrt, FallsSilentAfterAPhaseFarBelowZero) {
    const List list = streaming("chrt", Signals(10, Signal(4096)), [](Var first) {
        return std::vector<Arg>{1, spare_variable, first, -3};
    });
    // Only one sample comes out for 40960 that go in.
    EXPECT_EQ(output_of(list).size(), 1U);
}

TEST(Intp, DelaysByTwoLessTheFractionAndListensWhileGated) {
    EXPECT_EQ(output_of(once("intp", real({1, 2, 3, 4}), {0, 1, 1})), real({0, 0, 1, 2}));

    List list;
    const Var gate = list.var("gate");
    list.passes(2, [&](Var first) {
        // The gate is closed for the first 5 samples and open for the other 7. The first output
        // lies at 5 - 1.7 = 3.3, between samples that arrived while the gate was closed, so they
        // must have been remembered.
        list.feed(gate, {0, 1.2});
        list.feed("x", cut(sampled(12, cubic), {5}));
        list.add("intp", {out(), in(), 0.3, gate, first}).tap();
    });
    EXPECT_THAT(output_of(list), near(sampled(7, [](double n) { return cubic(n + 5 - 1.7); }), 1e-5));
}

// Each output is a sample times the conjugate of the one before: (3 + 3i)(-2i) = 6 - 6i. An offset
// of 0.5 adds a quarter turn, which makes that 6 + 6i. The first sample only serves as a
// reference, so one output fewer appears.
TEST(Ddet, GivesThePhaseStepTurnedByTheOffset) {
    const Signal x = {{1, 0}, {0, 2}, {3, 3}};
    EXPECT_EQ(output_of(once("ddet", x, {0, 1})), (Signal{{0, 2}, {6, -6}}));
    EXPECT_THAT(output_of(once("ddet", x, {0.5, 1})), near({{-2, 0}, {6, 6}}, 1e-6));
}

// dife puts out 0 and then the running sum modulo 4: in I, 0, 1, 2 and 2 + 3 = 5, which becomes 1.
// difd takes the differences back and brings negative ones into range, so 1 - 1.5 = -0.5 becomes
// 3.5; fractions are kept.
TEST(DifferentialCoding, WorksModuloMOnEachPart) {
    const Signal symbols = {{1, 3}, {1, 0}, {3, 2}}, coded = {{0, 0}, {1, 3}, {2, 3}, {1, 1}};
    EXPECT_EQ(output_of(once("dife", symbols, {4, 1})), coded);
    EXPECT_EQ(output_of(once("difd", coded, {4, 1})), symbols);
    EXPECT_EQ(output_of(once("difd", real({0, 1.5, 1, -8}), {4, 1})), real({1.5, 3.5, 3}));
}

}  // namespace
}  // namespace vorlan::test
