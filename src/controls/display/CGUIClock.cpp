/*
 * Shows an analogue clock with three hands, drawn as lines or as rotated images. The time lives in
 * three bytes for hour, minute and second, and m_fTime mirrors it as seconds of the day; each
 * setter updates both. With auto start on, the timer calls DoAnimate, which advances m_fTime and
 * passes it through SetValue, SetTimeInSeconds and SetTime back into the bytes, telling data pool
 * observers on the way. DoDraw derives the angles from the bytes just before painting. The start
 * time is kept apart from the running time and is what gets streamed.
 */
#include "controls/display/CGUIClock.h"

#include "controls/display/DisplayControlSupport.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "resources/CDataPoolConnector.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>

using displaycontrol::Gfx;
using displaycontrol::Registry;

namespace
{
const unsigned int cuiNeedleColor = 0xFFFF0000u;
const unsigned int cuiShadowColor = 0xFF000000u;

// Pads to two places for the time text: 7 becomes "07", while 12 stays "12".
Zt_String TwoDigits(unsigned int uiValue)
{
    return uiValue < 10 ? Zt_String("0") + Zt_String(uiValue) : Zt_String(uiValue);
}
} // namespace

CGUIClock::CGUIClock() : CGUIObject(), CGUIColorPropertyObserver()
{
    // Repeats the defaults that the other constructors hand down their chain, because this one
    // builds the base without parent or geometry and cannot join it. Keep the numbers here and
    // there the same.
    Init(0, 0, 0, cuiNeedleColor, cuiNeedleColor, cuiNeedleColor, 50.0f, 140.0f, 140.0f, 6.0f, 3.0f, 1.0f);
}

// Each shorter constructor adds one group of defaults and delegates to the next longer one: first
// the time, then the colours, the lengths and the widths. Only the longest calls Init, so the
// setup runs once.
CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const ObjectHandle_t& eID)
    : CGUIClock(pkParent, fX, fY, fWidth, fHeight, 0, 0, 0, eID)
{
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const unsigned char& ucHour, const unsigned char& ucMinute,
                     const unsigned char& ucSecond, const ObjectHandle_t& eID)
    : CGUIClock(pkParent, fX, fY, fWidth, fHeight, ucHour, ucMinute, ucSecond, cuiNeedleColor, cuiNeedleColor,
                cuiNeedleColor, eID)
{
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const unsigned char& ucHour, const unsigned char& ucMinute,
                     const unsigned char& ucSecond, const unsigned int& uiHourColor,
                     const unsigned int& uiMinuteColor, const unsigned int& uiSecondColor,
                     const ObjectHandle_t& eID)
    : CGUIClock(pkParent, fX, fY, fWidth, fHeight, ucHour, ucMinute, ucSecond, uiHourColor, uiMinuteColor,
                uiSecondColor, 50.0f, 140.0f, 140.0f, eID)
{
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const unsigned char& ucHour, const unsigned char& ucMinute,
                     const unsigned char& ucSecond, const unsigned int& uiHourColor,
                     const unsigned int& uiMinuteColor, const unsigned int& uiSecondColor,
                     const float& fHourLength, const float& fMinuteLength, const float& fSecondLength,
                     const ObjectHandle_t& eID)
    : CGUIClock(pkParent, fX, fY, fWidth, fHeight, ucHour, ucMinute, ucSecond, uiHourColor, uiMinuteColor,
                uiSecondColor, fHourLength, fMinuteLength, fSecondLength, 6.0f, 3.0f, 1.0f, eID)
{
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const unsigned char& ucHour, const unsigned char& ucMinute,
                     const unsigned char& ucSecond, const unsigned int& uiHourColor,
                     const unsigned int& uiMinuteColor, const unsigned int& uiSecondColor,
                     const float& fHourLength, const float& fMinuteLength, const float& fSecondLength,
                     const float& fHourWidth, const float& fMinuteWidth, const float& fSecondWidth,
                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Init(ucHour, ucMinute, ucSecond, uiHourColor, uiMinuteColor, uiSecondColor, fHourLength, fMinuteLength,
         fSecondLength, fHourWidth, fMinuteWidth, fSecondWidth);
}

