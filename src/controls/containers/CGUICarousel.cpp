/*
 * Places its children on a circle that can be tilted into an ellipse and turns it so that the
 * selected child comes to the front. Dragging, cursor keys and SetValue change the angle or the
 * selection, the timer then moves the current angle towards the target, and ArrangeChildren
 * derives position, size, visibility and draw order from it. Sizes are computed from the originals
 * kept in m_kSizeStorage, which adding and removing children must keep in step. Focus follows the
 * selection. Angles are in degrees, except for the tilt, which is held in radians.
 */
#include "controls/containers/CGUICarousel.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CDataPoolConnector.h"

#include <algorithm>
#include <cmath>

using GUIServices::Timer;

namespace
{
const float cfDegToRad = 0.017453292f;
const float cfPi = 3.14159265f;

} // namespace

// Shared by all carousels, so a change swaps the key directions everywhere.
bool CGUICarousel::ms_bInvertInput = false;

CGUICarousel::CGUICarousel()
    : CGUICompositeObject(), m_kSizeStorage(), m_fCurrentAngle(0.0f), m_fTargetAngle(0.0f), m_fTilt(0.0f),
      m_iSelectedIndex(0), m_bRotateByCursorKeys(false), m_fRadius(50.0f), m_bDragging(false),
      m_fPerspectiveFactor(0.5f), m_bFlowMode(false), m_iNumberOfEntries(0), m_bReleasing(false),
      m_fDragSpeed(0.0f), m_bVertical(false)
{
    Init();
}

