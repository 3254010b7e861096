/*
 * Checks the commands that save, load and delete files and those that carry variables from one run
 * to another. Each test builds a command list, runs it in a simulation and compares the reported
 * errors with the files left in its folder, the tapped signals or the variables. Files to be read
 * are mostly written into that folder before the run, under names whose case or extension may
 * differ from those in the list.
 */
#include "support/failing_disk.h"
#include "support/simulation.h"

namespace vorlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(Save, WritesNumberLinesInPrintZones) {
    List list;
    list.passes(3, [&](Var) {
        list.feed("", {{{1.5, -2.25}}, {}, {{-0.01234567F, 0.5}}});
        list.add("save", {in(), "data", 1});
    });
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    // The second number starts in column 15: " 1.5" is padded to 14 characters, while the 13 of
    // "-1.234567E-02" leave room for a single blank. The empty second pass adds no line.
    EXPECT_THAT(sim.folder.lines("DATA.SAV"), ElementsAre(" 1.5          -2.25 ", "-1.234567E-02  .5 "));
}

TEST(Save, ReportsAFileThatCannotBeOpenedOrClosed) {
    const auto saving = [](const char* name) {
        List list;
        list.feed("", {real({1})});
        return list.add("save", {in(), name});
    };
    // Picks the closing of files other than the log, because the failure has to be reported in the
    // log itself.
    FailingDisk files([](const FileOperation& operation) {
        return operation.kind == FileOperation::close && operation.path.filename() != log_name;
    });
    Simulation sim(files);
    EXPECT_EQ(sim.run(saving("data")), Errors{Error::file_failed});
    EXPECT_THAT(sim.log(), HasSubstr(": DATA.SAV\r\n"));
    EXPECT_EQ(sim.run(List().add("vsav", {"data"})), Errors{Error::file_failed});
    // A file that cannot be opened gives save two errors, but vsav only one.
    EXPECT_EQ(Simulation().run(saving("no/folder")), (Errors{Error::cannot_open, Error::file_failed}));
    EXPECT_EQ(Simulation().run(List().add("vsav", {"no/folder"})), Errors{Error::cannot_open});
}

TEST(Load, ReadsConsecutiveBlocksUntilTheFileRunsOut) {
    List list;
    list.passes(3, [&](Var first) { list.add("load", {out("x"), "resp.prm", 2, first}).tap(); });
    Simulation sim;
    // The text mixes three kinds of line end. A quote after blanks starts a comment, but after a
    // tab it is data, so that line reads as 0 and 4. Extra words are ignored and "3abc x" gives 3
    // and 0. The third pass finds one line where it needs two, so it fails and taps nothing.
    sim.folder.write("Resp.prm", "  ' heading\r\n1 -1 9\n\t2,\t1D1\r' remark\n3abc x\n\t' 4\n5 5\n");
    EXPECT_EQ(sim.run(list), Errors{Error::file_too_short});
    EXPECT_EQ(sim.taps, (Signals{{{1, -1}, {2, 10}}, {{3, 0}, {0, 4}}}));
}

TEST(Load, KeepsItsPlaceInAFileOfManyMegabytes) {
    List list;
    list.passes(2, [&](Var first) { list.add("load", {out(), "big", 1, first}).tap(); });
    Simulation sim;
    // The second pass has to resume at byte 17,000,007, an odd number above 2^24 that a float
    // cannot hold. Rounded to 17,000,008, the position would skip the minus sign and give 2
    // instead of -2.
    sim.folder.write("BIG.SAV", "'" + std::string(17'000'001, 'x') + "\n1 0\n-2 0\n");
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.joined_taps(), real({1, -2}));
}

