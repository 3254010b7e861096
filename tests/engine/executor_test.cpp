/*
 * Tests a run from the opening of its command list to the closing of its log. Before the first
 * command come the checks of the version file, the extension, the list and its version; a refusal
 * ends the run with entries in the log. During the run, damaged records, faults, pauses and halts
 * must each lead to one orderly end, with the log closed and the arrays deleted. Some tests work
 * on a program folder of their own, others set the path and call zexec directly.
 */
#include <filesystem>
#include <limits>

#include "support/simulation.h"

namespace vorlan::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string error_exit = "Error Exit:  see messages in kelto.log";

// A program folder of the test's own, whose files can be spoiled.
struct ProgramFolder : TemporaryFolder {
    ProgramFolder() {
        for (const char* name : {"errmsg.dat", "TREV.DAT", "libnudrel.so"}) {
            // The error code keeps a file that cannot be copied from throwing, so the folder then
            // simply lacks it.
            std::error_code ignored;
            fs::copy(fs::path(VORLAN_PROGRAM_FOLDER) / name, path / name, ignored);
        }
    }
};

// Jumps back for ever, with one beep in each round, so a test has to end the run from outside or
// rely on its refusal. The list names the array x, whose file can show whether the run cleaned up.
List endless_list() {
    List list;
    list.feed("x", {real({1})});
    const int top = list.last_record();
    list.add("beep").add("goto", {top});
    return list;
}

TEST(Log, LaysOutEntriesWithTheTextsOfTheCatalogue) {
    const ProgramFolder program;
    // The catalogue is irregular on purpose: line ends of three kinds, blanks around numbers, an
    // empty line, and a text on the line after its number. The quotes protect the comma in one
    // text and the final blank in another, without which the log would read badlets.
    program.write("errmsg.dat",
                  "2637, \"second, first\"\r\n2600,\"bad \"\n\n 2700 ,log of ,2701,at \r1200\nfailed\n");
    Simulation sim(host_file_system(), program.path);
    sim.folder.write("kelto.log", "from an earlier run");

    List list;
    list.add("labl").add("lets", {out(), in(), "nonsense"}).add("beep");
    sim.start(list);

    const std::string stamp = "03-07-2026   09:05:02";
    EXPECT_THAT(sim.folder.lines("kelto.log"),
                ElementsAre("", "log of " + to_upper(sim.executor.run.runfile), "at " + stamp, "",  //
                            "", "Error found in command list: TEST, at line number:  2", "bad lets",
                            "second, first", "",  //
                            "", "failed", stamp, ""));
    EXPECT_THAT(sim.desktop.messages, ElementsAre(error_exit));
    // The beep comes after the faulty lets, so silence shows that the run ended there.
    EXPECT_EQ(sim.desktop.beeps, 0);
}

// A text of the catalogue is shared by several commands, and it must be true for each of them.
TEST(Log, TextsFitEachCommandThatLogsThem) {
    const Signal points = {{0, 0.1F}, {1, 0.01F}, {2, 0.001F}};
    const struct {
        Signal input;
        const char* mnemonic;
        std::vector<Arg> args;
        Error error;
        const char* words;
    } cases[] = {
        {points, "pler", {in(), "auto", 0, 0, "", "", 0, 0}, Error::no_state, "or new frame parameter to 1"},
        {{}, "load", {out(), "data", 0, 0}, Error::no_state, "rewind"},
        {{{1, 0.5F}},
         "pler",
         {in(), "fixed", 0, 9, "", "", 0, 1},
         Error::bad_table_or_scale,
         "an error curve has fewer than 2 points"},
    };
    for (const auto& c : cases) {
        List list;
        // The case for load needs no input, and an empty feed is left out rather than run.
        if (!c.input.empty()) list.feed("", {c.input});
        list.add(c.mnemonic, c.args);
        Simulation sim;
        sim.folder.write("DATA.SAV", "1 2\r\n");
        EXPECT_EQ(sim.run(list), Errors{c.error}) << c.mnemonic;
        EXPECT_THAT(sim.log(), HasSubstr(c.words)) << c.mnemonic;
    }
}

