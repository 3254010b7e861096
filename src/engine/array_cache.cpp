/*
 * Delays the writing of sample arrays. keep_or_close() saves a new array once and may keep it with
 * its open file; a later put() on what find() returned changes memory only and clears `saved`,
 * until open() on that path or the caller of release_all() saves it. A pointer from find() holds
 * only until the next keep_or_close(), open() or remove().
 */
#include "engine/array_cache.h"

#include <algorithm>

namespace vorlan {

void CachedArray::put(int first, std::span<const Sample> tail) {
    // The tail becomes the end of the array: 10 samples, `first` 4 and a tail of 3 leave 7.
    samples.resize(first + tail.size());
    std::ranges::copy(tail, samples.begin() + first);
    saved = false;
}

void CachedArray::save() {
    if (saved) return;
    const std::span<const std::byte> bytes = std::as_bytes(std::span(samples));
    file->write(0, bytes);
    if (file->size() > bytes.size()) file->truncate(bytes.size());
    saved = true;
}

void CachedArray::save_and_close() {
    save();
    file->close();
}

CachedArray* ArrayCache::find(const Name& name) {
    const auto array = std::ranges::find(arrays_, name, &CachedArray::name);
    return array == arrays_.end() ? nullptr : &*array;
}

void ArrayCache::keep_or_close(CachedArray array) {
    if (!array.id || arrays_.size() == capacity) return array.save_and_close();
    array.save();
    arrays_.push_back(std::move(array));
}

// If the array cannot be saved, its file cannot be opened.
std::unique_ptr<File> ArrayCache::open(const std::filesystem::path& path, OpenMode mode) {
    if (const auto found = stored_at(path); found != arrays_.end()) {
        CachedArray array = std::move(*found);
        arrays_.erase(found);
        array.save_and_close();
    }
    return files_.open(path, mode);
}

void ArrayCache::remove(const std::filesystem::path& path) {
    // Unsaved samples are dropped with the array, since their file goes too.
    if (const auto found = stored_at(path); found != arrays_.end()) arrays_.erase(found);
    files_.remove(path);
}

std::vector<CachedArray>::iterator ArrayCache::stored_at(const std::filesystem::path& path) {
    return arrays_.empty() ? arrays_.end() : std::ranges::find(arrays_, file_id(path), &CachedArray::id);
}

}  // namespace vorlan
