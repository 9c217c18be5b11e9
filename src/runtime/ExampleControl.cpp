/*
 * Draws a rectangle with a border and streams its colours and border width. Registration at static
 * initialisation hands Create to the extension factory; ReadFromStream then replaces the defaults
 * Create chose. Three stream layouts can be read, while WriteToStream puts out just the newest
 * one. Both colours live in the property slots added by the constructor, and DoDraw fetches them
 * from there for each drawing.
 */
#include "runtime/ExampleControl.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "runtime/CustomExtensionFactory.h"
#include "wrappers/CGfxWrap.h"

namespace
{
// Raise this when the written layout changes, and give ReadFromStream a branch for the number it
// replaces.
const unsigned int cuiClassVersion = 3;
const unsigned int cuiOldestClassVersion = 1;
} // namespace

bool ExampleControl::ms_bInitialized = CustomExtensionFactory::GetInstance().RegisterControl(
    ControlDescriptor{ControlClassID_t(CTL_EXAMPLE_UID), "ExampleControl", &ExampleControl::Create});

ExampleControl::ExampleControl(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, unsigned int uiInnerColor,
                               unsigned int uiBorderColor, float fBorderWidth, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), m_fBorderWidth(fBorderWidth)
{
    SetStreamName(Zt_String("ExampleControl"));
    // The slots have to exist before ReadFromStream or a colour setter addresses them by index.
    AddColorProperty(INDEX_INNERCOLOR, false, uiInnerColor, GlobalProperty_t(0));
    AddColorProperty(INDEX_BORDERCOLOR, false, uiBorderColor, GlobalProperty_t(0));
}

ExampleControl::~ExampleControl() {}

CGUIObject* ExampleControl::Create()
{
    return new ExampleControl(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, 0xFFFF0000, 0xFF00FF00, 1.0f,
                              ObjectHandle_t(0));
}

void ExampleControl::SetBorderWidth(float fBorderWidth)
{
    // Setting the same width again causes no repaint.
    if (fBorderWidth != m_fBorderWidth)
    {
        m_fBorderWidth = fBorderWidth;
        InvalidateArea();
    }
}

void ExampleControl::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Version 1 holds the control's own values before the base part and has no comment tags, so it
    // needs its own order and an early return.
    if (uiVersion == 1)
    {
        SetColorProperty(INDEX_INNERCOLOR, rkReader.ReadHex("InnerColor"));
        SetColorProperty(INDEX_BORDERCOLOR, rkReader.ReadHex("BorderColor"));
        m_fBorderWidth = rkReader.ReadSize("ExampleControl::ReadFromStream:", "BorderWidth",
                                           "its border is drawn outside its area");
        CGUIObject::ReadFromStream();
        return;
    }
    CGUIObject::ReadFromStream();
    rkReader.DeleteCommentTag("ExampleControl");
    // Version 2 already has the current order and tags but still stores the colours as hex values;
    // version 3 reads them with ReadColor.
    if (uiVersion == 2)
    {
        SetColorProperty(INDEX_INNERCOLOR, rkReader.ReadHex("InnerColor"));
        SetColorProperty(INDEX_BORDERCOLOR, rkReader.ReadHex("BorderColor"));
    }
    else
    {
        SetColorProperty(INDEX_INNERCOLOR, rkReader.ReadColor("InnerColor"));
        SetColorProperty(INDEX_BORDERCOLOR, rkReader.ReadColor("BorderColor"));
    }
    // A negative width would push the inner rectangle in DoDraw out over the control's edges,
    // which is the reason handed to ReadSize.
    m_fBorderWidth = rkReader.ReadSize("ExampleControl::ReadFromStream:", "BorderWidth",
                                       "its border is drawn outside its area");
    rkReader.DeleteCommentTag("/ExampleControl");
}

void ExampleControl::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CTL_EXAMPLE_UID, cuiClassVersion);
    // From version 2 on the base part comes first; ReadFromStream relies on this order.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("ExampleControl");
    rkWriter.WriteColor(GetColorProperty(INDEX_INNERCOLOR), "InnerColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_BORDERCOLOR), "BorderColor");
    rkWriter.WriteFloat(m_fBorderWidth, "BorderWidth");
    rkWriter.WriteCommentTag("/ExampleControl");
    WriteStreamingFooter(bWriteClassID);
}

bool ExampleControl::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kRect = GetCurrentAbsRect();
    // The border is the whole area filled first, with the inside painted over it afterwards. An
    // area from 0 to 100 with a border of 1 leaves an inside from 1 to 99; a border of 60 would
    // leave 60 to 40, so only the border colour is seen. With a border of 0 the inside takes the
    // whole area.
    if (m_fBorderWidth != 0.0f)
    {
        rkGfx.SetForegroundColor(GetBorderColor());
        rkGfx.FilledRect(kRect);
        kRect.Assign(kRect.m_fX1 + m_fBorderWidth, kRect.m_fY1 + m_fBorderWidth, kRect.m_fX2 - m_fBorderWidth,
                     kRect.m_fY2 - m_fBorderWidth);
    }
    // A border wider than half the control leaves no inside; an inverted rectangle
    // would fill something outside the border instead.
    if (kRect.m_fX1 < kRect.m_fX2 && kRect.m_fY1 < kRect.m_fY2)
    {
        rkGfx.SetForegroundColor(GetInnerColor());
        rkGfx.FilledRect(kRect);
    }
    return true;
}