// The radius is taken from the width once, here; later calls of SetWidth move the centre but leave
// the radius alone.
CGUICarousel::CGUICarousel(CGUICompositeObject* pkParent, float const& fX, float const& fY,
                           float const& fWidth, float const& fHeight, ObjectHandle_t const& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_kSizeStorage(), m_fCurrentAngle(0.0f),
      m_fTargetAngle(0.0f), m_fTilt(0.0f), m_iSelectedIndex(0), m_bRotateByCursorKeys(true),
      m_fRadius(fWidth * 0.5f), m_bDragging(false), m_fPerspectiveFactor(0.5f), m_bFlowMode(false),
      m_iNumberOfEntries(0), m_bReleasing(false), m_fDragSpeed(0.0f), m_bVertical(false)
{
    Init();
}

CGUICarousel::~CGUICarousel()
{
    // The children go with the composite; their entries need no unlinking.
    m_kSizeStorage.clear();
}

void CGUICarousel::Init()
{
    CGUIObject::SetDisabled(false);
    // The carousel itself takes no focus, as that belongs to the selected child.
    CGUIObject::SetFocussable(false);
    SetTiltAngle(0.0f);
    SetStreamName(Zt_String("GUICarousel"));
}

// Turns the composite's "not found" value 0xFFFFFFFF into -1, so callers can test for a negative
// index.
int CGUICarousel::IndexOf(const CGUIObject* pkChild) const
{
    const unsigned int uiIndex = GetIndexOfChild(pkChild);
    return uiIndex == 0xFFFFFFFFu ? -1 : static_cast<int>(uiIndex);
}

// The pointer leads into the vector and is valid until an entry is added or erased.
const CGUICarousel::sSizeStorage* CGUICarousel::FindStorage(const CGUIObject* pkChild) const
{
    for (const sSizeStorage& rkEntry : m_kSizeStorage)
    {
        if (rkEntry.m_pkChild == pkChild)
        {
            return &rkEntry;
        }
    }
    return nullptr;
}

// Gives null for an empty carousel too, because index 0 is then already out of range.
CGUIObject* CGUICarousel::GetSelectedObject() const
{
    if (m_iSelectedIndex < 0 || static_cast<unsigned int>(m_iSelectedIndex) >= GetNumberOfChildren())
    {
        return nullptr;
    }
    return GetChild(static_cast<unsigned int>(m_iSelectedIndex));
}

// Limits the input to 0 to 180 degrees and stores radians. At 0 the children form a full circle of
// equal sizes; at 90 the circle is seen from its edge and the size differences are largest.
void CGUICarousel::SetTiltAngle(float fDegrees)
{
    if (fDegrees > 180.0f)
    {
        m_fTilt = cfPi;
    }
    else if (fDegrees < 0.0f)
    {
        m_fTilt = 0.0f;
    }
    else
    {
        m_fTilt = fDegrees * cfDegToRad;
    }
    ArrangeChildren();
}

// In flow mode the spacing comes from the configured number of entries, not from the children
// present, so a long row does not crowd together. Five children otherwise give 72 degrees each; a
// count of 0 gives 0 instead of a division by zero.
float CGUICarousel::GetDegreesPerChild() const
{
    const int iCount = m_bFlowMode ? m_iNumberOfEntries : static_cast<int>(GetNumberOfChildren());
    return iCount == 0 ? 0.0f : 360.0f / static_cast<float>(iCount);
}

// Recomputes the whole layout from the current angle, the tilt and the stored sizes, so it can be
// called after any change. It also overwrites the visibility of each child.
void CGUICarousel::ArrangeChildren()
{
    const unsigned int uiCount = GetNumberOfChildren();
    if (uiCount == 0)
    {
        return;
    }
    const float fCX = GetWidth() * 0.5f;
    const float fCY = GetHeight() * 0.5f;
    const float fD = GetDegreesPerChild();
    const float fT = m_fTilt;
    std::vector<ZOrderEntry> kDepth;
    kDepth.reserve(uiCount);
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        CGUIObject* pkChild = GetChild(i);
        const int iIndex = static_cast<int>(i);
        // Hides what is more than a quarter turn plus one place away from the selection. With 12
        // entries the limit is 12 / 4 + 1 = 4, so around index 5 the children 1 to 9 show.
        if (m_bFlowMode && std::abs(m_iSelectedIndex - iIndex) > m_iNumberOfEntries / 4 + 1)
        {
            pkChild->SetInvisible(true);
            continue;
        }
        pkChild->SetInvisible(false);
        const float fA = (static_cast<float>(i) * fD + m_fCurrentAngle) * cfDegToRad;
        // cos(fA) is 1 at the front and -1 at the back. With a tilt of 90 degrees and a
        // perspective factor of 0.5 the front child is drawn at 1.5 times its size and the rear
        // one at 0.5.
        const float fScale = 1.0f + std::sin(fT) * std::cos(fA) * m_fPerspectiveFactor;
        const sSizeStorage* pkStored = FindStorage(pkChild);
        // Scaling starts from the stored size and not from the present one, otherwise the factors
        // would multiply with each call.
        if (pkStored != nullptr)
        {
            pkChild->SetWidth((pkStored->m_kRect.m_fX2 - pkStored->m_kRect.m_fX1) * fScale);
            pkChild->SetHeight((pkStored->m_kRect.m_fY2 - pkStored->m_kRect.m_fY1) * fScale);
        }
        const float fW = pkChild->GetWidth();
        const float fH = pkChild->GetHeight();
        // The tilt flattens the axis that carries cos(fA): x for a vertical carousel, y for a
        // horizontal one. Half the scaled size is subtracted to centre the child on its point.
        if (m_bVertical)
        {
            pkChild->SetRelXPos(fCX + m_fRadius * std::cos(fA) * std::cos(fT) - fW * 0.5f);
            pkChild->SetRelYPos(fCY + m_fRadius * std::sin(fA) - fH * 0.5f);
        }
        else
        {
            pkChild->SetRelXPos(fCX + m_fRadius * std::sin(fA) - fW * 0.5f);
            pkChild->SetRelYPos(fCY + m_fRadius * std::cos(fA) * std::cos(fT) - fH * 0.5f);
        }
        const ZOrderEntry kEntry = {pkChild, std::cos(fA)};
        // After the entries with an equal key.
        kDepth.insert(std::upper_bound(kDepth.begin(), kDepth.end(), kEntry,
                                       [](const ZOrderEntry& rkA, const ZOrderEntry& rkB)
                                       { return rkA.m_fKey < rkB.m_fKey; }),
                      kEntry);
        pkChild->InvalidateArea();
    }
    // Goes from the rear to the front, so the front child is raised last. SelectFrontChild relies
    // on this order.
    for (const ZOrderEntry& rkEntry : kDepth)
    {
        DrawOnTop(rkEntry.m_pkChild);
    }
}

