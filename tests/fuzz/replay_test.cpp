/*
 * Runs the fuzz targets as ordinary tests, without a fuzzer. The seeds must between them complete
 * every command and read every data file, and inputs saved from earlier findings must no longer
 * break a promise. A last test checks that ConfinedFiles itself keeps a list inside its folder.
 */
#include "commands/all_commands.h"
#include "fuzz/confined_files.h"
#include "fuzz/seeds.h"
#include "fuzz/targets.h"
#include "support/simulation.h"

namespace vorlan::fuzz {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

TEST(Seeds, CarryOutEveryCommand) {
    std::set<std::string> completed;
    for (const std::string& source : working_sources()) {
        Outcome outcome = translate_source(source);
        EXPECT_EQ(outcome.errors, "");
        EXPECT_THAT(outcome.violations, IsEmpty());
        // merge moves the names out of the outcome, which therefore cannot be const.
        completed.merge(outcome.completed);
    }
    const CommandTable table = all_commands();
    for (const Command& command : table.commands()) EXPECT_THAT(completed, Contains(command.mnemonic));
}

TEST(Seeds, ReadEveryDataFile) {
    for (const auto& [name, bytes] : files_in("tests/fuzz/data")) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read_data(concat(name, "\n", bytes)).errors, "");
        // Eight bytes of 0xff must cause an error. This also fails for a data file that no list
        // reads, since nothing would run.
        EXPECT_NE(read_data(concat(name, "\n", std::string(8, '\xff'))).errors, "");
    }
}

// A saved input is named after the fuzzer that found it: lists-..., data-... or sources-...
TEST(Findings, StayMended) {
    const std::map<std::string, Outcome (*)(std::string_view)> targets{
        {"lists", run_list}, {"data", read_data}, {"sources", translate_source}};
    // An unknown prefix makes at() throw, so a misnamed file fails the test and is not passed
    // over.
    for (const auto& [name, input] : files_in("tests/fuzz/findings"))
        EXPECT_THAT(targets.at(name.substr(0, name.find('-')))(input).violations, IsEmpty()) << name;
}

TEST(ConfinedFiles, ReachNothingOutsideTheirFolder) {
    const test::TemporaryFolder scratch, outside;
    outside.write("kept", "as it was");
    ConfinedFiles files(scratch.path);
    const Folder folder(files, scratch.path);

    for (const std::string name : {outside.path / "kept", ".." / outside.path.filename() / "KEPT"}) {
        EXPECT_THROW(folder.open(name, OpenMode::read), FileError);
        EXPECT_THROW(folder.open(name, OpenMode::replace), FileError);
        // Must not throw; that nothing was deleted shows in the text read back below.
        folder.remove(name);
    }
    EXPECT_EQ(outside.read("kept"), "as it was");
    EXPECT_THROW(files.open(VORLAN_PROGRAM_FOLDER "/errmsg.dat", OpenMode::update), FileError);
}

}  // namespace
}  // namespace vorlan::fuzz