CGUIClock::~CGUIClock()
{
    // Frees the images and takes the clock off the timer, which would otherwise keep a pointer to
    // a destroyed object.
    DeInit();
}

void CGUIClock::Init(const unsigned char& ucHour, const unsigned char& ucMinute,
                     const unsigned char& ucSecond, const unsigned int& uiHourColor,
                     const unsigned int& uiMinuteColor, const unsigned int& uiSecondColor,
                     const float& fHourLength, const float& fMinuteLength, const float& fSecondLength,
                     const float& fHourWidth, const float& fMinuteWidth, const float& fSecondWidth)
{
    SetStreamName(Zt_String("GUIClock"));
    // The image members must be zero before anything replaces or frees them, since zero stands for
    // no image.
    m_eBackgroundImage = ImageResource_t(0);
    m_eHourImage = ImageResource_t(0);
    m_eMinuteImage = ImageResource_t(0);
    m_eSecondImage = ImageResource_t(0);
    // Out-of-range input wraps instead of being refused: hour 25 becomes 1 and minute 60 becomes
    // 0. The start time gets the same reduced value as the running time.
    m_ucHour = m_ucStartHour = static_cast<unsigned char>(ucHour % 24);
    m_ucMinute = m_ucStartMinute = static_cast<unsigned char>(ucMinute % 60);
    m_ucSecond = m_ucStartSecond = static_cast<unsigned char>(ucSecond % 60);
    // Has to follow the three bytes, because the seconds are computed from them.
    m_fTime = static_cast<float>(GetTimeInSeconds());
    m_fHourAngle = m_fMinuteAngle = m_fSecondAngle = 0.0f;
    m_fEndX = m_fEndY = 0.0f;
    m_bShowSecondNeedle = true;
    // The colour slots are created here with a literal colour and no property. ReadFromStream only
    // sets them again, so they must exist by then.
    AddColorProperty(INDEX_COLOR_HOUR, false, uiHourColor, GlobalProperty_t(0));
    AddColorProperty(INDEX_COLOR_MINUTE, false, uiMinuteColor, GlobalProperty_t(0));
    AddColorProperty(INDEX_COLOR_SECOND, false, uiSecondColor, GlobalProperty_t(0));
    AddColorProperty(INDEX_COLOR_SHADOW, false, cuiShadowColor, GlobalProperty_t(0));
    m_bShowShadows = false;
    m_bAutoStart = false;
    m_fHourLength = fHourLength;
    m_fMinuteLength = fMinuteLength;
    m_fSecondLength = fSecondLength;
    m_fHourWidth = fHourWidth;
    m_fMinuteWidth = fMinuteWidth;
    m_fSecondWidth = fSecondWidth;
}

