#pragma once
#include "wrappers/sdl2/Window.h"
