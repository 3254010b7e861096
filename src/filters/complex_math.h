// Complex arithmetic in single precision: each routine rounds its result. zcadd and zcmul are the engine's.
#pragma once

#include "engine/math.h"

namespace vorlan {

constexpr Sample rounded(double re, double im) {
    return {to_single(re), to_single(im)};
}
constexpr Sample scaled(double factor, Sample x) {
    return rounded(factor * x.re, factor * x.im);
}
constexpr Sample zcsub(Sample p, Sample q) {
    return {p.re - q.re, p.im - q.im};
}
Sample zcdiv(Sample p, Sample q);

Sample zcexp(Sample x);
Sample zccosh(Sample x);
Sample zcsinh(Sample x);

// The principal square root. That of a real number is exactly real or exactly imaginary.
Sample zcsqrt(Sample x);

// What the sampling of a quadratic's modes needs to know of it.
struct QuadraticRoots {
    Sample c1, c2;  // the monic form s² + c1 s + c2
    Sample sd;      // the difference of its roots, r2 - r1
    Sample ch, sh;  // cosh and sinh of T sd / 2
    Sample r1, r2;  // the roots
};

// For x2 s² + x1 s + x0 and the sampling interval T.
QuadraticRoots zquadroots(float interval, Sample x0, Sample x1, Sample x2);

// 1 + az1 / z + az2 / z².
struct PolePair {
    Sample az1, az2;
};

// The polynomial with the roots exp(r1 T) and exp(r2 T), from sum = (r1 + r2) T and ch as above.
PolePair zpolepair(Sample sum, Sample ch);

}  // namespace vorlan
