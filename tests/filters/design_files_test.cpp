// What the eight commands share: the header, and the handling of their files.
#include <algorithm>

#include "design_bench.h"
#include "support/failing_disk.h"

namespace vorlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One command and what the header of its output must show. The first argument names the output
// and, if `input` is not empty, the second names the input; the tests below replace both by index,
// so that order has to hold. An empty `input` marks a command that reads no file.
struct Case {
    const char* mnemonic;
    std::vector<Arg> args;  // all but the bypass flag
    std::string output;
    std::string input;                // its contents; the file is IN.DEV
    std::vector<std::string> names;   // of the output and the input, as the header shows them
    std::vector<std::string> header;  // the parameter lines
};

// A parameter line need not repeat its argument: bqcv gets -3 and 0.5 and shows -1.5 and .5, frpc
// shows the flag 1 as yes, and bqst with butt has no line for the 1 after its pole count.
std::vector<Case> cases() {
    const std::string biquad = "1\n" + section("1", "0 0 1", "0 1 1");
    // Names are padded to twelve characters, and the blanks count in the comparison.
    const std::vector<std::string> as_given = {"out         ", "in          "};
    const std::vector<Arg> response = {"out", "in", 8, 4, 2400, 1.5, 2, 3, 0.001};
    const std::vector<std::string> response_lines = {
        "Output elements:  8 ",        "Samples per symbol:  4 ",
        "Symbol rate:  2400 ",         "LP-BP dilation ratio:  1.5 ",
        "LP-BP center frequency:  2 ", "Real-to-complex frequency translation:  3 ",
        "Scale factor:  .001 "};
    // clang-format off
    return {
        {"bqst", {"out", "butt", 2.5, 1, 0.1}, "OUT.DEV", "", {as_given[0]},
         {"Filter type: butt        ", "# of poles:  2.5 ", "Scale factor:  .1 "}},
        {"bqcv", {"out", "in", -3, 0.5}, "OUT.DEV", biquad, as_given,
         {"Conversion frequency: -1.5 ", "Scale factor:  .5 "}},
        {"bqad", {"out", "in", "Bi", 2, 3, 4}, "OUT.PRM", biquad, as_given,
         {"Transformation type: Bi          ", "Symbol rate:  2 ", "Samples per symbol:  3 ", "Scale factor:  4 "}},
        {"bqfr", response, "OUT.PRM", biquad, as_given, response_lines},
        {"frnp", response, "OUT.PRM", "0\n2\n0 0 0\n1 0 0\n", {"OUT.PRM", "IN.DEV"}, response_lines},
        {"frpc", {"out", "in.dev", 1, 2}, "OUT.DEV", "gain\nrad\n0 0 0 0\n0\n0\n", {"OUT.DEV", "in.dev      "},
         {"Conjugate extension: yes", "Scale factor:  2 "}},
        {"frnq", {"out", 8, 2, 0.35}, "OUT.PRM", "", {as_given[0]},
         {"Output elements:  8 ", "Samples per symbol:  2 ", "Rolloff factor:  .35 "}},
        {"wndw", {"out", "kb", 8, 3}, "OUT.PRM", "", {as_given[0]},
         {"Window option: kb          ", "Output elements:  8 ", "Parameter a:  3 "}},
    };
    // clang-format on
}

// bqad puts its own header above the one it finds in its input, so the bqst block follows and the
// numbers come last. Only the start of the file is compared, up to the section count.
TEST(DesignFiles, CarryTheirHistoryNewestFirst) {
    DesignBench bench;
    bench.must("bqst", {"lp", "Cheb", 1, 1, 1});
    // Input and output share the name lp but not the file: bqst wrote LP.DEV, which bqad reads to
    // write LP.PRM.
    bench.must("bqad", {"lp", "lp", "ii", 1, 2, 1});
    EXPECT_THAT(bench.folder.read("LP.PRM"),
                ::testing::StartsWith("          ' Output File: lp          \r\n"
                                      "          ' Input File: lp          \r\n"
                                      "          ' Command List: test.run\r\n"
                                      "          ' 03-07-2026     09:05\r\n"
                                      "          'Command Name: bqad\r\n"
                                      "               'Transformation type: ii          \r\n"
                                      "               'Symbol rate:  1 \r\n"
                                      "               'Samples per symbol:  2 \r\n"
                                      "               'Scale factor:  1 \r\n"
                                      "          '\r\n"
                                      "          ' Output File: lp          \r\n"
                                      "          ' Command List: test.run\r\n"
                                      "          ' 03-07-2026     09:05\r\n"
                                      "          'Command Name: bqst\r\n"
                                      "               'Filter type: Cheb        \r\n"
                                      "               '# of poles:  1 \r\n"
                                      "               'Rp:  1 \r\n"
                                      "               'Scale factor:  1 \r\n"
                                      "          '\r\n"
                                      " 1 \r\n"));
}

