// Variable files, which carry variables from one run to another. After five lines of heading, each
// variable has four: its name, its type, its value and an empty one, with a remark after a colon.
#include <set>
#include <string>
#include <vector>

#include "engine/statements/statements.h"
#include "engine/text_files.h"
#include "engine/xerror.h"

namespace vorlan {
namespace {

// Writes the declared variables to a text file and reads single ones back by name. zvsav has
// zwrtvar compose the lines and then writes them, replacing the file or extending it. zvrtv opens
// a file and lets VariableSearch look for the name, going on to another entry when the one found
// is a reference. Writer and reader share only the layout of the lines, so a change to one needs
// the same change in the other.
constexpr std::string_view extension = ".VAR";
constexpr std::string_view no_value = "[NO VALUE CURRENTLY]";

// search recognises "string" and "encapsulation" in these words, so they cannot be changed freely.
std::string_view type_word(VarType type) {
    switch (type) {
        case VarType::integer: return "integer";
        case VarType::long_integer: return "long integer";
        case VarType::single: return "single precision real";
        case VarType::double_precision: return "double precision real";
        case VarType::text: return "string";
        case VarType::reference: return "encapsulation variable";
        default: return "";
    }
}

std::string value_line(Variables& ctrl, const ControlSig& variable) {
    if (variable.vtype == VarType::reference) {
        // A reference is stored as an index but written as a name, which is what search follows.
        return concat(ctrl.at(variable.value).vname.trimmed(), " :has its value");
    }
    // Comes before the test of novalue, so a text is written as it stands whatever the flag.
    if (variable.vtype == VarType::text) return concat(variable.strval.trimmed(), " :string value");
    if (variable.novalue) return concat(no_value, " :no value flag");
    return bare_number_text(variable.value) + " :numeric value";
}

// The lines of a variable file.
std::vector<std::string> zwrtvar(Run& run, std::string_view name) {
    const std::string indent = blanks(10);
    // search skips three of these lines, takes the count from the fourth and skips the fifth.
    std::vector<std::string> lines = {
        concat(blanks(12), "File: ", name, blanks(30), run.clock().file_stamp()),
        "",
        concat(indent, "Command List: ", to_lower(run.listname)),
        concat(indent, std::to_string(run.ctrl.declared().size()), " :number of variables written"),
        "",
    };
    for (const ControlSig& variable : run.ctrl.declared()) {
        lines.push_back(concat(indent, variable.vname.trimmed(), " :name"));
        lines.push_back(concat(indent, type_word(variable.vtype), " :type"));
        lines.push_back(indent + value_line(run.ctrl, variable));
        lines.emplace_back();
    }
    return lines;
}

// Finds a variable in the first block of a file, following references.
class VariableSearch {
public:
    VariableSearch(Run& run, std::string_view file_name, TextReader& file)
        : run_(run), file_name_(file_name), file_(file) {}

    // name is a copy because search replaces it with the name that a reference leads to.
    void zfreadvar(std::string name, ControlSig& target) {
        try {
            // A name that comes up again means that the references run in a circle.
            for (std::set<std::string> followed; followed.insert(name).second;) {
                const Outcome outcome = search(name, target);
                if (outcome == Outcome::assigned) return;
                if (outcome == Outcome::absent) break;
            }
        } catch (const Fault&) {
            zerror(run_, Error::file_failed, file_name_);
            // While the variable was still being looked for, the error just reported is followed
            // by unknown_name below. Otherwise the first report is enough.
            if (!still_looking_) throw Failure();
        }
        run_.fail(Error::unknown_name);
    }

private:
    enum class Outcome { assigned, redirected, absent };

    Outcome search(std::string& name, ControlSig& target) {
        still_looking_ = true;
        // Each search starts from the top, as a reference may lead to an entry further up.
        file_.seek(0);
        for (int heading = 0; heading < 3; ++heading) next_line();
        // The count confines the search to the first block; blocks that zvsav has appended are not
        // reached.
        const int count = to_int16(leading_number(next_line()));
        next_line();

        for (int i = 0; i < count; ++i) {
            // Names are compared in capitals; zvrtv and the redirection below convert theirs too.
            const bool found = to_upper(before_remark(next_line())) == name;
            still_looking_ = !found;
            // Type and value are read for other variables as well, to stay in step with the four
            // lines of an entry.
            const std::string type = next_line();
            const std::string value = next_line();
            const bool is_text = contains(type, "string");

            if (found && !is_text && contains(type, "encapsulation")) {
                name = to_upper(before_remark(value));
                return Outcome::redirected;
            }
            if (found && (is_text ? take_text(value, target) : take_number(value, target))) {
                return Outcome::assigned;
            }
            // The entry was another variable or of the other family, so the search goes on.
            still_looking_ = true;
            next_line();
        }
        return Outcome::absent;
    }

    // An entry of the other family does not match; a later one of the same name may.
    bool take_text(std::string_view line, ControlSig& target) {
        const std::string text = before_remark(line);
        if (target.is_textual()) target.strval = text;
        return target.is_textual();
    }

    static bool take_number(std::string_view line, ControlSig& target) {
        if (!target.is_numeric()) return false;
        // The whole line is searched, remark included. The target keeps its old number and only
        // gets the flag.
        if (contains(line, no_value)) {
            target.novalue = true;
        } else {
            target.set(leading_number(line));
        }
        return true;
    }

    std::string next_line() {
        const std::optional<std::string> line = file_.read_line();
        if (!line) fault("the variable file ends too early");
        return *line;
    }

    std::string before_remark(std::string_view line) {
        // The last colon counts, so a text may contain others: "10:30 :string value" gives
        // "10:30".
        const std::size_t colon = line.rfind(':');
        if (colon == std::string_view::npos) {
            // A malformed line is purely the file's failure, so unknown_name is not to follow.
            still_looking_ = false;
            fault("not a line of a variable file");
        }
        return std::string(trim(line.substr(0, colon)));
    }

    Run& run_;
    std::string_view file_name_;
    TextReader& file_;
    bool still_looking_ = true;  // a failure now also means that the variable was not found
};

}  // namespace

void zvsav(Step& step) {
    enum Slot { file, append };

    const std::string name = step.file_name(file, extension);
    const OpenMode mode = step.int16(append) == 1 ? OpenMode::extend : OpenMode::replace;
    // Composed before the file is opened, so a failure here leaves an existing file as it was.
    const std::vector<std::string> lines = zwrtvar(step.run, name);

    // Not an OutputFile, which would log a failed open twice.
    try {
        TextWriter writer(zfopen(step.run, name, mode));
        for (const std::string& line : lines) writer.write_line(line);
        // Closed inside the try, so that a FileError from closing is reported too.
        writer.close();
    } catch (const FileError&) {
        step.fail(Error::file_failed, name);
    }
}

void zvrtv(Step& step) {
    enum Slot { file, wanted, target };

    const std::string name = step.file_name(file, extension);
    // The target is looked up before the file is opened; its type decides which entries match.
    ControlSig& variable = step.variable(target);

    TextReader reader(zfopen(step.run, name, OpenMode::read));
    VariableSearch(step.run, name, reader).zfreadvar(to_upper(trim(step.text(wanted).stored())), variable);
}

}  // namespace vorlan