// Changes the selection and the focus but does not turn anything; RotateToObject and JumpToObject
// do that. Null, a foreign object or the child already selected changes nothing and notifies
// nobody.
void CGUICarousel::SetSelectedObject(CGUIObject* pkChild)
{
    const int iIndex = pkChild == nullptr ? -1 : IndexOf(pkChild);
    if (iIndex < 0 || pkChild == GetSelectedObject())
    {
        return;
    }
    // Has to be fetched before the index changes, as it is looked up through that index.
    CGUIObject* pkPrevious = GetSelectedObject();
    m_iSelectedIndex = iIndex;
    if (m_pkDataPoolConnector != nullptr)
    {
        m_pkDataPoolConnector->NotifyObservers(CGUIValue(iIndex), this, 0, 0);
    }
    // The new child takes the focus before the previous one becomes unfocussable.
    pkChild->SetFocussable(true);
    pkChild->FocusAny();
    if (pkPrevious != nullptr)
    {
        pkPrevious->SetFocussable(false);
    }
}

// Restores the rule that the selected child alone can take the focus, after children or the index
// have changed without SetSelectedObject.
void CGUICarousel::EnforceFocusBehaviour()
{
    for (unsigned int i = 0; i < GetNumberOfChildren(); ++i)
    {
        GetChild(i)->SetFocussable(static_cast<int>(i) == m_iSelectedIndex);
    }
}

void CGUICarousel::RotateToObject(CGUIObject* pkChild)
{
    const int iIndex = pkChild == nullptr ? -1 : IndexOf(pkChild);
    if (iIndex < 0)
    {
        return;
    }
    SetSelectedObject(pkChild);
    // The negative angle cancels the child's own place on the circle, which leaves it at angle 0,
    // the front.
    m_fTargetAngle = -(static_cast<float>(iIndex) * GetDegreesPerChild());
    // Shifts the current angle by full turns, which look the same, until the way is at most 180
    // degrees. For child 4 of 5 the target is -288; a current angle of 0 becomes -360, so the turn
    // is 72 degrees instead of 288.
    while (m_fTargetAngle > m_fCurrentAngle + 180.0f)
    {
        m_fCurrentAngle += 360.0f;
    }
    while (m_fCurrentAngle > m_fTargetAngle + 180.0f)
    {
        m_fCurrentAngle -= 360.0f;
    }
    // A running animation picks up the new target by itself and needs no second callback.
    if (!Timer().IsAnimating(this))
    {
        Timer().AddAnimationCallback(TURN_INTERVAL, this);
    }
    InvalidateArea();
}

// Like RotateToObject, but sets the current angle at once and without the timer.
void CGUICarousel::JumpToObject(CGUIObject* pkChild)
{
    const int iIndex = pkChild == nullptr ? -1 : IndexOf(pkChild);
    if (iIndex < 0)
    {
        return;
    }
    SetSelectedObject(pkChild);
    m_fCurrentAngle = -(static_cast<float>(iIndex) * GetDegreesPerChild());
    ArrangeChildren();
}

// Takes the last child in draw order for the front one, so ArrangeChildren has to run before it.
void CGUICarousel::SelectFrontChild()
{
    const unsigned int uiCount = GetNumberOfChildren();
    if (uiCount > 0)
    {
        SetSelectedObject(GetChildInDrawOrder(uiCount - 1));
    }
}

