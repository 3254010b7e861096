// The user command, through the executor and the built library.
#include "commands/all_commands.h"
#include "support/simulation.h"

namespace vorlan::test {
namespace {

using ::testing::ElementsAre;

// The two messages of a failing user command, in the order in which they are shown.
const std::vector<std::string> user_failure = {"Error found in 'user' command",
                                               "Error Exit:  see messages in kelto.log"};

// The parameters, in their order.
struct User {
    Arg keyword;
    Arg output = "", input = "", second_input = "";
    // With a reset of 0 a command goes on from its state file, so a test of dlydd or intgc without
    // an earlier file must set it.
    Arg reset = 0, file = "line.sta";
    Arg y = 0, x1 = 0, x2 = 0;
    Arg bypass = 0, option = 0, initial = 0;
};

List& add(List& list, const User& u) {
    // The values are passed by position, so this order has to match what the user command expects.
    // Returning the list lets a caller append a tap or a watch.
    return list.add("user", {u.keyword, u.output, u.input, u.second_input, u.reset, u.file, u.y, u.x1, u.x2,
                             u.bypass, u.option, u.initial});
}

// The delay travels in option. The reset is an Arg so that it can be a variable, such as the one
// that marks the first pass.
User dlydd(double delay, const Arg& reset) {
    return {.keyword = "dlydd", .output = out("y"), .input = in("x"), .reset = reset, .option = delay};
}

void expect_failure(Simulation& sim, const List& list) {
    // No trapped error is expected: the library reports the failure itself, and the messages are
    // the whole sign of it.
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.desktop.messages, user_failure);
}

TEST(Addd, SumsOverTheLengthOfTheFirstInput) {
    for (const bool serial : {false, true}) {
        List list;
        // Built once and used both plainly and inside a serial block, where the result must be the
        // same.
        const auto body = [&] {
            list.feed("p", {{{1, 2}, {3, 4}}});
            list.feed("q", {{{10, 20}, {30, 40}, {50, 60}}});
            // The keyword is accepted with a leading blank and in mixed case. The third sample of
            // q has no partner in p and is left out.
            add(list, {" AddD", out("sum"), in("p"), in("q")});
            // Inputs without a name take the latest output, here sum, so 1 + 10 = 11 becomes 22.
            add(list, {"addd", out("twice"), in(), in()}).tap();
            list.tap("sum");
        };
        serial ? list.serial(body) : body();
        Simulation sim;
        EXPECT_EQ(sim.run(list), Errors{});
        EXPECT_EQ(sim.taps, (Signals{{{22, 44}, {66, 88}}, {{11, 22}, {33, 44}}}));
    }
}

TEST(Addd, FailsOnAShortSecondInputAnOverflowOrAMissingOutput) {
    const struct {
        Signal second;
        Arg output;
    } cases[] = {{real({1}), out()}, {real({1, 3e38F}), out()}, {real({1, 2}), ""}};
    // The second input is one sample short, or 3e38 + 3e38 exceeds the largest float of about
    // 3.4e38, or there is no output name. The tap behind the command must never be reached.
    for (const auto& [second, output] : cases) {
        List list;
        list.feed("q", {second});
        list.feed("p", {real({1, 3e38F})});
        add(list, {"addd", output, in("p"), in("q")}).tap();
        Simulation sim;
        expect_failure(sim, list);
        EXPECT_EQ(sim.taps, Signals{});
    }
}

TEST(Dlydd, DelaysAcrossBlocksOfAnyLength) {
    // The smallest normal float, the largest in magnitude and 2^24 - 1, which needs all 24 bits:
    // they must pass through the state file's text unchanged.
    const Sample tiny{1.17549435e-38F, 0.1F}, huge{-3.40282347e38F, 16777215};
    List list;
    list.passes(4, [&](Var first) {
        // Blocks of 4, 0, 1 and 3 samples against a delay of 3, so the line is passed over in
        // part, not at all and as a whole. The sign of the -3 makes no difference.
        list.feed("x", {{{1, -1}, tiny, huge, {4, -4}}, {}, {{5, -5}}, {{6, -6}, {7, -7}, {0.5, -8}}});
        add(list, dlydd(-3, first)).tap();
    });
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.taps, (Signals{{{}, {}, {}, {1, -1}}, {}, {tiny}, {huge, {4, -4}, {5, -5}}}));
    // The three samples still waiting, as a ring. After 8 samples the position is 8 mod 3 = 2,
    // counted from 0, and that place holds the oldest, {6, -6}.
    EXPECT_THAT(sim.folder.lines("line.sta"), ElementsAre("7", "-7", ".5", "-8", "6", "-6", "2", "0"));
}

