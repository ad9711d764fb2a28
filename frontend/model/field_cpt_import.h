// A field cone penetration test (GEF, AGS 4 or delimited text, read by the cpt_formats readers in m
// and kPa) taken into a project: its points in the project's units, with the cone resistance the cone
// methods are to use, measured qc or corrected qt = qc + (1 − a)·u2.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field_cpt.h"
#include "model/program_data.h"
#include "model/result_plots.h"

namespace torva::frontend {

enum class TConeResistance { Qc, Qt };

// "qc" or "qt", and back; none for another word.
const char* ConeResistanceWord(TConeResistance which);
std::optional<TConeResistance> ConeResistanceOfWord(std::string_view word);

// True when the record gives qt or the u2 and area ratio it is computed from.
bool HasCorrectedResistance(const cpt::FieldCpt& record);

// The CPT point list of the record for a project in unit system `units` (depth ft | m, resistance
// lb/ft² | kPa). Throws cpt::FieldCptError when qt is asked for and the record cannot give it.
std::vector<TCptPoint> CptPointsOfField(const cpt::FieldCpt& record, TConeResistance which, UnitSystem units);

// Puts the record's points into the project's CPT point list and names the source file as the
// project's CPT record file. Throws as CptPointsOfField, leaving the project as it was.
void AttachFieldCpt(TProject& project, const cpt::FieldCpt& record, const std::filesystem::path& source,
                    TConeResistance which);

// What the import preview shows of a record read for a project in unit system `units`: the lines of
// its description (format, test, the columns found with the file's names and units, the depth range in
// the project's length unit and the point count) and the profile of the chosen cone resistance.
struct TFieldCptPreview {
  std::vector<std::string> Lines;
  TResultPlot Profile;
};
TFieldCptPreview FieldCptPreview(const cpt::FieldCpt& record, TConeResistance which, UnitSystem units);

}  // namespace torva::frontend
