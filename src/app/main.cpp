/*
 * Entry point: redirects the standard streams when asked, then runs the viewer.
 */
#include "app/app.h"
#include "platform/stdio_redirect.h"

int main(int argc, char** argv) {
  (void)argc;
  redirectStdioIfAsked(argv[0]);
  runViewer();
}
