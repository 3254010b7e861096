#include <optional>

#include "blocks/commands.h"
#include "blocks/table_point.h"
#include "engine/design_files.h"

namespace vorlan {
namespace {

// The curve gain / (1 + compression·u).
struct Hyperbola {
    float gain;
    float compression;
};

// Fits a hyperbola by laying a least-squares line through its reciprocals v.
class HyperbolaFit {
public:
    void add(double u, double v) {
        if (count_ == 0) first_u_ = u;
        spread_ = spread_ || u != first_u_;
        ++count_;
        sum_u_ = to_single(sum_u_ + u);
        sum_uu_ = to_single(sum_uu_ + u * u);
        sum_v_ = to_single(sum_v_ + v);
        sum_uv_ = to_single(sum_uv_ + u * v);
    }

    // Points that all have one u determine no line, even if rounding leaves the determinant nonzero.
    std::optional<Hyperbola> solve() const {
        const double determinant = sum_u_ * sum_uv_ - sum_uu_ * sum_v_;
        if (!spread_ || determinant == 0) return std::nullopt;
        return Hyperbola{to_single((sum_u_ * sum_u_ - count_ * sum_uu_) / determinant),
                         to_single((sum_u_ * sum_v_ - count_ * sum_uv_) / determinant)};
    }

private:
    int count_ = 0;
    double sum_u_ = 0, sum_uu_ = 0, sum_v_ = 0, sum_uv_ = 0;  // each rounded to single precision
    double first_u_ = 0;
    bool spread_ = false;
};

}  // namespace

// Fits Saleh's model of an amplifier, the amplitude a·r / (1 + b·r²) and the phase c·r² / (1 + d·r²), to
// rows (r, amplitude, phase), and writes it as "ratl" coefficients.
void zsalh(Step& step) {
    constexpr int coefficient_lines = 10;

    Derivation files(step, {prmext}, {prmext});
    const std::string count_line = files.write_header();
    files.output.write(coefficient_lines);
    const std::int32_t rows = to_int32(leading_number(count_line));

    HyperbolaFit amplitude_fit, phase_fit;
    for (std::int32_t row = 0; row < rows; ++row) {
        const auto [r, amplitude, phase] = read_point(files.input);
        const float power = r * r;
        if (amplitude != 0) amplitude_fit.add(power, r / amplitude);
        if (phase != 0) phase_fit.add(power, power / phase);
    }

    const auto solution = [&](const HyperbolaFit& fit, std::string_view column) {
        const std::optional<Hyperbola> curve = fit.solve();
        if (!curve) {
            step.fail(
                Error::described,
                concat("The ", column, " cannot be fitted. It must be nonzero at two or more input levels."));
        }
        return *curve;
    };
    const auto [a, b] = solution(amplitude_fit, "amplitude");
    const auto [c, d] = solution(phase_fit, "phase");

    // (numerator, denominator), from r⁴ down to the constant term.
    const Sample lines[coefficient_lines] = {{0, 0}, {0, 0}, {0, b}, {a, 0}, {0, 1},
                                             {0, 0}, {0, 0}, {c, d}, {0, 0}, {0, 1}};
    for (const Sample& line : lines) files.output.write(line);
    files.output.close();
}

}  // namespace vorlan
