// How the real viewer ends when its issue is broken, and when it runs until asked to quit.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/fixture.h"
#include "support/process.h"

namespace {
// Every run uses SDL's dummy video and audio drivers, and leak detection is turned off for
// sanitizer builds.
const std::vector<std::string> kHeadless = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                            "ASAN_OPTIONS=detect_leaks=0"};
constexpr double kTimeout = 20;

// True when text ends with tail. A tail longer than text gives false, and an empty tail always
// matches.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class ExitPaths : public ::testing::Test {
 protected:
  fixture::TempCwd cwd;
  std::string mag() const { return cwd.dir + "/MAG"; }
  // terminateAfter defaults to 0. Only the quit test passes a delay, giving the viewer three
  // seconds before it is signalled.
  fixture::RunResult run(double terminateAfter = 0) {
    return fixture::runProgram(ZOR_VIEWER_BINARY, cwd.dir, kHeadless, kTimeout, terminateAfter);
  }
};

// With an empty working directory the viewer reports the missing background image and exits with
// code 1.
TEST_F(ExitPaths, NoIssueAtAllIsAMissingBackground) {
  const fixture::RunResult r = run();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(endsWith(r.out, "Failed on loading background image\n")) << r.out;
  // SDL's own error text comes first, on the same stream.
  EXPECT_GT(r.out.size(), std::string("Failed on loading background image\n").size());
  // The viewer's other failure message must not appear here.
  EXPECT_EQ(r.out.find("We are fucked up"), std::string::npos);
}

TEST_F(ExitPaths, BrokenResources) {
  struct Case {
    const char* missing;
    int exitCode;
    const char* lastLine;
  };
  const Case cases[] = {
      {"zorResources/Images/zor.jpg", 1, "Failed on loading background image\n"},
      {"zorResources/Fonts/275.bmp", 0, "Error Loading Font Image!\n"},
      {"zorResources/Fonts/164.bmp", 0, "Error Loading Font Image!\n"},
      {"zorResources/Images/loading.png", 1, "Failed on loading background image\n"},
  };
  // Each case writes a complete resource set and then deletes one file, so each run fails on that
  // file alone. A missing font ends with exit code 0, and a missing loading image reports as a
  // background failure with code 1.
  for (const Case& c : cases) {
    fixture::writeResources(mag());
    std::remove((mag() + "/" + c.missing).c_str());
    const fixture::RunResult r = run();
    EXPECT_EQ(r.exitCode, c.exitCode) << c.missing;
    EXPECT_TRUE(endsWith(r.out, c.lastLine)) << c.missing << ": " << r.out;
  }
}

// An issue with resources but no entries must stay up until it is terminated, not time out, and
// print nothing on stdout.
TEST_F(ExitPaths, AnIssueWithNoEntriesRunsUntilQuit) {
  fixture::writeResources(mag());
  const fixture::RunResult r = run(3.0);  // SIGTERM arrives as a window-close event
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(ExitPaths, RedirectedStreamsGoBesideTheExecutable) {
  // The binary is copied into cwd/bin so the test can tell output written beside the executable
  // apart from output written in the working directory.
  fixture::makeDirs(cwd.dir + "/bin");
  const std::string copy = cwd.dir + "/bin/zorview";
  std::ifstream source(ZOR_VIEWER_BINARY, std::ios::binary);
  std::ofstream(copy, std::ios::binary) << source.rdbuf();
  ASSERT_EQ(chmod(copy.c_str(), 0755), 0);
  std::vector<std::string> env = kHeadless;
  // With SDL_STDIO_REDIRECT=1, stdout goes to bin/stdout.txt, so the captured stdout is empty, and
  // an stderr.txt must exist beside it.
  env.push_back("SDL_STDIO_REDIRECT=1");
  const fixture::RunResult r = fixture::runProgram(copy, cwd.dir, env, kTimeout);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  std::ifstream redirected(cwd.dir + "/bin/stdout.txt");
  std::stringstream text;
  text << redirected.rdbuf();
  EXPECT_TRUE(endsWith(text.str(), "Failed on loading background image\n")) << text.str();
  std::ifstream errors(cwd.dir + "/bin/stderr.txt");
  EXPECT_TRUE(errors.good());

  // Replacing the last entry relies on the redirect variable being the one pushed last. With 0,
  // the message comes back on stdout.
  env.back() = "SDL_STDIO_REDIRECT=0";
  const fixture::RunResult plain = fixture::runProgram(copy, cwd.dir, env, kTimeout);
  EXPECT_TRUE(endsWith(plain.out, "Failed on loading background image\n"));
}
}  // namespace

namespace {
// One picture is added so the issue has an entry. The test expects the appended unknown audio
// driver to be the one the viewer sees. The run still exits 0, with the music error first, the
// audio exit line last and a single line on stderr.
TEST_F(ExitPaths, NoSoundDeviceEndsStartUpWithThreeLines) {
  fixture::writeResources(mag());
  fixture::addPicture(mag(), "HIRES", "someone", "a.png", 64, 48);
  std::vector<std::string> env = kHeadless;
  env.push_back("SDL_AUDIODRIVER=nosuchdriver");
  const fixture::RunResult r = fixture::runProgram(ZOR_VIEWER_BINARY, cwd.dir, env, kTimeout);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.rfind("Music error! (", 0), 0u) << r.out;
  EXPECT_TRUE(endsWith(r.out, "\nexited audio\n")) << r.out;
  EXPECT_EQ(r.err, "Soundengine init failed...!!!\n");
}
}  // namespace
