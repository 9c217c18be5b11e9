#include "controls/Button.h"
#include "core/Up.h"
#include "wrappers/CGfxWrap.h"
#include "dynamics/Anim.h"
#include <vector>
#include "Local.h"
