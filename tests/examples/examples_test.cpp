// The examples as a user gets them: translated by trev and run in the real window, on a virtual display.
#include <sys/wait.h>

#include <complex>
#include <cstdlib>
#include <numbers>
#include <set>
#include <sstream>

#include "platform/number_text.h"
#include "support/shorthand.h"
#include "support/simulation.h"

namespace vorlan::test {
namespace {

namespace fs = std::filesystem;
using Complex = std::complex<double>;
using std::numbers::pi;
using ::testing::HasSubstr;

// The chance that a standard normal variable exceeds x, so q_function(0) is 0.5. The tests build
// their theoretical error rates from it.
double q_function(double x) {
    return std::erfc(x / std::sqrt(2)) / 2;
}

// Converts decibels to a power ratio, not an amplitude ratio: 10 dB gives 10 and 0.5 dB gives
// about 1.122.
double from_db(double db) {
    return std::pow(10, db / 10);
}

class Example : public ::testing::Test {
protected:
    struct Row {
        double first, second, third;
    };

    Example() {
        for (const fs::path& file : fs::directory_iterator(VORLAN_SOURCE_FOLDER "/examples")) {
            // Copies the inputs alone, so that translated lists, logs and plots land in the
            // temporary folder and the source folder stays as it was.
            if (std::set<fs::path>{".cmd", ".dev", ".prm"}.contains(file.extension()))
                fs::copy(file, folder.path);
        }
    }

