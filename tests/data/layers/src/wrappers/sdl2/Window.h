#pragma once
#include "wrappers/sdl2/Other.h"
#include "core/Up.h"
#include "graphics/Pixels.h"
