#include "core/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace torva {

namespace {

// The number of the process that made the temporary `name`, or 0 when `name` is not a temporary
// named with `prefix`.
pid_t ownerOf(std::string_view name, std::string_view prefix) {
  constexpr std::size_t kUniqueLetters = 6;
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  long pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (error != std::errc() || end == name.data() || !std::isdigit(static_cast<unsigned char>(name.front())) ||
      pid <= 0 || static_cast<pid_t>(pid) != pid)
    return 0;
  name.remove_prefix(static_cast<std::size_t>(end - name.data()));
  if (name.size() != kUniqueLetters + 1 || name.front() != '-') return 0;
  for (const char c : name.substr(1))
    if (!std::isalnum(static_cast<unsigned char>(c))) return 0;
  return static_cast<pid_t>(pid);
}

// True only when there is no process of number `pid` at all; a process of another user, which may
// not be signalled, is alive.
bool processIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string temporaryPrefixBeside(const std::filesystem::path& target) {
  return "." + target.filename().string().substr(0, 200) + ".torva-";
}

std::string temporaryStem(const std::filesystem::path& folder, std::string_view prefix) {
  return (folder / (std::string(prefix) + std::to_string(::getpid()) + "-")).string();
}

namespace {

// Calls `found(name, process, folder descriptor)` for each temporary named with `prefix` in `folder`
// until it returns false. Read with the system's own calls and compared before anything else: a
// folder of thousands of projects is gone through on every save, and nearly all its entries fail the
// first comparison.
template <typename Found>
void forEachTemporary(const std::filesystem::path& folder, std::string_view prefix, Found found) {
  DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
  if (entries == nullptr) return;
  while (const dirent* entry = ::readdir(entries)) {
    const pid_t pid = ownerOf(entry->d_name, prefix);
    if (pid != 0 && !found(entry->d_name, pid, ::dirfd(entries))) break;
  }
  ::closedir(entries);
}

}  // namespace

void removeStaleTemporaries(const std::filesystem::path& folder, std::string_view prefix) {
  const uid_t self = ::geteuid();
  forEachTemporary(folder, prefix, [&](const char* name, pid_t pid, int folderFd) {
    struct stat status {};
    if (pid != ::getpid() && ::fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_uid == self &&
        processIsGone(pid)) {
      std::error_code ignored;
      std::filesystem::remove_all(folder / name, ignored);  // a link goes, never what it points to
    }
    return true;
  });
}

bool hasTemporary(const std::filesystem::path& folder, std::string_view prefix) {
  bool found = false;
  forEachTemporary(folder, prefix, [&](const char*, pid_t, int) {
    found = true;
    return false;
  });
  return found;
}

}  // namespace torva
