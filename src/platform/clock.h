// The local date and time, and the forms in which logs and file headers show them.
#pragma once

#include <functional>
#include <string>

namespace vorlan {

struct DateTime {
    int year = 0, month = 0, day = 0;  // month and day count from 1
    int hour = 0, minute = 0, second = 0;

    std::string date() const;        // mm-dd-yyyy
    std::string short_time() const;  // hh:mm
    std::string log_stamp() const;   // mm-dd-yyyy, three blanks, hh:mm:ss
    std::string file_stamp() const;  // mm-dd-yyyy, five blanks, hh:mm
};

using Clock = std::function<DateTime()>;

DateTime local_time();

}  // namespace vorlan
