#include <cstdio>

#include "gen/issue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-demo-issue DIR   (writes DIR/MAG)\n");
    return 2;
  }
  return gen::writeDemoIssue(argv[1]) ? 0 : 1;
}
