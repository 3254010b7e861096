#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "blocks/arithmetic.h"
#include "blocks/commands.h"
#include "blocks/fft.h"
#include "engine/math.h"

namespace vorlan {
namespace {

// The length of a circular convolution in which the two ends of a block do not meet.
std::size_t padded_length(std::size_t length) {
    return std::bit_ceil(2 * length);
}

// exp(±jπn²/N) for -N < n < N, with the negative n at the far end and zeros in between.
std::vector<Sample> chirp_of(std::size_t length, Transform direction) {
    const double rate = (direction == Transform::forward ? pi : -pi) / static_cast<double>(length);
    std::vector<Sample> chirp(padded_length(length));
    for (std::size_t n = 0; n < length; ++n) {
        const double angle = static_cast<double>(n) * rate * static_cast<double>(n);
        chirp[n] = from_polar(1, angle);
        if (n > 0) chirp[chirp.size() - n] = chirp[n];
    }
    return chirp;
}

// Bluestein's method. Since 2nk = n² + k² - (k - n)², a transform of any length is a convolution with a
// chirp, between two multiplications by its conjugate.
void chirp_transform(std::span<const Sample> in, std::span<Sample> out, Transform direction) {
    const std::vector<Sample> chirp = chirp_of(in.size(), direction);
    std::vector<Sample> response = chirp;
    std::vector<Sample> work(chirp.size());
    std::ranges::transform(in, chirp, work.begin(), times_conjugate);
    zfft(work, direction);
    zfft(response, direction);

    // Two inverse transforms have divided by the padded length once too often.
    const bool inverse = direction == Transform::inverse;
    const float gain = inverse ? static_cast<float>(work.size()) : 1;
    for (std::size_t k = 0; k < work.size(); ++k) {
        const Sample product = zcmul(work[k], response[k]);
        work[k] = {product.re * gain, product.im * gain};
    }
    zfft(work, opposite(direction));

    const float scale = inverse ? static_cast<float>(in.size()) : 1;
    for (std::size_t k = 0; k < out.size(); ++k) {
        const Sample bin = times_conjugate(work[k], chirp[k]);
        out[k] = {bin.re / scale, bin.im / scale};
    }
}

}  // namespace

// The Fourier transform of a block of any length.
void zdft(Step& step) {
    enum Slot { direction = 2 };

    const int parameter = step.int16(direction);
    const std::span<const Sample> in = step.input();
    if (in.empty()) {
        step.output(0);
        return;
    }

    if (static_cast<int>(padded_length(in.size())) > step.max_length()) step.fail(Error::dft_too_long);
    chirp_transform(in, step.output(std::ssize(in)), transform_direction(step, parameter));
}

}  // namespace vorlan