TEST(Dlydd, LeavesTheStateFileAloneWithoutInput) {
    List list;
    // Without samples there is nothing to delay, so even a missing state file is no failure here,
    // although the reset is 0.
    list.feed("x", {{}});
    add(list, dlydd(2, 0)).tap("y");
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_FALSE(sim.failed());
    EXPECT_EQ(sim.taps, Signals{Signal{}});
    EXPECT_FALSE(sim.folder.exists("line.sta"));
}

TEST(Dlydd, GoesOnFromAnEarlierRunsFileInAnyLetterCase) {
    List list;
    list.feed("x", {real({9})});
    add(list, dlydd(2, 0)).tap();
    Simulation sim;
    // The position 1 selects the second pair, {30, -0.25}, which comes out and gives its place to
    // {9, 0}; the position then wraps to 0. Blanks, a plus sign and an exponent are accepted, and
    // lines beyond the sixth are dropped.
    sim.folder.write("LINE.STA", "1\n2\n +3E+01 \n-.25\n1\n7\nmore than is needed");
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.taps, (Signals{{{30, -0.25}}}));
    EXPECT_THAT(sim.folder.lines("LINE.STA"), ElementsAre("1", "2", "9", "0", "0", "0"));
}

TEST(Dlydd, RefusesABadStateFileAndKeepsIt) {
    List list;
    list.feed("x", {real({1})});
    add(list, dlydd(1, 0));
    Simulation without_file;
    expect_failure(without_file, list);

    // Too few lines, an empty line, trailing characters, not a number, too large for a double or
    // for a float, and positions outside the ring. With a delay of 1 the one valid position is 0.
    for (const char* text :
         {"", "1\n2\n0\n", "1\n\n0\n0\n", "1\n2x\n0\n0\n", "1\n2\n0\nnan\n", "1e999\n2\n0\n0\n",
          "1e39\n2\n0\n0\n", "1\n2\n1\n0\n", "1\n2\n-1\n0\n", "1\n2\n1e10\n0\n"}) {
        SCOPED_TRACE(text);
        Simulation sim;
        sim.folder.write("line.sta", text);
        expect_failure(sim, list);
        // The refused file must stay byte for byte, so that nothing is lost by the attempt.
        EXPECT_EQ(sim.folder.read("line.sta"), text);
    }
}

TEST(Addc, AnInputWithoutAValueLeavesTheOutputWithoutOne) {
    List list;
    const Var x1 = list.var("x1"), x2 = list.var("x2"), y = list.empty_var("y");
    list.passes(4, [&](Var) {
        list.feed(x1, {0.1, std::nullopt, 1, 1});
        list.feed(x2, {0.2, 1, -5, std::nullopt});
        // The command gets the indices of the variables, not their values, which is how it can
        // write to y.
        add(list, {.keyword = "addc", .y = y.index, .x1 = x1.index, .x2 = x2.index}).watch(y);
    });
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.watched, (Values{0.1 + 0.2, std::nullopt, -4, std::nullopt}));
    // The last pass takes away y's mark of having a value, but the number from the third pass, 1 -
    // 5 = -4, is still stored.
    EXPECT_EQ(sim.value(y), -4);
}

TEST(Intgc, AccumulatesFromItsInitialValueThroughItsStateFile) {
    List list;
    const Var y = list.var("y"), x = list.var("x");
    list.passes(4, [&](Var first) {
        list.feed(x, {2, std::nullopt, -8, 1. / 3});
        add(list,
            {.keyword = "intgc", .reset = first, .y = y.index, .x1 = x.index, .option = 0.5, .initial = 10});
        list.watch(y);
    });
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    // Starting from 10 with a factor of 0.5: 10 + 1 = 11, then no input and no output, 11 - 4 = 7,
    // and 7 + 1/6. The pass without a value leaves the sum as it was.
    EXPECT_EQ(sim.watched, (Values{11, std::nullopt, 7, 7 + 1. / 6}));
    EXPECT_THAT(sim.folder.lines("line.sta"), ElementsAre("7.16666666666667", "0"));

    List later;
    later.var("x", 3);
    sim.folder.write("line.sta", "1\n42\n");
    // Without a reset the sum comes from the file: 1 + 2 * 3 = 7. The second line, 42, is carried
    // over unchanged.
    EXPECT_EQ(sim.run(add(later, {.keyword = "intgc", .option = 2})), Errors{});
    EXPECT_THAT(sim.folder.lines("line.sta"), ElementsAre("7", "42"));
}

