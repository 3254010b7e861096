#pragma once

#include "platform/text.h"

namespace vorlan {

enum class PlotCommand { plot, print };
enum class PlotKind { time, frequency, eye, iq, error_rate, histogram };

// The plot request, which lives as long as the program. Each command writes the fields that it needs.
// Keywords are kept in lower case and cut to the width of their field, so "Automatic" counts as "auto".
struct PlotSpec {
    PlotCommand plotcmd = PlotCommand::plot;  // a drawing or a table
    PlotKind plotkind = PlotKind::time;       // what it shows
    FixedText<8> plotfmt = "";                // the display format
    FixedText<76> title1 = "";                // the upper title
    FixedText<76> title2 = "";                // the lower title: blank for the caption, "%%" for none
    FixedText<4> xscale = "";                 // "auto", or else the limits below hold
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    FixedText<8> prtdest = "";   // where a table goes: "screen", "printer" or "file"
    float srate = 0;             // samples per x unit; for an eye pattern, per symbol
    float xorigin = 0;           // the x value of sample 0
    int fside = 1;               // 1: bins from 0 up; otherwise centred on 0
    int smooth = 0;              // the half-width, in bins, over which a power spectrum is averaged
    FixedText<12> prtfile = "";  // the name of the print file
    int window = 0;              // the display box
    FixedText<4> options = "";   // option letters, which each kind reads in its own way

    bool prints() const { return plotcmd == PlotCommand::print; }
    bool auto_scale() const { return xscale == "auto"; }
};

}  // namespace vorlan
