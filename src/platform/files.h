// The host's files. Every read, write and deletion passes through these two interfaces, so that a test
// can make any of them fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <system_error>

#include "platform/numbers.h"

namespace vorlan {

// What every operation below throws when it fails.
class FileError : public Fault {
public:
    explicit FileError(std::errc cause) : Fault(std::make_error_code(cause).message()), cause_(cause) {}

    bool file_missing() const { return cause_ == std::errc::no_such_file_or_directory; }

private:
    std::errc cause_;
};

enum class OpenMode {
    read,     // an existing regular file; needs no write permission
    replace,  // for writing: created, or emptied when it exists
    extend,   // for writing: created when missing, otherwise kept as it is
    update,   // like extend, and what is written can be read back
};

class File {
public:
    virtual ~File() = default;  // closes silently: whoever wrote calls close() to learn the outcome

    // Returns the number of bytes read, which is short only at the end of the file.
    virtual std::size_t read(std::uint64_t offset, std::span<std::byte> bytes) = 0;
    virtual void write(std::uint64_t offset, std::span<const std::byte> bytes) = 0;
    virtual std::uint64_t size() = 0;
    virtual void truncate(std::uint64_t size) = 0;
    virtual void close() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual std::unique_ptr<File> open(const std::filesystem::path& path, OpenMode mode) = 0;
    virtual void remove(const std::filesystem::path& path) = 0;
};

FileSystem& host_file_system();

// Tells one file from all others, whichever path leads to it.
struct FileId {
    std::uint64_t device, inode;
    bool operator==(const FileId&) const = default;
};
std::optional<FileId> file_id(const std::filesystem::path& path);

// The folder of the running executable.
std::filesystem::path program_folder();

}  // namespace vorlan
