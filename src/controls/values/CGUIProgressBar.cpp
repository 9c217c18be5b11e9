/*
 * Runs a bar that either shows a value as a fill or scrolls a pattern. A value change reaches the
 * screen through the range: drawing asks it for a level and turns that into a filled rectangle or
 * a scroll offset inside the bar area, which is placed relative to the control. In the activity
 * type the timer calls DoAnimate, which steps the value through IncrementValue, and the loop mode
 * decides what happens at the ends. The bar holds its two images and its timer callback, so
 * copying, reading and destruction must each keep those in balance.
 */
#include "controls/values/CGUIProgressBar.h"

#include "controls/HeldResources.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "core/SaturatingCast.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"

#include <climits>

using GUIServices::Gfx;
using GUIServices::Resources;

namespace
{
// Asked only while a bar is being constructed, so a later change of the property leaves existing
// bars as they are.
bool StandardImages()
{
    return CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(cePropStandardImages);
}

// Converting a negative, oversized or NaN float to unsigned is undefined in C++, so these are
// caught first. The negated test also sends NaN to 0; 30.7 gives 30.
unsigned int TruncateUnsigned(float fValue)
{
    if (!(fValue > 0.0f))
    {
        return 0;
    }
    return fValue >= 4294967296.0f ? UINT_MAX : static_cast<unsigned int>(fValue);
}
} // namespace

CGUIProgressBar::CGUIProgressBar() : CGUIAbstractBar(), CGUIColorPropertyObserver()
{
    // This constructor does not consult the standard images property, so such a bar starts as a
    // plain colour fill.
    Init(ImageResource_t(0), ImageResource_t(0));
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                 const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    if (StandardImages())
    {
        Init(ceImageProgressForeground, ceImageProgressBackground);
    }
    else
    {
        Init(ImageResource_t(0), ImageResource_t(0));
    }
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                 const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect, eID), CGUIColorPropertyObserver()
{
    if (StandardImages())
    {
        Init(ceImageProgressForeground, ceImageProgressBackground);
    }
    else
    {
        Init(ImageResource_t(0), ImageResource_t(0));
    }
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                 const float& fWidth, const float& fHeight,
                                 const ImageResource_t& eBackground, const ImageResource_t& eForeground,
                                 const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    // The constructor takes the background first and Init the foreground first. Both have the same
    // type, so the compiler would not notice a mix-up.
    Init(eForeground, eBackground);
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                 const ImageResource_t& eBackground, const ImageResource_t& eForeground,
                                 const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect, eID), CGUIColorPropertyObserver()
{
    Init(eForeground, eBackground);
}

// The colour observer base starts fresh instead of being copied, and Init does not run;
// CopyAttributes therefore has to create the colour slot itself.
CGUIProgressBar::CGUIProgressBar(const CGUIProgressBar& kSource)
    : CGUIAbstractBar(kSource), CGUIColorPropertyObserver()
{
    CopyAttributes(kSource);
}

CGUIProgressBar& CGUIProgressBar::operator=(const CGUIProgressBar& kSource)
{
    if (this != &kSource)
    {
        CGUIAbstractBar::operator=(kSource);
        CopyAttributes(kSource);
    }
    return *this;
}

CGUIProgressBar::~CGUIProgressBar()
{
    DeInit();
}

// Sets the defaults shared by the constructors: range 0 to 100 at value 0, and a bar area that
// covers the whole control.
void CGUIProgressBar::Init(const ImageResource_t& eForeground, const ImageResource_t& eBackground)
{
    SetFocussable(false);
    m_eOrientation = CGUICommonEnums::ORIENTATION_HORIZONTAL;
    m_kRange.SetRange(0, 100);
    CheckForValueChange();
    SetValue(CGUIValue(0));
    m_eProgressBarType = PROGRESSBAR_NORMAL;
    m_iLoopMode = LOOP_WRAP_PAST;
    m_fBarX = 0.0f;
    m_fBarY = 0.0f;
    m_fBarWidth = GetWidth();
    m_fBarHeight = GetHeight();
    // The ids are zeroed before SetImages, which replaces whatever they name.
    m_eForegroundImage = m_eBackgroundImage = ImageResource_t(0);
    SetImages(eForeground, eBackground);
    m_bForward = true;
    AddColorProperty(0, false, DEFAULT_COLOR, GlobalProperty_t(0));
    m_kNinePatch = CGUINinePatch();
    SetStreamName(Zt_String("GUIProgressBar"));
}

