// The run sequence: hand-over, banner and file lines, input reading, soil-depth checks, the node
// count check and the computation, with the report and plot files closed on every way out.
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>

#include "api.h"
#include "core/capacity.h"
#include "core/capacity_report.h"
#include "core/fhwa_method.h"
#include "core/fixed_format.h"
#include "core/input_reader.h"
#include "core/load_settlement.h"
#include "core/load_transfer_curves.h"
#include "core/load_transfer_report.h"
#include "core/limits.h"
#include "core/output_file.h"
#include "core/output_targets.h"
#include "core/report_echo.h"
#include "core/report_header.h"
#include "core/run_context.h"
#include "core/soil_profile.h"
#include "core/usace_method.h"
#include "core/whole_increments.h"
#include "methods_table.h"

namespace torva::engine {

namespace {

// A result that is not a finite number, found before it reaches the files: it would print as a field
// of asterisks in a report that says the run went through, so the run stops instead.
struct NonFiniteResult {
  std::string message;
};

// The method's name as its table's title gives it: "FED. HWY. METHOD".
std::string methodTitle(const MethodEntry& method) {
  const std::string title = method.banner.title;
  const auto first = title.find_first_not_of("* ");
  const auto last = title.find_last_not_of("* ");
  return first == std::string::npos ? title : title.substr(first, last - first + 1);
}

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
    // A report that would replace another file of the run, or a device or pipe, is not opened at all.
    if (const std::string refused = reportRefusal(files_); !refused.empty()) return stopped(refused);
    // The inputs are read before any output is opened: a project whose files cannot be read as such
    // (missing, no regular file, too large, not laid out as a project) leaves the report and plot file
    // of an earlier run as they were, beside that run's other files. Values that are read but refused
    // are told in the report.
    std::string refusedInput;
    try {
      readInputs();
    } catch (const UnreadableInput& e) {
      return stopped(e.what());
    } catch (const InputError& e) {
      refusedInput = e.what();
    }
    OutputFile report(files_.report);
    if (!report.ok()) return stopped(report.error());
    report_ = &report;

    toReport(bannerLines(options_.versionText));
    toReport(fileLocationLines(files_.input, files_.report, files_.plot));
    toReport(dateBlockLines(options_.localTime ? options_.localTime() : systemLocalTime()));

    std::optional<OutputFile> plot;
    if (const std::string refused = plotRefusal(files_); !refused.empty()) {
      fail(refused);
    } else if (!plot.emplace(files_.plot).ok()) {
      fail(plot->error());
    } else {
      plot_ = &*plot;
      if (refusedInput.empty()) {
        flushWarnings();
        compute();
      } else {
        fail(refusedInput);
      }
    }

    // The report and the plot file are one set. The plot file is written out first, so that a failure
    // there is still told in the report, and put in place only after the report, so that a report that
    // cannot be put in place leaves the earlier plot file beside the earlier report. The plot file is
    // replaced even after a stop, so that no earlier run's results are taken for this one's.
    const bool plotWritten = plot_ && plot_->close();
    if (plot_ && !plotWritten) fail(plot_->error());
    if (!report.commit()) return stopped(report.error());
    if (plotWritten && !plot_->commit()) stopped(plot_->error());
    return outcome_;
  }

 private:
  // Reads the project data file and the CPT data file into the context; throws InputError
  // (UnreadableInput for a file that cannot be read as such). The warnings wait in the context.
  void readInputs() {
    ctx_.input = readProjectFile(files_.input, ctx_.warnings);
    ctx_.labels = unitLabels(ctx_.input.units);
    ctx_.cpt = readCptFile(files_.cpt);
    if (ctx_.cpt.size() > 0 && ctx_.cpt.unitFlag != static_cast<int>(ctx_.input.units))
      ctx_.warnings.push_back(" WARNING - THE CPT DATA FILE IS MARKED FOR UNIT SYSTEM " +
                              std::to_string(ctx_.cpt.unitFlag) + "; ITS VALUES ARE TAKEN IN THE PROJECT'S UNITS.");
  }