void CGUIClock::DeInit()
{
    displaycontrol::FreeImage(m_eBackgroundImage);
    displaycontrol::FreeImage(m_eHourImage);
    displaycontrol::FreeImage(m_eMinuteImage);
    displaycontrol::FreeImage(m_eSecondImage);
    // With the numbers cleared, a second DeInit finds nothing left to free. That happens
    // regularly: ReadFromStream calls it, and the destructor calls it again.
    m_eBackgroundImage = m_eHourImage = m_eMinuteImage = m_eSecondImage = ImageResource_t(0);
    // The timer may not exist, for example while the application is being taken down, so it is
    // asked for only when present.
    if (Registry().HasTimer())
    {
        Registry().GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIClock::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHour,
                          const ImageResource_t& eMinute, const ImageResource_t& eSecond)
{
    // A zero for a hand makes DrawNeedle fall back to a line, and a zero background leaves the
    // background out.
    displaycontrol::ReplaceImage(m_eBackgroundImage, eBackground);
    displaycontrol::ReplaceImage(m_eHourImage, eHour);
    displaycontrol::ReplaceImage(m_eMinuteImage, eMinute);
    displaycontrol::ReplaceImage(m_eSecondImage, eSecond);
    InvalidateArea();
}

void CGUIClock::GetImages(ImageResource_t& reBackground, ImageResource_t& reHour, ImageResource_t& reMinute,
                          ImageResource_t& reSecond) const
{
    reBackground = m_eBackgroundImage;
    reHour = m_eHourImage;
    reMinute = m_eMinuteImage;
    reSecond = m_eSecondImage;
}

void CGUIClock::SetStandardImages()
{
    const ImageResource_t eNone = ImageResource_t(0);
    // The standard look has no images at all: three lines on whatever lies behind the control.
    SetImages(eNone, eNone, eNone, eNone);
}

void CGUIClock::SetHour(const unsigned char& ucHour)
{
    m_ucHour = static_cast<unsigned char>(ucHour % 24);
    // Without this, the next tick would continue from the old m_fTime and undo the change. The
    // start time stays as it was, so setting the clock does not alter what is saved.
    m_fTime = static_cast<float>(GetTimeInSeconds());
    InvalidateArea();
}

void CGUIClock::SetMinute(const unsigned char& ucMinute)
{
    m_ucMinute = static_cast<unsigned char>(ucMinute % 60);
    m_fTime = static_cast<float>(GetTimeInSeconds());
    InvalidateArea();
}

void CGUIClock::SetSecond(const unsigned char& ucSecond)
{
    m_ucSecond = static_cast<unsigned char>(ucSecond % 60);
    m_fTime = static_cast<float>(GetTimeInSeconds());
    InvalidateArea();
}

// Goes through the three setters so that each part is wrapped on its own. m_fTime is right after
// the last of them, when all three bytes are new. Observers are not told here; that is done in
// SetValue.
void CGUIClock::SetTime(const unsigned char& ucHour, const unsigned char& ucMinute,
                        const unsigned char& ucSecond)
{
    SetHour(ucHour);
    SetMinute(ucMinute);
    SetSecond(ucSecond);
}

void CGUIClock::SetTimeInSeconds(const unsigned int& uiSeconds)
{
    // Whole days are dropped first, so that the hour is at most 23 and fits the byte it is cast
    // to. For example 90061 leaves 3661, which is 1 hour, 1 minute and 1 second: 01:01:01.
    const unsigned int uiDay = uiSeconds % 86400;
    SetTime(static_cast<unsigned char>(uiDay / 3600), static_cast<unsigned char>(uiDay / 60 % 60),
            static_cast<unsigned char>(uiDay % 60));
}

void CGUIClock::GetTime(unsigned char& rucHour, unsigned char& rucMinute, unsigned char& rucSecond) const
{
    rucHour = m_ucHour;
    rucMinute = m_ucMinute;
    rucSecond = m_ucSecond;
}

unsigned int CGUIClock::GetTimeInSeconds() const
{
    // Ranges from 0 to 86399, since the setters keep the bytes within a day. A float holds each of
    // these whole numbers exactly, so the copies in m_fTime lose nothing.
    return m_ucHour * 3600u + m_ucMinute * 60u + m_ucSecond;
}

void CGUIClock::SetAutoStart(const bool& bAutoStart)
{
    CGUITimer& rkTimer = Registry().GetTimer();
    // Removing first covers both cases: switching off, and switching on twice, which would
    // otherwise register the clock a second time and could make it run at double speed.
    rkTimer.RemoveAnimationCallback(this);
    m_bAutoStart = bAutoStart;
    if (bAutoStart)
    {
        // The clock starts running at once, not only after the next load.
        rkTimer.AddAnimationCallback(TICK_INTERVAL, this);
    }
}

float CGUIClock::GetHourAngle() const
{
    // Each hour is 30 degrees and each minute moves the hand half a degree further: 3:30 gives 90
    // + 15 = 105. Hours from 12 on go past a full turn, 15:30 giving 465, which points the same
    // way as 105.
    return 30.0f * static_cast<float>(m_ucHour) + 0.5f * static_cast<float>(m_ucMinute);
}

float CGUIClock::GetMinuteAngle() const
{
    // Six degrees per minute plus a tenth per second, so the hand creeps between the marks: 30
    // minutes and 30 seconds give 180 + 3 = 183.
    return 6.0f * static_cast<float>(m_ucMinute) + 0.1f * static_cast<float>(m_ucSecond);
}

float CGUIClock::GetSecondAngle() const
{
    return 6.0f * static_cast<float>(m_ucSecond);
}

// The angles are derived values. DoDraw refreshes them on each pass, so the setters need not keep
// them up to date.
void CGUIClock::RecalculateAngles()
{
    m_fHourAngle = GetHourAngle();
    m_fMinuteAngle = GetMinuteAngle();
    m_fSecondAngle = GetSecondAngle();
}

void CGUIClock::DoAnimate(const float& fFactor)
{
    // The factor is added as seconds. At 86399 a step of 1 gives 86400, which SetTimeInSeconds
    // reduces to 0; the setters then write 0 back to m_fTime, so the clock passes midnight and the
    // number does not keep growing.
    m_fTime += fFactor;
    SetValue(CGUIValue(static_cast<double>(m_fTime)));
    InvalidateArea();
}

bool CGUIClock::SetValue(const CGUIValue& kValue)
{
    // Takes the value as seconds of the day, but reports the time to observers as text such as
    // "07:05:09". The text is built after the time is set, so it shows the wrapped time and not
    // the raw input.
    SetTimeInSeconds(kValue.ToUInt());
    const Zt_String kText = TwoDigits(m_ucHour) + ":" + TwoDigits(m_ucMinute) + ":" + TwoDigits(m_ucSecond);
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(CGUIValue(kText, CGUIValue::TYPE_STRING), this, 0, 0);
    }
    return true;
}

