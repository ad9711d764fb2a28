// The torva Python module: read a project, edit it, save it, and run it through the engine in this
// process. A run works on a private copy of the project in a temporary folder, so that nothing is
// written beside the user's file and runs in several threads never meet; the interpreter lock is
// released while the engine computes.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "api.h"
#include "core/temporary_files.h"
#include "field_cpt.h"
#include "model/field_cpt_import.h"
#include "model/project_file.h"
#include "model/run_pipeline.h"
#include "project_view.h"

namespace py = pybind11;

namespace torva::python {
namespace {

using frontend::TProject;
using frontend::TResultCurve;
using frontend::TResults;

// What one run leaves for Python: the engine's own outcome, the loaded results and every message.
struct RunRecord {
  engine::RunOutcome engine;
  TResults results;
  std::vector<std::string> messages;
};

// Messages of the run pipeline as they come, lines and all; the completion message says nothing a
// completed run does not.
struct Collected : frontend::IMessages {
  std::vector<std::string>& messages;
  explicit Collected(std::vector<std::string>& m) : messages(m) {}
  void Information(const std::string& text) override {
    if (!text.starts_with(frontend::kCompletedMessage)) Warning(text);
  }
  void Warning(const std::string& text) override { messages.push_back(text); }
};

// A line of a message about the run's private copy of the project, `copy`, said of the project in
// Python: "<copy>, line 5, stick-up length: must be ..." becomes "pile.stickup_length: must be ...", as
// the value was set in Python rather than read from that line. A report's "ERROR - " lead is dropped.
std::string InProjectTerms(std::string_view line, const std::string& copy) {
  if (line.starts_with("ERROR - ")) line.remove_prefix(std::string_view("ERROR - ").size());
  const std::string lead = copy + ", line ";
  if (!line.starts_with(lead)) return std::string(line);
  line.remove_prefix(lead.size());
  const std::size_t item = line.find(", ");
  const std::size_t problem = line.find(": ", item);
  if (item == std::string_view::npos || problem == std::string_view::npos) return std::string(line);
  return FieldOfItem(std::string(line.substr(item + 2, problem - item - 2))) + std::string(line.substr(problem));
}

// Error naming the project `name` as its caller knows it, with what stopped its run: each line of the
// messages once, in the project's terms. The pointer to the report is left out, since the report was
// written in the private folder and went with it; its ERROR lines repeat the analysis's messages.
Error Stopped(const std::string& name, const std::filesystem::path& copy, const std::vector<std::string>& messages) {
  std::vector<std::string> lines;
  for (const std::string& message : messages) {
    std::size_t start = 0;
    while (start <= message.size()) {
      const std::size_t end = std::min(message.find('\n', start), message.size());
      std::string_view line = std::string_view(message).substr(start, end - start);
      start = end + 1;
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
      if (line.empty() || line == frontend::kStoppedMessage) continue;
      std::string said = InProjectTerms(line, copy.string());
      if (std::find(lines.begin(), lines.end(), said) == lines.end()) lines.push_back(std::move(said));
    }
  }
  std::string text = name + ": the run stopped";
  for (const std::string& line : lines) text += "\n" + line;
  return Error(text);
}

// A folder of its own under the system's temporary folder, removed with the object.
class PrivateFolder {
 public:
  PrivateFolder() {
    // mkdtemp picks a name no other run holds and makes the folder readable by its owner only; the
    // folders of runs whose process was killed go first.
    constexpr std::string_view kPrefix = "torva-python-";
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    torva::removeStaleTemporaries(base, kPrefix);
    std::string pattern = torva::temporaryStem(base, kPrefix) + "XXXXXX";
    if (!::mkdtemp(pattern.data())) throw Error("no private folder could be made in " + base.string());
    path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs the project file at `file`, a private copy of the project `name`, as torva-run does: read,
// pre-run checks, engine, results. Needs no interpreter lock. Throws Error naming `name` with the
// messages when the run does not complete.
RunRecord RunFile(const std::filesystem::path& file, const std::string& name) {
  RunRecord record;
  Collected messages(record.messages);
  TProject project;
  const frontend::TFileResult read = frontend::LoadProject(project, file, frontend::kCurrentGeneration);
  for (const std::string& m : read.Messages) messages.Warning(m);
  if (!read.Ok) throw Stopped(name, file, record.messages);
  const auto engineCall = [&record](const frontend::TRunFiles& files, const std::function<void()>& starting) {
    starting();
    engine::RunOptions options;
    options.versionText = TORVA_VERSION_TEXT;
    record.engine = engine::run({files.Input, files.Report, files.Plot, files.Cpt}, options);
    return record.engine.status;
  };
  frontend::TRunOutcome outcome = frontend::RunProjectFile(project, engineCall, messages);
  record.messages.insert(record.messages.end(), record.engine.messages.begin(), record.engine.messages.end());
  if (!outcome.EngineCalled || outcome.EngineStatus != engine::kRunCompleted || !outcome.Results) {
    throw Stopped(name, file, record.messages);
  }
  record.results = std::move(*outcome.Results);
  return record;
}

py::array_t<double> Column(const std::vector<frontend::TResultPoint>& points, long double frontend::TResultPoint::*axis) {
  py::array_t<double> values(static_cast<py::ssize_t>(points.size()));
  double* out = values.mutable_data();
  for (const frontend::TResultPoint& p : points) *out++ = static_cast<double>(p.*axis);
  return values;
}

py::object Namespace(py::kwargs fields) { return py::module_::import("types").attr("SimpleNamespace")(**fields); }

// The depth a t-z curve's name begins with.
double CurveDepth(const TResultCurve& curve) {
  double depth = 0;
  const char* text = curve.Name.c_str();
  while (*text == ' ') ++text;
  std::from_chars(text, curve.Name.c_str() + curve.Name.size(), depth);
  return depth;
}

py::object ToPython(const RunRecord& record) {
  const TResults& r = record.results;
  std::vector<std::string> messages;
  for (const std::string& m : record.messages) messages.push_back(OneLine(m));
  const bool english = r.Units == frontend::kEnglishUnits;

  py::dict capacity;
  for (std::size_t i = 0; i < r.Total.Curves.size(); ++i) {
    const auto& points = r.Total.Curves[i].Points;
    capacity[py::str(r.Total.Curves[i].Name)] = Namespace(py::dict(
        py::arg("depth") = Column(points, &frontend::TResultPoint::y),
        py::arg("unit_skin_friction") = Column(r.USkin.Curves[i].Points, &frontend::TResultPoint::x),
        py::arg("skin_friction") = Column(r.Skin.Curves[i].Points, &frontend::TResultPoint::x),
        py::arg("tip_resistance") = Column(r.Tip.Curves[i].Points, &frontend::TResultPoint::x),
        py::arg("total") = Column(points, &frontend::TResultPoint::x)));
  }
  py::list tz;
  for (const TResultCurve& c : r.TzCurves.Curves) {
    tz.append(Namespace(py::dict(py::arg("depth") = CurveDepth(c), py::arg("z") = Column(c.Points, &frontend::TResultPoint::x),
                                 py::arg("t") = Column(c.Points, &frontend::TResultPoint::y))));
  }
  const auto& qw = r.Qw.Curves.front().Points;
  // Each load-distribution curve belongs to a record of the load-settlement curve, which starts at the
  // origin and holds first the curve the plot leaves out.
  constexpr std::size_t kFirstRecord = 1 + frontend::kLoadCurves - frontend::kDrawnLoadCurves;
  py::list distribution;
  for (std::size_t c = 0; c < r.Load.Curves.size(); ++c) {
    const auto& points = r.Load.Curves[c].Points;
    distribution.append(Namespace(py::dict(
        py::arg("head_load") = static_cast<double>(r.Axial.Curves.front().Points[c + kFirstRecord].x),
        py::arg("depth") = Column(points, &frontend::TResultPoint::y), py::arg("load") = Column(points, &frontend::TResultPoint::x))));
  }
  const auto& settlement = record.engine.settlement;
  const auto series = [&settlement](double engine::SettlementSummary::*field) {
    py::array_t<double> values(static_cast<py::ssize_t>(settlement.size()));
    double* out = values.mutable_data();
    for (const engine::SettlementSummary& s : settlement) *out++ = s.*field;
    return values;
  };
  py::dict tip;
  for (const engine::MethodCapacity& c : record.engine.capacities) {
    tip[py::str(std::string(methodCurveName(c.method)))] =
        Namespace(py::dict(py::arg("skin_friction") = c.skinFriction, py::arg("tip_resistance") = c.tipResistance,
                           py::arg("total") = c.total));
  }
  return Namespace(py::dict(
      py::arg("status") = "completed", py::arg("messages") = messages,
      py::arg("units") = english ? "english" : "si", py::arg("unit_names") = UnitNames(static_cast<UnitSystem>(r.Units)),
      py::arg("design_method") = std::string(methodCurveName(r.DesignMethod)),
      py::arg("tip_depth") = record.engine.tipDepth, py::arg("tip") = tip, py::arg("capacity") = capacity,
      py::arg("tz_curves") = tz,
      py::arg("qw") = Namespace(py::dict(py::arg("movement") = Column(qw, &frontend::TResultPoint::y),
                                         py::arg("load") = Column(qw, &frontend::TResultPoint::x))),
      py::arg("load_distribution") = distribution,
      py::arg("load_settlement") = Namespace(py::dict(
          py::arg("head_load") = series(&engine::SettlementSummary::topLoad),
          py::arg("head_movement") = series(&engine::SettlementSummary::topMovement),
          py::arg("tip_load") = series(&engine::SettlementSummary::tipLoad),
          py::arg("tip_movement") = series(&engine::SettlementSummary::tipMovement)))));
}

py::object Run(TProject& project) {
  // Everything the run reads of the project is copied while the interpreter lock is held: once it is
  // released, another thread may save the project under another name.
  const std::string name = project.Data.FileName;
  PrivateFolder folder;
  std::string stem = std::filesystem::path(name).stem().string();
  if (stem.empty()) stem = "project";
  const std::filesystem::path file = folder.Path() / (stem + ".tv7d");
  WriteRunCopy(project, file);
  RunRecord record;
  {
    py::gil_scoped_release released;
    record = RunFile(file, name);
  }
  return ToPython(record);
}

// A column of a field record as a NumPy array (kNoValue, a gap, is NaN).
py::array_t<double> Values(const std::vector<double>& values) {
  py::array_t<double> array(static_cast<py::ssize_t>(values.size()));
  std::copy(values.begin(), values.end(), array.mutable_data());
  return array;
}

void BindCptRecord(py::module_& m) {
  py::class_<cpt::FieldCpt>(m, "CptRecord",
                            "A cone penetration test read from a GEF, AGS 4 or delimited text file: depth in m, "
                            "stresses in kPa; fs, u2 and qt are empty arrays when the file has no such column "
                            "and NaN where it leaves a value out.")
      .def_property_readonly("depth", [](const cpt::FieldCpt& r) { return Values(r.depth); })
      .def_property_readonly("qc", [](const cpt::FieldCpt& r) { return Values(r.qc); })
      .def_property_readonly("fs", [](const cpt::FieldCpt& r) { return Values(r.fs); })
      .def_property_readonly("u2", [](const cpt::FieldCpt& r) { return Values(r.u2); })
      .def_property_readonly(
          "qt", [](const cpt::FieldCpt& r) { return Values(cpt::correctedConeResistance(r)); },
          "The file's qt, or qc + (1 - a) u2 when it gives u2 and the net area ratio a; empty otherwise.")
      .def_property_readonly("area_ratio", [](const cpt::FieldCpt& r) { return r.areaRatio; })
      .def_property_readonly("format", [](const cpt::FieldCpt& r) { return std::string(cpt::formatName(r.format)); })
      .def_property_readonly("source", [](const cpt::FieldCpt& r) { return r.source; })
      .def_property_readonly("test", [](const cpt::FieldCpt& r) { return r.test; })
      .def_property_readonly("tests", [](const cpt::FieldCpt& r) { return r.tests; })
      .def("__len__", &cpt::FieldCpt::size);
  m.def(
      "read_cpt",
      [](const std::filesystem::path& path, std::optional<std::string> test) {
        try {
          return cpt::readFieldCpt(path, test.value_or(""));
        } catch (const cpt::FieldCptError& e) {
          throw Error(e.what());
        }
      },
      py::arg("path"), py::arg("test") = py::none(),
      "Reads a cone penetration test (GEF, AGS 4 or delimited text with a header row); `test` picks one "
      "test of an AGS 4 file that holds several (\"LOCA_ID/SCPG_TESN\", or LOCA_ID alone). torva.Error names "
      "the file, line and what is missing.");
  m.def(
      "attach_cpt",
      [](TProject& project, const cpt::FieldCpt& record, const std::string& cone) {
        const auto which = frontend::ConeResistanceOfWord(cone);
        if (!which) throw Error("cone: must be \"qc\" or \"qt\", not \"" + cone + "\"");
        try {
          frontend::AttachFieldCpt(project, record, record.source, *which);
        } catch (const cpt::FieldCptError& e) {
          throw Error(e.what());
        }
      },
      py::arg("project"), py::arg("record"), py::arg("cone") = "qc",
      "Makes the record the project's CPT data, in the project's units, with measured qc or corrected qt "
      "as the cone resistance of the cone methods; saved with the project.");
}

}  // namespace

PYBIND11_MODULE(torva, m) {
  m.doc() = "Axial capacity and short-term settlement of a single driven pile by nine methods.";
  py::register_exception<Error>(m, "Error", PyExc_Exception);
  // The NumPy interface is loaded now, once: loaded by the first results of two threads at once it
  // would wait on itself (the import lets go of the interpreter lock inside pybind11's one-time set-up).
  py::dtype::of<double>();
  BindProject(m);
  BindCptRecord(m);
  m.def("read_project", &ReadProject, py::arg("path"),
        "Reads a project file (.tv7d, or the older .tv6d and .tvd); torva.Error names the file, line and item "
        "where it is wrong.");
  m.def(
      "run", [](TProject& project) { return Run(project); }, py::arg("project"),
      "Runs a project in a private temporary folder and returns its results; torva.Error carries the "
      "reasons when the run does not complete. The interpreter lock is released while the engine computes.");
  m.def(
      "run", [](const std::filesystem::path& path) { return Run(*ReadProject(path)); }, py::arg("path"),
      "Reads the project file at `path` and runs it; nothing is written beside it.");
}

}  // namespace torva::python
