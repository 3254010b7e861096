// Messages and plot titles, composed of pieces: texts and the values of variables.
#include <string>
#include <vector>

#include "engine/statements/statements.h"
#include "engine/xerror.h"
#include "platform/number_text.h"

namespace vorlan {
namespace {

// Composes text from the parameter slots of a command and sends it to a log, the screen or the
// plot titles. piece_text turns one slot into text and compose joins the pieces into lines. zmsg
// then chooses the destination by number, while ztitle asks for a single line and splits it at
// "%%".
std::string piece_text(const SingleParam& piece) {
    // Tested before "nr", so that a numeric type with an asterisk does not show its number.
    if (piece.ptype.contains("*")) return "[VARIABLE HAS NO VALUE CURRENTLY]";
    if (piece.ptype.contains("nr")) return bare_number_text(piece.pvalue);
    return std::string(piece.pstring.trimmed());
}

// With never, a "$" is ordinary text and compose returns exactly one line, which ztitle relies on.
enum class LineBreaks { at_dollar, never };

// A blank follows each piece, unless it ends in "~", which glues it to the next, or breaks the line.
std::vector<std::string> compose(const Run& run, int first_slot, int end_slot, LineBreaks breaks) {
    // One empty line to begin with keeps back() and the caller's front() valid when there are no
    // pieces.
    std::vector<std::string> lines(1);
    for (int slot = first_slot; slot < end_slot; ++slot) {
        std::string piece = piece_text(run.param[slot]);
        if (piece.empty()) continue;

        // "Gain", "5~" and "dB$" give the line "Gain 5dB" and open a new one.
        const bool ends_line = breaks == LineBreaks::at_dollar && piece.back() == '$';
        if (ends_line || piece.back() == '~') {
            piece.pop_back();
        } else {
            piece += ' ';
        }
        lines.back() += piece;
        if (ends_line) lines.emplace_back();
    }
    return lines;
}

void show(Desktop& desktop, const std::vector<std::string>& lines) {
    DisplayBox& box = desktop.select_box(Desktop::whole_area);
    Point at;
    for (const std::string& line : lines) {
        box.text(at, line);
        at.y += box.line_height();
    }
}

}  // namespace

void zmsg(Step& step) {
    enum Slot { destination, file, first_piece, dated = 20 };
    constexpr double run_log = 1, end_of_file = 2, new_file = 3;
    Run& run = step.run;

    // The last two slots are not pieces: with a paramtotal of 21, slots 2 to 18 are used.
    std::vector<std::string> lines =
        compose(run, first_piece, run.thiscommand.paramtotal - 2, LineBreaks::at_dollar);
    if (step.int16(dated) == 1) lines.push_back(run.clock().log_stamp());

    const double where = step.number(destination);
    // A point anywhere in the name keeps it as it is; "run" becomes "run.log".
    const std::string name = concat(step.text(file).trimmed(), step.text(file).contains(".") ? "" : ".log");
    if (where == run_log) {
        write_log(run, log_name, OpenMode::extend, lines);
    } else if (where == end_of_file) {
        write_log(run, name, OpenMode::extend, lines);
    } else if (where == new_file) {
        lines.insert(lines.begin(), " Command List: " + to_lower(run.listname));
        write_log(run, name, OpenMode::replace, lines);
    } else {
        show(run.desktop, lines);
    }
}

// The piece "%%" separates the upper title from the lower; with nothing after it, there is no lower one.
void ztitle(Step& step) {
    constexpr std::string_view separator = "%%";

    const std::string text = compose(step.run, 0, step.run.thiscommand.paramtotal, LineBreaks::never).front();
    // Without a separator, find returns npos, so the whole text is the upper title and rest is
    // empty.
    const std::string upper = text.substr(0, text.find(separator));
    const std::string_view rest = trim_right(std::string_view(text).substr(upper.size()));

    PlotSpec& plotspec = step.run.plotspec;
    plotspec.title1 = upper;
    // compose has put a blank after the "%%" piece, so three characters are skipped: "Gain %% Run
    // 5 " gives "Run 5".
    plotspec.title2 = rest.size() > separator.size() ? rest.substr(separator.size() + 1) : rest;
}

}  // namespace vorlan
