// The fixed texts at the head of a report (banner, file locations, date and time) and the messages
// that stop a run. Each function returns the lines; the run sequence sends them to the report and,
// where the message belongs there too, to the console.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/text_lines.h"

namespace torva::engine {

Lines bannerLines(std::string_view versionText);

// Where the run's files are: the folder of the input file and the names of the three files.
Lines fileLocationLines(const std::filesystem::path& input, const std::filesystem::path& report,
                        const std::filesystem::path& plot);

// The date-and-time block for a local calendar time; the date line is left out when the month is
// not a calendar month.
Lines dateBlockLines(const std::tm& local);

Lines resultsHeadingLines();

// Console warning when the last profile point lies above the required depth; the run goes on.
Lines soilInformationWarningLines(double requiredDepth, std::string_view lengthLabel);

// Report message when the bottom of the soil profile lies above the required depth; the run stops.
Lines shallowProfileLines(double profileBottom, double requiredDepth, std::string_view lengthLabel);

// Message when the computation grid would have more nodes than the engine holds; the run stops.
Lines tooManyNodesLines(long long nodes);

}  // namespace torva::engine
