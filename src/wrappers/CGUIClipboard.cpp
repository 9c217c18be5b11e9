#include "wrappers/CGUIClipboard.h"

#include "core/CGUIComponentManager.h"

TAMSEL_REGISTRY_SERVICE(CGUIClipboard, Clipboard)

void CGUIClipboard::ClearClipboard()
{
    PutString(Zt_String());
}
