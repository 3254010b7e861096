#include "shell/alarm.h"

namespace vorlan {

Alarm::Alarm(std::chrono::milliseconds delay)
    : thread_([this, delay](const std::stop_token& stop) { keep_time(stop, delay); }) {}

void Alarm::set() {
    const std::lock_guard lock(mutex_);
    rung_ = false;
    was_set_.notify_one();
}

void Alarm::keep_time(const std::stop_token& stop, std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    while (was_set_.wait(lock, stop, [this] { return !rung(); })) {
        was_set_.wait_for(lock, stop, delay, [] { return false; });
        rung_ = true;
    }
}

}  // namespace vorlan