void CGUIClock::CalculateEndpoint(const float& fAngle, const float& fLength)
{
    // The clock counts from the top while cosine and sine count from the horizontal axis, hence
    // the added quarter turn; the constant is pi / 180. DrawNeedle subtracts the result from the
    // centre: angle 0 gives (0, length) and a tip straight above, angle 90 gives (-length, 0) and
    // a tip to the right.
    const float fRadians = (fAngle + 90.0f) * 0.017453292f;
    // The result goes into members that all hands share, so it holds only until the next hand is
    // drawn.
    m_fEndX = std::cos(fRadians) * fLength;
    m_fEndY = std::sin(fRadians) * fLength;
}

void CGUIClock::DrawNeedle(const float& fAngle, const float& fWidth, const float& fLength,
                           const unsigned int& uiColor, const unsigned int& uiShadowColor,
                           const ImageResource_t& eImage)
{
    CGfxWrap& rkGfx = Gfx();
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    const float fW = GetCurrentWidth();
    const float fH = GetCurrentHeight();
    // An image replaces the line completely: length, width, colours and shadow are not used for
    // it.
    if (eImage != ImageResource_t(0))
    {
        const unsigned int uiIW = rkGfx.GetImgWidth(eImage);
        const unsigned int uiIH = rkGfx.GetImgHeight(eImage);
        const float fIW = static_cast<float>(uiIW);
        const float fIH = static_cast<float>(uiIH);
        // The image keeps its own size and is centred in the control: 40 wide in a control of 200,
        // it starts 80 from the left. It turns about its own middle, so the picture needs the
        // pivot of the hand at its centre. The angle gets the same quarter turn as the line.
        rkGfx.BlitImgExt(eImage, 0, 0, uiIW, uiIH, fX + (fW - fIW) * 0.5f, fY + (fH - fIH) * 0.5f, fIW, fIH,
                         255, fAngle + 90.0f, 0.5f, 0.5f);
        return;
    }
    const float fCX = fX + 0.5f * fW;
    const float fCY = fY + 0.5f * fH;
    CalculateEndpoint(fAngle, fLength);
    rkGfx.SetLineWidth(fWidth);
    if (m_bShowShadows)
    {
        // The shadow is drawn first so that the hand covers it where they overlap. It is shifted
        // down by the line width, so a hand 6 wide has its shadow 6 lower.
        rkGfx.SetForegroundColor(uiShadowColor);
        rkGfx.Line(fCX, fCY + fWidth, fCX - m_fEndX, fCY - m_fEndY + fWidth);
    }
    rkGfx.SetForegroundColor(uiColor);
    rkGfx.Line(fCX, fCY, fCX - m_fEndX, fCY - m_fEndY);
}

