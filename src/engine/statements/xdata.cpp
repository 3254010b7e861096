// Arrays into and out of the user's text files, and deleting files.
#include <cstdint>
#include <string>

#include "engine/statements/statements.h"
#include "engine/text_files.h"

namespace vorlan {
namespace {

// A position in a file is kept in one state row, counted from 1 and split into two parts that single
// precision holds exactly.
constexpr std::int32_t million = 1'000'000;

Sample pack_position(std::uint64_t offset) {
    const auto [millions, rest] = std::div(to_int32(static_cast<double>(offset + 1)), million);
    return {static_cast<float>(rest), static_cast<float>(millions)};
}

std::uint64_t unpack_position(Sample row) {
    const std::int32_t position = to_int32(double{row.im} * million + row.re);
    if (position < 1) fault("not a file position");
    return position - 1;
}

}  // namespace

void zsave(Step& step) {
    enum Slot { file = 1, append };

    const std::span<const Sample> samples = step.input();
    if (samples.empty()) return step.bypass();

    const OpenMode mode = step.int16(append) == 1 ? OpenMode::extend : OpenMode::replace;
    OutputFile output(step.run, step.file_name(file, ".SAV"), mode);
    for (const Sample sample : samples) output.write(sample);
    output.close();
}

// Reads a block of samples, from the start of the file or from where the last execution stopped.
void zload(Step& step) {
    enum Slot { file = 1, count, rewind };

    const int wanted = step.int16(count);
    if (wanted > step.max_length()) step.fail(Error::load_too_long);

    InputFile input(step.run, step.file_name(file, step.text(file).contains(".") ? "" : ".SAV"));
    if (step.int16(rewind) != 1) input.lines().seek(unpack_position(step.restore_state(1)[0]));

    int length = 0;
    for (Sample& sample : step.output(wanted > 0 ? wanted : step.max_length())) {
        if (!input.try_read(sample.re, sample.im)) break;
        ++length;
    }

    const State position = step.new_state(1);
    position[0] = pack_position(input.lines().position());
    step.save_state(position);

    step.output(length);
    if (length < wanted) step.fail(Error::file_too_short);
}

// A name without an extension stands for the array that a text variable with the number 0 names.
void zdel(Step& step) {
    for (int slot = 0; slot < step.run.thiscommand.paramtotal; ++slot) {
        const Name& name = step.text(slot);
        if (!name.blank()) step.run.folder.remove(concat(name.trimmed(), name.contains(".") ? "" : ".0"));
    }
}

}  // namespace vorlan
