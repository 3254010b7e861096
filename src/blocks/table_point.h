#pragma once

#include "engine/text_files.h"

namespace vorlan {

// A line of a table for nlfn, or of the data that it is made from: an input level and the device's two
// responses to it.
struct TablePoint {
    float x = 0;
    float i = 0;
    float q = 0;
};

inline TablePoint read_point(InputFile& file) {
    TablePoint point;
    file.read(point.x, point.i, point.q);
    return point;
}

}  // namespace vorlan
