/*
 * Turns the text of a command list into the bytes of a run file. Each command block becomes a
 * Statement, which checks its mnemonic, count and type words, and then goes to the Translator,
 * which appends to the Assembler's list while it keeps track of variables, labels, open blocks and
 * gotos. finish must come after the last statement: it fills in the targets of the gotos and
 * refuses a block that was never closed. Mistakes leave as exceptions, so a faulty list yields no
 * bytes at all.
 */
#include "trev/translator.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/run_file.h"
#include "engine/variables.h"
#include "trev/assembler.h"
#include "trev/source_values.h"

namespace vorlan {
namespace {

// A text in memory, for the reader of source lists.
class TextInMemory final : public File {
public:
    explicit TextInMemory(std::string_view text) : text_(text) {}

    std::size_t read(std::uint64_t offset, std::span<std::byte> bytes) override {
        // string_view::copy throws for a position past the end. With the offset held to the size,
        // a read from there returns 0 bytes.
        return text_.copy(reinterpret_cast<char*>(bytes.data()), bytes.size(), std::min(offset, size()));
    }
    std::uint64_t size() override { return text_.size(); }
    void write(std::uint64_t, std::span<const std::byte>) override { fault("read only"); }
    void truncate(std::uint64_t) override { fault("read only"); }
    void close() override {}

private:
    // Only a view: the text must outlive the reader that owns this file.
    std::string_view text_;
};

// A command block whose mnemonic, count and type words are known to be sound.
class Statement {
public:
    explicit Statement(SourceCommand block) : source_(std::move(block)) {
        const std::string word = to_lower(source_.mnemonic());
        // Only the part before the first blank names the command. Without a blank, find returns
        // npos and substr keeps the whole word.
        command_ = find_command(word.substr(0, word.find(' ')));
        // Compared as text, so "03" or "3.0" is refused where "3" is right.
        const bool counted = content(source_.count) == std::to_string(size());

        // A stray empty line shifts the meaning of the lines after it, so that the mnemonic or the
        // count looks wrong. This test comes first to report the cause and not its effect. A sound
        // command may well have an empty title.
        if (!(command_ && counted) && content(source_.title).empty())
            reject(source_.title, "an empty line counts as the title of a command; write ' on it");
        // Stands before the test for unknown mnemonics, so that comp gets its own message whether
        // or not find_command knows it.
        if (word == "comp") reject(line(), "composites are not supported");
        if (!command_) reject(line(), "unknown mnemonic ", in_quotes(content(line())));
        if (!counted)
            reject(source_.count, in_quotes(content(source_.count)), " is not a number of parameters");
        // A type line that holds no type is where a count that is too large shows first.
        if (source_.parameters.empty()) return;
        const std::string declared = "; " + source_.declaration();
        // After this loop, parameter_type_on cannot fail for a parameter of this block, so later
        // calls need not pass the declaration again.
        for (const SourceParameter& parameter : source_.parameters)
            parameter_type_on(parameter.type, declared);
    }

    const Command& command() const { return *command_; }
    std::string_view mnemonic() const { return command_->mnemonic; }
    const SourceLine& line() const { return source_.command; }
    // 0, which the log takes for "unknown", if the record's field cannot hold it.
    int srcline() const { return fits_int16(line().number) ? line().number : 0; }

    int size() const { return static_cast<int>(source_.parameters.size()); }
    // The slot is not checked and must be below size(); value is for one that may be missing.
    const SourceParameter& operator[](int slot) const { return source_.parameters[slot]; }
    // A parameter that was left out reads as an empty line.
    SourceLine value(int slot) const {
        // The empty line carries the number of the command, so a complaint about a missing
        // parameter still points to a place in the source.
        return slot < size() ? (*this)[slot].value : SourceLine{line().number, ""};
    }

