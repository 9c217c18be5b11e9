/*
 * Ties a slider and two end buttons to an object that they scroll. CreateChildObjects builds the
 * three parts, or ReadFromStream finds them among the streamed children, and both register the bar
 * as an observer of the slider. Button presses and SetValue change only the slider's value; the
 * change comes back through OnNotification, which moves the scrolled object by the difference from
 * m_iLastValue. That field therefore has to match the value at which the object currently stands.
 * RecalculateScrollingRange fits the range to the object and then resizes slider and knob.
 */
#include "controls/containers/CGUIScrollBar.h"

#include "controls/NeededChildren.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "core/SaturatingCast.h"
#include "dynamics/layouters/CGUILayouterAnchor.h"
#include "dynamics/layouters/LayouterGeometry.h"
#include "resources/CDataPoolConnector.h"
#include "zt/CGUIException.h"

#include <algorithm>
#include <cmath>

using GUIServices::LogError;
using GUIServices::Registry;

namespace
{
// How the parts of one orientation are anchored, framed and drawn.
struct OrientationLook_t
{
    unsigned char ucUpLeftAnchors;
    unsigned char ucDownRightAnchors;
    CGUINinePatch kSliderBorders;
    int iSliderBackground;
    int iKnob;
    int iUpLeftImage;
    int iDownRightImage;
};

// Entry 0 must stay horizontal and entry 1 vertical, since CreateChildObjects picks by that index.
// The last four numbers of an entry are the images of the slider background, the knob, the up or
// left button and the down or right button.
const OrientationLook_t akLooks[2] = {
    // Horizontal.
    {CGUILayouterAnchor::ANCHOR_TOP | CGUILayouterAnchor::ANCHOR_BOTTOM | CGUILayouterAnchor::ANCHOR_LEFT,
     CGUILayouterAnchor::ANCHOR_TOP | CGUILayouterAnchor::ANCHOR_BOTTOM | CGUILayouterAnchor::ANCHOR_RIGHT,
     CGUINinePatch(2, 2, 0, 0), -55, -54, -59, -58},
    // Vertical.
    {CGUILayouterAnchor::ANCHOR_TOP | CGUILayouterAnchor::ANCHOR_LEFT | CGUILayouterAnchor::ANCHOR_RIGHT,
     CGUILayouterAnchor::ANCHOR_BOTTOM | CGUILayouterAnchor::ANCHOR_LEFT | CGUILayouterAnchor::ANCHOR_RIGHT,
     CGUINinePatch(0, 0, 2, 2), -53, -52, -57, -56},
};

void SetButtonImage(CGUIButton* pkButton, int iImage)
{
    const ImageResource_t eImage = static_cast<ImageResource_t>(iImage);
    pkButton->SetNinePatch(CGUINinePatch(5, 5, 5, 5));
    // One image fills all five slots, so the button does not change its look with its state.
    pkButton->SetImages(eImage, eImage, eImage, eImage, eImage);
}

// The axis along the bar: x and width for a horizontal one, y and height for a vertical one.
struct Along_t
{
    // Member pointers let the layout and scrolling code be written once for both orientations.
    layouter::Setter_t pfnSetPosition;
    layouter::Setter_t pfnSetSize;
    float (CGUIObject::*pfnPosition)() const;
    float (CGUIObject::*pfnSize)() const;
};

Along_t AlongBar(bool bVertical)
{
    // For a vertical bar, calling pfnSize on an object runs GetHeight and pfnSetPosition runs
    // SetRelYPos; for a horizontal one they run GetWidth and SetRelXPos.
    return bVertical ? Along_t{&CGUIObject::SetRelYPos, &CGUIObject::SetHeight, &CGUIObject::GetRelYPos,
                               &CGUIObject::GetHeight}
                     : Along_t{&CGUIObject::SetRelXPos, &CGUIObject::SetWidth, &CGUIObject::GetRelXPos,
                               &CGUIObject::GetWidth};
}
} // namespace

CGUIScrollBar::CGUIScrollBar() : CGUICompositeObject(), CGUIObserver()
{
    Init();
}

