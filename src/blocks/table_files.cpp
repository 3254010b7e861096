/*
 * Pairs a data file with the table made from it. The constructor opens both, a write_header call
 * then starts the table and leaves the data file just past its leading comments, and read_point()
 * takes the points from there.
 */
#include "blocks/table_files.h"

#include <utility>

#include "engine/file_header.h"

namespace vorlan {
namespace {

enum Slot { table_file, data_file };

// The names are compared before the table is opened for writing, so a step that names one file
// twice fails first.
OutputFile open_table(const Step& step, std::string_view data_extension) {
    const std::string name = step.file_name(table_file);
    require_different_files(step.run, name, step.file_name(data_file, data_extension));
    return {step.run, name};
}

}  // namespace

TableFiles::TableFiles(const Step& step, std::string_view data_extension)
    : data(step.run, step.file_name(data_file, data_extension)),
      table(open_table(step, data_extension)),
      step_(step) {}

std::string TableFiles::write_header(std::vector<std::string> parameters) {
    const FileHeader header = {.outname = step_.text(table_file).stored(),
                               .inname = step_.text(data_file).stored(),
                               .parameters = std::move(parameters)};
    // The header takes in the data file's leading comments, so reading must start at the top.
    data.lines().seek(0);
    return zwrthdr(step_.run, table, header, data);
}

std::int32_t TableFiles::write_header_and_read_count() {
    const std::string line = write_header();
    data.report_as(step_.text(data_file).trimmed());
    // A count that cannot be read as a number is reported as a failure of the data file, not as an
    // arithmetic fault.
    try {
        return to_int32(leading_number(line));
    } catch (const Fault&) {
        clear_arithmetic_faults();
        data.fail();
    }
}

TablePoint TableFiles::read_point() {
    TablePoint point;
    data.read(point.x, point.i, point.q);
    return point;
}

}  // namespace vorlan
