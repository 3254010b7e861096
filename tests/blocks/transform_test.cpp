/*
 * Checks the fft and dft commands against two reference transforms computed here. The direct sum
 * works in double precision and serves for any length within a tolerance, while the plain
 * recursion repeats each rounding to single and must match fft bit for bit. Both take direction 1
 * for the forward transform and -1 for the inverse, but only the direct sum scales the inverse
 * itself. The remaining tests cover the arrays around a transform and the order in which its
 * arguments are checked.
 */
#include <complex>
#include <numbers>

#include "block_support.h"

namespace vorlan::test {
namespace {

using std::numbers::pi;

Signal direct_sum(const Signal& x, int direction) {
    const int length = static_cast<int>(x.size());
    Signal bins;
    for (int k = 0; k < length; ++k) {
        std::complex<double> sum;
        for (int n = 0; n < length; ++n) {
            // Reducing n * k modulo the length keeps the angle within one turn, where sine and
            // cosine lose least. For length 3, n = k = 2 gives 4 % 3 = 1, the same point on the
            // circle.
            const double angle = -direction * 2 * pi * (n * k % length) / length;
            sum += std::complex<double>(x[n].re, x[n].im) * std::polar(1.0, angle);
        }
        if (direction == -1) sum /= length;
        bins.push_back({to_single(sum.real()), to_single(sum.imag())});
    }
    return bins;
}

// The radix-2 recursion as the textbooks have it, unscaled, with each rounding step written out.
Signal plain_fft(const Signal& x, int direction) {
    // The length must be a power of two, because each level halves it until one sample is left. An
    // empty signal would never reach this end.
    if (x.size() == 1) return x;
    const int half = static_cast<int>(x.size()) / 2;
    Signal even, odd;
    for (int n = 0; n < 2 * half; ++n) (n % 2 == 0 ? even : odd).push_back(x[n]);
    even = plain_fft(even, direction);
    odd = plain_fft(odd, direction);

    Signal bins(x.size());
    for (int t = 0; t < half; ++t) {
        const double angle = to_single(pi * -direction * t / half);
        const double c = to_single(std::cos(angle)), s = to_single(std::sin(angle));
        // The factors are doubles that hold single values, so the products and their sum are
        // formed in double and rounded once. Rounding each product would change the last bits.
        const float re = to_single(odd[t].re * c - odd[t].im * s);
        const float im = to_single(odd[t].re * s + odd[t].im * c);
        bins[t] = {even[t].re + re, even[t].im + im};
        bins[t + half] = {even[t].re - re, even[t].im - im};
    }
    return bins;
}

TEST(Fft, EqualsThePlainRecursionToTheBit) {
    for (int length = 2; length <= 4096; length *= 2) {
        // The zeros show a shortcut for trivial twiddle factors by their signs.
        for (const Signal& x :
             {random_signal(length), Signal(length, {-0.0F, 0}), Signal(length, {-1, -0.0F})}) {
            EXPECT_TRUE(same_bits(output_of(once("fft", x, {1})), plain_fft(x, 1))) << length;

            Signal inverse = plain_fft(x, -1);
            // The division comes after the whole transform and in single precision. Scaling at
            // each level or in double could round differently.
            for (Sample& y : inverse) y = {y.re / to_single(length), y.im / to_single(length)};
            EXPECT_TRUE(same_bits(output_of(once("fft", x, {-1})), inverse)) << length;
        }
    }
}

TEST(Transforms, AgreeWithTheDirectSum) {
    const std::pair<const char*, int> cases[] = {{"fft", 2},  {"fft", 256}, {"dft", 1},  {"dft", 3},
                                                 {"dft", 64}, {"dft", 65},  {"dft", 601}};
    for (const auto& [mnemonic, length] : cases) {
        SCOPED_TRACE(concat(mnemonic, " ", std::to_string(length)));
        const Signal x = random_signal(length);
        // The rounding error of an unscaled sum grows about as the square root of the length. The
        // inverse is divided by the length, which leaves 1 / sqrt(length). The direction 0.6 must
        // act as 1.
        EXPECT_THAT(output_of(once(mnemonic, x, {0.6})), near(direct_sum(x, 1), 2e-6 * std::sqrt(length)));
        EXPECT_THAT(output_of(once(mnemonic, x, {-1})), near(direct_sum(x, -1), 2e-6 / std::sqrt(length)));
    }
}

// The input is tapped after the transform has run, so working in place would show, and z would
// show a write beyond the output.
TEST(Transforms, LeaveTheirInputAndItsNeighboursAlone) {
    const Signal x = random_signal(8), neighbour = random_signal(20, 2);
    for (const char* mnemonic : {"fft", "dft"}) {
        for (const bool serial : {false, true}) {
            List list;
            if (serial) list.add("sp");
            list.feed("x", {x});
            list.feed("z", {neighbour});
            list.add(mnemonic, {out("y"), in("x"), 1});
            for (const char* name : {"x", "y", "z"}) list.tap(name);

            Simulation sim;
            EXPECT_EQ(sim.run(list), Errors{});
            EXPECT_THAT(sim.taps, ::testing::ElementsAre(x, near(direct_sum(x, 1), 1e-5), neighbour))
                << mnemonic;
        }
    }
}

// The cases fix the order of the checks. An empty input passes even with direction 7, fft looks at
// the direction before the length, and dft looks at the length first, with 2048 as the longest it
// takes.
TEST(Transforms, CheckTheLengthAndTheDirection) {
    const struct {
        const char* mnemonic;
        int length, direction;
        Errors expected;
    } cases[] = {
        {"fft", 0, 7, {}},
        {"fft", 1, 1, {Error::not_power_of_two}},
        {"fft", 6, 1, {Error::not_power_of_two}},
        {"fft", 6, 0, {Error::bad_direction}},
        {"dft", 0, 7, {}},
        {"dft", 3, 2, {Error::bad_direction}},
        {"dft", 2048, 1, {}},
        {"dft", 2049, 2, {Error::dft_too_long}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errors_of(once(c.mnemonic, Signal(c.length), {c.direction})), c.expected)
            << c.mnemonic << ' ' << c.length;
    }
}

}  // namespace
}  // namespace vorlan::test
