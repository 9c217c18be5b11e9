#include "controls/Button.h"
#include <SDL.h>
#include "core/Up.h"
#include "wrappers/CGfxWrap.h"
#include "dynamics/Anim.h"
#include <vector>
#include "Local.h"
