/*
 * Slides an object between its place inside the parent and a spot just beyond one edge, inwards or
 * outwards. InitAttributes takes the current position as the inside one and derives the outside
 * one from the direction; ApplyAnimation then eases between the two, so InitAttributes has to run
 * before the first step. An outward move hides the object once it is no longer running, and
 * InitAttributes shows it again. Streams hold the easings, direction and flag but not the
 * positions, which are worked out from the object after reading.
 */
#include "dynamics/animations/CGUIAnimationMoveInOut.h"

#include "core/CGUICompositeObject.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

namespace
{
// Version 3 wraps each easing in its own tag pair; version 2 stores them side by side under two
// labels.
const unsigned int cuiVersion = 3;
const unsigned int cuiOldestVersion = 2;
} // namespace

CGUIAnimationMoveInOut::CGUIAnimationMoveInOut()
    : CGUIAnimation(), m_eDirection(MOVE_DIRECTION_BOTTOM), m_fInsideX(0.0f), m_fInsideY(0.0f),
      m_eEasingX(CGUIEasing::EASING_NONE), m_eEasingY(CGUIEasing::EASING_NONE), m_fOutsideX(0.0f),
      m_fOutsideY(0.0f), m_bMoveOutOfScreen(false)
{
    SetStreamName(Zt_String("GUIAnimationMoveInOut"));
    BuildEntries();
}

// Leaves the object untouched: both positions stay zero until InitAttributes measures it.
CGUIAnimationMoveInOut::CGUIAnimationMoveInOut(CGUIObject* pkObject, CGUIEasing::EasingType_t eEasingX,
                                               CGUIEasing::EasingType_t eEasingY, MoveDirection_t eDirection,
                                               bool bMoveOutOfScreen, unsigned int uiDuration,
                                               unsigned int uiStepTime)
    : CGUIAnimation(pkObject, uiDuration, uiStepTime, false), m_eDirection(eDirection), m_fInsideX(0.0f),
      m_fInsideY(0.0f), m_eEasingX(eEasingX), m_eEasingY(eEasingY), m_fOutsideX(0.0f), m_fOutsideY(0.0f),
      m_bMoveOutOfScreen(bMoveOutOfScreen)
{
    SetStreamName(Zt_String("GUIAnimationMoveInOut"));
    BuildEntries();
}

// The entries run from inside to outside whichever way the object travels; ApplyAnimation picks
// the ends itself from the members.
void CGUIAnimationMoveInOut::BuildEntries()
{
    SetAnimatedAttributes({CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_X, m_eEasingX,
                                                 m_fInsideX, m_fOutsideX),
                           CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y, m_eEasingY,
                                                 m_fInsideY, m_fOutsideY)});
}

void CGUIAnimationMoveInOut::InitAttributes()
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // Whatever position the object has now becomes the inside one, so it must stand at its resting
    // place when this runs.
    m_fInsideX = pkObject->GetRelXPos();
    m_fInsideY = pkObject->GetRelYPos();
    // Starting from a copy of the inside position keeps the other axis still: a move to the left
    // changes x, while y eases between two equal values.
    m_fOutsideX = m_fInsideX;
    m_fOutsideY = m_fInsideY;
    const CGUICompositeObject* pkParent = pkObject->GetParent();
    switch (m_eDirection)
    {
    case MOVE_DIRECTION_TOP:
        // An object 40 high gets y -40, which puts its lower edge on the parent's upper edge.
        m_fOutsideY = -pkObject->GetHeight();
        break;
    case MOVE_DIRECTION_BOTTOM:
        // With a parent 600 high the outside y is 600, just below its lower edge. Without a parent
        // there is no edge to measure, so outside stays equal to inside and the object does not
        // travel.
        if (pkParent != nullptr)
        {
            m_fOutsideY = pkParent->GetHeight();
        }
        break;
    case MOVE_DIRECTION_LEFT:
        m_fOutsideX = -pkObject->GetWidth();
        break;
    case MOVE_DIRECTION_RIGHT:
        if (pkParent != nullptr)
        {
            m_fOutsideX = pkParent->GetWidth();
        }
        break;
    default:
        break;
    }
    // An earlier outward run may have left the object hidden, so it is shown again for both ways
    // of moving.
    pkObject->SetInvisible(false);
}

