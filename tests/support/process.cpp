/*
 * Runs a program as a child process for end-to-end tests. The child's stdout and stderr go to
 * temporary files and its stdin reads /dev/null. The parent polls every 20 ms until the child
 * exits, optionally sending SIGTERM once partway and SIGKILL at the deadline. The output files are
 * read only after the child is reaped and the descriptors are closed.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fixture {
namespace {
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}
}  // namespace

RunResult runProgram(const std::string& program, const std::string& workingDir, const std::vector<std::string>& env,
                     double seconds, double terminateAfter) {
  char outName[] = "/tmp/zorrun-out-XXXXXX";
  char errName[] = "/tmp/zorrun-err-XXXXXX";
  const int outFd = mkstemp(outName);
  const int errFd = mkstemp(errName);
  RunResult result;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outFd, 1);
    dup2(errFd, 2);
    const int nullFd = open("/dev/null", O_RDONLY);
    dup2(nullFd, 0);
    // Exit code 127 reports a failed chdir or exec to the parent as an ordinary exit.
    if (chdir(workingDir.c_str()) != 0) _exit(127);
    for (const std::string& setting : env) putenv(const_cast<char*>(setting.c_str()));
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  bool terminated = false;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // SIGTERM is sent only once. Polling continues so the program can shut down by itself before
    // the hard deadline.
    if (terminateAfter > 0 && !terminated && elapsed >= terminateAfter) {
      kill(pid, SIGTERM);
      terminated = true;
    }
    if (elapsed >= seconds) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child that timed out or ended by a signal keeps exitCode -1.
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  close(outFd);
  close(errFd);
  result.out = slurp(outName);
  result.err = slurp(errName);
  unlink(outName);
  unlink(errName);
  return result;
}

}  // namespace fixture
