#pragma once

#include "platform/text.h"

namespace vorlan {

// The plot request, which lives as long as the program.
struct PlotSpec {
    FixedText<76> title1 = "";  // the upper title
    FixedText<76> title2 = "";  // the lower title: blank for the plot's own caption, "%%" for none
};

}  // namespace vorlan
