// The memoryless characteristic of a device, from a table or as a ratio of polynomials.
#include <algorithm>
#include <cstdint>

#include "blocks/commands.h"
#include "blocks/interpolation.h"
#include "engine/text_files.h"

namespace vorlan {
namespace {

enum Slot { kind_name = 2, table_source, table_file, input_channel, output_channel, rule_below, rule_above };

enum class Kind { polynomial, rational, spline };
constexpr Keyword<Kind> kinds[] = {
    {"poly", Kind::polynomial}, {"ratl", Kind::rational}, {"spln", Kind::spline}};

using Channel = float Sample::*;
constexpr Keyword<Channel> channels[] = {{"i", &Sample::re}, {"q", &Sample::im}};

// What becomes of an input outside the table.
enum class Rule { zero, saturate, terminate };
constexpr Keyword<Rule> rules[] = {{"zero", Rule::zero}, {"sat", Rule::saturate}, {"term", Rule::terminate}};

struct Options {
    explicit Options(const Step& step)
        : from_file(step.int16(table_source) == 1),
          input(step.choice(input_channel, channels, Error::bad_option)),
          output(step.choice(output_channel, channels, Error::bad_option)),
          below(step.choice(rule_below, rules, Error::bad_option)),
          above(step.choice(rule_above, rules, Error::bad_option)),
          kind(step.choice(kind_name, kinds, Error::value_out_of_range)) {}

    bool from_file;
    Channel input;
    Channel output;
    Rule below;
    Rule above;
    Kind kind;
};

// Copies the input, with its output channel replaced by the characteristic of its input channel.
template <class Characteristic>
void distort(Step& step, const Options& options, Characteristic characteristic) {
    step.transform_input([&](Sample x) {
        x.*options.output = characteristic(x.*options.input);
        return x;
    });
}

// Tables

// A point takes a row for its abscissa, one for its two values and, in a spline, one for their second
// derivatives.
constexpr int rows_per_point(Kind kind) {
    return kind == Kind::spline ? 3 : 2;
}

State read_table(const Step& step, Kind kind) {
    InputFile file(step.run, step.file_name(table_file));
    std::int16_t points = 0;
    file.read(points);

    const int stride = rows_per_point(kind);
    const State state = step.new_state(stride * points);
    for (int row = 0; row < state.size(); row += stride) {
        file.read(state[row].re, state[row + 1].re, state[row + 1].im);
        if (row > 0 && state[row].re <= state[row - stride].re) file.fail();
        if (kind == Kind::spline) state[row + 2] = file.read_sample();
    }
    step.save_whole_state(state);
    return state;
}

// One channel of a stored table.
class Table {
public:
    Table(State state, Kind kind, Channel channel)
        : state_(state),
          stride_(rows_per_point(kind)),
          last_(state.size() / stride_ - 1),
          channel_(channel) {}

    int last() const { return last_; }
    double x(int point) const { return state_[stride_ * point].re; }
    double y(int point) const { return values(point).*channel_; }

    // The last point that is not beyond an input within the table. A signal mostly moves little, so the
    // search widens from the point of the previous sample before it bisects.
    int ztabsrch(double input, int previous) const {
        int low = previous, high = previous;
        for (int reach = 1; input > x(high); reach *= 2) high = std::min(high + reach, last_);
        for (int reach = 1; input < x(low); reach *= 2) low = std::max(low - reach, 0);
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (input < x(middle) ? high : low) = middle;
        }
        return input == x(high) ? high : low;
    }

    // Between points k and k + 1: the cubic through four points, or the chord where the table ends.
    double znlpoly(double input, int k) const {
        const double mu = (input - x(k)) / (x(k + 1) - x(k));
        if (k == 0 || k == last_ - 1) return mu * (y(k + 1) - y(k)) + y(k);
        return zinterp(to_single(mu), {values(k - 1), values(k), values(k + 1), values(k + 2)}).*channel_;
    }

    // Between points k and k + 1: the cubic spline.
    double znlspln(double input, int k) const {
        const double h = to_single(x(k + 1) - x(k));
        const double a = to_single((x(k + 1) - input) / h);
        const double b = to_single((input - x(k)) / h);
        const double bend = (a * a * a - a) * curvature(k) + (b * b * b - b) * curvature(k + 1);
        return a * y(k) + b * y(k + 1) + bend * (h * h) / 6;
    }

private:
    Sample values(int point) const { return state_[stride_ * point + 1]; }
    double curvature(int point) const { return state_[stride_ * point + 2].*channel_; }

    State state_;
    int stride_;
    int last_;
    Channel channel_;
};

void apply_table(Step& step, const Options& options) {
    const State state = options.from_file ? read_table(step, options.kind) : step.restore_whole_state();
    const Table table(state, options.kind, options.output);

    int point = 0;
    const auto outside = [&](int end, Rule rule, Error error) {
        if (rule == Rule::terminate) step.fail(error);
        point = end;
        return rule == Rule::saturate ? table.y(end) : 0;
    };
    const auto look_up = [&](double x) {
        if (x < table.x(0)) return outside(0, options.below, Error::below_table);
        if (x > table.x(table.last())) return outside(table.last(), options.above, Error::above_table);
        point = table.ztabsrch(x, point);
        if (x == table.x(point)) return table.y(point);
        return options.kind == Kind::spline ? table.znlspln(x, point) : table.znlpoly(x, point);
    };
    distort(step, options, [&](float x) { return to_single(look_up(x)); });
}

// Ratios of polynomials

// A row holds one coefficient of the numerator and one of the denominator. The five rows of a channel
// begin with the highest power, and those of the I channel come first.
constexpr int terms = 5;
constexpr int coefficient_rows = 2 * terms;

State read_coefficients(const Step& step) {
    InputFile file(step.run, step.file_name(table_file));
    if (file.read_count() != coefficient_rows) file.fail();

    const State state = step.new_state(coefficient_rows);
    for (Sample& row : state.rows()) row = file.read_sample();
    zstate::save(step.run, state.rows(), step.output_name(), /*header_rows=*/0);
    return state;
}

void znlratl(Step& step, const Options& options) {
    const State state = options.from_file ? read_coefficients(step) : step.restore_state(coefficient_rows);
    const std::span<const Sample> rows = state.rows(options.output == &Sample::re ? 0 : terms, terms);

    distort(step, options, [&](double x) {
        auto [numerator, denominator] = rows.front();
        for (const Sample& row : rows.subspan(1)) {
            numerator = to_single(numerator * x + row.re);
            denominator = to_single(denominator * x + row.im);
        }
        if (denominator == 0) step.fail(Error::described, "The denominator is zero at an input sample.");
        return numerator / denominator;
    });
}

}  // namespace

void znlfn(Step& step) {
    const Options options(step);
    if (options.kind == Kind::rational) {
        znlratl(step, options);
    } else {
        apply_table(step, options);
    }
}

}  // namespace vorlan
