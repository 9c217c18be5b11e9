/*
 * Creates a control's label on first use and afterwards changes it only when the new text or ID
 * differs, so that setting the same content again reports no change. Replace swaps in a finished
 * label instead.
 */
#include "controls/text/OwnedLabel.h"

#include "controls/text/CGUIText.h"

#include <new>

bool NOwnedLabel::SetString(CGUIText*& rpkLabel, const CGUIObject* pkOwner, const Zt_String& kText)
{
    if (rpkLabel == nullptr)
    {
        rpkLabel = new (std::nothrow) CGUIText(pkOwner, kText, 0.0f, 0.0f, true);
        return true;
    }
    const Zt_String* pkCurrent = rpkLabel->GetText();
    // A label without a text string counts as different, so the text is set.
    if (pkCurrent != nullptr && *pkCurrent == kText)
    {
        return false;
    }
    rpkLabel->SetTextString(kText);
    return true;
}

bool NOwnedLabel::SetTextID(CGUIText*& rpkLabel, const CGUIObject* pkOwner, const TextResource_t& eTextID)
{
    if (rpkLabel == nullptr)
    {
        rpkLabel = new (std::nothrow) CGUIText(pkOwner, eTextID, 0.0f, 0.0f, true);
        return true;
    }
    if (rpkLabel->GetTextID() == eTextID)
    {
        return false;
    }
    rpkLabel->SetTextID(eTextID);
    return true;
}

void NOwnedLabel::Replace(CGUIText*& rpkLabel, const CGUIObject* pkOwner, CGUIText* pkText)
{
    // The label held already: deleting it would leave the slot dangling.
    if (pkText == rpkLabel)
    {
        return;
    }
    if (rpkLabel != nullptr)
    {
        // Must come before the delete, while the old label can still report its area.
        rpkLabel->InvalidateArea();
        delete rpkLabel;
    }
    rpkLabel = pkText;
    if (rpkLabel != nullptr)
    {
        rpkLabel->SetOwner(pkOwner);
        rpkLabel->InvalidateArea();
    }
}
