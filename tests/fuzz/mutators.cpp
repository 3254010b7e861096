/*
 * Makes new fuzzer inputs out of old ones and of pieces of the seeds. A translated list is decoded
 * into commands, changed in one place and encoded again; data files and sources are changed as
 * lines of text. The stocks of commands and lines are built from the seeds on first use and kept
 * for the life of the process. All choices come from the caller's generator, so the same input and
 * seed give the same result.
 */
#include "fuzz/mutators.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/run_file.h"
#include "fuzz/seeds.h"
#include "support/simulation.h"
#include "trev/assembler.h"

namespace vorlan::fuzz {
namespace {

using Commands = std::vector<TranslatedCommand>;
using Lines = std::vector<std::string>;

// The edges of the default sizes and of the number types.
constexpr const char* edges[] = {
    "0",     "1",     "2",     "3",     "0.5",   "0.999999999", "1.5",   "16",     "22",      "100",
    "250",   "1023",  "2047",  "2048",  "4095",  "4096",        "4097",  "8192",   "16383",   "16384",
    "32766", "32767", "32768", "65536", "1e-7",  "16777216",    "1e-20", "1e-38",  "1e-45",   "1e-300",
    "1e10",  "1e19",  "3e38",  "4e38",  "1e154", "2147483647",  "1e308", "5e-324", "32767.4", "2147483648"};

constexpr const char* types[] = {"in",  "out", "vin", "vout", "cin",  "cout", "dnr", "inr", "lnr",
                                 "rnr", "str", "vtr", "vdnr", "vlnr", "vstr", "3*",  ""};

// The items must not be empty, or the remainder would divide by zero.
template <class Items>
auto& pick(Items& items, Random& random) {
    return items[random() % std::size(items)];
}

std::string any_number(Random& random) {
    const std::string sign = random() % 4 == 0 ? "-" : "";
    return sign + (random() % 3 == 0 ? std::to_string(random() % 12) : pick(edges, random));
}

// Up to the first record that is not sound.
Commands decode(std::string_view bytes) {
    static const test::TemporaryFolder folder;
    folder.write("list", bytes);
    const RunFile records(*host_file_system().open(folder.path / "list", OpenMode::read));

    Commands commands;
    // Commands start at record 2. The inner loop moves recnum over one record for each parameter,
    // so the outer step lands on the next command.
    for (int recnum = 2; const std::optional<CommandListItem> item = records.command(recnum); ++recnum) {
        TranslatedCommand command{item->nameabbrev, item->srcline, {}, {}};
        while (std::ssize(command.param) < item->paramtotal) {
            const std::optional<VariableRecord> variable = records.variable(++recnum);
            // The command has not been added yet, so one whose parameters break off is dropped
            // whole.
            if (!variable) return commands;
            const bool declares = item->nameabbrev == "var";
            // A declaration keeps its starting value and its name in the same record; other
            // commands keep a plain parameter there.
            command.param.push_back(declares ? variable->initial : *records.parameter(recnum));
            if (declares) command.varnames.push_back(variable->vname);
        }
        commands.push_back(command);
    }
    return commands;
}

// What the seeds offer to a list.
struct Stock {
    // Sorts the commands of all seeds by mnemonic, and gathers their texts along with some names
    // that are awkward for files.
    Stock() {
        std::set<std::string> known{"kelto.log", "Fuzz.RUN", "./a", "../a", "/", ".", "A", "novalue", "*"};
        for (const std::string& seed : list_seeds()) {
            for (const TranslatedCommand& command : decode(seed)) {
                uses[std::string(command.nameabbrev.stored())].push_back(command);
                for (const SingleParam& parameter : command.param) known.emplace(parameter.pstring.stored());
            }
        }
        texts.assign(known.begin(), known.end());
        for (const auto& use : uses) mnemonics.push_back(use.first);
    }

    const TranslatedCommand& any_command(Random& random) const {
        // The mnemonic is drawn before the use, so a command that occurs once in the seeds comes
        // up as often as one that occurs everywhere.
        return pick(uses.at(pick(mnemonics, random)), random);
    }

