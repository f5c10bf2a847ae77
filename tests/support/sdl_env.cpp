#include "support/sdl_env.h"
