// The project as Python sees it: `torva.Project` over the front end's `TProject`, with its pile,
// options, soil layers and their property rows as views that read and write the project in place.
// Integer codes of the project file become words at this boundary ("sand", "si", "tension").
#pragma once

#include <pybind11/pybind11.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "model/program_data.h"

namespace torva::python {

// A project that cannot be read, saved or run; `torva.Error` in Python. The message names the file
// and, for a reading fault, its line and the value, as torva-run does ("pile.tv7d, line 4, unit
// system: ...").
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the project file at `path` (any generation); throws Error with the reader's message.
std::unique_ptr<frontend::TProject> ReadProject(const std::filesystem::path& path);

// Writes the project and its CPT data file at `path`; the project then belongs to that file. Throws
// Error with the writer's messages.
void SaveProject(frontend::TProject& project, const std::filesystem::path& path);

// Writes the project and its CPT data file at `path` for a run, leaving the project's own file name
// and saved state as they were: a copy that a run makes again, so it does not wait for the disk.
// Throws Error naming the project when it cannot be written.
void WriteRunCopy(frontend::TProject& project, const std::filesystem::path& path);

// The field of a project, as Python names it, that item `item` of the project file holds, in the words
// the analysis and the reader name items with: "stick-up length" is "pile.stickup_length", "depth of
// profile point 4" is "layers[1].bottom". An item no field of Python holds is given back as it is.
std::string FieldOfItem(const std::string& item);

// A message on one line: its line breaks become blanks.
std::string OneLine(std::string text);

// The unit of each kind of value in unit system `units`: "length", "force", ...
pybind11::dict UnitNames(UnitSystem units);

// Defines torva.Project and its views in `module`.
void BindProject(pybind11::module_& module);

}  // namespace torva::python
