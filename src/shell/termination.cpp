#include "shell/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <stdexcept>

namespace vorlan {
namespace {

constexpr std::array terminating{SIGTERM, SIGHUP, SIGINT};

// The end of the pipe that the handler writes to. A handler may touch nothing but a lock-free atomic.
std::atomic<int> pending_requests = -1;
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void note_request(int) {
    const int saved = errno;
    const char request = 0;
    // A full pipe already holds a request, and one is as good as many.
    [[maybe_unused]] const ssize_t written = ::write(pending_requests.load(), &request, 1);
    errno = saved;
}

}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> end) : end_(std::move(end)) {
    if (pending_requests.load() >= 0) throw std::logic_error("a second handler of the terminating signals");
    if (::pipe2(requests_, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their default effect
    pending_requests = requests_[1];

    notifier_ = new QSocketNotifier(requests_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationRequests::take_requests);

    // SA_RESTART, so that a request never makes a read or write of a file fail.
    struct sigaction action {};
    action.sa_handler = note_request;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t k = 0; k < terminating.size(); ++k) {
        ::sigaction(terminating[k], nullptr, &before_[k]);
        if (before_[k].sa_handler != SIG_IGN) ::sigaction(terminating[k], &action, nullptr);
    }
}

TerminationRequests::~TerminationRequests() {
    if (requests_[0] < 0) return;
    for (std::size_t k = 0; k < terminating.size(); ++k) ::sigaction(terminating[k], &before_[k], nullptr);
    pending_requests = -1;
    delete notifier_;  // before the pipe that it watches
    ::close(requests_[0]);
    ::close(requests_[1]);
}

void TerminationRequests::take_requests() {
    char requests[64];
    while (::read(requests_[0], requests, sizeof requests) > 0) {
    }
    end_();
}

}  // namespace vorlan
