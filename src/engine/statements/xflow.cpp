// Branches and loops. The translator has turned every label and loop end into a record number, so there
// is no table of labels and no stack of loops: whil is an if, and wend a goto.
#include "engine/math.h"
#include "engine/statements/statements.h"
#include "platform/number_text.h"

namespace vorlan {
namespace {

// The outcomes of a comparison for which an operator holds.
struct Relation {
    bool less, equal, greater;

    template <class Value>
    bool holds(const Value& left, const Value& right) const {
        return left < right ? less : left == right ? equal : greater;
    }
};

constexpr Keyword<Relation> relations[] = {
    {"=", {false, true, false}}, {"<", {true, false, false}}, {">", {false, false, true}},
    {"<=", {true, true, false}}, {">=", {false, true, true}}, {"<>", {true, false, true}},
};

// The left operand alone decides whether numbers or texts are compared.
bool zcompare(const Step& step) {
    enum Slot { left, relation, right };

    const std::optional<Relation> wanted = step.find_keyword(relation, relations);
    if (!wanted)
        step.fail(Error::described, concat("invalid comparison (", step.text(relation).trimmed(), ")"));

    const SingleParam& operand = step.run.param[left];
    if (operand.is_numeric()) return wanted->holds(step.number(left), step.number(right));
    return operand.is_textual() && wanted->holds(step.text(left).stored(), step.text(right).stored());
}

double loop_stride(double asked, bool whole_numbers) {
    if (asked == 0) return 1;
    return whole_numbers && std::abs(asked) < 1 ? sign(asked) : asked;
}

}  // namespace

void zgoto(Step& step) {
    step.run.jump(step.number(0));
}

// Jumps, to the target in the last slot, when the comparison is false.
void zif(Step& step) {
    if (zcompare(step)) return;
    const int target = step.run.thiscommand.paramtotal - 1;
    if (target < 0) fault("no jump target");
    step.run.jump(step.number(target));
}

// Assigns one of up to twenty values.
void zcase(Step& step) {
    enum Slot { target, selector, first_choice };

    const int k = step.int16(selector);
    if (k < 0 || first_choice + k >= parammax) {
        step.fail(Error::described, "parameter #2 out of range, value = " + number_text(k));
    }

    const SingleParam& chosen = step.run.param[first_choice + k];
    ControlSig& variable = step.variable(target);
    if (variable.is_numeric()) {
        variable.set(zcoerce(step.run, variable.vtype, chosen.pvalue));
    } else {
        assign_text(variable, chosen);
    }
}

// Starts the loop variable or, coming from next, steps it; leaves the loop once it is past the limit.
void zfor(Step& step) {
    enum Slot { counter, start, limit, increment, after_loop };

    ControlSig& variable = step.variable(counter);
    const bool whole = variable.is_integer();
    const double stride = loop_stride(step.number(increment), whole);

    in_context(step.run, Error::loop_overflow, [&] {
        const double x =
            std::exchange(step.run.nextflag, false) ? variable.value + stride : step.number(start);
        variable.set(whole ? to_int32(x) : x);
    });

    const double past =
        whole ? to_int32(variable.value - step.int32(limit)) : variable.value - step.number(limit);
    if (past * sign(stride) > 0) step.run.jump(step.number(after_loop));
}

void znext(Step& step) {
    step.run.nextflag = true;
    zgoto(step);
}

}  // namespace vorlan
