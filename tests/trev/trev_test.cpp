/*
 * Checks list translation end to end on real temporary folders. The fixture puts a TREV.DAT in one
 * folder and lets each test fill another with .cmd lists, then compares the returned messages and
 * the .RUN files left behind. File operations pass through a hook that a test can use to watch
 * them or make them fail. The last test instead runs the built program through a shell.
 */
#include "trev/trev.h"

#include <chrono>
#include <cstdlib>

#include "support/failing_disk.h"
#include "support/shorthand.h"
#include "support/simulation.h"
#include "trev/translator.h"

namespace vorlan::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;

const std::string good = source({"beep"});

class Trev : public ::testing::Test {
protected:
    // The 3.1 on the second line is the version that the expected translations below carry.
    Trev() { program.write("TREV.DAT", "Trev\nVersion (3.1)\nc\nd\ne\n"); }
    // Runs before the folders are destroyed, so every test, failing runs included, also proves
    // that the marker is gone at the end.
    ~Trev() override { EXPECT_FALSE(program.exists("PROCPARM.BB")); }

    std::vector<std::string> run(const std::vector<std::string>& lists = {}) {
        return trev(lists, {files, work.path}, {files, program.path});
    }
    // Sets the time back a full hour, so which file is older never hinges on the resolution of
    // file times.
    void write_older(const std::string& name, const std::string& bytes) {
        work.write(name, bytes);
        fs::last_write_time(work.path / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    TemporaryFolder work, program;
    FailingDisk files;
};

TEST_F(Trev, TranslatesTheNamedListsWhileItsMarkerExists) {
    fs::create_directory(work.path / "sub");
    work.write("sub/a.cmd", good);
    work.write("sub/a.RUN", translate("", "a", "other"));
    // Returning false lets each operation proceed; the hook only observes that no read happens
    // without the marker.
    files.fails = [&](const FileOperation& operation) {
        EXPECT_TRUE(operation.kind != FileOperation::read || program.exists("PROCPARM.BB"));
        return false;
    };

    EXPECT_THAT(run({"sub/a.cmd"}), ElementsAre());
    EXPECT_EQ(work.read("sub/a.RUN"), translate(good, "a", "3.1"));
}

TEST_F(Trev, WithoutArgumentsTranslatesWhatIsMissingOrOlder) {
    // A .RUN file is kept if it is newer than its list, unless empty, and also if it is older but
    // carries another version, here 3.0.
    const std::string ours = translate("", "", "3.1"), foreign = translate("", "", "3.0");
    write_older("current.cmd", good);
    work.write("current.RUN", ours);
    write_older("empty.cmd", good);
    work.write("empty.RUN", "");
    write_older("stale.run", ours);
    write_older("foreign.RUN", foreign);
    for (const char* name : {"NEW.CMD", "stale.cmd", "foreign.cmd", "notes.txt"}) work.write(name, good);

    EXPECT_THAT(run(), ElementsAre());
    EXPECT_EQ(work.read("NEW.RUN"), translate(good, "NEW", "3.1"));
    EXPECT_EQ(work.read("empty.RUN"), translate(good, "empty", "3.1"));
    EXPECT_EQ(work.read("stale.run"), translate(good, "stale", "3.1"));
    EXPECT_EQ(work.read("current.RUN"), ours);
    EXPECT_EQ(work.read("foreign.RUN"), foreign);
    // Five lists with their .RUN files plus notes.txt make 11, so stale.run was replaced under its
    // own lower-case name and notes.txt gave no output.
    EXPECT_EQ(work.names().size(), 11);
}

TEST_F(Trev, AFailureKeepsTheOlderFileAndStopsNoOtherList) {
    // The unknown mnemonic follows a valid command, so translation fails partway through the list.
    work.write("bad.cmd", good + source({"frob"}));
    work.write("bad.RUN", "older");
    work.write("good.cmd", good);

    EXPECT_THAT(run({"bad.cmd", "absent.cmd", "bad.RUN", "good.cmd"}),
                ElementsAre("bad.cmd:5: unknown mnemonic \"frob\"", StartsWith("absent.cmd: cannot be read"),
                            StartsWith("bad.RUN: the name")));
    EXPECT_EQ(work.read("bad.RUN"), "older");
    EXPECT_THAT(work.names(), ElementsAre("bad.RUN", "bad.cmd", "good.RUN", "good.cmd"));
}

TEST_F(Trev, AFullDiskKeepsTheOlderFile) {
    work.write("a.cmd", good);
    work.write("a.RUN", "older");
    files.fails = [](const FileOperation& operation) { return operation.kind == FileOperation::write; };

    EXPECT_THAT(run({"a.cmd"}), ElementsAre(StartsWith("a.cmd: its .RUN file cannot be written")));
    EXPECT_EQ(work.read("a.RUN"), "older");
    EXPECT_THAT(work.names(), ElementsAre("a.RUN", "a.cmd"));
}

TEST_F(Trev, TheProgramIsSilentUnlessItFails) {
    fs::copy(VORLAN_PROGRAM_FOLDER "/trev", program.path);
    const auto succeeds = [&] {
        // Starting in the work folder shows that TREV.DAT is found beside the program. Each run
        // truncates output, so it holds the last run's messages only.
        const std::string command =
            concat("cd '", work.path.native(), "' && '", program.path.native(), "/trev' >output 2>&1");
        return std::system(command.c_str()) == 0;
    };

    work.write("good.cmd", good);
    EXPECT_TRUE(succeeds());
    EXPECT_EQ(work.read("output"), "");
    EXPECT_TRUE(work.exists("good.RUN"));

    work.write("cut.cmd", "title\nbeep\n");
    EXPECT_FALSE(succeeds());
    EXPECT_EQ(work.read("output"), "cut.cmd:1: the file ends inside the command that begins here\n");

    fs::remove(program.path / "TREV.DAT");
    EXPECT_FALSE(succeeds());
    EXPECT_THAT(work.read("output"), ::testing::HasSubstr("TREV.DAT: is missing"));
}

}  // namespace
}  // namespace vorlan::test
