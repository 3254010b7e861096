/*
 * Compares the manual with the command table in both directions, so that a command cannot be
 * added, renamed or removed in one of them alone.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

#include "commands/all_commands.h"

namespace vorlan::test {
namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

TEST(Manual, HasASectionAndAnIndexEntryForEveryCommandAndNoOther) {
    std::vector<std::string> sections;
    std::string index;
    std::ifstream manual(VORLAN_MANUAL);
    for (std::string line; std::getline(manual, line);) {
        if (line.starts_with("### ")) sections.push_back(line.substr(4));
        // The index is all text ahead of the first section, so a link further down does not count
        // as an entry.
        if (sections.empty()) index += line;
    }

    std::vector<std::string> mnemonics;
    const CommandTable table = all_commands();
    for (const Command& command : table.commands()) {
        mnemonics.emplace_back(command.mnemonic);
        EXPECT_THAT(index, HasSubstr(concat("[", command.mnemonic, "]")));
    }
    // The order is free, but a section that appears twice fails.
    EXPECT_THAT(sections, UnorderedElementsAreArray(mnemonics));
}

}  // namespace
}  // namespace vorlan::test
