#include "platform/component_registry.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/text.h"
#include "platform/text_stream.h"

namespace vorlan::component {
namespace {

namespace fs = std::filesystem;
using Registry = std::vector<std::string>;

// A relative path would let the folder that the program was started in choose the code that it loads.
std::optional<fs::path> folder_named_by(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !fs::path(value).is_absolute()) return std::nullopt;
    return value;
}

fs::path registry_path() {
    constexpr std::string_view name = "vorlan/components.txt";
    if (const auto config = folder_named_by("XDG_CONFIG_HOME")) return *config / name;
    if (const auto home = folder_named_by("HOME")) return *home / ".config" / name;
    fault("the user has no home folder");
}

Registry read_registry() {
    Registry lines;
    try {
        TextReader file(host_file_system().open(registry_path(), OpenMode::read));
        while (const std::optional<std::string> line = file.read_line()) lines.push_back(*line);
    } catch (const FileError& error) {
        if (!error.file_missing()) throw;
    }
    return lines;
}

// Written beside the old one and then put in its place, so that a reader never sees half of it.
void write_registry(const Registry& lines) {
    const fs::path path = registry_path();
    const fs::path draft = concat(path.native(), ".", std::to_string(::getpid()));
    fs::create_directories(path.parent_path());

    TextWriter file(host_file_system().open(draft, OpenMode::replace));
    for (const std::string& line : lines) file.write_line(line);
    file.close();
    fs::rename(draft, path);
}

// Returns whether there were any.
bool drop(Registry& lines, std::span<const Record> records) {
    const std::size_t before = lines.size();
    for (const Record& record : records) {
        std::erase_if(lines, [&](const std::string& line) { return line.starts_with(id_text(record.id)); });
    }
    return lines.size() != before;
}

}  // namespace

std::string id_text(const Id& id) {
    char digits[33];
    std::snprintf(digits, sizeof digits, "%016" PRIx64 "%016" PRIx64, id.high, id.low);
    return digits;
}

std::optional<fs::path> registered_server(const Id& class_id) {
    const std::string start = id_text(class_id) + " class ";
    try {
        for (const std::string& line : read_registry()) {
            const std::size_t path = line.find(" /", start.size());
            if (line.starts_with(start) && path != std::string::npos) return line.substr(path + 1);
        }
    } catch (const Fault&) {
        // An unusable home folder must not keep the program from running with its own library.
    }
    return std::nullopt;
}

void add_records(std::span<const Record> records) {
    Registry lines = read_registry();
    drop(lines, records);
    for (const auto& [id, kind, name, value] : records) {
        if (value.find_first_of(line_end) != std::string::npos) fault("a record must fit on one line");
        lines.push_back(concat(id_text(id), " ", kind, " ", name, " ", value));
    }
    write_registry(lines);
}

void remove_records(std::span<const Record> records) {
    Registry lines = read_registry();
    if (drop(lines, records)) write_registry(lines);
}

}  // namespace vorlan::component