CGUIScrollBar::CGUIScrollBar(CGUICompositeObject* pkParent, CGUIObject* pkScrolledObject,
                             const unsigned int& uiCount, const CGUIRange::Base_t& eBase,
                             const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, 0.0f, 0.0f, BUTTON_SIZE, BUTTON_SIZE, eID), CGUIObserver()
{
    // Must come before the children are created: Init clears the part pointers through DeInit, so
    // a later call would lose them.
    Init();
    CreateChildObjects(uiCount, eBase, eOrientation);
    // Until this call there is neither an object nor an ID, so a notification during the setup of
    // the parts moves nothing.
    SetScrolledObject(pkScrolledObject);
    if (m_pkSlider != nullptr)
    {
        CGUIRange& rkRange = m_pkSlider->GetRange();
        // The range is changed directly, without going through the slider, so each change is
        // followed by CheckForValueChange to let the slider catch up.
        rkRange.SetExtremeLevelsAreAlwaysValid(true);
        m_pkSlider->CheckForValueChange();
        rkRange.SetRange(0, rkRange.GetMaxValue());
        m_pkSlider->CheckForValueChange();
        m_pkSlider->SetSliderTrackDistance(0.0f);
    }
}

CGUIScrollBar::~CGUIScrollBar()
{
    DeInit();
}

void CGUIScrollBar::Init()
{
    // DeInit also gives the pointers, the last value and the object ID their starting values; what
    // follows sets the rest.
    DeInit();
    m_uiScrollInterval = 40;
    m_bDirection = false;
    m_bStretchImages = true;
    SetStreamName(Zt_String("GUIScrollBar"));
}

// Forgets the parts without deleting them. The scroll interval, the direction and m_bStretchImages
// keep their values, and ReadFromStream still uses m_bStretchImages after calling this.
void CGUIScrollBar::DeInit()
{
    m_iLastValue = 0;
    m_pkScrolledObject = nullptr;
    m_pkSlider = nullptr;
    m_pkUpLeftButton = nullptr;
    m_pkDownRightButton = nullptr;
    m_eScrolledObjectID = ObjectHandle_t(0);
}

void CGUIScrollBar::CreateChildObjects(const unsigned int& uiCount, const CGUIRange::Base_t& eBase,
                                       const CGUICommonEnums::Orientation_t& eOrientation)
{
    // The slider takes this count as an int. Without the limit, 4000000000 would turn negative in
    // a 32-bit int; with it, the count stops at INT_MAX.
    const int iCount = static_cast<int>(std::min(uiCount, static_cast<unsigned int>(INT_MAX)));
    // Slider, up or left button, down or right button: this order of creation matters, because
    // ReadFromStream looks for them as children 0, 1 and 2.
    m_pkSlider = new CGUISlider(this, 0.0f, 0.0f, BUTTON_SIZE, BUTTON_SIZE, 0, 0, iCount, uiCount, eBase,
                                eOrientation, ObjectHandle_t(0));
    m_pkSlider->SetStretchImages(true);
    // This registration is what carries slider changes to OnNotification, and so to the scrolled
    // object.
    m_pkSlider->GetDataPoolConnector()->AddObserver(this);
    // The buttons get an empty command because the bar handles their presses itself in
    // DoButtonDown and DoClick.
    const NSmartPtr::SharedPtr<CGUICommand> spNoCommand;
    m_pkUpLeftButton = new CGUIButton(this, 0.0f, 0.0f, BUTTON_SIZE, BUTTON_SIZE, Zt_String(""), spNoCommand,
                                      ObjectHandle_t(0));
    m_pkDownRightButton = new CGUIButton(this, 0.0f, 0.0f, BUTTON_SIZE, BUTTON_SIZE, Zt_String(""),
                                         spNoCommand, ObjectHandle_t(0));
    // Sets the starting point for the first difference; with another number here, the first
    // notification would shift the object too far or too little.
    m_iLastValue = m_pkSlider->GetRange().GetValue();
    SetFocussable(false, false);

    (new CGUILayouterAnchor(m_pkSlider))->SetAnchors(true, true, true, true);
    CGUILayouterAnchor* pkUpLeftAnchor = new CGUILayouterAnchor(m_pkUpLeftButton);
    CGUILayouterAnchor* pkDownRightAnchor = new CGUILayouterAnchor(m_pkDownRightButton);
    if (eOrientation != CGUICommonEnums::ORIENTATION_HORIZONTAL &&
        eOrientation != CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        // The three parts already exist and stay in place, but the button anchors, sizes and
        // images are skipped.
        LogError("CGUIScrollBar:  Illegal orientation value supplied. Ignored. \n");
        return;
    }
    const bool bVertical = eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL;
    const OrientationLook_t& rkLook = akLooks[bVertical ? 1 : 0];
    pkUpLeftAnchor->SetAnchors(rkLook.ucUpLeftAnchors);
    pkDownRightAnchor->SetAnchors(rkLook.ucDownRightAnchors);
    if (GetParent() != nullptr)
    {
        if (bVertical)
        {
            SetHeight(GetParent()->GetHeight());
        }
        else
        {
            SetWidth(GetParent()->GetWidth());
        }
    }
    m_pkSlider->SetNinePatch(rkLook.kSliderBorders);
    // Square buttons with the bar's thickness at both ends.
    const float fThickness = bVertical ? GetWidth() : GetHeight();
    const float fLength = bVertical ? GetHeight() : GetWidth();
    m_pkUpLeftButton->SetRelXPos(0.0f);
    m_pkUpLeftButton->SetRelYPos(0.0f);
    // The far button starts one thickness before the end: a vertical bar 20 wide and 200 high gets
    // 20 by 20 buttons, the lower one at y = 180.
    m_pkDownRightButton->SetRelXPos(bVertical ? 0.0f : fLength - fThickness);
    m_pkDownRightButton->SetRelYPos(bVertical ? fLength - fThickness : 0.0f);
    for (CGUIButton* pkButton : {m_pkUpLeftButton, m_pkDownRightButton})
    {
        pkButton->SetWidth(fThickness);
        pkButton->SetHeight(fThickness);
    }

    // The slider covers the whole bar here, including the space under the buttons; AdaptSliderSize
    // is what shortens it to the gap between them.
    m_pkSlider->SetHeight(GetHeight());
    m_pkSlider->SetWidth(GetWidth());
    const ImageResource_t eKnob = static_cast<ImageResource_t>(rkLook.iKnob);
    m_pkSlider->SetImages(static_cast<ImageResource_t>(rkLook.iSliderBackground), eKnob, eKnob, eKnob,
                          ImageResource_t(0));
    SetButtonImage(m_pkUpLeftButton, rkLook.iUpLeftImage);
    SetButtonImage(m_pkDownRightButton, rkLook.iDownRightImage);
}

