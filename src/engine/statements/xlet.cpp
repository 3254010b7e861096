// The assignment of one variable.
#include <cmath>
#include <string>

#include "engine/array_files.h"
#include "engine/math.h"
#include "engine/statements/statements.h"
#include "platform/number_text.h"
#include "platform/text_stream.h"

namespace vorlan {
namespace {

// Computes one value and stores it in a variable. zlet picks let_number or let_text by the kind
// given in the first slot. let_number takes its result from evaluate, which looks in the table of
// operators first and then handles a few words itself, and passes it through finite_value and
// zcoerce. let_text knows only "=", "+" and "?". For "?" both go through ask, where an empty
// answer changes nothing.
enum Slot { target_type, left, operation, right, target = 5, address };

// The remainder takes the sign of the dividend.
double remainder_of(double dividend, double divisor) {
    // The 64-bit type matters for -2147483648 mod -1, whose quotient does not fit 32 bits. -7 mod
    // 3 gives -1.
    const std::int64_t n = to_int32(dividend), d = to_int32(divisor);
    if (d == 0) fault("division by zero");
    return static_cast<double>(n % d);
}

// zqfunc gets the magnitude, and a negative x is mirrored: -2 gives 1 - zqfunc(2).
double gaussian_tail(float x) {
    return x >= 0 ? zqfunc(x) : 1.0 - zqfunc(-x);
}

// A function of one operand takes the right one.
constexpr Keyword<double (*)(double, double)> operators[] = {
    {"=", [](double, double y) { return y; }},
    {"+", [](double x, double y) { return x + y; }},
    {"-", [](double x, double y) { return x - y; }},
    {"*", [](double x, double y) { return x * y; }},
    {"/", [](double x, double y) { return x / y; }},
    {"^", [](double x, double y) { return std::pow(x, y); }},
    {"mod", remainder_of},
    {"arctan", [](double x, double y) -> double { return zatan2(to_single(x), to_single(y)); }},
    {"sqrt", [](double, double y) { return std::sqrt(y); }},
    {"sin", [](double, double y) { return std::sin(y); }},
    {"cos", [](double, double y) { return std::cos(y); }},
    {"tan", [](double, double y) { return std::tan(y); }},
    {"ln", [](double, double y) { return std::log(y); }},
    {"log", [](double, double y) -> double { return zlog10(to_single(y)); }},
    {"exp", [](double, double y) { return std::exp(y); }},
    {"pwr10", [](double, double y) { return std::pow(10.0, y); }},
    {"sgn", [](double, double y) { return sign(y); }},
    {"abs", [](double, double y) { return std::abs(y); }},
    {"int", [](double, double y) { return std::floor(y); }},
    {"q()", [](double, double y) { return gaussian_tail(to_single(y)); }},
    {"pi", [](double, double) { return pi; }},
};

// The user's answer; empty when the present value is to stay.
std::string ask(const Step& step, std::string_view present) {
    close_array_files(step.run);
    return step.run.desktop.input_box(
        "LET ?", concat("VARIABLE NAME: ", step.text(right).stored(), line_end, present, line_end, line_end,
                        "Choose <CANCEL> to keep current value"));
}

[[noreturn]] void reject_operator(const Step& step) {
    step.fail(Error::described, concat("Invalid comparison: ", step.text(operation).trimmed()));
}

double evaluate(const Step& step, ControlSig& variable) {
    if (const auto function = step.find_keyword(operation, operators)) {
        // Both operands are read before the call, even for a function such as "sqrt" that ignores
        // the left one.
        return (*function)(step.number(left), step.number(right));
    }

    const Name word = step.keyword(operation);
    if (word == "addr") return step.number(address);
    if (word == "fre") {
        step.run.desktop.message_box("LET fre is no longer supported");
        return variable.value;
    }
    if (word != "?") reject_operator(step);

    const std::string answer =
        ask(step, variable.novalue ? "NO VALUE CURRENTLY" : "CURRENT VALUE: " + number_text(variable.value));
    // The flag novalue is left alone here, so a variable without a value stays without one.
    if (answer.empty()) return variable.value;
    variable.novalue = false;
    return leading_number(answer);
}

void let_number(const Step& step, ControlSig& variable) {
    // The executor has marked an operand that has no value; then the result has none either.
    if (step.text(left).contains("*") || step.text(right).contains("*")) {
        // The old number stays in the variable; only the flag, which zlet has just cleared, is set
        // again.
        variable.novalue = true;
        return;
    }
    // zcoerce lets a double precision value through unchecked, so finite_value has to see the
    // result first.
    variable.value = zcoerce(step.run, variable.vtype, finite_value(evaluate(step, variable)));
}

void let_text(const Step& step, ControlSig& variable) {
    const Name& word = step.text(operation);
    if (word == "=") {
        assign_text(variable, step.run.param[right]);
    } else if (word == "+") {
        // Trimming keeps padding out of the middle: "AB  " and "CD" give "ABCD".
        variable.strval = concat(step.text(left).trimmed(), step.text(right).trimmed());
    } else if (word != "?") {
        reject_operator(step);
    } else if (const std::string answer = ask(step, concat("CURRENT VALUE: ", variable.strval.stored()));
               !answer.empty()) {
        variable.strval = answer;
        variable.novalue = false;
    }
}

}  // namespace

void zlet(Step& step) {
    ControlSig& variable = step.variable(target);
    // With "?" the flag must survive until ask has shown the present state, and beyond it if the
    // user cancels.
    if (step.text(operation) != "?") variable.novalue = false;

    const SingleParam& kind = step.run.param[target_type];
    if (kind.is_numeric()) {
        let_number(step, variable);
    } else if (kind.is_textual()) {
        let_text(step, variable);
    }
}

}  // namespace vorlan
