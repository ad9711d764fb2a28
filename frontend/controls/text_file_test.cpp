// Text files: the Windows-1252 table both ways (all of 0x80-0x9F, including the five undefined bytes),
// replacement of characters and ill-formed UTF-8 the code page cannot hold, line splitting, reading,
// and atomic saving: exact bytes on disk, permissions, links, and failures that leave the old file intact.
#include "controls/text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "controls/test_case_name.h"
#include "testing/gone_process.h"

namespace torva::frontend {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------------
// Code page

struct CodePageCase {
  unsigned char byte;
  const char* utf8;
};

void PrintTo(const CodePageCase& c, std::ostream* os) { *os << "byte " << static_cast<int>(c.byte); }

// The punctuation and letters block of Windows-1252; the five undefined bytes keep their own number.
// clang-format off
const CodePageCase kHighBlock[] = {
  {0x80, "\u20AC"}, {0x81, "\u0081"}, {0x82, "\u201A"}, {0x83, "\u0192"},  // euro, -, low quote, florin
  {0x84, "\u201E"}, {0x85, "\u2026"}, {0x86, "\u2020"}, {0x87, "\u2021"},  // low double quote, ellipsis, daggers
  {0x88, "\u02C6"}, {0x89, "\u2030"}, {0x8A, "\u0160"}, {0x8B, "\u2039"},  // circumflex, per mille, S caron, angle quote
  {0x8C, "\u0152"}, {0x8D, "\u008D"}, {0x8E, "\u017D"}, {0x8F, "\u008F"},  // OE, -, Z caron, -
  {0x90, "\u0090"}, {0x91, "\u2018"}, {0x92, "\u2019"}, {0x93, "\u201C"},  // -, single and double quotes
  {0x94, "\u201D"}, {0x95, "\u2022"}, {0x96, "\u2013"}, {0x97, "\u2014"},  // quote, bullet, en and em dash
  {0x98, "\u02DC"}, {0x99, "\u2122"}, {0x9A, "\u0161"}, {0x9B, "\u203A"},  // tilde, trade mark, s caron, angle quote
  {0x9C, "\u0153"}, {0x9D, "\u009D"}, {0x9E, "\u017E"}, {0x9F, "\u0178"},  // oe, -, z caron, Y diaeresis
};
// clang-format on

class CodePageHighBlock : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageHighBlock, ConvertsBothWays) {
  const CodePageCase& c = GetParam();
  const std::string byte(1, static_cast<char>(c.byte));
  EXPECT_EQ(cp1252ToUtf8(byte), c.utf8);
  EXPECT_EQ(utf8ToCp1252(c.utf8), byte);
}

INSTANTIATE_TEST_SUITE_P(TextFile, CodePageHighBlock, ::testing::ValuesIn(kHighBlock), TCaseName());

TEST(TextFile, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = cp1252ToUtf8(all);
  EXPECT_EQ(utf8ToCp1252(utf8), all);
  EXPECT_EQ(utf8.substr(0, 128), all.substr(0, 128));  // ASCII unchanged
}

TEST(TextFile, LatinOneBytesAreTheirOwnCharacters) {
  EXPECT_EQ(cp1252ToUtf8("\xB7"), "\u00B7");  // the middle dot of the program's texts
  EXPECT_EQ(cp1252ToUtf8("\xA0"), "\u00A0");
  EXPECT_EQ(cp1252ToUtf8("\xB0" "C"), "\u00B0" "C");
  EXPECT_EQ(cp1252ToUtf8("Caf\xE9"), "Caf\u00E9");
  EXPECT_EQ(cp1252ToUtf8("\xFF"), "\u00FF");
  EXPECT_EQ(utf8ToCp1252("\u00B7 \u00FF"), "\xB7 \xFF");
}

struct ReplacementCase {
  const char* utf8;
  const char* expected;
  const char* why;
};

void PrintTo(const ReplacementCase& c, std::ostream* os) { *os << c.why; }

