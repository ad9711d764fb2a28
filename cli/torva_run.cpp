// torva-run: runs the analysis engine on project data files without the desktop program. Each project
// gets its report (.tv7o) and plot data file (.tv7p) beside it, from the same engine code the shared
// library runs. Projects may run side by side: the engine keeps no state between or across runs.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "api.h"
#include "controls/text_file.h"
#include "field_cpt.h"
#include "model/dynamic_library.h"
#include "model/field_cpt_import.h"
#include "model/project_file.h"
#include "model/run_pipeline.h"
#include "output_libraries.h"
#include "vocabulary/methods.h"

namespace {

using namespace torva::engine;

constexpr int kExitOk = 0;
constexpr int kExitStopped = 1;
constexpr int kExitUsage = 2;

void printUsage(std::ostream& out) {
  out << "Usage: torva-run [OPTION]... PROJECT.tv7d...\n"
         "Compute the axial capacity and settlement of the pile described by each project data file.\n"
         "The report (.tv7o), plot data file (.tv7p) and, for a run in compression, the wave-equation\n"
         "input file (.gwi) are written beside each project; its CPT data file (.cpt) is read from there\n"
         "too. A project of an older generation (.tv6d, .tvd) is first saved as its current-generation\n"
         "twin (.tv7d) beside it; an existing .tv7d is never replaced unless --overwrite is given, and\n"
         "the project's line names the twin it saved. Every project is checked before it runs (taper,\n"
         "modulus, remolded strength), whatever its generation.\n"
         "\n"
         "  -j, --jobs N     run up to N projects at a time (default 1)\n"
         "      --overwrite  let an older project's twin replace an existing .tv7d of that name\n"
         "      --summary    after each project's line, its capacity at the tip by every method\n"
         "      --xlsx       also write the result plots as a spreadsheet workbook (.xlsx) beside each\n"
         "                   project: a legend sheet, and a data sheet and a chart for every plot\n"
         "      --pdf        also write the calculation report (.pdf) beside each project: title block,\n"
         "                   inputs, capacity and load-settlement tables and the result plots\n"
         "      --json       print one JSON document with every project's status, capacities and\n"
         "                   load-settlement curve instead of the lines\n"
         "      --cpt FILE   run each project with the cone penetration test of FILE (GEF, AGS 4 or\n"
         "                   delimited text with a header row) in place of its own CPT data; the\n"
         "                   project's files are left as they are\n"
         "      --cpt-test TEST  the test of an AGS 4 file that holds several (LOCA_ID/SCPG_TESN)\n"
         "      --cone qc|qt the cone resistance the cone methods take from FILE: measured qc\n"
         "                   (default) or qt = qc + (1 - a) u2\n"
         "  -h, --help       show this help and exit\n"
         "  -V, --version    show the version and exit\n"
         "\n"
         "One line per project tells how its run ended: completed, failed (the analysis went through\n"
         "but its wave-equation file, workbook or calculation report could not be written) or stopped\n"
         "(the project was not run or the analysis stopped on its input). A project that cannot be\n"
         "read, or whose result files are those of an earlier project of the run, is not run and none\n"
         "of its files is touched. Exit status: 0 when every run completed, 1 when any failed or\n"
         "stopped, 2 for a usage error.\n";
}

std::string methodName(torva::MethodNumber method) { return std::string(methodCurveName(method)); }

std::string number(double value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

std::string jsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// The workbook writer (output_libraries.h), loaded once before the runs when --xlsx asks for
// workbooks; `write` is nullptr when it could not be loaded, with the reason in `unavailable`.
struct WorkbookWriter {
  decltype(&TorvaWriteWorkbook) write = nullptr;
  std::string unavailable;
};

struct Job {
  std::string project;
  RunFiles files;
  RunOutcome outcome;
  std::filesystem::path waveFile;
  std::filesystem::path twin;  // the .tv7d an older generation is saved as
  bool replacesTwin = false;   // that .tv7d existed before this run (--overwrite)
  bool twinSaved = false;
  bool refused = false;  // not run at all
  const WorkbookWriter* xlsx = nullptr;  // writes the workbook of the result plots (--xlsx)
  std::filesystem::path workbook;  // the workbook written
  // The analysis went through but a file of its set (wave-equation file, workbook, calculation report)
  // could not be written, or its results could not be loaded for them.
  bool outputFailed = false;
  bool pdf = false;                // write the calculation report (--pdf)
  std::filesystem::path ran;       // the project file whose results the report shows
  std::filesystem::path pdfFile;   // the report written
  // The field record the project runs with (--cpt), and the CPT data file written for it.
  const torva::cpt::FieldCpt* field = nullptr;
  torva::frontend::TConeResistance cone = torva::frontend::TConeResistance::Qc;
  std::filesystem::path fieldCptFile;
};

// Messages of the front end's run, kept for the job's lines on standard error. The completion and the
// stop messages are the desktop program's; the engine's own lines say the same here.
struct Collected : torva::frontend::IMessages {
  std::vector<std::string>& messages;
  explicit Collected(std::vector<std::string>& m) : messages(m) {}
  void Information(const std::string& text) override {
    if (text.starts_with(torva::frontend::kCompletedMessage) || text.starts_with(torva::frontend::kStoppedMessage)) {
      return;
    }
    messages.push_back(flat(text));
  }
  void Warning(const std::string& text) override { messages.push_back(flat(text)); }
  static std::string flat(std::string text) {
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    return text;
  }
};

bool isCurrentGeneration(const std::filesystem::path& path) {
  using namespace torva::frontend;
  return ProjectFileGeneration(path, kCurrentGeneration) == kCurrentGeneration;
}

RunOptions runOptions() {
  RunOptions options;
  options.versionText = TORVA_VERSION_TEXT;
  return options;
}

// The engine in this process, keeping its outcome (capacities, messages) in the job.
torva::frontend::TEngineCall inProcess(Job& job) {
  return [&job](const torva::frontend::TRunFiles& files, const std::function<void()>& starting) {
    starting();
    const std::vector<std::string> earlier = job.outcome.messages;
    const std::filesystem::path cpt = job.fieldCptFile.empty() ? files.Cpt : job.fieldCptFile;
    job.outcome = run({files.Input, files.Report, files.Plot, cpt}, runOptions());
    job.outcome.messages.insert(job.outcome.messages.begin(), earlier.begin(), earlier.end());
    return job.outcome.status;
  };
}

// The entry point `entry` of the writer library `name` beside the engine library, loaded into
// `library`; nullptr with the reason in `why` when it cannot be had.
void* writerEntry(torva::frontend::TDynamicLibrary& library, const char* name, const char* entry, std::string& why) {
  using namespace torva::frontend;
  library.SetFileName(ProgramLibraryFor(ProgramFolder(), name));
  try {
    library.Load();
    if (library.IsLoaded())
      if (void* address = library.EntryPoint(entry)) return address;
    why = library.FileName().string() + " could not be loaded: " +
          (library.LastError().empty() ? std::string(entry) + " is missing" : library.LastError());
  } catch (const EDLLError& e) {
    why = library.FileName().string() + ": " + e.what() + (library.LastError().empty() ? "" : ": " + library.LastError());
  }
  return nullptr;
}

// The workbook of every plot the run made available, beside the project file it ran under its name.
void writeWorkbook(Job& job, const std::filesystem::path& ran) {
  if (job.xlsx->write == nullptr) {
    job.outputFailed = true;
    job.outcome.messages.push_back(job.project + ": no workbook: " + job.xlsx->unavailable);
    return;
  }
  const std::string project = ran.string();
  const std::string file = std::filesystem::path(ran).replace_extension(".xlsx").string();
  std::array<char, 2048> error{};
  TorvaOutputJob work{project.c_str(), file.c_str(), error.data(), error.size(), 0};
  job.xlsx->write(&work);
  if (work.Failed) {
    job.outputFailed = true;
    job.outcome.messages.push_back(job.project + ": " + Collected::flat(error.data()));
  } else {
    job.workbook = file;
  }
}

// What the pipeline's run of the project file `ran` gave: the wave-equation file and, when asked for,
// the workbook are written with the results. A run that went through but whose results could not be
// loaded, or whose wave-equation file could not be written, has not made its whole set of files.
void takeOutcome(Job& job, const torva::frontend::TRunOutcome& outcome, const std::filesystem::path& ran) {
  if (!outcome.EngineCalled) job.outcome.status = kRunStopped;
  job.waveFile = outcome.WaveFile;
  if (job.outcome.status == kRunCompleted && (!outcome.Results || outcome.WaveFileFailed)) job.outputFailed = true;
  if (!outcome.Results) return;
  job.ran = ran;
  if (job.xlsx) writeWorkbook(job, job.ran);
}

// The CPT data file of the field record in the project's units, written apart from the project's own
// (which stays as it is) for the engine to read; false with the reason in the job when it cannot be.
bool writeFieldCpt(Job& job, const torva::frontend::TProject& project, std::size_t index) {
  using namespace torva::frontend;
  if (job.field == nullptr) return true;
  try {
    TProject withRecord;
    withRecord.Data.Units = project.Data.Units;
    withRecord.SetCptPoints(CptPointsOfField(*job.field, job.cone, project.Data.Units));
    job.fieldCptFile = std::filesystem::temp_directory_path() /
                       ("torva-run-" + std::to_string(::getpid()) + "-" + std::to_string(index) + ".cpt");
    writeTextFileAtomically(job.fieldCptFile, CptFileLines(withRecord));
    return true;
  } catch (const std::exception& e) {
    job.outcome.status = kRunStopped;
    job.outcome.messages.push_back(job.project + ": the CPT record cannot be handed to the analysis: " +
                                   Collected::flat(e.what()));
    job.fieldCptFile.clear();
    return false;
  }
}

// An older generation: opened, saved as its twin and run through the front end's pipeline.
void runOlderGeneration(Job& job, std::size_t index) {
  using namespace torva::frontend;
  const std::filesystem::path source = job.project;
  job.files = filesForProject(job.twin);
  TProject project;
  const TFileResult read = LoadProject(project, source, ProjectFileGeneration(source, 3));
  if (!read.Ok) {
    job.outcome.status = kRunStopped;
    // The reading error names the file, its line and the value.
    for (const std::string& m : read.Messages) job.outcome.messages.push_back(Collected::flat(m));
    return;
  }
  project.Data.FileName = job.twin.string();
  if (!writeFieldCpt(job, project, index)) return;
  Collected messages(job.outcome.messages);
  const TRunOutcome outcome = RunAnalysis(project, inProcess(job), messages);
  job.twinSaved = outcome.Saved;
  takeOutcome(job, outcome, job.twin);
}

// A current-generation project file runs as it is, through the same checks as every other.
void runCurrentGeneration(Job& job, std::size_t index) {
  using namespace torva::frontend;
  job.files = filesForProject(job.project);
  if (job.files.report == job.files.input || job.files.plot == job.files.input || job.files.cpt == job.files.input) {
    job.outcome.status = kRunStopped;
    job.outcome.messages.push_back(job.project + ": a project file must not have the extension of a result file");
    return;
  }
  TProject project;
  const TFileResult read = LoadProject(project, job.project, 1);
  if (!read.Ok && job.field != nullptr) {
    job.outcome.status = kRunStopped;
    job.outcome.messages.push_back(job.project + ": the CPT record is not run with a project that cannot be read: " +
                                   Collected::flat(read.Messages.empty() ? "" : read.Messages[0]));
    return;
  }
  if (!read.Ok) {
    // The engine reads the file in its own way and its report says where the file is wrong; what
    // cannot be read cannot be checked or exported.
    job.outcome = run(job.files, runOptions());
    if (job.outcome.status == kRunCompleted) {
      std::vector<std::string> missing = {"pre-run checks", "wave-equation file"};
      if (job.xlsx) missing.push_back("workbook");
      if (job.pdf) missing.push_back("calculation report");
      std::string text;
      for (std::size_t i = 0; i < missing.size(); ++i)
        text += (i == 0 ? "no " : i + 1 < missing.size() ? ", no " : " and no ") + missing[i];
      job.outcome.messages.push_back(text + ": " + Collected::flat(read.Messages.empty() ? "" : read.Messages[0]));
    }
    return;
  }
  if (!writeFieldCpt(job, project, index)) return;
  Collected messages(job.outcome.messages);
  for (const std::string& m : read.Messages) messages.Information(m);
  const TRunOutcome outcome = RunProjectFile(project, inProcess(job), messages);
  takeOutcome(job, outcome, job.project);
}

// The calculation report of every project whose run gave results, beside its project file, written by
// the report library in this (the main) thread once the runs are over. A report that cannot be
// written, or a library that cannot be loaded, fails the project with the reason.
void writeReports(std::vector<Job>& jobs) {
  using namespace torva::frontend;
  std::vector<Job*> reported;
  for (Job& job : jobs)
    if (job.pdf && !job.ran.empty()) reported.push_back(&job);
  if (reported.empty()) return;
  const auto failAll = [&reported](const std::string& why) {
    for (Job* job : reported) {
      job->outputFailed = true;
      job->outcome.messages.push_back(job->project + ": no calculation report: " + why);
    }
  };
  TDynamicLibrary library;
  std::string why;
  const auto write =
      reinterpret_cast<decltype(&TorvaWriteReports)>(writerEntry(library, kReportLibraryName, kWriteReportsEntry, why));
  if (write == nullptr) {
    failAll(why);
    return;
  }
  // The texts the jobs point into stay in place: reserved whole before the first is added.
  std::vector<std::string> projects, files;
  projects.reserve(reported.size());
  files.reserve(reported.size());
  std::vector<std::array<char, 2048>> errors(reported.size());
  std::vector<TorvaOutputJob> work;
  for (std::size_t i = 0; i < reported.size(); ++i) {
    projects.push_back(reported[i]->ran.string());
    files.push_back(std::filesystem::path(reported[i]->ran).replace_extension(".pdf").string());
    work.push_back({projects[i].c_str(), files[i].c_str(), errors[i].data(), errors[i].size(), 0});
  }
  write(work.data(), work.size());
  for (std::size_t i = 0; i < reported.size(); ++i) {
    if (work[i].Failed) {
      reported[i]->outputFailed = true;
      reported[i]->outcome.messages.push_back(reported[i]->project + ": " + Collected::flat(errors[i].data()));
    } else {
      reported[i]->pdfFile = files[i];
    }
  }
}

void runOne(Job& job, std::size_t index) {
  if (job.refused) return;
  if (job.twin.empty()) {
    runCurrentGeneration(job, index);
  } else {
    runOlderGeneration(job, index);
  }
  if (!job.fieldCptFile.empty()) {
    std::error_code ec;
    std::filesystem::remove(job.fieldCptFile, ec);
  }
}

// Why the project file cannot be read (it is missing, no regular file or not readable), or empty when
// it can. A project that cannot be read is not run, so that none of its outputs is touched.
std::string unreadable(const std::filesystem::path& project) {
  struct stat st {};
  if (::stat(project.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file (a folder, device or pipe)";
  if (::access(project.c_str(), R_OK) != 0) return std::strerror(errno);
  return {};
}

// Where each project writes its project data file: an older generation its twin, beside it. A twin is
// never written over a .tv7d that exists before this run unless `overwrite`, and no two projects of the
// run write or read the same .tv7d, or write the same report, plot data, wave-equation, workbook and
// calculation report files (they share a name but for the extension): they would run into each other,
// so the later project is refused. So is a project file that cannot be read.
void planTwins(std::vector<Job>& jobs, bool overwrite) {
  const auto key = [](const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? path.lexically_normal() : canonical;
  };
  const auto refuse = [](Job& job, const std::string& why) {
    job.refused = true;
    job.outcome.status = kRunStopped;
    job.outcome.messages.push_back(job.project + ": not run: " + why);
  };
  std::map<std::filesystem::path, std::string> owners;  // a .tv7d and the project of the run that uses it
  std::map<std::filesystem::path, std::string> results;  // a report file and the project that writes it
  for (Job& job : jobs) {
    if (const std::string why = unreadable(job.project); !why.empty()) {
      refuse(job, "the project file cannot be read: " + why);
      continue;
    }
    const bool older = !isCurrentGeneration(job.project);
    const std::filesystem::path file =
        older ? std::filesystem::path(job.project).replace_extension(".tv7d") : std::filesystem::path(job.project);
    std::error_code ec;
    if (older && std::filesystem::exists(file, ec) && !overwrite) {
      refuse(job, file.string() + " already exists and is left as it is (--overwrite replaces it)");
      continue;
    }
    if (const auto owner = owners.find(key(file)); owner != owners.end()) {
      refuse(job, file.string() + " belongs to " + owner->second + ", an earlier project of this run");
      continue;
    }
    const std::filesystem::path report = filesForProject(file).report;
    if (const auto writer = results.find(key(report)); writer != results.end()) {
      refuse(job, "its report " + report.string() + " and other result files are those of " + writer->second +
                      ", an earlier project of this run");
      continue;
    }
    owners.emplace(key(file), job.project);
    results.emplace(key(report), job.project);
    if (older) {
      job.twin = file;
      job.replacesTwin = std::filesystem::exists(file, ec);
    }
  }
}

// How the project's run ended: "completed" with its whole set of files, "failed" when the analysis
// went through but a file of the set could not be written, "stopped" when the analysis did not.
std::string_view statusWord(const Job& job) {
  if (job.outcome.status != kRunCompleted) return "stopped";
  return job.outputFailed ? "failed" : "completed";
}

// A file name or message as one line of output: control characters (a line break in a file name) are
// shown as escapes, \n, \r, \t or \xHH, so that each project keeps its one line.
std::string escaped(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
  }
  return shown;
}

void printLine(const Job& job, bool summary) {
  const RunOutcome& o = job.outcome;
  std::cout << statusWord(job) << std::string(11 - statusWord(job).size(), ' ') << escaped(job.project);
  if (job.twinSaved) std::cout << (job.replacesTwin ? "  saved over " : "  saved as ") << escaped(job.twin.string());
  if (job.refused) std::cout << "  not run";
  if (!job.files.input.empty())
    std::cout << "  report " << escaped(job.files.report.string()) << "  plot " << escaped(job.files.plot.string());
  if (!job.waveFile.empty()) std::cout << "  wave " << escaped(job.waveFile.string());
  if (!job.workbook.empty()) std::cout << "  workbook " << escaped(job.workbook.string());
  if (!job.pdfFile.empty()) std::cout << "  pdf " << escaped(job.pdfFile.string());
  std::cout << '\n';
  if (!summary || o.status != kRunCompleted) return;
  const char* force = o.english ? "kip" : "kN";
  std::cout << "    capacity at the tip, " << number(o.tipDepth, 2) << (o.english ? " ft" : " m") << " below ground ("
            << force << "):\n";
  std::cout << "      method        skin friction   tip/self weight     total\n";
  for (const MethodCapacity& c : o.capacities) {
    std::string name = methodName(c.method);
    if (c.method == o.designMethod) name += " *";
    name.resize(14, ' ');
    const auto column = [](const std::string& text, std::size_t width) {
      return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
    };
    std::cout << "      " << name << column(number(c.skinFriction, 1), 13) << column(number(c.tipResistance, 1), 18)
              << column(number(c.total, 1), 10) << '\n';
  }
  if (!o.settlement.empty()) {
    const SettlementSummary& last = o.settlement.back();
    std::cout << "      * design method: load-settlement to " << number(last.topLoad, 1) << ' ' << force << " at "
              << number(last.topMovement, o.english ? 3 : 5) << (o.english ? " in" : " m") << " of head movement\n";
  }
}

void printJson(const std::vector<Job>& jobs) {
  std::cout << "{\"projects\":[";
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const Job& job = jobs[i];
    const RunOutcome& o = job.outcome;
    if (i) std::cout << ',';
    std::cout << "\n {\"project\":" << jsonString(job.project)
              << ",\"status\":" << jsonString(statusWord(job))
              << ",\"savedAs\":" << (job.twinSaved ? jsonString(job.twin.string()) : std::string("null"))
              << ",\"replaced\":" << (job.twinSaved && job.replacesTwin ? "true" : "false")
              << ",\"report\":" << (job.refused ? std::string("null") : jsonString(job.files.report.string()))
              << ",\"plot\":" << (job.refused ? std::string("null") : jsonString(job.files.plot.string()))
              << ",\"wave\":" << (job.waveFile.empty() ? std::string("null") : jsonString(job.waveFile.string()))
              << ",\"workbook\":" << (job.workbook.empty() ? std::string("null") : jsonString(job.workbook.string()))
              << ",\"pdf\":" << (job.pdfFile.empty() ? std::string("null") : jsonString(job.pdfFile.string()))
              << ",\"messages\":[";
    for (std::size_t m = 0; m < o.messages.size(); ++m) std::cout << (m ? "," : "") << jsonString(o.messages[m]);
    std::cout << ']';
    if (o.status == kRunCompleted) {
      std::cout << ",\"units\":" << (o.english ? "\"English\"" : "\"SI\"") << ",\"tipDepth\":" << jsonNumber(o.tipDepth)
                << ",\"designMethod\":" << fileCode(o.designMethod) << ",\"capacities\":[";
      for (std::size_t c = 0; c < o.capacities.size(); ++c) {
        const MethodCapacity& m = o.capacities[c];
        std::cout << (c ? "," : "") << "{\"method\":" << fileCode(m.method) << ",\"name\":" << jsonString(methodName(m.method))
                  << ",\"skinFriction\":" << jsonNumber(m.skinFriction) << ",\"tipResistance\":"
                  << jsonNumber(m.tipResistance) << ",\"total\":" << jsonNumber(m.total) << '}';
      }
      std::cout << "],\"settlement\":[";
      for (std::size_t p = 0; p < o.settlement.size(); ++p) {
        const SettlementSummary& s = o.settlement[p];
        std::cout << (p ? "," : "") << "{\"topLoad\":" << jsonNumber(s.topLoad) << ",\"topMovement\":"
                  << jsonNumber(s.topMovement) << ",\"tipLoad\":" << jsonNumber(s.tipLoad)
                  << ",\"tipMovement\":" << jsonNumber(s.tipMovement) << '}';
      }
      std::cout << ']';
    }
    std::cout << '}';
  }
  std::cout << "\n]}\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Job> jobs;
  int workers = 1;
  bool json = false, summary = false, overwrite = false, xlsx = false, pdf = false, optionsEnded = false;
  std::string cptFile, cptTest;
  torva::frontend::TConeResistance cone = torva::frontend::TConeResistance::Qc;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      jobs.emplace_back().project = std::string(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      printUsage(std::cout);
      return kExitOk;
    } else if (arg == "-V" || arg == "--version") {
      std::cout << "torva-run " << TORVA_VERSION_TEXT << '\n';
      return kExitOk;
    } else if (arg == "--json") {
      json = true;
    } else if (arg == "--summary") {
      summary = true;
    } else if (arg == "--overwrite") {
      overwrite = true;
    } else if (arg == "--xlsx") {
      xlsx = true;
    } else if (arg == "--pdf") {
      pdf = true;
    } else if (arg == "--cpt" || arg == "--cpt-test" || arg == "--cone") {
      if (i + 1 >= argc) {
        std::cerr << "torva-run: " << arg << " needs a value\nTry 'torva-run --help'.\n";
        return kExitUsage;
      }
      const std::string value = argv[++i];
      if (arg == "--cpt") cptFile = value;
      if (arg == "--cpt-test") cptTest = value;
      if (arg == "--cone") {
        const auto which = torva::frontend::ConeResistanceOfWord(value);
        if (!which) {
          std::cerr << "torva-run: --cone takes qc or qt, not '" << value << "'\nTry 'torva-run --help'.\n";
          return kExitUsage;
        }
        cone = *which;
      }
    } else if (arg == "-j" || arg == "--jobs" || arg.rfind("-j", 0) == 0 || arg.rfind("--jobs=", 0) == 0) {
      std::string_view value;
      if (arg == "-j" || arg == "--jobs") {
        if (i + 1 >= argc) {
          std::cerr << "torva-run: " << arg << " needs a number\nTry 'torva-run --help'.\n";
          return kExitUsage;
        }
        value = argv[++i];
      } else {
        value = arg.substr(arg[1] == 'j' ? 2 : 7);
      }
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), workers);
      if (ec != std::errc() || end != value.data() + value.size() || workers < 1 || workers > 256) {
        std::cerr << "torva-run: the number of jobs must be a whole number from 1 to 256, not '" << value
                  << "'\nTry 'torva-run --help'.\n";
        return kExitUsage;
      }
    } else {
      std::cerr << "torva-run: unknown option '" << arg << "'\nTry 'torva-run --help'.\n";
      return kExitUsage;
    }
  }
  if (jobs.empty()) {
    std::cerr << "torva-run: no project file given\nTry 'torva-run --help'.\n";
    return kExitUsage;
  }

  // The field record is read once, before any project runs: a record that cannot be read runs none.
  std::optional<torva::cpt::FieldCpt> field;
  if (!cptFile.empty()) {
    try {
      field = torva::cpt::readFieldCpt(cptFile, cptTest);
      if (cone == torva::frontend::TConeResistance::Qt && !torva::frontend::HasCorrectedResistance(*field)) {
        throw torva::cpt::FieldCptError(cptFile + ": qt is asked for, but the record gives neither qt nor the "
                                        "pore pressure u2 and the cone's net area ratio it is computed from");
      }
    } catch (const torva::cpt::FieldCptError& e) {
      std::cerr << "torva-run: " << escaped(e.what()) << '\n';
      return kExitStopped;
    }
  } else if (!cptTest.empty() || cone != torva::frontend::TConeResistance::Qc) {
    std::cerr << "torva-run: --cpt-test and --cone need --cpt FILE\nTry 'torva-run --help'.\n";
    return kExitUsage;
  }

  planTwins(jobs, overwrite);
  torva::frontend::TDynamicLibrary workbookLibrary;
  WorkbookWriter workbookWriter;
  if (xlsx) {
    workbookWriter.write = reinterpret_cast<decltype(workbookWriter.write)>(
        writerEntry(workbookLibrary, kWorkbookLibraryName, kWriteWorkbookEntry, workbookWriter.unavailable));
  }
  for (Job& job : jobs) {
    job.xlsx = xlsx ? &workbookWriter : nullptr;
    job.pdf = pdf;
    job.field = field ? &*field : nullptr;
    job.cone = cone;
  }

  std::atomic<std::size_t> next{0}, done{0};
  const auto work = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) {
      runOne(jobs[i], i);
      ++done;
    }
  };
  const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(workers), jobs.size());
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  const bool progress = jobs.size() > 1 && ::isatty(STDERR_FILENO);
  if (progress) {
    // The main thread reports progress while the workers run.
    std::thread reporter([&] {
      while (done < jobs.size()) {
        std::cerr << "\rtorva-run: " << done << " of " << jobs.size() << " projects done" << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    });
    work();
    for (std::thread& t : pool) t.join();
    reporter.join();
    std::cerr << "\r\033[K" << std::flush;
  } else {
    work();
    for (std::thread& t : pool) t.join();
  }
  if (pdf) writeReports(jobs);

  int exitStatus = kExitOk;
  for (const Job& job : jobs) {
    if (job.outcome.status != kRunCompleted || job.outputFailed) exitStatus = kExitStopped;
    if (!json) printLine(job, summary);
    for (const std::string& message : job.outcome.messages) std::cerr << "torva-run: " << escaped(message) << '\n';
  }
  if (json) printJson(jobs);
  return exitStatus;
}
