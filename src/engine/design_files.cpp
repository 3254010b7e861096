/*
 * Opens the files of a design command and writes the output's header, so that the command has only
 * its numbers left to write. begin_design() serves an output made from parameters alone. A
 * Derivation holds input and output together, and its header must be written before the output's
 * data.
 */
#include "engine/design_files.h"

namespace vorlan {
namespace {

enum Slot { output_file, input_file };

OutputFile open_derived(const Step& step, FileNaming from, FileNaming to) {
    const std::string name = step.file_name(output_file, to.extension);
    require_different_files(step.run, name, step.file_name(input_file, from.extension));
    return {step.run, name};
}

std::string shown_name(const Step& step, Slot slot, FileNaming naming) {
    if (naming.shown_as_opened) return step.file_name(slot, naming.extension);
    return std::string(step.text(slot).stored());
}

}  // namespace

OutputFile begin_design(const Step& step, std::string_view extension, const HeaderLines& parameters) {
    OutputFile output(step.run, step.file_name(output_file, extension));
    zwrthdr(step.run, output, {step.text(output_file).stored(), "", parameters});
    return output;
}

// The members are initialised in the order of their declaration, which puts `input` before
// `output`. The Step is held by reference and must outlive this object.
Derivation::Derivation(const Step& step, FileNaming from, FileNaming to)
    : input(step.run, step.file_name(input_file, from.extension)),
      output(open_derived(step, from, to)),
      step_(step),
      from_(from),
      to_(to) {}

std::string Derivation::write_header(const HeaderLines& parameters) {
    // Both names need variables of their own, for the header only views them.
    const std::string outname = shown_name(step_, output_file, to_);
    const std::string inname = shown_name(step_, input_file, from_);
    input.lines().seek(0);  // a header may tell of the data, which has then been read already
    input.report_as(step_.text(input_file).stored());
    return zwrthdr(step_.run, output, {outname, inname, parameters}, input);
}

int Derivation::write_header_and_read_count(const HeaderLines& parameters) {
    return to_int16(leading_number(write_header(parameters)));
}

}  // namespace vorlan
