#pragma once

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/records.h"
#include "platform/files.h"

namespace vorlan {

// An array whose samples are in memory, with the open file to which they belong.
struct CachedArray {
    Name name;
    std::optional<FileId> id;
    std::unique_ptr<File> file;
    std::vector<Sample> samples;
    bool saved = false;  // the file holds them too

    // Replaces the samples from `first` on.
    void put(int first, std::span<const Sample> tail);
    void save();
    void save_and_close();
};

// A loop writes and reads the same few arrays in every pass, and even the quickest system call costs more
// than filtering hundreds of samples. So only an array's first write goes to its file at once. The run
// reaches all its files through this object, which brings an array's file up to date before anything
// opens that file, and forgets the array when its file is opened or deleted.
class ArrayCache final : public FileSystem {
public:
    explicit ArrayCache(FileSystem& files) : files_(files) {}

    CachedArray* find(const Name& name);
    void keep_or_close(CachedArray array);
    std::vector<CachedArray> release_all() { return std::exchange(arrays_, {}); }

    std::unique_ptr<File> open(const std::filesystem::path& path, OpenMode mode) override;
    void remove(const std::filesystem::path& path) override;

private:
    static constexpr std::size_t capacity = 64;  // well below any system's limit on open files

    std::vector<CachedArray>::iterator stored_at(const std::filesystem::path& path);

    FileSystem& files_;
    std::vector<CachedArray> arrays_;
};

}  // namespace vorlan
