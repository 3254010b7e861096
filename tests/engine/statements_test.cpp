/*
 * Checks the commands that compute, ask, loop, branch, work on arrays and show messages. Most
 * tests go through a table: each case builds a small command list, runs it in a fresh simulation
 * and compares the reported errors and the values that were watched or tapped along the way. An
 * error ends the run, so what a list would watch or tap after it does not appear.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include "support/simulation.h"

namespace vorlan::test {
namespace {

using std::numbers::pi;
using ::testing::ElementsAre;

// Marks a watched variable that had no value.
constexpr std::nullopt_t none = std::nullopt;

TEST(Let, ComputesAndRoundsToTheTargetsType) {
    // Halves go to the even neighbour: 3.5 becomes 4 and 50000.5 becomes 50000. Mod rounds its
    // operands first, so 7.5 mod 2 is 8 mod 2 = 0, and its result takes the sign of the left one.
    // Int rounds down, log gives -1000 for a negative number, and arctan takes the left operand as
    // the horizontal part and the right one as the vertical part. Without a tolerance the result
    // has to match exactly.
    const struct {
        const char* type;
        double left;
        const char* operation;
        double right, expected, tolerance = 0;
    } cases[] = {
        {"dnr", 2, "^", 10, 1024},
        {"dnr", 5, "-", 7, -2},
        {"inr", 7, "/", 2, 4},
        {"lnr", 100001, "/", 2, 50000},
        {"rnr", 1, "/", 3, 0.3333333432674408},
        {"dnr", -7, "MOD", 3, -1},
        {"dnr", 7.5, "mod", 2, 0},
        {"dnr", -2147483648.0, "mod", -1, 0},
        {"dnr", 0, "int", -2.5, -3},
        {"dnr", 0, "log", 100, 2},
        {"dnr", 0, "log", -5, -1000},
        {"dnr", 0, "ln", 2, std::numbers::ln2, 1e-15},
        {"dnr", 0, "pwr10", -2, 0.01, 1e-17},
        {"dnr", 0, "tan", pi / 4, 1, 1e-15},
        {"dnr", 0, "arctan", -1, static_cast<float>(-pi / 2)},
        {"dnr", -1, "arctan", 0, static_cast<float>(pi)},
        {"dnr", -1, "arctan", -1, -3 * pi / 4, 3e-7},
        {"dnr", 0, "q()", 3, std::erfc(3 / std::sqrt(2.0)) / 2, 4e-6},
        {"dnr", 0, "q()", -1, 0.841345, 5e-4},
        {"dnr", 0, "q()", 20, 6.119e-39, 1e-42},
        {"inr", 0, "pi", 0, 3},
    };
    for (const auto& c : cases) {
        List list;
        // The start value 99 is no expected result, so a let that stores nothing cannot pass.
        const Var x = list.var("x", 99, c.type);
        list.let(x, c.left, c.operation, c.right);
        Simulation sim;
        EXPECT_EQ(sim.run(list), Errors{}) << c.operation;
        EXPECT_NEAR(sim.value(x), c.expected, c.tolerance) << c.operation;
    }
}

TEST(Let, ReportsWhatItCannotCompute) {
    // An inr holds no more than 32767 and an rnr no more than a float, but 1e308 * 10 already
    // fails in the calculation, before the target's type matters. A divisor of 0.4 rounds to 0.
    // Log and arctan also refuse operands beyond single range, such as 1e39, although the target
    // is a double.
    const struct {
        const char* type;
        double left;
        const char* operation;
        double right;
        Error error;
    } cases[] = {
        {"inr", 0, "=", 40000, Error::variable_overflow},
        {"rnr", 0, "=", 1e39, Error::variable_overflow},
        {"inr", 1e308, "*", 10, Error::unexpected},
        {"dnr", 0, "sqrt", -1, Error::unexpected},
        {"dnr", 0, "ln", 0, Error::unexpected},
        {"dnr", -8, "^", 0.5, Error::unexpected},
        {"dnr", 1, "mod", 0.4, Error::unexpected},
        {"dnr", 0, "log", 1e39, Error::unexpected},
        {"dnr", 1e39, "arctan", 1, Error::unexpected},
        {"dnr", 1, "%", 1, Error::described},
        {"str", 0, "pi", 0, Error::described},
    };
    for (const auto& c : cases) {
        List list;
        list.let(list.var("x", 0, c.type), c.left, c.operation, c.right);
        EXPECT_EQ(Simulation().run(list), Errors{c.error}) << c.operation;
    }
}

TEST(Let, AnOperandWithoutAValueLeavesTheTargetWithout) {
    List list;
    const Var x = list.var("x", 5), nothing = list.empty_var("nothing");
    // The missing value is noticed before the operation is looked up, so even an unknown one gives
    // no error.
    list.let(x, nothing, "nonsense", 1);
    list.watch(x);
    list.let(x, 2);
    list.watch(x);
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.watched, (Values{none, 2}));
}

TEST(Let, JoinsTextsAndHandsOnTheirCompanions) {
    List list;
    // The last argument sets the number a text variable carries besides its text, which the checks
    // read with value().
    const Var source = list.text_var("source", "abcdefgh", 0);
    const Var copy = list.text_var("copy", "", 9), joined = list.text_var("joined", "", 9);
    // A plain copy hands on both text and number, so the 9 of copy becomes 0.
    list.let(copy, source);
    list.let(joined, "plain");
    // Texts are cut at 12 characters: 8 + 8 leaves "abcdefgh1234". Neither the literal before nor
    // the join changes the number of joined, which stays 9.
    list.let(joined, source, "+", "12345678");
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.variable(copy).strval.trimmed(), "abcdefgh");
    EXPECT_EQ(sim.value(copy), 0);
    EXPECT_EQ(sim.variable(joined).strval.trimmed(), "abcdefgh1234");
    EXPECT_EQ(sim.value(joined), 9);
}

TEST(Let, AsksTheUser) {
    List list;
    const Var x = list.empty_var("x");
    for (int question = 0; question < 3; ++question) {
        list.let(x, 0, "?", "gain");
        list.watch(x);
    }
    Simulation sim;
    // An empty answer keeps what the variable has, even if that is no value, and ".5 dB" is read
    // up to the end of its number.
    sim.desktop.answers = {"", ".5 dB", ""};
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.watched, (Values{none, 0.5, 0.5}));
    // The name shown is the right operand, filled up with blanks to 12 characters.
    const std::string head = "LET ?: VARIABLE NAME: gain        \r\n";
    const std::string tail = "\r\n\r\nChoose <CANCEL> to keep current value";
    EXPECT_EQ(sim.desktop.prompts.at(1), head + "NO VALUE CURRENTLY" + tail);
    EXPECT_EQ(sim.desktop.prompts.at(2), head + "CURRENT VALUE:  .5" + tail);
}

TEST(Var, RoundsNewVariablesButNotReinitialisedOnes) {
    List list;
    const Var n = list.var("n", 3.5, "inr");
    list.watch(n);
    // With the name set by hand this command gives the existing n a new value instead of declaring
    // another variable. That value is stored as it stands, so n holds 2.5 despite its integer
    // type.
    list.add("var", {Arg("0*", 2.5, "")}).commands.back().varnames = {"n"};
    list.watch(n);
    list.var("big", 40000, "inr");
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{Error::variable_overflow});
    EXPECT_EQ(sim.watched, (Values{4, 2.5}));
}

TEST(For, StepsUntilPastTheLimit) {
    // In integer loops the step is rounded as well: 2.5 becomes 2. A step of 0 counts as 1, and
    // -0.5, which would round to 0, counts as -1. If the start is already past the limit, the body
    // is skipped and the variable keeps the start value.
    const struct {
        const char* type;
        double start, limit, step;
        Values seen;  // in each pass, and after the loop
    } cases[] = {
        {"inr", 1, 3, 0, {1, 2, 3, 4}},         {"inr", 5, 1, 1, {5}},
        {"lnr", 2, 1, -0.5, {2, 1, 0}},         {"inr", 0, 5, 2.5, {0, 2, 4, 6}},
        {"dnr", 1, 0, -0.5, {1, 0.5, 0, -0.5}},
    };
    for (const auto& c : cases) {
        List list;
        const Var i = list.var("i", 0, c.type), inner = list.var("inner");
        list.loop(i, c.start, c.limit, c.step, [&] {
            // A complete inner loop in each pass shows that nested loops keep their progress apart
            // and that the inner one can start again.
            list.loop(inner, 1, 2, 1, [] {});
            list.watch(i);
        });
        list.watch(i);
        Simulation sim;
        EXPECT_EQ(sim.run(list), Errors{});
        EXPECT_EQ(sim.watched, c.seen);
    }
}

TEST(For, ReportsAnOverflow) {
    // The first pass steps from 1.9e9 to 2.9e9, beyond the largest 32-bit integer, 2147483647. A
    // limit of 3e9 does not fit the loop variable's type in the first place and gives a different
    // error.
    for (const auto& [limit, error] : {std::pair{2e9, Error::loop_overflow}, {3e9, Error::unexpected}}) {
        List list;
        list.loop(list.var("i", 0, "lnr"), 1.9e9, limit, 1e9, [] {});
        EXPECT_EQ(Simulation().run(list), Errors{error});
    }
}

TEST(If, ComparesNumbersOrTextsByTheLeftOperand) {
    // The three digits tell whether the relation holds when the left operand is less than, equal
    // to or greater than the right one.
    const std::pair<const char*, const char*> relations[] = {{"<", "100"},  {"<=", "110"}, {"=", "010"},
                                                             {">=", "011"}, {">", "001"},  {"<>", "101"}};
    // Numbers come first, then texts, both in the order less, equal, greater, so i % 3 picks the
    // digit. Texts compare by character code, which puts "B" before "a", and a text comes before a
    // longer one that starts with it.
    const std::pair<Arg, Arg> operands[] = {{1, 2}, {2, 2}, {3, 2}, {"B", "a"}, {"a", "a"}, {"ab", "a"}};
    for (const auto& [relation, holds] : relations) {
        for (int i = 0; i < 6; ++i) {
            List list;
            list.when(operands[i].first, relation, operands[i].second, [&] { list.add("beep"); });
            Simulation sim;
            sim.run(list);
            EXPECT_EQ(sim.desktop.beeps, holds[i % 3] - '0') << relation << ' ' << i;
        }
    }

    Simulation sim;
    EXPECT_EQ(sim.run(List().add("if", {1, "==", 1, 1})), Errors{Error::described});
    EXPECT_THAT(sim.log(), ::testing::HasSubstr("\r\ninvalid comparison (==)\r\n"));
}

TEST(Case, ChoosesInAWhileLoopUntilTheSelectorIsOutOfRange) {
    List list;
    const Var k = list.var("k", 1), n = list.var("n", 0, "inr"), word = list.text_var("word", "");
    // The limit of -5 would allow more passes; it is the error at k = -1 that ends the run.
    list.repeat_while(k, ">", -5, [&] {
        // The selector counts from 0, so k = 1 picks 11.5 and k = 0 picks 10.5. Stored in an inr
        // they become 12 and 10, the halves going to the even neighbour.
        list.add("case", {n.index, k, 10.5, 11.5});
        list.add("case", {word.index, k, "zero", "one"});
        list.watch(n);
        list.let(k, k, "-", 1);
    });
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{Error::described});
    EXPECT_THAT(sim.log(), ::testing::HasSubstr("parameter #2 out of range, value = -1\r\n"));
    EXPECT_EQ(sim.watched, (Values{12, 10}));
    EXPECT_EQ(sim.variable(word).strval.trimmed(), "zero");
}

TEST(Lets, CalculatesOverAnArray) {
    const Signal input = {{3, 4}, {-1, 2}, {0, 1}};
    const struct {
        std::vector<Arg> operation;
        Signal expected;
    } cases[] = {
        {{"i-q"}, real({-1, -3, -1})},
        {{"I/Q"}, real({0.75, -0.5, 0})},
        {{"rss"}, real({5, 2.236068F, 1})},
        {{"arctan"}, real({0.6435011F, -0.4636476F, 0})},
        {{"swiq"}, {{4, 3}, {2, -1}, {1, 0}}},
        {{"+", 5, 2, 0}, {{8, 4}, {4, 2}, {5, 1}}},
        {{"/", 0, 2, 1}, {{3, 2}, {-1, 1}, {0, 0.5}}},
        {{"^", 2, 3, 2}, {{9, 64}, {1, 8}, {0, 1}}},
        {{"ln", 0, 0, 2}, {{1.0986123F, 1.3862944F}, {-1000, 0.6931472F}, {-1000, 0}}},
        {{"abs", 1e300, 1e300}, {{3, 4}, {1, 2}, {0, 1}}},  // a function ignores the constants
        {{"chop", 1.7, -4}, {{-1, 2}, {0, 1}}},
        {{"chop", 2, 1e30}, {}},
        {{"pad", 1.5, 1}, {{0, 0}, {3, 4}, {-1, 2}, {0, 1}, {0, 0}}},
    };
    for (auto [operation, expected] : cases) {
        // The case is copied by the loop, so the arguments can be put in front without changing
        // the table; the operation's name is then at index 2.
        operation.insert(operation.begin(), {out(), in()});
        List list;
        list.feed("", {input});
        list.add("lets", operation).tap();
        Simulation sim;
        EXPECT_EQ(sim.run(list), Errors{});
        EXPECT_THAT(sim.joined_taps(), near(expected, 2e-7)) << operation[2].pstring.trimmed();
    }
}

// A function, "^" or "rss" may give more than a sample holds; the largest sample of the result's sign
// stands for it.
// A list that applies one lets operation to a single sample and taps the result.
List lets_on(Sample input, const std::vector<Arg>& operation) {
    std::vector<Arg> args = {out("y"), in()};
    args.insert(args.end(), operation.begin(), operation.end());
    List list;
    list.feed("", {{input}});
    list.add("lets", args).tap();
    return list;
}

TEST(Lets, StoresTheLargestSampleForAResultBeyondSingleRange) {
    constexpr float most = std::numeric_limits<float>::max();
    // A float ends near 3.4e38, so exp(88), about 1.7e38, is stored as it is while exp(100) is
    // not. For "^" the sign follows from the power even where the double overflows: (-1e38)^9 is
    // negative and (-1e38)^10 positive. The part left out by the choice keeps its input, as the -1
    // beside exp(709) does.
    const struct {
        Sample input;
        std::vector<Arg> operation;
        Sample expected;
    } cases[] = {
        {{100, 88}, {"exp", 0, 0, 2}, {most, static_cast<float>(std::exp(88.0))}},
        {{709, -1}, {"exp", 0, 0, 0}, {most, -1}},
        {{-3, 50}, {"pwr10", 0, 0, 1}, {-3, most}},
        {{308, 38}, {"pwr10", 0, 0, 2}, {most, static_cast<float>(1e38)}},
        {{1e20F, -1e20F}, {"^", 2, 3, 2}, {most, -most}},
        {{-1e38F, 1e-30F}, {"^", 9, -20, 2}, {-most, most}},  // beyond the double range as well
        {{-1e38F, -1e-30F}, {"^", 10, -21, 2}, {most, -most}},
        {{3e38F, 3e38F}, {"rss"}, {most, 0}},
    };
    for (const auto& [input, operation, expected] : cases) {
        Simulation sim;
        EXPECT_EQ(sim.run(lets_on(input, operation)), Errors{}) << operation[0].pstring.trimmed();
        EXPECT_EQ(sim.joined_taps(), Signal{expected}) << operation[0].pstring.trimmed();
    }
}

TEST(Lets, StoresNothingAfterAnError) {
    // Plain arithmetic is not cut to the largest sample: -100 * 1e38 is an error, and so is 2e19
    // squared, 4e38. Functions may pass the float range but not the double range, which exp leaves
    // between 709 and 710. Padding one sample with 4095 + 1 gives 4097, one more than fits. A
    // blank before the operation's name makes it unknown.
    const struct {
        std::vector<Arg> operation;
        Error error;
        Sample input = {-100, 0};
    } cases[] = {
        {{"i+q", 0, 0, 3}, Error::bad_option},
        {{" +"}, Error::bad_option},
        {{"pad", 4095, 1}, Error::output_too_long},
        {{"i/q"}, Error::unexpected},
        {{"sqrt"}, Error::unexpected},
        {{"*", 1e38}, Error::unexpected},
        {{"ssq"}, Error::unexpected, {2e19F, 2e19F}},
        {{"i*q"}, Error::unexpected, {2e19F, 2e19F}},
        {{"exp"}, Error::unexpected, {710, 0}},  // beyond the double range
        {{"pwr10"}, Error::unexpected, {309, 0}},
        {{"^", -0.5}, Error::unexpected, {0, 0}},
        {{"^", 0.5}, Error::unexpected, {-1e38F, 0}},
        {{"^", 10.5}, Error::unexpected, {-1e38F, 0}},
    };
    for (const auto& [operation, error, input] : cases) {
        Simulation sim;
        EXPECT_EQ(sim.run(lets_on(input, operation)), Errors{error}) << operation[0].pstring.trimmed();
        // The error ends the run before the tap, so not even an unchanged signal may be seen.
        EXPECT_EQ(sim.taps, Signals{});
    }
}

TEST(Msg, ComposesPiecesForFilesAndTheScreen) {
    List list;
    const Var total = list.var("total", 0.5), nothing = list.empty_var("nothing");
    const auto message = [&](int destination, bool dated) {
        // A piece ending in "~" is joined to the next without a blank and "$" ends the line, so
        // these pieces give "Total=.5 dB" and a second line for the variable without a value.
        std::vector<Arg> args = {destination, "notes", "Total~", "=~", total, "", "dB$", nothing};
        // The date flag has to be argument 21, so unused pieces are filled with empty texts up to
        // 20.
        args.resize(20, "");
        args.emplace_back(dated);
        list.add("msg", args);
    };
    message(2, false);
    message(3, false);
    message(2, true);
    message(1, false);
    message(0, true);
    list.add("beep");

    Simulation sim;
    sim.desktop.select_box(3);
    // The beep comes after the last message; pausing there keeps the run open, so the box can be
    // checked while it still shows the text.
    sim.desktop.on_yield = [&] { sim.executor.run.pausereq = sim.desktop.beeps == 1; };
    sim.start(list);

    const std::string first = "Total=.5 dB", second = "[VARIABLE HAS NO VALUE CURRENTLY] ";
    const std::string stamp = "03-07-2026   09:05:02";
    // The two messages to destination 2 share one heading, and only the dated one ends with the
    // time.
    EXPECT_THAT(sim.folder.lines("notes.log"),
                ElementsAre("", " Command List: test.run", first, second, "", first, second, stamp));
    EXPECT_THAT(sim.log(), ::testing::EndsWith("\r\n\r\n" + first + "\r\n" + second + "\r\n"));

    // Box 3 was selected before the run, yet the message has to appear in box 0 and box 3 has to
    // be hidden.
    const DisplayBox& box = sim.desktop.picPlot[0];
    EXPECT_TRUE(box.visible() && !sim.desktop.picPlot[3].visible());
    EXPECT_THAT(marks_of<Label>(box),
                ElementsAre(Label{{0, 0}, first, box.font()}, Label{{0, 200}, second, box.font()},
                            Label{{0, 400}, stamp, box.font()}));
}

TEST(Titl, SplitsTheTitlesAtTheSeparator) {
    // The character after the separator is dropped, normally the blank that joins the pieces.
    // After "%%~" there is no blank, so "lost" loses its first letter. A separator with nothing
    // after it becomes the lower title itself, and "$" has no special meaning here.
    const struct {
        std::vector<Arg> pieces;
        const char *upper, *lower;
    } cases[] = {
        {{"Run", 1, "%%", "Case~", "B"}, "Run 1", "CaseB"},
        {{"US$", "%%"}, "US$", "%%"},
        {{"%%~", "lost"}, "", "ost"},
        {{"alone"}, "alone", ""},
    };
    for (const auto& c : cases) {
        Simulation sim;
        sim.run(List().add("titl", c.pieces));
        EXPECT_EQ(sim.executor.run.plotspec.title1.trimmed(), c.upper);
        EXPECT_EQ(sim.executor.run.plotspec.title2.trimmed(), c.lower);
    }
}

TEST(Statements, RetiredOnesOnlyShowAMessage) {
    List list;
    const Var x = list.var("x", 3);
    // None of the three counts as an error, and the retired let function leaves its target
    // untouched.
    list.add("colr").add("scrn").let(x, 0, "fre", 0);
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_THAT(sim.desktop.messages, ElementsAre("COLR is no longer valid", "SCRN is no longer valid",
                                                  "LET fre is no longer supported"));
    EXPECT_EQ(sim.value(x), 3);
}

}  // namespace
}  // namespace vorlan::test
