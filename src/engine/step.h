#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/run.h"

namespace vorlan {

inline constexpr std::string_view prmext = ".PRM";  // the default extension of parameter files

// A row of a table that gives keywords their meanings.
template <class Meaning>
struct Keyword {
    Name word;
    Meaning meaning;
};

// One execution of a command: its view of the run. Parameters are named by their slot.
class Step {
public:
    explicit Step(Run& running) : run(running) {}

    Run& run;

    // Parameters

    double number(int slot) const { return run.param[slot].pvalue; }
    // Checked at once: the compiler may put off a rounding, and its overflow, until the value is used.
    float single(int slot) const {
        if (!fits_single(number(slot))) fault("single-precision overflow");
        return to_single(number(slot));
    }
    int int16(int slot) const { return to_int16(number(slot)); }
    std::int32_t int32(int slot) const { return to_int32(number(slot)); }
    bool flag(int slot) const { return number(slot) == 1; }

    const Name& text(int slot) const { return run.param[slot].pstring; }
    Name keyword(int slot) const { return text(slot).lower(); }

    // The meaning of a keyword, in any letter case.
    template <class Meaning, std::size_t N>
    std::optional<Meaning> find_keyword(int slot, const Keyword<Meaning> (&table)[N]) const {
        const Name word = keyword(slot);
        for (const Keyword<Meaning>& row : table) {
            if (row.word == word) return row.meaning;
        }
        return std::nullopt;
    }
    template <class Meaning, std::size_t N>
    Meaning choice(int slot, const Keyword<Meaning> (&table)[N], Error if_unknown) const {
        const std::optional<Meaning> meaning = find_keyword(slot, table);
        if (!meaning) fail(if_unknown);
        return *meaning;
    }

    // In capitals, with the extension appended unless the name contains it.
    std::string file_name(int slot, std::string_view extension = prmext) const;

    // A number of samples, from 1 to max_length().
    int length(int slot) const;

    // The variable whose index the parameter carries.
    ControlSig& variable(int slot) const { return run.ctrl.at(number(slot)); }

    // Arrays. The output never overlaps the first input, but it may be the very rows of the second: read
    // a sample before writing it. In a serial section, saving a state can move the inputs: ask again.

    int max_length() const { return run.a.half(); }
    std::span<const Sample> input() const { return run.a.rows(run.arrayid[run.bound.in1]); }
    std::span<const Sample> second_input() const { return run.a.rows(run.arrayid[run.bound.in2]); }

    // The length of two inputs that are taken sample by sample; the step fails unless they agree.
    std::ptrdiff_t common_length() const {
        if (input().size() != second_input().size()) fail(Error::lengths_differ);
        return std::ssize(input());
    }

    // The rows of an output of this length. A command that learns the length only as it works asks for
    // max_length() first, and for the true length at the end.
    std::span<Sample> output(std::ptrdiff_t length) {
        if (run.bound.out == Binding::none) fault("the command names no output");
        if (length > max_length()) fail(Error::output_too_long);
        output_length_ = static_cast<int>(length);
        return run.a.rows(run.bound.firstout, *output_length_);
    }
    const Name& output_name() const { return text(0); }
    std::optional<int> output_length() const { return output_length_; }

    // Outputs a function of each input sample.
    template <class Function>
    void transform_input(Function function) {
        const std::span<const Sample> in = input();
        std::ranges::transform(in, output(std::ssize(in)).begin(), function);
    }

    // State. A command has one State at a time.

    State new_state(int rows) const { return zstate::fresh(run, rows); }
    State restore_state(int rows) const { return zstate::get(run, rows); }
    State restore_whole_state() const { return zstate::fill(run); }
    State state(int rows, bool afresh) const { return afresh ? new_state(rows) : restore_state(rows); }

    // In a serial section the entry exists, without a body, before the command has stored anything.
    bool has_state() const {
        const StateSpec* entry = own_state_entry(run);
        return entry && entry->elements > 0;
    }
    void require_state() const {
        if (!has_state()) fail(Error::no_state);
    }

    // For a command with an output, under whose name the state is kept.
    void save_state(State state) const { zstate::save(run, state.rows(), output_name(), 1); }
    void save_unnamed_state(State state, int header_rows = 0) const;

    // For restore_whole_state(), which must not find the end of an earlier, longer state.
    void save_whole_state(State state) const {
        save_state(state);
        zstate::trim(run, state.size());
    }

    // A whole state that consists of double-precision values, kept in the value pool.
    void restore_values(std::span<double> values) const;
    void save_values(std::span<const double> values) const;

    // Outcome

    // Marks the command as skipped: it has produced nothing.
    void bypass() const { run.bypass = true; }
    [[noreturn]] void fail(Error error, std::string_view details = "") const { run.fail(error, details); }

private:
    std::optional<int> output_length_;
};

}  // namespace vorlan
