/*
 * Checks the signal sources awgn, unif, prbs and sig, chiefly by comparing their output with
 * expected samples or with a simple model. The helper generating builds a command list that runs
 * one source for a series of block lengths, and each mnemonic has a thin wrapper that supplies its
 * parameters. The source must start its state in the first pass and carry it through the later
 * ones, so the joined output may not depend on where the blocks end. PlainGenerator and plain_prbs
 * compute the same sequences one sample at a time, and the noise and register comparisons are made
 * to the bit, both inside and outside a serial section.
 */
#include <algorithm>
#include <deque>
#include <numbers>

#include "block_support.h"

namespace vorlan::test {
namespace {

using std::numbers::pi;

// Executes a source once for each length, and records the outputs.
List generating(std::string_view mnemonic, const Values& lengths,
                const std::function<std::vector<Arg>(Var length, Var first)>& parameters,
                bool serial = false) {
    List list;
    const Var length = list.var("length");
    // Opens a serial section, so that the whole loop runs inside it.
    if (serial) list.add("sp");
    list.passes(static_cast<int>(lengths.size()), [&](Var first) {
        std::vector<Arg> args = parameters(length, first);
        args.insert(args.begin(), out("y"));
        // The length has to be fed before the source is added, because the source reads that
        // variable in the same pass.
        list.feed(length, lengths);
        list.add(mnemonic, args);
        list.tap();
    });
    return list;
}

// Lengths on both sides of 64 and several single samples put the block ends at uneven places.
const Values short_blocks = {1, 2, 1, 3, 7, 8, 63, 64, 65, 1, 785};  // 1000 in all

// Noise

List awgn(const Values& lengths, double sigma, double seed, bool serial = false) {
    return generating(
        "awgn", lengths,
        [&](Var length, Var first) { return std::vector<Arg>{length, first, 0, sigma, 0, 0, seed}; }, serial);
}

List unif(const Values& lengths, double seed, bool serial = false) {
    return generating(
        "unif", lengths,
        [&](Var length, Var first) {
            return std::vector<Arg>{length, first, seed};
        },
        serial);
}

// Three small congruential generators whose scaled states are added modulo 1. Only s1 depends on
// the seed; s2 and s3 start from fixed values.
struct PlainGenerator {
    int s1, s2 = 20318, s3 = 911;

    // Seed 1 gives the states 171, 9391 and 3255, and the fractions add up to about 0.42286. The
    // sum is formed in double precision in this very order and rounded to single before the whole
    // part is dropped; another order or a later rounding could change the last bit.
    float uniform() {
        s1 = 171 * s1 % 30269;
        s2 = 172 * s2 % 30307;
        s3 = 170 * s3 % 30323;
        return std::fmod(to_single(s2 / 30307.0 + s1 / 30269.0 + s3 / 30323.0), 1.0F);
    }

