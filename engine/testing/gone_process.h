// Test support: the number of a process that has ended, for temporaries "left by a killed run".
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace torva::engine::testing {

// A child that exits at once and is waited for: no process has its number afterwards (until the
// system hands the number out again, which takes a full turn of the process numbers).
inline pid_t goneProcessId() {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot start a process");
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

}  // namespace torva::engine::testing
