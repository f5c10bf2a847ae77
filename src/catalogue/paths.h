#pragma once
#include <cstddef>
#include <string>

// Longest path resolvePath gives: what fits a 4,096-byte buffer with its terminating zero.
constexpr std::size_t kMaxResolvedPathLength = 4095;

// The working directory, a "/" and `relative` unchanged: nothing is normalised or tested for
// existence, and the "/" is added even after the root folder ("//MAG"). A result longer than
// 4,095 characters, or a working directory that cannot be read, comes back as an empty string,
// a path that never exists.
std::string resolvePath(const std::string& relative);
