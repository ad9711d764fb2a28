#include "model/field_cpt_import.h"

#include <cmath>

#include "controls/number_text.h"
#include "model/cpt_record.h"

namespace torva::frontend {

const char* ConeResistanceWord(TConeResistance which) { return which == TConeResistance::Qt ? "qt" : "qc"; }

std::optional<TConeResistance> ConeResistanceOfWord(std::string_view word) {
  if (word == "qc") return TConeResistance::Qc;
  if (word == "qt") return TConeResistance::Qt;
  return std::nullopt;
}

bool HasCorrectedResistance(const cpt::FieldCpt& record) { return !cpt::correctedConeResistance(record).empty(); }

std::vector<TCptPoint> CptPointsOfField(const cpt::FieldCpt& record, TConeResistance which, UnitSystem units) {
  std::vector<double> resistance = record.qc;
  if (which == TConeResistance::Qt) {
    resistance = cpt::correctedConeResistance(record);
    if (resistance.empty()) {
      throw cpt::FieldCptError(
          "The record gives neither qt nor the pore pressure u2 and the cone's net area ratio "
          "that qt = qc + (1 - a) u2 is computed from; use qc.");
    }
  }
  std::vector<TCptRecordPoint> points;
  points.reserve(resistance.size());
  for (std::size_t i = 0; i < resistance.size(); ++i) {
    // A point where the file leaves qt out takes qc.
    const double value = std::isnan(resistance[i]) ? record.qc[i] : resistance[i];
    points.push_back({record.depth[i], value});
  }
  // In m and kPa, an S.I. record, converted as a unit switch converts the list.
  return CptPointsOfRecord(points, UnitSystem::SI, units);
}

void AttachFieldCpt(TProject& project, const cpt::FieldCpt& record, const std::filesystem::path& source,
                    TConeResistance which) {
  std::vector<TCptPoint> points = CptPointsOfField(record, which, project.Data.Units);
  project.SetCptPoints(std::move(points));
  project.Data.CptSourceFile = source.string();
}

TFieldCptPreview FieldCptPreview(const cpt::FieldCpt& record, TConeResistance which, UnitSystem units) {
  TFieldCptPreview preview;
  const std::vector<TCptPoint> points = CptPointsOfField(record, which, units);
  std::string format = std::string("Format: ") + cpt::formatName(record.format);
  if (!record.test.empty()) {
    format += ", test " + record.test + " (" + formatInteger(static_cast<long long>(record.tests.size())) +
              (record.tests.size() == 1 ? " test" : " tests") + " in the file)";
  }
  preview.Lines.push_back(format);
  for (const cpt::FoundColumn& column : record.columns) {
    preview.Lines.push_back(column.quantity + ": column " + formatInteger(column.column) + ", \"" + column.name +
                            "\" in " + (column.unit.empty() ? std::string("?") : column.unit));
  }
  const char* length = units == UnitSystem::SI ? " m" : " ft";
  preview.Lines.push_back("Depth " + formatG(points.front().Depth, 6) + length + " to " +
                          formatG(points.back().Depth, 6) + length + ", " +
                          formatInteger(static_cast<long long>(points.size())) + " points");
  if (which == TConeResistance::Qt) {
    preview.Lines.push_back(record.qt.empty()
                                ? "Cone resistance: qt = qc + (1 - a) u2, a = " + formatG(record.areaRatio, 6)
                                : std::string("Cone resistance: qt as the file gives it"));
  } else {
    preview.Lines.push_back("Cone resistance: qc as measured");
  }
  preview.Profile = CptProfilePlot(points, TCptView::Qc, units);
  if (which == TConeResistance::Qt) {
    preview.Profile.XCaption = units == UnitSystem::SI ? "Qt, kPa" : "Qt, ksf";
    preview.Profile.Curves.front().Name = "CPT Data (qt)";
  }
  return preview;
}

}  // namespace torva::frontend
