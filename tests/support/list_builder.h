// Builds translated lists for tests:
//
//     List list;
//     list.passes(2, [&](Var first) {
//         list.feed("x", {real({1, 2, 3}), real({4, 5})});
//         list.add("dlyd", {out("y"), in("x"), 2, first});
//         list.tap();
//     });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "trev/assembler.h"

namespace vorlan::test {

using Signal = std::vector<Sample>;

Signal real(const std::vector<float>& values);  // with Q = 0

// A declared variable. As a parameter it stands for its value; `index` is what a command needs to write it.
using Var = Symbol;

struct Arg : SingleParam {
    template <class Number>
    requires std::is_arithmetic_v<Number> Arg(Number number)
        : SingleParam(number_parameter(static_cast<double>(number))) {}
    Arg(const char* text) : SingleParam(text_parameter(text)) {}
    Arg(const std::string& text) : Arg(text.c_str()) {}
    Arg(const Var& variable) : SingleParam(value_of(variable)) {}
    Arg(std::string_view type, double number, std::string_view text) : SingleParam{number, type, text} {}
};

Arg in(std::string_view name = "");
Arg out(std::string_view name = "");

// Each command has its position, from 1, as its source line.
class List : public Assembler {
public:
    // Appends a command. Trailing parameters that are left out are zero.
    List& add(std::string_view mnemonic, std::vector<Arg> args = {});

    Var var(std::string_view name, double value = 0, std::string_view type = "dnr");
    Var text_var(std::string_view name, std::string_view text, double companion = 0);
    Var empty_var(std::string_view name);  // one without a value

    void let(const Var& target, const Arg& left, std::string_view operation, const Arg& right);
    void let(const Var& target, const Arg& value) { let(target, 0, "=", value); }
    void loop(const Var& counter, const Arg& start, const Arg& limit, const Arg& step,
              const std::function<void()>& body);
    void when(const Arg& left, std::string_view relation, const Arg& right,
              const std::function<void()>& body);
    void repeat_while(const Arg& left, std::string_view relation, const Arg& right,
                      const std::function<void()>& body);

    // Repeats the body, which gets a variable that is 1 in the first pass and 0 in the others.
    void passes(int count, const std::function<void(Var first)>& body);
    void serial(const std::function<void()>& body);

    // Commands that exist only in tests. They work in block mode and in a serial section alike.

    // Each execution outputs the next of these blocks.
    void feed(std::string_view name, std::vector<Signal> blocks);
    // Each execution gives the variable the next of these values, or no value.
    void feed(const Var& variable, std::vector<std::optional<double>> values);
    // Records the latest output (empty if there is none) and leaves it to the next command.
    void tap() { add("tap"); }
    // Records a named array; like any command with an input and no output, it ends the chain.
    void tap(std::string_view name) { add("tap", {in(name)}); }
    // Records the variable's value, or that it has none.
    void watch(const Var& variable) { add("see", {variable.index}); }

    std::string bytes(std::string_view version = "1.0") const;

    std::vector<std::vector<Signal>> signal_feeds;
    std::vector<std::vector<std::optional<double>>> value_feeds;

private:
    int next_line() const { return static_cast<int>(commands.size()) + 1; }
    Var declare(std::string_view name, std::string_view type, double value, std::string_view text);
    void block(std::string_view opening, const std::vector<Arg>& args, std::string_view closing,
               const std::function<void()>& body);

    int variables_ = 0;
};

}  // namespace vorlan::test