void CGUIScrollBar::SetScrolledObject(CGUIObject* pkObject)
{
    m_pkScrolledObject = pkObject;
    // The ID is kept beside the pointer so that it can be streamed and used to look the object up
    // later. A null object leaves the previous ID in place.
    if (pkObject != nullptr)
    {
        m_eScrolledObjectID = pkObject->GetObjectID();
    }
}

CGUIRange& CGUIScrollBar::GetRange()
{
    if (m_pkSlider == nullptr)
    {
        LogError("CGUIScrollBar::GetRange: Slider pointer is null!\n");
        // The method returns a reference, so it has no null to hand back when the slider is
        // missing.
        throw CGUIException();
    }
    return m_pkSlider->GetRange();
}

void CGUIScrollBar::SetScrollSpeed(const unsigned int& uiSpeed) const
{
    if (m_pkSlider != nullptr)
    {
        m_pkSlider->SetAnimationSpeed(uiSpeed);
    }
}

unsigned int CGUIScrollBar::GetScrollSpeed() const
{
    return m_pkSlider != nullptr ? m_pkSlider->GetAnimationSpeed() : 0u;
}

bool CGUIScrollBar::SetValue(const CGUIValue& kValue)
{
    // With a slider, the value takes the usual way through it and returns as a notification.
    // Without one, the bar's own observers receive the value directly, not reduced to an int.
    if (m_pkSlider != nullptr)
    {
        m_pkSlider->SetValue(CGUIValue(kValue.ToInt()));
    }
    else if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(kValue, this, 0, 0);
    }
    return true;
}

void CGUIScrollBar::HideButtons(const bool& bHide)
{
    // Only the visibility changes here. Call AdaptSliderSize afterwards to let the slider take
    // over or give back the space.
    for (CGUIButton* pkButton : {m_pkUpLeftButton, m_pkDownRightButton})
    {
        if (pkButton != nullptr)
        {
            pkButton->SetInvisible(bHide);
        }
    }
}

