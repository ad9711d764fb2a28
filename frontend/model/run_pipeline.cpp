#include "model/run_pipeline.h"

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "controls/number_text.h"
#include "controls/text_file.h"
#include "model/dynamic_library.h"
#include "model/project_file.h"
#include "model/wave_file.h"

namespace torva::frontend {

namespace {

constexpr const char* kVersionText = "2015.7.4";
constexpr double kRadiansPerDegree = 0.01745;

// Working directory and library loading belong to the whole process: one engine call at a time.
std::mutex engineMutex;
bool engineLoaded = false;

// A private folder removed with its content when the run is over.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torva-run-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Makes `folder` the working directory until it goes out of scope.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }

 private:
  std::filesystem::path previous_;
};

std::string angleText(double degrees) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, degrees, std::chars_format::fixed, 3).ptr;
  return std::string(buffer, end);
}

}  // namespace

TRunFiles RunFilesFor(const std::filesystem::path& projectFile) {
  auto with = [&](const char* extension) { return std::filesystem::path(projectFile).replace_extension(extension); };
  return {projectFile, with(".tv7o"), with(".tv7p"), with(".cpt")};
}

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

TEngineCall LibraryEngine(std::filesystem::path library) {
  return [library](const TRunFiles& files) -> int {
    std::unique_lock lock(engineMutex, std::try_to_lock);
    if (!lock.owns_lock() || engineLoaded) throw ETorvaError(kReinitializeMessage);

    PrivateFolder folder;
    if (folder.path().empty()) throw ETorvaError(kNamesFailedMessage);
    try {
      writeTextFileAtomically(folder.path() / "names.dat",
                              {kVersionText, "TORVA desktop program", "run hand-over", "0", files.Input.string(),
                               files.Report.string(), files.Plot.string(), files.Cpt.string()});
    } catch (const ETextFileError&) {
      throw ETorvaError(kNamesFailedMessage);
    }

    TDynamicLibrary engine(library);
    using Entry = std::int32_t (*)(std::int32_t);
    Entry entry = nullptr;
    try {
      engine.Load();
      entry = reinterpret_cast<Entry>(engine.EntryPoint("_ITORVA"));
    } catch (const EDLLError&) {
    }
    if (!entry) throw ETorvaError(kInitializeFailedMessage);

    engineLoaded = true;
    int status = 1;
    {
      WorkingDirectory inFolder(folder.path());
      status = entry(4);
    }
    engineLoaded = false;
    return status;
  };
}

bool ValidateForRun(const TProject& project, IRunMessages& messages) {
  const TProgramData& d = project.Data;
  bool ok = true;
  const bool tapered = d.PileType == 2 || d.PileType == 4 || d.PileType == 5 || d.PileType == 7;
  if (d.MethodSelected[kMethodFhwa] == 1 && tapered && d.TaperAngle > 0) {
    const double length = static_cast<double>(d.TotalLength) * (d.Units == kEnglishUnits ? 12 : 1000);
    const double od = static_cast<double>(d.OuterDiameter);
    const double tip = od - 2 * length * std::tan(static_cast<double>(d.TaperAngle) * kRadiansPerDegree);
    if (tip < 0) {
      const double largest = std::atan(od / 2 / length) / kRadiansPerDegree;
      messages.Warning("Taper angle is large since it generates a negative diameter at tip of pile.\n"
                       "Taper angle should be smaller than " + angleText(largest) + " degrees.\n"
                       "Please check input data (Pile Material Window)");
      ok = false;
    }
  }
  if (!(d.ElasticModulus > 0)) {
    messages.Warning("Modulus of Elasticity should be greater than zero.\nPlease check input data (Pile Material Window)");
    ok = false;
  }
  const char* method = d.MethodSelected[kMethodIcp] == 1     ? "ICP/MTD"
                       : d.MethodSelected[kMethodFugro] == 1 ? "Fugro"
                       : d.MethodSelected[kMethodUwa] == 1   ? "UWA"
                                                             : nullptr;
  if (method) {
    const TGridTable& layers = project.SoilLayers();
    for (int i = 0; i < layers.RowCount(); ++i) {
      if (layers.Column(layer_col::SoilType).GetInteger(i) != kClay) continue;
      const TGridTable* properties = project.LayerProperties(i);
      if (!properties) continue;
      const TColumn& remolded = properties->Column(clay_col::RemoldedSu);
      if (remolded.GetFloat(0) == 0 && remolded.GetFloat(1) == 0) {
        messages.Warning("Remolded Shear Strength for layer " + std::to_string(i + 1) + " should be greater than zero \n"
                         "while using " + std::string(method) + " Method.\nPlease check input data (Soils/Clay Window)");
        ok = false;
        break;
      }
    }
  }
  return ok;
}

TResultProject ResultProjectOf(const TProject& project) {
  TResultProject r;
  r.LoadDirection = project.Data.LoadDirection;
  r.MethodSelected = project.Data.MethodSelected;
  r.ExtraTzCurves = project.Data.ExtraTzCurves;
  const TGridTable& layers = project.SoilLayers();
  for (int i = 0; i < layers.RowCount(); ++i)
    r.Layers.push_back({layers.Column(layer_col::SoilType).GetInteger(i), layers.Column(layer_col::Bottom).GetFloat(i)});
  return r;
}

TWaveProject WaveProjectOf(const TProject& project) {
  const TProgramData& d = project.Data;
  TWaveProject w;
  w.Title = d.Title;
  w.Units = d.Units;
  w.OuterDiameter = d.OuterDiameter;
  w.InnerDiameter = d.InnerDiameter;
  w.ElasticModulus = d.ElasticModulus;
  w.Perimeter = d.Perimeter;
  w.TipArea = d.TipArea;
  w.PileType = d.PileType;
  w.Circular = d.Circular;
  w.Layers = ResultProjectOf(project).Layers;
  return w;
}

TRunOutcome RunAnalysis(TProject& project, const TEngineCall& engine, IRunMessages& messages) {
  TRunOutcome outcome;
  const TFileResult saved = SaveProject(project);
  if (!saved.Ok) {
    // The last good files stay as they were; the engine must not run on anything else.
    std::string text = kSaveFailedMessage;
    for (const std::string& m : saved.Messages) text += "\n" + m;
    messages.Warning(text);
    return outcome;
  }
  for (const std::string& m : saved.Messages) messages.Information(m);
  if (!ValidateForRun(project, messages)) return outcome;

  const TRunFiles files = RunFilesFor(project.Data.FileName);
  try {
    // Only a plot data file this run writes may be loaded: an earlier one goes first.
    DiscardPlotFile(files.Plot);
    outcome.EngineStatus = engine(files);
    outcome.EngineCalled = true;
  } catch (const ETorvaError& e) {
    messages.Information(e.what());
    return outcome;
  }
  messages.Information(outcome.EngineStatus == 0 ? kCompletedMessage : kStoppedMessage);
  if (outcome.EngineStatus != 0 || !std::filesystem::exists(files.Plot)) return outcome;

  try {
    outcome.Results = LoadResults(files.Plot, ResultProjectOf(project));
  } catch (const ETorvaError& e) {
    messages.Information(std::string(kResultLoadFailedMessage) + "\n" + e.what());
    return outcome;
  }
  try {
    outcome.WaveFile = WriteWaveFile(project.Data.FileName, WaveProjectOf(project), *outcome.Results);
    project.Data.WaveFileName = outcome.WaveFile.string();
  } catch (const std::exception& e) {
    messages.Information(e.what());
  }
  return outcome;
}

}  // namespace torva::frontend
