/*
 * Turns a scale gesture into a size change of the associated object, or a scroll event into a
 * move, depending on the one gesture type that is set. A gesture of the other type returns false
 * and changes nothing; the matching type returns true even when there is no object to change. The
 * factor and the keep-center flag matter to scaling only. All three settings are cloned and
 * streamed.
 */
#include "dynamics/behaviours/CGUIMultitouchBehaviour.h"

#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include <cmath>
#include <new>

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_GESTURETYPE = "GestureType";
const char* const XMLTAG_KEEPCENTER = "KeepCenter";
const char* const XMLTAG_FACTOR = "Factor";
} // namespace

// The default factor of 0 makes every finite scale gesture a change of 0, so a factor has to be
// set or read before scaling has an effect.
CGUIMultitouchBehaviour::CGUIMultitouchBehaviour() : CGUIMultitouchBehaviour(MULTITOUCH_SCALE, false, 0.0f) {}

CGUIMultitouchBehaviour::CGUIMultitouchBehaviour(const MultitouchType_t& eType, const bool& bKeepCenter,
                                                 const float& fFactor)
    : m_eType(eType), m_bKeepCenter(bKeepCenter), m_fFactor(fFactor)
{
    SetStreamName(Zt_String("GUIMultitouchBehaviour"));
}

CGUIBehaviourDecorator* CGUIMultitouchBehaviour::Clone() const
{
    return new (std::nothrow) CGUIMultitouchBehaviour(m_eType, m_bKeepCenter, m_fFactor);
}

// Adds the same amount to width and height, so the aspect ratio is not kept unless the object is
// square. With a gesture value of 10 and a factor of 0.5 the amount is 5: a 100 by 40 object
// becomes 105 by 45.
bool CGUIMultitouchBehaviour::DoScale(const float& fScale)
{
    if (m_eType != MULTITOUCH_SCALE)
    {
        return false;
    }
    CGUIObject* pkObject = GetAssociatedObject();
    if (pkObject == nullptr)
    {
        return true;
    }
    const float fDelta = fScale * m_fFactor;
    // A broken gesture or factor would leave the object with no usable geometry.
    if (!std::isfinite(fDelta))
    {
        return true;
    }
    // Invalidated once with the old geometry and once more after the change, so that both the area
    // left and the area newly covered are included.
    pkObject->InvalidateArea();
    pkObject->SetWidth(pkObject->GetWidth() + fDelta);
    pkObject->SetHeight(pkObject->GetHeight() + fDelta);
    if (m_bKeepCenter)
    {
        // Moving back by half the growth keeps the middle in place: growing by 5 moves an object
        // from 20 to 17.5. A negative amount shrinks the object and moves it forward instead.
        pkObject->SetRelXPos(pkObject->GetRelXPos() - 0.5f * fDelta);
        pkObject->SetRelYPos(pkObject->GetRelYPos() - 0.5f * fDelta);
    }
    pkObject->InvalidateArea();
    return true;
}

// Moves along one axis only: x if bAlternate is set, otherwise y. A delta of 8 takes a y position
// of 50 to 42. The delta is used unscaled, and no limit is applied to the resulting position.
bool CGUIMultitouchBehaviour::DoScroll(const float& /*fX*/, const float& /*fY*/, const float& fDelta,
                                       const bool& bAlternate)
{
    if (m_eType != MULTITOUCH_SCROLL)
    {
        return false;
    }
    CGUIObject* pkObject = GetAssociatedObject();
    if (pkObject == nullptr)
    {
        return true;
    }
    pkObject->InvalidateArea();
    // A positive delta shows later content: the object moves back, so it follows the fingers.
    if (bAlternate)
    {
        pkObject->SetRelXPos(pkObject->GetRelXPos() - fDelta);
    }
    else
    {
        pkObject->SetRelYPos(pkObject->GetRelYPos() - fDelta);
    }
    pkObject->InvalidateArea();
    return true;
}

void CGUIMultitouchBehaviour::ReadFromStream()
{
    // The returned version is not needed, since the fields are read the same way for every
    // accepted version.
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eType = rkReader.ReadChoice(XMLTAG_GESTURETYPE, MULTITOUCH_SCALE, MULTITOUCH_SCROLL);
    m_bKeepCenter = rkReader.ReadBool(XMLTAG_KEEPCENTER);
    m_fFactor = rkReader.ReadFloat(XMLTAG_FACTOR);
}

void CGUIMultitouchBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteUInt(static_cast<unsigned int>(m_eType), XMLTAG_GESTURETYPE);
    rkWriter.WriteBool(m_bKeepCenter, XMLTAG_KEEPCENTER);
    rkWriter.WriteFloat(m_fFactor, XMLTAG_FACTOR);
    WriteStreamingFooter(bWriteClassID);
}
