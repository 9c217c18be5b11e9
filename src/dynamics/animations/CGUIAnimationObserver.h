#pragma once

// The observer interface is declared with the animation, whose status type it uses.
#include "dynamics/animations/CGUIAnimation.h"
