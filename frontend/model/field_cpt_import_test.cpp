#include "model/field_cpt_import.h"

#include <gtest/gtest.h>

#include <string>

namespace torva::frontend {
namespace {

cpt::FieldCpt AgsTest() { return cpt::readFieldCpt(std::string(TORVA_CPT_TESTDATA) + "/two_tests.ags", "CPT01/1"); }

// CPT01/1 holds 0.5, 1.0 and 1.5 m with qc 1.2, 2.4 and 3.6 MPa, u2 30, 45 and 60 kPa and a = 0.8.
TEST(FieldCptImport, GivesQcOrQtInTheProjectsUnits) {
  const cpt::FieldCpt record = AgsTest();
  const std::vector<TCptPoint> si = CptPointsOfField(record, TConeResistance::Qc, UnitSystem::SI);
  ASSERT_EQ(si.size(), 3u);
  EXPECT_DOUBLE_EQ(static_cast<double>(si[1].Depth), 1.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(si[1].Qc), 2400);
  // qt = qc + (1 − 0.8)·u2 = 2400 + 0.2 × 45 kPa.
  const std::vector<TCptPoint> qt = CptPointsOfField(record, TConeResistance::Qt, UnitSystem::SI);
  EXPECT_DOUBLE_EQ(static_cast<double>(qt[1].Qc), 2409);
  // English: 1 m = 1 / 0.3048 ft; 1 kPa = 1000 / 47.880259 lb/ft².
  const std::vector<TCptPoint> english = CptPointsOfField(record, TConeResistance::Qc, UnitSystem::English);
  EXPECT_NEAR(static_cast<double>(english[2].Depth), 1.5 / 0.3048, 1e-12);
  EXPECT_NEAR(static_cast<double>(english[2].Qc), 3600 * 1000 / 47.880259, 1e-3);
}

TEST(FieldCptImport, AttachingSetsThePointsAndTheSourceAndARefusalChangesNothing) {
  TProject project;
  project.Data.Units = UnitSystem::SI;
  AttachFieldCpt(project, AgsTest(), "site.ags", TConeResistance::Qc);
  EXPECT_EQ(project.Data.CptPointCount, 3);
  EXPECT_EQ(project.Data.CptSourceFile, "site.ags");
  // CPT02/1 has no area ratio: qt cannot be had, and the points of CPT01/1 stay.
  const cpt::FieldCpt noRatio = cpt::readFieldCpt(std::string(TORVA_CPT_TESTDATA) + "/two_tests.ags", "CPT02/1");
  EXPECT_THROW(AttachFieldCpt(project, noRatio, "other.ags", TConeResistance::Qt), cpt::FieldCptError);
  EXPECT_EQ(project.Data.CptPointCount, 3);
  EXPECT_EQ(project.Data.CptSourceFile, "site.ags");
}

}  // namespace
}  // namespace torva::frontend
