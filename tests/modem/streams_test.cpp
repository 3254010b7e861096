/*
 * Checks the commands that walk through a block sample by sample, collect samples in a file, and
 * cut a stream into blocks of another length. The tests are about what such a command keeps
 * between passes: mostly they feed a block or a value per pass and compare the taps and watched
 * variables with a trace by hand. A flag of 1 makes a command start afresh, and one that continues
 * without it is expected to fail. The tests named Collectors run without the serial mode; the
 * others run in both.
 */
#include <numeric>
#include <utility>

#include "both_modes.h"
#include "support/failing_disk.h"

namespace vorlan::test {
namespace {

using Streams = InBothModes;
RUN_IN_BOTH_MODES(Streams);

Signal ramp(int length) {
    std::vector<float> values(length);
    std::iota(values.begin(), values.end(), 1);
    return real(values);
}

TEST_P(Streams, EachWalkerKeepsItsOwnBlock) {
    List list;
    const Var end = list.empty_var("end"), other_end = list.var("other");
    list.add("dim", {0, 4});  // room for two positions and two outputs, but for no block
    list.feed("x", {{{1, -1}, {2, -2}, {3, -3}}});
    list.feed("y", {ramp(4096)});
    if (serial()) list.add("sp");
    list.passes(4, [&](Var load) {
        list.add("b2sp", {out(), in("x"), load, end.index}).tap();
        list.add("b2sp", {out(), in("y"), load, other_end.index}).tap();
        list.watch(end);
    });
    // The fourth pass asks x for a fourth sample: that walker gives an empty output and an error,
    // while the one on y goes on. `end` turns 1 together with the last sample, not one pass later.
    EXPECT_EQ(sim.run(list), Errors{Error::no_data});
    EXPECT_FALSE(sim.failed());
    EXPECT_EQ(sim.taps,
              (Signals{{{1, -1}}, real({1}), {{2, -2}}, real({2}), {{3, -3}}, real({3}), {}, real({4})}));
    EXPECT_EQ(sim.watched, (Values{0, 0, 1, 1}));
}

TEST_P(Streams, WalksTheBlockAsItWasWhenLoaded) {
    List list;
    const Var end = list.var("end"), load = list.var("load");
    list.passes(4, [&](Var) {
        list.feed("x", {real({1, 2}), real({3, 4}), real({5, 6}), real({7, 8})});
        list.feed(load, {1, 0, 1, 0});
        if (serial()) list.add("sp");
        list.add("b2sp", {out(), in("x"), load, end.index}).tap();
        if (serial()) list.add("spnd");
    });
    // The file changes in each pass, but the second output is 2 from the block loaded in the
    // first. In serial mode the section ends within the pass and the loaded block is lost with it,
    // so the second pass fails and the third, which would load again, adds no output.
    EXPECT_EQ(sim.run(list), serial() ? Errors{Error::block_not_loaded} : Errors{});
    EXPECT_EQ(sim.joined_taps(), serial() ? real({1}) : real({1, 2, 5, 6}));
}

TEST_P(Streams, AWalkerNeedsAFileThatCanBeRead) {
    const auto loading = [](const char* name) { return new_list().add("b2sp", {out(), in(name), 1, 0}); };
    List empty = loading("missing");
    // A missing file counts as an empty block: no error, but the variable dnr becomes 1.
    empty.watch({0, "dnr"});
    EXPECT_EQ(sim.run(empty), Errors{});
    EXPECT_EQ(sim.watched, Values{1});

    EXPECT_EQ(sim.run(loading("")), Errors{Error::no_file_name});
    std::filesystem::create_directory(sim.folder.path / "folder");
    EXPECT_THAT(sim.run(loading("folder")), ::testing::IsSupersetOf({Error::file_failed, Error::no_data}));
}

TEST(Collectors, OutputWhatHasReachedTheFileInGroups) {
    List list;
    const Var flush = list.var("flush"), reset = list.var("reset");
    list.passes(6, [&](Var) {
        list.feed(flush, {0, 0, 1, 0, 0, 1});
        list.feed(reset, {1, 0, 0, 0, 1, 0});
        list.feed("", {real({1, 2, 3}), real({4, 5, 6}), real({7, 8, 9}), real({10}), {{11, -1}}, {}});
        list.add("cltd", {out("all"), in(), 4, flush, reset}).tap();
        // Without this feed the tap would not show what is on the disk.
        list.feed("", Signals(6));  // so that the next tap reads the file
        list.tap("all");
    });
    Simulation sim;
    sim.folder.write("all", "an older file");
    EXPECT_EQ(sim.run(list), Errors{});

    Signals outputs_and_files;
    // With groups of 4, three samples stay in memory, six put four into the file, and a flush
    // writes all nine. The tenth is still waiting when the fifth pass resets the collector, and is
    // dropped. The last pass has no input but flushes the new sample. The older file is gone from
    // the first pass on.
    for (const Signal& all : Signals{{}, ramp(4), ramp(9), ramp(9), {}, {{11, -1}}}) {
        outputs_and_files.insert(outputs_and_files.end(), 2, all);
    }
    EXPECT_EQ(sim.taps, outputs_and_files);
}

TEST_P(Streams, CollectsTheSamplesThatAControlSignalHas) {
    List list = new_list();
    const Var x = list.var("x");
    list.passes(4, [&](Var first_pass) {
        // A pass in which the variable has no value adds no sample, not a zero.
        list.feed(x, {1, std::nullopt, 2, 3});
        list.add("cltc", {out("all"), x.index, 0, 0, first_pass}).tap();
    });
    list.add("spnd").tap("all");
    EXPECT_EQ(sim.run(list), Errors{});
    // In serial mode the outputs stay empty and the samples are in the file after spnd; otherwise
    // each pass puts out the collection so far.
    EXPECT_EQ(sim.taps, serial() ? (Signals{{}, {}, {}, {}, ramp(3)})
                                 : (Signals{ramp(1), ramp(1), ramp(2), ramp(3), ramp(3)}));
}

TEST(Collectors, NoticeWhatOtherCommandsDoToTheirFile) {
    List list;
    const Var x = list.var("x");
    list.passes(5, [&](Var first) {
        list.feed(x, {1, std::nullopt, 2, std::nullopt, std::nullopt});
        list.add("cltc", {out("all"), x.index, 2, 0, first});
        list.tap();
        list.feed("", Signals(5));  // so that the next tap reads the file
        list.tap("all");
        // Runs after the taps, so the next pass is the first to meet these contents. The 7s are
        // gone in the second pass, when no group is complete yet. Once 1 and 2 have been written,
        // the collector puts out the 8 and then the 9 that it finds in the file.
        list.feed("all", {real({7, 7, 7}), {}, real({8}), real({9}), {}});
    });
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.taps,
              (Signals{{}, {}, {}, {}, ramp(2), ramp(2), real({8}), real({8}), real({9}), real({9})}));
}

TEST_P(Streams, ACollectionOutgrowsABlockUpToTheLargestCount) {
    for (const bool control_signal : {false, true}) {
        List list = new_list();
        const Var k = list.var("k"), reset = list.var("reset", 1), flush = list.var("flush");
        const auto collect = [&] {
            if (control_signal) return list.add("cltc", {out("all"), k.index, 100, flush, reset});
            return list.add("c2d", {out(), k.index}).add("cltd", {out("all"), in(), 100, flush, reset});
        };
        list.loop(k, 1, 32768, 1, [&] {
            // Flushes at 32767, so that the file is complete there, and again at 32768, the one
            // sample too many.
            list.when(k, ">", 32766, [&] { list.let(flush, 1); });
            collect();
            list.let(reset, 0);
            list.when(k, "=", 32767, [&] {
                list.tap();
                // Signals to the hook below that the file is ready, before the next sample ends
                // the run with an error.
                list.add("beep");
            });
        });

        std::string file;
        // Set anew for each run, as it refers to the `file` of this round. Taking the beeps back
        // to 0 makes it read the file once for each signal.
        sim.desktop.on_yield = [&] {
            if (std::exchange(sim.desktop.beeps, 0) > 0) file = sim.folder.read("all");
        };
        EXPECT_EQ(sim.run(list), Errors{Error::output_too_long});
        // The output is limited to a block of 4096 samples, though the file holds 32,767.
        EXPECT_EQ(sim.taps, Signals{ramp(serial() ? 0 : 4096)});
        const Signal all = ramp(32767);
        EXPECT_TRUE(file ==
                    std::string_view(reinterpret_cast<const char*>(all.data()), 32767 * sizeof(Sample)));
    }
}

// Opening a file in each pass would take at least 3000 calls for the two collectors. With groups
// of 500 and 700 they have just 3 and 2 full groups to write.
TEST_P(Streams, CollectorsDoNotOpenOrDeleteAFileInEveryPass) {
    List list = new_list();
    const Var x = list.var("x");
    list.passes(1500, [&](Var first_pass) {
        list.add("cltc", {out("a"), x.index, 500, 0, first_pass});
        list.add("cltc", {out("b"), x.index, 700, 0, first_pass});
    });
    int calls = 0;
    FailingDisk files([&](const FileOperation& operation) {
        calls += operation.kind == FileOperation::open || operation.kind == FileOperation::remove;
        // Lets the operation go ahead; this disk is used for counting alone.
        return false;
    });
    Simulation counted(files);
    EXPECT_EQ(counted.run(list), Errors{});
    EXPECT_LT(calls, 50);
}

TEST_P(Streams, CollectorsReportWhatTheyCannotDo) {
    outputs("cltd", {-1, 0, 1}, {ramp(1)}, {Error::state_size});
    outputs("cltd", {1, 0, 0}, {ramp(1)}, {Error::no_state});
    // A folder is in the way of the output file.
    std::filesystem::create_directory(sim.folder.path / "y");
    outputs("cltd", {1, 0, 1}, {ramp(1)}, {Error::cannot_open});
}

class Reblocking : public InBothModes {
protected:
    Errors reblock(int length, const Signals& inputs, const Values& resets = {1}) {
        List list = new_list();
        const Var needs_input = list.empty_var("needs"), reset = list.var("reset");
        Values flags = resets;
        // Pads with zeros, so by default the first pass resets and the others continue.
        flags.resize(inputs.size(), 0);
        list.passes(static_cast<int>(inputs.size()), [&](Var) {
            list.feed(reset, flags);
            list.feed("", inputs);
            list.add("rblk", {out(), in(), length, needs_input.index, reset}).tap();
            list.watch(needs_input);
        });
        return sim.run(list);
    }
};
RUN_IN_BOTH_MODES(Reblocking);

TEST_P(Reblocking, TakesAnInputOnlyAfterAskingForIt) {
    const Signal ignored = real({-1, -1, -1, -1});
    // The first input leaves 5 and 6 in the queue. The second pass finds too few for a block, puts
    // out nothing and asks, so the third input is taken and 5 to 8 follow. An input that was not
    // asked for is never seen, and the flag rises after a failed attempt, not as soon as the queue
    // runs low.
    EXPECT_EQ(reblock(4, {ramp(6), ignored, real({7, 8, 9, 10, 11, 12}), ignored, ignored}), Errors{});
    EXPECT_EQ(sim.taps, (Signals{ramp(4), {}, real({5, 6, 7, 8}), real({9, 10, 11, 12}), {}}));
    EXPECT_EQ(sim.watched, (Values{0, 1, 0, 0, 1}));

    EXPECT_EQ(reblock(8, {ramp(3), real({4, 5, 6}), real({7, 8, 9})}), Errors{});
    EXPECT_EQ(sim.taps, (Signals{{}, {}, ramp(8)}));
}

TEST_P(Reblocking, AResetMayMakeTheQueueSmaller) {
    EXPECT_EQ(reblock(2, {ramp(9), real({20}), real({21})}, {1, 1}), Errors{});
    // The second reset discards 3 to 9, and 20 has to wait for 21.
    EXPECT_EQ(sim.taps, (Signals{ramp(2), {}, real({20, 21})}));
}

TEST_P(Reblocking, RefusesWhatItCannotHold) {
    // After a first input of one sample the queue holds three.
    EXPECT_EQ(reblock(2, {real({0}), ramp(4), {}}), Errors{});
    EXPECT_EQ(sim.joined_taps(), real({0, 1, 2, 3}));
    EXPECT_EQ(reblock(2, {real({0}), ramp(5)}), Errors{Error::output_too_long});

    // The nearest lengths outside 1 to 4096.
    for (const int length : {0, 4097}) EXPECT_EQ(reblock(length, {ramp(1)}), Errors{Error::bad_length});
    EXPECT_EQ(reblock(2, {ramp(1)}, {0}), Errors{Error::no_state});
}

}  // namespace
}  // namespace vorlan::test
