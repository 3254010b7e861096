// Runs one plot or print command, and reads back what it drew or printed.
#pragma once

#include <algorithm>
#include <sstream>

#include "support/simulation.h"

namespace vorlan {

inline void PrintTo(const Point& point, std::ostream* stream) {
    *stream << '(' << point.x << ", " << point.y << ')';
}

}  // namespace vorlan

namespace vorlan::test {

using Points = std::vector<Point>;
using Texts = std::vector<std::string>;
using Rows = std::vector<std::vector<double>>;

// The parameters are those after the input.
inline List showing(const Signal& signal, std::string_view mnemonic, std::vector<Arg> args) {
    List list;
    list.feed("x", {signal});
    args.insert(args.begin(), in("x"));
    return list.add(mnemonic, std::move(args));
}

// A run that has stopped at its first plot. Without an upper title the frame of the whole area reaches
// from (500, 100) to (10500, 4100): 100 characters wide and 4000 twips high.
class Plot : public Simulation {
public:
    explicit Plot(const List& list, Size size = {10700, 4900}) {
        desktop.lay_out(size);
        start(list);
    }

    std::vector<Label> labels() { return marks_of<Label>(desktop.current_box()); }
    std::vector<Stroke> strokes() { return marks_of<Stroke>(desktop.current_box()); }
    Points last_path(int back = 0) { return strokes().at(strokes().size() - 1 - back).points; }

    // The first two texts of a plot are its titles.
    std::string lower_title() { return labels().at(1).text; }
    Texts x_labels() { return axis_labels(false); }
    Texts y_labels() { return axis_labels(true); }
    Point place_of(std::string_view text) {
        for (const Label& label : labels()) {
            if (label.text == text) return label.at;
        }
        return {-1, -1};
    }

    std::ptrdiff_t count(LineStyle style) { return std::ranges::count(strokes(), style, &Stroke::style); }
    bool has_line(Point from, Point to, LineStyle style = LineStyle::solid) {
        return std::ranges::count(strokes(), Stroke{{from, to}, style}) > 0;
    }

private:
    Texts axis_labels(bool at_left_edge) {
        Texts texts;
        const std::vector<Label> all = labels();
        for (std::size_t k = 2; k < all.size(); ++k) {
            if ((all[k].at.x == 0) == at_left_edge) texts.push_back(all[k].text);
        }
        return texts;
    }
};

MATCHER(is_at, "") {
    const auto& [actual, expected] = arg;
    return std::abs(actual.x - expected.x) < 0.05 && std::abs(actual.y - expected.y) < 0.05;
}

inline auto runs_through(const Points& points) {
    return ::testing::Pointwise(is_at(), points);
}

// The lines of T.PRT after the list has run.
inline Texts printed(const List& list) {
    Simulation simulation;
    EXPECT_EQ(simulation.run(list), Errors{});
    return simulation.folder.lines("T.PRT");
}

// The numbers below the rules of a print file.
inline Rows rows_of(const Texts& lines) {
    Rows rows;
    bool below_rules = false;
    for (const std::string& line : lines) {
        if (below_rules) {
            std::istringstream fields(line);
            rows.emplace_back();
            for (std::string field; std::getline(fields, field, ',');)
                rows.back().push_back(std::stod(field));
        }
        below_rules |= contains(line, "-----");
    }
    return rows;
}

inline std::vector<double> column(const Rows& rows, std::size_t index) {
    std::vector<double> values;
    for (const std::vector<double>& row : rows) values.push_back(row.at(index));
    return values;
}

inline auto values_near(const std::vector<double>& values, double tolerance = 1e-5) {
    return ::testing::Pointwise(::testing::DoubleNear(tolerance), values);
}

inline Signal ramp(int length) {
    Signal signal;
    for (int k = 0; k < length; ++k) signal.push_back({static_cast<float>(k), 0});
    return signal;
}

}  // namespace vorlan::test
