/*
 * Optionally sends standard output and standard error to files beside the executable, controlled
 * by an environment variable. The folder comes from /proc/self/exe, falling back to argv0 and then
 * to the current directory.
 */
#include "platform/stdio_redirect.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The folder that holds the running executable.
std::string executableFolder(const char* argv0) {
  char buffer[4096];
  // readlink does not terminate the buffer, so only `length` bytes are used.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string path = length > 0 ? std::string(buffer, size_t(length)) : std::string(argv0 ? argv0 : "");
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
}  // namespace

void redirectStdioIfAsked(const char* argv0) {
  const char* value = std::getenv("SDL_STDIO_REDIRECT");
  // Values that do not start with a non-zero number, such as "abc" or "0", leave the streams
  // alone.
  if (!value || std::strtol(value, nullptr, 10) == 0) return;
  const std::string folder = executableFolder(argv0);
  if (!std::freopen((folder + "/stdout.txt").c_str(), "w", stdout)) return;
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  // If stdout cannot be reopened, stderr is left as it was.
  if (!std::freopen((folder + "/stderr.txt").c_str(), "w", stderr)) return;
  std::setvbuf(stderr, nullptr, _IONBF, 0);
}
