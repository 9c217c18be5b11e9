#include "../../runtime/App.h"
#include "../Button.h"
#include "../../../Outside.h"
