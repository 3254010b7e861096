/*
 * Tests the fir and iir commands by running small command lists in a Simulation and comparing what
 * they record. The references, plain_fir and plain_iir, are simple loops that round after every
 * term in a fixed order, so results can be compared bit by bit. expect_in_any_blocks checks that
 * cutting a signal into blocks changes nothing, while run_passes switches files and modes between
 * passes to show what a filter remembers. The last tests cover runs that must end in an error.
 */
#include <iomanip>
#include <sstream>

#include "block_support.h"

namespace vorlan::test {
namespace {

std::string coefficient_file(int count, const Signal& coefficients) {
    std::ostringstream text;
    // Nine significant digits are enough to read back every float exactly, without which no
    // comparison to the bit could hold. The count is passed separately, because for iir it is the
    // number of sections, with five coefficients each.
    text << "  ' a comment\n" << count << '\n' << std::setprecision(9);
    for (const Sample& c : coefficients) text << c.re << '\t' << c.im << '\n';
    return text.str();
}

Sample at(const Signal& x, int n) {
    // The signal is taken as zero before its first sample.
    return n < 0 ? Sample{} : x[n];
}

void add_term(Sample& sum, Sample c, Sample x) {
    // As doubles, these make the products exact, since two 24-bit mantissas need at most 48 bits.
    // Each sum is then rounded to single once per term, so another grouping or order of the terms
    // could change the last bits.
    const double re = x.re, im = x.im;
    sum = {to_single((re * c.re + sum.re) - im * c.im), to_single((im * c.re + sum.im) + c.im * re)};
}

void subtract_term(Sample& sum, Sample c, Sample y) {
    const double re = y.re, im = y.im;
    // The same steps as in add_term with the signs turned round, for the terms of earlier outputs.
    sum = {to_single((sum.re - re * c.re) + im * c.im), to_single((sum.im - im * c.re) - c.im * re)};
}

Signal plain_fir(const Signal& taps, const Signal& x) {
    Signal y(x.size());
    for (int n = 0; n < std::ssize(x); ++n) {
        for (int k = 0; k < std::ssize(taps); ++k) add_term(y[n], taps[k], at(x, n - k));
    }
    return y;
}

// One section after another, each over the whole signal.
Signal plain_iir(const Signal& coefficients, Signal x) {
    // Five coefficients to a section: c[0] to c[2] weigh the input and its two predecessors, c[3]
    // and c[4] the two previous outputs.
    for (auto c = coefficients.begin(); c != coefficients.end(); c += 5) {
        Signal y(x.size());
        for (int n = 0; n < std::ssize(x); ++n) {
            for (int k = 0; k <= 2; ++k) add_term(y[n], c[k], at(x, n - k));
            // Runs after the input terms, as the order decides the rounding. With the coefficients
            // 1, 0, 0, -0.5, 0 an input of 8, 0, 0 gives 8, 4, 2.
            for (int k = 1; k <= 2; ++k) subtract_term(y[n], c[2 + k], at(y, n - k));
        }
        x = y;
    }
    return x;
}

// As one block, and cut into lengths around those of vectors, with the file read once or every time.
void expect_in_any_blocks(const char* mnemonic, const std::string& file, const Signal& x,
                          const Signal& expected) {
    // These lengths add up to 266, so for 600 samples a last block of 334 follows. One of the
    // blocks is empty and must not disturb the stream.
    const Signals blocks = cut(x, {1, 0, 2, 3, 7, 8, 1, 1, 17, 64, 33, 129});
    // first is 1 and then 0, so the file is read and the history cleared in the first pass, and
    // both are kept from then on.
    const Parameters stored = [](Var first) { return std::vector<Arg>{first, "p", first}; };
    // Here the file is read in each pass, which must not cost the filter its history.
    const Parameters read_again = [](Var first) { return std::vector<Arg>{1, "p.prm", first}; };
    EXPECT_TRUE(same_bits(output_of(streaming(mnemonic, {x}, stored), file), expected));
    EXPECT_TRUE(same_bits(output_of(streaming(mnemonic, blocks, stored), file), expected));
    EXPECT_TRUE(same_bits(output_of(streaming(mnemonic, blocks, read_again), file), expected));
    EXPECT_TRUE(same_bits(output_of(streaming(mnemonic, blocks, stored, true), file), expected));
}

// Noise, with a stretch of negative zeros and one so faint that its results are denormal.
Signal demanding_signal() {
    Signal x = random_signal(600);
    for (int n = 0; n < 5; ++n) x[n] = {-0.0F, -0.0F};
    // The smallest normal float is about 1.18e-38, so values below 1 in size become denormal when
    // scaled by 1e-38.
    for (int n = 5; n < 30; ++n) x[n] = {x[n].re * 1e-38F, x[n].im * 1e-38F};
    return x;
}

TEST(Fir, EqualsTheDirectConvolutionToTheBit) {
    const Signal x = demanding_signal();
    for (const int count : {1, 2, 3, 8, 13, 64, 301}) {
        SCOPED_TRACE(count);
        // Another seed than that of the signal, or the taps would repeat its first samples.
        const Signal taps = random_signal(count, 2);
        expect_in_any_blocks("fir", coefficient_file(count, taps), x, plain_fir(taps, x));
    }
}

TEST(Fir, FiltersABlockAsOnePeriod) {
    const Signal taps = random_signal(9, 2);
    for (const int length : {9, 10, 100}) {
        const Signal period = random_signal(length);
        Signal twice = period;
        twice.insert(twice.end(), period.begin(), period.end());
        // The second half of the doubled signal is what a filter gives when the period has gone on
        // before. One earlier period is enough, as nine taps reach back eight samples and the
        // shortest period has nine.
        EXPECT_TRUE(same_bits(output_of(once("fir", period, {1, "p", 1.5}), coefficient_file(9, taps)),
                              cut(plain_fir(taps, twice), {length}).back()));
    }
    // Eight samples are fewer than the nine taps, so the block cannot serve as a period.
    EXPECT_EQ(errors_of(once("fir", Signal(8), {1, "p", 2}), coefficient_file(9, taps)),
              Errors{Error::block_shorter_than_taps});
}

// Runs a filter on one block after another, each with its own file (none: the stored one) and mode.
struct Pass {
    std::string file;
    int mode;
    Signal input;
};

Signals run_passes(const char* mnemonic, const std::vector<Pass>& passes) {
    Simulation sim;
    Values sources, modes;
    Signals inputs;
    for (const Pass& pass : passes) {
        // An empty text gives the source 0, which makes the command use the coefficients it has
        // stored.
        sources.emplace_back(!pass.file.empty());
        modes.emplace_back(pass.mode);
        inputs.push_back(pass.input);
    }

    List list;
    const Var source = list.var("source"), mode = list.var("mode");
    list.passes(static_cast<int>(passes.size()), [&](Var) {
        list.feed(source, sources);
        list.feed(mode, modes);
        list.feed("x", inputs);
        list.add(mnemonic, {out("y"), in("x"), source, "p", mode});
        list.tap();
    });

    // The file of a pass is put in place while the step before it yields.
    sim.desktop.on_yield = [&] {
        // The number of outputs recorded so far is the index of the pass that comes next. The test
        // of the size is for yields after the last one.
        if (sim.taps.size() < passes.size()) sim.folder.write("P.PRM", passes[sim.taps.size()].file);
    };
    EXPECT_EQ(sim.run(list), Errors{});
    return sim.taps;
}

TEST(Fir, KeepsItsStreamThroughCircularPassesAndNewTaps) {
    // All taps are zero but the last, so the output is the input that many samples late, and each
    // number shows which sample it came from.
    const auto delay_by = [](int samples) {
        Signal taps(samples + 1);
        taps.back().re = 1;
        return coefficient_file(samples + 1, taps);
    };
    // In the second pass 7, 8, 9 wraps round to 9, 7, 8. In the fifth the delay is four: its third
    // output is the sample two before the block, 7, and the two before that are 0 because the 6 is
    // no longer held. The last pass starts afresh with the stored taps.
    EXPECT_EQ(run_passes("fir", {{delay_by(4), 1, real({1, 2, 3, 4, 5})},
                                 {delay_by(1), 2, real({7, 8, 9})},  // stores nothing
                                 {"", 0, real({6})},
                                 {delay_by(1), 0, real({7, 8})},
                                 {delay_by(4), 0, real({9, 10, 11})},  // only two samples are remembered
                                 {"", 1, real({1, 2, 3, 4, 5})}}),
              (Signals{real({0, 0, 0, 0, 1}), real({9, 7, 8}), real({2}), real({6, 7}), real({0, 0, 7}),
                       real({0, 0, 0, 0, 1})}));
}

TEST(Iir, EqualsTheDifferenceEquationToTheBit) {
    const Signal x = demanding_signal();
    for (const int sections : {1, 2, 3, 4, 5, 9}) {
        SCOPED_TRACE(sections);
        Signal coefficients = random_signal(5 * sections, 2);
        for (Sample& c : coefficients) c = {c.re / 3, c.im / 3};  // stable, as |a1| + |a2| < 1
        expect_in_any_blocks("iir", coefficient_file(sections, coefficients), x, plain_iir(coefficients, x));
    }
}

TEST(Iir, AppliesNewCoefficientsToItsHistoryUntilCleared) {
    // The factor is negated because the filter subtracts its feedback: each output is the input
    // plus factor times the output before.
    const auto decay_by = [](float factor) { return coefficient_file(1, real({1, 0, 0, -factor, 0})); };
    // The second pass goes on from the 2 of the first: 2 * 0.25 is 0.5, then 0.125. Mode 1 clears
    // the history, so the third begins with exactly 4. A file with no sections gives silence.
    EXPECT_EQ(run_passes("iir", {{decay_by(0.5), 1, real({8, 0, 0})},
                                 {decay_by(0.25), 2, real({0, 0})},
                                 {"", 1, real({4, 0})},
                                 {"0\n' no sections\n", 0, real({1, 2})}}),
              (Signals{real({8, 4, 2}), real({0.5, 0.125}), real({4, 1}), real({0, 0})}));
}

TEST(Iir, AnUnstableFilterEndsTheRun) {
    // Each output is twice the last plus 1, so 1, 3, 7 and so on. That exceeds the range of a
    // float after about 128 samples, well within the 200.
    EXPECT_EQ(
        errors_of(once("iir", Signal(200, {1, 0}), {1, "p", 1}), coefficient_file(1, real({1, 0, 0, -2, 0}))),
        Errors{Error::unexpected});
}

TEST(Filters, ReportBadFilesAndMissingState) {
    // One tap for fir and one whole section for iir, so the same file suits both.
    const std::string good = coefficient_file(1, Signal(5));
    for (const char* mnemonic : {"fir", "iir"}) {
        SCOPED_TRACE(mnemonic);
        const List reading = once(mnemonic, real({1}), {1, "p", 1});
        // Each file has one flaw, such as a missing line, a comma, or 1e39, which is too large for
        // a float. A count of 40000 is a bad file too, while -1 and 20000 below are reported as a
        // wrong size of the state.
        for (const char* file :
             {"", "1\n", "2\n1 0\n", "1\n1,0\n", "1\n\n1 0\n", "40000\n1 0\n", "1\n1e39 0\n"}) {
            EXPECT_EQ(errors_of(reading, file), Errors{Error::file_failed}) << file;
        }
        for (const char* file : {"-1\n1 0\n", "20000\n1 0\n"}) {
            EXPECT_EQ(errors_of(reading, file), Errors{Error::state_size}) << file;
        }
        EXPECT_EQ(errors_of(once(mnemonic, real({1}), {1, "absent", 1})),
                  (Errors{Error::cannot_open, Error::file_failed}));
        // Mode 0 continues a stream, and here none has been started.
        EXPECT_EQ(errors_of(once(mnemonic, real({1}), {1, "p", 0}), good), Errors{Error::no_state});

        // The source 0 asks for stored coefficients before any file was read. The error expected
        // depends on whether the list begins with sp.
        const Parameters stored = [](Var) { return std::vector<Arg>{0, "p", 1}; };
        EXPECT_EQ(errors_of(streaming(mnemonic, {{}}, stored), good), Errors{Error::unexpected});
        EXPECT_EQ(errors_of(streaming(mnemonic, {{}}, stored, true), good), Errors{Error::state_size});
    }
    EXPECT_EQ(errors_of(once("fir", real({1}), {1, "p", 1}), "no number\n1 0\n"), Errors{Error::file_failed});
}

}  // namespace
}  // namespace vorlan::test
