// What is measured: each piece of work as a command list, and as a program against the field's libraries.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/list_builder.h"

namespace vorlan::bench {

inline constexpr int block_length = 4096;

inline constexpr std::string_view start_signal = "START.VAR";  // a list writes it when its work begins

// Does the work a number of times over.
using Passes = std::function<void(int)>;

struct Peer {
    std::string name;
    Passes run;
};

struct Workload {
    std::string name;
    std::string unit;  // what the times are given for
    int units_per_pass;
    int passes;   // enough of them that starting the list does not count
    double goal;  // for the fastest peer's time divided by ours
    test::List list;
    std::map<std::string, std::string> files;  // the list's data files, by name
    std::vector<Peer> peers;
};

std::vector<Workload> workloads();

// One piece of work at two sizes, whose times per unit should stay close.
struct Scaling {
    std::string name;
    std::string smaller_size, larger_size;
    Workload smaller, larger;
    double bar;  // for the larger's time per unit divided by the smaller's
};

std::vector<Scaling> scalings();

}  // namespace vorlan::bench