// clang-format off
const ReplacementCase kReplacements[] = {
  {"\u03A9 = 5",            "? = 5",    "Greek omega is not in the code page"},
  {"a\U0001F600b",          "a?b",      "one replacement for a four-byte character"},
  {"\u0080",                "?",        "a C1 control other than the five undefined bytes"},
  {"\u2022\u2023",          "\x95?",    "bullet is in the code page, triangular bullet is not"},
  {"\x80",                  "?",        "continuation byte out of place"},
  {"a\xFF" "b",             "a?b",      "byte that never starts a sequence"},
  {"\xC0\xAF",              "??",       "overlong slash: invalid lead, then a stray continuation"},
  {"\xE0\x80\xAF",          "???",      "overlong three-byte form"},
  {"\xE2\x82",              "?",        "euro sign cut short at the end"},
  {"\xE2\x82" "A",          "?A",       "euro sign cut short before a letter"},
  {"\xED\xA0\x80",          "???",      "encoded surrogate"},
  {"\xF4\x90\x80\x80",      "????",     "beyond U+10FFFF"},
  {"\xF0\x9F\x98",          "?",        "four-byte character cut short"},
  {"\xC3\xA9\xC3",          "\xE9?",    "good character, then a lead byte at the end"},
};
// clang-format on

class Replacement : public ::testing::TestWithParam<ReplacementCase> {};

TEST_P(Replacement, ReplacesWhatTheCodePageCannotHold) {
  const ReplacementCase& c = GetParam();
  EXPECT_EQ(utf8ToCp1252(c.utf8), c.expected);
}

INSTANTIATE_TEST_SUITE_P(TextFile, Replacement, ::testing::ValuesIn(kReplacements), TCaseName());

TEST(TextFile, ReplacementCharacterIsTheCallersChoice) {
  EXPECT_EQ(utf8ToCp1252("\u03A9\x80", '_'), "__");
}

// ---------------------------------------------------------------------------------------------------
// Lines

struct SplitCase {
  const char* text;
  std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

const SplitCase kSplits[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\nb\r\n", {"a", "b"}},         // the files' own line end; no empty line after the last
    {"a\nb", {"a", "b"}},               // line feeds only, last line unterminated
    {"a\rb\r", {"a", "b"}},             // lone carriage returns
    {"a\r", {"a"}},                     // a carriage return at the very end
    {"a\r\n\r\nb", {"a", "", "b"}},     // an empty record line is kept
    {"\r\n", {""}},
    {"a\n\n", {"a", ""}},
    {"a\r\r\n", {"a", ""}},             // carriage return, then a full line end
    {"1 1 2 0 \r\n", {"1 1 2 0 "}},     // trailing blanks are part of the record
    {"x\n\ry", {"x", "", "y"}},         // line feed then carriage return: two line ends
};

class LineSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitting, StripsEveryKindOfLineEnd) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(splitLines(c.text), c.lines);
}

INSTANTIATE_TEST_SUITE_P(TextFile, LineSplitting, ::testing::ValuesIn(kSplits), TCaseName());

// ---------------------------------------------------------------------------------------------------
// Files

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `action`, expecting ETextFileError whose message and path name `path`.
template <typename F>
void ExpectFileErrorNaming(F action, const fs::path& path) {
  try {
    action();
    ADD_FAILURE() << "no exception for " << path.string();
  } catch (const ETextFileError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    EXPECT_EQ(e.path(), path);
  }
}

// A bound that the small files of these tests keep well within.
constexpr std::size_t kAnyText = std::size_t{1} << 20;

// A fresh folder for each test, removed afterwards.
class TextFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "torva-text-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(TextFileOnDisk, ReadingConvertsToUtf8AndSplitsLines) {
  const fs::path file = folder / "pile.tv7d";
  WriteBytes(file, "Pile \x95 A\r\nD\xE9signer\n\r\n0 1 \r\n");
  EXPECT_EQ(readTextFile(file, kAnyText), (std::vector<std::string>{"Pile \u2022 A", "D\u00E9signer", "", "0 1 "}));
}

TEST_F(TextFileOnDisk, ReadingAnEmptyFileGivesNoLines) {
  const fs::path file = folder / "empty.cpt";
  WriteBytes(file, "");
  EXPECT_TRUE(readTextFile(file, kAnyText).empty());
}

TEST_F(TextFileOnDisk, ReadingAMissingFileNamesIt) {
  const fs::path file = folder / "missing.tv7d";
  ExpectFileErrorNaming([&] { readTextFile(file, kAnyText); }, file);
}

TEST_F(TextFileOnDisk, ReadingAFolderNamesIt) {
  ExpectFileErrorNaming([&] { readTextFile(folder, kAnyText); }, folder);
}

