#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vorlan {

// Tells a hot loop that some time has passed, for the price of one load: reading the clock would cost as
// much as a step of a list. An alarm that has rung sleeps until it is set again. It begins as rung.
class Alarm {
public:
    explicit Alarm(std::chrono::milliseconds delay);

    bool rung() const { return rung_.load(std::memory_order_relaxed); }
    void set();

private:
    void keep_time(const std::stop_token& stop, std::chrono::milliseconds delay);

    std::atomic<bool> rung_ = true;
    std::mutex mutex_;
    std::condition_variable_any was_set_;
    std::jthread thread_;
};

}  // namespace vorlan
