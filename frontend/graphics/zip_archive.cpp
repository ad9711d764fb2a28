#include "graphics/zip_archive.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace torva::frontend {

namespace {

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// An archive being put together in memory: minizip writes through these functions, seeking back
// to complete each part's header once its size and checksum are known.
struct MemoryArchive {
  std::string bytes;
  std::size_t position = 0;
};

voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto& archive = *static_cast<MemoryArchive*>(stream);
  const std::size_t count = std::min<std::size_t>(size, archive.bytes.size() - std::min(archive.position, archive.bytes.size()));
  std::memcpy(buffer, archive.bytes.data() + archive.position, count);
  archive.position += count;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK WriteMemory(voidpf, voidpf stream, const void* buffer, uLong size) {
  auto& archive = *static_cast<MemoryArchive*>(stream);
  if (archive.bytes.size() < archive.position + size) archive.bytes.resize(archive.position + size);
  std::memcpy(archive.bytes.data() + archive.position, buffer, size);
  archive.position += size;
  return size;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) { return static_cast<MemoryArchive*>(stream)->position; }

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto& archive = *static_cast<MemoryArchive*>(stream);
  std::size_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = archive.position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = archive.bytes.size();
  archive.position = base + static_cast<std::size_t>(offset);
  return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK ErrorMemory(voidpf, voidpf) { return 0; }

}  // namespace

std::vector<TZipEntry> ReadZipArchive(const std::filesystem::path& file) {
  const auto fail = [&file](const std::string& what) -> void {
    throw EZipError("The archive " + Quoted(file) + " cannot be read: " + what);
  };
  const std::unique_ptr<void, int (*)(unzFile)> archive(unzOpen64(file.c_str()), unzClose);
  if (!archive) fail("it is missing or not a zip archive");
  std::vector<TZipEntry> entries;
  for (int at = unzGoToFirstFile(archive.get()); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(archive.get())) {
    if (at != UNZ_OK) fail("its directory is damaged");
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(archive.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
      fail("its directory is damaged");
    TZipEntry& entry = entries.emplace_back();
    entry.Name = name;
    entry.DosDate = info.dosDate;
    entry.Data.resize(static_cast<std::size_t>(info.uncompressed_size));
    if (unzOpenCurrentFile(archive.get()) != UNZ_OK) fail("part " + entry.Name + " cannot be opened");
    const int read = unzReadCurrentFile(archive.get(), entry.Data.data(), static_cast<unsigned>(entry.Data.size()));
    // Closing checks the part's checksum.
    const int closed = unzCloseCurrentFile(archive.get());
    if (read != static_cast<int>(entry.Data.size()) || closed != UNZ_OK) fail("part " + entry.Name + " is damaged");
  }
  return entries;
}

std::string ZipArchiveBytes(const std::vector<TZipEntry>& entries) {
  MemoryArchive memory;
  zlib_filefunc64_def io{OpenMemory, ReadMemory, WriteMemory, TellMemory, SeekMemory, CloseMemory, ErrorMemory, &memory};
  zipFile archive = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &io);
  if (archive == nullptr) throw EZipError("A zip archive cannot be started");
  for (const TZipEntry& entry : entries) {
    zip_fileinfo info{};
    info.dosDate = entry.DosDate;
    const bool written =
        zipOpenNewFileInZip64(archive, entry.Name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
        zipWriteInFileInZip(archive, entry.Data.data(), static_cast<unsigned>(entry.Data.size())) == ZIP_OK &&
        zipCloseFileInZip(archive) == ZIP_OK;
    if (!written) {
      zipClose(archive, nullptr);
      throw EZipError("The part " + entry.Name + " cannot be put into a zip archive");
    }
  }
  if (zipClose(archive, nullptr) != ZIP_OK) throw EZipError("A zip archive cannot be completed");
  return memory.bytes;
}

}  // namespace torva::frontend