    void expect(int least, int most) const {
        if (size() >= least && size() <= most) return;
        // The bound that was broken goes into the message. A let, which takes 3 to 5, says "needs
        // 3 parameters" when given 2 and "takes at most 5 parameters" when given 6.
        const int bound = size() < least ? least : most;
        reject(source_.count, mnemonic(), size() < least ? " needs " : " takes at most ",
               std::to_string(bound), bound == 1 ? " parameter" : " parameters");
    }

private:
    SourceCommand source_;
    // Not null once the constructor is through, as it rejects an unknown mnemonic; command() and
    // mnemonic() rely on that.
    const Command* command_ = nullptr;
};

// Translates in one pass: a variable is declared before it is used, and only goto looks ahead.
class Translator {
public:
    void translate(const Statement& statement);
    // To be called once, at the end, because it moves the list out of the translator.
    std::vector<TranslatedCommand> finish();

private:
    struct OpenBlock {
        Assembler::Block place;
        SourceLine line;
        // These must outlive the Statement, which is gone after its own command. mnemonic() refers
        // to the Command and not to the source block, and the closing words are literals.
        std::string_view opening, closing;
        std::string counter;  // of a for
    };
    struct Jump {
        // An index and not a pointer, since the commands may move in memory as the list grows.
        std::size_t command;
        SourceLine label;
    };

    void ordinary(const Statement& statement);
    void var(const Statement& statement);
    void dim(const Statement& statement);
    void let(const Statement& statement);
    void choose(const Statement& statement);
    void begin_test(const Statement& statement);
    void begin_for(const Statement& statement);
    void end_block(const Statement& statement);
    void label(const Statement& statement);
    void jump(const Statement& statement);

    FixedText<4> declare(const SourceLine& name, const SourceLine& type);
    const Symbol* find_variable(std::string_view name) const;
    const Symbol& variable(const SourceLine& name) const;
    SingleParam parameter(const SourceParameter& source) const;
    Parameters parameters(const Statement& statement, int first = 0) const;

