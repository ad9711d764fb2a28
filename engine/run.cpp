// The run sequence: hand-over, banner and file lines, input reading, soil-depth checks, the node
// count check and the computation, with the report and plot files closed on every way out.
#include <ostream>

#include "api.h"
#include "core/fixed_format.h"
#include "core/input_reader.h"
#include "core/limits.h"
#include "core/output_file.h"
#include "core/report_header.h"
#include "core/run_context.h"
#include "core/soil_profile.h"

namespace torva::engine {

namespace {

std::tm systemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

class Run {
 public:
  Run(const RunFiles& files, const RunOptions& options) : files_(files), options_(options) {}

  RunOutcome execute() {
    toConsole(bannerLines(options_.versionText));
    OutputFile report(files_.report);
    if (!report.ok()) return stopped(report.error());
    report_ = &report;
    OutputFile plot(files_.plot);

    toReport(bannerLines(options_.versionText));
    toReport(fileLocationLines(files_.input, files_.report, files_.plot));
    toReport(dateBlockLines(options_.localTime ? options_.localTime() : systemLocalTime()));

    if (!plot.ok())
      fail(plot.error());
    else if (readInputs())
      compute();

    // The plot file is replaced even after a stop, so that no earlier run's results are taken for
    // this one's.
    if (!plot.commit()) fail(plot.error());
    if (!report.commit()) stopped(report.error());
    return outcome_;
  }

 private:
  bool readInputs() {
    try {
      ctx_.input = readProjectFile(files_.input, ctx_.warnings);
      ctx_.labels = unitLabels(ctx_.input.units);
      ctx_.cpt = readCptFile(files_.cpt);
    } catch (const InputError& e) {
      fail(e.what());
      return false;
    }
    flushWarnings();
    return true;
  }

  void compute() {
    RunInput& in = ctx_.input;
    const double required = requiredSoilDepth(in);
    // Depths compare with the engine's depth tolerance: a profile ending exactly at the required
    // depth must pass whatever the rounding of the two sums.
    if (in.profile.back().depth < required - kDepthTolerance) {
      toConsole(soilInformationWarningLines(required, ctx_.labels.length));
      outcome_.messages.push_back("warning: the last soil profile point lies above the required depth of " +
                                  trimmed(fmt::F(required, 10, 2)) + " " + trimmed(ctx_.labels.length));
    }
    if (in.profileBottom < required - kDepthTolerance) {
      toReport(shallowProfileLines(in.profileBottom, required, ctx_.labels.length));
      outcome_.status = kRunStopped;
      outcome_.messages.push_back("the soil profile ends at " + trimmed(fmt::F(in.profileBottom, 10, 2)) +
                                  ", above the required depth of " + trimmed(fmt::F(required, 10, 2)) + " " +
                                  trimmed(ctx_.labels.length));
      return;
    }

    toConsole({"", "", std::string(9, ' ') + "COMPUTATION IS PROCEEDING........"});
    toReport(resultsHeadingLines());

    adjustThinLayers(in.profile, in.increment);
    const double elements = soilElementCount(in.profileBottom, in.increment);
    if (elements > kMaxNodes) {
      const long long shown = elements < 1e9 ? static_cast<long long>(elements) : 999999999LL;
      const Lines message = tooManyNodesLines(shown);
      toConsole(message);
      toReport(message);
      outcome_.status = kRunStopped;
      outcome_.messages.push_back("the computation grid would have more than " + std::to_string(kMaxNodes) +
                                  " nodes; use a longer increment");
      return;
    }
  }

  // An input problem: one report line naming the file, line and item, and the run stops.
  void fail(const std::string& message) {
    toReport({" ERROR - " + message});
    stopped(message);
  }

  RunOutcome stopped(const std::string& message) {
    outcome_.status = kRunStopped;
    outcome_.messages.push_back(message);
    return outcome_;
  }

  void flushWarnings() {
    toReport(ctx_.warnings);
    ctx_.warnings.clear();
  }

  void toReport(const Lines& lines) {
    for (const std::string& line : lines) report_->line(line);
  }

  void toConsole(const Lines& lines) {
    if (!options_.console) return;
    for (const std::string& line : lines) *options_.console << line << '\n';
    options_.console->flush();
  }

  static std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  }

  const RunFiles& files_;
  const RunOptions& options_;
  RunContext ctx_;
  OutputFile* report_ = nullptr;
  RunOutcome outcome_;
};

}  // namespace

RunFiles filesForProject(const std::filesystem::path& project) {
  RunFiles files;
  files.input = project;
  files.report = std::filesystem::path(project).replace_extension(".tv7o");
  files.plot = std::filesystem::path(project).replace_extension(".tv7p");
  files.cpt = std::filesystem::path(project).replace_extension(".cpt");
  return files;
}

RunOutcome run(const RunFiles& files, const RunOptions& options) { return Run(files, options).execute(); }

}  // namespace torva::engine
