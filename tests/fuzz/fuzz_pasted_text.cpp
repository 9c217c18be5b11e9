// Text pasted into an edit: the filter of accepted characters and the maximum length, then
// the editable text's layout with a font that measures. The first byte chooses the accepted
// characters, single or multiple lines and password mode, the second the maximum length;
// the rest is the pasted text in UTF-8, pasted twice with the cursor moved in between.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIEditableText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    if (uiSize < 2)
    {
        return 0;
    }
    fuzzsupport::InstallMeasuringFont();
    const uint8_t ucFlags = pucData[0];
    const Zt_String kPasted = fuzzsupport::TextOf(pucData + 2, uiSize - 2);

    CGUIEdit kEdit(nullptr, 0.0f, 0.0f, 120.0f, 60.0f, Zt_String("ab c"),
                   static_cast<CGUIEdit::AcceptedChars_t>(ucFlags % 4), static_cast<ObjectHandle_t>(1));
    CGUIEditableText* pkLabel = kEdit.GetLabel();
    if (pkLabel != nullptr)
    {
        pkLabel->SetWordWrap((ucFlags & 4) != 0, 50.0f);
        pkLabel->SetPasswordMode((ucFlags & 8) != 0);
    }
    kEdit.SetMaxLength(pucData[1] == 255 ? CGUIEdit::ciDefaultMaxLength : static_cast<int>(pucData[1]) - 8);
    kEdit.InsertTextString(kPasted);
    if (pkLabel != nullptr)
    {
        pkLabel->SetIndexOfWidthList(pkLabel->GetIndexOfWidthList() / 2);
        pkLabel->SetSelection(0, pkLabel->GetIndexOfWidthList());
    }
    kEdit.InsertTextString(kPasted);
    kEdit.DoDraw();
    return 0;
}
