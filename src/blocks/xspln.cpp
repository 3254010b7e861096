#include <vector>

#include "blocks/commands.h"
#include "blocks/table_point.h"
#include "engine/design_files.h"

namespace vorlan {
namespace {

// The second derivatives of the natural cubic spline through one column of two or more points. They are
// 0 at the ends and solve a tridiagonal system in between: elimination, then back substitution.
std::vector<float> second_derivatives(std::span<const TablePoint> points, float TablePoint::*column) {
    const auto x = [&](std::size_t k) -> double { return points[k].x; };
    const auto y = [&](std::size_t k) -> double { return points[k].*column; };
    const auto slope = [&](std::size_t k) { return (y(k + 1) - y(k)) / (x(k + 1) - x(k)); };

    std::vector<float> factor(points.size()), result(points.size());
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
        const double width = x(k + 1) - x(k - 1);
        const double left_share = to_single((x(k) - x(k - 1)) / width);
        const double pivot = to_single(left_share * factor[k - 1] + 2);
        factor[k] = to_single((left_share - 1) / pivot);
        result[k] = to_single((6 * (slope(k) - slope(k - 1)) / width - left_share * result[k - 1]) / pivot);
    }
    for (std::size_t k = points.size() - 2; k > 0; --k) {
        result[k] = to_single(double{factor[k]} * result[k + 1] + result[k]);
    }
    return result;
}

}  // namespace

// Lays a natural cubic spline through both columns of a data file and writes it as a "spln" table.
void zspln(Step& step) {
    Derivation files(step, {prmext}, {prmext});
    const std::int32_t count = to_int32(leading_number(files.write_header()));
    if (count < 2) files.input.fail();
    files.output.write(count);

    std::vector<TablePoint> points = {read_point(files.input)};
    while (std::ssize(points) < count) {
        const TablePoint point = read_point(files.input);
        if (point.x <= points.back().x) files.input.fail();
        points.push_back(point);
    }

    const std::vector<float> of_i = second_derivatives(points, &TablePoint::i);
    const std::vector<float> of_q = second_derivatives(points, &TablePoint::q);
    for (std::size_t k = 0; k < points.size(); ++k) {
        files.output.write(points[k].x, points[k].i, points[k].q);
        files.output.write(of_i[k], of_q[k]);
    }
    files.output.close();
}

}  // namespace vorlan
