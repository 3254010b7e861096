// Files of binary records: the array files that carry signals between commands, and the scratch file.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "engine/run.h"

namespace vorlan {

// Loads as much of an array file as fits and returns the number of samples. A blank name is an empty
// array, and so is a missing file, which is created. A failure is logged, sets `errortrapped` and
// returns nothing; what it means for the run is the caller's decision.
std::optional<int> zfreadary(Run& run, const Name& name, std::span<Sample> room);

// The same for a command that loads an array itself: a failure ends the run.
int load_array(Run& run, const Name& name, std::span<Sample> room);

// Replaces an array file. An empty array leaves the file as it is.
void zfwrtary(Run& run, const Name& name, std::span<const Sample> samples);

// Writes samples into an array file from record `first` on, counted from 0, and keeps those before it.
void extend_array_file(Run& run, const Name& name, int first, std::span<const Sample> samples);

// Brings all array files up to date, for the user may now look at them. A write error ends the run.
void close_array_files(Run& run);

inline constexpr std::string_view scratch_name = "temp.bb";

// The untyped part of ScratchFile.
class ScratchBytes {
protected:
    explicit ScratchBytes(Run& run);
    void read(std::size_t offset, std::span<std::byte> bytes);
    void write(std::size_t offset, std::span<const std::byte> bytes);

private:
    Run& run_;
    std::unique_ptr<File> file_;
};

// Records, counted from 0, that one command puts aside. The file is private to the process and vanishes
// with this object; the log calls it temp.bb. A failure is reported and ends the run.
template <class Record>
class ScratchFile : private ScratchBytes {
public:
    explicit ScratchFile(Run& run) : ScratchBytes(run) {}

    void put(std::size_t first, std::span<const Record> records) {
        write(first * sizeof(Record), std::as_bytes(records));
    }
    void get(std::size_t first, std::span<Record> records) {
        read(first * sizeof(Record), std::as_writable_bytes(records));
    }

    void put(std::size_t index, const Record& record) { put(index, std::span(&record, 1)); }
    Record get(std::size_t index) {
        Record record{};
        get(index, std::span(&record, 1));
        return record;
    }
};

}  // namespace vorlan
