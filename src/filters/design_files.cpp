/*
 * Opens the files of a command, writes the header, has the command's callback write the numbers
 * and closes the output. design_file works from parameters alone, while derive_file also opens an
 * input and hands it to the callback.
 */
#include "filters/design_files.h"

namespace vorlan {
namespace {

enum Slot { output_file, input_file };

}  // namespace

void design_file(Step& step, std::string_view extension, const HeaderLines& parameters,
                 const std::function<void(OutputFile&)>& write_numbers) {
    OutputFile output(step.run, step.file_name(output_file, extension));
    zwrthdr(step.run, output, {step.text(output_file).stored(), "", parameters});
    write_numbers(output);
    output.close();
}

void derive_file(Step& step, const Derivation& names, const HeaderLines& parameters,
                 const std::function<void(const Source&, OutputFile&)>& write_numbers) {
    const std::string inname = step.file_name(input_file, names.from.extension);
    const std::string outname = step.file_name(output_file, names.to.extension);

    InputFile input(step.run, inname);
    input.report_as(step.text(input_file).stored());
    // This has to precede the opening of the output, which empties an older file: with one name
    // for both, the input would be lost.
    require_different_files(step.run, outname, inname);
    OutputFile output(step.run, outname);

    const FileHeader header = {names.to.shown_as_opened ? outname : step.text(output_file).stored(),
                               names.from.shown_as_opened ? inname : step.text(input_file).stored(),
                               parameters};
    // Writing the header also consumes the input's leading comments, so it must happen before the
    // callback reads on.
    write_numbers({input, zwrthdr(step.run, output, header, input)}, output);
    output.close();
}

}  // namespace vorlan
