#pragma once
#include "wrappers/sdl2/Other.h"
#include <SDL.h>
#include "core/Up.h"
#include "graphics/Pixels.h"
