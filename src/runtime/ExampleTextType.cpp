/*
 * Provides a text type that takes its content from the stream but forces its own look. Create is
 * registered with the extension factory at static initialisation; ReadFromStream lets the base
 * read everything and then replaces size, colour and alignment. The constructor does not force
 * them, so the look depends on the text having been read.
 */
#include "runtime/ExampleTextType.h"

#include "core/CGUICompositeObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "runtime/CustomExtensionFactory.h"

namespace
{
// Not the inherited constants of the text part.
const unsigned int cuiExampleVersion = 1;
const unsigned int cuiExampleOldestVersion = 1;
} // namespace

bool ExampleTextType::ms_bInitialized = CustomExtensionFactory::GetInstance().RegisterText(
    TextTypeDescriptor{TextTypeID_t(TEXTTYPE_EXAMPLE_UID), "Custom Texttype", &ExampleTextType::Create});

ExampleTextType::ExampleTextType(CGUICompositeObject* pkOwner, const float& fX, const float& fY,
                                 const Zt_String& kText)
    : CGUIText(pkOwner, kText, fX, fY, true)
{
    SetStreamName(Zt_String("ExampleTextType"));
}

ExampleTextType::~ExampleTextType() {}

CGUIText* ExampleTextType::Create()
{
    return new ExampleTextType(nullptr, 0.0f, 0.0f, Zt_String("sample text"));
}

void ExampleTextType::ReadFromStream()
{
    ReadStreamingHeader(cuiExampleVersion, cuiExampleOldestVersion);
    // Must run before the setters below, or the values from the stream would replace the forced
    // ones.
    CGUIText::ReadFromStream();
    const CGUIObject* pkOwner = GetOwner();
    // A text from Create has no owner and keeps the size it has; otherwise the owner's size at the
    // time of reading is taken.
    if (pkOwner != nullptr)
    {
        SetTextWidth(pkOwner->GetWidth());
        SetTextHeight(pkOwner->GetHeight());
    }
    // The point of this type: the stream's colour and alignment do not count.
    SetTextColorStandard(0xFFFF0000u);
    SetAligned(ALIGNED_VCENTER, ALIGNED_HCENTER);
}

void ExampleTextType::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, "TextTypeID", TEXTTYPE_EXAMPLE_UID, cuiExampleVersion);
    CGUIText::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