bool CGUICarousel::DoDrag(float const& fDX, float const& fDY, float const& /*fX*/, float const& /*fY*/)
{
    // The first movement of a drag stops a running animation, which would otherwise pull against
    // the pointer.
    if (!m_bDragging)
    {
        Timer().RemoveAnimationCallback(this);
        m_bDragging = true;
    }
    const float fM = m_bVertical ? fDY : fDX;
    // A running average that favours recent movement: three steps of 10 give 5, 7.5 and 8.75.
    // DoDragEnd turns it into the coasting distance.
    m_fDragSpeed = (m_fDragSpeed + fM) * 0.5f;
    if (fM != 0.0f)
    {
        // Dragging across the full diameter makes half a turn. With a radius of 50 a movement of
        // 10 gives fK = 10 and a turn of 18 degrees. The two zero checks keep a missing movement
        // or a radius of 0 out of the divisions.
        const float fK = 2.0f * m_fRadius / fM;
        if (fK != 0.0f)
        {
            const float fTurn = 180.0f / fK;
            const int iLast = static_cast<int>(GetNumberOfChildren()) - 1;
            if (m_bFlowMode &&
                ((m_iSelectedIndex == 0 && fM > 0.0f) || (m_iSelectedIndex == iLast && fM < 0.0f)))
            {
                // Resistance at the ends of the row.
                m_fCurrentAngle += fTurn * 0.2f;
            }
            else
            {
                m_fCurrentAngle += fTurn;
                // Keeps the angle within half a turn of 0 by taking off or adding a full one,
                // which does not change the picture.
                if (m_fCurrentAngle > 180.0f)
                {
                    m_fCurrentAngle -= 360.0f;
                }
                else if (m_fCurrentAngle < -180.0f)
                {
                    m_fCurrentAngle += 360.0f;
                }
            }
        }
    }
    ArrangeChildren();
    SelectFrontChild();
    return true;
}

bool CGUICarousel::DoDragEnd(float const& /*fX*/, float const& /*fY*/)
{
    m_bReleasing = true;
    // Lets the carousel run on by twice the averaged speed: 8.75 adds 17.5 degrees. m_bReleasing
    // tells DoAnimate to keep selecting the front child on the way.
    m_fTargetAngle = m_fCurrentAngle + 2.0f * m_fDragSpeed;
    Timer().AddAnimationCallback(COAST_INTERVAL, this);
    m_bDragging = false;
    m_fDragSpeed = 0.0f;
    return true;
}

// Covers a share of the remaining way per call, so the movement slows towards the target. With a
// factor of 1 and 72 degrees to go the first step is 7.2 and the next 6.48; a factor of 10 or more
// arrives at once.
void CGUICarousel::DoAnimate(float const& fFactor)
{
    const float fF = fFactor > 10.0f ? 1.0f : 0.1f * fFactor;
    const float fStep = (m_fTargetAngle - m_fCurrentAngle) * fF;
    const int iLast = static_cast<int>(GetNumberOfChildren()) - 1;
    // At either end of the row the target is set back to the end child, so coasting does not run
    // past it. fStep was taken before, so this call still moves by the earlier target.
    if (m_bFlowMode && (m_iSelectedIndex == 0 || m_iSelectedIndex == iLast))
    {
        RotateToObject(GetSelectedObject());
    }
    m_fCurrentAngle += fStep;
    // Less than a tenth of a degree counts as arrived, since shrinking steps might never meet the
    // target exactly.
    if (std::fabs(m_fTargetAngle - m_fCurrentAngle) < 0.1f)
    {
        Timer().RemoveAnimationCallback(this);
    }
    ArrangeChildren();
    if (m_bDragging || m_bReleasing)
    {
        SelectFrontChild();
    }
    // Coasting ends once a step falls below one degree. The carousel then turns to the selected
    // child so that it does not stop between two; this comes after the removal above, so
    // RotateToObject can register the callback again.
    if (m_bReleasing && std::fabs(fStep) < 1.0f)
    {
        m_bReleasing = false;
        RotateToObject(GetSelectedObject());
    }
}

// An index out of range leaves the selection as it is and just turns back to it, which is how the
// flow mode stops at its ends.
void CGUICarousel::Select(int iIndex)
{
    if (iIndex >= 0 && static_cast<unsigned int>(iIndex) < GetNumberOfChildren())
    {
        SetSelectedObject(GetChild(static_cast<unsigned int>(iIndex)));
    }
    RotateToObject(GetSelectedObject());
}

