#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>

#include "platform/files.h"

namespace vorlan {

// A folder, and the rules by which a list names files from it: "\" and "/" both separate folders,
// trailing blanks do not count, and a name is found whatever its letter case.
class Folder {
public:
    Folder(FileSystem& files, std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    FileSystem& file_system() const { return *files_; }

    // Where a name leads. An exact match wins; a file that does not exist keeps the name as asked.
    std::filesystem::path locate(std::string_view name) const;

    std::unique_ptr<File> open(std::string_view name, OpenMode mode) const;

    // Opens a file of binary records for reading. One that does not exist is created empty.
    std::unique_ptr<File> open_records(std::string_view name) const;

    // Never fails. A file that cannot be deleted stays behind, but from then on this object takes it for
    // missing: it will not read it, and empties it before writing to it.
    void remove(std::string_view name) const;

    // Whether two names are alike but for their case, or lead to one file by different ways.
    bool same_file(std::string_view one, std::string_view other) const;

    // Grows whenever a file is deleted or opened for writing through this object. While it stands still,
    // there is no need to look at a file again.
    std::uint64_t revision() const { return revision_; }

private:
    class Listings;

    FileSystem* files_;
    std::filesystem::path path_;
    mutable std::uint64_t revision_ = 0;
    mutable std::set<std::filesystem::path> left_behind_;
    std::shared_ptr<Listings> listings_;  // copies may share it, as it only mirrors the disk
};

}  // namespace vorlan
