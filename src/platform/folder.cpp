#include "platform/folder.h"

#include <algorithm>
#include <string>

#include "platform/text.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;

bool entry_exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// Of several entries that differ from the name only in case, the first in byte order is taken, so that
// the choice does not depend on the order in which the system lists them.
fs::path find_entry(const fs::path& folder, const fs::path& name) {
    if (entry_exists(folder / name)) return folder / name;

    fs::path found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path candidate = entry->path().filename();
        if (!equal_ignoring_case(candidate.native(), name.native())) continue;
        if (found.empty() || candidate < found) found = candidate;
    }
    return folder / (found.empty() ? name : found);
}

}  // namespace

fs::path Folder::locate(std::string_view name) const {
    std::string text(trim_right(name));
    std::ranges::replace(text, '\\', '/');
    const fs::path asked(text);

    if (fs::path exact = path_ / asked; entry_exists(exact)) return exact;
    fs::path path = path_;
    for (const fs::path& part : asked) path = find_entry(path, part);
    return path;
}

std::unique_ptr<File> Folder::open(std::string_view name, OpenMode mode) const {
    if (mode != OpenMode::read) ++revision_;
    const fs::path path = locate(name);
    if (const auto stale = left_behind_.find(path.lexically_normal()); stale != left_behind_.end()) {
        if (mode == OpenMode::read) throw FileError(std::errc::no_such_file_or_directory);
        files_->open(path, OpenMode::replace)->close();
        left_behind_.erase(stale);
    }
    return files_->open(path, mode);
}

std::unique_ptr<File> Folder::open_records(std::string_view name) const {
    try {
        return open(name, OpenMode::read);
    } catch (const FileError& error) {
        if (!error.file_missing()) throw;
        return open(name, OpenMode::update);
    }
}

void Folder::remove(std::string_view name) const {
    const fs::path path = locate(name);
    try {
        files_->remove(path);
    } catch (const FileError& error) {
        std::error_code ignored;
        if (error.file_missing() || !fs::is_regular_file(path, ignored)) return;
        left_behind_.insert(path.lexically_normal());
    }
    ++revision_;
}

bool Folder::same_file(std::string_view one, std::string_view other) const {
    std::error_code ignored;
    return equal_ignoring_case(trim_right(one), trim_right(other)) ||
           fs::equivalent(locate(one), locate(other), ignored);
}

}  // namespace vorlan
