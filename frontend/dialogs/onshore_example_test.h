// The onshore example (examples/pipe-clay-sand.tv7d) entered as an engineer enters it from its data
// sheet: its soil profile through the Soil Layers window and each layer's property page. Shared by the
// window tests and the main window's from-scratch flow.
#pragma once

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "controls/data_edit.h"
#include "controls/grid_table_fixture_test.h"
#include "controls/table_form.h"
#include "dialogs/soil_layers_dialog.h"
#include "dialogs/saved_project_test.h"
#include "dialogs/soil_properties_dialog.h"
#include "model/program_data.h"

#ifndef TORVA_EXAMPLES
#define TORVA_EXAMPLES "examples"
#endif

namespace torva::frontend {

// One layer of the example: type, bottom depth, limits, whether a sand's strength is given as SPT
// blow counts, and the property boxes of its page (table column, top text, bottom text).
struct TExampleLayer {
  SoilType soilType;
  const char* bottom;
  const char* maxSide;
  const char* maxEnd;
  bool blowCounts;
  std::vector<std::tuple<int, const char*, const char*>> values;
};

inline const std::vector<TExampleLayer>& OnshoreProfile() {
  static const std::vector<TExampleLayer> profile = {
      {SoilType::Clay, "6", "0", "0", false,
       {{clay_col::UnitWeight, "115", "115"}, {clay_col::Su, "900", "700"}, {clay_col::RemoldedSu, "350", "300"},
        {clay_col::PlasticIndex, "30", "30"}, {clay_col::Ysr, "4", "3"}}},
      {SoilType::Clay, "28", "0", "0", false,
       {{clay_col::UnitWeight, "54", "56"}, {clay_col::Su, "500", "900"}, {clay_col::RemoldedSu, "200", "350"},
        {clay_col::PlasticIndex, "35", "35"}, {clay_col::Ysr, "1.5", "1.3"}}},
      {SoilType::Sand, "50", "1700", "100000", true,
       {{sand_col::UnitWeight, "60", "62"}, {sand_col::BlowCount, "14", "18"}, {sand_col::Ko, "0.8", "0.8"},
        {sand_col::Nq, "20", "20"}}},
      {SoilType::Clay, "72", "0", "0", false,
       {{clay_col::UnitWeight, "58", "58"}, {clay_col::Su, "1800", "2400"}, {clay_col::RemoldedSu, "700", "900"},
        {clay_col::PlasticIndex, "22", "22"}, {clay_col::Ysr, "2.5", "2.2"}}},
      {SoilType::Sand, "100", "2000", "200000", false,
       {{sand_col::UnitWeight, "64", "65"}, {sand_col::FrictionAngle, "35", "36"}, {sand_col::Ko, "0.8", "0.8"},
        {sand_col::Nq, "40", "40"}}},
  };
  return profile;
}

// The example's project file, one record a line.
inline std::vector<std::string> OnshoreExampleLines() {
  QFile example(QStringLiteral(TORVA_EXAMPLES "/pipe-clay-sand.tv7d"));
  EXPECT_TRUE(example.open(QIODevice::ReadOnly | QIODevice::Text));
  std::vector<std::string> lines;
  for (const QByteArray& line : example.readAll().split('\n')) lines.push_back(line.trimmed().toStdString());
  return lines;
}

// The soil type list of layer `layer` (from 0).
inline QComboBox* SoilTypeList(TSoilLayersWindow& dialog, int layer) {
  return qobject_cast<QComboBox*>(dialog.Grid()->indexWidget(dialog.Cell(layer, 1)));
}

inline void ChooseSoilType(TSoilLayersWindow& dialog, int layer, SoilType soilType) {
  QComboBox* list = SoilTypeList(dialog, layer);
  ASSERT_NE(list, nullptr);
  const int item = fileCode(soilType) - 1;  // the list is in the order of the codes
  ASSERT_LT(item, list->count());
  list->setCurrentIndex(item);
  emit list->activated(item);
}

// Types `text` into the grid cell of layer `layer` in dialog column `column` and presses Enter.
inline void TypeIntoGridCell(TSoilLayersWindow& dialog, int layer, int column, const QString& text) {
  QLineEdit* editor = TypeIntoCell(*dialog.Grid(), dialog.Cell(layer, column), text);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
}

// Enters the example's soil profile into `dialog`, which shows the one layer of a new project: every
// layer's type, depth and limits in the grid, then its page through its "Edit Layer n" button.
inline void EnterOnshoreProfile(TSoilLayersWindow& dialog, TProject& project, IMessages& messages) {
  const std::vector<TExampleLayer>& profile = OnshoreProfile();
  dialog.SetLayerDialog([&](int layer, SoilType soilType) {
    const TExampleLayer& data = profile.at(static_cast<std::size_t>(layer - 1));
    ASSERT_EQ(soilType, data.soilType);
    TSoilPropertiesWindow properties(project, layer, soilType, &dialog, &messages);
    properties.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&properties));
    if (soilType == SoilType::Sand) {
      QRadioButton* choice =
          data.blowCounts ? properties.BlowCountChoice(SoilType::Sand) : properties.FrictionAngleChoice(SoilType::Sand);
      QTest::mouseClick(choice, Qt::LeftButton);
    }
    for (const auto& [column, top, bottom] : data.values) {
      TypeInto(properties.Box(soilType, column, 0), QString::fromLatin1(top));
      TypeInto(properties.Box(soilType, column, 1), QString::fromLatin1(bottom));
    }
    QTest::mouseClick(properties.CloseButton(soilType), Qt::LeftButton);
    EXPECT_FALSE(properties.isVisible());
  });

  for (std::size_t i = 0; i < profile.size(); ++i) {
    const int layer = static_cast<int>(i);
    if (layer > 0) QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    ChooseSoilType(dialog, layer, profile[i].soilType);
    TypeIntoGridCell(dialog, layer, 2, QString::fromLatin1(profile[i].bottom));
    TypeIntoGridCell(dialog, layer, 3, QString::fromLatin1(profile[i].maxSide));
    TypeIntoGridCell(dialog, layer, 4, QString::fromLatin1(profile[i].maxEnd));
    auto* button = qobject_cast<QPushButton*>(dialog.Grid()->indexWidget(dialog.Cell(layer, 0)));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
}

}  // namespace torva::frontend