    // Runs a command in the test's folder. What it printed is kept, and shown if it fails.
    ::testing::AssertionResult shell(const std::string& command) {
        // The parentheses make the redirection cover a whole chain of commands. The result is a
        // wait status, not an exit code, hence the WIFEXITED and WEXITSTATUS below.
        const int status =
            std::system(concat("cd '", folder.path.native(), "' && (", command, ") >printed 2>&1").c_str());
        printed = folder.read("printed");
        if (status == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << (WIFEXITED(status) ? "it ended with exit code " + std::to_string(WEXITSTATUS(status))
                                     : "a signal ended it")
               << (printed.empty() ? " and printed nothing" : " and printed:\n" + printed);
    }

    ::testing::AssertionResult run(const std::string& list, const std::string& bin = VORLAN_PROGRAM_FOLDER) {
        // The && keeps a list that fails to translate from being run. Both programs come from the
        // same folder, and a relative bin is resolved in the test's folder because shell changes
        // to it first.
        return shell(concat("'", bin, "/trev' ", list,
                            ".cmd && '" VORLAN_SOURCE_FOLDER "/scripts/run_unattended.sh' '", bin,
                            "/vorlan' ", list, ".RUN plots"));
    }

    // Counts only those that differ: each pause must show something new.
    std::size_t pictures() const {
        // The set holds whole file contents, so two pauses with identical pictures count once.
        // Files without the PNG signature are passed over.
        std::set<std::string> different;
        for (const fs::path& file : fs::directory_iterator(folder.path / "plots")) {
            const std::string bytes = folder.read(file.native());
            if (bytes.starts_with("\x89PNG")) different.insert(bytes);
        }
        return different.size();
    }

    std::vector<Row> printed_table() const {
        std::vector<Row> rows;
        // Starts behind the last dashed rule printed, so headings and earlier output are not taken
        // for rows.
        std::istringstream lines(printed.substr(printed.rfind("---") + 3));
        char comma = 0;
        // Reading ends at the first text that is not three numbers with a character between them,
        // and an incomplete row is not stored. The tests therefore check the number of rows before
        // they use them.
        for (Row row{}; lines >> row.first >> comma >> row.second >> comma >> row.third;) rows.push_back(row);
        return rows;
    }

    // Reads the number behind the first occurrence of the label. If the label was never printed,
    // substr throws and the test fails.
    double printed_after(const std::string& label) const {
        return leading_number(printed.substr(printed.find(label)).substr(label.size()));
    }

    TemporaryFolder folder;
    // Holds the output of the latest shell call; the next call replaces it.
    std::string printed;
};

TEST_F(Example, Qam16CountsTheErrorRateOfTheory) {
    ASSERT_TRUE(run("qam16"));
    EXPECT_GE(pictures(), 2);

    const std::vector<Row> rows = printed_table();
    ASSERT_EQ(rows.size(), 13) << printed;
    for (const auto& [number, ebn0, rate] : rows) {
        // With levels of 1 and 3 on both axes a symbol has energy 10, or 2.5 for each of its 4
        // bits. The distance to a decision border is then sqrt(2 / 2.5 * Eb/N0) noise deviations,
        // hence the 0.8.
        const double d = std::sqrt(0.8 * from_db(ebn0));
        // The exact bit error rate of Gray-coded 16-QAM, averaged over the two bits of an axis.
        const double exact = (3 * q_function(d) + 2 * q_function(3 * d) - q_function(5 * d)) / 4;
        EXPECT_EQ(ebn0, number - 1);
        // Allows four standard deviations of a rate counted over 500 * 4096 = 2,048,000 trials. At
        // a rate of 0.01 that is about 0.00028.
        EXPECT_NEAR(rate, exact, 4 * std::sqrt(exact / (500 * 4096))) << ebn0 << " dB";
    }
}

TEST_F(Example, QpskHasNoErrorButTheNoise) {
    ASSERT_TRUE(run("qpsk"));
    EXPECT_GE(pictures(), 4);
    // The mean of 512 squared magnitudes of complex Gaussian noise deviates by 0.02 / sqrt(512).
    // Three times that is about 0.0027, so 0.0173 to 0.0227 passes.
    EXPECT_NEAR(printed_after("Mean square error:"), 0.02, 3 * 0.02 / std::sqrt(512));
}

TEST_F(Example, ChebyHasTheGainAndDelayOfItsPoles) {
    ASSERT_TRUE(run("cheby"));
    EXPECT_GE(pictures(), 4);

    // For a ripple of 0.5 dB and five poles: asinh(2.863) / 5, about 0.355. It sets how far the
    // poles lie from the imaginary axis.
    const double spread = std::asinh(1 / std::sqrt(from_db(0.5) - 1)) / 5;
    const auto response = [&](double khz) {
        // At 32 kHz sampling the warping is slight at the low end: 1 kHz becomes about 1.0032.
        const Complex s(0, 32 / pi * std::tan(pi * khz / 32));  // as the bilinear transformation warps it
        Complex h = 1;
        for (int k = 0; k < 5; ++k) {
            // The angles are 18, 54, 90, 126 and 162 degrees. Their sines are positive, which puts
            // the poles in the left half-plane; the middle one is real and the others form
            // conjugate pairs.
            const double angle = pi * (k + 0.5) / 5;
            const Complex pole(-std::sinh(spread) * std::sin(angle), std::cosh(spread) * std::cos(angle));
            // This form makes the response exactly 1 at 0 kHz, which suits an odd order, whose
            // ripple starts at its peak.
            h *= pole / (pole - s);
        }
        return h;
    };

    const std::vector<Row> rows = printed_table();
    ASSERT_EQ(rows.size(), 33) << printed;
    for (const auto& [khz, db, ms] : rows) {
        // Group delay as the phase lost over a step of 1e-6 kHz; dividing by kHz gives
        // milliseconds. Taking the angle of the quotient avoids a jump where the phase itself
        // wraps.
        const double delay = std::arg(response(khz) / response(khz + 1e-6)) / (2 * pi * 1e-6);
        EXPECT_NEAR(db, 20 * std::log10(std::abs(response(khz))), 0.001) << khz << " kHz";
        // The end rows have a neighbour on one side only, so a delay from differences is coarser
        // there: 3 percent is allowed instead of 0.5.
        const bool one_sided = khz == rows.front().first || khz == rows.back().first;
        EXPECT_NEAR(ms, delay, (one_sided ? 0.03 : 0.005) * delay) << khz << " kHz";
    }
}

TEST_F(Example, AmpHasTheErrorRateOfTheModelBehindItsData) {
    ASSERT_TRUE(run("amp"));
    EXPECT_GE(pictures(), 3);

    const auto amplified = [](Complex point) {
        // For the corner point 3+3i, r is 1.061: the amplitude shrinks by a factor of 0.856 and
        // the phase turns by 0.111 radians.
        const double r = 0.25 * std::abs(point);
        return point * std::polar(std::pow(1 + std::pow(r / 1.1, 4), -0.25), pi / 15 * r * r / (1 + r * r));
    };
    // The distortion depends on the magnitude alone, so the other three quadrants are rotated
    // copies and four points stand for sixteen.
    const Complex quadrant[] = {{1, 1}, {1, 3}, {3, 1}, {3, 3}};
    Complex mean_gain;
    // The least-squares gain over the points; 40 is the sum of their energies, 2 + 10 + 10 + 18.
    for (const Complex point : quadrant) mean_gain += amplified(point) * std::conj(point) / 40.0;

    const std::vector<Row> rows = printed_table();
    ASSERT_EQ(rows.size(), 13) << printed;
    for (const auto& [number, esn0, rate] : rows) {
        // Symbol energy 10 with half the noise on each axis. At 10 dB sigma is 0.707.
        const double sigma = std::sqrt(5 / from_db(esn0));
        // The chance that one coordinate stays in its decision interval: 0 to 2 for a sent 1, and
        // from 2 upwards without limit for a sent 3.
        const auto right = [&](double sent, double got) {
            return q_function((sent - 1 - got) / sigma) - (sent == 3 ? 0 : q_function((2 - got) / sigma));
        };
        double expected = 1;
        for (const Complex point : quadrant) {
            const Complex got = amplified(point) / mean_gain;
            // A symbol is right when both axes are, so the chances multiply; the 4 averages over
            // the quadrant.
            expected -= right(point.real(), got.real()) * right(point.imag(), got.imag()) / 4;
        }
        // The list's 1024 symbols are not spread quite evenly over the points.
        EXPECT_NEAR(rate, expected, 0.08 * expected) << esn0 << " dB";
    }
}

TEST_F(Example, CarrierLocksOnToTheOffset) {
    ASSERT_TRUE(run("carrier"));
    EXPECT_GE(pictures(), 4);
    EXPECT_NEAR(printed_after("Frequency:"), 0.002, 0.00015);  // three times the loop's jitter
    EXPECT_EQ(printed_after("Symbols:"), 1000);
    EXPECT_EQ(printed_after("Errors:"), 0);
}

TEST_F(Example, AnUnattendedRunCancelsDialogsAndFailsWithItsList) {
    // The question for x gets no answer, so x must keep its 7, which the later message shows as
    // "Kept 7".
    folder.write("bad.cmd", source({"var; str x; str; num 7", "let; cout x; num; str ?", "colr",
                                    "msg; num 3; str bad; str Kept; num x", "sig; out; str exp; num 1"}));
    EXPECT_FALSE(run("bad"));
    EXPECT_GE(pictures(), 2);
    EXPECT_THAT(printed, HasSubstr("Kept 7"));
    EXPECT_THAT(printed, HasSubstr("at line number:  44\nError 2800"));
}

TEST_F(Example, TheInstalledProgramRunsTheInstalledExamples) {
    // Clears the copies made by the fixture so that the installed ones are what runs. The pattern
    // needs a dot, which spares the file that is receiving the output.
    ASSERT_TRUE(shell("rm *.* && " VORLAN_INSTALL " --prefix usr && cp usr/share/vorlan/examples/* ."));
    EXPECT_TRUE(run("amp", "usr/bin"));
}

// Each pass goes through design files, array files and a state file, whose names all such lists share.
List list_with_poles(int poles) {
    List list;
    list.add("bqst", {"analog", "butt", poles, 1, 1});
    list.passes(40, [&](Var first) {
        list.add("bqfr", {"response", "analog", 2048, 8, 1, 1, 0, 0, 1});
        list.add("load", {out("bins"), "response.prm", 0, 1});
        // The reset is the first-pass variable, so later passes must find the line.sta that the
        // pass before them wrote. A file shared with the other copy would change the sums.
        list.add("user", {"dlydd", out("late"), in(), "", first, "line.sta", 0, 0, 0, 0, 3});
        list.add("add", {out(), in("bins"), in("late")});
        list.add("save", {in(), "sums", 1});
    });
    return list;
}

TEST_F(Example, TwoCopiesRunAtOnceFromOneReadOnlyFolder) {
    for (const int poles : {3, 4}) {
        fs::create_directory(folder.path / std::to_string(poles));
        folder.write(std::to_string(poles) + "/Test.RUN", list_with_poles(poles).bytes());
    }

    copy_program(folder.path / "program");
    // The old date makes a later write to the program folder visible to the find below.
    ASSERT_TRUE(shell("chmod -R a-w program && touch -d 2000-01-01 program program/*"));

    // Permissions bind root only when it gives up the right to override them.
    const std::string unprivileged = "setpriv --bounding-set=-dac_override ";
    // A folder without write permission that still tests as writable means the user overrides
    // permissions. The second half checks that setpriv works here before it is relied on.
    const bool root = shell("test -w program && " + unprivileged + "true");
    // Two processes run at a time, with % replaced by 3 and 4. xargs reports failure if either of
    // them fails.
    EXPECT_TRUE(shell(concat("seq 3 4 | xargs -P2 -I% ", root ? unprivileged : "",
                             "'" VORLAN_SOURCE_FOLDER
                             "/scripts/run_unattended.sh' program/vorlan %/Test.RUN %/plots")));
    // find prints the files changed since the old date, so empty output means none was. Write
    // permission is then restored so that the folder can be removed.
    EXPECT_TRUE(shell("find program -type f -newermt 2000-01-02 && chmod -R u+w program"));
    EXPECT_EQ(printed, "");

    for (const int poles : {3, 4}) {
        Simulation alone;
        ASSERT_EQ(alone.run(list_with_poles(poles)), Errors{});
        // The reference is the same list run by itself in a folder of its own. Comparing inside
        // EXPECT_TRUE keeps the raw bytes out of a failure report.
        EXPECT_TRUE(folder.read(std::to_string(poles) + "/SUMS.SAV") == alone.folder.read("SUMS.SAV"));
    }
}

// A signal to the script's process group, as from a shutdown, a closed terminal or Ctrl+C, while a long
// loop runs. The script must clean up without a word, and the run end as a run ends.
TEST_F(Example, RunUnattendedEndsQuietlyOnASignal) {
    List list;
    list.add("sig", {out("tone"), "exp", 201, 1, 0.02, 0, 2, 1});
    const Var pass = list.var("pass");
    // So many passes that the loop is still running when the signal arrives.
    list.loop(pass, 1, 30'000'000, 1, [&] { list.add("gain", {out("scaled"), in("tone"), 0.5}); });
    folder.write("Test.RUN", list.bytes());
    // For a sanitized build: the desktop's message bus library leaks a block of its own when the program
    // ends this soon after its start.
    folder.write("leaks", "leak:libdbus-1.so\n");

    for (const char* signal : {"TERM", "HUP", "INT"}) {
        // The shell loop below waits for "Started" in the log, and a log left by the previous
        // signal would end that wait too early.
        fs::remove(folder.path / log_name);
        // A shell without job control starts background jobs with SIGINT ignored, so env restores
        // the defaults first. setsid gives the script a process group of its own, which kill
        // addresses by the negative number without hitting the test. The wait for the start lasts
        // up to 600 * 0.1 = 60 seconds, and the final true discards the script's exit status.
        EXPECT_TRUE(shell(concat(
            "LSAN_OPTIONS=suppressions=", (folder.path / "leaks").native(),
            ":print_suppressions=0 env --default-signal setsid '" VORLAN_SOURCE_FOLDER
            "/scripts/run_unattended.sh' '" VORLAN_PROGRAM_FOLDER "/vorlan' Test.RUN plots >said 2>&1 & ",
            "for look in $(seq 600); do grep -qs Started kelto.log && break; sleep 0.1; done; ",  //
            "kill -", signal, " -$!; wait $!; true")));
        EXPECT_EQ(folder.read("said"), "") << signal;
        EXPECT_THAT(folder.read(log_name), HasSubstr("The run ended normally")) << signal;
        EXPECT_FALSE(folder.exists("tone")) << signal;
    }
}

}  // namespace
}  // namespace vorlan::test
