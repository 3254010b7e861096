// Lists that use every kind of file, with each of their file operations failing in turn.
#include "support/failing_disk.h"

#include <algorithm>
#include <map>

#include "support/simulation.h"

namespace vorlan::test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// These 24 bytes read as three whole samples of two floats each, so leftovers of an earlier run
// can pass for a real array.
const std::string old_array = "8 bytes.and 8 more bytes";

// What a run leaves behind for comparison: the tapped signals, the watched values and the bytes of
// each file by its name.
struct Results {
    Signals taps;
    Values watched;
    Files files;
};

// A test fills the list and then calls fail_each_operation. That runs the list once undisturbed,
// to count the file operations and to keep the results as the reference, and then once for each
// operation that is to fail, alone or with all that follow it. A failed run must name its cause,
// and a run that does not fail must give the reference results.
class FailingDisks : public ::testing::Test {
protected:
    // The files are those that lie in the folder before each run.
    void fail_each_operation(Files files = {}) {
        files[std::string(log_name)] = "The log of an earlier run.\r\n";
        lay_out(files);
        int operations = 0;
        // The counter goes up with each operation and is never below 0, so this choice counts
        // without letting anything fail.
        const Results undisturbed = run([&](const FileOperation&) { return ++operations < 0; });
        ASSERT_EQ(sim.errors(), Errors{}) << sim.log();
        ASSERT_THAT(sim.desktop.messages, ::testing::IsEmpty());
        RecordProperty("operations", operations);

        for (const bool for_good : {false, true}) {
            // The loop stops at the first operation that breaks an expectation, since the later
            // ones would mostly repeat the same report.
            for (int first = 0; first < operations && !HasFailure(); ++first) {
                lay_out(files);
                int next = 0;
                // With first = 2, operations 0 and 1 succeed. After that either only number 2
                // fails, or number 2 and each one after it.
                const Results results =
                    run([&](const FileOperation&) { return for_good ? next++ >= first : next++ == first; });
                // Until its first failure the run repeats the undisturbed one, so operation number
                // first is reached and the list of failures is not empty.
                const FileOperation failure = disk.failures.at(0);
                SCOPED_TRACE(::testing::Message() << (for_good ? "from" : "only") << " operation " << first
                                                  << ", of kind " << failure.kind << " on " << failure.path);
                if (sim.failed()) {
                    EXPECT_TRUE(shown(log_failure) || cause_named()) << sim.log();
                } else {
                    expect_same(results, undisturbed);
                }

                SCOPED_TRACE("in the next run");
                // The folder is not laid out again. The run starts from whatever the failed one
                // left there and must still give the reference results, so half-written files may
                // not mislead it.
                expect_same(run(nullptr), undisturbed);
            }
        }
    }

    // The array files are written out there, and read again afterwards.
    void pause() {
        // Each pass through this feed uses up one signal. Eight are enough for the longest use,
        // the 2 * 4 passes in Collections.
        list.feed("", Signals(8, real({1, 2})));
        list.add("pltd", {in(), "real", 1, 0, "auto"});
    }

    List list;

private:
    static constexpr std::string_view log_failure = "*** Cannot Write To Log File ***";

    void lay_out(const Files& files) {
        for (const std::string& name : sim.folder.names()) fs::remove(sim.folder.path / name);
        for (const auto& [name, bytes] : files) sim.folder.write(name, bytes);
    }

    // Runs the list to its end, through every pause, and collects the results. The failures are
    // cleared first, so that the entry at 0 belongs to this run.
    Results run(FailingDisk::Choice fails) {
        disk.fails = std::move(fails);
        disk.failures.clear();
        for (sim.start(list); sim.executor.active();) sim.resume();
        // Files must be closed on the error paths too, and this holds for every run, not only for
        // the undisturbed one.
        EXPECT_EQ(disk.open_files, 0);

        Results results{sim.taps, sim.watched, {}};
        for (const std::string& name : sim.folder.names()) {
            // The command list is the input of the run and not one of its results.
            if (name != "Test.RUN") results.files[name] = sim.folder.read(name);
        }
        return results;
    }

