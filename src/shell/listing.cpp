#include "shell/listing.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace vorlan {
namespace {

constexpr std::size_t page_length = 56;  // lines
constexpr std::size_t margin = 6;        // the first column in use, counting from 1
constexpr std::size_t indent = 9;        // of everything under a command
constexpr std::size_t name_length = 12;
constexpr std::size_t most_connections = 22;

// The ways in which a parameter joins commands, in the order of the listing.
struct ConnectionKind {
    std::string_view type;     // the parameter's type keyword
    std::string_view mark;     // in the description of a composite's parameter
    std::string_view label;    // before the first name of its kind
    std::string_view unnamed;  // in place of an empty name
};
constexpr std::array<ConnectionKind, 4> connection_kinds{{
    {"OUT", "(O)", "output name: ", "unnamed_out"},
    {"IN", "(I)", "input name: ", "unnamed_in"},
    {"COUT", "(CO)", "control signal output name: ", ""},
    {"CIN", "(CI)", "control signal input name: ", ""},
}};

struct Connection {
    const ConnectionKind* kind;
    std::string_view name;
};

bool is_one_of(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::ranges::find(words, word) != words.end();
}

std::string_view last(std::size_t count, std::string_view text) {
    return text.substr(text.size() - std::min(count, text.size()));
}

// Continues a line from a column.
std::string at_column(std::size_t column, std::string_view text, std::string line = "") {
    line.resize(std::max(line.size(), column - 1), ' ');
    return line.append(text);
}

std::string titled_mnemonic(const SourceCommand& command) {
    return concat(to_upper(command.mnemonic()), " - ", trim(command.title.text).substr(0, 30));
}

std::string_view name_in(const SourceParameter& parameter) {
    return trim_left(parameter.value.text).substr(0, name_length);
}

std::vector<Connection> connections_of(const SourceCommand& command, bool composite) {
    std::vector<Connection> connections;
    for (const SourceParameter& parameter : command.parameters) {
        const std::string description = to_upper(parameter.description.text);
        const std::string type = to_upper(trim(parameter.type.text).substr(0, 4));
        const auto kind = std::ranges::find_if(connection_kinds, [&](const ConnectionKind& candidate) {
            return composite ? contains(description, candidate.mark) : trim_right(type) == candidate.type;
        });
        if (kind != connection_kinds.end() && connections.size() < most_connections)
            connections.push_back({&*kind, name_in(parameter)});
    }
    return connections;
}

class Listing {
public:
    Listing(std::string_view path, const DateTime& now) : path_(to_upper(last(55, path))) {
        begin_page(at_column(26, "Time: " + now.short_time(), at_column(margin, "Date: " + now.date())));
    }

    void add_comment(std::string_view text) {
        zprintline(trim_right(next_number().append(text)).substr(0, 78));
    }
    void add_connectivity(const SourceCommand& command);
    void add_parameters(const SourceCommand& command, bool ends_file);

    std::vector<ListingPage> take_pages() { return std::move(pages_); }

private:
    std::string next_number() { return concat(last(3, blanks(2) + std::to_string(++items_)), ": "); }
    void begin_page(const std::string& second_line);
    void zprintline(std::string_view text, std::string_view remark = "");

    std::string path_;
    std::vector<ListingPage> pages_;
    std::size_t lines_left_ = 0;
    std::size_t items_ = 0;
};

void Listing::add_connectivity(const SourceCommand& command) {
    const std::string mnemonic = to_upper(command.mnemonic());
    if (is_one_of(trim(mnemonic), {"LABL", "GOTO", "FOR", "NEXT", "DEL"})) {
        const std::string_view name = command.parameters.empty() ? "" : name_in(command.parameters.front());
        return zprintline(concat(next_number(), mnemonic, name));
    }

    const bool composite = mnemonic == "COMP";
    zprintline(next_number() + (composite ? titled_mnemonic(command) : mnemonic));

    const std::vector<Connection> connections = connections_of(command, composite);
    for (const ConnectionKind& kind : connection_kinds) {
        std::string label = concat(blanks(indent), kind.label);
        for (const Connection& connection : connections) {
            if (connection.kind != &kind) continue;
            zprintline(concat(label, connection.name.empty() ? kind.unnamed : connection.name));
            label = blanks(label.size());
        }
    }
}

void Listing::add_parameters(const SourceCommand& command, bool ends_file) {
    zprintline(next_number() + titled_mnemonic(command));

    const std::string mnemonic = to_lower(trim(command.mnemonic()));
    const bool has_spare_slots = is_one_of(mnemonic, {"case", "msg", "titl", "var"});
    for (std::size_t k = 0; k < command.parameters.size(); ++k) {
        const SourceParameter& parameter = command.parameters[k];
        const std::string_view value = trim(parameter.value.text).substr(0, name_length);
        const bool last_in_file = ends_file && k + 1 == command.parameters.size();
        if (has_spare_slots && value.empty() && !last_in_file) continue;

        if (mnemonic == "var" && k > 0 && k % 4 == 0) zprintline(blanks(indent));  // the next variable
        zprintline(concat(blanks(indent), value),
                   concat("  :", trim(parameter.description.text).substr(0, 40)));
    }
}

void Listing::begin_page(const std::string& second_line) {
    const std::string number = "Page " + std::to_string(pages_.size() + 1);
    pages_.push_back({at_column(70, number, at_column(margin, "File: " + path_)), second_line, " "});
    // The first page is one line shorter than the others.
    lines_left_ = page_length - pages_.back().size() - (pages_.size() == 1 ? 1 : 0);
}

void Listing::zprintline(std::string_view text, std::string_view remark) {
    if (lines_left_ == 0) begin_page(" ");
    --lines_left_;
    const std::string line = at_column(margin, text);
    pages_.back().push_back(remark.empty() ? line : at_column(30, remark, line));
}

}  // namespace

std::vector<ListingPage> zprintlist(SourceReader source, ListingMode mode, std::string_view path,
                                    const DateTime& now) {
    Listing listing(path, now);
    while (const std::optional<SourceItem> item = source.next()) {
        if (const auto* comment = std::get_if<SourceLine>(&*item)) {
            listing.add_comment(comment->text);
        } else if (mode == ListingMode::connectivity) {
            listing.add_connectivity(std::get<SourceCommand>(*item));
        } else {
            listing.add_parameters(std::get<SourceCommand>(*item), source.at_end());
        }
    }
    return listing.take_pages();
}

std::vector<Canvas> typeset(std::span<const ListingPage> pages, const TextMetrics& metrics, Size paper) {
    Canvas blank(metrics, paper, {"Courier", 12});
    const float line_height = blank.line_height();

    std::size_t columns = 0;
    for (const ListingPage& page : pages) {
        for (const std::string& line : page) columns = std::max(columns, line.size());
    }
    blank.resize({std::max(paper.width, blank.text_width(std::string(columns, '0'))),
                  std::max(paper.height, line_height * page_length)});

    std::vector<Canvas> sheets;
    for (const ListingPage& page : pages) {
        Canvas& sheet = sheets.emplace_back(blank);
        for (std::size_t k = 0; k < page.size(); ++k) sheet.text({0, line_height * k}, page[k]);
    }
    return sheets;
}

}  // namespace vorlan
