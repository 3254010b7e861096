/*
 * Tests how arrays travel between commands: by position, where an unnamed input takes the latest
 * output, and by name, where they may lie in files of the run's folder. Most tests build a list,
 * run it and compare what the taps saw with the files that remain. Array files are exact while a
 * run is paused and are deleted when it ends. The last tests cover limits and failures, where the
 * errors and their order count.
 */
#include <cmath>
#include <limits>

#include "support/simulation.h"

namespace vorlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An array file holds nothing but the samples as they lie in memory, without a header, so its
// length gives their number.
std::string bytes_of(const Signal& signal) {
    return {reinterpret_cast<const char*>(signal.data()), signal.size() * sizeof(Sample)};
}

// Adds a constant to the real parts. Distinct powers of ten as constants let a result show which
// steps it went through.
void add_to_i(List& list, const Arg& output, const Arg& input, double constant) {
    list.add("lets", {output, input, "+", constant});
}

TEST(DataManager, HandsTheLatestOutputOnAndFindsEarlierOnesByName) {
    for (const bool serial : {false, true}) {
        List list;
        const Var n = list.var("n");
        if (serial) list.add("sp");
        list.feed("x", {real({1, 2})});
        add_to_i(list, out(), in(), 10);
        list.let(n, 1);  // a statement does not break the chain
        add_to_i(list, out("y"), in(), 100);
        // X must find x in spite of its case. The result 1001, 1002 shows that the original array
        // was taken, and not the latest output 111, 112.
        add_to_i(list, out(), in("X"), 1000);
        list.tap();
        list.tap("y");

        Simulation sim;
        EXPECT_EQ(sim.run(list), Errors{});
        EXPECT_EQ(sim.taps, (Signals{real({1001, 1002}), real({111, 112})}));
        EXPECT_THAT(sim.folder.names(), ElementsAre("Test.RUN", "kelto.log"));
    }
}

TEST(DataManager, ABypassedCommandBreaksTheChain) {
    List list;
    list.feed("", {real({1})});
    list.add("lets", {out(), in(), "+", 1, 0, 0, 1});
    list.tap("");
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    // The tap sees one empty signal. The array fed before the bypassed command must not pass
    // through to it.
    EXPECT_EQ(sim.taps, Signals{{}});
}

TEST(DataManager, ANameAlwaysLeadsToTheFileAsItNowIs) {
    List list;
    list.feed("x.1", {real({1, 2})});
    list.feed("X.1", {real({3})});  // the same file
    list.tap("x.1");
    list.add("del", {"x.1"});
    list.tap("X.1");
    // A hundred other names follow, more than one might keep at hand, and both an early and a late
    // one must still lead to their own data.
    for (int n = 0; n < 100; ++n) list.feed("many" + std::to_string(n), {real({static_cast<float>(n)})});
    list.tap("many1");
    list.tap("many98");

    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.taps, (Signals{real({3}), {}, real({1}), real({98})}));
}

TEST(DataManager, ArrayFilesAreTrueWhenTheRunPausesAndGoneWhenItEnds) {
    List list;
    const Var name = list.text_var("name", "data", 3);
    // Each pass feeds one of the three signals. The shorter second one must also shorten the file,
    // and the empty third one leaves it as it is.
    list.passes(3, [&](Var) { list.feed("x", {real({1, 2, 3}), real({4, 5}), {}}); });
    add_to_i(list, {"vout", 1.0 * name.index, ""}, in("missing"), 0);
    add_to_i(list, {"vout", 1.0 * name.index, ""}, in("x"), 1);
    list.add("beep");
    // The jump goes beyond the end of the list, so the tap after it is not executed. Its file is
    // deleted all the same, because the list names it.
    list.add("goto", {30000});
    list.tap("never");

    Simulation sim;
    sim.folder.write("never", "");
    // The run pauses after the single beep, when the arrays have been made but not yet deleted.
    sim.desktop.on_yield = [&] { sim.executor.run.pausereq = sim.desktop.beeps == 1; };
    sim.start(list);
    EXPECT_EQ(sim.folder.read("x"), bytes_of(real({4, 5})));  // an empty output leaves the file alone
    EXPECT_EQ(sim.folder.read("data.3"), bytes_of(real({5, 6})));
    EXPECT_EQ(sim.folder.read("missing"), "");

    sim.desktop.on_yield = nullptr;
    sim.resume();
    EXPECT_THAT(sim.folder.names(), ElementsAre("Test.RUN", "kelto.log"));
}

