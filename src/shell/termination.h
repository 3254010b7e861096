#pragma once

#include <QObject>
#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace vorlan {

// Turns a request from outside to end the program (SIGTERM from a shutdown or `kill`, SIGHUP from a
// terminal that was closed, SIGINT from Ctrl+C) into a call of `end` from the event loop, where the window's
// own handlers run. So a run stops between two commands, as it does when the window is closed. A signal that
// was ignored when the program started, as under nohup, stays ignored. There is one of these at a time.
class TerminationRequests final : public QObject {
public:
    explicit TerminationRequests(std::function<void()> end);
    ~TerminationRequests() override;
    TerminationRequests(const TerminationRequests&) = delete;
    TerminationRequests& operator=(const TerminationRequests&) = delete;

private:
    void take_requests();

    std::function<void()> end_;
    QSocketNotifier* notifier_ = nullptr;
    int requests_[2] = {-1, -1};  // the pipe that the handler writes to: its ends for reading and writing
    std::array<struct sigaction, 3> before_{};
};

}  // namespace vorlan
