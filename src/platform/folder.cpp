#include "platform/folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/text.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;

bool entry_exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

bool same_time(const timespec& x, const timespec& y) {
    return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
}

// Which folder a path leads to, and when entries were last added to it or taken from it. The change time
// catches a modification time that was set back.
struct FolderState {
    std::pair<std::uint64_t, std::uint64_t> id;  // device and inode
    timespec modified, changed;

    bool operator==(const FolderState& other) const {
        return id == other.id && same_time(modified, other.modified) && same_time(changed, other.changed);
    }
};

std::optional<FolderState> state_of(const fs::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) < 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return FolderState{{status.st_dev, status.st_ino}, status.st_mtim, status.st_ctim};
}

}  // namespace

// The names in each folder where a lookup had to ignore case, by their lower-case form. A listing is read
// when it is first needed, and again whenever the folder's times show that someone else has changed it;
// the creations and deletions of this program are entered as they happen. So a name that is in no case in
// a folder costs the same however many files it holds.
class Folder::Listings {
public:
    // Of the entries in the folder whose names differ from this one only in case, the first in byte order,
    // so that the choice does not depend on the order in which the system lists them. Empty if there is none.
    std::string first_like(const fs::path& folder, const std::string& name) {
        const std::optional<FolderState> state = state_of(folder);
        if (!state) return {};
        Listing& listing = current(folder, *state);
        std::string found = listing.first_like(name);
        if (!found.empty() && !entry_exists(folder / found)) {
            // Gone, and the folder's times did not show it: the clock may not have moved on since the listing
            // was read.
            listing = read(folder, *state);
            found = listing.first_like(name);
        }
        return found;
    }

    // Called around a change that this program makes, which may create or delete the entry.
    std::optional<FolderState> before_change(const fs::path& entry) const {
        if (listings_.empty()) return std::nullopt;
        return state_of(entry.parent_path());
    }

    void after_change(const fs::path& entry, const std::optional<FolderState>& before) {
        if (!before) return;
        const auto listing = listings_.find(before->id);
        // One that was already out of date is read again anyway.
        if (listing == listings_.end() || !(listing->second.state == *before)) return;

        const std::optional<FolderState> after = state_of(entry.parent_path());
        const std::string name = entry.filename();
        if (!after || after->id != before->id || name.empty() || name == "." || name == "..") {
            listings_.erase(listing);
            return;
        }
        listing->second.enter(name, entry_exists(entry));
        listing->second.state = *after;
    }

private:
    struct Listing {
        FolderState state;
        std::unordered_map<std::string, std::set<std::string>> names;

        std::string first_like(const std::string& name) const {
            const auto like = names.find(to_lower(name));
            return like == names.end() ? std::string() : *like->second.begin();
        }

        void enter(const std::string& name, bool present) {
            const std::string key = to_lower(name);
            if (present) return void(names[key].insert(name));
            if (const auto like = names.find(key);
                like != names.end() && like->second.erase(name) && like->second.empty())
                names.erase(like);
        }
    };

    // A list that works in many folders keeps only the listings of the latest few.
    static constexpr std::size_t most_folders = 16;

    static Listing read(const fs::path& folder, const FolderState& state) {
        Listing listing{state, {}};
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            std::string name = entry->path().filename();
            listing.names[to_lower(name)].insert(std::move(name));
        }
        if (error) listing.state.modified.tv_nsec = -1;  // matches no folder, so it is read again next time
        return listing;
    }

    Listing& current(const fs::path& folder, const FolderState& state) {
        if (const auto kept = listings_.find(state.id); kept != listings_.end()) {
            if (!(kept->second.state == state)) kept->second = read(folder, state);
            return kept->second;
        }
        if (listings_.size() >= most_folders) listings_.clear();
        return listings_.emplace(state.id, read(folder, state)).first->second;
    }

    std::map<std::pair<std::uint64_t, std::uint64_t>, Listing> listings_;
};

Folder::Folder(FileSystem& files, fs::path path)
    : files_(&files), path_(std::move(path)), listings_(std::make_shared<Listings>()) {}

fs::path Folder::locate(std::string_view name) const {
    std::string text(trim_right(name));
    std::ranges::replace(text, '\\', '/');
    const fs::path asked(text);

    if (fs::path exact = path_ / asked; entry_exists(exact)) return exact;
    fs::path path = path_;
    for (const fs::path& part : asked) {
        const std::string like =
            entry_exists(path / part) ? std::string() : listings_->first_like(path, part);
        path /= like.empty() ? part : fs::path(like);
    }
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
    if (mode == OpenMode::read) return files_->open(path, mode);

    const auto before = listings_->before_change(path);
    std::unique_ptr<File> file = files_->open(path, mode);
    listings_->after_change(path, before);
    return file;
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
    const auto before = listings_->before_change(path);
    try {
        files_->remove(path);
        listings_->after_change(path, before);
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
