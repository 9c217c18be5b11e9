#pragma once

#include "controls/text/CGUIText.h"

class CGUICompositeObject;

// Example of an application text type: whatever the stream says, it is laid out
// red and centred in the whole area of its owner.
class ExampleTextType : public CGUIText
{
public:
    ExampleTextType(CGUICompositeObject* pkOwner, const float& fX, const float& fY, const Zt_String& kText);
    ~ExampleTextType() override;

    static CGUIText* Create();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

    static bool ms_bInitialized;

private:
    ExampleTextType(const ExampleTextType&) = delete;
    ExampleTextType& operator=(const ExampleTextType&) = delete;
};

const int TEXTTYPE_EXAMPLE_UID = 0x1337DEAD;
