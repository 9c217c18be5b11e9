#include "core/CGUIEvent.h"

// Out of line so that the event classes get one home for their type information.
CGUIEvent::~CGUIEvent() {}

// The runs of letters, digits and function keys must stay unbroken.
static_assert(GUIKEY_Y + 1 == GUIKEY_Z, "letters are one run");
static_assert(GUIKEY_8 + 1 == GUIKEY_9, "digits are one run");
static_assert(GUIKEY_F9 + 1 == GUIKEY_F10, "function keys are one run");
static_assert(GUIKEY_SLASH == '/' + 24 && GUIKEY_SPACE == ' ' + 24, "symbol keys are ASCII plus 24");
