#pragma once

#include "core/ResourceIDs.h"

class CGUIObject;
class CGUIText;
class Zt_String;

// The label slot of a control that owns one CGUIText. Each call returns whether
// the label changed, so that the owner invalidates itself. A label is created
// single-line at (0, 0); the slot stays null when none can be allocated.
namespace NOwnedLabel
{
bool SetString(CGUIText*& rpkLabel, const CGUIObject* pkOwner, const Zt_String& kText);
// The ID is checked by the caller: the slot takes whatever it is given.
bool SetTextID(CGUIText*& rpkLabel, const CGUIObject* pkOwner, const TextResource_t& eTextID);
// Hands the slot the new label (null allowed), deleting the old one; both areas
// are invalidated.
void Replace(CGUIText*& rpkLabel, const CGUIObject* pkOwner, CGUIText* pkText);
} // namespace NOwnedLabel