TEST(Log, ABoxStandsInForEntriesThatCannotBeWritten) {
    const std::string box = "*** Cannot Write To Log File ***";
    const ProgramFolder program;
    fs::remove(program.path / "errmsg.dat");
    Simulation no_catalogue(host_file_system(), program.path);
    no_catalogue.start(endless_list());
    // Without the catalogue the run is refused before its first command. Otherwise this endless
    // list would never return.
    EXPECT_THAT(no_catalogue.desktop.messages, ElementsAre(box, box, error_exit));

    Simulation sim;
    List list;
    list.add("msg", {2, "no/folder", "text"});
    // No error can be read from the log here, although the run ends with an error exit. The boxes
    // on the desktop are the only trace.
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_THAT(sim.desktop.messages, ElementsAre(box, error_exit));
}

TEST(Executor, RefusesAListBeforeItsFirstCommand) {
    const struct {
        const char* runfile;
        std::string bytes;
        Error error;
    } cases[] = {
        {"a.cmd", List().bytes(), Error::wrong_extension},
        {"a.RUN", "", Error::cannot_open},
        {"a.RUN", List().bytes(""), Error::cannot_open},
        {"a.RUN", List().bytes("1.0 "), Error::wrong_version},
        {"a.RUN", "\xff\xff garbage", Error::wrong_version},
    };
    for (const auto& [runfile, bytes, error] : cases) {
        Simulation sim;
        sim.folder.write(runfile, bytes);
        // The path is set by hand because the name of the list is part of the case.
        sim.executor.run.runfile = sim.folder.path / runfile;
        sim.executor.zexec(ExecMode::start);
        EXPECT_EQ(sim.errors(), Errors{error});
        EXPECT_TRUE(sim.failed());
    }
}

TEST(Executor, LogsAMissingOrMalformedVersionFileInTheRunsOwnLog) {
    // The empty text stands for no file at all. The others have a line too few, a blank third
    // line, or the brackets round the version reversed.
    for (const char* text : {"", "a\n(1.0)\nc\nd\n", "a\n(1.0)\n \nd\ne\n", "a\n)1.0(\nc\nd\ne\n"}) {
        const ProgramFolder program;
        program.write("TREV.DAT", text);
        if (*text == '\0') fs::remove(program.path / "TREV.DAT");
        Simulation sim(host_file_system(), program.path);
        EXPECT_EQ(sim.run(List()), Errors{Error::cannot_open});
        // The log must already be open when the version file is read, so that its heading comes
        // before the complaint.
        EXPECT_THAT(sim.log(), StartsWith("\r\nVorlan log of"));
        EXPECT_THAT(sim.log(), HasSubstr(to_upper((program.path / "TREV.DAT").native())));
    }
}

// The missing version file does not stop the later checks. It gives the first cannot_open, and
// then the list adds its own cause: a wrong extension, or a folder in the place of a file. Only
// the comparison of versions is left out, as there is nothing to compare with.
TEST(Executor, LogsEveryCauseOfARefusalInTheOrderOfTheChecks) {
    const ProgramFolder program;
    fs::remove(program.path / "TREV.DAT");
    const std::string version_file = to_upper((program.path / "TREV.DAT").native());
    const struct {
        const char* runfile;
        Errors errors;
    } cases[] = {
        {"held.TXT", {Error::cannot_open, Error::wrong_extension}},
        {"folder.RUN", {Error::cannot_open, Error::cannot_open}},
        {"a.RUN", {Error::cannot_open}},  // its version is never compared
    };
    for (const auto& [runfile, errors] : cases) {
        Simulation sim(host_file_system(), program.path);
        sim.folder.write("held.TXT", List().bytes());
        sim.folder.write("a.RUN", List().bytes("another"));
        fs::create_directory(sim.folder.path / "folder.RUN");
        sim.executor.run.runfile = sim.folder.path / runfile;
        sim.executor.zexec(ExecMode::start);

        EXPECT_EQ(sim.errors(), errors) << runfile;
        EXPECT_THAT(sim.log(), HasSubstr(version_file));
        EXPECT_TRUE(sim.failed());
    }
}

