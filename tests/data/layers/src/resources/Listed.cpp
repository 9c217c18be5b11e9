#include "dynamics/Anim.h"
#include "wrappers/Clipboard.h"
