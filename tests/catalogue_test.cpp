/*
 * Tests resolvePath and ZorFile::scan against real folders, files and symbolic links built under a
 * fresh temporary working directory for each test. Helpers work relative to the working directory,
 * which is where scan looks for MAG. DeepFolder builds working directories near or beyond the
 * 4,095-character limit, and scanCapturingOutput collects what scan prints. The expectations pin
 * scan's rules: it returns the number of sections, sorts each level, follows links to folders,
 * passes over folders it cannot open and descends three levels only.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "catalogue/file.h"
#include "catalogue/paths.h"

namespace fs = boost::filesystem;

namespace {

// What scan prints when the issue folder cannot be found; compared byte for byte, newline
// included.
constexpr const char* kMissingMessage = "We are fucked up\n";

std::string workingDirectory() {
  char buffer[PATH_MAX];
  // Empty when getcwd fails, as when the path does not fit in PATH_MAX bytes or the folder has
  // been removed.
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// Makes the folders of `path` (relative to the working directory).
void makeFolder(const std::string& path) {
  // A file at the top level has an empty parent path and needs no folder.
  if (path.empty()) return;
  boost::system::error_code error;
  fs::create_directories(path, error);
  // ASSERT here only leaves this helper; the calling test goes on and is marked failed.
  ASSERT_FALSE(error) << path << ": " << error.message();
}

void makeFile(const std::string& path) {
  makeFolder(fs::path(path).parent_path().string());
  std::ofstream(path) << "x";
  ASSERT_TRUE(fs::is_regular_file(path)) << path;
}

void makeLink(const std::string& target, const std::string& path) {
  // The target is read relative to the link's own folder: "." points back at that folder,
  // "nowhere" dangles.
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
}

// A fresh temporary folder as the working directory for each test; the old one comes back after.
class InTempFolder : public testing::Test {
 protected:
  void SetUp() override {
    savedDirectory = workingDirectory();
    ASSERT_FALSE(savedDirectory.empty());
    std::string pattern = (fs::temp_directory_path() / "zorcat.XXXXXX").string();
    // mkdtemp replaces the six Xs in place, hence the writable buffer.
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    tempFolder = pattern;
    ASSERT_EQ(chdir(tempFolder.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(savedDirectory.c_str()), 0);
    boost::system::error_code error;
    fs::remove_all(tempFolder, error);
  }

  std::string savedDirectory;
  std::string tempFolder;
};

// Walks down a chain of new folders until the working directory is exactly `length`
// characters long; climbs back and removes them when it goes. The path may be longer than
// the system allows, so everything is done relative to the working directory.
class DeepFolder {
 public:
  DeepFolder(std::size_t startLength, std::size_t length) {
    constexpr std::size_t kStep = 200;
    std::size_t current = startLength;
    while (current < length) {
      const std::size_t remaining = length - current;
      // Each step adds a slash and a 200-character name; once 256 or fewer characters remain, the
      // last name takes all but one, for its slash, and stays within 255. From 20 to 4200: twenty
      // steps reach 4040, then a 159-character name lands on 4200.
      const std::size_t nameLength = remaining > kStep + 56 ? kStep : remaining - 1;
      const std::string name(nameLength, static_cast<char>('a' + names.size() % 26));
      // A failed step leaves reached false and keeps the folders made so far for the destructor to
      // remove.
      if (mkdir(name.c_str(), 0755) != 0 || chdir(name.c_str()) != 0) return;
      names.push_back(name);
      current += 1 + nameLength;
    }
    reached = current == length;
  }
  ~DeepFolder() {
    boost::system::error_code error;
    // MAG is removed from the deepest folder before climbing, as rmdir needs each folder empty.
    fs::remove_all("MAG", error);
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
      if (chdir("..") != 0 || rmdir(name->c_str()) != 0) return;
    }
  }
  bool reached = false;

 private:
  std::vector<std::string> names;
};

struct Scanned {
  int count;
  std::string output;
};

Scanned scanCapturingOutput(ZorFile& catalogue) {
  testing::internal::CaptureStdout();
  const int count = catalogue.scan();
  return {count, testing::internal::GetCapturedStdout()};
}

std::vector<std::string> sectionsOf(const ZorFile& catalogue) {
  std::vector<std::string> names;
  for (const auto& entry : catalogue.sectionEntries) names.push_back(entry.name);
  return names;
}

std::vector<std::string> artistsOf(const ZorFile& catalogue) {
  std::vector<std::string> names;
  for (const auto& entry : catalogue.artistEntries) names.push_back(entry.section + "/" + entry.name);
  return names;
}

std::vector<std::string> itemsOf(const ZorFile& catalogue) {
  std::vector<std::string> names;
  for (const auto& entry : catalogue.artEntries) {
    names.push_back(entry.section + "/" + entry.artist + "/" + entry.name);
  }
  return names;
}

using Names = std::vector<std::string>;

// --- resolvePath -------------------------------------------------------------------------

using ResolvePath = InTempFolder;

TEST_F(ResolvePath, JoinsTheWorkingDirectoryAndTheRelativePathUnchanged) {
  const char* relatives[] = {"MAG", "MAG/zorResources/Images/zor.jpg", "MAG\\INFO\\zor.png",
                             "./a/../b//c/", "", "/abs"};
  for (const char* relative : relatives) {
    // The relative part is appended as given: backslashes, dots, doubled slashes, an empty string
    // and even an absolute path are not normalized.
    EXPECT_EQ(resolvePath(relative), tempFolder + "/" + relative) << relative;
  }
  ASSERT_EQ(chdir("/"), 0);
  // At the root the slash is still added, giving two.
  EXPECT_EQ(resolvePath("MAG"), "//MAG");
}

TEST_F(ResolvePath, AllowsAtMost4095Characters) {
  // The working directory, a slash and room characters make exactly the limit, which the first
  // check shows to be 4,095.
  const std::size_t room = kMaxResolvedPathLength - tempFolder.size() - 1;
  const std::string fits(room, 'x');
  EXPECT_EQ(resolvePath(fits).size(), 4095u);
  EXPECT_EQ(resolvePath(fits + "x"), "");
}

TEST_F(ResolvePath, IsEmptyWhenTheWorkingDirectoryCannotBeRead) {
  {
    // Longer than the 4,096-byte buffer.
    DeepFolder deep(tempFolder.size(), 4200);
    // The block's end climbs back, so the part below starts in the temporary folder again.
    ASSERT_TRUE(deep.reached);
    EXPECT_EQ(resolvePath("MAG"), "");
  }
  // Deleted under our feet.
  makeFolder("gone");
  ASSERT_EQ(chdir("gone"), 0);
  // The folder is removed by absolute path while it is the working directory, so getcwd fails
  // afterwards.
  ASSERT_EQ(rmdir((tempFolder + "/gone").c_str()), 0);
  EXPECT_EQ(resolvePath("MAG"), "");
}

// --- ZorFile -----------------------------------------------------------------------------

using Catalogue = InTempFolder;

TEST_F(Catalogue, ReservedAndSkippedNamesAreCaseSensitive) {
  makeFile("MAG/zorResources/Images/zor.jpg");
  makeFile("MAG/INFO/zor.png");
  makeFile("MAG/Info/Inker/about.png");
  makeFile("MAG/MUSIC/Bleep/tune.mod");
  for (const char* name : {"a.png", "Thumbs.db", "Desktop.ini", "thumbs.db", "DESKTOP.INI", "notes.txt"}) {
    makeFile(std::string("MAG/ASCII/Quill/") + name);
  }
  // A folder inside an artist is listed as a work, not entered.
  makeFolder("MAG/ASCII/Quill/sketches");
  makeFolder("MAG/ASCII/Quiet");  // an artist with no works

  ZorFile catalogue;
  const Scanned scanned = scanCapturingOutput(catalogue);
  // The count is the number of sections, here ASCII, Info and MUSIC. Reserved and skipped names
  // match only in their exact case: INFO, Thumbs.db and Desktop.ini go, while Info, thumbs.db and
  // DESKTOP.INI stay.
  EXPECT_EQ(scanned.count, 3);
  EXPECT_EQ(scanned.output, "");
  EXPECT_EQ(sectionsOf(catalogue), (Names{"ASCII", "Info", "MUSIC"}));
  EXPECT_EQ(artistsOf(catalogue), (Names{"ASCII/Quiet", "ASCII/Quill", "Info/Inker", "MUSIC/Bleep"}));
  EXPECT_EQ(itemsOf(catalogue), (Names{"ASCII/Quill/a.png", "ASCII/Quill/DESKTOP.INI", "ASCII/Quill/notes.txt",
                                       "ASCII/Quill/sketches", "ASCII/Quill/thumbs.db", "Info/Inker/about.png",
                                       "MUSIC/Bleep/tune.mod"}));

  const std::string root = tempFolder + "/MAG";
  EXPECT_EQ(catalogue.rootPath, root);
  EXPECT_EQ(catalogue.sectionEntries[0].path, root + "/ASCII");
  EXPECT_EQ(catalogue.artistEntries[1].path, root + "/ASCII/Quill");
  const ZorArtEntry& first = catalogue.artEntries[0];
  EXPECT_EQ(first.section, "ASCII");
  EXPECT_EQ(first.artist, "Quill");
  EXPECT_EQ(first.name, "a.png");
  EXPECT_EQ(first.path, root + "/ASCII/Quill/a.png");
  EXPECT_TRUE(fs::is_directory(catalogue.artEntries[3].path));
  // sectionPath and artistPath are left at the last section and artist scanned.
  EXPECT_EQ(catalogue.sectionPath, root + "/MUSIC");
  EXPECT_EQ(catalogue.artistPath, root + "/MUSIC/Bleep");
}

TEST_F(Catalogue, EveryLevelIsSortedByFoldedNameThenByBytes) {
  // Raw bytes above 127: one UTF-8 name, one that is not UTF-8 at all.
  const Names sorted = {"_x", "A", "a", "ab", "B", "b", "z0", "Z1", "\xc3\xa9", "\xe9t\xe9"};
  // Names compare lower-cased first, which puts "_" (0x5F) before every letter and z0 before Z1;
  // ties such as A and a fall back to bytes, upper case first. Bytes above 127 compare as
  // unsigned, so both raw names come after the ASCII ones.
  const Names listed = {"b", "\xe9t\xe9", "Z1", "A", "ab", "_x", "B", "\xc3\xa9", "a", "z0"};
  for (const std::string& name : listed) makeFolder("MAG/" + name + "/" + name);
  for (const std::string& name : listed) makeFile("MAG/A/A/" + name + ".png");
  makeFile("MAG/A/A/a");

  ZorFile catalogue;
  // Ten sections, each holding one artist of the same name.
  EXPECT_EQ(catalogue.scan(), 10);
  EXPECT_EQ(sectionsOf(catalogue), sorted);
  Names artists;
  for (const std::string& name : sorted) artists.push_back(name + "/" + name);
  EXPECT_EQ(artistsOf(catalogue), artists);

  // "a" before "A.png": a name that is a prefix of another comes first; "_" sorts before
  // every letter, whatever its case.
  Names items;
  for (const std::string& name : sorted) items.push_back("A/A/" + name + ".png");
  items.insert(items.begin() + 1, "A/A/a");
  EXPECT_EQ(itemsOf(catalogue), items);
  EXPECT_EQ(catalogue.artEntries.back().path, tempFolder + "/MAG/A/A/\xe9t\xe9.png");
}

TEST_F(Catalogue, OnlyListableFoldersAreSectionsOrArtists) {
  makeFile("MAG/ASCII");                                  // a plain file named like a section
  makeLink("nowhere", "MAG/Broken");                      // dangling at level 1
  makeFile("outside/Guest/g.png");
  makeLink(tempFolder + "/outside", "MAG/Linked");        // a folder elsewhere, as a section
  makeFolder("MAG/Empty");                                // a section without artists still counts
  makeFile("MAG/HIRES/readme.txt");                       // a plain file at level 2
  makeLink("nowhere", "MAG/HIRES/Broken");                // dangling at level 2
  makeLink(tempFolder + "/outside/Guest", "MAG/HIRES/Visitor");
  makeFile("MAG/HIRES/Pixel/p.png");
  makeLink("nowhere", "MAG/HIRES/Pixel/lost.png");        // dangling at level 3 is an entry

  ZorFile catalogue;
  // Three sections, Empty, HIRES and the link Linked: a plain file or a dangling link is neither
  // section nor artist, links to folders are followed, and at the third level a dangling link is
  // still a work. g.png shows up under both links that reach it.
  EXPECT_EQ(catalogue.scan(), 3);
  EXPECT_EQ(sectionsOf(catalogue), (Names{"Empty", "HIRES", "Linked"}));
  EXPECT_EQ(artistsOf(catalogue), (Names{"HIRES/Pixel", "HIRES/Visitor", "Linked/Guest"}));
  EXPECT_EQ(itemsOf(catalogue),
            (Names{"HIRES/Pixel/lost.png", "HIRES/Pixel/p.png", "HIRES/Visitor/g.png", "Linked/Guest/g.png"}));
}

TEST_F(Catalogue, UnreadableFoldersArePassedOver) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads folders whatever their permissions";
  makeFile("MAG/Locked/Inker/a.png");
  makeFile("MAG/HIRES/Shut/b.png");
  makeFile("MAG/HIRES/Open/c.png");
  ASSERT_EQ(chmod("MAG/Locked", 0), 0);
  ASSERT_EQ(chmod("MAG/HIRES/Shut", 0), 0);

  ZorFile catalogue;
  const int count = catalogue.scan();
  // Permissions come back before any check, so the temporary folder can be removed whatever the
  // outcome.
  chmod("MAG/Locked", 0755);
  chmod("MAG/HIRES/Shut", 0755);
  // Locked is no section at all and HIRES keeps only Open, leaving one section.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(artistsOf(catalogue), (Names{"HIRES/Open"}));
  EXPECT_EQ(itemsOf(catalogue), (Names{"HIRES/Open/c.png"}));
}

TEST_F(Catalogue, NoIssueGivesZeroAndTheMessageOnlyWhenMagIsNoFolder) {
  const struct {
    const char* label;
    std::function<void()> make;
    bool message;
  } cases[] = {
      {"missing", [] {}, true},
      {"a plain file", [] { makeFile("MAG"); }, true},
      {"a dangling link", [] { makeLink("nowhere", "MAG"); }, true},
      {"only beside the working directory",
       [] {
         makeFile("MAG/ASCII/Quill/a.png");
         makeFolder("elsewhere");
         // MAG exists, but one level up; scan looks only in the working directory.
         ASSERT_EQ(chdir("elsewhere"), 0);
       },
       true},
      {"empty", [] { makeFolder("MAG"); }, false},
      {"only reserved folders",
       [] {
         makeFile("MAG/zorResources/Images/zor.jpg");
         makeFile("MAG/INFO/zor.png");
       },
       false},
      {"only plain files", [] { makeFile("MAG/ASCII"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts again from the temporary folder with no MAG or elsewhere, since the case
    // before may have moved the working directory.
    ASSERT_EQ(chdir(tempFolder.c_str()), 0);
    boost::system::error_code error;
    fs::remove_all("MAG", error);
    fs::remove_all("elsewhere", error);
    c.make();

    ZorFile catalogue;
    const Scanned scanned = scanCapturingOutput(catalogue);
    EXPECT_EQ(scanned.count, 0);
    // The message appears only when MAG is missing or is no folder; an empty issue, or one with
    // nothing but reserved folders or plain files, gives 0 silently.
    EXPECT_EQ(scanned.output, c.message ? kMissingMessage : "");
    EXPECT_TRUE(catalogue.sectionEntries.empty());
    EXPECT_TRUE(catalogue.artistEntries.empty());
    EXPECT_TRUE(catalogue.artEntries.empty());
    EXPECT_EQ(catalogue.sectionPath, "");
    EXPECT_EQ(catalogue.artistPath, "");
  }
}

TEST_F(Catalogue, SymlinkLoopsEndAfterThreeLevels) {
  makeFile("MAG/ASCII/Quill/a.png");
  makeLink(".", "MAG/ASCII/Quill/loop");
  makeLink(".", "MAG/ASCII/loop");

  ZorFile catalogue;
  EXPECT_EQ(catalogue.scan(), 1);
  // ASCII/loop links back to ASCII, so it is an artist whose works are ASCII's entries; scan goes
  // no deeper, and Quill's own loop link stays a work.
  EXPECT_EQ(artistsOf(catalogue), (Names{"ASCII/loop", "ASCII/Quill"}));
  // The looping artist is the section itself: its works are the section's entries.
  EXPECT_EQ(itemsOf(catalogue),
            (Names{"ASCII/loop/loop", "ASCII/loop/Quill", "ASCII/Quill/a.png", "ASCII/Quill/loop"}));
  EXPECT_EQ(catalogue.artEntries[1].path, tempFolder + "/MAG/ASCII/loop/Quill");
}

TEST_F(Catalogue, PathsNearTheSystemLimitDoNotBreakTheScan) {
  {
    // Working directory of 4,000 characters: folders whose path would pass 4,095 cannot
    // be opened and are passed over; names of works are only listed, so any length stays.
    DeepFolder deep(tempFolder.size(), 4000);
    ASSERT_TRUE(deep.reached);
    // The 17 characters of /MAG/ASCII/Quill/ and 204 of file name bring this path to 4,221, past
    // the limit, yet the work is listed.
    makeFile("MAG/ASCII/Quill/" + std::string(200, 'w') + ".png");
    // This artist's path, 4,000 + 11 + 100 = 4,111, cannot be opened and is passed over without a
    // message.
    makeFolder("MAG/ASCII/" + std::string(100, 'q'));
    ZorFile catalogue;
    const Scanned scanned = scanCapturingOutput(catalogue);
    EXPECT_EQ(scanned.count, 1);
    EXPECT_EQ(scanned.output, "");
    EXPECT_EQ(artistsOf(catalogue), (Names{"ASCII/Quill"}));
    ASSERT_EQ(catalogue.artEntries.size(), 1u);
    EXPECT_EQ(catalogue.artEntries[0].path.size(), 4000u + 17 + 204);
  }
  {
    // "/MAG" brings the path to exactly 4,095: the issue is found, but no section fits.
    DeepFolder deep(tempFolder.size(), 4091);
    ASSERT_TRUE(deep.reached);
    makeFolder("MAG/ASCII/Quill");
    ZorFile catalogue;
    const Scanned scanned = scanCapturingOutput(catalogue);
    // 4,091 and 4 for /MAG make exactly 4,095, so the root resolves, but /MAG/ASCII at 4,101
    // cannot be opened: no section and no message.
    EXPECT_EQ(catalogue.rootPath.size(), 4095u);
    EXPECT_EQ(scanned.count, 0);
    EXPECT_EQ(scanned.output, "");
  }
  // At 4,092 the root would be 4,096; at 4,095 the working directory still fits the 4,096-byte
  // buffer; at 4,300 it does not. Each time the root is empty and the message is printed.
  for (const std::size_t length : {4092u, 4095u, 4300u}) {
    // Beyond 4,095 the issue path does not exist.
    SCOPED_TRACE(length);
    DeepFolder deep(tempFolder.size(), length);
    ASSERT_TRUE(deep.reached);
    makeFolder("MAG/ASCII/Quill");
    ZorFile catalogue;
    const Scanned scanned = scanCapturingOutput(catalogue);
    EXPECT_EQ(catalogue.rootPath, "");
    EXPECT_EQ(scanned.count, 0);
    EXPECT_EQ(scanned.output, kMissingMessage);
  }
}

}  // namespace