TEST(Executor, FindsARelativePathInAnyCaseAndWithoutItsExtension) {
    Simulation sim;
    fs::create_directory(sim.folder.path / "lists");
    sim.folder.write("lists/a.run", List().add("beep").bytes());

    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before the expectations
    // and cannot disturb later tests.
    fs::current_path(sim.folder.path);
    for (int run = 0; run < 2; ++run) {
        // The backslash must act as a separator, the folder must be found in another case and the
        // extension .run must be supplied. The log then lies beside the list and not in the
        // working folder.
        sim.executor.run.runfile = "LISTS\\a";
        sim.executor.zexec(ExecMode::start);
    }
    fs::current_path(before);

    EXPECT_EQ(sim.desktop.beeps, 2);
    EXPECT_THAT(sim.folder.read("lists/kelto.log"), HasSubstr("ended normally"));
}

TEST(Executor, EndsTheRunAtADamagedCommandAndStillDeletesItsArrays) {
    // The lets in front writes the array x before the damaged record is met, so there is something
    // to delete.
    const auto after_output = [](std::string_view mnemonic, std::vector<Arg> args) {
        List list;
        list.add("lets", {out("x"), in(), "pad", 1});
        return list.add(mnemonic, std::move(args)).bytes();
    };
    const auto with_count = [&](std::string_view count) {
        std::string bytes = after_output("beep", {});
        // The last record takes 40 bytes and holds its argument count in the two bytes at offset
        // 4. The bytes 17 00 make 23, and ff ff make -1 as a signed number; both are refused.
        return bytes.replace(bytes.size() - 40 + 4, 2, count);
    };
    const std::string complete = after_output("beep", {1, 2});

    const std::pair<std::string, Errors> cases[] = {
        {complete.substr(0, complete.size() - 16), {}},  // the last record needs no padding
        {complete.substr(0, complete.size() - 17), {Error::file_failed}},
        {with_count({"\x17\0", 2}), {Error::unexpected}},
        {with_count("\xff\xff"), {Error::unexpected}},
        {after_output("goto", {0}), {Error::unexpected}},
        {after_output("beep", {std::numeric_limits<double>::quiet_NaN()}), {Error::unexpected}},
        {after_output("beep", {Arg("vdnr", 250, "")}), {Error::unexpected}},
        {after_output("BEEP", {}), {Error::unknown_command}},
    };
    for (const auto& [bytes, errors] : cases) {
        Simulation sim;
        sim.start_file(bytes);
        EXPECT_EQ(sim.errors(), errors);
        EXPECT_EQ(sim.failed(), !errors.empty());
        EXPECT_EQ(sim.desktop.beeps, errors.empty() ? 1 : 0);
        EXPECT_FALSE(sim.folder.exists("x"));
    }
}

TEST(Executor, EndsNormallyAtTheLastRecordThatANumberCanName) {
    List full;
    // The list begins with a record of its own, so the 32765 labels are records 2 to 32766 and the
    // beep is record 32767, the largest number that 16 signed bits hold.
    for (int recnum = 2; recnum < 32767; ++recnum) full.add("labl");
    full.add("beep");
    const std::string padded = full.bytes();
    ASSERT_EQ(padded.size(), 32767U * 40);
    const std::string filled = padded.substr(0, padded.size() - 40 + 16);  // the last record, and no more
    // The first 40 bytes are the record that begins each list. What remains is one label that can
    // be appended.
    const std::string another = List().add("labl").bytes().substr(40);

    const struct {
        std::string bytes;
        Errors errors;
        int beeps;
    } cases[] = {
        {filled, {}, 1},
        {padded, {}, 1},
        {padded + another.substr(0, 15), {}, 1},  // less than a record
        {padded + another, {Error::unexpected}, 1},
        {List().add("goto", {32767}).bytes(), {}, 0},
    };
    for (const auto& [bytes, errors, beeps] : cases) {
        Simulation sim;
        sim.start_file(bytes);
        EXPECT_EQ(sim.errors(), errors) << bytes.size() << " bytes";
        EXPECT_EQ(sim.failed(), !errors.empty());
        EXPECT_EQ(sim.desktop.beeps, beeps);
    }
}

