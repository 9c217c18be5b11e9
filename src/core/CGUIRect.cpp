/*
 * Computes with rectangles held as four float edges plus a stored validity flag, and moves points
 * and rectangles to and from the active stream reader and writer. The constructors with arguments
 * and both forms of Assign end in the four-edge Assign, which derives the flag from the edges.
 * Union and InterSect consult the flag before they touch the edges, so an invalid rectangle adds
 * nothing to a union and empties an intersection. A stream holds position and size instead of four
 * edges, so reading adds and writing subtracts; the order of the fields has to stay the same on
 * both sides.
 */
#include "core/CGUIRect.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamableObject.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "zt/CGUIException.h"
#include "zt/Zt_String.h"

namespace
{
const int ciRectVersion = 1;
const char* const XMLTAG_X = "X";
const char* const XMLTAG_Y = "Y";
const char* const XMLTAG_WIDTH = "Width";
const char* const XMLTAG_HEIGHT = "Height";

float Smaller(float fA, float fB)
{
    return fA < fB ? fA : fB;
}

float Larger(float fA, float fB)
{
    return fA > fB ? fA : fB;
}
} // namespace

CGUIPoint& CGUIPoint::operator-()
{
    m_fX = -m_fX;
    m_fY = -m_fY;
    return *this;
}

void CGUIPoint::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_fX = rkReader.ReadFloat(XMLTAG_X);
    m_fY = rkReader.ReadFloat(XMLTAG_Y);
}

void CGUIPoint::WriteToStream()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteFloat(m_fX, XMLTAG_X);
    rkWriter.WriteFloat(m_fY, XMLTAG_Y);
}

CGUIRect::CGUIRect() : m_bValid(false), m_fX1(0.0f), m_fY1(0.0f), m_fX2(0.0f), m_fY2(0.0f) {}

CGUIRect::CGUIRect(const float& fLeft, const float& fTop, const float& fRight, const float& fBottom)
{
    Assign(fLeft, fTop, fRight, fBottom);
}

CGUIRect::CGUIRect(const CGUIPoint& kTopLeft, const CGUIPoint& kBottomRight)
{
    Assign(kTopLeft.m_fX, kTopLeft.m_fY, kBottomRight.m_fX, kBottomRight.m_fY);
}

CGUIRect::CGUIRect(const CGUIPoint& kTopLeft, const float& fWidth, const float& fHeight)
{
    Assign(kTopLeft, fWidth, fHeight);
}

CGUIRect& CGUIRect::Assign(const float& fLeft, const float& fTop, const float& fRight, const float& fBottom)
{
    m_fX1 = fLeft;
    m_fY1 = fTop;
    m_fX2 = fRight;
    m_fY2 = fBottom;
    // Both comparisons are strict, so a rectangle of zero width or height is invalid, and so is
    // one with a NaN edge, because comparisons with NaN are false.
    m_bValid = m_fX1 < m_fX2 && m_fY1 < m_fY2;
    return *this;
}

CGUIRect& CGUIRect::Assign(const CGUIPoint& kTopLeft, const float& fWidth, const float& fHeight)
{
    return Assign(kTopLeft.m_fX, kTopLeft.m_fY, kTopLeft.m_fX + fWidth, kTopLeft.m_fY + fHeight);
}

bool CGUIRect::Overlaps(const CGUIRect& kOther) const
{
    return m_bValid && kOther.m_bValid && kOther.m_fX1 < m_fX2 && m_fX1 < kOther.m_fX2 &&
           kOther.m_fY1 < m_fY2 && m_fY1 < kOther.m_fY2;
}

CGUIRect& CGUIRect::Union(const CGUIRect& kOther)
{
    if (!kOther.m_bValid)
    {
        return *this;
    }
    // An invalid rectangle takes over the other one whole, flag included. Merging the edges
    // instead would stretch the result to stale ones, such as the 0, 0 of a default rectangle.
    if (!m_bValid)
    {
        *this = kOther;
        return *this;
    }
    m_fX1 = Smaller(m_fX1, kOther.m_fX1);
    m_fY1 = Smaller(m_fY1, kOther.m_fY1);
    m_fX2 = Larger(m_fX2, kOther.m_fX2);
    m_fY2 = Larger(m_fY2, kOther.m_fY2);
    return *this;
}

