/*
 * Builds the measured pieces of work. Each builder makes a list that idles, signals and then loops
 * over its commands, and adds the text of any parameter files that those commands name. The peers
 * get the same sizes and coefficients, so a change to one of these has to reach the list, the
 * files and the peers together. The workloads for the scalings have no peers, since they are
 * compared with themselves at another size.
 */
#include "workloads.h"

#include <cmath>
#include <sstream>

#include "peers.h"

namespace vorlan::bench {
namespace {

using test::Arg;
using test::in;
using test::List;
using test::out;
using test::Var;

// The count is passed apart, as it may be in units of several coefficients: four sections give a 4
// and then 20 lines.
std::string coefficient_file(std::size_t count, const Coefficients& coefficients) {
    std::ostringstream file;
    file << count << '\n';
    for (const std::complex<float> c : coefficients) file << c.real() << ' ' << c.imag() << '\n';
    return file.str();
}

// The register of x^23 + x^18 + 1, filled with ones.
std::string register_file() {
    std::string file = "23 2\n";
    for (int stage = 0; stage < 23; ++stage) file += "1\n";
    return file + "18\n23\n";
}

// A square grid of mean power 1, in Gray code.
std::string constellation_file(int bits_per_symbol) {
    const int side = 1 << bits_per_symbol / 2;
    std::vector<double> level(side);
    // i ^ i / 2 is the Gray code of i, so neighbouring levels have indices that differ in one bit.
    // For 4 levels the factor is 0.316, and indices 0, 1, 3 and 2 get -0.949, -0.316, 0.316 and
    // 0.949. Their mean square is 0.5, and the two axes add up to 1.
    for (int i = 0; i < side; ++i) level[i ^ i / 2] = (2 * i + 1 - side) * std::sqrt(1.5 / (side * side - 1));

    std::ostringstream file;
    file << side * side << '\n';
    for (int k = 0; k < side * side; ++k)
        file << k << ' ' << level[k / side] << ' ' << level[k % side] << '\n';
    return file.str();
}

// The window is first painted after a run has begun. So a list idles for a while, and then signals, by a
// beep and by a file, that the timing can start.
List new_list() {
    List list;
    list.loop(list.var("idle"), 1, 4'000'000, 1, [] {});
    // run_in_window watches for the file and run_bare for the beep. Work has to be added after
    // this point, or it would not be timed.
    list.add("vsav", {std::string(start_signal)}).add("beep");
    return list;
}

// A loop around one command, which reads its block of noise from an array file in every pass.
List filtering(int passes, int length, const std::function<void(List&, Var first)>& add_command) {
    List list = new_list();
    // Made once, outside the loop, so that the noise hardly counts.
    list.add("awgn", {out("x"), length, 1, 0, 1, 0, 0, 1});
    list.passes(passes, [&](Var first) { add_command(list, first); });
    return list;
}

Workload link(const std::string& modulation, int bits_per_symbol) {
    constexpr int passes = 8000;
    // Rounded down: with 6 bits, 682 symbols carry 4092 bits.
    const int symbols = block_length / bits_per_symbol;
    // Shrinks along with the grid's spacing, to 0.2, 0.1 and 0.05 for 2, 4 and 6 bits, so that
    // half the spacing stays between 3 and 3.6 sigmas.
    const double sigma = 0.4 / (1 << bits_per_symbol / 2);

    List list = new_list();
    const Var errors = list.var("errors"), bits = list.var("bits"), rate = list.var("rate");
    list.passes(passes, [&](Var first) {
        list.add("prbs", {out("sent"), symbols * bits_per_symbol, 0, first, "register"});
        list.add("grp", {out(), in(), bits_per_symbol, first});
        list.add("map", {out("points"), in(), first, "grid"});
        list.add("awgn", {out(), symbols, first, 0, sigma, 0, 0, 1});
        list.add("add", {out(), in(), in("points")});
        list.add("mdet", {out(), in(), first, "grid"});
        list.add("dmap", {out(), in(), first, "grid"});
        list.add("dgrp", {out(), in(), bits_per_symbol});
        list.add("cmpr", {out(), in(), in("sent")});
        list.add("berc", {out(), in(), first, 0, errors.index, bits.index, rate.index});
    });
    return {modulation + " link",
            "symbol",
            symbols,
            passes,
            2,
            list,
            {{"REGISTER.PRM", register_file()}, {"GRID.PRM", constellation_file(bits_per_symbol)}},
            link_peers(bits_per_symbol, symbols, sigma)};
}

Workload fir(int tap_count) {
    // Fewer passes for more taps keep the total of products about equal: 5000 passes for 64 taps,
    // 1254 for 255.
    const int passes = 320'000 / tap_count;
    Coefficients taps;
    for (float k = 0; std::ssize(taps) < tap_count; ++k) taps.push_back(std::polar(1 / (1 + k), k));

    // The name "taps" goes with TAPS.PRM below, so the two have to be renamed together.
    const List list = filtering(passes, block_length, [](List& body, Var first) {
        body.add("fir", {out("y"), in("x"), first, "taps", first});
    });
    return {
        "fir, " + std::to_string(tap_count) + " complex taps", "sample",       block_length, passes, 5, list,
        {{"TAPS.PRM", coefficient_file(taps.size(), taps)}},   fir_peers(taps)};
}

Workload awgn() {
    constexpr int passes = 6000;
    List list = new_list();
    list.passes(passes, [&](Var first) { list.add("awgn", {out("n"), block_length, first, 0, 1, 0, 0, 1}); });
    return {"awgn", "sample", block_length, passes, 1.5, list, {}, awgn_peers()};
}

Workload iir(int section_count) {
    constexpr int passes = 1200;
    Coefficients sections;
    for (float s = 0; std::ssize(sections) < 5 * section_count; ++s) {
        // Magnitudes of 0.8 and 0.6 lie inside the unit circle, so each section is stable whatever
        // s is.
        const std::complex<float> p = std::polar(0.8F, 0.3F + s), q = std::polar(0.6F, -s);  // the poles
        // The denominator is (1 - p/z)(1 - q/z), which gives a1 = -p - q and a2 = pq. For s = 0
        // these are about -1.364 - 0.236j and 0.459 + 0.142j.
        sections.insert(sections.end(), {{0.2F, 0.1F}, {0.4F, -0.1F}, {0.2F, 0.05F}, -p - q, p * q});
    }

    const List list = filtering(passes, block_length, [](List& body, Var first) {
        body.add("iir", {out("y"), in("x"), first, "biquads", first});
    });
    return {"iir, " + std::to_string(section_count) + " complex sections",
            "sample",
            block_length,
            passes,
            1.5,
            list,
            {{"BIQUADS.PRM", coefficient_file(section_count, sections)}},
            iir_peers(sections)};
}

Workload fft(int points) {
    constexpr int passes = 20'000;
    const List list = filtering(passes, points, [](List& body, Var) {
        body.add("fft", {out("y"), in("x"), 1});
    });
    // The goal is below 1: the list may take up to 1.5 times as long as the fastest peer.
    return {"fft, " + std::to_string(points) + " points",
            "sample",
            points,
            passes,
            1 / 1.5,
            list,
            {},
            fft_peers(points)};
}

Workload control_loop() {
    constexpr int passes = 2'000'000;
    List list = new_list();
    const Var pass = list.var("pass", 0, "lnr"), error = list.var("error"), filtered = list.var("filtered");
    const Var integral = list.var("integral"), carry = list.var("carry"), phase = list.var("phase");
    // The counter is 1 in the first pass alone, so it serves as the reset flag.
    list.loop(pass, 1, passes, 1, [&] {
        // phase still holds what nco wrote in the pass before, which closes the loop. The order of
        // the steps matches the Lua peer's.
        list.let(error, 0.25, "-", phase);
        list.add("lpfc", {filtered.index, error.index, 0.1, pass});
        list.add("intg", {integral.index, filtered.index, 1e-4, pass});
        list.add("nco", {phase.index, integral.index, 0, carry.index, pass});
    });
    return {"control loop", "pass", 1, passes, 1 / 5.0, list, {}, control_loop_peers()};
}

// A list that names its array by the pass, as data.1, data.2 and so on, so that every pass makes a new array
// file in a folder that already holds the given number of files.
Workload numbered_arrays(const std::string& unit, int passes, int files_before) {
    List list = new_list();
    const Var name = list.text_var("name", "data");  // its number counts the passes
    list.add("awgn", {out("x"), 16, 1, 0, 1, 0, 0, 1});
    list.loop(name, 1, passes, 1, [&] { list.add("gain", {Arg("vout", name.index, ""), in("x"), 2, 0}); });
    std::map<std::string, std::string> files;
    for (int n = 0; n < files_before; ++n) files["OTHER." + std::to_string(n)] = "";
    // The goal of 0 is not looked at, since these workloads reach the tables through a Scaling,
    // which has its own bar.
    return {"numbered arrays", unit, 1, passes, 0, list, std::move(files), {}};
}

}  // namespace

// The first pair differs in the number of passes and shows whether a file costs more as they pile
// up. The second makes 200 files at both sizes, but starts among none or among 20,000 others.
std::vector<Scaling> scalings() {
    return {{"a new array file per pass", "500 passes", "3,000 passes", numbered_arrays("pass", 500, 0),
             numbered_arrays("pass", 3000, 0), 1.5},
            {"a new array file", "empty folder", "20,000 files", numbered_arrays("file", 200, 0),
             numbered_arrays("file", 200, 20'000), 2}};
}

// The order here is also that of the benchmarks and of the table's rows.
std::vector<Workload> workloads() {
    return {link("16-QAM", 4),
            link("QPSK", 2),
            link("64-QAM", 6),
            fir(64),
            fir(17),
            fir(255),
            awgn(),
            iir(4),
            iir(7),
            fft(4096),
            control_loop()};
}

}  // namespace vorlan::bench
