/*
 * Checks the printed listing of a command file in its two modes: connectivity, which shows the
 * names that join the commands, and full, which shows their parameters. The helpers build source
 * text, write it to a temporary file and pass it through zprintlist, which returns pages as lists
 * of lines. The expected lines contain every blank, since columns and cut-off lengths are what is
 * being tested. Tests of a command's layout drop the three header lines first.
 */
#include "shell/listing.h"

#include "support/simulation.h"

namespace vorlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

// The members stand in the order of their lines in the source, which block relies on when it takes
// them apart.
struct Parameter {
    std::string description, type, value;
};

// A command is its title, its name, the number of parameters and then three lines for each of
// them. The number is taken from the list, so the text is always consistent; broken sources are
// written out by hand.
std::string block(std::string_view title, std::string_view command,
                  const std::vector<Parameter>& parameters) {
    std::string text = concat(title, "\r\n", command, "\r\n", std::to_string(parameters.size()), "\r\n");
    for (const auto& [description, type, value] : parameters)
        text += concat(description, "\r\n", type, "\r\n", value, "\r\n");
    return text;
}

// An apostrophe starts a comment, which is an item of one line, so the number of items equals the
// number of lines. These lines end in a bare line feed, those of block in CR LF, and both have to
// be read.
std::string comments(int count) {
    std::string text;
    for (int k = 1; k <= count; ++k) text += "'" + std::to_string(k) + "\n";
    return text;
}

// The path is only what the header prints; the text is read from a.cmd in the temporary folder.
// The time is fixed to keep the header the same on each run.
std::vector<ListingPage> pages_of(std::string_view source, ListingMode mode,
                                  std::string_view path = "a.cmd") {
    const TemporaryFolder folder;
    folder.write("a.cmd", source);
    return zprintlist(SourceReader(host_file_system().open(folder.path / "a.cmd", OpenMode::read)), mode,
                      path, {2026, 3, 7, 9, 5, 2});
}

// The first page without its header.
ListingPage body_of(std::string_view source, ListingMode mode) {
    // Copied, because the vector of pages is a temporary that is gone after this statement.
    const ListingPage page = pages_of(source, mode).at(0);
    return {page.begin() + 3, page.end()};
}

TEST(Listing, BreaksPagesAndHeadsThem) {
    // The header keeps the last 55 characters of the path, 49 + 6 here, so "/cut/off/" disappears.
    const std::string path = "/cut/off/" + std::string(49, 'd') + "/a.cmd";
    const std::string file = "     File: " + std::string(49, 'D') + "/A.CMD   ";
    for (const ListingMode mode : {ListingMode::connectivity, ListingMode::full}) {
        EXPECT_THAT(pages_of("", mode), ElementsAre(SizeIs(3)));
        EXPECT_THAT(pages_of(comments(52), mode), ElementsAre(SizeIs(3 + 52)));

        // The first page takes 52 items and later ones 53, so the one extra item opens a third
        // page. Exactly 52, above, must not leave an empty second page.
        const std::vector<ListingPage> pages = pages_of(comments(52 + 53 + 1), mode, path);
        ASSERT_THAT(pages, ElementsAre(SizeIs(3 + 52), SizeIs(3 + 53), SizeIs(3 + 1)));
        EXPECT_THAT(
            ListingPage(pages[0].begin(), pages[0].begin() + 4),
            ElementsAre(file + "Page 1", "     Date: 03-07-2026    Time: 09:05", " ", "       1: '1"));
        EXPECT_THAT(pages[2], ElementsAre(file + "Page 3", " ", " ", "     106: '106"));
    }
}

TEST(Listing, CutsCommentsAndItemNumbers) {
    // Blanks before a comment stay and those after it go. The long one keeps 73 characters, the
    // apostrophe included.
    EXPECT_THAT(body_of("  ' note  \n'" + std::string(100, 'x'), ListingMode::full),
                ElementsAre("       1:   ' note", "       2: '" + std::string(72, 'x')));
    // Only the last three digits of an item number are shown.
    EXPECT_EQ(pages_of(comments(1002), ListingMode::full).back().back(), "     002: '1002");
}

