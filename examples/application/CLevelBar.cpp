/*
 * Draws a horizontal bar whose filled part follows a data-pool entry. SetValue limits the
 * delivered value to 0 to 100, stores it and asks for a redraw only if it changed; DoDraw later
 * turns the stored level into a width. The colour comes from the description stream, the level
 * only from the pool.
 */
#include "CLevelBar.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "resources/CDataPoolEntry.h"
#include "runtime/CustomExtensionFactory.h"
#include "wrappers/CGfxWrap.h"

namespace
{
const unsigned int cuiClassVersion = 1;

// Runs before main: from then on description files may name the class.
[[maybe_unused]] const bool cbRegistered = CustomExtensionFactory::GetInstance().RegisterControl(
    ControlDescriptor{ControlClassID_t(CLevelBar::ckClassID), "LevelBar", &CLevelBar::Create});
} // namespace

// Level 0 means that just the background is drawn until a first value arrives.
CLevelBar::CLevelBar() : m_uiBarColor(0xFF40A0E0), m_iLevel(0)
{
    SetStreamName(Zt_String("LevelBar"));
}

CGUIObject* CLevelBar::Create()
{
    return new CLevelBar();
}

// The base class's block comes first, then the bar's own between its comment tags, matching
// WriteToStream step by step.
void CLevelBar::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiClassVersion);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("LevelBar");
    m_uiBarColor = rkReader.ReadHex("BarColor");
    rkReader.DeleteCommentTag("/LevelBar");
}

void CLevelBar::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ckClassID, cuiClassVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("LevelBar");
    rkWriter.WriteHex(m_uiBarColor, "BarColor");
    rkWriter.WriteCommentTag("/LevelBar");
    WriteStreamingFooter(bWriteClassID);
}

bool CLevelBar::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kArea = GetCurrentAbsRect();
    rkGfx.SetForegroundColor(0xFF202830u);
    rkGfx.FilledRect(kArea);
    // An area 200 wide at level 25 is filled for 50. The limits set in SetValue keep the filled
    // part inside the area.
    const float fFilled = (kArea.m_fX2 - kArea.m_fX1) * static_cast<float>(m_iLevel) / 100.0f;
    if (fFilled > 0.0f)
    {
        rkGfx.SetForegroundColor(m_uiBarColor);
        rkGfx.FilledRect(CGUIRect(kArea.m_fX1, kArea.m_fY1, kArea.m_fX1 + fFilled, kArea.m_fY2));
    }
    return true;
}

bool CLevelBar::SetValue(CDataPoolEntry& rkEntry)
{
    int iLevel = rkEntry.Get(0, 0).ToInt();
    // Limited before the comparison: 130 and then 150 both become 100, so the second causes no
    // redraw.
    iLevel = iLevel < 0 ? 0 : (iLevel > 100 ? 100 : iLevel);
    if (iLevel != m_iLevel)
    {
        m_iLevel = iLevel;
        // Drawn again in this pass's redraw.
        InvalidateArea();
    }
    return true;
}
