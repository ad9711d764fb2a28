#include "model/run_pipeline.h"

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "controls/number_text.h"
#include "controls/text_file.h"
#include "core/temporary_files.h"
#include "core/whole_increments.h"
#include "model/dynamic_library.h"
#include "model/project_file.h"
#include "model/wave_file.h"

namespace torva::frontend {

namespace {

constexpr const char* kVersionText = "2015.7.4";
constexpr double kRadiansPerDegree = 0.01745;
constexpr int kSectionAreaColumn = 1;  // of the cross-section table: distance from the pile head, area

// Working directory and library loading belong to the whole process: one engine call at a time.
std::mutex engineMutex;
bool engineLoaded = false;

// A private folder removed with its content when the run is over.
class PrivateFolder {
 public:
  PrivateFolder() {
    constexpr std::string_view kPrefix = "torva-run-";
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    removeStaleTemporaries(base, kPrefix);
    std::string pattern = temporaryStem(base, kPrefix) + "XXXXXX";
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

// The report's lines; none when it cannot be read.
std::vector<std::string> ReportLines(const std::filesystem::path& report) {
  try {
    return readTextFile(report, kMaxReportFileBytes);
  } catch (const ETextFileError&) {
    return {};
  }
}

std::string Trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// The completion message, followed by how many warnings the report holds when it holds any: a run that
// completed may still have used a value other than the one given.
std::string CompletedText(const std::filesystem::path& report) {
  std::string text;
  try {
    text = readFileBytes(report, kMaxReportFileBytes);
  } catch (const ETextFileError&) {
  }
  // The report is scanned in place: a warning's line starts with "WARNING" after its blanks.
  std::size_t warnings = 0;
  bool blanksOnly = true;  // nothing but blanks yet on this line
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      blanksOnly = true;
    } else if (blanksOnly && c != ' ') {
      blanksOnly = false;
      if (std::string_view(text).substr(i).starts_with("WARNING")) ++warnings;
    }
  }
  if (warnings == 0) return kCompletedMessage;
  return std::string(kCompletedMessage) + "\nThe analysis completed with " + std::to_string(warnings) +
         (warnings == 1 ? " warning" : " warnings") + " \u2014 see the report.";
}

// The stopped-run message with what the report says about the stop: its ERROR lines (the first few)
// when the input was refused, otherwise its last paragraph (a condition that ends the computation,
// such as a soil profile too shallow for the pile).
std::string StoppedText(const std::filesystem::path& report) {
  constexpr std::size_t kShownLines = 5;
  const std::vector<std::string> lines = ReportLines(report);
  std::vector<std::string> shown;
  for (const std::string& line : lines) {
    if (Trimmed(line).starts_with("ERROR")) shown.push_back(Trimmed(line));
  }
  if (shown.empty()) {
    std::size_t end = lines.size();
    while (end > 0 && Trimmed(lines[end - 1]).empty()) --end;
    std::size_t begin = end;
    while (begin > 0 && !Trimmed(lines[begin - 1]).empty()) --begin;
    for (std::size_t i = begin; i < end; ++i) shown.push_back(Trimmed(lines[i]));
  }
  std::string text = kStoppedMessage;
  for (std::size_t i = 0; i < shown.size() && i < kShownLines; ++i) text += "\n" + shown[i];
  if (shown.size() > kShownLines) text += "\n...";
  return text;
}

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

const char* const kInstalledEngineFolder = TORVA_INSTALLED_ENGINE_FOLDER;

std::filesystem::path ProgramLibraryFor(const std::filesystem::path& programFolder, const char* name) {
  const std::filesystem::path beside = programFolder / name;
  const auto installed = (programFolder / kInstalledEngineFolder / name).lexically_normal();
  std::error_code ec;
  return !std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec) ? installed : beside;
}

std::filesystem::path EngineLibraryFor(const std::filesystem::path& programFolder) {
  return ProgramLibraryFor(programFolder, kEngineLibraryName);
}

std::vector<std::string> HandOverLines(const TRunFiles& files) {
  // The text file writer stores Windows-1252: each byte of a path goes to it as the character that
  // byte stands for in that code page, which it writes back as the very same byte. A path with "é" or
  // Cyrillic letters thus reaches the engine exactly as the file system names it.
  const auto bytes = [](const std::filesystem::path& path) { return cp1252ToUtf8(path.native()); };
  return {kVersionText,        "TORVA desktop program", "run hand-over",      "0", bytes(files.Input),
          bytes(files.Report), bytes(files.Plot),       bytes(files.Cpt)};
}

TEngineCall LibraryEngine(std::filesystem::path library) {
  return [library](const TRunFiles& files, const std::function<void()>& starting) -> int {
    std::unique_lock lock(engineMutex, std::try_to_lock);
    if (!lock.owns_lock() || engineLoaded) throw ETorvaError(kReinitializeMessage);

    PrivateFolder folder;
    if (folder.path().empty()) throw ETorvaError(kNamesFailedMessage);
    try {
      writeTextFileAtomically(folder.path() / "names.dat", HandOverLines(files));
    } catch (const ETextFileError&) {
      throw ETorvaError(kNamesFailedMessage);
    }

    TDynamicLibrary engine(library);
    using Entry = std::int32_t (*)(std::int32_t);
    Entry entry = nullptr;
    std::string reason;
    try {
      engine.Load();
      entry = reinterpret_cast<Entry>(engine.EntryPoint("_ITORVA"));
      if (!entry) reason = "The library " + library.string() + " has no entry point _ITORVA.";
    } catch (const EDLLError& e) {
      // The loader's own words say which file is missing or what is wrong with it.
      reason = std::string(e.what()) + ": " + library.string();
      if (!engine.LastError().empty()) reason += "\n" + engine.LastError();
    }
    if (!entry) throw ETorvaError(std::string(kInitializeFailedMessage) + "\n" + reason);

    starting();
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

bool ValidateForRun(const TProject& project, IMessages& messages) {
  const TProgramData& d = project.Data;
  bool ok = true;
  if (d.MethodSelected[MethodNumber::FHWA] && isTapered(d.PileType) && d.TaperAngle > 0) {
    const double length = d.TotalLength * (d.Units == UnitSystem::English ? 12 : 1000);
    const double od = d.OuterDiameter;
    const double tip = od - 2 * length * std::tan(d.TaperAngle * kRadiansPerDegree);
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
  // The first selected method that needs the remolded strength names it in the message.
  const MethodRow* method = nullptr;
  for (const MethodRow& row : kMethodRows) {
    if (!method && row.needsRemoldedStrength && d.MethodSelected[row.number]) {
      method = &row;
    }
  }
  if (method) {
    const TGridTable& layers = project.SoilLayers();
    for (int i = 0; i < layers.RowCount(); ++i) {
      if (LayerSoilType(layers, i) != SoilType::Clay) continue;
      const TGridTable* properties = project.LayerProperties(i);
      if (!properties) continue;
      const TColumn& remolded = properties->Column(clay_col::RemoldedSu);
      if (remolded.GetFloat(0) == 0 && remolded.GetFloat(1) == 0) {
        messages.Warning("Remolded Shear Strength for layer " + std::to_string(i + 1) + " should be greater than zero \n"
                         "while using " + std::string(method->messageName) + " Method.\nPlease check input data (Soils/Clay Window)");
        ok = false;
        break;
      }
    }
  }
  return ok;
}

std::optional<std::string> TipDepthQuestion(const TProgramData& data) {
  using namespace torva::engine;
  const double length = data.TotalLength - data.StickupLength;
  const double increment = data.IncrementLength;
  if (!(length > 0) || !(increment > 0) || increment > length || incrementDividesLength(length, increment)) {
    return std::nullopt;
  }
  const double tip = gridTipDepth(length, increment);
  const int decimals = decimalsTelling(tip, length);
  const std::string unit = data.Units == UnitSystem::English ? " ft" : " m";
  const DividingIncrements near = dividingIncrements(length, increment);
  char shortest[32];
  const std::string given(shortest, std::to_chars(shortest, shortest + sizeof shortest, increment).ptr);
  return "The computation increment of " + given + unit + " does not divide the embedded length of " +
         fixedText(length, decimals) + unit + " into whole increments, so every result will be for a pile tip at " +
         fixedText(tip, decimals) + unit + ".\nAn increment of " + near.finer + unit + " or " + near.coarser + unit +
         " reaches the tip of the pile (Options, Control Options).\n\nRun the analysis with the tip at " +
         fixedText(tip, decimals) + unit + "?";
}

TResultOwner ResultOwnerOf(const TProject& project) {
  const TProgramData& d = project.Data;
  return {d.Title, d.JobNumber, d.Designer, d.FileName, std::string("TORVA ") + kVersionText};
}

std::vector<TResultLayer> ResultLayersOf(const TProject& project) {
  const TGridTable& layers = project.SoilLayers();
  std::vector<TResultLayer> result;
  for (int i = 0; i < layers.RowCount(); ++i)
    result.push_back({LayerSoilType(layers, i).value_or(SoilType::Silt), layers.Column(layer_col::Bottom).GetFloat(i)});
  return result;
}

TResultProject ResultProjectOf(const TProject& project) {
  TResultProject r;
  r.LoadDirection = project.Data.LoadDirection;
  r.MethodSelected = project.Data.MethodSelected;
  r.ExtraTzCurves = project.Data.ExtraTzCurves;
  r.Layers = ResultLayersOf(project);
  r.Owner = ResultOwnerOf(project);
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
  if (d.AreaMode == AreaMode::Constant) w.SteelArea = d.SectionArea;
  if (d.AreaMode == AreaMode::Table && project.Sections().RowCount() > 0) w.SteelArea = project.Sections().GetFloat(kSectionAreaColumn, 0);
  w.PileType = d.PileType;
  w.Circular = d.Circular;
  w.Layers = ResultLayersOf(project);
  return w;
}

TRunOutcome RunAnalysis(TProject& project, const TEngineCall& engine, IMessages& messages) {
  const TFileResult saved = SaveProject(project);
  if (!saved.Ok) {
    // The last good files stay as they were; the engine must not run on anything else.
    std::string text = kSaveFailedMessage;
    for (const std::string& m : saved.Messages) text += "\n" + m;
    messages.Warning(text);
    return {};
  }
  for (const std::string& m : saved.Messages) messages.Information(m);
  TRunOutcome outcome = RunProjectFile(project, engine, messages);
  outcome.Saved = true;
  return outcome;
}

TRunOutcome RunProjectFile(TProject& project, const TEngineCall& engine, IMessages& messages) {
  TRunOutcome outcome;
  if (!ValidateForRun(project, messages)) return outcome;

  const TRunFiles files = RunFilesFor(project.Data.FileName);
  std::optional<TFileStamp> reportBefore, plotBefore;
  try {
    outcome.EngineStatus = engine(files, [&] {
      // Only a plot data file this run writes may be loaded. The earlier one stays in place until the
      // engine replaces it, so that a run whose report cannot be put in place leaves the earlier
      // report and plot data file together.
      reportBefore = FileStampOf(files.Report);
      plotBefore = FileStampOf(files.Plot);
    });
    outcome.EngineCalled = true;
  } catch (const ETorvaError& e) {
    messages.Information(e.what());
    return outcome;
  }
  if (outcome.EngineStatus != 0) {
    if (FileStampOf(files.Report) == reportBefore) {
      messages.Information(std::string(kReportFailedMessage) + "\n" + files.Report.string());
    } else {
      messages.Information(StoppedText(files.Report));
    }
    return outcome;
  }
  messages.Information(CompletedText(files.Report));
  const std::optional<TFileStamp> plotAfter = FileStampOf(files.Plot);
  if (!plotAfter || plotAfter == plotBefore) return outcome;

  try {
    outcome.Results = LoadResults(files.Plot, ResultProjectOf(project));
  } catch (const ETorvaError& e) {
    messages.Information(std::string(kResultLoadFailedMessage) + "\n" + e.what());
    return outcome;
  }
  if (project.Data.LoadDirection == LoadDirection::Tension) {
    messages.Information(kWaveTensionMessage);
    return outcome;
  }
  try {
    const TWaveProject wave = WaveProjectOf(project);
    outcome.WaveFile = WriteWaveFile(project.Data.FileName, wave, *outcome.Results);
    project.Data.WaveFileName = outcome.WaveFile.string();
    for (const std::string& warning : WaveFileWarnings(wave)) messages.Warning(warning);
  } catch (const std::exception& e) {
    outcome.WaveFileFailed = true;
    messages.Information(e.what());
  }
  return outcome;
}

}  // namespace torva::frontend
