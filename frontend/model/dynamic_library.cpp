#include "model/dynamic_library.h"

#include <dlfcn.h>

#include <system_error>

namespace torva::frontend {

void TDynamicLibrary::SetFileName(std::filesystem::path file) {
  Unload();
  file_ = std::move(file);
}

void TDynamicLibrary::Load() {
  if (handle_) return;
  lastError_.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) throw EFileNotFoundError();
  ::dlerror();
  handle_ = ::dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_) return;
  const char* text = ::dlerror();
  lastError_ = text ? text : "";
  // The loader names a missing dependency this way; anything else is a failed initialisation or a
  // library of the wrong kind, which leaves the object unloaded.
  if (lastError_.find("cannot open shared object file") != std::string::npos) throw EFileNotFoundError();
  if (lastError_.find("initiali") != std::string::npos) throw EInitError();
}

void TDynamicLibrary::Unload() {
  if (handle_) ::dlclose(handle_);
  handle_ = nullptr;
}

void* TDynamicLibrary::EntryPoint(const std::string& name) const {
  if (!handle_) throw EDLLNotOpenError();
  return ::dlsym(handle_, name.c_str());
}

}  // namespace torva::frontend