bool CGUICarousel::Increase()
{
    int iNext = m_iSelectedIndex + 1;
    // Outside the flow mode the last child is followed by the first; in flow mode the index runs
    // out of range and Select ignores it.
    if (!m_bFlowMode && iNext >= static_cast<int>(GetNumberOfChildren()))
    {
        iNext = 0;
    }
    Select(iNext);
    return false;
}

bool CGUICarousel::Decrease()
{
    int iNext = m_iSelectedIndex - 1;
    // Steps from the first child to the last. With no children the index becomes -1, which Select
    // does not accept.
    if (!m_bFlowMode && iNext < 0)
    {
        iNext = static_cast<int>(GetNumberOfChildren()) - 1;
    }
    Select(iNext);
    return false;
}

bool CGUICarousel::DoKeyDown(GUIKeyIdentifier_t const& eKey, unsigned int const& /*uiModifiers*/)
{
    if (!m_bRotateByCursorKeys)
    {
        return false;
    }
    const GUIKeyIdentifier_t eIncreaseKey = m_bVertical ? GUIKEY_UP : GUIKEY_LEFT;
    const GUIKeyIdentifier_t eDecreaseKey = m_bVertical ? GUIKEY_DOWN : GUIKEY_RIGHT;
    if (eKey == eIncreaseKey || eKey == eDecreaseKey)
    {
        // The comparison works as an exclusive or: the left key increases normally and decreases
        // when the input is inverted, and the right key does the opposite.
        if ((eKey == eIncreaseKey) != ms_bInvertInput)
        {
            Increase();
        }
        else
        {
            Decrease();
        }
        return true;
    }
    return false;
}

void CGUICarousel::SetWidth(float const& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    // The centre of the circle depends on the width, so the children have to move with it.
    ArrangeChildren();
}

void CGUICarousel::SetHeight(float const& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    ArrangeChildren();
}

// Takes the value as a child index and turns to that child. Observers receive the value even when
// the index is out of range, in addition to the notice SetSelectedObject gives on a change.
bool CGUICarousel::SetValue(CGUIValue const& kValue)
{
    const int iIndex = kValue.ToInt();
    if (iIndex >= 0 && static_cast<unsigned int>(iIndex) < GetNumberOfChildren())
    {
        RotateToObject(GetChild(static_cast<unsigned int>(iIndex)));
    }
    if (m_pkDataPoolConnector != nullptr)
    {
        m_pkDataPoolConnector->NotifyObservers(kValue, this, 0, 0);
    }
    return true;
}

bool CGUICarousel::AddObject(CGUIObject* pkChild)
{
    const bool bResult = CGUICompositeObject::AddObject(pkChild);
    if (bResult)
    {
        // Records the size before ArrangeChildren scales it for the first time. Only the width and
        // height are used later.
        const sSizeStorage kEntry = {pkChild, CGUIRect(pkChild->GetRelXPos(), pkChild->GetRelYPos(),
                                                       pkChild->GetRelXPos() + pkChild->GetWidth(),
                                                       pkChild->GetRelYPos() + pkChild->GetHeight())};
        m_kSizeStorage.push_back(kEntry);
        EnforceFocusBehaviour();
        ArrangeChildren();
    }
    return bResult;
}

void CGUICarousel::RemoveObject(CGUIObject* pkChild)
{
    for (auto kIt = m_kSizeStorage.begin(); kIt != m_kSizeStorage.end(); ++kIt)
    {
        // Gives the child its original size back, so it does not leave with the scaled one. The
        // loop must end after the erase, which invalidates the iterator.
        if (kIt->m_pkChild == pkChild)
        {
            pkChild->SetWidth(kIt->m_kRect.m_fX2 - kIt->m_kRect.m_fX1);
            pkChild->SetHeight(kIt->m_kRect.m_fY2 - kIt->m_kRect.m_fY1);
            m_kSizeStorage.erase(kIt);
            break;
        }
    }
    CGUICompositeObject::RemoveObject(pkChild);
    // Falls back to the first child when the index no longer names one.
    if (m_iSelectedIndex >= static_cast<int>(GetNumberOfChildren()))
    {
        m_iSelectedIndex = 0;
    }
    EnforceFocusBehaviour();
    ArrangeChildren();
}

