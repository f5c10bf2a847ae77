#include "platform/cwd.h"

#include <unistd.h>

bool readWorkingDirectory(std::string& directory) {
  directory.clear();
  char buffer[kWorkingDirectoryBufferSize];
  if (getcwd(buffer, sizeof buffer) == nullptr) return false;
  // Linux reports a folder that is no longer reachable from the root as "(unreachable)/...".
  if (buffer[0] != '/') return false;
  directory = buffer;
  return true;
}
