/*
 * Hands file operations to the host and makes those that a test picks fail with an io_error.
 * Opening and removing ask the disk directly, while an opened file is wrapped so that its
 * operations ask the same disk before they reach the real file. The wrapper keeps a reference to
 * the disk, which must therefore outlive its files.
 */
#include "support/failing_disk.h"

namespace vorlan::test {

namespace fs = std::filesystem;

class FailingDisk::FailingFile : public File {
public:
    FailingFile(FailingDisk& disk, fs::path path, std::unique_ptr<File> file)
        : disk_(disk), path_(std::move(path)), file_(std::move(file)) {
        // Reached only once the host has opened the file, so a failed open is not counted. The
        // destructor, not close(), lowers the count again.
        ++disk_.open_files;
    }
    ~FailingFile() override { --disk_.open_files; }

    std::size_t read(std::uint64_t offset, std::span<std::byte> bytes) override {
        return attempt(FileOperation::read).read(offset, bytes);
    }
    void write(std::uint64_t offset, std::span<const std::byte> bytes) override {
        // Set before the attempt, so that after a write that failed halfway a failing close still
        // empties the file.
        written_ = true;
        // Of 5 bytes this stores the first 2.
        const auto write_half = [&] { file_->write(offset, bytes.first(bytes.size() / 2)); };
        attempt(FileOperation::write, write_half).write(offset, bytes);
    }
    std::uint64_t size() override { return attempt(FileOperation::size).size(); }
    void truncate(std::uint64_t size) override { attempt(FileOperation::truncate).truncate(size); }
    void close() override {
        const auto lose_contents = [&] {
            if (written_) file_->truncate(0);
        };
        attempt(FileOperation::close, lose_contents).close();
    }

private:
    File& attempt(FileOperation::Kind kind, const std::function<void()>& damage = nullptr) {
        disk_.attempt({kind, path_}, damage);
        return *file_;
    }

    FailingDisk& disk_;
    fs::path path_;
    std::unique_ptr<File> file_;
    bool written_ = false;
};

std::unique_ptr<File> FailingDisk::open(const fs::path& path, OpenMode mode) {
    attempt({FileOperation::open, path});
    return std::make_unique<FailingFile>(*this, path, host_file_system().open(path, mode));
}

void FailingDisk::remove(const fs::path& path) {
    attempt({FileOperation::remove, path});
    host_file_system().remove(path);
}

void FailingDisk::attempt(const FileOperation& operation, const std::function<void()>& damage) {
    if (!fails || !fails(operation)) return;
    // Noted before the damage is done, so the entry stays even if the damage itself throws.
    failures.push_back(operation);
    if (damage) damage();
    throw FileError(std::errc::io_error);
}

}  // namespace vorlan::test
