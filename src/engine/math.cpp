#include "engine/math.h"

#include <algorithm>
#include <cmath>

namespace vorlan {

float zlog10(float x) {
    return x > 0 ? to_single(std::log(double{x}) / std::log(10.0)) : -1000;
}

// The approximation of Börjesson and Sundberg, good to 0.3 %. Beyond 13 the denominator would leave
// the single-precision range.
float zqfunc(float x) {
    const double bounded = std::min(x, 13.0F);
    const double square = to_single(bounded * bounded);
    const double blend = to_single(0.339 * std::sqrt(square + 5.51) + 0.661 * bounded);
    const double denominator = to_single(blend * std::sqrt(2 * pi) * std::exp(square / 2));
    return to_single(1 / denominator);
}

float zatan2(float re, float im) {
    if (re == 0) return to_single(sign(im) * pi / 2);
    if (im == 0) return re > 0 ? 0 : to_single(pi);
    const float angle = to_single(std::atan(double{im} / re));
    return re > 0 ? angle : to_single(angle + sign(im) * pi);
}

}  // namespace vorlan