// Gives back the callback and the images. The manager is asked for each service first, because
// either may already be gone when a bar is destroyed. The ids keep their values, so a caller that
// goes on using the bar must clear them, as ReadFromStream does, or they would be freed again
// later.
void CGUIProgressBar::DeInit()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasTimer())
    {
        rkRegistry.GetTimer().RemoveAnimationCallback(this);
    }
    if (rkRegistry.HasResourceManager())
    {
        Resources().FreeImageResource(m_eForegroundImage);
        Resources().FreeImageResource(m_eBackgroundImage);
    }
}

void CGUIProgressBar::SetImages(ImageResource_t eForeground, ImageResource_t eBackground)
{
    ReplaceHeld(m_eForegroundImage, eForeground);
    ReplaceHeld(m_eBackgroundImage, eBackground);
}

// The callback is removed first in every case, so setting the activity type twice does not
// register the bar twice, and leaving that type stops the animation. Unlike DeInit, this does not
// ask HasTimer, so the timer must exist.
void CGUIProgressBar::SetTypeOfProgressBar(ProgressBarType_t eType)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.RemoveAnimationCallback(this);
    m_eProgressBarType = eType;
    if (eType == PROGRESSBAR_ACTIVITY)
    {
        m_bForward = true;
        // With an interval of 0 no callback is registered, and the bar moves only when Increase or
        // Decrease is called.
        if (m_uiAnimationInterval != 0)
        {
            rkTimer.AddAnimationCallback(m_uiAnimationInterval, this);
        }
    }
}

// Sets the bar's length along its orientation and centres it, leaving the other direction alone.
// In a control 100 wide, a size of 80 gives a width of 80 at offset 10; a size of 150 is cut to
// 100 at offset 0.
void CGUIProgressBar::SetFullRangeSize(const float& fSize)
{
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        m_fBarWidth = fSize < GetWidth() ? fSize : GetWidth();
        m_fBarX = (GetWidth() - m_fBarWidth) / 2.0f;
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        m_fBarHeight = fSize < GetHeight() ? fSize : GetHeight();
        m_fBarY = (GetHeight() - m_fBarHeight) / 2.0f;
    }
}

void CGUIProgressBar::SetBarXPos(const float& fX)
{
    if (fX != m_fBarX)
    {
        m_fBarX = fX;
        InvalidateArea();
    }
}

void CGUIProgressBar::SetBarYPos(const float& fY)
{
    if (fY != m_fBarY)
    {
        m_fBarY = fY;
        InvalidateArea();
    }
}

void CGUIProgressBar::SetBarWidth(const float& fWidth)
{
    if (fWidth != m_fBarWidth)
    {
        m_fBarWidth = fWidth;
        InvalidateArea();
    }
}

void CGUIProgressBar::SetBarHeight(const float& fHeight)
{
    if (fHeight != m_fBarHeight)
    {
        m_fBarHeight = fHeight;
        InvalidateArea();
    }
}

// Keeps the space around the bar constant by changing the bar by the same amount as the control:
// with a control of 200 and a bar of 180, a new width of 250 gives a bar of 230. The old width is
// needed for this, so the control is resized last.
void CGUIProgressBar::SetWidth(const float& fWidth)
{
    m_fBarWidth = m_fBarWidth - (GetWidth() - fWidth);
    CGUIObject::SetWidth(fWidth);
}

void CGUIProgressBar::SetHeight(const float& fHeight)
{
    m_fBarHeight = m_fBarHeight - (GetHeight() - fHeight);
    CGUIObject::SetHeight(fHeight);
}

