// Whole links, from the bit source to the error count.
#include <cmath>

#include "constellations.h"

namespace vorlan::test {
namespace {

struct Link {
    int side;         // of the square constellation
    double eb_n0_db;  // where about 1 % of the bits are wrong
    double (*bit_errors)(double eb_n0);

    int points() const { return side * side; }
    // Handles the sides 2 and 4 alone: a larger side would still be given 4 bits, so another
    // constellation needs a change here.
    int bits() const { return side == 2 ? 2 : 4; }
    // Mean energy of a square grid with its levels at odd integers: 2 * 3 / 3 = 2 for 4 points, 2
    // * 15 / 3 = 10 for 16.
    double energy() const { return 2.0 * (points() - 1) / 3; }
};

double qpsk_bit_errors(double eb_n0) {
    return gaussian_tail(std::sqrt(2 * eb_n0));
}

// Exact ratio for Gray-coded 16-QAM, averaged over the two bits of one axis. d is half the level
// spacing over the noise deviation: with 4 bits per symbol and a mean energy of 10, its square is
// 4 / 10 * 2 * eb_n0 = 0.8 * eb_n0.
double qam16_bit_errors(double eb_n0) {
    const double d = std::sqrt(0.8 * eb_n0);
    return (3 * gaussian_tail(d) + 2 * gaussian_tail(3 * d) - gaussian_tail(5 * d)) / 4;
}

void PrintTo(const Link& link, std::ostream* stream) {
    *stream << link.points() << "-QAM";
}

class WholeLink : public ::testing::TestWithParam<Link> {
protected:
    static constexpr int block = 4096;  // bits

    WholeLink() {
        sim.folder.write("QAM.PRM", constellation_file(square_qam(link.side)));

        std::string shift_register = "15 2\r\n";
        for (int stage = 1; stage <= 15; ++stage) shift_register += "1\r\n";
        sim.folder.write("PN15.PRM", shift_register + "14\r\n15\r\n");
    }

    void transmit(const Arg& first) {
        list.add("prbs", {out("bits"), block, 0, first, "pn15"});
        list.add("grp", {out("symbols"), in(), link.bits(), first});
        list.add("map", {out("sent"), in(), first, "qam"});
    }

    // Four standard deviations of the count: chance alone leads outside once in 16,000 seeds.
    static void expect_counted(Sample point, double exact, double trials) {
        // For a ratio of 0.01 over 2,048,000 bits the deviation is about 7e-5, so the count may be
        // off by 2.8e-4.
        EXPECT_NEAR(point.im, exact, 4 * std::sqrt(exact * (1 - exact) / trials));
    }

    // Members are initialised in this order: the two ratios below are computed from `link`, so it
    // has to stay first.
    const Link link = GetParam();
    const double eb_n0 = from_db(link.eb_n0_db);
    const double symbol_errors = qam_symbol_errors(link.points(), link.bits() * eb_n0);
    List list;
    Simulation sim;
};

TEST_P(WholeLink, CountedErrorRatesMatchTheClosedForms) {
    constexpr int passes = 500;
    // Both counts in a pass write `trials`. The one of the bits runs last, so 500 * 4096 =
    // 2,048,000 remains at the end.
    const Var sigma = list.var("sigma"), trials = list.var("trials"), unused = list.var("unused");
    const auto count_errors = [&](const char* reference, const Var& first) {
        list.add("cmpr", {out(), in("got"), in(reference)});
        list.add("berc", {out(), in(), first, link.eb_n0_db, unused.index, trials.index, unused.index}).tap();
    };

    list.add("snr", {sigma.index, 1, link.energy(), link.bits(), link.eb_n0_db});
    list.passes(passes, [&](Var first) {
        transmit(first);
        list.add("awgn", {out(), block / link.bits(), first, 0, sigma, 0, 0, 1234});
        list.add("add", {out(), in(), in("sent")});
        list.add("mdet", {out(), in(), first, "qam"});
        list.add("dmap", {out("got"), in(), first, "qam"});
        count_errors("symbols", first);
        // Overwrites the detected symbols in "got" with their bits, so the symbols have to be
        // compared before this step.
        list.add("dgrp", {out("got"), in("got"), link.bits()});
        count_errors("bits", first);
    });
    ASSERT_EQ(sim.run(list), Errors{});

    const Signal rates = sim.joined_taps();
    EXPECT_EQ(sim.value(trials), passes * block);
    expect_counted(rates.end()[-2], symbol_errors, passes * block / link.bits());
    expect_counted(rates.end()[-1], link.bit_errors(eb_n0), passes * block);
}

TEST_P(WholeLink, ComputedErrorRatesMatchThemToo) {
    const double db = link.eb_n0_db;
    // Starts at -1 so that the 0 expected below proves that the command wrote it.
    const Var wrong_side = list.var("wrong", -1);
    transmit(1);
    // The noiseless signal is both inputs here: the error ratio is calculated for the given level,
    // not counted. The range from db to db yields a single point.
    list.add("qa", {out(), in("sent"), in("sent"), 1, "qam", link.energy(), 1, 1, "b", db, db, 1, "s", "p",
                    link.bits(), wrong_side.index});
    list.tap();
    list.add("tber", {out(), "q", link.points(), "s", "b", db, db, 1}).tap();
    list.add("tder", {out(), "coh", 4, "s", "b", db, db, 1}).tap();
    ASSERT_EQ(sim.run(list), Errors{});

    // One block does not hold the inner and the outer levels in exactly equal shares.
    const double sampling = link.side == 2 ? 0 : 0.03;
    const Signal points = sim.joined_taps();
    EXPECT_EQ(sim.value(wrong_side), 0);
    EXPECT_NEAR(points.at(0).im / symbol_errors, 1, tail_accuracy + sampling);
    EXPECT_NEAR(points.at(1).im / symbol_errors, 1, tail_accuracy);
    EXPECT_NEAR(points.at(2).im / qam_symbol_errors(4, 2 * eb_n0), 1, 1e-3);  // QPSK is 4-QAM
}

INSTANTIATE_TEST_SUITE_P(Modem, WholeLink,
                         ::testing::Values(Link{2, 4, qpsk_bit_errors}, Link{4, 8, qam16_bit_errors}));

}  // namespace
}  // namespace vorlan::test
