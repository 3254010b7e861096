#include <algorithm>

#include "blocks/commands.h"
#include "blocks/fft.h"

namespace vorlan {

// The Fourier transform of a block whose length is a power of two.
void zfftcmd(Step& step) {
    enum Slot { direction = 2 };

    const int parameter = step.int16(direction);
    const std::span<const Sample> in = step.input();
    const std::span<Sample> out = step.output(std::ssize(in));
    if (in.empty()) return;

    std::copy_n(in.begin(), in.size(), out.begin());
    zfft(step, out, transform_direction(step, parameter));
}

}  // namespace vorlan