// Steps the value once and, in the activity type, applies the loop mode at the ends. The sum is
// formed in long long so that a step near the limits of int cannot overflow.
bool CGUIProgressBar::IncrementValue(bool bUp)
{
    const long long llStep = m_kRange.GetStepSize();
    long long llNew = static_cast<long long>(m_kRange.GetValue()) + (bUp ? llStep : -llStep);
    const long long llMin = m_kRange.GetMinValue();
    const long long llMax = m_kRange.GetMaxValue();
    if (m_eProgressBarType == PROGRESSBAR_ACTIVITY)
    {
        if (m_iLoopMode == LOOP_PING_PONG)
        {
            if (llNew == llMax || llNew == llMin)
            {
                // Landing on an end turns the direction for the next step, and the end value
                // itself is still shown. With range 0 to 100 and step 25, 75 goes to 100, and the
                // next Increase goes back to 75.
                m_bForward = !m_bForward;
            }
        }
        else if (m_iLoopMode == LOOP_WRAP_EXACT)
        {
            if (llNew == llMax)
            {
                // The two ends are one and the same position of a scrolling pattern, so one of
                // them is skipped: going up in tens, 90 is followed by 0, and going down, 10 is
                // followed by 100.
                llNew = llMin;
            }
            else if (llNew == llMin)
            {
                llNew = llMax;
            }
        }
        else if (llNew > llMax)
        {
            // Here the ends themselves are shown and only a step beyond them wraps. With range 0
            // to 100 and step 30, 90 goes to 0 and not to 20, as the excess is dropped.
            llNew = llMin;
        }
        else if (llNew < llMin)
        {
            llNew = llMax;
        }
    }
    // Brings the sum back into int before the cast, which matters for a normal bar because nothing
    // above limits it.
    llNew = llNew > INT_MAX ? INT_MAX : (llNew < INT_MIN ? INT_MIN : llNew);
    SetValue(CGUIValue(static_cast<int>(llNew)));
    return true;
}

// Steps along the current direction, which means downwards once a ping-pong bar has turned.
// Decrease steps against it.
bool CGUIProgressBar::Increase()
{
    IncrementValue(m_bForward);
    return true;
}

bool CGUIProgressBar::Decrease()
{
    IncrementValue(!m_bForward);
    return true;
}

// An activity bar takes one step per timer call, whatever the factor is.
void CGUIProgressBar::DoAnimate(const float& fFactor)
{
    if (m_eProgressBarType == PROGRESSBAR_ACTIVITY)
    {
        Increase();
    }
    else
    {
        CGUIAbstractBar::DoAnimate(fFactor);
    }
}

void CGUIProgressBar::SetForegroundColor(const unsigned int& uiColor)
{
    SetColorProperty(0, uiColor);
}

void CGUIProgressBar::SetForegroundColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(0, eProperty);
}

unsigned int CGUIProgressBar::GetForegroundColor() const
{
    return GetColorValue(0);
}

// Takes over what this class adds, but not the range or the rectangle, which the copy constructor
// and assignment leave to the base. The images go through SetImages, so this bar holds them in its
// own right.
void CGUIProgressBar::CopyAttributes(const CGUIProgressBar& kSource)
{
    SetImages(kSource.m_eForegroundImage, kSource.m_eBackgroundImage);
    m_iLoopMode = kSource.m_iLoopMode;
    m_eOrientation = kSource.m_eOrientation;
    m_bForward = kSource.m_bForward;
    SetTypeOfProgressBar(kSource.m_eProgressBarType);
    SetBarXPos(kSource.m_fBarX);
    SetBarYPos(kSource.m_fBarY);
    SetBarWidth(kSource.m_fBarWidth);
    SetBarHeight(kSource.m_fBarHeight);
    m_kNinePatch = kSource.m_kNinePatch;
    // Slot 0 may not exist yet in a copy; a literal ends any binding it had.
    AddColorProperty(0, false, 0, GlobalProperty_t(0));
    SetColorProperty(0, kSource.GetForegroundColor());
}

CGUIRect CGUIProgressBar::BarArea() const
{
    const float fX = GetCurrentAbsXPos() + m_fBarX;
    const float fY = GetCurrentAbsYPos() + m_fBarY;
    return CGUIRect(fX, fY, fX + m_fBarWidth, fY + m_fBarHeight);
}

