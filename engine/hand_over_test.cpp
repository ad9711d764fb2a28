#include "hand_over.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/input_reader.h"
#include "testing/temp_dir.h"

namespace torva::engine {
namespace {

TEST(HandOver, ReadsEightLinesWithAnyPathLength) {
  const std::string longFolder = "/data/" + std::string(400, 'p') + "/with blanks  ";
  std::istringstream in("2015.7.4\r\nfree text\r\n\r\n0\r\n" + longFolder + "/a.tv7d\r\n" + longFolder +
                        "/a.tv7o\r\n" + longFolder + "/a.tv7p\r\n" + longFolder + "/a.cpt\r\n");
  std::string error;
  const auto h = readHandOver(in, "names.dat", error);
  ASSERT_TRUE(h) << error;
  EXPECT_TRUE(h->complete());
  EXPECT_EQ(h->versionText, "2015.7.4");
  EXPECT_EQ(h->files.input.string(), longFolder + "/a.tv7d");  // not cut, not padded, no CR
  EXPECT_EQ(h->files.cpt.string(), longFolder + "/a.cpt");
}

// Path lines padded at their end, as a fixed-width writer or an editor leaves them: each padding is
// put after every one of the four paths of one names.dat.
TEST(HandOver, PathLinesAreTrimmedOfTheirEndPadding) {
  testing::TempDir dir;
  const std::filesystem::path project = dir / "pile one.tv7d";  // a blank inside the name is kept
  testing::writeFile(project, "New Pile\r\n");
  const struct {
    const char* why;
    const char* padding;
  } cases[] = {
      {"blanks", "   "},
      {"a tab", "\t"},
      {"blanks before the carriage return", "  \r"},
      {"a carriage return before the line end", "\r\r"},
      {"blanks and carriage returns mixed", " \r \t\r"},
  };
  for (const auto& c : cases) {
    const std::string base = (dir / "pile one").string();
    std::istringstream in("2015.7.4\r\n\r\n\r\n0\r\n" + base + ".tv7d" + c.padding + "\n" + base + ".tv7o" +
                          c.padding + "\n" + base + ".tv7p" + c.padding + "\n" + base + ".cpt" + c.padding + "\n");
    std::string error;
    const auto h = readHandOver(in, "names.dat", error);
    ASSERT_TRUE(h) << c.why << ": " << error;
    EXPECT_EQ(h->files.input, project) << c.why;
    EXPECT_EQ(h->files.report, base + ".tv7o") << c.why;
    EXPECT_EQ(h->files.plot, base + ".tv7p") << c.why;
    EXPECT_EQ(h->files.cpt, base + ".cpt") << c.why;
    EXPECT_NO_THROW(RecordReader::fromFile(h->files.input)) << c.why;
  }
}

TEST(HandOver, BlankPathLineIsRefusedNamingItsLine) {
  std::istringstream in("2015.7.4\r\n\r\n\r\n0\r\n/p/a.tv7d\r\n  \r\n/p/a.tv7p\r\n/p/a.cpt\r\n");
  std::string error;
  EXPECT_FALSE(readHandOver(in, "names.dat", error));
  EXPECT_EQ(error, "names.dat, line 6: the path of the report file is blank");
}

TEST(HandOver, VersionTextIsCutToTwelveCharacters) {
  std::istringstream in("2015.7.4-preview-build\n\n\n0\na\nb\nc\nd\n");
  std::string error;
  EXPECT_EQ(readHandOver(in, "names.dat", error)->versionText, "2015.7.4-pre");
}

TEST(HandOver, LineFourMustBeAWholeNumber) {
  std::istringstream in("2015.7.4\n\n\nfour\na\nb\nc\nd\n");
  std::string error;
  EXPECT_FALSE(readHandOver(in, "names.dat", error));
  EXPECT_EQ(error, "names.dat, line 4: expected a whole number, found \"four\"");
}

TEST(HandOver, ShortFileBeforeThePaths) {
  std::istringstream in("2015.7.4\n\n");
  std::string error;
  EXPECT_FALSE(readHandOver(in, "names.dat", error));
  EXPECT_EQ(error, "names.dat, line 3: the file ends before this line");
}

TEST(HandOver, MissingPathsAreCountedAndPromptedFor) {
  std::istringstream in("2015.7.4\n\n\n0\n/p/a.tv7d\n");
  std::string error;
  auto h = readHandOver(in, "names.dat", error);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->pathsRead, 1);
  EXPECT_FALSE(h->complete());

  std::istringstream answers("/q/b.tv7d  \n/q/b.tv7o\r\n/q/b.tv7p\t\n");
  std::ostringstream console;
  ASSERT_TRUE(promptForPaths(*h, answers, console));
  EXPECT_EQ(console.str(),
            "\n\n       ENTER A FILE NAME FOR YOUR INPUT FILE.\n ENTER >\n"
            "\n\n       ENTER A FILE NAME FOR YOUR OUTPUT FILE.\n ENTER >\n"
            "\n\n       ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.\n ENTER >\n");
  EXPECT_EQ(h->files.input, "/q/b.tv7d");
  EXPECT_EQ(h->files.report, "/q/b.tv7o");
  EXPECT_EQ(h->files.plot, "/q/b.tv7p");  // answers are trimmed as path lines are
  EXPECT_EQ(h->files.cpt, "/q/b.cpt");  // names.dat did not give it: it lies beside the input
}

TEST(HandOver, PromptAnswersEndingEarlyFail) {
  HandOver h;
  std::istringstream answers("/q/b.tv7d\n");
  std::ostringstream console;
  EXPECT_FALSE(promptForPaths(h, answers, console));
}

}  // namespace
}  // namespace torva::engine
