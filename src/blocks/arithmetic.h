// Operations on samples that several blocks share.
#pragma once

#include "engine/math.h"

namespace vorlan {

// x times the conjugate of y.
constexpr Sample times_conjugate(Sample x, Sample y) {
    return zcmul(x, {y.re, -y.im});
}

// sum + c·x, the term of a filter. The products are exact; the order of the additions and the one
// rounding at the end are part of every filter's result.
constexpr Sample add_product(Sample sum, Sample c, Sample x) {
    const double re = x.re, im = x.im;
    return {to_single((re * c.re + sum.re) - im * c.im), to_single((im * c.re + sum.im) + re * c.im)};
}

constexpr Sample subtract_product(Sample sum, Sample c, Sample x) {
    return add_product(sum, {-c.re, -c.im}, x);
}

}  // namespace vorlan