void CGUIAnimationMoveInOut::ApplyAnimation(unsigned int uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // The flag swaps the ends: with inside x 100 and outside x -50, moving out runs from 100 to
    // -50 and moving in from -50 to 100.
    const float fFromX = m_bMoveOutOfScreen ? m_fInsideX : m_fOutsideX;
    const float fToX = m_bMoveOutOfScreen ? m_fOutsideX : m_fInsideX;
    const float fFromY = m_bMoveOutOfScreen ? m_fInsideY : m_fOutsideY;
    const float fToY = m_bMoveOutOfScreen ? m_fOutsideY : m_fInsideY;
    // Invalidated before and after the change, so that both the area the object leaves and the one
    // it enters are covered.
    pkObject->InvalidateArea();
    // An axis without easing is not written at all, so a move to the bottom needs an easing on y
    // to be seen.
    if (m_eEasingX != CGUIEasing::EASING_NONE)
    {
        SetObjectAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_X,
                           EasedValue(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_X,
                                                            m_eEasingX, fFromX, fToX),
                                      uiElapsed));
    }
    if (m_eEasingY != CGUIEasing::EASING_NONE)
    {
        SetObjectAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y,
                           EasedValue(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y,
                                                            m_eEasingY, fFromY, fToY),
                                      uiElapsed));
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationMoveInOut::OnStatusChanged(AnimationStatus_t eStatus)
{
    // Any status other than running hides the object after an outward move, not just a completed
    // run. This comes before the base call, so the base handler already finds the object hidden;
    // an inward move leaves it visible.
    if (eStatus != ANIMATION_RUNNING && m_bMoveOutOfScreen && GetAnimatedObject() != nullptr)
    {
        GetAnimatedObject()->SetInvisible(true);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationMoveInOut::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiVersion, cuiOldestVersion);
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(GetStreamName());
    if (uiVersion >= 3)
    {
        // Both easings share the label EasingType in this layout, so the surrounding tags tell x
        // from y and the order must match WriteToStream.
        rkReader.DeleteCommentTag("EasingX");
        m_eEasingX = CGUIEasing::ReadType(rkReader, "EasingType");
        rkReader.DeleteCommentTag("/EasingX");
        rkReader.DeleteCommentTag("EasingY");
        m_eEasingY = CGUIEasing::ReadType(rkReader, "EasingType");
        rkReader.DeleteCommentTag("/EasingY");
    }
    else
    {
        m_eEasingX = CGUIEasing::ReadType(rkReader, "EasingTypeX");
        m_eEasingY = CGUIEasing::ReadType(rkReader, "EasingTypeY");
    }
    // The bounds are the ends of the accepted range, so a new direction must lie between them or
    // the range must be widened here.
    m_eDirection = rkReader.ReadChoice("Direction", MOVE_DIRECTION_TOP, MOVE_DIRECTION_RIGHT);
    m_bMoveOutOfScreen = rkReader.ReadBool("MoveOutOfScreen");
    rkReader.DeleteCommentTag(Zt_String("/") + GetStreamName());
    BuildEntries();
    // Comes after the direction is read because the outside position depends on it. Without an
    // object it returns early and leaves the positions as they were.
    InitAttributes();
}

void CGUIAnimationMoveInOut::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ms_iClassID, cuiVersion);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(GetStreamName());
    rkWriter.WriteCommentTag("EasingX");
    rkWriter.WriteInt(static_cast<int>(m_eEasingX), "EasingType");
    rkWriter.WriteCommentTag("/EasingX");
    rkWriter.WriteCommentTag("EasingY");
    rkWriter.WriteInt(static_cast<int>(m_eEasingY), "EasingType");
    rkWriter.WriteCommentTag("/EasingY");
    rkWriter.WriteInt(static_cast<int>(m_eDirection), "Direction");
    rkWriter.WriteBool(m_bMoveOutOfScreen, "MoveOutOfScreen");
    rkWriter.WriteCommentTag(Zt_String("/") + GetStreamName());
    WriteStreamingFooter(bWriteClassID);
}
