/*
 * Brings run files up to date with their command lists. trev leaves a marker file in the program's
 * folder while it works, reads the version that goes into the run files, and then takes the lists
 * it was given or those that needs_translation picks from the working folder. Each list goes
 * through translate_file, which reads, translates and replaces, and turns a source or file error
 * into a line of text, so that one bad list does not stop the others.
 */
#include "trev/trev.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/run_file.h"
#include "trev/translator.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;

// A file that is there only for as long as this object.
class Transient {
public:
    Transient(FileSystem& files, fs::path name) : path(std::move(name)), files_(files) {}
    // A copy would remove the file at its own end, while the other object still stands for it.
    Transient(const Transient&) = delete;
    Transient& operator=(const Transient&) = delete;
    ~Transient() {
        // An exception that left a destructor would end the program.
        try {
            files_.remove(path);
        } catch (const FileError&) {
            // It was never made, or has been renamed.
        }
    }

    void write(std::string_view bytes) const {
        const std::unique_ptr<File> file = files_.open(path, OpenMode::replace);
        file->write(0, std::as_bytes(std::span(bytes)));
        file->close();
    }

    const fs::path path;

private:
    FileSystem& files_;
};

std::string read_whole(File& file) {
    constexpr std::uint64_t beyond_any_list = 64 << 20;
    // Tested before the string is made, so an oversized file (above 64 MiB) costs no memory.
    if (file.size() > beyond_any_list) throw FileError(std::errc::file_too_large);

    std::string text(file.size(), '\0');
    // A read may deliver less than the size announced, and the zeros left over must not pass as
    // source text.
    text.resize(file.read(0, std::as_writable_bytes(std::span(text))));
    return text;
}

// Vorlan may be reading the old file at this moment, and a failure must leave it whole.
void replace_file(FileSystem& files, const fs::path& path, std::string_view bytes) {
    // In the folder of the target, because a rename cannot cross file systems. The process id
    // keeps two runs at the same time from sharing a draft.
    const Transient draft(files, path.parent_path() / concat(".trev-", std::to_string(getpid())));
    draft.write(bytes);

    std::error_code error;
    // Puts the new file in place in one step, so a reader finds the old one or the new one, never
    // a part. If it fails, the destructor of draft clears up.
    fs::rename(draft.path, path, error);
    if (error) throw FileError(static_cast<std::errc>(error.value()));
}

bool is_source(const fs::path& list) {
    // To fs::path, a file called just ".cmd" has no extension, so it is no source.
    return equal_ignoring_case(list.extension().native(), ".cmd");
}

fs::path runfile_of(const Folder& folder, const std::string& list) {
    return folder.locate(fs::path(list).replace_extension(".RUN").native());
}

// An empty file is what Vorlan leaves when it is asked for a list that was never translated.
bool needs_translation(const Folder& folder, const std::string& list, std::string_view version) {
    const fs::path runfile = runfile_of(folder, list);
    try {
        const std::unique_ptr<File> file = folder.file_system().open(runfile, OpenMode::read);
        if (file->size() == 0) return true;

        std::error_code ignored;
        return fs::last_write_time(runfile, ignored) < fs::last_write_time(folder.locate(list), ignored) &&
               RunFile(*file).version() == version;
    } catch (const FileError& error) {
        // A run file that is missing has to be made; one that cannot be opened for another reason
        // is not picked.
        return error.file_missing();
    }
}

std::vector<std::string> lists_to_translate(const Folder& folder, std::string_view version) {
    std::vector<std::string> lists;
    std::error_code error, ignored;
    for (fs::directory_iterator entry(folder.path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (is_source(name) && entry->is_regular_file(ignored) && needs_translation(folder, name, version))
            lists.push_back(name);
    }
    // A directory is listed in no particular order; sorting makes the order of work and of the
    // reports the same every time.
    std::ranges::sort(lists);
    return lists;
}

// Returns what is wrong, if anything.
std::optional<std::string> translate_file(const Folder& folder, const std::string& list,
                                          std::string_view version) {
    if (!is_source(list)) return list + ": the name of a command list must end in .cmd";

    // Changed once the translation has succeeded, so a FileError is reported with the step it
    // belongs to.
    std::string_view doing = "cannot be read";
    try {
        const std::string text = read_whole(*folder.open(list, OpenMode::read));
        // All bytes are ready before the old file is touched, so a mistake in the source leaves it
        // alone.
        const std::string bytes = translate(text, fs::path(list).stem().native(), version);
        doing = "its .RUN file cannot be written";
        replace_file(folder.file_system(), runfile_of(folder, list), bytes);
        return std::nullopt;
    } catch (const SourceError& error) {
        return concat(list, ":", std::to_string(error.line()), ": ", error.what());
    } catch (const FileError& error) {
        return concat(list, ": ", doing, ": ", error.what());
    }
}

}  // namespace

std::vector<std::string> trev(std::span<const std::string> lists, const Folder& working,
                              const Folder& apppath) {
    // Declared outside the try, so that the marker stays until trev returns.
    const Transient marker(apppath.file_system(), apppath.path() / "PROCPARM.BB");
    try {
        marker.write("");
    } catch (const FileError&) {
        // An installed program's folder is not writable, and the marker is only a courtesy to Vorlan.
    }

    const std::string version = read_runversion(apppath).value_or("");
    // The version is stored in a slot from the offset Version::text on, so it may be no longer
    // than the rest of that slot. Without a usable version no list is translated.
    if (version.empty() || version.size() > run_layout::slot_size - run_layout::Version::text)
        return {concat((apppath.path() / version_file).native(), ": is missing or holds no valid version")};

    std::vector<std::string> failures;
    // Lists given by name are translated without asking whether they need it.
    for (const std::string& list :
         lists.empty() ? lists_to_translate(working, version) : std::vector(lists.begin(), lists.end())) {
        if (auto failure = translate_file(working, list, version)) failures.push_back(std::move(*failure));
    }
    return failures;
}

}  // namespace vorlan