    // The polar method: draw a point in the square from -1 to 1 until it falls inside the unit
    // circle, then scale both coordinates to get two independent normal values. A try uses two
    // uniforms, x first, so the number consumed by a sample varies. The intermediate roundings to
    // single are part of the expected result.
    Sample gaussian(float sigma) {
        double x = 0, y = 0, w = 0;
        do {
            x = to_single(2.0 * uniform() - 1);
            y = to_single(2.0 * uniform() - 1);
            // The origin is rejected as well, because the logarithm and the division below need w
            // > 0.
            w = to_single(x * x + y * y);
        } while (w >= 1 || w == 0);
        const double f = to_single(std::sqrt(-2 * std::log(w) / w));
        return {to_single(f * x) * sigma, to_single(f * y) * sigma};
    }
};

// Fixed values that do not come from PlainGenerator, written in hexadecimal so that they are
// exact.
TEST(Noise, SeedOneBeginsWithTheseSamples) {
    EXPECT_EQ(output_of(unif({3}, 1)), real({0x1.b1012ap-2F, 0x1.05943p-1F, 0x1.a4efc8p-2F}));
    EXPECT_EQ(output_of(awgn({3}, 1, 1)), (Signal{{-0x1.599e52p+1F, 0x1.8688fcp-2F},
                                                  {-0x1.340f3p-5F, -0x1.a552a8p-3F},
                                                  {0x1.dbfb2cp-1F, 0x1.05daacp+0F}}));
}

TEST(Noise, EqualsThePlainGeneratorToTheBit) {
    for (const bool serial : {false, true}) {
        // Several periods of each of the three small generators.
        Values lengths = short_blocks;
        if (!serial) lengths.insert(lengths.end(), 25, 4096);
        // Must equal the sum of the lengths, since the expected signals are generated in one go.
        const std::size_t total = serial ? 1000 : 1000 + 25 * 4096;

        PlainGenerator for_unif{77}, for_awgn{77};
        Signal uniform(total), gaussian(total);
        for (Sample& y : uniform) y.re = for_unif.uniform();
        // A negative sigma is accepted and simply flips the sign of both parts.
        for (Sample& y : gaussian) y = for_awgn.gaussian(-0.3F);
        EXPECT_TRUE(same_bits(output_of(unif(lengths, 77, serial)), uniform));
        EXPECT_TRUE(same_bits(output_of(awgn(lengths, -0.3, 77, serial)), gaussian));
    }
}

TEST(Noise, DerivesItsFirstGeneratorFromTheSeed) {
    const std::pair<double, int> cases[] = {{30000, 30000}, {30001, 1},     {1.5, 1},   {2.5, 3},
                                            {0, 7283},      {-30000, 7283}, {-29999, 1}};
    for (const auto& [seed, s1] : cases) {
        EXPECT_EQ(output_of(unif({1}, seed)), real({PlainGenerator{s1}.uniform()})) << seed;
    }
    // 3e9 is larger than a signed 32-bit integer can hold.
    EXPECT_EQ(errors_of(unif({1}, 3e9)), Errors{Error::unexpected});
}

TEST(Noise, HasTheMomentsAndTailsOfWhiteGaussianNoise) {
    // 125 blocks of 4096 make 512000 samples, or 1024000 real values. Dividing by the sigma of 2
    // brings them back to unit variance.
    const Signal noise = output_of(awgn(Values(125, 4096), 2, 1));
    const double count = 2.0 * static_cast<double>(noise.size());
    const auto mean = [&](const auto& of) {
        double sum = 0;
        for (const Sample& y : noise) sum += of(y.re / 2.0) + of(y.im / 2.0);
        return sum / count;
    };

    // Each within four standard errors.
    const double error = 4 / std::sqrt(count);
    EXPECT_NEAR(mean([](double u) { return u; }), 0, error);
    EXPECT_NEAR(mean([](double u) { return u * u; }), 1, error * std::sqrt(2));
    EXPECT_NEAR(mean([](double u) { return u * u * u * u; }), 3, error * std::sqrt(96));
    for (const double level : {1, 2, 3, 4}) {
        const double tail = std::erfc(level / std::sqrt(2));
        EXPECT_NEAR(mean([&](double u) { return std::abs(u) > level; }), tail, error * std::sqrt(tail))
            << level;
    }

    double across = 0, along = 0;
    for (std::size_t n = 1; n < noise.size(); ++n) {
        across += noise[n].re * noise[n].im / 4;
        along += noise[n].re * noise[n - 1].re / 4;
    }
    EXPECT_NEAR(across / (count / 2), 0, error * std::sqrt(2));
    EXPECT_NEAR(along / (count / 2), 0, error * std::sqrt(2));
}

// In a serial section, commands with one output name share one state.
TEST(Sources, RefuseTheStateOfAnotherCommand) {
    for (const char* mnemonic : {"awgn", "prbs"}) {
        List list;
        list.add("sp").feed("x", {Signal(1)});
        // Starts a state under the name y, which the source then finds in place of its own.
        list.add("intp", {out("y"), in("x"), 0, 1, 1});
        list.add(mnemonic, {out("y"), 1});
        EXPECT_EQ(errors_of(list), Errors{Error::unexpected}) << mnemonic;
    }
}

TEST(Sources, CheckTheLengthAndNeedAStart) {
    // These fall just outside the valid lengths of 1 to 4096. The commands have no start flag
    // either, so bad_length also shows that the length is checked before the state.
    for (const double length : {0.5, 4097.0}) {
        EXPECT_EQ(errors_of(List().add("sig", {out(), "ramp", length})), Errors{Error::bad_length});
        for (const char* mnemonic : {"awgn", "unif", "prbs"}) {
            EXPECT_EQ(errors_of(List().add(mnemonic, {out(), length})), Errors{Error::bad_length})
                << mnemonic;
        }
    }
    EXPECT_EQ(errors_of(List().add("awgn", {out(), 1})), Errors{Error::no_state});
    EXPECT_EQ(errors_of(List().add("sig", {out(), "ramp", 1})), Errors{Error::no_state});
    EXPECT_EQ(errors_of(List().add("prbs", {out(), 1})), Errors{Error::unexpected});
}

// Bit sequences

struct Register {
    // The front is stage 1 and the back is the output; taps count stages from 1.
    std::deque<int> stages;
    std::vector<int> taps;

