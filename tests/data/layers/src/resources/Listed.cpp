#include "dynamics/Anim.h"
#include "wrappers/Clipboard.h"
#include "../zt/Base.h"