  void compute() {
    RunInput& in = ctx_.input;
    const double required = requiredSoilDepth(in);
    // Depths compare with the engine's depth tolerance: a profile ending exactly at the required
    // depth must pass whatever the rounding of the two sums.
    if (in.profile.back().depth < required - depthTolerance(required)) {
      toConsole(soilInformationWarningLines(required, ctx_.labels.length));
      outcome_.messages.push_back("warning: the last soil profile point lies above the required depth of " +
                                  trimmed(fields::F(required, 10, 2)) + " " + trimmed(ctx_.labels.length));
    }
    if (in.profileBottom < required - depthTolerance(required)) {
      toReport(shallowProfileLines(in.profileBottom, required, ctx_.labels.length));
      outcome_.status = kRunStopped;
      outcome_.messages.push_back("the soil profile ends at " + trimmed(fields::F(in.profileBottom, 10, 2)) +
                                  ", above the required depth of " + trimmed(fields::F(required, 10, 2)) + " " +
                                  trimmed(ctx_.labels.length));
      return;
    }

    toConsole({"", "", std::string(9, ' ') + "COMPUTATION IS PROCEEDING........"});
    toReport(inputEchoLines(in, ctx_.labels, methodTable()));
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
    try {
      passOne();
      passTwo();
    } catch (const NonFiniteResult& bad) {
      fail(bad.message);
    }
  }

  // Throws NonFiniteResult naming the method and the shallowest depth where its skin friction, end
  // bearing, total or unit side friction is not a finite number.
  void requireFinite(const MethodEntry& method, const SlotResult& slot) const {
    for (std::size_t i = 0; i < slot.total.size(); ++i) {
      if (std::isfinite(slot.skin[i]) && std::isfinite(slot.tip[i]) && std::isfinite(slot.total[i]) &&
          std::isfinite(slot.unitSide[i]))
        continue;
      const double depth = nodeDepth(ctx_.pile, static_cast<int>(i) + 1);
      throw NonFiniteResult{methodTitle(method) + ": the capacity at a depth of " + trimmed(fields::F(depth, 10, 2)) +
                            " " + trimmed(ctx_.labels.length) +
                            " is not a finite number; check the soil and pile values there"};
    }
  }

  // Builds the soil grid and the pile dimensions afresh. The warnings they raise are reported once,
  // from the first pass.
  void buildGrids(bool reportWarnings) {
    std::vector<std::string> repeated;
    std::vector<std::string>& warnings = reportWarnings ? ctx_.warnings : repeated;
    ctx_.elements = buildSoilElements(ctx_.input, soilElementsNeeded(ctx_.input));
    deriveSoilParameters(ctx_.input, ctx_.elements, warnings);
    ctx_.pile = pileGeometry(ctx_.input, warnings);
    capacityRows_ = capacityRows(ctx_.pile, ctx_.input.printInterval);
    if (reportWarnings) warnOfGridTip();
    flushWarnings();
  }

  // The grid stops at the last whole increment of the embedded length: when that is above the pile's
  // tip, every result is for the shallower tip. The report and the caller are told so, with the nearest
  // increments that reach the pile's tip.
  void warnOfGridTip() {
    const double length = ctx_.pile.length, increment = ctx_.pile.increment;
    if (incrementDividesLength(length, increment)) return;
    const double tip = tipDepth(ctx_.pile);
    const int decimals = decimalsTelling(tip, length);
    const bool english = ctx_.input.units == UnitSystem::English;
    const std::string unit = english ? "FT" : "M", lowerUnit = english ? "ft" : "m";
    const DividingIncrements near = dividingIncrements(length, increment);
    char shortest[32];
    const std::string given(shortest, std::to_chars(shortest, shortest + sizeof shortest, increment).ptr);
    ctx_.warnings.push_back(" WARNING - THE INCREMENT OF " + given + " " + unit +
                            " DOES NOT DIVIDE THE EMBEDDED LENGTH OF " + fixedText(length, decimals) + " " + unit + ";");
    ctx_.warnings.push_back("           ALL RESULTS ARE FOR A PILE TIP AT " + fixedText(tip, decimals) + " " + unit +
                            ". INCREMENTS OF " + near.finer + " OR " + near.coarser + " " + unit + " REACH THE TIP.");
    outcome_.messages.push_back("warning: the increment of " + given + " " + lowerUnit +
                                " does not divide the embedded length of " + fixedText(length, decimals) + " " +
                                lowerUnit + ": the results are for a pile tip at " + fixedText(tip, decimals) + " " +
                                lowerUnit + "; an increment of " + near.finer + " or " + near.coarser + " " +
                                lowerUnit + " reaches the tip");
  }

