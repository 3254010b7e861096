/*
 * Evaluates complex functions and the roots of quadratics, each step handing a rounded result to
 * the next. zquadroots supplies the hyperbolic terms from which zpolepair builds its coefficients.
 */
#include "filters/complex_math.h"

#include <cmath>

#include "blocks/arithmetic.h"

namespace vorlan {
namespace {

// (exp(x) + sign exp(-x)) / 2.
Sample hyperbolic(Sample x, double sign) {
    const double re = x.re, im = x.im;
    const double rising = std::exp(re), falling = sign * std::exp(-re);
    return rounded(std::cos(im) * (rising + falling) / 2, std::sin(im) * (rising - falling) / 2);
}

}  // namespace

Sample zcdiv(Sample p, Sample q) {
    const Sample product = times_conjugate(p, q);
    // The norm is held in single precision, so the square of q must be in range too: 1e-30 would
    // need 1e-60.
    const float norm = to_single(squared_magnitude(q));
    return {product.re / norm, product.im / norm};
}

Sample zcexp(Sample x) {
    return from_polar(std::exp(double{x.re}), x.im);
}

Sample zccosh(Sample x) {
    return hyperbolic(x, 1);
}

Sample zcsinh(Sample x) {
    return hyperbolic(x, -1);
}

Sample zcsqrt(Sample x) {
    // The fourth root of the squared magnitude: for -4, 16 gives 2, and the result is 2j.
    const float magnitude = to_single(std::sqrt(std::sqrt(squared_magnitude(x))));
    if (x.im == 0) return x.re < 0 ? Sample{0, magnitude} : Sample{magnitude, 0};
    return from_polar(magnitude, zatan2(x.re, x.im) / 2);
}

QuadraticRoots zquadroots(float interval, Sample x0, Sample x1, Sample x2) {
    const Sample c1 = zcdiv(x1, x2), c2 = zcdiv(x0, x2);
    // With c1 = 3 and c2 = 2, sd is 1, r1 is -2 and r2 is -1.
    const Sample sd = zcsqrt(zcsub(zcmul(c1, c1), scaled(4, c2)));
    const Sample half_spread = scaled(interval / 2.0, sd);
    return {.c1 = c1,
            .c2 = c2,
            .sd = sd,
            .ch = zccosh(half_spread),
            .sh = zcsinh(half_spread),
            .r1 = scaled(-0.5, zcadd(c1, sd)),
            .r2 = scaled(0.5, zcsub(sd, c1))};
}

PolePair zpolepair(Sample sum, Sample ch) {
    // The two exponentials add up to 2 exp(sum / 2) ch, and their product is exp(sum).
    return {scaled(-2, zcmul(zcexp(scaled(0.5, sum)), ch)), zcexp(sum)};
}

}  // namespace vorlan