TEST(Executor, AFaultNamesItsCommandAndLeavesNoTraceInTheNextRun) {
    Simulation sim;
    List list;
    const Var x = list.var("x", 7);
    list.let(x, 1, "/", 0);
    EXPECT_EQ(sim.run(list), Errors{Error::unexpected});
    EXPECT_THAT(sim.log(), HasSubstr("Unexpected error trapped in command: let \r\n"));
    // The faulty division must not store its result, so the variable keeps its 7.
    EXPECT_EQ(sim.value(x), 7);

    List underflow;
    // The product 1e-600 is too small for a double and becomes 0. This is no fault, and running it
    // in the same simulation shows that the earlier one has been cleared.
    underflow.let(underflow.var("x"), 1e-300, "*", 1e-300);
    EXPECT_EQ(sim.run(underflow), Errors{});
    EXPECT_FALSE(sim.failed());
}

TEST(Executor, AVariableWithoutAValueStopsOtherCommandsThanLetAndMsg) {
    List list;
    // The variable is passed as an argument by value, so the command cannot start without one.
    list.add("titl", {list.empty_var("x")});
    EXPECT_EQ(Simulation().run(list), Errors{Error::variable_without_value});
}

TEST(Executor, PausesOnRequestAndGoesOnWithTheNextCommand) {
    Simulation sim;
    // The request is made while exactly one beep has sounded, so the command under way finishes
    // and the pause falls before the second beep.
    sim.desktop.on_yield = [&] { sim.executor.run.pausereq = sim.desktop.beeps == 1; };
    sim.start(List().add("beep").add("beep"));
    EXPECT_EQ(sim.desktop.beeps, 1);
    EXPECT_THAT(sim.desktop.states, ElementsAre(RunState::paused));

    // While the count is still 1 the callback would ask for a pause again, so it must be removed
    // before the run goes on.
    sim.desktop.on_yield = nullptr;
    sim.resume();
    EXPECT_EQ(sim.desktop.beeps, 2);
    EXPECT_THAT(sim.desktop.states, ElementsAre(RunState::paused, RunState::complete));
}

TEST(Executor, HaltingOrQuittingInsideAYieldClosesTheLogOnce) {
    for (const ExecMode mode : {ExecMode::halt, ExecMode::quit}) {
        Simulation sim;
        sim.desktop.on_yield = [&] {
            // The executor is entered again from inside its own loop. The running call must notice
            // this when the callback returns and start no further command.
            if (sim.desktop.beeps == 3) sim.executor.zexec(mode);
        };
        sim.start(endless_list());
        // The run is already over, so this second request must change nothing. The eight lines of
        // the log show that its closing entry was written once.
        sim.executor.zexec(mode);

        EXPECT_EQ(sim.desktop.beeps, 3);
        EXPECT_EQ(sim.folder.lines("kelto.log").size(), 8U);
        EXPECT_THAT(sim.log(), HasSubstr("ended normally"));
        EXPECT_FALSE(sim.folder.exists("x"));
        // A halt reports one state to the desktop, while quitting reports none.
        EXPECT_EQ(sim.desktop.states.size(), mode == ExecMode::halt ? 1U : 0U);
        EXPECT_THAT(sim.desktop.messages, ElementsAre());
    }
}

}  // namespace
}  // namespace vorlan::test
