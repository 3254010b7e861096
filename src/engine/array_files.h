// The files of binary records that carry signals between commands.
#pragma once

#include <optional>
#include <span>

#include "engine/run.h"

namespace vorlan {

// Loads as much of an array file as fits and returns the number of samples. A blank name is an empty
// array, and so is a missing file, which is created. A failure is logged, sets `errortrapped` and
// returns nothing; what it means for the run is the caller's decision.
std::optional<int> zfreadary(Run& run, const Name& name, std::span<Sample> room);

// The same for a command that loads an array itself: a failure ends the run.
int load_array(Run& run, const Name& name, std::span<Sample> room);

// Replaces an array file. An empty array leaves the file as it is.
void zfwrtary(Run& run, const Name& name, std::span<const Sample> samples);

// Writes samples into an array file from record `first` on, counted from 0, and keeps those before it.
void extend_array_file(Run& run, const Name& name, int first, std::span<const Sample> samples);

// Brings all array files up to date, for the user may now look at them. A write error ends the run.
void close_array_files(Run& run);

}  // namespace vorlan
