#pragma once
#include "zt/Base.h"