// A file larger than the caller's bound is refused with a message naming it and the bound, before it
// is held in memory: a sparse file of a terabyte (which no memory holds) as much as one byte too many.
// A file of just the bound's size is read whole. A pipe is refused at once rather than waited on.
TEST_F(TextFileOnDisk, ReadingIsBoundedByWhatTheCallerAccepts) {
  struct Case {
    const char* what;
    off_t size;
    std::size_t bound;
    bool read;
  };
  const Case cases[] = {
      {"a sparse terabyte", off_t{1} << 40, kAnyText, false},
      {"one byte over the bound", 1001, 1000, false},
      {"just the bound", 1000, 1000, true},
      {"empty", 0, 1000, true},
  };
  for (const Case& c : cases) {
    const fs::path file = folder / "big.tv7o";
    {
      std::ofstream create(file, std::ios::binary | std::ios::trunc);
    }
    ASSERT_EQ(::truncate(file.c_str(), c.size), 0) << c.what;
    if (c.read) {
      EXPECT_EQ(readFileBytes(file, c.bound), std::string(static_cast<std::size_t>(c.size), '\0')) << c.what;
      continue;
    }
    try {
      readTextFile(file, c.bound);
      ADD_FAILURE() << c.what << ": read";
    } catch (const ETextFileError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot read \"" + file.string() + "\": it is larger than " +
                                           std::to_string(c.bound) + " bytes, more than such a file holds")
          << c.what;
    }
  }
  const fs::path pipe = folder / "pipe.tv7o";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ExpectFileErrorNaming([&] { readFileBytes(pipe, kAnyText); }, pipe);
}

TEST_F(TextFileOnDisk, WritingPutsCodePageBytesAndLineEnds) {
  const fs::path file = folder / "pile.tv7d";
  writeTextFileAtomically(file, {"New Pile", "", "0.0 1 \u00B7 \u20AC ", "\u03A9"});
  EXPECT_EQ(ReadBytes(file), "New Pile\r\n\r\n0.0 1 \xB7 \x80 \r\n?\r\n");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"pile.tv7d"});  // no temporary file left
}

TEST_F(TextFileOnDisk, WritingWithAnotherLineEndAndNoLines) {
  const fs::path file = folder / "a.txt";
  writeTextFileAtomically(file, {"a", "b"}, "\n");
  EXPECT_EQ(ReadBytes(file), "a\nb\n");
  writeTextFileAtomically(file, {});
  EXPECT_EQ(ReadBytes(file), "");
}

TEST_F(TextFileOnDisk, WrittenLinesReadBack) {
  const fs::path file = folder / "pile.cpt";
  const std::vector<std::string> lines = {" 2 3", "  1.00E+00  2.50E+01", "\u00B7 \u2022 \u2014 \u00E9", "", "end "};
  writeTextFileAtomically(file, lines);
  EXPECT_EQ(readTextFile(file, kAnyText), lines);
}

TEST_F(TextFileOnDisk, WritingReplacesAnExistingFileAndKeepsItsPermissions) {
  const fs::path file = folder / "pile.tv7d";
  WriteBytes(file, "old contents that are longer than the new ones\r\n");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  writeTextFileAtomically(file, {"new"});
  EXPECT_EQ(ReadBytes(file), "new\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(TextFileOnDisk, ANewFileGetsTheUsualPermissionsNotPrivateOnes) {
  const mode_t previous = ::umask(027);
  const fs::path file = folder / "new.tv7d";
  writeTextFileAtomically(file, {"x"});
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);  // 0666 less the mask 027
}

TEST_F(TextFileOnDisk, WritingThroughASymbolicLinkReplacesTheFileItPointsTo) {
  const fs::path real = folder / "real.tv7d";
  const fs::path link = folder / "link.tv7d";
  WriteBytes(real, "old\r\n");
  fs::create_symlink(real, link);
  writeTextFileAtomically(link, {"new"});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "new\r\n");
}

TEST_F(TextFileOnDisk, WritingIntoAMissingFolderFailsNamingTheFile) {
  const fs::path file = folder / "no such folder" / "pile.tv7d";
  ExpectFileErrorNaming([&] { writeTextFileAtomically(file, {"x"}); }, file);
  EXPECT_TRUE(FolderEntries(folder).empty());
}