// The level scales the bar along its orientation, starting from the end the range's base names.
// With a left edge of 10, a width of 200 and a level of 0.25, the fill runs from 10 to 60, or from
// 160 to 210 when the base is the maximum.
CGUIRect CGUIProgressBar::FillRect() const
{
    const float fLevel = m_kRange.GetLevel();
    const float fLeft = GetCurrentAbsXPos() + m_fBarX;
    const float fTop = GetCurrentAbsYPos() + m_fBarY;
    const bool bFromMax = m_kRange.GetBase() == CGUIRange::BASE_MAX;
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        const float fW = fLevel * m_fBarWidth;
        const float fX = bFromMax ? fLeft + m_fBarWidth - fW : fLeft;
        return CGUIRect(fX, fTop, fX + fW, fTop + m_fBarHeight);
    }
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        const float fH = fLevel * m_fBarHeight;
        const float fY = bFromMax ? fTop + m_fBarHeight - fH : fTop;
        return CGUIRect(fLeft, fY, fLeft + m_fBarWidth, fY + fH);
    }
    return CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
}

// Draws the background over the whole control, then the bar clipped to its own area. The clip is
// what hides the parts of a scrolling pattern that reach beyond the bar.
bool CGUIProgressBar::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    const bool bVertical = m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL;
    const unsigned int uiHalf =
        (bVertical ? rkGfx.GetImgHeight(m_eBackgroundImage) : rkGfx.GetImgWidth(m_eBackgroundImage)) / 2;
    // Leaves a thin strip in the middle to stretch, while the ends keep their shape: an image 32
    // wide gives borders of 15 with 2 pixels between them. The test for 0 keeps the unsigned
    // subtraction from wrapping when the image is missing or a single pixel wide.
    const unsigned int uiBorder = uiHalf == 0 ? 0 : uiHalf - 1;
    rkGfx.BlitImgNinePatch(m_eBackgroundImage,
                           CGUIRect(fX, fY, fX + GetCurrentWidth(), fY + GetCurrentHeight()),
                           bVertical ? uiBorder : 0, bVertical ? uiBorder : 0, bVertical ? 0 : uiBorder,
                           bVertical ? 0 : uiBorder, 255);

    CGUIRect kSaved;
    rkGfx.GetCliprect(kSaved);
    CGUIRect kClip = BarArea();
    if (kSaved.m_bValid)
    {
        // A clip that is already set must still hold, so the bar may only narrow it.
        kClip.InterSect(kSaved);
    }
    rkGfx.SetCliprect(kClip);
    // Only an activity bar with an image and an exact or ping-pong loop scrolls two copies of the
    // pattern. The other loop modes show a growing fill even while the timer runs, and without an
    // image a colour fill is the only choice.
    if (static_cast<int>(m_eForegroundImage) != 0 && m_eProgressBarType != PROGRESSBAR_NORMAL)
    {
        if (m_eProgressBarType == PROGRESSBAR_ACTIVITY &&
            (m_iLoopMode == LOOP_WRAP_PAST || m_iLoopMode == LOOP_TILED))
        {
            DrawTypeNormalBar();
        }
        else
        {
            DrawTypeActivityBar();
        }
    }
    else
    {
        DrawTypeNormalBar();
    }
    // Puts back the state found on entry, as later drawing would otherwise be cut to this bar.
    if (kSaved.m_bValid)
    {
        rkGfx.SetCliprect(kSaved);
    }
    else
    {
        rkGfx.ResetCliprect();
    }
    return true;
}

