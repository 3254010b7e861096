#include "modem/constellation.h"

#include "engine/text_files.h"

namespace vorlan {

State read_constellation(const Step& step, int slot) {
    InputFile file(step.run, step.file_name(slot));
    const State points = step.new_state(file.read_count());
    for (Sample& point : points.rows()) {
        float label = 0;  // for the reader's eye: only the order of the lines counts
        file.read(label, point.re, point.im);
    }
    return points;
}

}  // namespace vorlan
