#pragma once

#include <span>
#include <vector>

#include "engine/records.h"

namespace vorlan {

// The table of variables. Every entry can be addressed, whether it was declared or not.
class Variables {
public:
    explicit Variables(int entries = 250) : entries_(entries) {}

    int ctrlmax() const { return static_cast<int>(entries_.size()); }

    // The variable with an index as parameters carry it.
    ControlSig& at(double index) {
        const int i = to_int16(index);
        if (i < 0 || i >= ctrlmax()) fault("no such variable");
        return entries_[i];
    }

    void declare(const ControlSig& variable) {
        at(ctrlcount_) = variable;
        ++ctrlcount_;
    }
    std::span<const ControlSig> declared() const { return std::span(entries_).first(ctrlcount_); }

private:
    std::vector<ControlSig> entries_;
    int ctrlcount_ = 0;  // how many have been declared
};

}  // namespace vorlan
