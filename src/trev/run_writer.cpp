/*
 * Encodes a translated list as a sequence of records of one fixed size: the version first, then
 * each command followed by its parameters. Every write function begins a record and then puts
 * fields at the offsets of run_layout, all into one growing string. The order of the records
 * matters, since jumps refer to commands by record number.
 */
#include "trev/run_writer.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/run_file.h"

namespace vorlan {
namespace {

class RecordWriter {
public:
    void begin_record() {
        start_ = bytes.size();
        // The new slot is filled with zero bytes, so the gaps between fields have a defined
        // content.
        bytes.resize(start_ + run_layout::slot_size);
    }

    template <class Field>
    void put(std::size_t offset, const Field& value) {
        // Copies the field's bytes in the machine's own order. The field must end within the slot,
        // or replace() would lengthen the string and shift the records after it.
        const auto raw = std::bit_cast<std::array<char, sizeof(Field)>>(value);
        bytes.replace(start_ + offset, raw.size(), raw.data(), raw.size());
    }
    // Chosen over the template for an int, which thus takes two bytes instead of four. Values must
    // lie between -32768 and 32767.
    void put(std::size_t offset, int value) { put(offset, static_cast<std::int16_t>(value)); }

    std::string bytes;

private:
    std::size_t start_ = 0;
};

void write_version(RecordWriter& file, std::string_view version) {
    using At = run_layout::Version;
    file.begin_record();
    file.put(At::length, static_cast<int>(version.size()));
    file.put(At::text, FixedText<run_layout::slot_size - At::text>(version));
}

void write_command(RecordWriter& file, const TranslatedCommand& command, const FixedText<8>& srclist) {
    using At = run_layout::Command;
    file.begin_record();
    file.put(At::nameabbrev, command.nameabbrev);
    file.put(At::paramtotal, static_cast<int>(command.param.size()));
    file.put(At::srcline, command.srcline);
    file.put(At::srclist, srclist);
}

void write_parameter(RecordWriter& file, const SingleParam& parameter) {
    using At = run_layout::Parameter;
    file.begin_record();
    file.put(At::ptype, parameter.ptype);
    file.put(At::pvalue, parameter.pvalue);
    file.put(At::pstring, parameter.pstring);
}

void write_variable(RecordWriter& file, const Name& name, const SingleParam& initial) {
    using At = run_layout::Variable;
    file.begin_record();
    file.put(At::vname, name);
    file.put(At::vtype, initial.ptype);
    file.put(At::value, initial.pvalue);
    file.put(At::strval, initial.pstring);
}

}  // namespace

std::string encode_run_file(std::string_view version, const FixedText<8>& srclist,
                            std::span<const TranslatedCommand> commands) {
    RecordWriter file;
    write_version(file, version);
    for (const TranslatedCommand& command : commands) {
        write_command(file, command, srclist);
        for (std::size_t slot = 0; slot < command.param.size(); ++slot) {
            // Commands without varnames go to write_parameter() for every slot. Either way a slot
            // takes exactly one record, which agrees with TranslatedCommand::records() and so with
            // the jump targets counted from it.
            if (slot < command.varnames.size()) {
                write_variable(file, command.varnames[slot], command.param[slot]);
            } else {
                write_parameter(file, command.param[slot]);
            }
        }
    }
    return file.bytes;
}

}  // namespace vorlan
