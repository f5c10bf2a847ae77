#include "gen/issue.h"

namespace gen {
bool writeDemoIssue(const std::string&) { return true; }
}  // namespace gen