TEST(Load, StopsAtAnIncompleteLineButNotSilentlyAtABadNumber) {
    // A count of 0 reads until a line lacks its two numbers; "2,0" is such a line, being a single
    // word. 1e39 is beyond single precision, and a rewind of 0 finds no earlier position to go on
    // from.
    const struct {
        const char* text;
        double count, rewind;
        Errors errors;
    } cases[] = {
        {"1 0\n\n2 0\n", 0, 1, {}},
        {"1 0\n2,0\n", 0, 1, {}},
        {"1 0\n1e39 0\n", 0, 1, {Error::file_failed}},
        {"1 0\n", 4097, 1, {Error::load_too_long}},
        {"1 0\n", 1, 0, {Error::no_state}},
        {nullptr, 1, 1, {Error::cannot_open, Error::file_failed}},
    };
    for (const auto& c : cases) {
        List list;
        list.add("load", {out(), "data", c.count, c.rewind}).tap();
        Simulation sim;
        if (c.text) sim.folder.write("DATA.SAV", c.text);
        EXPECT_EQ(sim.run(list), c.errors);
        EXPECT_EQ(sim.joined_taps(), c.errors.empty() ? real({1}) : Signal{});
    }
}

TEST(Load, LooksInTheProgramsFolderToo) {
    List list;
    const Var lines = list.var("lines");
    // No trev.dat is written to the simulation's folder, so its five lines have to come from
    // elsewhere.
    list.add("load", {out(), "trev.dat", 0, 1}).add("size", {in(), lines.index});
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.value(lines), 5);
}

TEST(Del, DeletesTheFilesItNames) {
    Simulation sim;
    // The bare name abc deletes abc.0 but not abc, the empty name spares .0, and a missing file is
    // no error.
    for (const char* name : {"abc", "abc.0", "ABC.DAT", ".0"}) sim.folder.write(name, "");
    EXPECT_EQ(sim.run(List().add("del", {"abc", "", "abc.dat", "missing"})), Errors{});
    EXPECT_THAT(sim.folder.names(), ElementsAre(".0", "Test.RUN", "abc", "kelto.log"));
}

TEST(VariableFiles, CarryEveryKindOfVariableToAnotherRun) {
    List writer;
    writer.var("gain", -0.25, "rnr");
    writer.text_var("word", "a: b");
    writer.empty_var("nothing");
    writer.var("alias", 0, "tr");
    writer.add("vsav", {"keep"});
    Simulation sim;
    EXPECT_EQ(sim.run(writer), Errors{});
    const std::vector<std::string> lines = sim.folder.lines("KEEP.VAR");
    ASSERT_EQ(lines.size(), 21U);
    EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 9),
                ElementsAre("            File: KEEP.VAR" + blanks(30) + "03-07-2026     09:05", "",
                            "          Command List: test.run", "          4 :number of variables written",
                            "", "          gain :name", "          single precision real :type",
                            "          -.25 :numeric value", ""));
    EXPECT_EQ(lines[15], "          [NO VALUE CURRENTLY] :no value flag");
    EXPECT_EQ(lines[19], "          gain :has its value");

    List reader;
    const Var x = reader.var("x", 1), text = reader.text_var("text", "");
    // Names match whatever their case. NOTHING takes away the value x had, and alias yields that
    // of gain.
    for (const char* name : {"NOTHING", "alias"}) reader.add("vrtv", {"keep", name, x.index}).watch(x);
    // A number does not go into a text variable: the request for gain is reported and leaves the
    // text as it was.
    reader.add("vrtv", {"keep", "word", text.index}).add("vrtv", {"keep", "gain", text.index});
    EXPECT_EQ(sim.run(reader), Errors{Error::unknown_name});
    EXPECT_EQ(sim.watched, (Values{std::nullopt, -0.25}));
    EXPECT_EQ(sim.variable(text).strval.trimmed(), "a: b");
}

TEST(VariableFiles, ADamagedOneIsReported) {
    // The first text promises two variables but ends after y, so both the file and the absent x
    // are reported. An x of an unknown type is treated as not found.
    const std::pair<const char*, Errors> cases[] = {
        {"\n\n\n2\n\ny :\ninteger\n1\n\n", {Error::file_failed, Error::unknown_name}},
        {"\n\n\n1\n\nx :\ninteger\n", {Error::file_failed}},
        {"\n\n\n1\n\nno colon\n", {Error::file_failed}},
        {"\n\n\n1\n\nx :\nencapsulation\nx :\n", {Error::unknown_name}},
    };
    for (const auto& [text, errors] : cases) {
        List list;
        list.add("vrtv", {"a", "x", list.var("x").index});
        Simulation sim;
        sim.folder.write("A.VAR", text);
        EXPECT_EQ(sim.run(list), errors) << text;
    }
}

}  // namespace
}  // namespace vorlan::test
