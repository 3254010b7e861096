// The host's files, with any operation failing that a test picks.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/files.h"

namespace vorlan::test {

struct FileOperation {
    enum Kind { open, read, write, size, truncate, close, remove };

    Kind kind;
    std::filesystem::path path;
};

// A failure does the damage that a real one may: a write stores half of its bytes, and a close loses the
// contents of a file that was written.
class FailingDisk : public FileSystem {
public:
    using Choice = std::function<bool(const FileOperation&)>;

    explicit FailingDisk(Choice choice = nullptr) : fails(std::move(choice)) {}

    std::unique_ptr<File> open(const std::filesystem::path& path, OpenMode mode) override;
    void remove(const std::filesystem::path& path) override;

    Choice fails;  // is asked before each operation
    std::vector<FileOperation> failures;
    int open_files = 0;

private:
    class FailingFile;

    void attempt(const FileOperation& operation, const std::function<void()>& damage = nullptr);
};

}  // namespace vorlan::test