// Each pass makes a new array file, which is found in no case, and the folder is not read again for it.
TEST(DataManager, ANewArrayFileCostsTheSameInAFolderOfAnySize) {
    List list;
    const Var name = list.text_var("name", "data");
    list.feed("x", {real({1, 2})});
    list.loop(name, 1, 60, 1, [&] { list.add("lets", {{"vout", 1.0 * name.index, ""}, in("x"), "+", 7}); });
    list.tap("DATA.60");

    Simulation sim;
    for (int n = 0; n < 500; ++n) sim.folder.write("other." + std::to_string(n), "");
    // Counts how often the folder is opened. One reading has to serve all 60 new names, whatever
    // else lies there.
    FolderOpenings openings(sim.folder.path);
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(openings.count(), 1);
    EXPECT_EQ(sim.taps, Signals{real({8, 9})});
    EXPECT_EQ(sim.folder.read("data.59"), bytes_of(real({8, 9})));
    // The 2 are the command list and the log.
    EXPECT_EQ(sim.folder.names().size(), 500 + 59 + 2);  // the run deletes only the last of them
}

TEST(DataManager, LoadsWholeRecordsUpToHalfTheWorkArea) {
    List list;
    // Of the 6 rows half are for input, so the file of four samples is cut to three. The four
    // bytes after the second sample of the other file are no whole record and are dropped.
    list.add("dim", {6});
    list.tap("short");
    list.tap("long");
    Simulation sim;
    sim.folder.write("short", bytes_of(real({1, 2})) + "half");
    sim.folder.write("long", bytes_of(real({1, 2, 3, 4})));
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.taps, (Signals{real({1, 2}), real({1, 2, 3})}));
}

// Its bytes would lie behind the samples, where no check of the file's numbers looks.
TEST(DataManager, LeavesARecordCutShortOutOfTheWorkArea) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Simulation sim;
    sim.folder.write("short", bytes_of(real({1, 2})) + std::string(reinterpret_cast<const char*>(&nan), 4));
    List list;
    list.tap("short");
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.taps, Signals{real({1, 2})});
    // Goes through the whole work area and not only the loaded rows, since the stray NaN would lie
    // just behind them.
    for (const Sample x : sim.executor.run.a.rows(0, sim.executor.run.a.maxarray()))
        ASSERT_TRUE(std::isfinite(x.re) && std::isfinite(x.im));
}

TEST(DataManager, ReportsAnInputThatCannotBeHad) {
    List list;
    add_to_i(list, out(), in("x"), 1);
    Simulation sim;
    sim.folder.write("x", bytes_of(real({std::numeric_limits<float>::quiet_NaN()})));
    EXPECT_EQ(sim.run(list), (Errors{Error::file_failed, Error::input_missing}));
    EXPECT_EQ(sim.desktop.messages.at(0),
              "Unexpected error:  'noinput' in exec for command: lets.  'errortrapped' = -1");

    List saving;
    saving.feed("", {real({1})});
    saving.tap("");
    saving.add("save", {in("x"), "data"});
    sim.folder.write("x", bytes_of(real({std::numeric_limits<float>::infinity()})));
    sim.folder.write("DATA.SAV", "earlier results");
    EXPECT_EQ(sim.run(saving), (Errors{Error::file_failed, Error::input_missing}));
    // The input must be fetched before the output is opened, or the earlier results would be lost
    // for nothing.
    EXPECT_EQ(sim.folder.read("DATA.SAV"), "earlier results");

    List section;
    section.serial([&] { section.tap("x"); });
    // The run before has deleted x, so nothing unreadable is found here: file_failed is not
    // logged, and the flag is 0 instead of -1.
    EXPECT_EQ(sim.run(section), Errors{Error::input_missing});
    EXPECT_THAT(sim.desktop.messages.at(0), HasSubstr("command: tap .  'errortrapped' =  0"));
}

TEST(DataManager, ReportsAnOutputThatCannotBeKept) {
    List list;
    list.feed("no/folder", {real({1})});
    Simulation sim;
    EXPECT_EQ(sim.run(list), (Errors{Error::file_failed, Error::output_not_written}));

    // The serial section keeps its arrays in the state rows, where 2048 samples miss by one row.
    // The log tells the number, and dim with 2048 rows then makes the same section pass.
    List section;
    section.serial([&] { section.feed("x", {Signal(2048)}); });
    EXPECT_EQ(sim.run(section),
              (Errors{Error::state_rows_exhausted, Error::state_too_small, Error::output_not_stored}));
    EXPECT_THAT(sim.log(), HasSubstr("this many more rows make room for the state that did not fit: 1\r\n"));

    List enlarged;
    enlarged.add("dim", {0, 2048});
    enlarged.serial([&] { enlarged.feed("x", {Signal(2048)}); });
    EXPECT_EQ(sim.run(enlarged), Errors{});
}

}  // namespace
}  // namespace vorlan::test