void CGUIProgressBar::DrawTypeNormalBar()
{
    CGfxWrap& rkGfx = Gfx();
    const CGUIRect kFill = FillRect();
    const float fX = kFill.m_fX1;
    const float fY = kFill.m_fY1;
    const float fW = kFill.m_fX2 - kFill.m_fX1;
    const float fH = kFill.m_fY2 - kFill.m_fY1;
    if (static_cast<int>(m_eForegroundImage) == 0)
    {
        rkGfx.SetForegroundColor(GetForegroundColor());
        rkGfx.FilledRect(kFill);
        return;
    }
    const unsigned int uiIW = rkGfx.GetImgWidth(m_eForegroundImage);
    const unsigned int uiIH = rkGfx.GetImgHeight(m_eForegroundImage);
    if (m_iLoopMode == LOOP_WRAP_PAST)
    {
        // An image that covers the bar in both directions is uncovered piece by piece; a smaller
        // one is stretched over the fill with the nine-patch borders.
        if (static_cast<float>(uiIW) >= m_fBarWidth && static_cast<float>(uiIH) >= m_fBarHeight)
        {
            // The part the fill uncovers, unscaled.
            const unsigned int uiW = TruncateUnsigned(fW);
            const unsigned int uiH = TruncateUnsigned(fH);
            const bool bFromMax = m_kRange.GetBase() == CGUIRange::BASE_MAX;
            // With the base at the maximum, the piece is taken from the far end of the image, so
            // the picture stands still while the fill grows: an image 100 wide with a fill of 30
            // is read from column 70.
            rkGfx.BlitImgExt(m_eForegroundImage, bFromMax ? uiIW - uiW : 0, bFromMax ? uiIH - uiH : 0, uiW,
                             uiH, fX, fY, fW, fH, 255, 0.0f, 0.5f, 0.5f);
        }
        else
        {
            rkGfx.BlitImgNinePatch(m_eForegroundImage, kFill, m_kNinePatch, 255);
        }
    }
    else if (m_iLoopMode == LOOP_TILED)
    {
        CGUIRect kBarClip;
        rkGfx.GetCliprect(kBarClip);
        // Whole tiles are drawn, and the last one usually reaches past the fill. With tiles of 32
        // and a fill of 100, they start at 0, 32, 64 and 96, and the clip leaves 4 pixels of the
        // last.
        rkGfx.SetCliprect(kFill);
        const float fIW = static_cast<float>(uiIW);
        const float fIH = static_cast<float>(uiIH);
        // An image size of 0 would never advance the loop, so it is excluded here.
        if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL && uiIW != 0 && fW >= 0.0f)
        {
            for (float fI = 0.0f; fI <= fW; fI += fIW)
            {
                rkGfx.BlitImgExt(m_eForegroundImage, fX + fI, fY, fIW, fH, true, 255);
            }
        }
        else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL && uiIH != 0 && fH >= 0.0f)
        {
            for (float fJ = 0.0f; fJ <= fH; fJ += fIH)
            {
                rkGfx.BlitImgExt(m_eForegroundImage, fX, fY + fJ, fW, fIH, true, 255);
            }
        }
        rkGfx.SetCliprect(kBarClip);
    }
}

// Draws the pattern twice, one bar length apart, so that together the copies cover the bar at any
// level from 0 to 1. With the left edge at 0, a width of 200 and a level of 0.25, they start at 50
// and -150, and the clip from DoDraw leaves 0 to 200. At levels 0 and 1 the visible picture is the
// same, so wrapping does not show a jump.
void CGUIProgressBar::DrawTypeActivityBar()
{
    CGfxWrap& rkGfx = Gfx();
    const float fLevel = m_kRange.GetLevel();
    const bool bFromMax = m_kRange.GetBase() == CGUIRange::BASE_MAX;
    const float fLeft = GetCurrentAbsXPos() + m_fBarX;
    const float fTop = GetCurrentAbsYPos() + m_fBarY;
    const float fW = RoundHalf(m_fBarWidth);
    const float fH = RoundHalf(m_fBarHeight);
    float fX1 = 0.0f;
    float fY1 = 0.0f;
    float fX2 = 0.0f;
    float fY2 = 0.0f;
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        const float fP = fLeft + (bFromMax ? 1.0f - fLevel : fLevel) * m_fBarWidth;
        fX1 = RoundHalf(fP);
        fX2 = RoundHalf(fP - m_fBarWidth);
        fY1 = fY2 = RoundHalf(fTop);
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        // A rising level moves the pattern up, or down when the base is the maximum.
        const float fP = fTop + (bFromMax ? fLevel : 1.0f - fLevel) * m_fBarHeight;
        fX1 = fX2 = RoundHalf(fLeft);
        fY1 = RoundHalf(fP);
        fY2 = RoundHalf(fP - m_fBarHeight);
    }
    else
    {
        return;
    }
    rkGfx.BlitImgNinePatch(m_eForegroundImage, CGUIRect(fX1, fY1, fX1 + fW, fY1 + fH), m_kNinePatch, 255);
    rkGfx.BlitImgNinePatch(m_eForegroundImage, CGUIRect(fX2, fY2, fX2 + fW, fY2 + fH), m_kNinePatch, 255);
}

