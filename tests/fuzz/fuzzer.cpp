// libFuzzer's entry points, for the target that VORLAN_FUZZ_TARGET names.
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "fuzz/mutators.h"
#include "fuzz/seeds.h"
#include "fuzz/targets.h"
#include "platform/nudrel.h"

extern "C" std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t max_size);

namespace {

using namespace vorlan::fuzz;

struct Target {
    Outcome (*run)(std::string_view);
    std::string (*mutate)(std::string_view, Random&);
    Inputs (*seeds)();
};

[[maybe_unused]] constexpr Target lists{run_list, mutate_list, list_seeds};
[[maybe_unused]] constexpr Target data{read_data, mutate_data, data_seeds};
[[maybe_unused]] constexpr Target sources{translate_source, mutate_source, source_seeds};
constexpr Target target = VORLAN_FUZZ_TARGET;

}  // namespace

// The seeds are written to the folder that VORLAN_SEEDS names, if it is set.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("XDG_CONFIG_HOME", "/dev/null", 1);  // the user's component registry stays out of it

    // Every run unloads the extension library, but the fuzzer goes on reading its counters.
    dlopen((std::filesystem::path(VORLAN_PROGRAM_FOLDER) / vorlan::nudrel::file_name).c_str(), RTLD_NOW);

    if (const char* folder = std::getenv("VORLAN_SEEDS")) {
        int count = 0;
        for (const std::string& seed : target.seeds())
            std::ofstream(folder + ("/seed-" + std::to_string(++count)), std::ios::binary) << seed;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size) {
    const Outcome outcome = target.run({bytes, size});
    for (const std::string& violation : outcome.violations) std::cerr << "Violation: " << violation << '\n';
    if (!outcome.violations.empty()) std::abort();
    return 0;
}

// One change in five is libFuzzer's own, to the raw bytes.
extern "C" std::size_t LLVMFuzzerCustomMutator(char* bytes, std::size_t size, std::size_t max_size,
                                               unsigned seed) {
    Random random(seed);
    if (random() % 5 == 0) return LLVMFuzzerMutate(bytes, size, max_size);
    return target.mutate({bytes, size}, random).copy(bytes, max_size);
}
