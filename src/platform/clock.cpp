#include "platform/clock.h"

#include <ctime>

#include "platform/text.h"

namespace vorlan {
namespace {

std::string two_digits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string DateTime::date() const {
    return concat(two_digits(month), "-", two_digits(day), "-", std::to_string(year));
}

std::string DateTime::short_time() const {
    return concat(two_digits(hour), ":", two_digits(minute));
}

std::string DateTime::log_stamp() const {
    return concat(date(), blanks(3), short_time(), ":", two_digits(second));
}

std::string DateTime::file_stamp() const {
    return concat(date(), blanks(5), short_time());
}

DateTime local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace vorlan