    std::string file() const {
        std::string text = concat(std::to_string(stages.size()), " ", std::to_string(taps.size()), "\n");
        for (const int bit : stages) text += std::to_string(bit) + "\n";
        for (const int tap : taps) text += std::to_string(tap) + "\n";
        return text;
    }
};

Register random_register(int length, const std::vector<int>& taps) {
    Register result = {{}, taps};
    for (const Sample& x : random_signal(length)) result.stages.push_back(x.re > 0);
    // At least one stage must be set, or a register with feedback would produce nothing but zeros.
    result.stages.front() = 1;
    return result;
}

// Puts out the last stage, then shifts the exclusive or of the taps in at the front. With
// extra_zero, a run of n - 1 zeros from n stages gets one more zero while the register stands
// still. With one stage that condition holds from the outset, so the output is all zeros.
Signal plain_prbs(Register shifter, bool extra_zero, std::size_t count) {
    Signal bits;
    for (std::size_t zeros = 0; bits.size() < count;) {
        if (extra_zero && zeros == shifter.stages.size() - 1) {
            bits.emplace_back();
            zeros = 0;
            continue;
        }
        int feedback = 0;
        for (const int tap : shifter.taps) feedback ^= shifter.stages[tap - 1];
        bits.push_back({to_single(shifter.stages.back()), 0});
        zeros = shifter.stages.back() == 0 ? zeros + 1 : 0;
        shifter.stages.pop_back();
        shifter.stages.push_front(feedback);
    }
    return bits;
}

List prbs(const Values& lengths, bool extra_zero, bool serial = false) {
    // The option counts only when the file is read.
    return generating(
        "prbs", lengths,
        [&](Var length, Var first) {
            // When the option is wanted it is given as the start flag, so the later passes have to
            // remember it from the state.
            return std::vector<Arg>{length, extra_zero ? Arg(first) : Arg(0), first, "p"};
        },
        serial);
}

TEST(Prbs, EqualsThePlainShiftRegister) {
    // Includes a tap listed twice, which cancels itself, a register without taps, which runs
    // empty, and one that starts with zeros only. Other lengths lie at or just past 32 and 64
    // stages, and the longest has 200.
    const Register registers[] = {
        random_register(1, {1}),
        random_register(2, {1, 2}),
        random_register(5, {}),
        random_register(6, {3, 3, 1, 5}),
        random_register(7, {6, 7}),
        random_register(23, {18, 23}),
        random_register(32, {1, 2, 22, 32}),
        random_register(64, {60, 61, 63, 64}),
        random_register(65, {47, 65}),
        random_register(200, {1, 64, 129, 200}),
        {{0, 0, 0, 0}, {3, 4}},
    };
    for (const Register& shifter : registers) {
        for (const bool extra_zero : {false, true}) {
            SCOPED_TRACE(shifter.file());
            const Signal expected = plain_prbs(shifter, extra_zero, 1000);
            EXPECT_TRUE(same_bits(output_of(prbs({1000}, extra_zero), shifter.file()), expected));
            EXPECT_TRUE(same_bits(output_of(prbs(short_blocks, extra_zero, true), shifter.file()), expected));
        }
    }
}

TEST(Prbs, AMaximalSequenceHasEveryWordOncePerPeriod) {
    // The stages 1 0 0 put out 0 and become 0 1 0, put out 0 and become 1 0 1, then put out 1.
    // After seven bits they are back at 1 0 0. The extra zero follows the first two and lengthens
    // the period to eight.
    const Register small = {{1, 0, 0}, {2, 3}};
    EXPECT_EQ(output_of(prbs({8}, false), small.file()), real({0, 0, 1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(output_of(prbs({8}, true), small.file()), real({0, 0, 0, 1, 0, 1, 1, 1}));

    for (const bool extra_zero : {false, true}) {
        const int period = extra_zero ? 2048 : 2047;
        const Signal bits =
            output_of(prbs({period, period}, extra_zero), random_register(11, {9, 11}).file());
        const Signals periods = cut(bits, {period});
        EXPECT_EQ(periods[0], periods[1]);
        EXPECT_EQ(std::ranges::count(periods[0], Sample{1, 0}), 1024);

        // Slides an 11-bit window over one period; the last windows reach into the second, which
        // is why two are generated. The word of all zeros cannot occur without the extra zero, so
        // its count starts at 1 to let one comparison serve both cases.
        std::vector<int> seen(2048);
        seen[0] = extra_zero ? 0 : 1;
        for (int n = 0; n < period; ++n) {
            int word = 0;
            for (int k = 0; k < 11; ++k) word = 2 * word + to_int16(bits[n + k].re);
            ++seen[word];
        }
        EXPECT_EQ(seen, std::vector<int>(2048, 1));
    }
}

TEST(Prbs, RefusesAFileThatIsNoRegister) {
    // A missing count, missing stages or taps, no stages at all, taps outside 1 to the number of
    // stages, and a stage that is not a bit.
    for (const char* file : {"", "2\n1\n0\n", "2 1\n", "2 1\n1\n0\n", "0 1\n1\n", "2 1\n1\n0\n0\n",
                             "2 1\n1\n0\n3\n", "2 1\n1\n2\n2\n"}) {
        EXPECT_EQ(errors_of(prbs({4}, false), file), Errors{Error::file_failed}) << file;
    }
    for (const char* file : {"-2 1\n1\n", "2 -1\n1\n0\n", "30000 30000\n1\n"}) {
        EXPECT_EQ(errors_of(prbs({4}, false), file), Errors{Error::state_size}) << file;
    }
}

// Test signals

List sig(const char* type, const Values& lengths, double timing, double width = 0, int mode = 0) {
    // The constant 2 is the amplitude. Timing is the delay of a pulse, the period of a ramp or the
    // frequency of "exp" in cycles per sample. Mode 0 fills I, 1 fills Q and 2 both.
    return generating("sig", lengths, [&](Var length, Var first) {
        return std::vector<Arg>{type, length, 2, timing, width, mode, first};
    });
}

TEST(Sig, ContinuesEachTypeAcrossBlocks) {
    EXPECT_EQ(output_of(sig("pulse", {4, 4}, 2, 3)), real({0, 0, 2, 2, 2, 0, 0, 0}));
    EXPECT_EQ(output_of(sig("PULSE", {1, 2}, 0.5, 1, 1)), (Signal{{0, 0}, {0, 2}, {0, 0}}));
    EXPECT_EQ(output_of(sig("ramp", {1, 2, 3}, 4)), real({0, 0.5, 1, 1.5, 0, 0.5}));
    EXPECT_EQ(output_of(sig("ramp", {3}, 0)), real({0, 0, 0}));
    EXPECT_EQ(output_of(sig("ramp", {2}, 2, 0, 2)), (Signal{{0, 0}, {1, 1}}));
    EXPECT_THAT(output_of(sig("exp", {2, 4, 1}, -0.25, 0, 2)),
                near({{2, 0}, {0, -2}, {-2, 0}, {0, 2}, {2, 0}, {0, -2}, {-2, 0}}, 1e-6));
    EXPECT_THAT(output_of(sig("exp", {3}, 0.25, 0, 1)), near({{0, 0}, {0, 2}, {0, 0}}, 1e-6));
}

TEST(Sig, ANewPeriodCountsFromTheSecondSampleOfItsBlock) {
    // The length doubles as the period. The first block ends its period of 8 exactly, so the
    // second starts at 0 and then climbs by 8 / 4 = 2 per sample.
    const List list = generating("sig", {8, 4}, [](Var length, Var first) {
        return std::vector<Arg>{"ramp", length, 8, length, 0, 0, first};
    });
    EXPECT_EQ(output_of(list), real({0, 1, 2, 3, 4, 5, 6, 7, 0, 2, 4, 6}));
}

TEST(Sig, ARampWithATinyPeriodEnds) {
    // A period of 0.4 advances 2.5 periods per sample; only the half remains, and half of the
    // amplitude 2 is 1.
    EXPECT_EQ(output_of(sig("ramp", {4}, 0.4)), real({0, 1, 0, 1}));
    EXPECT_EQ(output_of(sig("ramp", {4}, 1e-30)), real({0, 0, 0, 0}));
}

TEST(Sig, AToneStaysOnItsFrequency) {
    const Signal tone = output_of(sig("exp", Values(100, 4096), 0.1, 0, 2));

    // Added up in single precision, because the tone must show the same rounding; multiplying n by
    // 0.1 would round differently.
    float phase = 0;
    for (int n = 0; n < 4096; ++n, phase += 0.1F) {
        ASSERT_EQ(tone[n].im, to_single(2 * std::sin(2 * pi * phase))) << n;
    }

    // Averages the phase steps over the last block, after 99 others. The remainder brings each
    // step back to within half a turn where the angle jumps from pi to -pi.
    double turned = 0;
    for (std::size_t n = tone.size() - 4096; n < tone.size(); ++n) {
        const double step = std::atan2(tone[n].im, tone[n].re) - std::atan2(tone[n - 1].im, tone[n - 1].re);
        turned += std::remainder(step, 2 * pi);
    }
    EXPECT_NEAR(turned / 4096 / (2 * pi), 0.1, 1e-5);
}

TEST(Sig, ReportsBadOptionsAndAPulseThatRunsTooLong) {
    EXPECT_EQ(errors_of(sig("sine", {1}, 1)), Errors{Error::bad_option});
    EXPECT_EQ(errors_of(sig("exp", {0}, 1, 0, 3)), Errors{Error::bad_option});
    EXPECT_EQ(errors_of(sig("exp", {1}, 0.1, 1e39)), Errors{Error::unexpected});  // though it needs no width
    // Seven blocks are 28672 samples. The eighth brings the total to 32768, one more than a signed
    // 16-bit integer can hold.
    EXPECT_EQ(errors_of(sig("pulse", Values(7, 4096), 0, 1)), Errors{});
    EXPECT_EQ(errors_of(sig("pulse", Values(8, 4096), 0, 1)), Errors{Error::unexpected});
}

}  // namespace
}  // namespace vorlan::test
