// For the dialog tests: the project file as saved now, read back record by record, with the items the
// dialogs write named by their place in it; and typing into an entry box as the user does.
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

class TSavedProject {
 public:
  // Saves `project` to its `Data.FileName` and reads the file back.
  explicit TSavedProject(TProject& project) {
    const TFileResult result = SaveProject(project);
    EXPECT_TRUE(result.Ok);
    QFile file(QString::fromStdString(project.Data.FileName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QByteArray& line : file.readAll().split('\n')) {
      Lines.push_back(line.trimmed().toStdString());
      std::istringstream in(line.toStdString());
      std::vector<std::string> words;
      for (std::string word; in >> word;) words.push_back(word);
      records_.push_back(words);
    }
    while (!records_.empty() && records_.back().empty()) {
      records_.pop_back();
      Lines.pop_back();
    }
  }

  // The records as text, without their padding.
  std::vector<std::string> Lines;

  // The words of record `record` (line from 0).
  const std::vector<std::string>& Record(int record) const { return records_.at(static_cast<std::size_t>(record)); }
  std::string Text(int record, int item) const { return Record(record).at(static_cast<std::size_t>(item)); }
  double Number(int record, int item) const { return std::stod(Text(record, item)); }

  std::vector<std::string> Words(int record) const { return Record(record); }

  // Record 4: unit system, print interval, layer points (two per layer), closed end.
  int PrintInterval() const { return static_cast<int>(Number(3, 1)); }
  int Layers() const { return static_cast<int>(Number(3, 2)) / 2; }
  bool ClosedEnd() const { return Text(3, 3) == "1"; }
  // Records 5 and 6: the pile's dimensions (a circular pile is saved with a perimeter of 0).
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
  int PileType() const { return static_cast<int>(Number(6, 2)); }
  // Record 9: the depth of the profile and the constant cross-section area.
  double SectionArea() const { return Number(8, 1); }
  // The options line.
  double Increment() const { return Number(6, 1); }
  double TaperAngle() const { return Number(6, 3); }
  int DesignMethod() const { return static_cast<int>(Number(6, 4)); }
  int ReducedResistance() const { return static_cast<int>(Number(6, 6)); }
  // The method selection line, methods 1 to 9.
  std::vector<std::string> Methods() const { return Record(7); }
  // Record `record` (0 or 1) of the top (point 0) or bottom (point 1) of soil layer `layer` (from 0).
  std::vector<std::string> LayerPoint(int layer, int point, int record) const {
    return Record(9 + 4 * layer + 2 * point + record);
  }
  // The extra t-z depth switch after the soil layers (from record 9, two records for each of the layer
  // points that record 3 counts), followed by the number of depths and the depths when it is on.
  int ExtraTzLine() const { return 9 + 2 * static_cast<int>(Number(3, 2)); }
  int ExtraTzCurves() const { return static_cast<int>(Number(ExtraTzLine(), 0)); }
  // The records after the extra t-z depths.
  int LoadDirection() const { return static_cast<int>(Number(AfterLayers() + 1, 0)); }
  double TensionFactor() const { return Number(AfterLayers() + 1, 1); }
  int ClayDrained() const { return static_cast<int>(Number(AfterLayers() + 2, 0)); }
  int PlugCondition() const { return static_cast<int>(Number(AfterLayers() + 2, 1)); }
  int AreaMode() const { return static_cast<int>(Number(AfterLayers() + 3, 1)); }
  // The last record.
  int CriticalDepthOption() const { return static_cast<int>(Number(LastRecord(), 0)); }
  double CriticalDepth() const { return Number(LastRecord(), 1); }

 private:
  // The last record of the extra t-z depths.
  int AfterLayers() const {
    const int record = ExtraTzLine();
    return ExtraTzCurves() == 1 ? record + 1 + static_cast<int>(Number(record + 1, 0)) : record;
  }
  int LastRecord() const { return static_cast<int>(records_.size()) - 1; }

  std::vector<std::vector<std::string>> records_;
};

// Gives `box` the focus, clears it and types `text` as the user does; the box is not left. (Typing over
// a selected value would extend it: an entry box takes a leading operator as "value, operator".)
inline void TypeInto(QLineEdit* box, const QString& text) {
  ASSERT_NE(box, nullptr);
  box->setFocus(Qt::OtherFocusReason);
  box->clear();
  QTest::keyClicks(box, text);
}

}  // namespace torva::frontend
