#include "platform/question.h"

Answer askFullScreen() { return Answer::No; }
