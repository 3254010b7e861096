#include "engine/array_files.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/text_files.h"
#include "engine/xerror.h"

namespace vorlan {
namespace {

static_assert(sizeof(Sample) == 8, "an array file is the samples as they lie in memory");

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

// Only whole records: the bytes of one cut short at the end must not reach the room, where they would lie
// unchecked behind the samples.
int read_samples(File& file, std::span<Sample> room) {
    const std::size_t records = std::min<std::uint64_t>(room.size(), file.size() / sizeof(Sample));
    const std::size_t length = file.read(0, std::as_writable_bytes(room.first(records))) / sizeof(Sample);
    if (!all_finite(room.first(length))) throw FileError(std::errc::illegal_byte_sequence);
    return static_cast<int>(length);
}

int read_array(Run& run, const Name& name, std::span<Sample> room) {
    if (const CachedArray* array = run.cache.find(name)) {
        const std::size_t length = std::min(room.size(), array->samples.size());
        std::copy_n(array->samples.begin(), length, room.begin());
        return static_cast<int>(length);
    }
    return read_samples(*run.folder.open_records(name.stored()), room);
}

// Writes into the cached array of this name, or else into the file that `open` gives.
template <class Open>
void write_array(Run& run, const Name& name, int first, std::span<const Sample> samples, Open open) {
    if (CachedArray* array = run.cache.find(name)) return array->put(first, samples);
    try {
        std::unique_ptr<File> file = open();
        std::vector<Sample> earlier(first);
        read_samples(*file, earlier);

        CachedArray array{name, file_id(run.folder.locate(name.stored())), std::move(file),
                          std::move(earlier)};
        array.put(first, samples);
        run.cache.keep_or_close(std::move(array));
    } catch (const FileError&) {
        run.fail(Error::file_failed, name.stored());
    }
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

int load_array(Run& run, const Name& name, std::span<Sample> room) {
    const std::optional<int> length = zfreadary(run, name, room);
    if (!length) run.fail(Error::no_data);
    return *length;
}

void zfwrtary(Run& run, const Name& name, std::span<const Sample> samples) {
    if (samples.empty()) return;
    write_array(run, name, 0, samples, [&] {
        run.folder.remove(name.stored());
        return run.folder.open(name.stored(), OpenMode::update);
    });
}

void extend_array_file(Run& run, const Name& name, int first, std::span<const Sample> samples) {
    check_arithmetic();
    write_array(run, name, first, samples, [&] { return zfopen(run, name.stored(), OpenMode::update); });
}

void close_array_files(Run& run) {
    for (CachedArray& array : run.cache.release_all()) {
        try {
            array.save_and_close();
        } catch (const FileError&) {
            zerror(run, Error::file_failed, array.name.stored());
            run.fail(Error::output_not_written);
        }
    }
}

}  // namespace vorlan
