#pragma once
#include <cstddef>
#include <string>

// Size of the buffer the working directory is read into, terminating zero included.
constexpr std::size_t kWorkingDirectoryBufferSize = 4096;

// Reads the process's working directory into `directory`. False, with `directory` left empty,
// when it cannot be read: the folder was deleted, or its path does not fit the buffer.
bool readWorkingDirectory(std::string& directory);