TEST(User, ABypassOfExactlyOneSkipsEvenTheKeyword) {
    List list;
    list.feed("x", {real({1})});
    add(list, {.keyword = "nonsense", .output = out("y"), .input = in(), .bypass = 1}).tap();
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_THAT(sim.desktop.messages, ElementsAre());
    EXPECT_EQ(sim.taps, Signals{Signal{}});

    // The list now holds both commands. The first is still skipped, and 0.999 does not count as a
    // bypass, so the second fails on its keyword.
    expect_failure(sim, add(list, {.keyword = "nonsense", .bypass = 0.999}));
}

TEST(User, SeesNothingOfAnEarlierCommandsParameters) {
    List list;
    const Var x = list.var("x", 4);
    add(list, {.keyword = "addc", .bypass = 1});
    // Cuts off bypass, option and initial. If the bypass of 1 from the command before were still
    // seen, x would stay 4; as all three indices are 0, it becomes 4 + 4 = 8.
    add(list, {.keyword = "addc"}).commands.back().param.resize(9);
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.value(x), 8);
}

TEST(User, BadParametersEndTheRunWithTheLibrarysMessageAlone) {
    const User cases[] = {
        {.keyword = "add"},
        dlydd(0.5, 1),
        dlydd(32767, 1),
        dlydd(1e9, 1),
        {.keyword = "addc", .y = 2},
        {.keyword = "addc", .x1 = -1},
        {.keyword = "addc", .x2 = 1e9},
        {.keyword = "addc", .x1 = 1, .x2 = 1},  // overflows
        {.keyword = "intgc"},                   // has no state file
        {.keyword = "intgc", .reset = 1, .x1 = 1, .option = 2},
    };
    // Index 0 is y and 1 is huge, so 2 and -1 are out of range, and both 1e308 + 1e308 and 2 *
    // 1e308 overflow. The delays fail for being fractional or too long.
    for (const User& user : cases) {
        SCOPED_TRACE(&user - cases);
        List list;
        const Var y = list.var("y", 5);
        list.var("huge", 1e308);
        list.feed("x", {real({1})});
        Simulation sim;
        expect_failure(sim, add(list, user));
        // A failing command must not have written anything before it gave up: neither the variable
        // nor a state file.
        EXPECT_EQ(sim.value(y), 5);
        EXPECT_FALSE(sim.folder.exists("line.sta"));
    }
}

TEST(User, RowsThatADimTookAwayAreOutOfRange) {
    List list;
    list.feed("x", {Signal(100)});
    // The signal of 100 samples was made under a larger dimension. Its rows lie beyond the new
    // limit of 64, so the command must refuse them although its own parameters are valid.
    list.add("dim", {64});
    Simulation sim;
    expect_failure(sim, add(list, dlydd(1, 1)));
}

TEST(User, TheRunMayBeHaltedWhileTheLibraryShowsItsMessage) {
    struct ImpatientUser : RecordingDesktop {
        void message_box(std::string_view text) override {
            RecordingDesktop::message_box(text);
            // Halts from inside the message, while the library's call is still on the stack. The
            // run must then end once, and the second message must not follow.
            executor.zexec(ExecMode::halt);
        }
        Executor executor{{*this, VORLAN_PROGRAM_FOLDER}, all_commands()};
    } desktop;

    const TemporaryFolder folder;
    folder.write("a.RUN", List().add("user").bytes());
    desktop.executor.run.runfile = folder.path / "a.RUN";
    desktop.executor.zexec(ExecMode::start);
    EXPECT_THAT(desktop.messages, ElementsAre(user_failure.front()));
    EXPECT_THAT(desktop.states, ElementsAre(RunState::complete));
}

}  // namespace
}  // namespace vorlan::test
