#include "dynamics/Anim.h"
#include "controls/Button.h"
