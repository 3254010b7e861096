// Declaring variables, and keeping their values within their types.
#include "engine/statements/statements.h"
#include "platform/number_text.h"

namespace vorlan {
namespace {

// Declares variables from the slots of a command and holds numbers to the range of their type.
// zvar goes through the slots and either declares a new variable or, where the type has an
// asterisk, resets an existing one. zcoerce and assign_text also serve the statements that assign
// values.
VarType declared_type(const SingleParam& record) {
    if (record.ptype == "inr") return VarType::integer;
    if (record.ptype == "lnr") return VarType::long_integer;
    if (record.ptype == "rnr") return VarType::single;
    if (record.ptype == "str") return VarType::text;
    if (record.is_numeric()) return VarType::double_precision;
    return record.is_textual() ? VarType::reference : VarType::undeclared;
}

// The text "novalue" marks a variable without a value, except for a text variable, where it is an
// ordinary string.
void declare(Run& run, const Name& name, const SingleParam& record) {
    const VarType type = declared_type(record);
    run.ctrl.declare({.vname = name,
                      .vtype = type,
                      .value = zcoerce(run, type, record.pvalue),
                      .strval = record.pstring,
                      .novalue = type != VarType::text && record.pstring == "novalue"});
}

// The type field holds the index of an existing variable and an asterisk.
void reinitialise(Run& run, const SingleParam& record) {
    // "5*" selects variable 5.
    ControlSig& variable = run.ctrl.at(leading_number(record.ptype.stored()));
    variable.strval = record.pstring;
    variable.set(record.pvalue);
}

}  // namespace

double zcoerce(Run& run, VarType type, double value) {
    switch (type) {
        case VarType::integer:
            // 40000 does not fit here and fails below, though a long integer would take it.
            if (fits_int16(value)) return to_int16(value);
            break;
        case VarType::long_integer:
            if (fits_int32(value)) return to_int32(value);
            break;
        case VarType::single:
            if (fits_single(value)) return to_single(value);
            break;
        default: return value;
    }
    run.fail(Error::variable_overflow);
}

void assign_text(ControlSig& target, const SingleParam& source) {
    target.strval = source.pstring;
    // The number comes one higher than it is stored: 4 is kept as 3, and 0 leaves the old one.
    if (source.pvalue > 0) target.value = source.pvalue - 1;
}

void zvar(Step& step) {
    Run& run = step.run;
    // The first blank type ends the list, even if paramtotal is larger.
    for (int slot = 0; slot < run.thiscommand.paramtotal && !run.param[slot].ptype.blank(); ++slot) {
        if (run.param[slot].ptype.contains("*")) {
            reinitialise(run, run.param[slot]);
        } else {
            declare(run, run.varnames[slot], run.param[slot]);
        }
    }
}

void zsize(Step& step) {
    enum Slot { target = 1 };
    step.variable(target).set(static_cast<double>(step.input().size()));
}

}  // namespace vorlan
