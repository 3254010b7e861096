// The check of a shared library's headers, on altered copies of the program's own extension library.
#include "platform/elf_file.h"

#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/nudrel.h"
#include "support/simulation.h"

namespace vorlan::test {
namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);
using Section = ElfW(Shdr);

// Adding 8 to this wraps to 0, so a check that merely compared offset plus size with the file's
// length would accept it.
constexpr std::uint64_t far_end = std::numeric_limits<std::uint64_t>::max() - 7;

template <class Entry>
Entry get(const std::string& bytes, std::uint64_t at) {
    // The entry is copied out because an offset within a string need not be aligned for it.
    // Nothing checks the range here; the caller keeps at + sizeof entry within the bytes.
    Entry entry;
    std::memcpy(&entry, bytes.data() + at, sizeof entry);
    return entry;
}

template <class Entry>
void put(std::string& bytes, std::uint64_t at, const Entry& entry) {
    std::memcpy(bytes.data() + at, &entry, sizeof entry);
}

// Where the program header of the first loadable segment lies.
std::uint64_t first_load(const std::string& bytes) {
    const auto header = get<Header>(bytes, 0);
    for (int i = 0; i < header.e_phnum; ++i) {
        const std::uint64_t at = header.e_phoff + i * sizeof(Segment);
        if (get<Segment>(bytes, at).p_type == PT_LOAD) return at;
    }
    throw std::logic_error("no loadable segment");
}

using Change = std::function<void(std::string&)>;

Change header_change(const std::function<void(Header&)>& change) {
    return [=](std::string& bytes) {
        auto header = get<Header>(bytes, 0);
        change(header);
        put(bytes, 0, header);
    };
}

// The size of the whole file is passed along so that a change can place the segment's end relative
// to the file's: a p_filesz of size - p_offset ends exactly there, and one byte more is too long.
Change load_change(const std::function<void(Segment&, std::uint64_t size)>& change) {
    return [=](std::string& bytes) {
        const std::uint64_t at = first_load(bytes);
        auto segment = get<Segment>(bytes, at);
        change(segment, bytes.size());
        put(bytes, at, segment);
    };
}

// Whether the check accepts a copy of the built library after the change.
bool accepted(const Change& change) {
    std::ifstream built(std::filesystem::path(VORLAN_PROGRAM_FOLDER) / nudrel::file_name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
    // A missing library reads as an empty string, and get would then copy from beyond its end.
    if (bytes.size() < sizeof(Header)) throw std::logic_error("the library was not built");
    // This stands outside the try, so a copy that cannot be altered fails the test instead of
    // counting as refused.
    change(bytes);

    // The bytes go through a real file because the check reads from an opened one.
    const TemporaryFolder disk;
    disk.write("library.so", bytes);
    try {
        check_elf_file(*host_file_system().open(disk.path / "library.so", OpenMode::read));
        return true;
    } catch (const Fault&) {
        return false;
    }
}

TEST(ElfFile, RefusesALibraryWhoseTablesOrSegmentsPassItsEnd) {
    // The count of sections moves into the first section header when the header's field is 0.
    const auto count_in_first_section = [](std::uint64_t count) {
        return [=](std::string& bytes) {
            auto header = get<Header>(bytes, 0);
            auto first = get<Section>(bytes, header.e_shoff);
            // The true count is taken from e_shnum before that is cleared below; a count of 0 asks
            // for it, which keeps the library valid.
            first.sh_size = count ? count : header.e_shnum;
            header.e_shnum = 0;
            put(bytes, 0, header);
            put(bytes, header.e_shoff, first);
        };
    };
    // XOR with 3 swaps the class values 1 and 2. 2^60 section headers of 64 bytes make 2^66 bytes,
    // which is 0 in 64 bits, so a plain product would pass for a table that fits.
    const struct {
        const char* what;
        Change change;
        bool passes;
    } cases[] = {
        {"as built", [](std::string&) {}, true},
        {"with its count of sections elsewhere", count_in_first_section(0), true},
        {"junk", [](std::string& bytes) { bytes = "no library"; }, false},
        {"of the other class", header_change([](Header& h) { h.e_ident[EI_CLASS] ^= 3; }), false},
        {"cut after its header", [](std::string& bytes) { bytes.resize(sizeof(Header)); }, false},
        {"cut in half", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, false},
        {"with program headers of another size", header_change([](Header& h) { h.e_phentsize += 8; }), false},
        {"with program headers that wrap around", header_change([](Header& h) { h.e_phoff = far_end; }),
         false},
        {"with section headers at its end",
         [](std::string& bytes) {
             auto header = get<Header>(bytes, 0);
             // This leaves room for exactly one section header, while e_shnum still asks for the
             // whole table.
             header.e_shoff = bytes.size() - sizeof(Section);
             put(bytes, 0, header);
         },
         false},
        {"with too many sections in the first section header", count_in_first_section(1ULL << 60), false},
        {"with a segment that wraps around", load_change([](Segment& s, auto) { s.p_offset = far_end; }),
         false},
        {"with a segment a byte too long",
         load_change([](Segment& s, std::uint64_t size) { s.p_filesz = size - s.p_offset + 1; }), false},
        {"with a segment that ends at its end",
         load_change([](Segment& s, std::uint64_t size) { s.p_filesz = size - s.p_offset; }), true},
    };
    for (const auto& [what, change, passes] : cases) {
        EXPECT_EQ(accepted(change), passes) << "the library " << what;
    }
}

}  // namespace
}  // namespace vorlan::test