CGUIRect& CGUIRect::InterSect(const CGUIRect& kOther)
{
    if (!m_bValid)
    {
        return *this;
    }
    if (!kOther.m_bValid)
    {
        m_bValid = false;
        return *this;
    }
    m_fX1 = Larger(m_fX1, kOther.m_fX1);
    m_fY1 = Larger(m_fY1, kOther.m_fY1);
    m_fX2 = Smaller(m_fX2, kOther.m_fX2);
    m_fY2 = Smaller(m_fY2, kOther.m_fY2);
    // Rectangles that lie apart or just touch end up here: x from 0 to 10 cut with 10 to 20 gives
    // a left and a right edge of 10.
    if (m_fX1 >= m_fX2 || m_fY1 >= m_fY2)
    {
        m_bValid = false;
    }
    return *this;
}

void CGUIRect::Normalise()
{
    // What gets past this is flagged valid but has edges out of order, which direct writes to the
    // members can bring about. From 10, 0, 4, 8 the Assign below makes 4, 0, 10, 8.
    if ((m_fX1 < m_fX2 && m_fY1 < m_fY2) || !m_bValid)
    {
        return;
    }
    Assign(Smaller(m_fX1, m_fX2), Smaller(m_fY1, m_fY2), Larger(m_fX1, m_fX2), Larger(m_fY1, m_fY2));
}

CGUIRect& CGUIRect::Move(const CGUIPoint& kOffset)
{
    return Move(kOffset.m_fX, kOffset.m_fY);
}

CGUIRect& CGUIRect::Move(float fDX, float fDY)
{
    m_fX1 += fDX;
    m_fX2 += fDX;
    m_fY1 += fDY;
    m_fY2 += fDY;
    return *this;
}

CGUIRect& CGUIRect::MoveTo(float fX, float fY)
{
    // Moving by the distance from the current top left corner keeps width and height, apart from
    // float rounding.
    return Move(fX - m_fX1, fY - m_fY1);
}

void CGUIRect::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const int iVersion = rkReader.ReadInt(CGUIStreamableObject::XMLTAG_CLASSVERSION);
    // Older versions pass. A newer one is refused before a coordinate is read, so the rectangle
    // keeps its old contents.
    if (iVersion > ciRectVersion)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "),
            Zt_String("CGUIRect::ReadFromStream: Incompatible class version! Current version is ") +
                Zt_String(ciRectVersion) + ", read version is " + Zt_String(iVersion) + ".\n");
        throw CGUIStreamingException(Zt_String(), rkReader.GetLineNumber(), Zt_String(), Zt_String());
    }
    const float fX = rkReader.ReadFloat(XMLTAG_X);
    const float fY = rkReader.ReadFloat(XMLTAG_Y);
    const float fWidth = rkReader.ReadSize("CGUIRect::ReadFromStream:", XMLTAG_WIDTH,
                                           "the area it gives is drawn wrong or not at all");
    const float fHeight = rkReader.ReadSize("CGUIRect::ReadFromStream:", XMLTAG_HEIGHT,
                                            "the area it gives is drawn wrong or not at all");
    Assign(fX, fY, fX + fWidth, fY + fHeight);
}

void CGUIRect::WriteToStream()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(ciRectVersion, CGUIStreamableObject::XMLTAG_CLASSVERSION);
    rkWriter.WriteFloat(m_fX1, XMLTAG_X);
    rkWriter.WriteFloat(m_fY1, XMLTAG_Y);
    rkWriter.WriteFloat(m_fX2 - m_fX1, XMLTAG_WIDTH);
    rkWriter.WriteFloat(m_fY2 - m_fY1, XMLTAG_HEIGHT);
}
