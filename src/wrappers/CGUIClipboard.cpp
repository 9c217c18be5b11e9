#include "wrappers/CGUIClipboard.h"

#include "core/CGUIComponentManager.h"

CGUIClipboard::CGUIClipboard() {}

CGUIClipboard::~CGUIClipboard() {}

TAMSEL_REGISTRY_SERVICE(CGUIClipboard, Clipboard)
