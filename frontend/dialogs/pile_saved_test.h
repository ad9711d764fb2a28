// For the tests of the pile dialogs: the pile items of the project file as saved, and typing into an
// entry box as the user does.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/program_data.h"
#include "model/project_file.h"

namespace torva::frontend {

// The project file of a project as saved now (to its `Data.FileName`), with the pile items read by their
// place in it.
class TSavedPile {
 public:
  explicit TSavedPile(TProject& project) {
    EXPECT_TRUE(SaveProject(project).Ok);
    QFile file(QString::fromStdString(project.Data.FileName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QByteArray& line : file.readAll().split('\n')) {
      std::istringstream words(line.toStdString());
      records_.emplace_back();
      for (std::string word; words >> word;) records_.back().push_back(word);
    }
  }

  bool ClosedEnd() const { return Item(3, 3) == "1"; }
  // A circular pile is saved with a perimeter of 0.
  double Perimeter() const { return Number(4, 0); }
  double TipArea() const { return Number(4, 1); }
  double OuterDiameter() const { return Number(4, 2); }
  double InnerDiameter() const { return Number(4, 3); }
  double ElasticModulus() const { return Number(4, 4); }
  double TotalLength() const { return Number(4, 5); }
  double StickupLength() const { return Number(4, 6); }
  double EndSectionLength() const { return Number(5, 0); }
  double EndSectionDiameter() const { return Number(5, 1); }
  double ZeroFrictionLength() const { return Number(6, 0); }
  int PileType() const { return std::stoi(Item(6, 2)); }
  double TaperAngle() const { return Number(6, 3); }
  double SectionArea() const { return Number(8, 1); }
  // After the soil layers (four records a layer from record 9, and the extra t-z depth switch, off in
  // these tests): the load line, the clay and plug line, the cross-section line.
  int PlugCondition() const { return std::stoi(Item(AfterLayers() + 2, 1)); }
  int AreaMode() const { return std::stoi(Item(AfterLayers() + 3, 1)); }

 private:
  std::string Item(int record, int item) const {
    return records_.at(static_cast<std::size_t>(record)).at(static_cast<std::size_t>(item));
  }
  double Number(int record, int item) const { return std::stod(Item(record, item)); }
  int AfterLayers() const {
    const int record = 9 + 4 * (std::stoi(Item(3, 2)) / 2);
    EXPECT_EQ(Item(record, 0), "0") << "no extra t-z depths";
    return record;
  }

  std::vector<std::vector<std::string>> records_;
};

// Gives `box` the focus, clears it and types `text` as the user does; the box is not left. (Typing over
// a selected value would extend it: an entry box takes a leading operator as "value, operator".)
inline void TypeInto(QLineEdit* box, const QString& text) {
  box->setFocus(Qt::OtherFocusReason);
  box->clear();
  QTest::keyClicks(box, text);
}

}  // namespace torva::frontend