    // Both results are taken by value because the allowances below erase entries from them.
    void expect_same(Results results, Results expected) const {
        for (const auto& [kind, path] : disk.failures) {
            // A removal that failed can leave a file behind without making the run wrong. This is
            // forgiven only for a file that the undisturbed run does not leave; one that it does
            // leave must still match in its bytes.
            if (kind == FileOperation::remove && !expected.files.contains(path.filename()))
                results.files.erase(path.filename());
        }
        if (shown(log_failure)) {  // only the closing entry is lost
            for (Results* either : {&results, &expected}) either->files.erase(std::string(log_name));
        }
        EXPECT_EQ(results.taps, expected.taps);
        EXPECT_EQ(results.watched, expected.watched);
        EXPECT_EQ(results.files, expected.files);
    }

    bool shown(std::string_view message) const { return std::ranges::count(sim.desktop.messages, message); }

    // The log names the file, except in the places that have another way to say what failed.
    bool cause_named() const {
        // When all operations fail from one point on, only the first failure counts as the cause,
        // since the others may follow from it.
        const FileOperation::Kind kind = disk.failures.at(0).kind;
        const fs::path& file = disk.failures.at(0).path;
        // Array files are the ones without an extension here. One that could not be read may show
        // only as a missing input of the next command.
        const bool after_bypass = !file.has_extension() && sim.errors() == Errors{Error::input_missing};
        const bool copying_header =
            kind == FileOperation::read && sim.errors() == Errors(2, Error::file_failed);
        if (after_bypass || copying_header) return true;
        // A failing state file is reported in a message box and a failing print file as a trapped
        // error with the command's name, so neither needs a log line with the file's name.
        if (file.extension() == ".sta") return shown("Error found in 'user' command");
        if (file.extension() == ".PRT") return contains(sim.log(), "trapped in command: prtd");
        return std::ranges::any_of(sim.folder.lines(log_name), [&](const std::string& line) {
            return (line.starts_with("Error 2100") || line.starts_with("Error 2400")) &&
                   contains(line.substr(line.rfind(':')), to_upper(file.stem().native()));
        });
    }

    // The simulation refers to the disk, so the disk must be declared first, to be built before it
    // and destroyed after it.
    FailingDisk disk;
    Simulation sim{disk};
};

TEST_F(FailingDisks, ArrayFiles) {
    list.feed("other", {real({7, 8})});
    list.passes(3, [&](Var) {
        list.feed("signal", {real({1, 2}), real({3, 4, 5}), real({6, 7})});
        list.add("gain", {out("twice"), in("other"), 2});
        list.tap("signal");
    });
    pause();
    list.add("add", {out("signal"), in("other"), in("twice")});
    list.tap("given");
    list.tap("absent");
    list.tap("signal");
    // Of the two names, given.0 lies in the folder from the start and fresh.0 does not exist yet.
    // The second del meets fresh.0 after it has been fed, so deletion is tried on an old, an
    // absent and a new array.
    list.add("del", {"given.0", "fresh.0"});
    list.tap("given.0");
    list.feed("fresh.0", {real({9})});
    list.add("del", {"fresh.0"});
    list.tap("other");
    list.tap("fresh.0");
    fail_each_operation({{"signal", old_array}, {"given.0", old_array}});
}

TEST_F(FailingDisks, InputsOfCommandsThatSkipThemselves) {
    list.feed("signal", {real({1, 2})});
    pause();
    list.feed("", {{}});
    list.add("save", {in("signal"), "kept"});
    list.add("gain", {out("skipped"), in("signal"), 2, 0, 1});
    list.feed("other", {real({3})});
    list.tap("skipped");
    list.feed("last", {real({4})});
    fail_each_operation();
}

TEST_F(FailingDisks, Collections) {
    const Var end = list.var("end"), level = list.var("level", 5);
    list.feed("signal", {real({1, 2, 3})});
    // The collections in the serial section are filled over three passes, so they depend on what
    // is kept from pass to pass. Those in the later loop meet a pause in each pass and have to
    // survive it.
    list.serial([&] {
        list.passes(3, [&](Var first) {
            list.add("b2sp", {out(), in("signal"), first, end.index});
            list.add("cltd", {out("stream"), in(), 2, end, first});
            list.add("cltc", {out("unfilled"), level.index, 10, 0, first});
        });
    });
    list.tap("stream");
    list.tap("unfilled");
    list.passes(2, [&](Var) {
        list.passes(4, [&](Var first) {
            list.add("cltc", {out("levels"), level.index, 2, 0, first}).tap();
            pause();
        });
    });
    fail_each_operation({{"stream", old_array}, {"unfilled", old_array}});
}

