#pragma once
// A large issue for measuring the start-up build: pictures of realistic sizes in PNG, JPEG,
// GIF and BMP, spread over artists of "ASCII" and "HIRES". The generator's
// gen::writeLargeIssue(dir, pictures) writes the same kind of issue and replaces this.
#include <string>
#include <vector>

namespace bench {

// Writes `pictures` pictures under dir/MAG/<section>/<artist>/ and returns their paths in
// catalogue order (sections, then artists, then names, as the scan lists them).
std::vector<std::string> writeLargeIssue(const std::string& dir, int pictures);

// The viewer's own resources (background, loading picture, fonts) under dir/MAG.
void writeResources(const std::string& dir);

}  // namespace bench
