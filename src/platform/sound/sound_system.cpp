#include "platform/sound/sound_system.h"

namespace sound {
const char* errorString(Result) { return "Unknown error."; }
Result System_Create(System** system) {
  if (system) *system = nullptr;
  return kErrOutputInit;
}
}  // namespace sound
