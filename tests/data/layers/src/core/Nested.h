#pragma once
// Beside this file, not the controls folder.
#include "controls/Panel.h"
