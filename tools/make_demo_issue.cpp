#include <cstdio>
#include <cstring>

#include "gen/issue.h"

int main(int argc, char** argv) {
  // Hidden: rewrites the viewer's embedded XPM pictures below the given src folder.
  if (argc == 3 && std::strcmp(argv[1], "--xpm-headers") == 0)
    return gen::writeXpmHeaders(argv[2]) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-demo-issue DIR   (writes DIR/MAG)\n");
    return 2;
  }
  return gen::writeDemoIssue(argv[1]) ? 0 : 1;
}
