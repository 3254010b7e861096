/*
 * Assembles the commands of a run file in memory and keeps test data beside them. Commands are
 * appended in call order, and the body of a block is called once, while the list is built, so that
 * its commands land between the opening and the closing one. The feed commands carry only an index
 * into signal_feeds or value_feeds. bytes() encodes the commands without those feeds, so whoever
 * runs the bytes needs the List too.
 */
#include "support/list_builder.h"

namespace vorlan::test {

Signal real(const std::vector<float>& values) {
    Signal signal;
    for (const float value : values) signal.push_back({value, 0});
    return signal;
}

Arg in(std::string_view name) {
    return {"in", 0, name};
}

Arg out(std::string_view name) {
    return {"out", 0, name};
}

List& List::add(std::string_view mnemonic, std::vector<Arg> args) {
    append(mnemonic, {args.begin(), args.end()}, next_line());
    return *this;
}

Var List::declare(std::string_view name, std::string_view type, double value, std::string_view text) {
    add("var", {Arg(type, value, text)}).commands.back().varnames = {name};
    // Numbers the variables from 0 in the order of their declaration: the third one gets index 2.
    return {variables_++, std::string(type)};
}

Var List::var(std::string_view name, double value, std::string_view type) {
    return declare(name, type, value, "");
}

Var List::text_var(std::string_view name, std::string_view text, double companion) {
    return declare(name, "str", companion, text);
}

Var List::empty_var(std::string_view name) {
    return declare(name, "dnr", 0, "novalue");
}

void List::let(const Var& target, const Arg& left, std::string_view operation, const Arg& right) {
    append("let", let_parameters(target, left, text_parameter(operation), right), next_line());
}

void List::block(std::string_view opening, const std::vector<Arg>& args, std::string_view closing,
                 const std::function<void()>& body) {
    const Block opened = open_block(opening, {args.begin(), args.end()}, next_line());
    body();
    close_block(opened, closing, next_line());
}

void List::loop(const Var& counter, const Arg& start, const Arg& limit, const Arg& step,
                const std::function<void()>& body) {
    // The counter goes in as its index, a plain number, because a Var that turns into an Arg
    // stands for its value.
    block("for", {counter.index, start, limit, step}, "next", body);
}

void List::when(const Arg& left, std::string_view relation, const Arg& right,
                const std::function<void()>& body) {
    block("if", {left, std::string(relation), right}, "eif", body);
}

void List::repeat_while(const Arg& left, std::string_view relation, const Arg& right,
                        const std::function<void()>& body) {
    block("whil", {left, std::string(relation), right}, "wend", body);
}

void List::passes(int count, const std::function<void(Var)>& body) {
    const Var pass = var("pass", 0, "lnr");
    // Declared ahead of the loop: a var command inside it would run in each pass and make the
    // variable 1 again.
    const Var first = var("first", 1, "inr");
    loop(pass, 1, count, 1, [&] {
        body(first);
        let(first, 0);
    });
}

void List::serial(const std::function<void()>& body) {
    add("sp");
    body();
    add("spnd");
}

void List::feed(std::string_view name, std::vector<Signal> blocks) {
    // The size before push_back is the index that the new blocks are about to get.
    add("feed", {out(name), signal_feeds.size()});
    signal_feeds.push_back(std::move(blocks));
}

void List::feed(const Var& variable, std::vector<std::optional<double>> values) {
    add("give", {variable.index, value_feeds.size()});
    value_feeds.push_back(std::move(values));
}

std::string List::bytes(std::string_view version) const {
    return encode_run_file(version, "TEST", commands);
}

}  // namespace vorlan::test