  // True when the run computes the method: the cone methods only when selected with the cone-method
  // switch on, every other method always (its table is printed only when selected).
  bool computes(const MethodEntry& method) const {
    return !method.cone || (ctx_.input.selected[method.number] && ctx_.input.coneMethods);
  }

  // True when the method's curve is in the plot data file.
  bool plots(const MethodEntry& method) const { return computes(method) && ctx_.input.selected[method.number]; }

  // Every method of the pass in the table's order: its routine, its tip resistance and totals, its
  // warnings, then, when selected, its table and curve.
  void runPass(RunPass pass) {
    const RunInput& in = ctx_.input;
    for (const MethodEntry& method : methodTable()) {
      if (method.pass != pass || !computes(method)) continue;
      SlotResult& slot = ctx_.slots[slotOf(method.number)];
      method.routine(ctx_, slot);
      if (method.tip != TipForming::ByTheRoutine) {
        capacityStep(in, ctx_.pile, ctx_.elements, slot,
                     method.tip == TipForming::CapacityStepAtLeastAnnulus ? FullSection::AtLeastAnnulus
                                                                          : FullSection::AsComputed);
        formTotals(ctx_.elements, slot);
      }
      flushWarnings();
      if (!plots(method)) continue;
      requireFinite(method, slot);
      // A method selected but not computed (the user's without values) keeps its zero curve in the
      // plot file and has no table.
      Lines noTable;
      writeCapacityBlocks(method.banner, slot, capacityRows_, in.tension, ctx_.labels,
                          slot.computed ? static_cast<LineSink&>(*report_) : noTable, *plot_);
    }
  }

  void passOne() {
    const RunInput& in = ctx_.input;
    buildGrids(true);
    ctx_.preliminaryMechanism = preliminaryCapacity();
    int curves = 0;
    for (const MethodEntry& method : methodTable()) curves += plots(method) ? 1 : 0;
    plot_->line(plotHeaderLine(curves, static_cast<int>(plotNodes(ctx_.pile.nodes, in.printInterval).size()),
                               in.units, in.designMethod));
    runPass(RunPass::One);
    const PileGeometry& pile = ctx_.pile;
    if (in.selected[MethodNumber::RevisedLambda] && tabulatedNodes(pile.nodes, in.printInterval).back() != pile.nodes)
      toReport({combinedTipRow(pile, ctx_.slots[slotOf(MethodNumber::FHWA)],
                               ctx_.slots[slotOf(MethodNumber::USACE)],
                               ctx_.slots[slotOf(MethodNumber::RevisedLambda)])});
    if (in.selected[MethodNumber::RevisedLambda] && !in.tension) toReport(lambdaTipRuleLines());
  }

  // The capacity step of the FHWA and USACE slots before their methods run: the FHWA method takes the
  // tip mechanism at each node from it, and the USACE capping stresses are first found here. The
  // mechanism is the one the pile is driven with, whatever the loading: an open pipe that cores
  // displaces its steel only, and its uplift is a share of that compression friction.
  std::vector<TipMechanism> preliminaryCapacity() {
    const RunInput& in = ctx_.input;
    RunInput driven = in;
    driven.tension = false;
    const std::size_t m = ctx_.elements.size();
    SlotResult fhwa;
    fhwa.plugTop.assign(m, 0);
    fhwa.plugBottom.assign(m, 0);
    fhwaEndBearing(in, ctx_.pile, ctx_.elements, fhwa);
    capacityStep(driven, ctx_.pile, ctx_.elements, fhwa);
    SlotResult usace;
    usaceEndBearing(in, ctx_.pile, ctx_.elements, ctx_.elements.front().criticalDepth, ctx_.usaceCapping, usace);
    return fhwa.mechanism;
  }

  void passTwo() {
    buildGrids(false);
    runPass(RunPass::Two);
    summarise();
    loadTransfer();
  }

