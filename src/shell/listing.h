// Printed listings of a source command list.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/source_list.h"
#include "platform/canvas.h"
#include "platform/clock.h"

namespace vorlan {

enum class ListingMode {
    connectivity,  // the short listing: the arrays and control signals that join the commands
    full,          // the long one: every parameter with its description
};

using ListingPage = std::vector<std::string>;  // its lines, margin and header included

// Throws a Fault when the source cannot be read to its end.
std::vector<ListingPage> zprintlist(SourceReader source, ListingMode mode, std::string_view path,
                                    const DateTime& now);

// Sets the pages in type, on sheets the size of the paper, or larger where the text needs it.
std::vector<Canvas> typeset(std::span<const ListingPage> pages, const TextMetrics& metrics, Size paper);

}  // namespace vorlan