    std::map<std::string, Commands> uses;
    std::vector<std::string> mnemonics, texts;
};

// The last parameter of these commands holds a record number. The test for an empty list of
// parameters lets splice call back() on it.
bool jumps(const TranslatedCommand& command) {
    const std::set<std::string_view> jumping{"for", "goto", "if", "next", "wend", "whil"};
    return !command.param.empty() && jumping.contains(command.nameabbrev.trimmed());
}

// Puts other commands in the place of `count` commands.
void splice(Commands& list, std::size_t place, std::size_t count, const Commands& others) {
    int record = 1, growth = 0;
    for (std::size_t k = 0; k < place; ++k) record += list[k].records();
    for (std::size_t k = place; k < place + count; ++k) growth -= list[k].records();
    for (const TranslatedCommand& command : others) growth += command.records();

    for (TranslatedCommand& command : list) {
        // Suppose two commands of 3 records stand before the place. Then record is 1 + 6 = 7, and
        // inserting a command of 2 records moves a target of 8 to 10, while a target of 7 or less
        // stays.
        if (jumps(command) && command.param.back().pvalue > record) command.param.back().pvalue += growth;
    }
    list.insert(list.erase(list.begin() + place, list.begin() + place + count), others.begin(), others.end());
}

void change_parameter(SingleParam& parameter, const Stock& stock, Random& random) {
    const double number = std::strtod(any_number(random).c_str(), nullptr);
    const double variable = static_cast<double>(random() % 8);
    // Decides whether a text or a number is the fitting replacement, so that half of the draws (5
    // to 9) keep the kind of the parameter.
    const bool has_text = !parameter.pstring.blank() && !parameter.ptype.stored().starts_with('c');

    switch (random() % 10) {
        case 0: parameter = {variable, pick(types, random), parameter.pstring}; break;
        case 1: parameter = {variable, has_text ? "vstr" : "vdnr", ""}; break;
        case 2: parameter.pvalue += random() % 2 == 0 ? 1 : -1; break;
        case 3: parameter.pvalue *= number; break;
        case 4: parameter.pstring = random() % 2 == 0 ? "" : pick(stock.texts, random); break;
        default:
            if (has_text) {
                parameter.pstring = pick(stock.texts, random);
            } else {
                parameter = number_parameter(number);
            }
    }
}

void change_list(Commands& list, const Stock& stock, Random& random) {
    // The later commands of a seed are the ones that set it apart.
    const std::size_t place = std::max(random() % list.size(), random() % list.size());
    TranslatedCommand command = list[place];

    switch (random() % 16) {
        case 0:
        case 1: return splice(list, place, 0, {stock.any_command(random)});
        // The braces copy the command, so splice does not insert from the list that it is
        // changing.
        case 2: return splice(list, place, 0, {pick(list, random)});
        case 3:
        case 4: return splice(list, place, 1, {});
        case 5: command.nameabbrev = pick(stock.mnemonics, random); break;
        // Three parameters become none to four: the surplus is cut off, and a single new one
        // counts as left out.
        case 6: command.param.resize(random() % (command.param.size() + 2), left_out()); break;
        default:
            if (!command.param.empty()) change_parameter(pick(command.param, random), stock, random);
    }
    splice(list, place, 1, {command});
}

Lines split(std::string_view text) {
    Lines lines;
    std::istringstream stream{std::string(text)};
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The set keeps one copy of each line, so the lines that frame every seed do not crowd out the
// rare ones.
Lines distinct_lines(const Inputs& texts) {
    std::set<std::string> lines;
    for (const std::string& text : texts) {
        for (const std::string& line : split(text)) lines.insert(line);
    }
    return {lines.begin(), lines.end()};
}

void change_word(std::string& line, Random& random) {
    // Without a space before the drawn position rfind returns npos, and adding 1 wraps to 0, the
    // start of the line. This also holds for an empty line, which then becomes the number.
    const std::size_t begin = line.rfind(' ', random() % (line.size() + 1)) + 1;
    // In the last word find returns npos, and replace cuts the huge length off at the end of the
    // line.
    line.replace(begin, line.find(' ', begin) - begin, any_number(random));
}

// The lines that are moved or dropped come in groups of this size.
std::string mutate_lines(std::string_view text, std::size_t group, const Lines& stock, Random& random) {
    Lines lines = split(text);
    if (lines.empty()) lines.emplace_back();
    const std::size_t place = random() % lines.size();
    const auto first = lines.begin() + place;
    // With groups of 3 this takes 3, 6 and so on up to 18 lines, or fewer at the end of the text.
    const auto last = first + std::min(group * (1 + random() % 6), lines.size() - place);
    const Lines chosen(first, last);

    switch (random() % 8) {
        case 0: lines.erase(first, last); break;
        case 1:
            // Makes 1, 2, 4 or 8 copies. An insertion may move the storage, so the place is worked
            // out anew each time and the lines come from the separate copy `chosen`.
            for (int copies = 1 << random() % 4; copies > 0; --copies)
                lines.insert(lines.begin() + place, chosen.begin(), chosen.end());
            break;
        case 2: *first = pick(lines, random); break;
        case 3:
        case 4: *first = pick(stock, random); break;
        default: change_word(*first, random);
    }

    std::string joined;
    for (const std::string& line : lines) joined += line + '\n';
    return joined;
}

}  // namespace

std::string mutate_list(std::string_view input, Random& random) {
    static const Stock stock;
    Commands list = decode(input);
    // Happens when the input has no sound command, or when an earlier change deleted the last one.
    if (list.empty()) list.push_back(stock.any_command(random));
    change_list(list, stock, random);

    constexpr std::size_t whims = run_layout::slot_size - 1;
    std::string bytes = encode_run_file("1.0", "Fuzz", list);
    // Encoding writes this byte afresh, so the input's own is put back, or about once in 32 a
    // random one. It is the byte from which run_list takes its whims.
    if (input.size() > whims) bytes[whims] = random() % 32 == 0 ? static_cast<char>(random()) : input[whims];
    return bytes;
}

std::string mutate_data(std::string_view input, Random& random) {
    static const Lines stock = distinct_lines(data_seeds());
    // The first line names the data file and must survive, or read_data would not find the file.
    // Without a line break npos + 1 is 0, and the whole input is changed.
    const std::size_t body = input.find('\n') + 1;
    return concat(input.substr(0, body), mutate_lines(input.substr(body), 1, stock, random));
}

std::string mutate_source(std::string_view input, Random& random) {
    static const Lines stock = distinct_lines(source_seeds());
    return mutate_lines(input, 3, stock, random);
}

}  // namespace vorlan::fuzz
