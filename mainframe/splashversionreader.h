#pragma once

#include "shell/splashversion.h"

// The splash window's version values, read from the running program's version block.
SplashVersion ReadProgramSplashVersion();
