#include "platform/stdio_redirect.h"

void redirectStdioIfAsked(const char* argv0) { (void)argv0; }
