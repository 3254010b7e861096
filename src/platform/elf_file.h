// The check that a shared library is whole before the system's loader maps it. The loader maps each
// segment as the headers describe it; a page of one that lies past the end of a file cut short, as
// while the library is being rebuilt, kills the process when it is first touched.
#pragma once

#include "platform/files.h"

namespace vorlan {

// Throws Fault unless the file is an ELF object of this machine whose header tables and loadable
// segments all lie within it.
void check_elf_file(File& file);

}  // namespace vorlan