bool CGUIClock::DoDraw()
{
    RecalculateAngles();
    if (m_eBackgroundImage != ImageResource_t(0))
    {
        // Unlike the hand images, the background is stretched to the size of the control.
        Gfx().BlitImgExt(m_eBackgroundImage, GetCurrentAbsXPos(), GetCurrentAbsYPos(), GetCurrentWidth(),
                         GetCurrentHeight(), true, 255);
    }
    const unsigned int uiShadow = GetShadowColor();
    // The drawing order decides what lies on top: the hour hand at the bottom, then the minute
    // hand, then the second hand.
    DrawNeedle(m_fHourAngle, m_fHourWidth, m_fHourLength, GetHourNeedleColor(), uiShadow, m_eHourImage);
    DrawNeedle(m_fMinuteAngle, m_fMinuteWidth, m_fMinuteLength, GetMinuteNeedleColor(), uiShadow,
               m_eMinuteImage);
    if (m_bShowSecondNeedle)
    {
        DrawNeedle(m_fSecondAngle, m_fSecondWidth, m_fSecondLength, GetSecondNeedleColor(), uiShadow,
                   m_eSecondImage);
    }
    return true;
}

void CGUIClock::ReadFromStream()
{
    // Releases the old images and the timer entry before new ones are read, so that loading into a
    // clock already in use neither keeps its old images nor registers it twice.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Version 1 holds the colours as plain hexadecimal numbers.
    auto ReadColor = [&rkReader, uiVersion](const char* pcTag)
    {
        return uiVersion == 1 ? ColorValue_t(ColorValue_t::COLOR_LITERAL, rkReader.ReadHex(pcTag))
                              : rkReader.ReadColor(pcTag);
    };
    rkReader.DeleteCommentTag("GUIClock");
    // The reads from here on must keep the order in which WriteToStream writes; a new field has to
    // go in at the same place in both.
    m_ucStartHour = static_cast<unsigned char>(rkReader.ReadUByte("StartHours") % 24);
    m_ucStartMinute = static_cast<unsigned char>(rkReader.ReadUByte("StartMinutes") % 60);
    m_ucStartSecond = static_cast<unsigned char>(rkReader.ReadUByte("StartSeconds") % 60);
    // The image numbers wait in locals until everything is read. The members stay zero after
    // DeInit and are set together by SetImages.
    const ImageResource_t eBackground = rkReader.ReadImageID("ImageIDBackground");
    const ImageResource_t eHour = rkReader.ReadImageID("ImageIDHourHandle");
    SetColorProperty(INDEX_COLOR_HOUR, ReadColor("HourNeedleColor"));
    // The tip is computed by multiplying with the length, so a negative one would turn the hand by
    // half a circle. The last text names that consequence for the reader's message.
    m_fHourLength = rkReader.ReadSize("CGUIClock::ReadFromStream:", "HourNeedleLength",
                                      "the hour hand points the opposite way: a wrong time");
    m_fHourWidth = rkReader.ReadSize("CGUIClock::ReadFromStream:", "HourNeedleWidth",
                                     "the hour hand is drawn wrong or not at all");
    const ImageResource_t eMinute = rkReader.ReadImageID("ImageIDMinuteHandle");
    SetColorProperty(INDEX_COLOR_MINUTE, ReadColor("MinuteNeedleColor"));
    m_fMinuteLength = rkReader.ReadSize("CGUIClock::ReadFromStream:", "MinuteNeedleLength",
                                        "the minute hand points the opposite way: a wrong time");
    m_fMinuteWidth = rkReader.ReadSize("CGUIClock::ReadFromStream:", "MinuteNeedleWidth",
                                       "the minute hand is drawn wrong or not at all");
    const ImageResource_t eSecond = rkReader.ReadImageID("ImageIDSecondHandle");
    SetColorProperty(INDEX_COLOR_SECOND, ReadColor("SecondNeedleColor"));
    m_fSecondLength = rkReader.ReadSize("CGUIClock::ReadFromStream:", "SecondNeedleLength",
                                        "the second hand points the opposite way: a wrong time");
    m_fSecondWidth = rkReader.ReadSize("CGUIClock::ReadFromStream:", "SecondNeedleWidth",
                                       "the second hand is drawn wrong or not at all");
    m_bShowSecondNeedle = rkReader.ReadBool("ShowSecondHandle");
    m_bShowShadows = rkReader.ReadBool("Shadows");
    SetColorProperty(INDEX_COLOR_SHADOW, ReadColor("ShadowColor"));
    m_bAutoStart = rkReader.ReadBool("AutoStart");
    rkReader.DeleteCommentTag("/GUIClock");
    SetImages(eBackground, eHour, eMinute, eSecond);
    // The running time starts at the loaded start time, and only then can m_fTime be computed from
    // it.
    m_ucHour = m_ucStartHour;
    m_ucMinute = m_ucStartMinute;
    m_ucSecond = m_ucStartSecond;
    m_fTime = static_cast<float>(GetTimeInSeconds());
    if (m_bAutoStart)
    {
        // Registers directly instead of through SetAutoStart, because DeInit has already removed
        // any earlier entry.
        Registry().GetTimer().AddAnimationCallback(TICK_INTERVAL, this);
    }
    InvalidateArea();
}

