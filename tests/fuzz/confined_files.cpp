/*
 * Wraps the host's file system so that a command list under test can reach only permitted folders,
 * write a limited amount and have its writes watched. Each open or removal first passes through a
 * check of the path, which throws a FileError on refusal. An opened file keeps a reference to the
 * ConfinedFiles that made it, to share its count of open files, its remaining space and its
 * callback, so it must not outlive it.
 */
#include "fuzz/confined_files.h"

#include "engine/run.h"

namespace vorlan::fuzz {

namespace fs = std::filesystem;

class ConfinedFiles::WatchedFile final : public File {
public:
    WatchedFile(ConfinedFiles& files, const fs::path& path, OpenMode mode)
        : files_(files),
          file_(host_file_system().open(path, mode)),
          mode_(mode),
          is_log_(equal_ignoring_case(path.filename().native(), log_name)) {
        // Counted only once the host has opened the file: if that throws, no destructor runs to
        // take the count back.
        ++files_.open_files_;
    }
    ~WatchedFile() override { --files_.open_files_; }

    void write(std::uint64_t offset, std::span<const std::byte> bytes) override {
        // Space once charged is not given back, even by a removal, and a refused write is charged
        // too. The log is tested first, so it costs nothing.
        if (!is_log_ && (files_.bytes_free_ -= std::ssize(bytes)) < 0)
            throw FileError(std::errc::no_space_on_device);
        if (files_.on_write)
            files_.on_write(mode_, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        file_->write(offset, bytes);
    }

    std::size_t read(std::uint64_t offset, std::span<std::byte> bytes) override {
        return file_->read(offset, bytes);
    }
    std::uint64_t size() override { return file_->size(); }
    void truncate(std::uint64_t size) override { file_->truncate(size); }
    void close() override { file_->close(); }

private:
    ConfinedFiles& files_;
    std::unique_ptr<File> file_;
    OpenMode mode_;
    bool is_log_;
};

// A list can make neither folders nor links, so the text of a path tells where it leads.
fs::path ConfinedFiles::permitted(const fs::path& path, bool reading) const {
    const fs::path plain = path.lexically_normal(), folder = plain.parent_path();
    if (folder == scratch_.lexically_normal() || (reading && folder == VORLAN_PROGRAM_FOLDER)) return plain;
    throw FileError(std::errc::permission_denied);
}

std::unique_ptr<File> ConfinedFiles::open(const fs::path& path, OpenMode mode) {
    return std::make_unique<WatchedFile>(*this, permitted(path, mode == OpenMode::read), mode);
}

void ConfinedFiles::remove(const fs::path& path) {
    host_file_system().remove(permitted(path, false));
}

}  // namespace vorlan::fuzz
