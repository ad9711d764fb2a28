#include "output_job.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "model/project_file.h"
#include "model/run_pipeline.h"

namespace torva::cli {

namespace {

void Fail(TorvaOutputJob& job, const char* why) {
  job.Failed = 1;
  if (job.ErrorSize == 0) return;
  const std::size_t n = std::min(job.ErrorSize - 1, std::strlen(why));
  std::memcpy(job.Error, why, n);
  job.Error[n] = '\0';
}

}  // namespace

void WriteOutput(TorvaOutputJob& job,
                 const std::function<void(const frontend::TProject&, const frontend::TResults&)>& write) {
  using namespace frontend;
  try {
    TProject project;
    const TFileResult read = LoadProject(project, job.Project, 1);
    if (!read.Ok) {
      Fail(job, read.Messages.empty() ? (std::string("Cannot read ") + job.Project).c_str() : read.Messages[0].c_str());
      return;
    }
    write(project, LoadResults(PlotFileName(job.Project), ResultProjectOf(project)));
  } catch (const std::exception& e) {
    Fail(job, e.what());
  }
}

}  // namespace torva::cli
