#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/files.h"

namespace vorlan::fuzz {

// The host's files, cut down to one scratch folder and, for reading, the program's folder. (A Folder still
// looks at names elsewhere, but whatever it finds there cannot be opened or deleted.)
class ConfinedFiles final : public FileSystem {
public:
    explicit ConfinedFiles(std::filesystem::path scratch) : scratch_(std::move(scratch)) {}

    std::unique_ptr<File> open(const std::filesystem::path& path, OpenMode mode) override;
    void remove(const std::filesystem::path& path) override;

    int open_files() const { return open_files_; }

    // Is shown all that is written.
    std::function<void(OpenMode, std::string_view bytes)> on_write;

private:
    class WatchedFile;

    std::filesystem::path permitted(const std::filesystem::path& path, bool reading) const;

    std::filesystem::path scratch_;
    int open_files_ = 0;
    // The disk is small, which ends a command that was asked for billions of lines. The log always has room.
    std::int64_t bytes_free_ = 512 << 10;
};

}  // namespace vorlan::fuzz
