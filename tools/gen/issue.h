#pragma once
#include <string>

namespace gen {
// Writes the complete demo issue to dir/MAG. False (with a line on standard error) on failure.
bool writeDemoIssue(const std::string& dir);
}  // namespace gen