void CGUIScrollBar::AdaptSliderSize()
{
    if (m_pkSlider == nullptr || m_pkUpLeftButton == nullptr || m_pkDownRightButton == nullptr)
    {
        return;
    }
    const Along_t kAlong = AlongBar(m_pkSlider->GetOrientation() == CGUICommonEnums::ORIENTATION_VERTICAL);
    const float fBarLength = (this->*kAlong.pfnSize)();
    // One hidden button counts as both being hidden: the slider then starts at 0 and takes the
    // full length.
    if (m_pkUpLeftButton->IsInvisible() || m_pkDownRightButton->IsInvisible())
    {
        layouter::SetIfFinite(m_pkSlider, kAlong.pfnSetPosition, 0.0f);
        layouter::SetIfFinite(m_pkSlider, kAlong.pfnSetSize, fBarLength);
        return;
    }
    const float fUpLeftLength = (m_pkUpLeftButton->*kAlong.pfnSize)();
    const float fStart = (m_pkUpLeftButton->*kAlong.pfnPosition)() + fUpLeftLength;
    // A bar of 200 with buttons of 20 leaves a slider of 160 that starts at 20. A bar of 30 would
    // leave -10, which becomes 0.
    const float fLength =
        std::max(0.0f, fBarLength - fUpLeftLength - (m_pkDownRightButton->*kAlong.pfnSize)());
    // Both results are checked before the first setter runs, so a bad number does not leave the
    // parts half moved.
    if (!std::isfinite(fStart) || !std::isfinite(fLength))
    {
        return;
    }
    layouter::SetIfFinite(m_pkSlider, kAlong.pfnSetPosition, fStart);
    layouter::SetIfFinite(m_pkSlider, kAlong.pfnSetSize, fLength);
    // The button is placed at the slider's end, not at the bar's edge, so the two touch even when
    // the bar is too short for both buttons.
    layouter::SetIfFinite(m_pkDownRightButton, kAlong.pfnSetPosition, fStart + fLength);
}

void CGUIScrollBar::AdaptKnobSize()
{
    if (m_pkSlider == nullptr)
    {
        return;
    }
    const bool bVertical = m_pkSlider->GetOrientation() == CGUICommonEnums::ORIENTATION_VERTICAL;
    const float fLength = (m_pkSlider->*AlongBar(bVertical).pfnSize)();
    const CGUIRange& rkRange = m_pkSlider->GetRange();
    // The range is the part that does not fit, so adding the slider's length gives the whole. The
    // subtraction is done in double because the distance between two ints can exceed the int
    // range.
    const float fTotal =
        static_cast<float>(static_cast<double>(rkRange.GetMaxValue()) - rkRange.GetMinValue()) + fLength;
    // The knob takes the same share of the slider as the visible part has of the whole: length 160
    // and range 0 to 480 give 160 * 160 / 640 = 40. An empty range gives a knob of full length,
    // and the zero test avoids dividing by zero.
    const float fKnob = fTotal == 0.0f ? 0.0f : fLength * fLength / fTotal;
    if (!std::isfinite(fKnob))
    {
        return;
    }
    if (bVertical)
    {
        m_pkSlider->SetKnobSizeVertical(fKnob);
    }
    else
    {
        m_pkSlider->SetKnobSizeHorizontal(fKnob);
    }
}

void CGUIScrollBar::RecalculateScrollingRange(float fVisibleExtent)
{
    CGUIObject* pkScrolled = m_pkScrolledObject.Get();
    if (pkScrolled == nullptr || m_pkSlider == nullptr || !std::isfinite(fVisibleExtent))
    {
        return;
    }
    // Remembered because the object is scrolled back to 0 for measuring and has to return
    // afterwards.
    const int iValue = m_pkSlider->GetRange().GetValue();
    // Unscrolled, the object shows how far it reaches.
    SetValue(CGUIValue(0));
    // Setting the value notifies observers, which may end the object's life, so the pointer is
    // fetched and tested again.
    pkScrolled = m_pkScrolledObject.Get();
    if (pkScrolled == nullptr)
    {
        return;
    }
    const Along_t kAlong = AlongBar(m_pkSlider->GetOrientation() == CGUICommonEnums::ORIENTATION_VERTICAL);
    // An object 500 high at y = 10 in a visible extent of 300 reaches 500 - 300 + 10 = 210 too
    // far, which becomes the end of the range.
    const float fExtent =
        (pkScrolled->*kAlong.pfnSize)() - fVisibleExtent + (pkScrolled->*kAlong.pfnPosition)();
    // The old value is restored before the range changes, so the object is back in its scrolled
    // place when the new limits are applied.
    SetValue(CGUIValue(iValue));
    // An object that fits gives the range 0 to 0, and a huge extent is held at the int limit.
    m_pkSlider->GetRange().SetRange(0, fExtent > 0.0f ? SaturateToInt(fExtent) : 0);
    m_pkSlider->CheckForValueChange();
    // The slider comes first, because the knob is computed from the slider's length.
    AdaptSliderSize();
    AdaptKnobSize();
}

