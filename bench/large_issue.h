#pragma once
// A large issue for measuring the start-up build: pictures of realistic sizes in PNG, JPEG,
// GIF and BMP, spread over artists of "ASCII" and "HIRES". The calls are those of the
// generator (gen::writeLargeIssue, gen::writeResources), which writes the same kind of issue.
#include <string>

namespace bench {

// Writes about `pictures` pictures under dir/MAG/<section>/<artist>/.
bool writeLargeIssue(const std::string& dir, int pictures);

// The viewer's own resources (background, loading picture, fonts) under magDir/zorResources.
bool writeResources(const std::string& magDir);

}  // namespace bench
