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

#include "core/run_input.h"
#include "project_format/project_layout.h"
#include "project_format/record_reader.h"

namespace torva::engine {

using project_format::InputError;
using project_format::UnreadableInput;
using project_format::Item;
using project_format::readRegularFile;
using project_format::RecordReader;
using project_format::shownNumber;

// Reads the project data file (generation 1) through the one reading of its layout that the front end
// uses too, then takes its values into the analysis's units. Throws InputError, naming the file, line
// and item, when the file cannot be opened or is refused by that reading (project_layout.h), and when it
// is a sound project file that the analysis cannot compute: a modulus that is not above 0, a pile that
// is not embedded, a diameter that is not above 0 or an inside diameter not below the outside one, an
// increment that is not above 0 or longer than the embedded pile, profile points that do not run
// downwards. Suspect but usable values are corrected and reported in `warnings`.
RunInput readProjectFile(const std::filesystem::path& path, std::vector<std::string>& warnings);
RunInput readProject(RecordReader& reader, std::vector<std::string>& warnings);

}  // namespace torva::engine