void CGUIScrollBar::OnNotification(const CGUIValue& kValue, const CGUIObject* /*pkSource*/,
                                   unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    const int iValue = kValue.ToInt();
    // After reading a stream only the ID is known, so the object is looked up when a value first
    // arrives, and again as long as it is not found.
    if (m_pkScrolledObject.Get() == nullptr && m_eScrolledObjectID != ObjectHandle_t(0) &&
        CGUI::ms_pkInstance != nullptr)
    {
        m_pkScrolledObject = CGUI::ms_pkInstance->GetObjectByID(m_eScrolledObjectID, false);
    }
    CGUIObject* pkScrolled = m_pkScrolledObject.Get();
    // Wide arithmetic: values from a file may lie at both ends of the int range.
    const long long llDelta = static_cast<long long>(iValue) - m_iLastValue;
    // The object moves against the value: going from 10 to 25 lowers its position by 15, so later
    // content comes into view.
    if (llDelta != 0 && pkScrolled != nullptr)
    {
        // Without a slider there is no orientation to ask, and the horizontal axis is used.
        const Along_t kAlong = AlongBar(m_pkSlider != nullptr && m_pkSlider->GetOrientation() ==
                                                                     CGUICommonEnums::ORIENTATION_VERTICAL);
        (pkScrolled->*kAlong.pfnSetPosition)((pkScrolled->*kAlong.pfnPosition)() -
                                             static_cast<float>(llDelta));
        pkScrolled->InvalidateArea();
    }
    // Stored even if nothing was moved, so an object found later does not jump by all the changes
    // it missed.
    m_iLastValue = iValue;
}

void CGUIScrollBar::Step(bool bDownRight)
{
    // Signed and wide, so that stepping back by 10 from 5 gives -5 and does not wrap; StepTowards
    // receives this target together with the range it belongs to.
    const long long llSpeed = GetScrollSpeed();
    const long long llTarget = bDownRight ? m_iLastValue + llSpeed : m_iLastValue - llSpeed;
    // The slider is not tested here: DoAnimate and DoClick check it before they call.
    m_pkSlider->SetValue(CGUIValue(m_pkSlider->GetRange().StepTowards(llTarget)));
}

bool CGUIScrollBar::DoButtonDown(const float& /*fX*/, const float& /*fY*/)
{
    const CGUIObject* pkPressed = Registry().GetEventHandler().GetPressedObject();
    // Without the null test, having no pressed object would match a button that was removed, since
    // its pointer is null too.
    if (pkPressed == nullptr || (pkPressed != m_pkUpLeftButton && pkPressed != m_pkDownRightButton))
    {
        return false;
    }
    // Kept for DoAnimate, which is not told which button is being held.
    m_bDirection = pkPressed == m_pkDownRightButton;
    Registry().GetTimer().AddAnimationCallback(m_uiScrollInterval, this);
    return true;
}

void CGUIScrollBar::DoAnimate(const float& /*fFactor*/)
{
    // The slider can be removed while the timer callback is still registered.
    if (m_pkSlider == nullptr)
    {
        return;
    }
    Step(m_bDirection);
    InvalidateArea();
}

bool CGUIScrollBar::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    // With all three parts present, a null pressed object cannot match a button in the comparisons
    // that follow.
    if (m_pkSlider == nullptr || m_pkUpLeftButton == nullptr || m_pkDownRightButton == nullptr)
    {
        return false;
    }
    const CGUIObject* pkPressed = Registry().GetEventHandler().GetPressedObject();
    if (pkPressed == m_pkUpLeftButton)
    {
        Step(false);
    }
    else if (pkPressed == m_pkDownRightButton)
    {
        Step(true);
    }
    else
    {
        return false;
    }
    // The click ends the hold that DoButtonDown began; without this the bar would go on stepping
    // after the release.
    Registry().GetTimer().RemoveAnimationCallback(this);
    return true;
}

bool CGUIScrollBar::DoDragEnd(const float& /*fX*/, const float& /*fY*/)
{
    const CGUIObject* pkDragged = Registry().GetEventHandler().GetDraggedObject();
    // A press that turns into a drag ends here, so the repeated stepping has to be stopped here as
    // well.
    if (pkDragged != nullptr && (pkDragged == m_pkUpLeftButton || pkDragged == m_pkDownRightButton))
    {
        Registry().GetTimer().RemoveAnimationCallback(this);
    }
    return false;
}

