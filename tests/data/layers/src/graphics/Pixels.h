#pragma once
#include "decoders/Png.h"
#include "zt/Base.h"