// Reads versions 5 to 7. From version 6 the base part comes first and the bar's own fields stand
// between comment tags; in version 5 the base part comes last, without tags. The order of the
// reads is the file format and cannot be changed freely.
void CGUIProgressBar::ReadFromStream()
{
    DeInit();
    // DeInit has given the images back but left the ids, so they are cleared before new ones are
    // read.
    m_eForegroundImage = m_eBackgroundImage = ImageResource_t(0);
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion >= 6)
    {
        CGUIAbstractBar::ReadFromStream();
        rkReader.DeleteCommentTag("GUIProgressBar");
    }
    if (uiVersion >= 7)
    {
        m_eOrientation = rkReader.ReadChoice("Orientation", CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                             CGUICommonEnums::ORIENTATION_VERTICAL);
    }
    m_fBarX = rkReader.ReadFloat("BarX");
    m_fBarY = rkReader.ReadFloat("BarY");
    m_fBarWidth = rkReader.ReadSize("CGUIProgressBar::ReadFromStream:", "BarWidth",
                                    "the bar is drawn wrong or not at all");
    m_fBarHeight = rkReader.ReadSize("CGUIProgressBar::ReadFromStream:", "BarHeight",
                                     "the bar is drawn wrong or not at all");
    const ProgressBarType_t eType =
        rkReader.ReadChoice("ProgressBarType", PROGRESSBAR_NORMAL, PROGRESSBAR_ACTIVITY);
    m_iLoopMode =
        rkReader.ReadChoice("LoopMode", static_cast<int>(LOOP_WRAP_EXACT), static_cast<int>(LOOP_TILED));
    m_eBackgroundImage = rkReader.ReadImageID("ImageBackground");
    m_eForegroundImage = rkReader.ReadImageID("ImageForeground");
    m_kNinePatch.ReadFromStream();
    if (uiVersion >= 7)
    {
        SetColorProperty(0, rkReader.ReadColor("ForegroundColor"));
    }
    else
    {
        // Before version 7 the orientation was a flag at this place, and there was no colour, so
        // the bar keeps the one it has.
        m_eOrientation = rkReader.ReadBool("DrawVertical") ? CGUICommonEnums::ORIENTATION_VERTICAL
                                                           : CGUICommonEnums::ORIENTATION_HORIZONTAL;
    }
    if (uiVersion >= 6)
    {
        rkReader.DeleteCommentTag("/GUIProgressBar");
    }
    else
    {
        CGUIAbstractBar::ReadFromStream();
    }
    // The ids were read straight into the members, so the images are requested here to match the
    // release in DeInit.
    Resources().RequestImageResource(m_eForegroundImage);
    Resources().RequestImageResource(m_eBackgroundImage);
    // Applied last, because it may register the timer callback, which needs the rest of the bar to
    // be in place.
    SetTypeOfProgressBar(eType);
}

// Writes the layout that ReadFromStream expects for the current version. A new or moved field
// needs a higher CLASS_VERSION and a branch in the reader, so that older streams still load.
void CGUIProgressBar::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIProgressBar");
    rkWriter.WriteUInt(m_eOrientation, "Orientation");
    rkWriter.WriteFloat(m_fBarX, "BarX");
    rkWriter.WriteFloat(m_fBarY, "BarY");
    rkWriter.WriteFloat(m_fBarWidth, "BarWidth");
    rkWriter.WriteFloat(m_fBarHeight, "BarHeight");
    rkWriter.WriteInt(static_cast<int>(m_eProgressBarType), "ProgressBarType");
    rkWriter.WriteInt(m_iLoopMode, "LoopMode");
    rkWriter.WriteImageID(m_eBackgroundImage, "ImageBackground");
    rkWriter.WriteImageID(m_eForegroundImage, "ImageForeground");
    m_kNinePatch.WriteToStream();
    // Writes the property itself and not the colour GetForegroundColor returns for it.
    rkWriter.WriteColor(GetColorProperty(0), "ForegroundColor");
    rkWriter.WriteCommentTag("/GUIProgressBar");
    WriteStreamingFooter(bWriteClassID);
}