void CGUIClock::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The class number belongs to the header just written for the clock, so the base part goes out
    // without one of its own.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIClock");
    // Writes the start time and not the time on display, so saving a running clock does not change
    // where it begins after loading.
    rkWriter.WriteUByte(m_ucStartHour, "StartHours");
    rkWriter.WriteUByte(m_ucStartMinute, "StartMinutes");
    rkWriter.WriteUByte(m_ucStartSecond, "StartSeconds");
    rkWriter.WriteImageID(m_eBackgroundImage, "ImageIDBackground");
    rkWriter.WriteImageID(m_eHourImage, "ImageIDHourHandle");
    // Colours are written as properties, the layout of the current class version. A clock loaded
    // from version 1 is thus saved in the newer form.
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_HOUR), "HourNeedleColor");
    rkWriter.WriteFloat(m_fHourLength, "HourNeedleLength");
    rkWriter.WriteFloat(m_fHourWidth, "HourNeedleWidth");
    rkWriter.WriteImageID(m_eMinuteImage, "ImageIDMinuteHandle");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_MINUTE), "MinuteNeedleColor");
    rkWriter.WriteFloat(m_fMinuteLength, "MinuteNeedleLength");
    rkWriter.WriteFloat(m_fMinuteWidth, "MinuteNeedleWidth");
    rkWriter.WriteImageID(m_eSecondImage, "ImageIDSecondHandle");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SECOND), "SecondNeedleColor");
    rkWriter.WriteFloat(m_fSecondLength, "SecondNeedleLength");
    rkWriter.WriteFloat(m_fSecondWidth, "SecondNeedleWidth");
    rkWriter.WriteBool(m_bShowSecondNeedle, "ShowSecondHandle");
    rkWriter.WriteBool(m_bShowShadows, "Shadows");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SHADOW), "ShadowColor");
    rkWriter.WriteBool(m_bAutoStart, "AutoStart");
    rkWriter.WriteCommentTag("/GUIClock");
    WriteStreamingFooter(bWriteClassID);
}
