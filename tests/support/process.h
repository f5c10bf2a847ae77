#pragma once
#include <string>
#include <vector>

namespace fixture {

struct RunResult {
  int exitCode = -1;      // -1 when it did not exit by itself in time
  bool timedOut = false;
  std::string out;
  std::string err;
};

// Runs `program` in `workingDir` with extra environment settings ("NAME=value"), waiting at
// most `seconds`. With `terminateAfter` > 0 it is sent SIGTERM after that many seconds.
RunResult runProgram(const std::string& program, const std::string& workingDir, const std::vector<std::string>& env,
                     double seconds, double terminateAfter = 0);

}  // namespace fixture
