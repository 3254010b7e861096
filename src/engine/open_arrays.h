#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/records.h"
#include "platform/files.h"

namespace vorlan {

// The array files that a run has written and keeps open, because a loop writes and reads the same few in
// every pass and making a file costs ten times as much as filling it. Only the handles are kept, never the
// samples, so the files are true at all times.
class OpenArrays {
public:
    struct Entry {
        Name name;
        std::unique_ptr<File> file;
    };

    // The open file of that name, unless it has been deleted since.
    File* find(const Name& name) {
        const auto entry = std::ranges::find(entries_, name, &Entry::name);
        if (entry == entries_.end()) return nullptr;
        if (!entry->file->deleted()) return entry->file.get();
        entries_.erase(entry);
        return nullptr;
    }

    void keep_or_close(const Name& name, std::unique_ptr<File> file) {
        if (entries_.size() == capacity) return file->close();
        entries_.push_back({name, std::move(file)});
    }

    std::vector<Entry> release() { return std::exchange(entries_, {}); }

private:
    static constexpr std::size_t capacity = 64;  // well below any system's limit on open files

    std::vector<Entry> entries_;
};

}  // namespace vorlan
