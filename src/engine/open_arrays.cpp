#include "engine/open_arrays.h"

#include <algorithm>

namespace vorlan {

void OpenArray::write(int first, std::span<const Sample> samples) {
    const std::size_t offset = first * sizeof(Sample), end = offset + samples.size_bytes();
    file->write(offset, std::as_bytes(samples));
    if (length > end) file->truncate(end);
    length = end;
}

OpenArray* OpenArrays::find(const Folder& folder, const Name& name) {
    const auto array = std::ranges::find(arrays_, name, &OpenArray::name);
    if (array == arrays_.end()) return nullptr;

    if (array->revision != folder.revision()) {
        if (array->file->deleted() || folder.left_behind(name.stored())) {
            arrays_.erase(array);
            return nullptr;
        }
        array->length = array->file->size();
        array->revision = folder.revision();
    }
    return &*array;
}

void OpenArrays::keep_or_close(OpenArray array) {
    if (arrays_.size() == capacity) return array.file->close();
    arrays_.push_back(std::move(array));
}

}  // namespace vorlan
