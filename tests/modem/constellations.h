// Constellations for the tests.
#pragma once

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "support/simulation.h"

namespace vorlan::test {

// Levels 2 apart, Gray-coded along each axis; the high-order bits of a symbol choose I.
inline Signal square_qam(int side) {
    Signal points(side * side);
    for (int i = 0; i < side; ++i) {
        for (int q = 0; q < side; ++q) {
            points[(i ^ i / 2) * side + (q ^ q / 2)] = {2.0F * i + 1 - side, 2.0F * q + 1 - side};
        }
    }
    return points;
}

// Unit vectors in the middle of their sectors.
inline Signal psk(int m) {
    Signal points;
    for (int k = 0; k < m; ++k) {
        const double angle = std::numbers::pi * (2 * k + 1) / m;
        points.push_back({to_single(std::cos(angle)), to_single(std::sin(angle))});
    }
    return points;
}

inline std::string constellation_file(const Signal& points) {
    std::ostringstream text;
    text.precision(9);
    text << points.size() << "\r\n";
    for (std::size_t k = 0; k < points.size(); ++k) {
        text << k << ' ' << points[k].re << ' ' << points[k].im << "\r\n";
    }
    return text.str();
}

inline double gaussian_tail(double x) {
    return std::erfc(x / std::numbers::sqrt2) / 2;
}

// The exact symbol error probability of square M-QAM.
inline double qam_symbol_errors(int m, double es_n0) {
    const double per_axis = 2 * (1 - 1 / std::sqrt(m)) * gaussian_tail(std::sqrt(3 * es_n0 / (m - 1)));
    return per_axis * (2 - per_axis);
}

inline double from_db(double decibels) {
    return std::pow(10, decibels / 10);
}

// The relative error of the approximation to the Gaussian tail that tber and qa use.
inline constexpr double tail_accuracy = 0.003;

}  // namespace vorlan::test
