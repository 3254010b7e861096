/*
 * Gathers the starting inputs from seeds.txt and the example and data folders. Paragraphs of
 * shorthand are expanded, framed into complete sources and, for the lists, translated. Data files
 * are paired with the translated lists that mention them, which is how a fuzzed data file finds
 * commands to read it. The data files and the pairing are worked out once and then shared.
 */
#include "fuzz/seeds.h"

#include <fstream>
#include <sstream>

#include "platform/text.h"
#include "support/shorthand.h"
#include "trev/translator.h"

namespace vorlan::fuzz {
namespace {

namespace fs = std::filesystem;
using Paragraph = std::vector<std::string>;

const fs::path root = VORLAN_SOURCE_FOLDER;

// "a {b c} d" stands for the two lines "a b d" and "a c d".
void add_expanded(const std::string& line, Paragraph& paragraph) {
    // Only the first pair of braces is expanded here, and the recursion sees to the rest: "{a b}
    // {c d}" gives "a c", "a d", "b c" and "b d". Braces cannot be nested.
    const std::size_t open = line.find('{'), close = line.find('}');
    if (open == std::string::npos) return paragraph.push_back(line);

    std::istringstream choices(line.substr(open + 1, close - open - 1));
    for (std::string choice; choices >> choice;)
        add_expanded(line.substr(0, open) + choice + line.substr(close + 1), paragraph);
}

std::vector<Paragraph> read_paragraphs() {
    std::vector<Paragraph> paragraphs(1);
    std::ifstream file(root / "tests/fuzz/seeds.txt");
    for (std::string line; std::getline(file, line);) {
        // An empty line always starts a paragraph, so two in a row leave an empty one between
        // them. A comment line does not split a paragraph.
        if (line.empty()) {
            paragraphs.emplace_back();
        } else if (!line.starts_with('#')) {
            add_expanded(line, paragraphs.back());
        }
    }
    return paragraphs;
}

Inputs framed_paragraphs(bool serial) {
    using test::source;
    const std::vector<Paragraph> paragraphs = read_paragraphs();
    // Paragraph 0 goes before the loop and paragraph 1 inside it, ahead of the paragraph under
    // test. Every later paragraph thus becomes a source of its own, and the order of the first two
    // in seeds.txt matters.
    const std::string before = source(paragraphs.at(0)) + (serial ? source({"sp"}) : "") +
                               source({"for; cout pass; num 1; num 2"}) + source(paragraphs.at(1));
    const std::string after = source({"next"}) + (serial ? source({"spnd"}) : "");

    Inputs sources;
    for (std::size_t k = 2; k < paragraphs.size(); ++k)
        sources.push_back(concat(before, source(paragraphs[k]), after));
    return sources;
}

Inputs translated(Inputs sources) {
    for (std::string& text : sources) text = translate(text, "Fuzz", "1.0");
    return sources;
}

}  // namespace

Files files_in(const fs::path& folder) {
    Files files;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / folder)) {
        std::ostringstream bytes;
        // An empty file sets the fail bit of `bytes`, but str() still gives the empty text.
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        files[entry.path().filename()] = bytes.str();
    }
    return files;
}

const Files& data_files() {
    static const Files files = [] {
        Files found = files_in("tests/fuzz/data");
        for (const auto& [name, bytes] : files_in("examples")) {
            // An example replaces a file of the same name from the data folder.
            if (name.ends_with(".prm") || name.ends_with(".dev")) found[name] = bytes;
        }
        return found;
    }();
    return files;
}

// A list may leave the extension out.
bool mentions(std::string_view list, std::string_view data_file) {
    // A file "tone.prm" is looked for as "tone". A longer word that contains it matches too, which
    // only supplies a file too many.
    return contains(list, data_file.substr(0, data_file.find('.')));
}

const Inputs& readers_of(const std::string& data_file) {
    static const std::map<std::string, Inputs> readers = [] {
        std::map<std::string, Inputs> found;
        const Inputs lists = translated(working_sources());
        for (const auto& file : data_files()) {
            // found[...] makes an entry even if no list matches, so at() below succeeds for every
            // data file.
            std::ranges::copy_if(lists, std::back_inserter(found[file.first]),
                                 [&](const std::string& list) { return mentions(list, file.first); });
        }
        return found;
    }();
    return readers.at(data_file);
}

Inputs working_sources() {
    return framed_paragraphs(false);
}

Inputs source_seeds() {
    Inputs sources = working_sources();
    std::ranges::copy(framed_paragraphs(true), std::back_inserter(sources));
    for (const auto& [name, text] : files_in("examples")) {
        if (name.ends_with(".cmd")) sources.push_back(text);
    }
    return sources;
}

Inputs list_seeds() {
    return translated(source_seeds());
}

Inputs data_seeds() {
    Inputs seeds;
    for (const auto& [name, bytes] : data_files()) {
        // Without a reader, read_data would have nothing to run.
        if (!readers_of(name).empty()) seeds.push_back(concat(name, "\n", bytes));
    }
    return seeds;
}

}  // namespace vorlan::fuzz
