#include "engine/array_files.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/text_files.h"
#include "engine/xerror.h"

namespace vorlan {
namespace {

static_assert(sizeof(Sample) == 8, "an array file is the samples as they lie in memory");

constexpr std::string_view scratch_name = "temp.bb";

// Looks at the bits, which is faster than comparing and raises no arithmetic flag.
bool all_finite(std::span<const Sample> samples) {
    constexpr std::uint32_t exponent = 0x7f80'0000;
    std::uint32_t largest = 0;
    for (const Sample& x : samples) {
        largest = std::max(largest, std::bit_cast<std::uint32_t>(x.re) & exponent);
        largest = std::max(largest, std::bit_cast<std::uint32_t>(x.im) & exponent);
    }
    return largest != exponent;
}

int read_samples(File& file, std::span<Sample> room) {
    const std::size_t length = file.read(0, std::as_writable_bytes(room)) / sizeof(Sample);
    if (!all_finite(room.first(length))) throw FileError(std::errc::illegal_byte_sequence);
    return static_cast<int>(length);
}

int read_array(Run& run, const Name& name, std::span<Sample> room) {
    if (File* file = run.open_arrays.find(name)) return read_samples(*file, room);
    try {
        return read_samples(*run.folder.open(name.stored(), OpenMode::read), room);
    } catch (const FileError& error) {
        if (!error.file_missing()) throw;
        run.folder.open(name.stored(), OpenMode::extend)->close();
        return 0;
    }
}

void write_array(Run& run, const Name& name, std::span<const std::byte> bytes) {
    if (File* file = run.open_arrays.find(name)) {
        run.folder.note_change();
        file->write(0, bytes);
        if (file->size() > bytes.size()) file->truncate(bytes.size());
        return;
    }
    run.folder.remove(name.stored());
    std::unique_ptr<File> file = run.folder.open(name.stored(), OpenMode::reuse);
    file->write(0, bytes);
    run.open_arrays.keep_or_close(name, std::move(file));
}

}  // namespace

std::optional<int> zfreadary(Run& run, const Name& name, std::span<Sample> room) {
    try {
        if (!run.errortrapped) return name.blank() ? 0 : read_array(run, name, room);
    } catch (const FileError&) {
        run.errortrapped = true;
    }
    // After a bypassed command the executor's entry about the missing input is the only one.
    if (!run.bypass) zerror(run, Error::file_failed, name.stored());
    return std::nullopt;
}

void load_copy(Run& run, const Name& name, FileCopy& copy) {
    copy.samples.resize(run.a.half());
    const std::optional<int> length = zfreadary(run, name, copy.samples);
    if (!length) run.fail(Error::no_data);
    copy.samples.resize(*length);
    copy.revision = run.folder.revision();
}

void zfwrtary(Run& run, const Name& name, std::span<const Sample> samples) {
    if (samples.empty()) return;
    run.errortrapped = false;  // still set only if the input that failed to load was a bypassed command's
    try {
        write_array(run, name, std::as_bytes(samples));
    } catch (const FileError&) {
        run.fail(Error::file_failed, name.stored());
    }
}

void extend_array_file(Run& run, const Name& name, int first, std::span<const Sample> samples) {
    check_arithmetic();
    const std::unique_ptr<File> file =
        zfopen(run, name.stored(), first == 0 ? OpenMode::replace : OpenMode::extend);
    if (!file) throw Failure();
    try {
        file->write(first * sizeof(Sample), std::as_bytes(samples));
        file->close();
    } catch (const FileError&) {
        run.fail(Error::file_failed, name.stored());
    }
}

void close_array_files(Run& run) {
    for (const auto& [name, file] : run.open_arrays.release()) {
        try {
            file->close();
        } catch (const FileError&) {
            zerror(run, Error::file_failed, name.stored());
            run.fail(Error::output_not_written);
        }
    }
}

ScratchBytes::ScratchBytes(Run& run) : run_(run) {
    try {
        file_ = run.folder.file_system().open_scratch();
    } catch (const FileError&) {
        run.fail(Error::cannot_open, scratch_name);
    }
}

void ScratchBytes::read(std::size_t offset, std::span<std::byte> bytes) {
    try {
        if (file_->read(offset, bytes) < bytes.size()) throw FileError(std::errc::io_error);
    } catch (const FileError&) {
        run_.fail(Error::file_failed, scratch_name);
    }
}

void ScratchBytes::write(std::size_t offset, std::span<const std::byte> bytes) {
    check_arithmetic();
    try {
        file_->write(offset, bytes);
    } catch (const FileError&) {
        run_.fail(Error::file_failed, scratch_name);
    }
}

}  // namespace vorlan