TEST_F(FailingDisks, SavedArraysVariablesAndMessages) {
    const Var level = list.var("level", 5), copy = list.var("copy");
    // Both files exist before each run, so there is something to remove, and the passes after it
    // build them anew.
    list.add("del", {"data.sav", "notes.log"});
    list.passes(2, [&](Var) {
        list.feed("", {Signal(1000, {0.25, -4}), real({1, 2})});  // more than one buffer of text
        list.add("save", {in(), "data", 1});
        list.add("msg", {2, "notes", "Level", level});
    });
    list.passes(2, [&](Var first) { list.add("load", {out(), "data", first, first}).tap(); });
    list.add("vsav", {"values"}).add("vsav", {"values", 1}).add("vrtv", {"values", "level", copy.index});
    list.watch(copy);
    list.add("msg", {3, "summary", "Done"}).add("msg", {1, "", "Done"});
    fail_each_operation({{"DATA.SAV", "9 9\r\n"}, {"notes.log", "old\r\n"}, {"VALUES.VAR", "old\r\n"}});
}

// The files form a chain: bqst writes analog, bqad turns it into digital, bqfr writes the response
// that load reads, and iir uses digital. A failed write may therefore show only in a later
// command. The taps alone are given beforehand.
TEST_F(FailingDisks, FilterDesigns) {
    list.add("bqst", {"analog", "butt", 3, 1, 1});
    list.add("bqad", {"digital", "analog", "bi", 1, 16, 1});
    list.add("bqfr", {"response", "analog", 4, 2, 1, 1, 0, 0, 1});
    list.add("load", {out(), "response.prm", 0, 1});
    list.add("iir", {out(), in(), 1, "digital", 1});
    list.add("fir", {out(), in(), 1, "taps", 1}).tap();
    fail_each_operation({{"taps.prm", "2\n1 0\n0 1\n"}});
}

TEST_F(FailingDisks, DeviceTablesAndOtherParameterFiles) {
    const Var gain = list.var("gain");
    list.add("nlcd", {"table", "device", 0, 0, 0, 1, 0, gain.index});
    // Both commands share one curve, so it has to suit both: its inputs ascend, as spln needs, and
    // its outputs are not 0, which salh would leave out.
    list.add("spln", {"spline", "curve"}).add("salh", {"ratio", "curve"});
    list.add("prbs", {out(), 8, 0, 1, "register"});
    list.add("map", {out(), in(), 1, "points"});
    // Each kind reads the table that one of the builders above has just written, so the builders
    // must come first.
    for (const auto& [kind, file] : {std::pair{"poly", "table"}, {"spln", "spline"}, {"ratl", "ratio"}})
        list.add("nlfn", {out(), in(), kind, 1, file, "i", "i", "sat", "sat"}).tap();
    fail_each_operation({{"device.dev", "' measured\n-6 -6 0\n0 -1 5\n3 0 9\n"},
                         {"curve.prm", "3\n.5 .5 .1\n1 .8 .2\n2 .9 .3\n"},
                         {"register.prm", "3 2\n1\n0\n0\n2\n3\n"},
                         {"points.prm", "2\n0 .3 0\n1 .9 0\n"}});
}

TEST_F(FailingDisks, PrintFilesAndTheExtensionsState) {
    // The second pass depends on the state that the first one left in line.sta, so the file is
    // both written and read.
    list.passes(2, [&](Var first) {
        list.feed("", {real({1, 2, 3}), real({4, 5, 6})});
        list.add("user", {"dlydd", out(), in(), "", first, "line.sta", 0, 0, 0, 0, 2}).tap();
    });
    list.add("prtd", {in(), "real", 1, 0, "auto", 0, 0, "file", "table"});
    fail_each_operation();
}

}  // namespace
}  // namespace vorlan::test