  // Each selected method's capacity at the tip, for the caller's summary, by method number.
  void summarise() {
    const RunInput& in = ctx_.input;
    outcome_.english = in.units == UnitSystem::English;
    outcome_.tipDepth = tipDepth(ctx_.pile);
    outcome_.designMethod = in.designMethod;
    for (int k = 1; k <= kMethodCount; ++k) {
      const auto method = static_cast<MethodNumber>(k);
      const SlotResult& slot = ctx_.slots[slotOf(method)];
      if (!in.selected[method] || !slot.computed) continue;
      outcome_.capacities.push_back({method, slot.skin.back(), slot.tip.back(), slot.total.back()});
    }
  }

  // The t-z and Q-w curves of the design method, the load distribution and the load-settlement curve,
  // then the curves at the user's extra depths.
  void loadTransfer() {
    const RunInput& in = ctx_.input;
    const PileGeometry& pile = ctx_.pile;
    const SlotResult& design = ctx_.slots[slotOf(in.designMethod)];
    DesignResults handOver;
    if (design.computed) {
      handOver.skin = design.loadTransferSkin;
      handOver.tipResistance = design.tip.back();
    } else {
      handOver.skin.assign(static_cast<std::size_t>(pile.nodes), 0.0);
      toReport({"", " NOTE - THE DESIGN METHOD " + std::to_string(static_cast<int>(in.designMethod)) +
                        " WAS NOT COMPUTED IN THIS RUN; ITS LOAD TRANSFER IS TAKEN AS ZERO."});
    }
    const TransferFrame frame = transferFrame(in, pile);
    toReport(loadSettlementHeadingLines(in.tension));
    const CurveSet set = makeLoadTransferCurves(in, frame, handOver);
    toReport(tzHeadLines(frame));
    toPlot({tzPlotCount(set)});
    BothSinks bothFiles(*report_, *plot_);
    writeTzCurves(set, frame, bothFiles);
    toReport(tipCurveLines(set.tip, frame));

    const auto stiffness = axialStiffnessTable(in, frame, ctx_.warnings);
    const int segments = static_cast<int>(plotNodes(pile.nodes, in.printInterval).size());
    const LoadSettlement result = computeLoadSettlement(frame, set, handOver, stiffness, segments, ctx_.warnings);
    flushWarnings();
    for (std::size_t k = 0; k < result.points.size(); ++k) {
      const SettlementPoint& p = result.points[k];
      if (std::isfinite(p.topLoad) && std::isfinite(p.topMovement) && std::isfinite(p.tipLoad) &&
          std::isfinite(p.tipMovement))
        continue;
      throw NonFiniteResult{"load-settlement: the pile head load or movement of point " + std::to_string(k + 1) +
                            " is not a finite number; check the pile and soil values"};
    }
    writeLoadDistribution(result, frame, *plot_);
    toReport(loadSettlementHeadLines(frame));
    const Lines rows = loadSettlementRows(result, frame);
    toReport(rows);
    toPlot(rows);
    const double forceScale = frame.english ? 1000 : 1;
    for (const auto& p : result.points)
      outcome_.settlement.push_back(SettlementSummary{p.topLoad / forceScale, p.topMovement, p.tipLoad / forceScale, p.tipMovement});

    // The block is written whenever extra depths were asked for, so that the plot file always holds
    // what its reader expects, even with no depths.
    if (in.extraTzCurves) {
      const std::vector<VerificationCurve> curves = verificationCurves(in, frame, handOver);
      toReport(verificationHeadLines(frame));
      toPlot({verificationPlotCount(curves)});
      writeVerificationCurves(curves, *report_, *plot_);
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
    toReport(Lines(ctx_.warnings));
    ctx_.warnings.clear();
  }

  void toReport(const Lines& lines) { report_->lines(lines); }

  void toPlot(const Lines& lines) { plot_->lines(lines); }

  void toConsole(const Lines& lines) {
    if (!options_.console) return;
    *options_.console << lines.text();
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
  CapacityRows capacityRows_;  // the rows of every method's capacity table, made with the pile
  OutputFile* report_ = nullptr;
  OutputFile* plot_ = nullptr;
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
