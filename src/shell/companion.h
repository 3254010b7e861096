#pragma once

#include <chrono>
#include <filesystem>

namespace vorlan {

// Starts the companion program of `apppath` in a folder, as a process of its own, and gives it up to
// `head_start` to finish. Vorlan works without it, so a failure is passed over.
void start_trev(const std::filesystem::path& apppath, const std::filesystem::path& folder,
                std::chrono::milliseconds head_start = {});

}  // namespace vorlan
