// The plain records of which a run's tables and files are made.
#pragma once

#include "platform/numbers.h"
#include "platform/text.h"

namespace vorlan {

using Name = FixedText<12>;  // of an array, a variable or a file; also a keyword or a piece of text

// One complex sample: a row of the work area and a record of an array file.
struct ComplexRec {
    float re = 0;  // the I part
    float im = 0;  // the Q part
    bool operator==(const ComplexRec&) const = default;
};
using Sample = ComplexRec;

// The record with which a command begins in a translated list.
struct CommandListItem {
    FixedText<4> nameabbrev;  // the mnemonic
    int paramtotal = 0;       // how many parameter records follow
    int srcline = 0;          // its line in the source list, or 0
    FixedText<8> srclist;     // the name of that list
};

inline constexpr int parammax = 22;  // the most parameters that a command can have

// One parameter of a command.
struct SingleParam {
    double pvalue = 0;   // its number; for a reference to a variable, that variable's index
    FixedText<4> ptype;  // "in", "out", "dnr", "str" ...; a "v" in it marks a reference to a variable
    Name pstring;        // its text

    bool is_numeric() const { return ptype.trimmed().ends_with("nr"); }
    bool is_textual() const { return ptype.trimmed().ends_with("tr"); }
};

enum class VarType { undeclared, integer, long_integer, single, double_precision, text, reference };

// A variable. As a control signal it has one sample, or none, in each pass of a loop.
struct ControlSig {
    Name vname;                           // its name
    VarType vtype = VarType::undeclared;  // its declared type
    double value = 0;      // its number: the companion of a text, the target's index for a reference
    Name strval;           // its text
    bool novalue = false;  // it has no value at present

    bool is_integer() const { return vtype == VarType::integer || vtype == VarType::long_integer; }
    bool is_numeric() const {
        return is_integer() || vtype == VarType::single || vtype == VarType::double_precision;
    }
    bool is_textual() const { return vtype == VarType::text || vtype == VarType::reference; }

    void set(double number) {
        value = finite_value(number);
        novalue = false;
    }
};

// Where an array lies in the work area.
struct ArraySpec {
    int elements = 0;  // its length
    int first = 0;     // the row of its first sample; negative for an array of a serial section
    Name cname;        // its name
};

// What one command keeps between executions: header rows, which in a serial section hold the command's
// output, and above them the body.
struct StateSpec {
    int owner = 0;     // the record number of the command
    int elements = 0;  // rows of the body
    int first = 0;     // the row at which the body begins
    Name cname;        // the name of the command's output, or else its record number as text
    int hdrlen = 0;    // header rows in use
    int hdrcap = 0;    // header rows set aside
};

}  // namespace vorlan
