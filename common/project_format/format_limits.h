// Sizes that bound a project data file and a CPT data file. A file beyond them is refused, by the
// analysis and the front end alike, before any storage is sized from it.
#pragma once

namespace torva::project_format {

inline constexpr int kMaxProfilePoints = 80;   // two points per soil layer, so at most 40 layers
inline constexpr int kMaxExtraDepths = 100;    // depths of extra printed t-z curves
inline constexpr int kMaxSectionRows = 100;    // rows of the cross-section table
// Points of a cone penetration record: a test of 100 m read at every centimetre, both ends counted.
inline constexpr int kMaxCptPoints = 10001;
// The widest print interval: no pile grid has more than 500 nodes, so a wider one tabulates nothing
// more and would only overflow the count of tabulated rows.
inline constexpr int kMaxPrintInterval = 500;

// The largest input file read, in bytes. A project or CPT file holds some fifty lines of settings and
// titles and one line for each profile point, extra t-z depth, cross-section row and CPT point at the
// most; a line is taken as 256 characters and the whole given a sixteen-fold margin (about 42 MB). A
// larger file cannot be a project, and is refused before it is held in memory.
inline constexpr int kMaxInputLines = 50 + kMaxProfilePoints + kMaxExtraDepths + kMaxSectionRows + kMaxCptPoints;
inline constexpr long kMaxInputFileBytes = 16L * 256 * kMaxInputLines;

}  // namespace torva::project_format
