/*
 * Joins the working directory, a slash and the relative path, or gives an empty string on failure.
 */
#include "catalogue/paths.h"

#include "platform/cwd.h"

std::string resolvePath(const std::string& relative) {
  std::string directory;
  if (!readWorkingDirectory(directory)) return std::string();
  if (directory.size() + 1 + relative.size() > kMaxResolvedPathLength) return std::string();
  return directory + "/" + relative;
}