void CGUIScrollBar::RemoveObject(CGUIObject* pkObject)
{
    // The matching pointer is cleared before the base class removes the child, so the bar does not
    // keep pointing at an object that has left it.
    if (pkObject != nullptr)
    {
        if (pkObject == m_pkSlider)
        {
            m_pkSlider = nullptr;
        }
        if (pkObject == m_pkUpLeftButton)
        {
            m_pkUpLeftButton = nullptr;
        }
        if (pkObject == m_pkDownRightButton)
        {
            m_pkDownRightButton = nullptr;
        }
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

void CGUIScrollBar::ReadFromStream()
{
    // The old parts are forgotten first, as the pointers are set anew from the streamed children.
    // It also resets the object ID to 0, which stays for versions that do not store one.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Up to version 2 the bar's own fields come before the base class's data; later versions put
    // them after it, between comment tags.
    if (uiVersion <= 2)
    {
        m_uiScrollInterval = static_cast<unsigned int>(
            rkReader.ReadInt(uiVersion == 1 ? "AnimationScrollSpeed" : "ScrollInterval"));
        if (uiVersion == 1)
        {
            // The number is not used, but it has to be read so that the next read starts at the
            // right place.
            rkReader.ReadUInt("OldValue");
        }
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag("GUIScrollBar");
        m_uiScrollInterval = rkReader.ReadIntAs<unsigned int>("ScrollInterval");
        // Version 3 streams carry no object ID, so their bar scrolls nothing until
        // SetScrolledObject is called.
        if (uiVersion >= 4)
        {
            m_eScrolledObjectID = rkReader.ReadObjectID("ScrolledObject");
        }
        rkReader.DeleteCommentTag("/GUIScrollBar");
    }

    // The parts are known by position alone. The cast gives null for a child of another type, and
    // the other methods test for that.
    m_pkSlider = dynamic_cast<CGUISlider*>(GetChild(0));
    m_pkUpLeftButton = dynamic_cast<CGUIButton*>(GetChild(1));
    m_pkDownRightButton = dynamic_cast<CGUIButton*>(GetChild(2));
    CheckNeededChildren(
        "CGUIScrollBar::ReadFromStream():",
        {{m_pkSlider, GetChild(0), "Slider", "its first child, a GUISlider", "it scrolls nothing"},
         {m_pkUpLeftButton, GetChild(1), "up or left Button", "its second child, a GUIButton",
          "its buttons step nothing"},
         {m_pkDownRightButton, GetChild(2), "down or right Button", "its third child, a GUIButton",
          "its buttons step nothing"}});
    // One hidden button hides both, in line with AdaptSliderSize, which reads these flags further
    // down and so has to run afterwards.
    if (m_pkUpLeftButton != nullptr && m_pkDownRightButton != nullptr &&
        (m_pkUpLeftButton->IsInvisible() || m_pkDownRightButton->IsInvisible()))
    {
        HideButtons(true);
    }
    if (m_pkSlider != nullptr)
    {
        // The streamed scrolled object sits at the streamed value: steps count from there.
        m_iLastValue = m_pkSlider->GetRange().GetValue();
        m_pkSlider->GetDataPoolConnector()->AddObserver(this);
        m_pkSlider->SetStretchImages(m_bStretchImages);
        AdaptSliderSize();
    }
}

void CGUIScrollBar::WriteToStream(bool bWriteClassID)
{
    // The object's ID may have changed since it was set, so it is refreshed before writing. If the
    // object is gone, the last known ID is written.
    if (m_pkScrolledObject.Get() != nullptr && m_pkScrolledObject->GetObjectID() != m_eScrolledObjectID)
    {
        m_eScrolledObjectID = m_pkScrolledObject->GetObjectID();
    }
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIScrollBar");
    rkWriter.WriteInt(static_cast<int>(m_uiScrollInterval), "ScrollInterval");
    // Its place after the interval and inside the tags must match what ReadFromStream expects from
    // version 4 on.
    rkWriter.WriteObjectID(m_eScrolledObjectID, "ScrolledObject");
    rkWriter.WriteCommentTag("/GUIScrollBar");
    WriteStreamingFooter(bWriteClassID);
}

bool CGUIScrollBar::KeepsVisibilityOf(const CGUIObject& rkChild) const
{
    // Compared by address, so a button that was removed, and is null here, matches no child. The
    // slider is not included, as HideButtons governs just the two buttons.
    return &rkChild == m_pkUpLeftButton || &rkChild == m_pkDownRightButton;
}
