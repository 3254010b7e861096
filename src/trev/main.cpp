/*
 * The command line of the translator: it checks the arguments, translates the lists with signals
 * held back, and reports each failure on the error stream. The exit status is a success only if no
 * failure came back. An exception ends up as one more such message.
 */
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "trev/trev.h"

namespace {

constexpr const char* usage = R"(usage: trev [LIST.cmd...]
Translates each command list into LIST.RUN, which Vorlan runs. With no argument, translates
the lists of the working folder whose .RUN file is missing or older.
)";

// Makes an interrupt wait the moment that trev needs to finish and to take its temporary files away.
class SignalsDeferred {
public:
    SignalsDeferred() {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &before_);
    }
    // A signal that arrived meanwhile is still pending and takes effect here, when the old mask
    // returns.
    ~SignalsDeferred() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsDeferred(const SignalsDeferred&) = delete;
    SignalsDeferred& operator=(const SignalsDeferred&) = delete;

private:
    sigset_t before_{};
};

std::vector<std::string> translate_undisturbed(const std::vector<std::string>& lists) {
    using namespace vorlan;
    // Declared outside the try block, so signals stay blocked until an exception has been handled
    // too.
    const SignalsDeferred deferred;
    try {
        return trev(lists, {host_file_system(), "."}, {host_file_system(), program_folder()});
    } catch (const std::exception& error) {
        return {std::string("trev: ") + error.what()};
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> lists(argv + 1, argv + argc);
    if (std::ranges::any_of(lists, [](const std::string& word) { return word.starts_with('-'); })) {
        // Only the first word counts: "--help" alone prints to the standard output and succeeds,
        // while "a.cmd --help" prints to the error stream and fails.
        const bool asked = lists.front() == "--help" || lists.front() == "-h";
        (asked ? std::cout : std::cerr) << usage;
        return asked ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    const std::vector<std::string> failures = translate_undisturbed(lists);
    for (const std::string& failure : failures) std::cerr << failure << '\n';
    return failures.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
