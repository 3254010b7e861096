#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

namespace vorlan {
namespace {

template <class Result>
Result checked(Result result) {
    if (result < 0) throw FileError(static_cast<std::errc>(errno));
    return result;
}

class HostFile final : public File {
public:
    explicit HostFile(int descriptor) : descriptor_(descriptor) {}
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    ~HostFile() override {
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    std::size_t read(std::uint64_t offset, std::span<std::byte> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const auto count =
                checked(::pread(descriptor_, &bytes[done], bytes.size() - done, offset + done));
            if (count == 0) break;
            done += count;
        }
        return done;
    }

    void write(std::uint64_t offset, std::span<const std::byte> bytes) override {
        for (std::size_t done = 0; done < bytes.size();) {
            done += checked(::pwrite(descriptor_, &bytes[done], bytes.size() - done, offset + done));
        }
    }

    std::uint64_t size() override { return status().st_size; }
    void truncate(std::uint64_t size) override { checked(::ftruncate(descriptor_, size)); }
    void close() override { checked(::close(std::exchange(descriptor_, -1))); }

    bool is_regular() const { return S_ISREG(status().st_mode); }

private:
    struct stat status() const {
        struct stat result {};
        checked(::fstat(descriptor_, &result));
        return result;
    }

    int descriptor_;
};

// The system would take a name with a zero byte for the shorter name before it.
const char* system_name(const std::filesystem::path& path) {
    if (path.native().find('\0') != std::string::npos) throw FileError(std::errc::invalid_argument);
    return path.c_str();
}

int open_flags(OpenMode mode) {
    switch (mode) {
        case OpenMode::replace: return O_WRONLY | O_CREAT | O_TRUNC;
        case OpenMode::extend: return O_WRONLY | O_CREAT;
        case OpenMode::update: return O_RDWR | O_CREAT;
        default: return O_RDONLY;
    }
}

class HostFileSystem final : public FileSystem {
public:
    // A write past the process's file-size limit would end the process at once, with its run unfinished.
    // With the signal ignored, that write fails with EFBIG like any other.
    HostFileSystem() { std::signal(SIGXFSZ, SIG_IGN); }

    std::unique_ptr<File> open(const std::filesystem::path& path, OpenMode mode) override {
        // A pipe would keep the open waiting, and a device could be read for ever.
        const int flags = open_flags(mode) | O_CLOEXEC | O_NONBLOCK;
        auto file = std::make_unique<HostFile>(checked(::open(system_name(path), flags, 0666)));
        if (mode == OpenMode::read && !file->is_regular()) throw FileError(std::errc::invalid_argument);
        return file;
    }

    void remove(const std::filesystem::path& path) override { checked(::unlink(system_name(path))); }
};

}  // namespace

FileSystem& host_file_system() {
    static HostFileSystem files;
    return files;
}

std::optional<FileId> file_id(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(system_name(path), &status) < 0) return std::nullopt;
    return FileId{status.st_dev, status.st_ino};
}

std::filesystem::path program_folder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace vorlan
