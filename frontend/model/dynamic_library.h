// The engine library, loaded for one run and unloaded after it, so that every run starts the engine
// afresh. A thin layer over the platform's dynamic loader.
#pragma once

#include <filesystem>
#include <string>

#include "controls/evaluator.h"

namespace torva::frontend {

class EDLLError : public ETorvaError {
 public:
  using ETorvaError::ETorvaError;
};
// The library was found but its initialisation failed.
class EInitError : public EDLLError {
 public:
  EInitError() : EDLLError("Library failed to properly initialize") {}
};
// The library, or one it depends on, is missing.
class EFileNotFoundError : public EDLLError {
 public:
  EFileNotFoundError() : EDLLError("Library could not be located") {}
};
// An entry point was asked of a library that is not loaded.
class EDLLNotOpenError : public EDLLError {
 public:
  EDLLNotOpenError() : EDLLError("Library is not open") {}
};

class TDynamicLibrary {
 public:
  TDynamicLibrary() = default;
  explicit TDynamicLibrary(std::filesystem::path file) : file_(std::move(file)) {}
  ~TDynamicLibrary() { Unload(); }
  TDynamicLibrary(const TDynamicLibrary&) = delete;
  TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

  // Unloads first when loaded.
  void SetFileName(std::filesystem::path file);
  const std::filesystem::path& FileName() const { return file_; }

  // Raises EFileNotFoundError when the file or a library it needs is missing, EInitError when its
  // initialisation fails; other failures leave it unloaded, with the loader's text in LastError().
  void Load();
  void Unload();
  bool IsLoaded() const { return handle_ != nullptr; }
  const std::string& LastError() const { return lastError_; }

  // The address of an exported name; nullptr when the library does not export it. Raises
  // EDLLNotOpenError when the library is not loaded.
  void* EntryPoint(const std::string& name) const;

 private:
  std::filesystem::path file_;
  void* handle_ = nullptr;
  std::string lastError_;
};

}  // namespace torva::frontend