void CGUICarousel::RestoreStoredSizes()
{
    for (const sSizeStorage& rkEntry : m_kSizeStorage)
    {
        rkEntry.m_pkChild->SetWidth(rkEntry.m_kRect.m_fX2 - rkEntry.m_kRect.m_fX1);
        rkEntry.m_pkChild->SetHeight(rkEntry.m_kRect.m_fY2 - rkEntry.m_kRect.m_fY1);
    }
}

// Reads in the order in which WriteAttributes writes. m_fTilt receives degrees here, unlike
// elsewhere, and ReadFromStream converts it once the children are in place.
void CGUICarousel::ReadAttributes(unsigned int uiVersion)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_iSelectedIndex = rkReader.ReadInt("SelectedItemIndex");
    m_bRotateByCursorKeys = rkReader.ReadBool("RotateByCursorKeys");
    m_fRadius = rkReader.ReadSize("CGUICarousel::ReadAttributes:", "Radius",
                                  "its children are placed mirrored, across the centre");
    m_fTilt = rkReader.ReadFloat("TiltAngle");
    m_iNumberOfEntries = rkReader.ReadInt("NumberOfEntries");
    m_bFlowMode = rkReader.ReadBool("FlowMode");
    m_fPerspectiveFactor = rkReader.ReadFloat("PerspectiveFactor");
    // Streams before version 3 do not hold this attribute, and the present value stays.
    if (uiVersion >= 3)
    {
        m_bVertical = rkReader.ReadBool("Vertical");
    }
}

void CGUICarousel::WriteAttributes()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(m_iSelectedIndex, "SelectedItemIndex");
    rkWriter.WriteBool(m_bRotateByCursorKeys, "RotateByCursorKeys");
    rkWriter.WriteFloat(m_fRadius, "Radius");
    // Back to degrees, the unit that reading expects.
    rkWriter.WriteFloat(m_fTilt / cfDegToRad, "TiltAngle");
    rkWriter.WriteInt(m_iNumberOfEntries, "NumberOfEntries");
    rkWriter.WriteBool(m_bFlowMode, "FlowMode");
    rkWriter.WriteFloat(m_fPerspectiveFactor, "PerspectiveFactor");
    rkWriter.WriteBool(m_bVertical, "Vertical");
}

// From version 4 the attributes follow the children, before that they precede them. Both ways end
// with the tilt converted, the focus rule restored and the selected child in front without
// animation.
void CGUICarousel::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion >= 4)
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag("GUICarousel");
        ReadAttributes(uiVersion);
        rkReader.DeleteCommentTag("/GUICarousel");
    }
    else
    {
        ReadAttributes(uiVersion);
        // The children's removal and arrival rearrange with the attributes read so far.
        const int iSelected = m_iSelectedIndex;
        CGUICompositeObject::ReadFromStream();
        // Needed because RemoveObject sets the index to 0 when it passes the number of children
        // left.
        m_iSelectedIndex = iSelected;
    }
    // The field holds the degrees read until here.
    SetTiltAngle(m_fTilt);
    EnforceFocusBehaviour();
    JumpToObject(GetSelectedObject());
}

void CGUICarousel::WriteToStream(bool bWriteClassID)
{
    // The stream must hold the original sizes. Scaled ones would be taken for originals on reading
    // and be scaled again. The final ArrangeChildren brings the present view back.
    RestoreStoredSizes();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUICarousel");
    WriteAttributes();
    rkWriter.WriteCommentTag("/GUICarousel");
    WriteStreamingFooter(bWriteClassID);
    ArrangeChildren();
}

// True for direct children, whose visibility ArrangeChildren sets anew with each layout.
bool CGUICarousel::KeepsVisibilityOf(const CGUIObject& rkChild) const
{
    // The flow mode shows the children near the selected one only.
    return rkChild.GetParent() == this;
}
