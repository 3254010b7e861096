#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/records.h"
#include "platform/folder.h"

namespace vorlan {

// An array file that is open for writing and reading back.
struct OpenArray {
    Name name;
    std::unique_ptr<File> file;
    std::uint64_t revision = 0;  // that of the folder when the length was last known
    std::size_t length = 0;      // in bytes

    // Writes samples from record `first` on, counted from 0, and ends the file there.
    void write(int first, std::span<const Sample> samples);
};

// The array files that a run has written and keeps open, because a loop writes and reads the same few in
// every pass and making a file costs ten times as much as filling it. Only the handles are kept, never the
// samples, so the files are true at all times.
class OpenArrays {
public:
    // The open file of that name, unless it has been deleted since.
    OpenArray* find(const Folder& folder, const Name& name);

    void keep_or_close(OpenArray array);
    std::vector<OpenArray> release() { return std::exchange(arrays_, {}); }

private:
    static constexpr std::size_t capacity = 64;  // well below any system's limit on open files

    std::vector<OpenArray> arrays_;
};

}  // namespace vorlan
