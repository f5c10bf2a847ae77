#pragma once

// With SDL_STDIO_REDIRECT set to a non-zero number, sends standard output and standard error
// to "stdout.txt" and "stderr.txt" in the folder of the executable.
void redirectStdioIfAsked(const char* argv0);