// Writing stops half-way (the file size limit of the process), as on a full disk: the previous file
// stays whole and the temporary file goes.
TEST_F(TextFileOnDisk, AWriteThatFailsHalfWayLeavesThePreviousFileIntact) {
  const fs::path file = folder / "pile.tv7d";
  const std::string good = "the previous good file\r\n";
  WriteBytes(file, good);

  rlimit previousLimit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a signal
  rlimit small = previousLimit;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::vector<std::string> many(1000, std::string(100, 'x'));
  ExpectFileErrorNaming([&] { writeTextFileAtomically(file, many); }, file);
  ::setrlimit(RLIMIT_FSIZE, &previousLimit);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(ReadBytes(file), good);
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"pile.tv7d"});
}

// The rename is refused (the destination is a folder with contents): nothing is lost or left behind.
TEST_F(TextFileOnDisk, AFailedReplacementLeavesTheDestinationAndNoTemporaryFile) {
  const fs::path destination = folder / "pile.tv7d";
  fs::create_directory(destination);
  WriteBytes(destination / "inside.txt", "kept");
  ExpectFileErrorNaming([&] { writeTextFileAtomically(destination, {"x"}); }, destination);
  EXPECT_EQ(ReadBytes(destination / "inside.txt"), "kept");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"pile.tv7d"});
}

// An output a run makes again does not wait for the disk, but is still put in place whole, over the
// file a link points to, with the old file's permissions, and refused where a folder stands.
TEST_F(TextFileOnDisk, ARegenerableOutputReplacesTheFileWholeAndLeavesNoTemporary) {
  const fs::path file = folder / "pile.gwi";
  WriteBytes(file, "the previous wave file, longer than the new one\r\n");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  writeTextFileAtomically(file, {"new", "wave"}, "\r\n", TDurability::Regenerable);
  EXPECT_EQ(ReadBytes(file), "new\r\nwave\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"pile.gwi"});

  const fs::path fresh = folder / "fresh.gwi";
  writeFileAtomically(fresh, "first\n", TDurability::Regenerable);
  EXPECT_EQ(ReadBytes(fresh), "first\n");
}

TEST_F(TextFileOnDisk, ARegenerableOutputThroughALinkReplacesTheFileItPointsTo) {
  const fs::path real = folder / "real.gwi";
  const fs::path link = folder / "link.gwi";
  WriteBytes(real, "old\r\n");
  fs::create_symlink(real, link);
  writeTextFileAtomically(link, {"new"}, "\r\n", TDurability::Regenerable);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "new\r\n");
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"link.gwi", "real.gwi"}));
}

TEST_F(TextFileOnDisk, ARegenerableOutputInAFoldersPlaceIsRefusedAndNothingIsLeftBehind) {
  const fs::path destination = folder / "pile.gwi";
  fs::create_directory(destination);
  WriteBytes(destination / "inside.txt", "kept");
  ExpectFileErrorNaming([&] { writeFileAtomically(destination, "x", TDurability::Regenerable); }, destination);
  EXPECT_EQ(ReadBytes(destination / "inside.txt"), "kept");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"pile.gwi"});
}

// A save killed half-way leaves its temporary file beside the project; the next save of that file
// removes it, but never the temporary of a save another live process is making.
TEST_F(TextFileOnDisk, ASaveRemovesWhatAKilledSaveLeftButNotALiveOnes) {
  const fs::path file = folder / "pile.tv7d";
  const std::string killed = ".pile.tv7d.torva-" + std::to_string(torva::engine::testing::goneProcessId()) + "-Ab3xY9";
  const std::string live = ".pile.tv7d.torva-" + std::to_string(::getppid()) + "-Ab3xY9";
  WriteBytes(folder / killed, "half a project");
  WriteBytes(folder / live, "half a project");
  writeTextFileAtomically(file, {"new"});
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{live, "pile.tv7d"}));
}

TEST_F(TextFileOnDisk, AReadOnlyFolderLeavesTheExistingFileIntact) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const fs::path file = folder / "pile.tv7d";
  WriteBytes(file, "good\r\n");
  fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ExpectFileErrorNaming([&] { writeTextFileAtomically(file, {"x"}); }, file);
  EXPECT_EQ(ReadBytes(file), "good\r\n");
}

}  // namespace
}  // namespace torva::frontend