TEST(DesignFiles, RecordTheParametersOfEachCommand) {
    for (const Case& c : cases()) {
        DesignBench bench;
        bench.folder.write("IN.DEV", c.input);
        bench.must(c.mnemonic, c.args);

        std::vector<std::string> names, parameters;
        for (const std::string& line : bench.folder.lines(c.output)) {
            // Matches both "Output File: " and "Input File: "; the offset of 2 skips the colon and
            // one blank but keeps the padding after the name.
            if (contains(line, "put File: ")) names.push_back(line.substr(line.find(':') + 2));
            // Parameter lines have fifteen blanks before the quote and the other header lines ten,
            // which keeps "Command Name" out of the list.
            if (line.starts_with(blanks(15) + "'")) parameters.push_back(line.substr(16));
        }
        EXPECT_EQ(names, c.names) << c.mnemonic;
        EXPECT_EQ(parameters, c.header);
    }
}

// IN.DEV is not created here, so a bypassed command must also succeed without its input. The two
// names expected are there without any design command having run.
TEST(DesignFiles, AreNotWrittenByABypassedCommand) {
    for (Case& c : cases()) {
        DesignBench bench;
        c.args.emplace_back(1);
        bench.must(c.mnemonic, c.args);
        EXPECT_THAT(bench.folder.names(), ElementsAre("Test.RUN", "kelto.log")) << c.mnemonic;
    }
}

TEST(DesignFiles, NeverOverwriteTheirInput) {
    for (Case& c : cases()) {
        if (c.input.empty()) continue;
        // Both spellings lead to the file X.DEV.PRM but differ from the input parameter, one in
        // case and one also in its "./", so comparing the parameters as text would not be enough
        // to pass.
        for (const char* output : {"X.dev.prm", "./x.dev.prm"}) {
            DesignBench bench;
            bench.folder.write("X.DEV.PRM", c.input);
            c.args[0] = output;
            c.args[1] = "x.dev.prm";
            EXPECT_EQ(bench.command(c.mnemonic, c.args), Errors{Error::output_is_input}) << c.mnemonic;
            EXPECT_EQ(bench.folder.read("X.DEV.PRM"), c.input);
        }
    }
}

TEST(DesignFiles, NameTheFileThatFailed) {
    // A file that cannot be opened gives two errors in this order; one that opens but fails later
    // gives only the second.
    const Errors not_opened = {Error::cannot_open, Error::file_failed};
    for (Case& c : cases()) {
        SCOPED_TRACE(c.mnemonic);
        DesignBench bench;
        if (!c.input.empty()) {
            EXPECT_EQ(bench.command(c.mnemonic, c.args), not_opened);
            EXPECT_THAT(bench.log(), HasSubstr("of file: IN.DEV\r\n"));
            EXPECT_FALSE(bench.folder.exists(c.output));

            // Cuts the last digit and the newline, so that the file opens but ends one number
            // short.
            bench.folder.write("IN.DEV", c.input.substr(0, c.input.size() - 2));
            EXPECT_EQ(bench.command(c.mnemonic, c.args), Errors{Error::file_failed});
            // A failed read logs the parameter in capitals, without an added extension: IN for
            // "in", where the failed open above logged IN.DEV.
            EXPECT_THAT(bench.log(), HasSubstr("of file: " + to_upper(c.args[1].pstring.stored()) + "\r\n"));
        }
        // IN.DEV is still one number short for the commands that read it, so getting exactly the
        // two open errors shows that the output's failure ends the command before the missing
        // number is reported.
        c.args[0] = "no/out";
        EXPECT_EQ(bench.command(c.mnemonic, c.args), not_opened);
        EXPECT_THAT(bench.log(), HasSubstr("of file: NO/" + c.output + "\r\n"));
    }
}

TEST(DesignFiles, ReportEveryFailedOperation) {
    for (const Case& c : cases()) {
        // Fails the first file operation, then in a fresh bench the second, and so on, until a run
        // ends before its turn to fail comes.
        for (int operation = 0;; ++operation) {
            FailingDisk files([countdown = operation](const FileOperation& next) mutable {
                const std::filesystem::path extension = next.path.extension();
                // The extension is tested first, so operations on other files, such as the log, do
                // not use up the countdown. It passes zero once, hence one failure per run.
                return (extension == ".DEV" || extension == ".PRM") && countdown-- == 0;
            });
            DesignBench bench(files);
            bench.folder.write("IN.DEV", c.input);
            const Errors errors = bench.command(c.mnemonic, c.args);
            // No recorded failure means that the command needs no more than `operation` such
            // operations, and each of them has had its turn.
            if (files.failures.empty()) break;
            // Only the last error is compared, because a failed open puts cannot_open before
            // file_failed.
            EXPECT_TRUE(bench.failed() && errors.back() == Error::file_failed)
                << c.mnemonic << operation << bench.log();
        }
    }
}

}  // namespace
}  // namespace vorlan::test
