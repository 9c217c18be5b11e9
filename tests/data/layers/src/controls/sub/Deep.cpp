#include "../../runtime/App.h"
#include "../Button.h"
