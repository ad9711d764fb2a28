// Reading of the project data file into the engine's input values.
//
// Conversions made while reading (English units only): the tip area from in² to ft², and the maximum
// unit side friction and end bearing and the two shear strengths from lb/ft² to kips/ft². A maximum of
// 0 means "no limit" and becomes kUnlimited with the point's flag set. A sand's blow count, which the
// file carries in the remolded-strength place, moves to the blow-count place.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/record_reader.h"
#include "core/run_input.h"

namespace torva::engine {

// Reads the project data file. Throws InputError, naming the file, line and item, when the file cannot
// be opened, ends early, holds text where a number belongs, or holds a count or a control value the
// engine cannot work with. Suspect but usable values are corrected and reported in `warnings`.
RunInput readProjectFile(const std::filesystem::path& path, std::vector<std::string>& warnings);
RunInput readProject(RecordReader& reader, std::vector<std::string>& warnings);

}  // namespace torva::engine
