#include "catalogue/paths.h"

std::string resolvePath(const std::string& relative) { return relative; }
