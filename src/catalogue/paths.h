#pragma once
#include <string>

// The working directory, a "/" and `relative` unchanged. The whole result is limited to
// 4,095 characters; a longer one comes back empty, a path that never exists.
std::string resolvePath(const std::string& relative);