TEST(Listing, ShortShowsWhatJoinsTheCommands) {
    // The type decides what a parameter is, whatever its case or the blanks around it, and "int"
    // joins nothing. In "comp" the mark in the description decides instead: (o) wins over (I), and
    // a parameter without a mark is passed over even if its type is "in".
    const std::string source =
        block("Sum", " add two",
              {{"", "cin", " gain"},
               {"", " IN ", ""},
               {"", "out", "a_very_long_name"},
               {"", "int", "3"},
               {"", "cout", "level"},
               {"", "in", "x"},
               {"", "out", "  "}}) +
        block("Top", "labl", {{"", "out", " Again"}, {"", "in", "x"}}) + block("", "for", {{"", "", "k"}}) +
        block("", "next", {}) +
        block("  A receiver with a title that is too long", "comp",
              {{"clock (ci)", "", "c"}, {"(I) but also (o)", "", "y"}, {"plain", "in", "z"}});

    EXPECT_THAT(body_of(source, ListingMode::connectivity),
                ::testing::ElementsAreArray({
                    "       1: ADD ",
                    "              output name: a_very_long_",
                    "                           unnamed_out",
                    "              input name: unnamed_in",
                    "                          x",
                    "              control signal output name: level",
                    "              control signal input name: gain",
                    "       2: LABLAgain",
                    "       3: FORk",
                    "       4: NEXT",
                    "       5: COMP - A receiver with a title that i",
                    "              output name: y",
                    "              control signal input name: c",
                }));
    // One command shows no more than 22 names.
    EXPECT_THAT(
        body_of(block("", "comp", std::vector<Parameter>(30, {"(I)", "", "x"})), ListingMode::connectivity),
        SizeIs(1 + 22));
}

TEST(Listing, LongShowsTheParametersInUse) {
    const Parameter spare{"spare", "str", " "};
    const std::string source =
        block(" Filter ", "fir", {{" " + std::string(50, 'd'), "out", " a_very_long_name"}, spare}) +
        block("Declare", "VAR",
              {{"name", "", "a"}, spare, spare, spare, {"name", "", "b"}, spare, spare, spare, spare}) +
        block("Say", "msg", {spare, {"text", "", "hello"}, spare, spare});

    // FIR lists a parameter even when its value is blank, while VAR and MSG keep to those that
    // have one. The three blanks between a and b shrink to one empty line, and the four after b
    // leave nothing. Descriptions are cut to 40 characters.
    EXPECT_THAT(
        body_of(source, ListingMode::full),
        ::testing::ElementsAreArray<std::string>({
            "       1: FIR - Filter", "              a_very_long_     :" + std::string(40, 'd'),
            "                               :spare", "       2: VAR - Declare",
            "              a                :name", "              ", "              b                :name",
            "       3: MSG - Say", "              hello            :text",
            "                               :spare",  // the last of the file
        }));
}

TEST(Listing, RefusesABrokenSource) {
    using namespace std::string_literals;
    // The sources end too early, give a count that is out of range, or hold control characters. In
    // the last one the command is complete, but the empty line after it begins another that never
    // comes. The s suffix keeps the text beyond the null character.
    for (const std::string& source :
         {"title\n"s, "title\nfir\n"s, "title\nfir\n1\ndescription\ntype\n"s, "title\nfir\n40000\n"s,
          "title\nfir\n1e999\n"s, "'\0\1\2\n"s, "title\nfir\n0\n\n"s}) {
        EXPECT_THROW(pages_of(source, ListingMode::connectivity), Fault) << source;
        EXPECT_THROW(pages_of(source, ListingMode::full), Fault) << source;
    }
}

}  // namespace
}  // namespace vorlan::test
