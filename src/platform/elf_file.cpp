#include "platform/elf_file.h"

#include <elf.h>
#include <link.h>

#include <bit>
#include <cstring>
#include <vector>

namespace vorlan {
namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);
using Section = ElfW(Shdr);

constexpr unsigned char native_class = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char native_order = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

// Whether `count` entries of `size` bytes each, from `offset` on, end within `file_size` bytes. Every
// operand comes from the file, so nothing here may overflow.
bool lies_within(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t file_size) {
    return offset <= file_size && (size == 0 || count <= (file_size - offset) / size);
}

// A table of `count` entries whose header gives them `entry_size` bytes each.
template <class Entry>
void check_table(std::uint64_t offset, std::uint64_t count, std::uint64_t entry_size,
                 std::uint64_t file_size) {
    if (count == 0) return;
    if (entry_size != sizeof(Entry)) fault("a table of the library has entries of the wrong size");
    if (!lies_within(offset, count, sizeof(Entry), file_size))
        fault("a table of the library lies beyond its end");
}

template <class Entry>
std::vector<Entry> read_table(File& file, std::uint64_t offset, std::uint64_t count, std::uint64_t entry_size,
                              std::uint64_t file_size) {
    check_table<Entry>(offset, count, entry_size, file_size);
    std::vector<Entry> entries(count);
    const std::span<std::byte> bytes = std::as_writable_bytes(std::span(entries));
    if (file.read(offset, bytes) != bytes.size()) fault("the library changed while it was read");
    return entries;
}

}  // namespace

void check_elf_file(File& file) {
    const std::uint64_t size = file.size();
    if (size < sizeof(Header)) fault("the library is shorter than its header");
    const Header header = read_table<Header>(file, 0, 1, sizeof(Header), size).front();
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != native_class ||
        header.e_ident[EI_DATA] != native_order) {
        fault("the library is no ELF object of this machine");
    }

    // Counts too large for their fields in the header are kept in the first section header.
    std::uint64_t sections = header.e_shnum;
    std::uint64_t segments = header.e_phnum;
    if (header.e_shoff != 0 && (sections == 0 || segments == PN_XNUM)) {
        const Section first = read_table<Section>(file, header.e_shoff, 1, header.e_shentsize, size).front();
        if (sections == 0) sections = first.sh_size;
        if (segments == PN_XNUM) segments = first.sh_info;
    }

    check_table<Section>(header.e_shoff, sections, header.e_shentsize, size);
    for (const Segment& segment :
         read_table<Segment>(file, header.e_phoff, segments, header.e_phentsize, size)) {
        if (segment.p_type == PT_LOAD && !lies_within(segment.p_offset, segment.p_filesz, 1, size)) {
            fault("a segment of the library lies beyond its end");
        }
    }
}

}  // namespace vorlan