    Assembler list_;
    // The number of the first record that the next command will take, counted from 1.
    int records_ = 1;
    // How many variables may be declared: the default of Variables until a dim asks for another
    // number.
    int ctrlmax_ = Variables().ctrlmax();
    std::map<std::string, Symbol> variables_;  // names are kept in lower case
    // From the name in lower case to the record number of its labl command, which is what a goto
    // needs.
    std::map<std::string, int> labels_;
    // The innermost block is last, and it is the only one that may be closed next.
    std::vector<OpenBlock> open_;
    std::vector<Jump> jumps_;
};

// The executor would take a text for the number 0, and a number for an empty text.
void require_kind(const Statement& statement, int slot, const SingleParam& operand, bool text) {
    // A slot that was left out reads as empty and returns here, so statement[slot] below is within
    // range.
    if (content(statement.value(slot)).empty() || (text ? operand.is_textual() : operand.is_numeric()))
        return;
    reject(statement[slot].type, "this parameter of ", statement.mnemonic(), " must be of type ",
           text ? "str" : "num");
}

// An index and a value look alike to a command: given the wrong one, or the 0 of a parameter that was
// left out, it would overwrite some other variable without a word.
void check_variable_slots(const Statement& statement) {
    // Runs to parammax and not to size(), so that a variable slot past the last given parameter is
    // noticed too.
    for (int slot = 0; slot < parammax; ++slot) {
        const bool wanted = (statement.command().variables & slots(slot)) != 0;
        if (slot >= statement.size()) {
            if (!wanted) continue;
            reject(statement.line(), statement.mnemonic(), " needs a variable as parameter ",
                   std::to_string(slot + 1));
        }
        const ParameterType type = parameter_type_on(statement[slot].type);
        // Both must agree: a variable slot takes cin or cout, another slot neither. vin and vout
        // do not count as variables here, so they are refused in a variable slot and pass
        // elsewhere.
        if (wanted == (type == ParameterType::cin || type == ParameterType::cout)) continue;
        reject(
            statement[slot].type, "this parameter of ", statement.mnemonic(),
            wanted ? " must be of type cin or cout" : " is no control signal; num gives a variable's value");
    }
}

void Translator::translate(const Statement& statement) {
    using Method = void (Translator::*)(const Statement&);
    static const std::map<std::string_view, Method> special = {
        {"var", &Translator::var},        {"dim", &Translator::dim},       {"let", &Translator::let},
        {"case", &Translator::choose},    {"if", &Translator::begin_test}, {"whil", &Translator::begin_test},
        {"for", &Translator::begin_for},  {"eif", &Translator::end_block}, {"wend", &Translator::end_block},
        {"next", &Translator::end_block}, {"labl", &Translator::label},    {"goto", &Translator::jump},
    };
    // Looked up by the mnemonic of the Command and not by the word in the source, so upper and
    // lower case make no difference.
    const auto found = special.find(statement.mnemonic());
    (this->*(found == special.end() ? &Translator::ordinary : found->second))(statement);

    // The executor finds the end of the list by reading one record more.
    records_ += list_.commands.back().records();
    // After n records records_ is n + 1. With n = max_records - 2 it is max_records - 1 and
    // passes; one record more is refused.
    if (records_ >= run_layout::max_records) {
        reject(statement.line(), "the list is too long: it may have ",
               std::to_string(run_layout::max_records - 2), " commands and parameters in all");
    }
}

std::vector<TranslatedCommand> Translator::finish() {
    // If several blocks are open, the innermost is reported, as that is the one whose end is due
    // first.
    if (!open_.empty())
        reject(open_.back().line, "this ", open_.back().opening, " has no ", open_.back().closing);

    // Only now are all labels known, since a goto may stand before its label.
    for (const Jump& jump : jumps_) {
        const auto target = labels_.find(to_lower(content(jump.label)));
        if (target == labels_.end()) reject(jump.label, "unknown label ", in_quotes(content(jump.label)));
        list_.commands[jump.command].param = {number_parameter(target->second)};
    }
    return std::move(list_.commands);
}

void Translator::ordinary(const Statement& statement) {
    const bool user = statement.mnemonic() == "user";  // its slots are whatever a sub-command makes of them
    const int most = statement.command().parameters;
    // A limit of 0 in the command's own data means that it sets none, and parammax holds instead.
    // There is no least number, because check_variable_slots finds the missing parameters that
    // matter.
    statement.expect(0, most > 0 && !user ? most : parammax);
    if (!user) check_variable_slots(statement);
    list_.append(statement.mnemonic(), parameters(statement), statement.srcline());
}

void Translator::var(const Statement& statement) {
    enum Field { name, type, number, text, fields };
    statement.expect(0, fields * parammax);

    Parameters records;
    std::vector<Name> names;
    // Four parameters make one variable, and the last group may be cut short, since value() reads
    // what is missing as empty. Five parameters declare two variables, the second by its name
    // alone: if new, it gets the default type, the number 0 and an empty text.
    for (int first = 0; first < statement.size(); first += fields) {
        const FixedText<4> vtype = declare(statement.value(first + name), statement.value(first + type));
        records.push_back(
            {number_on(statement.value(first + number)), vtype, text_on(statement.value(first + text))});
        // One name for each record, in the same order and in the spelling of the source; only the
        // key in variables_ is in lower case.
        names.emplace_back(content(statement.value(first + name)));
    }
    list_.append("var", std::move(records), statement.srcline()).varnames = std::move(names);
}

// Returns the type field of the variable's record. For a name that is already known it holds the index
// and an asterisk, which give that variable new initial values.
FixedText<4> Translator::declare(const SourceLine& name, const SourceLine& type) {
    const std::string key = to_lower(name_on(name));
    const std::optional<std::string_view> vtype = variable_type_on(type);

    // Stands before the test for blocks, labels and gotos, so a known variable can be given new
    // initial values anywhere. An empty type line accepts the type it has.
    if (const Symbol* known = find_variable(key)) {
        if (vtype && *vtype != known->type)
            reject(type, in_quotes(content(name)), " already has another type");
        // The type field has four characters: "999*" fills it, and "1000*" would not fit.
        if (known->index > 999) reject(name, "only the first 1000 variables can be declared again; use let");
        return std::to_string(known->index) + "*";
    }

    // The executor numbers variables as it meets them, so a declaration must run exactly once.
    if (!open_.empty() || !labels_.empty() || !jumps_.empty())
        reject(name, "declare ", in_quotes(content(name)),
               " outside if, whil and for, before any labl or goto");
    // Entries are never removed, so the number of variables so far is the next free index.
    const int index = static_cast<int>(variables_.size());
    // Testing for equality is enough: the index grows by one at a time, and dim cannot change the
    // limit once there is a variable.
    if (index == ctrlmax_)
        reject(name, "more than ", std::to_string(ctrlmax_), " variables; dim allows more");

    return variables_.emplace(key, Symbol{index, std::string(vtype.value_or("dnr"))}).first->second.type;
}

void Translator::dim(const Statement& statement) {
    enum Slot { variables = 3 };
    // Comes first, because the test below reads the translated parameter from the command that
    // this appends.
    ordinary(statement);

    const SingleParam& asked = list_.commands.back().param[variables];
    // A number up to 0.5 asks for nothing. A type with a v in it counts as a request whatever its
    // value.
    if (!asked.ptype.contains("v") && asked.pvalue <= 0.5) return;
    if (!variables_.empty())
        reject(statement.value(variables), "this would erase the variables; put dim before the first var");
    // With no variable declared, a reference to one would have been rejected, so this is a plain
    // number from the source.
    if (fits_int16(asked.pvalue)) ctrlmax_ = to_int16(asked.pvalue);
}

void Translator::let(const Statement& statement) {
    enum Slot { target, left, operation, right, bypass, count };
    statement.expect(operation + 1, count);

    const Symbol& assigned = variable(statement.value(target));
    Parameters given = parameters(statement);
    // Filled up to five, so that right and bypass can be read below even if the source leaves them
    // out.
    given.resize(count, left_out());
    require_kind(statement, bypass, given[bypass], false);

    const Name word = given[operation].pstring.lower();
    int address = 0;
    if (word == "?") {
        // A blank right operand is replaced by the name of the target, as the source spells it.
        if (given[right].pstring.blank()) given[right] = text_parameter(content(statement.value(target)));
    } else if (word == "addr") {
        // The operand is wanted for its index and not for its value, so it must name a known
        // variable. The index travels on its own, and the operand is then marked as left out.
        address = variable(statement.value(right)).index;
        given[right] = left_out();
    } else {
        // For the other operations both operands must be of the target's kind, text or number; an
        // empty one passes.
        for (const int slot : {left, right}) require_kind(statement, slot, given[slot], assigned.is_text());
    }
    list_.append(
        "let", let_parameters(assigned, given[left], given[operation], given[right], given[bypass], address),
        statement.srcline());
}

void Translator::choose(const Statement& statement) {
    enum Slot { target, selector, first_choice };
    statement.expect(first_choice + 1, parammax);
    // Must come before the loop, which checks the parameters as translated here. The choices have
    // to be of the target's kind, since any of them may be assigned to it.
    ordinary(statement);

    const bool text = variable(statement.value(target)).is_text();
    for (int slot = first_choice; slot < statement.size(); ++slot)
        require_kind(statement, slot, list_.commands.back().param[slot], text);
}

void Translator::begin_test(const Statement& statement) {
    enum Slot { left, relation, right, count };
    statement.expect(count, count);

    const Parameters given = parameters(statement);
    // The left operand sets the kind for both. It is checked against itself as well, which catches
    // one that is neither text nor number.
    for (const int slot : {left, right}) require_kind(statement, slot, given[slot], given[left].is_textual());

    const std::string_view opening = statement.mnemonic();
    open_.push_back({list_.open_block(opening, given, statement.srcline()), statement.line(), opening,
                     opening == "if" ? "eif" : "wend", ""});
}

void Translator::begin_for(const Statement& statement) {
    enum Slot { counter, start, limit, step, count };
    statement.expect(limit + 1, count);

    Parameters given = parameters(statement, start);
    // The counter is passed as the index of its variable, so it was left out of the translation
    // above. Inserted in front, it makes the positions in given match the slots again, as the loop
    // below needs.
    given.insert(given.begin(), number_parameter(variable(statement.value(counter)).index));
    for (int slot = start; slot < statement.size(); ++slot) require_kind(statement, slot, given[slot], false);

    open_.push_back({list_.open_block("for", std::move(given), statement.srcline()), statement.line(), "for",
                     "next", std::string(content(statement.value(counter)))});
}

void Translator::end_block(const Statement& statement) {
    const std::string_view closing = statement.mnemonic();
    statement.expect(0, closing == "next" ? 1 : 0);
    if (open_.empty()) reject(statement.line(), "there is nothing for this ", closing, " to close");

    // A reference into open_, so pop_back has to be the last step.
    const OpenBlock& block = open_.back();
    const std::string opened = concat("the ", block.opening, " of line ", std::to_string(block.line.number));
    // In a for that holds an if, a next that comes before the eif is told that the if needs its
    // eif first.
    if (closing != block.closing) reject(statement.line(), opened, " needs its ", block.closing, " first");

    const SourceLine counter = statement.value(0);
    // Naming the counter after next is optional, but a name that is given must be that of the
    // innermost for.
    if (!content(counter).empty() && !equal_ignoring_case(content(counter), block.counter))
        reject(counter, opened, " counts ", in_quotes(block.counter), ", not ", in_quotes(content(counter)));

    list_.close_block(block.place, closing, statement.srcline());
    open_.pop_back();
}

void Translator::label(const Statement& statement) {
    statement.expect(1, 1);
    const SourceLine& line = statement[0].value;
    const std::string_view name = name_on(line);
    // translate adds to records_ only after this returns, so it is still the number of the labl
    // itself: 1 if the list begins with it.
    if (!labels_.emplace(to_lower(name), records_).second)
        reject(line, "there is already a label ", in_quotes(name));
    list_.append("labl", {text_parameter(name)}, statement.srcline());
}

void Translator::jump(const Statement& statement) {
    statement.expect(1, 1);
    // Must stand before append: the size of the list is then the index that the goto is about to
    // get. Its label is not looked up until finish.
    jumps_.push_back({list_.commands.size(), statement.value(0)});
    list_.append("goto", {}, statement.srcline());
}

const Symbol* Translator::find_variable(std::string_view name) const {
    const auto found = variables_.find(to_lower(name));
    return found == variables_.end() ? nullptr : &found->second;
}

const Symbol& Translator::variable(const SourceLine& name) const {
    const Symbol* found = find_variable(content(name));
    if (!found) reject(name, "unknown variable ", in_quotes(content(name)));
    return *found;
}

SingleParam Translator::parameter(const SourceParameter& source) const {
    using enum ParameterType;
    const SourceLine& value = source.value;
    const std::string word = to_lower(content(source.type));

    switch (parameter_type_on(source.type)) {
        case in:
        case out: return {0, word, text_on(value)};
        case vin:
        case vout:
            // The two text types differ from cin and cout only in this test; all four pass the
            // index of the variable.
            if (!variable(value).is_text())
                reject(value, in_quotes(content(value)), " is not a text variable");
            [[fallthrough]];
        case cin:
        case cout: return {static_cast<double>(variable(value).index), word, content(value)};
        case num:
            // Whatever has the form of a name must be a variable, so "abc" is looked up, while
            // "1e3" and an empty line go to number_on.
            if (!is_name(content(value))) return number_parameter(number_on(value));
            if (variable(value).is_text()) reject(value, in_quotes(content(value)), " is a text variable");
            return value_of(variable(value));
        case str: break;
    }
    // Quotes are still part of the text here and no variable has them in its name, so a quoted
    // word is always taken literally. An unquoted one stands for a variable only if that is a text
    // variable.
    const Symbol* named = find_variable(content(value));
    return named && named->is_text() ? value_of(*named) : text_parameter(text_on(value).stored());
}

Parameters Translator::parameters(const Statement& statement, int first) const {
    Parameters translated;
    for (int slot = first; slot < statement.size(); ++slot) translated.push_back(parameter(statement[slot]));
    return translated;
}

}  // namespace

std::string translate(std::string_view text, std::string_view srclist, std::string_view version) {
    SourceReader reader(std::make_unique<TextInMemory>(text), BlankEnd::nothing);
    Translator translator;
    while (std::optional<SourceItem> item = reader.next()) {
        // Items of the source that are not commands are passed over.
        if (SourceCommand* block = std::get_if<SourceCommand>(&*item))
            translator.translate(Statement(std::move(*block)));
    }
    return encode_run_file(version, srclist, translator.finish());
}

}  // namespace vorlan
