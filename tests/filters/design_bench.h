// Runs design commands one at a time and reads what they wrote.
#pragma once

#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math.h"
#include "platform/text_stream.h"
#include "support/simulation.h"

namespace vorlan::test {

using Complex = std::complex<double>;
using Rows = std::vector<std::vector<double>>;

inline constexpr Complex j = {0, 1};

// An analog section with real coefficients, as the lines of a device file.
inline std::string section(std::string_view gain, std::string_view numerator, std::string_view denominator) {
    return concat(gain, "\n", numerator, "\n", denominator, "\n0\n0 0 0\n0 0 0\n");
}

inline Sample sample(Complex z) {
    return {to_single(z.real()), to_single(z.imag())};
}

struct DesignBench : Simulation {
    using Simulation::Simulation;

    Errors command(std::string_view mnemonic, std::vector<Arg> args) {
        return run(List().add(mnemonic, std::move(args)));
    }
    void must(std::string_view mnemonic, std::vector<Arg> args) {
        EXPECT_EQ(command(mnemonic, std::move(args)), Errors{}) << log();
    }

    // The number lines of a file.
    Rows rows(std::string_view name) const {
        Rows rows;
        for (const std::string& line : folder.lines(name)) {
            if (is_comment(line)) continue;
            std::istringstream fields(line);
            rows.emplace_back();
            for (double value = 0; fields >> value;) rows.back().push_back(value);
        }
        return rows;
    }

    // What load makes of the file that a command writes as OUT.PRM; `args` begin with the second parameter.
    Signal points(std::string_view mnemonic, std::vector<Arg> args) {
        args.insert(args.begin(), "out");
        List list;
        list.add(mnemonic, args).add("load", {out("x"), "out.prm", 0, 1}).tap();
        EXPECT_EQ(run(list), Errors{}) << log();
        return joined_taps();
    }

    // The response of a device file, straight from its coefficients.
    Complex analog_response(std::string_view name, double frequency) const {
        const Rows r = rows(name);
        EXPECT_EQ(r.size(), 1 + 6 * r.at(0).at(0));
        const Complex s = 2 * pi * frequency * j;
        const auto polynomial = [&](std::size_t line) {
            Complex sum;
            for (std::size_t k = 0; k < r[line].size(); ++k)
                sum = sum * s + Complex(r[line][k], r.at(line + 3).at(k));
            return sum;
        };
        Complex product = 1;
        for (std::size_t line = 1; line < r.size(); line += 6) {
            product *= polynomial(line) * polynomial(line + 1) / polynomial(line + 2);
        }
        return product;
    }
};

inline ::testing::Matcher<Rows> near_rows(const Rows& expected, double tolerance) {
    std::vector<::testing::Matcher<std::vector<double>>> rows;
    for (const auto& row : expected)
        rows.push_back(::testing::Pointwise(::testing::DoubleNear(tolerance), row));
    return ::testing::ElementsAreArray(rows);
}

}  // namespace vorlan::test
