/*
 * Checks the translator from source text to effect. One test compares the bytes that it writes;
 * those on the Translated fixture run the bytes in a Simulation and compare the lines that the
 * list logged; the others look at the line and text of the SourceError. The lists are written in
 * the shorthand of source(), where a command takes 3 lines and 3 more for each parameter, and the
 * expected line numbers follow from that.
 */
#include "trev/translator.h"

#include <bit>

#include "support/shorthand.h"
#include "support/simulation.h"

namespace vorlan::test {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Four parameters declare one variable: name, type, value and text. Here i and j start at 0 and x,
// whose type is left empty, at 2.5; the tests below rely on these values and on this order.
const std::string numbers =
    "var; str i; str integer; num; str; str j; str long; num; str; str x; str; num 2.5";
const std::string texts = "var; str s; str text; num 0; str abc";

std::string say(const std::string& pieces) {
    return "msg; num 2; str said; " + pieces;
}

// GoogleTest makes a new fixture for each test, and this one is itself a Simulation, so no test
// sees another's folder, variables or said.log.
class Translated : public ::testing::Test, public Simulation {
protected:
    // Runs the list and returns the lines that say() wrote.
    std::vector<std::string> said_by(const std::vector<std::string>& commands) {
        start_file(translate(source(commands), "demo", "1.0"));
        // Checked before the log is read, so that a list that failed shows its error and not just
        // missing lines.
        EXPECT_THAT(errors(), ElementsAre());

        std::vector<std::string> said;
        for (const std::string& line : folder.lines("said.log")) {
            if (!line.empty()) said.emplace_back(trim(line));
        }
        return said;
    }
};

TEST(Translator, WritesTheRecordsByteForByte) {
    // Pads to the 40 bytes of a slot; the argument must not be longer, or the subtraction would
    // wrap around.
    const auto slot = [](std::string bytes) { return bytes.append(40 - bytes.size(), '\0'); };
    const auto number = [](double x) { return std::string(std::bit_cast<std::array<char, 8>>(x).data(), 8); };

    const std::string bytes =
        translate("  ' a comment\r\n" +
                      source({"VAR; str Gain; str single; num -1.5e3; str note", "Size; in x; cout gain"}),
                  "longer_than_8", "2.7");

    EXPECT_EQ(bytes, "\3\0002.7"s + blanks(35) +                                                        //
                         slot("var \1\0\3\0longer_t"s) +                                                //
                         slot("\0\0Gain        rnr "s + number(-1500) + "note        ") +               //
                         slot("size\3\0\x12\0longer_t"s) + slot("in  " + number(0) + "x           ") +  //
                         slot("cout" + number(0) + "gain        ") + slot("str " + number(0) + blanks(12)));
}

// For i = 2 the inner loop takes j through 2 and 1, and the if drops the 2, which leaves "2 1".
// The last loop counts down from 1 to 0 by .5 and includes its limit. The name after next may
// differ in case or be left out.
TEST_F(Translated, LoopsAndBranchesNest) {
    EXPECT_THAT(said_by({
                    numbers,
                    "for; cout i; num 1; num 3",
                    "let; cout j; num; str =; num i",
                    "whil; num j; str >; num 0",
                    "if; num j; str <>; num 2",
                    say("num i; num j"),
                    "eif",
                    "let; cout j; num j; str -; num +1",
                    "wend",
                    "next; str I",
                    "for; cout x; num 1; num 0; num -.5",
                    say("num x"),
                    "next",
                }),
                ElementsAre("1 1", "2 1", "3 3", "3 1", "1", ".5", "0"));
}

// The third pass jumps from inside the if to a label further down, past the eif and before the
// say, so only 1 and 2 are logged.
TEST_F(Translated, GotoLeadsForwardAndBack) {
    EXPECT_THAT(said_by({
                    numbers,
                    "labl; str again",
                    "let; cout i; num i; str +; num 1",
                    "if; num i; str =; num 3",
                    "goto; str Done",
                    "eif",
                    say("num i"),
                    "goto; str again",
                    "labl; str done",
                }),
                ElementsAre("1", "2"));
}

// Unquoted, s and S give the variable's text, "abc s" after the let; quoted, "s" is the letter. As
// x is not a text variable, str x is the letter too, while num x is 2.5. The case command picks by
// position from 0, so 1 chooses "one".
TEST_F(Translated, AStrValueIsATextVariableUnlessItIsQuoted) {
    EXPECT_THAT(said_by({
                    numbers,
                    texts,
                    "let; cout s; str s; str +; str \" s\"",
                    say("str S; str \"s\"; str x; num x"),
                    "case; cout s; num 1; str zero; str one",
                    "if; str s; str =; str one",
                    say("str s"),
                    "eif",
                }),
                ElementsAre("abc s s x 2.5", "one"));
}

TEST_F(Translated, LetAsksByNameTakesAddressesAndCanBeBypassed) {
    // The answer must be queued before the list runs, since input_box takes the first one at once.
    desktop.answers = {"7"};
    EXPECT_THAT(said_by({
                    numbers,
                    "var; str empty; str double; num; str novalue",
                    "let; cout empty; num; str ?",
                    "let; cout j; num; str addr; num x",
                    "let; cout x; num; str =; num 9; num 1",
                    say("num empty; num j; num x"),
                }),
                ElementsAre("7 2 2.5"));
    EXPECT_THAT(desktop.prompts, ElementsAre(HasSubstr("VARIABLE NAME: empty")));
}

// The var inside the loop sets x back to 10 in each pass, which gives 10 + 1 and 10 + 2. Without
// the reset the second line would be 13.
TEST_F(Translated, DeclaringAVariableAgainResetsIt) {
    EXPECT_THAT(said_by({
                    numbers,
                    "for; cout i; num 1; num 2",
                    "var; str x; str; num 10",
                    "let; cout x; num x; str +; num i",
                    say("num x"),
                    "next",
                    texts,
                    say("str s"),
                }),
                ElementsAre("11", "12", "abc"));
}

// The loop makes the arrays abc.1 and abc.2, named by the text of s and its number. The second
// pass pads the output of the first, hence 3 and then 6.
TEST_F(Translated, ATextVariableNumbersArrays) {
    EXPECT_THAT(said_by({
                    numbers,
                    texts,
                    "for; cout s; num 1; num 2",
                    "lets; vout s; in; str pad; num 3",
                    "next",
                    "size; in abc.1; cout i",
                    "size; in abc.2; cout j",
                    say("num i; num j"),
                }),
                ElementsAre("3 6"));
}

// The last slot of lets holds the 1 that would bypass the second one too.
TEST_F(Translated, NoCommandReadsAnEarlierOnesParameters) {
    EXPECT_THAT(said_by({
                    numbers,
                    "lets; out a; in; str pad; num 1; num 1; num 0; num 1",
                    "lets; out b; in; str pad; num 3",
                    "size; in b; cout i",
                    say("num i"),
                }),
                ElementsAre("3"));
}

TEST_F(Translated, TheLogNamesTheSourceLine) {
    start_file(translate("' one\n" + source({"beep", "lets; out a; in; str what"}), "demo", "1.0"));
    EXPECT_THAT(errors(), ElementsAre(static_cast<Error>(2600'2637)));
    EXPECT_THAT(log(), ::testing::ContainsRegex("[Ll]ine[^0-9]*6[^0-9]"));
}

// Returns "line: message", or "none" if the text translates. An exception of another type gets
// through and fails the test.
std::string mistake_in(const std::string& text) {
    try {
        translate(text, "demo", "1.0");
        return "none";
    } catch (const SourceError& error) {
        return std::to_string(error.line()) + ": " + error.what();
    }
}

TEST(Translator, NamesTheLineOfAMistake) {
    const std::string n = "var; str n";            // lines 1 to 6
    const std::string t = "var; str t; str text";  // lines 1 to 9
    const std::pair<std::string, std::string> cases[] = {
        {source({"beep", "frob"}), "5: unknown mnemonic \"frob\""},
        {source({"comp"}), "2: composites"},
        {"\n" + source({"beep"}), "1: an empty line"},
        {"title\nsave\n2\ndescription\nin\nx\ndescription\n",
         "1: the file ends inside the command that begins here; save on line 2 declares 2 parameters"},
        {"title\nsave\n0\nlength\nnum\n64\n" + source({"beep"}),
         "4: the file ends inside the command that begins here; num on line 5 declares 64"},  // a count too
                                                                                              // low
        {"' one too many\ntitle\ndel\n2\ndescription\nstr\na\n" + source({"beep"}),
         "9: unknown type \"beep\"; del on line 3 declares 2 parameters"},
        {"title\nbeep\nnone\n", "3: \"none\" is not a number"},
        {"title\nbeep\n-1\n", "3: \"-1\" is not a number of parameters"},
        {source({"vsav; str a; num; num; num"}), "3: vsav takes at most 3"},
        {source({"del; text a"}), "5: unknown type \"text\""},
        {source({"del; str 1234567890123"}), "6: \"1234567890123\" is longer than 12"},
        {source({"dim; num 1,5"}), "6: \"1,5\" is not a number"},
        {source({"dim; num -inf"}), "6: \"-inf\" is not a number"},
        {source({"dim; num 1e999"}), "6: \"1e999\" is out of range"},
        {source({"dim; num n", n}), "6: unknown variable \"n\""},
        {source({t, "dim; num t"}), "15: \"t\" is a text variable"},
        {source({n, "save; vin n"}), "12: \"n\" is not a text variable"},
        {source({"var; str 2n"}), "6: \"2n\" is not a name"},
        {source({"var; str n; str real"}), "9: unknown variable type"},
        {source({n, "var; str N; str text"}), "15: \"N\" already has another type"},
        {source({"labl; str top", n}), "12: declare \"n\" outside"},
        {source({"if; num; str =; num", n}), "18: declare \"n\" outside"},
        {source({n, "dim; num; num; num; num 500"}), "21: this would erase the variables"},
        {source({"dim; num; num; num; num 1", n, t}), "27: more than 1 variables"},
        {source({n, "let; cout n; num; str =; str 5"}), "20: this parameter of let must be of type num"},
        {source({t, "if; str t; str =; num 5", "eif"}), "20: this parameter of if must be of type str"},
        {source({n, "d2c; in; cout n"}), "8: d2c needs a variable as parameter 3"},
        {source({n, "size; in; num n"}), "14: this parameter of size must be of type cin or cout"},
        {source({n, "gain; out; in; cin n"}), "17: this parameter of gain is no control signal"},
        {source({n, "for; cout n; num 1"}), "9: for needs 3"},
        {source({n, "for; cout n; num 1; num 2"}), "8: this for has no next"},
        {source({n, "for; cout n; num 1; num 2", "next; str m"}), "24: the for of line 8 counts \"n\""},
        {source({"whil; num; str =; num", "eif"}), "14: the whil of line 2 needs its wend"},
        {source({"wend"}), "2: there is nothing"},
        {source({"goto; str away"}), "6: unknown label \"away\""},
        {source({"labl; str a", "labl; str A"}), "12: there is already a label"},
    };
    for (const auto& [text, mistake] : cases) EXPECT_THAT(mistake_in(text), StartsWith(mistake)) << text;
    // Compares the whole message, unlike the cases above, which give only its beginning. The
    // mnemonic appears in lower case and without the x behind it, and a single parameter is named
    // in the singular.
    EXPECT_EQ(mistake_in("title\n  DEL x\n1\n"),
              "1: the file ends inside the command that begins here; del on line 2 declares 1 parameter");
}

TEST(Translator, IgnoresBlankLinesAfterTheLastCommand) {
    const std::string list = "' a list\n" + source({"beep", "del; str a"});
    const std::string translated = translate(list, "demo", "1.0");
    for (const std::string_view tail : {"\n", "\n\n", " \r\n\t\r  \n", "\n "})
        EXPECT_EQ(translate(list + std::string(tail), "demo", "1.0"), translated) << tail;

    // Elsewhere an empty title still begins a command.
    EXPECT_EQ(mistake_in(list + "\nbeep\n0\n"), "none");
    EXPECT_THAT(mistake_in(list + "\n\n' note\n"), StartsWith("11: an empty line"));
}

TEST(Translator, TakesTabsForBlanksAndAnySlotsOfUser) {
    std::string user = "user";
    for (int slot = 0; slot < parammax; ++slot) user += "; num";
    EXPECT_EQ(mistake_in(source({user})), "none");
    // The tab ends the mnemonic "if", and the x after it is ignored. Descriptions may be empty,
    // and so may the value of a num.
    EXPECT_EQ(
        mistake_in("\t' note\ntitle\n\tif\tx\n\t3\n\n\tnum\n\t1\n\nstr\n=\n\nnum\n\n" + source({"eif"})),
        "none");
}

TEST_F(Translated, TheLongestListRuns) {
    std::vector<std::string> beeps(32765, "beep");
    start_file(translate(source(beeps), "demo", "1.0"));
    EXPECT_THAT(errors(), ElementsAre());
    EXPECT_EQ(desktop.beeps, 32765);

    // One command more is refused by the translator itself, which fixes the limit from both sides.
    beeps.emplace_back("beep");
    EXPECT_THAT(mistake_in(source(beeps)), HasSubstr("the list is too long"));
}

}  // namespace
}  // namespace vorlan::test
