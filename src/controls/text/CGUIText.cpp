/*
 * Lays out, measures and draws a text that is either a local string or an ID in the localisation
 * tables. Changes mark the layout dirty, and AdaptText rebuilds it on the next use: it splits at
 * line breaks, takes out hyphenation marks and has CreateStringList, FitString and FitLine break
 * the pieces until the box is full. Positions and drawing then read the resulting list of lines.
 * Font, spacing and rotation live in shared wrappers, so SetupGfxForMeasuring has to run before
 * measuring. The text holds one font request at a time and observes the localisation while it uses
 * an ID.
 */
#include "controls/text/CGUIText.h"

#include "controls/StateChoice.h"
#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/CGUIBiDiHelper.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIRect.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "core/UpperLayerCalls.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using GUIServices::LogError;
using GUIServices::Registry;

namespace
{
// Marks a text that has its own string; the stream then carries the string itself.
const TextResource_t ceNoTextID = TextResource_t(-1);
// Stands in for IDs that cannot be used; PrintText draws nothing for it.
const TextResource_t ceDummyTextID = TextResource_t(0);
const unsigned short cusBackslash = 0x5C;
const unsigned short cusLineFeed = 0x0A;
const unsigned short cusLetterN = 0x6E;
const unsigned int cuiNotFound = 0xFFFFFFFFu;

// Zt_String::SubString reads a count of 0 as "to the end", so both ends are handled here.
Zt_String Head(const Zt_String& kText, unsigned int uiCount)
{
    if (uiCount == 0)
    {
        return Zt_String();
    }
    if (uiCount >= kText.GetLength())
    {
        return kText;
    }
    return kText.SubString(0, uiCount);
}

// A start past the end gives an empty string. The last call passes a count of 0, which SubString
// reads as up to the end.
Zt_String Tail(const Zt_String& kText, unsigned int uiFrom)
{
    if (uiFrom >= kText.GetLength())
    {
        return Zt_String();
    }
    if (uiFrom == 0)
    {
        return kText;
    }
    return kText.SubString(uiFrom, 0);
}

// There is no range check: callers pass an index below the length.
unsigned short UnitAt(const Zt_String& kText, unsigned int uiIndex)
{
    return kText.GetInternalUTF16()[uiIndex];
}

// The next backslash and hyphen pair at or after the start; a scan of the units, as
// layouts of long texts look for marks twice.
unsigned int FindMark(const Zt_String& kText, unsigned int uiFrom)
{
    const unsigned int uiLength = kText.GetLength();
    // With fewer than two units there can be no pair. A start beyond the end finds nothing, as the
    // loop does not run.
    if (uiLength < 2)
    {
        return cuiNotFound;
    }
    const Zt_UTF16* pusUnits = kText.GetInternalUTF16();
    for (unsigned int i = uiFrom; i + 1 < uiLength; ++i)
    {
        if (pusUnits[i] == cusBackslash && pusUnits[i + 1] == 0x2D)
        {
            return i;
        }
    }
    return cuiNotFound;
}

// Appends without copying the value: the copy of a long text's only piece would be a fresh
// allocation of its whole size on every layout.
template <class T> void AddMovedAtEnd(Zt_TListDoubleLinked<T>& rkList, T&& rkValue)
{
    rkList.AddAtEnd(T());
    if (rkList.GetQuantity() != 0)
    {
        *rkList.GetEnd() = std::move(rkValue);
    }
}

// Pieces between line breaks: a line feed or the stored form backslash and "n".
// Empty pieces are kept, so there is always one more piece than breaks.
Zt_TListDoubleLinked<Zt_String> SplitLines(const Zt_String& kText)
{
    // A text of "ab", a line feed and "cd" gives "ab" and "cd". One that ends in a break gives an
    // empty last piece, and an empty text gives one empty piece. CreateStringList relies on
    // getting at least one.
    Zt_TListDoubleLinked<Zt_String> kPieces;
    const unsigned int uiLength = kText.GetLength();
    const Zt_UTF16* pusUnits = kText.GetInternalUTF16();
    unsigned int uiStart = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const unsigned short usUnit = pusUnits[i];
        unsigned int uiBreakLength = 0;
        if (usUnit == cusLineFeed)
        {
            uiBreakLength = 1;
        }
        else if (usUnit == cusBackslash && i + 1 < uiLength && pusUnits[i + 1] == cusLetterN)
        {
            uiBreakLength = 2;
        }
        if (uiBreakLength != 0)
        {
            // A break right at uiStart makes the count 0, for which Head returns an empty piece.
            AddMovedAtEnd(kPieces, Head(Tail(kText, uiStart), i - uiStart));
            uiStart = i + uiBreakLength;
            // The loop adds one itself, so a break of two units needs one more step.
            i += uiBreakLength - 1;
        }
    }
    AddMovedAtEnd(kPieces, Tail(kText, uiStart));
    return kPieces;
}

// The walk buffers of the pieces being broken, kept between layouts: freed, they let the heap
// shrink and the next long text fault their pages in again. A piece broken inside another's
// breaking (a derived FitString) takes the next pair.
struct WalkBuffers_t
{
    std::vector<float> m_kPens;
    std::vector<float> m_kKerning;
};

// Holds one pair from the thread's pool for its lifetime.
class CWalkLease
{
public:
    CWalkLease() : m_rkBuffers(Acquire()) {}
    // Buffers are handed out by the number in use, so leases have to end in the reverse order of
    // their start, as scoped objects do.
    ~CWalkLease() { --Pool().m_uiInUse; }
    CWalkLease(const CWalkLease&) = delete;
    CWalkLease& operator=(const CWalkLease&) = delete;

    std::vector<float>& Pens() const { return m_rkBuffers.m_kPens; }
    std::vector<float>& Kerning() const { return m_rkBuffers.m_kKerning; }

private:
    struct Pool_t
    {
        // Held by pointer, so that growing the vector does not move buffers whose references are
        // out on lease.
        std::vector<std::unique_ptr<WalkBuffers_t>> m_kBuffers;
        size_t m_uiInUse = 0;
    };
    static Pool_t& Pool()
    {
        // With one pool per thread no locking is needed.
        thread_local Pool_t s_kPool;
        return s_kPool;
    }
    static WalkBuffers_t& Acquire()
    {
        Pool_t& rkPool = Pool();
        if (rkPool.m_uiInUse == rkPool.m_kBuffers.size())
        {
            rkPool.m_kBuffers.emplace_back(new WalkBuffers_t());
        }
        return *rkPool.m_kBuffers[rkPool.m_uiInUse++];
    }

    WalkBuffers_t& m_rkBuffers;
};
} // namespace

// A piece of text being broken into lines. Its parts are measured from one walk over it
// when the font wrapper's widths add up exactly, else each part on its own as before, so
// that long texts break in linear time into the same lines.
class CGUIText::LineSource
{
public:
    // Keeps a reference to the text, which must outlive the source and stay unchanged. If the text
    // is empty or WalkText returns false, the methods below measure separate strings instead.
    explicit LineSource(const Zt_String& kText)
        : m_kText(kText), m_pusUnits(kText.GetInternalUTF16()), m_uiLength(kText.GetLength()),
          m_kPens(m_kLease.Pens()), m_kKerning(m_kLease.Kerning())
    {
        m_bWalked = m_uiLength > 0 && m_pusUnits != nullptr &&
                    Registry().GetFntWrap().WalkText(m_pusUnits, m_uiLength, m_kPens, m_kKerning);
        if (m_bWalked)
        {
            // Every non-empty part is as high as any other.
            float fWidth = 0.0f;
            const Zt_String kFirst(m_pusUnits, 1);
            Registry().GetGfxWrap().RequiredSpace(&kFirst, fWidth, m_fHeight);
        }
    }
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    const Zt_String& GetText() const { return m_kText; }
    unsigned int GetLength() const { return m_uiLength; }

    // An empty range is caught first, because SubString would read a count of 0 as up to the end.
    // The whole text is returned without going through SubString.
    Zt_String Part(unsigned int uiFrom, unsigned int uiTo) const
    {
        if (uiFrom >= uiTo)
        {
            return Zt_String();
        }
        if (uiFrom == 0 && uiTo >= m_uiLength)
        {
            return m_kText;
        }
        return m_kText.SubString(uiFrom, uiTo - uiFrom);
    }

    // In a walked text the width comes from the pens and kerning of the range, so no string is
    // built; an empty range then measures 0 by 0.
    void Measure(unsigned int uiFrom, unsigned int uiTo, float& rfWidth, float& rfHeight) const
    {
        rfWidth = 0.0f;
        rfHeight = 0.0f;
        if (!m_bWalked)
        {
            const Zt_String kPart = Part(uiFrom, uiTo);
            Registry().GetGfxWrap().RequiredSpace(&kPart, rfWidth, rfHeight);
        }
        else if (uiFrom < uiTo)
        {
            rfWidth = CFntWrap::PieceWidth(m_kPens, m_kKerning, uiFrom, uiTo);
            rfHeight = m_fHeight;
        }
    }

    // CGfxWrap::FittingNumChars on the part [from, to).
    unsigned int Fitting(unsigned int uiFrom, unsigned int uiTo, float fWidth, bool bFromEnd) const
    {
        // Counted from the end, the result is the number of units left out in front, so the
        // fitting part begins at that index.
        unsigned int uiCount = 0;
        if (!m_bWalked)
        {
            const Zt_String kPart = Part(uiFrom, uiTo);
            Registry().GetGfxWrap().FittingNumChars(&kPart, fWidth, uiCount, bFromEnd);
            return uiCount;
        }
        return CFntWrap::FittingInWalk(m_kPens, m_kKerning, uiFrom, uiTo, fWidth, bFromEnd);
    }

    // The first or last space in [from, to), as an index of the text.
    unsigned int FindSpace(unsigned int uiFrom, unsigned int uiTo, bool bBackward) const
    {
        // Backward, i still counts up while uiAt counts down: for the range from 2 to 6 it visits
        // 5, 4, 3 and 2.
        for (unsigned int i = uiFrom; i < uiTo; ++i)
        {
            const unsigned int uiAt = bBackward ? uiTo - 1 - (i - uiFrom) : i;
            if (m_pusUnits[uiAt] == 0x20)
            {
                return uiAt;
            }
        }
        return cuiNotFound;
    }

private:
    const Zt_String& m_kText;
    const Zt_UTF16* m_pusUnits;
    unsigned int m_uiLength;
    bool m_bWalked = false;
    float m_fHeight = 0.0f;
    // Declared before the two references: members are initialised in the order of declaration, and
    // the references are taken from the lease.
    CWalkLease m_kLease;
    std::vector<float>& m_kPens;
    std::vector<float>& m_kKerning;
};

const Zt_String CGUIText::ms_ckHyphenationMark("\\-");
// Must equal the number of units in ms_ckHyphenationMark.
const unsigned int CGUIText::ms_cuiHyphMarkLength = 2;
// This and the ellipsis get their text from ResetTextMarks, which has to run before lines are
// hyphenated or shortened.
Zt_String CGUIText::ms_kHyphen;
Zt_String CGUIText::ms_kEllipsis;
const Zt_String CGUIText::ms_ckSingleSpace(" ");
const Zt_String CGUIText::ms_ckEmptyString("");
const CGUIText::ExtendedString_t CGUIText::ms_ckEmptyExtendedString;
const char* const CGUIText::XMLTAG_TEXTTYPEID = "TextTypeID";

// ---------------------------------------------------------------------------------------------
// Construction

CGUIText::CGUIText(const CGUIObject* pkOwner, const Zt_String& kText, const float& fX, const float& fY,
                   const bool& bSingleLine)
    : m_pkLocalString(nullptr), m_eTextID(ceNoTextID), m_bFontHeld(false), m_bAlignmentObserved(false),
      m_uiLineCursorIndex(0)
{
    // Init releases a held font, so m_bFontHeld must have been set to false in the initialiser
    // list. SetTextString likewise relies on the null string pointer to know that it has to create
    // the string.
    Init(pkOwner, fX, fY, bSingleLine);
    SetTextString(kText);
}

// A null pointer gives an empty text.
CGUIText::CGUIText(const CGUIObject* pkOwner, const Zt_String* pkText, const float& fX, const float& fY,
                   const bool& bSingleLine)
    : m_pkLocalString(nullptr), m_eTextID(ceNoTextID), m_bFontHeld(false), m_bAlignmentObserved(false),
      m_uiLineCursorIndex(0)
{
    Init(pkOwner, fX, fY, bSingleLine);
    SetTextString(pkText != nullptr ? *pkText : ms_ckEmptyString);
}

// An ID the localisation does not accept is reported and replaced by the dummy ID, so the text
// exists but is not drawn.
CGUIText::CGUIText(const CGUIObject* pkOwner, const TextResource_t& eTextID, const float& fX, const float& fY,
                   const bool& bSingleLine)
    : m_pkLocalString(nullptr), m_eTextID(ceNoTextID), m_bFontHeld(false), m_bAlignmentObserved(false),
      m_uiLineCursorIndex(0)
{
    Init(pkOwner, fX, fY, bSingleLine);
    TextResource_t eID = eTextID;
    CGUILocalisationHandler& rkLocalisation = Registry().GetLocalisationHandler();
    if (!rkLocalisation.IsValidID(eID))
    {
        rkLocalisation.ReportInvalidTextID(Zt_String("CGUIText::CGUIText: The text ID ") +
                                           Zt_String(static_cast<int>(eID)) +
                                           " is out of range. Using DUMMY_TEXT instead.\n");
        eID = ceDummyTextID;
    }
    SetTextID(eID);
}

// Sets up a valid text without content and leaves the copying to operator=, which needs the colour
// slots to exist and the text to have one of its two bindings. No font is held yet, so operator=
// has nothing to free.
CGUIText::CGUIText(const CGUIText& kOther)
    : CGUIColorPropertyObserver(), CGUIStreamableObject(), m_fLineHeight(0.0f), m_kLines(),
      m_fTextHeight(0.0f), m_fTextWidth(0.0f), m_bSingleLine(true), m_bDirty(true), m_pkLocalString(nullptr),
      m_fLineSpacing(1.0f), m_bLocalCopy(false), m_kHyphenationMarks(), m_fOneLineWidth(0.0f),
      m_fOneLineHeight(0.0f), m_bBidi(false), m_pkOwner(nullptr), m_fRelXPos(0.0f), m_fRelYPos(0.0f),
      m_eAlignmentProperty(cePropAlignment), m_eHorAligned(ALIGNED_LEFT), m_eVerAligned(ALIGNED_TOP),
      m_fPrintOffsetX(0.0f), m_fPrintOffsetY(0.0f), m_bEllipsisEnabled(true), m_eFont(FontResource_t(0)),
      m_fFontSpacing(0.0f), m_bTextCut(false), m_eTextID(ceNoTextID), m_eRotation(0), m_fRequiredWidth(0.0f),
      m_fRequiredHeight(0.0f), m_bAutoSize(false), m_bFontHeld(false), m_bAlignmentObserved(false),
      m_uiLineCursorIndex(0)
{
    for (unsigned int i = 0; i < 4; ++i)
    {
        AddColorProperty(i, false, 0, GlobalProperty_t(0));
    }
    // Taking the source's kind of binding now means that a text by ID is registered with the
    // localisation once, here; SetTextID then changes the ID without registering again.
    if (kOther.IsTextID())
    {
        m_eTextID = ceDummyTextID;
        Registry().GetLocalisationHandler().AddObserver(this);
    }
    else
    {
        m_pkLocalString = new Zt_String();
    }
    *this = kOther;
}

// Withdraws from the localisation, which would otherwise notify a deleted object, returns the font
// request and frees the string. The owner is merely pointed to and not deleted.
CGUIText::~CGUIText()
{
    if (IsTextID())
    {
        UnregisterFromLocalisation();
    }
    delete m_pkLocalString;
    m_pkLocalString = nullptr;
    m_pkOwner = nullptr;
    m_kLines.RemoveAll();
    ReleaseFont();
}

void CGUIText::Init(const CGUIObject* pkOwner, const float& fX, const float& fY, bool bSingleLine)
{
    // A second Init must not leave the first one's font request behind.
    ReleaseFont();
    SetStreamName(Zt_String("StandardText"));
    m_pkOwner = pkOwner;
    m_fRelXPos = fX;
    m_fRelYPos = fY;
    m_fFontSpacing = 0.0f;
    m_fPrintOffsetX = 0.0f;
    m_fPrintOffsetY = 0.0f;
    m_fRequiredWidth = 0.0f;
    m_fRequiredHeight = 0.0f;
    m_fOneLineWidth = 0.0f;
    m_fOneLineHeight = 0.0f;
    m_fLineHeight = 0.0f;

    CGUIProperties& rkProperties = Registry().GetProperties();
    // Replaced after ReleaseFont, which frees the font by the ID stored here.
    m_eFont = FontResource_t(rkProperties.GetGlobalIntegerProperty(cePropDefaultFont));

    for (unsigned int i = 0; i < 4; ++i)
    {
        AddColorProperty(i, false, 0, GlobalProperty_t(0));
    }
    const unsigned int uiColor = rkProperties.GetGlobalColorProperty(cePropTextColor);
    SetTextColor(uiColor, uiColor, uiColor, uiColor);

    m_eAlignmentProperty = cePropAlignment;
    m_fFontSpacing = rkProperties.GetGlobalFloatProperty(cePropFontSpacing);

    m_bLocalCopy = false;
    m_bSingleLine = bSingleLine;
    m_bTextCut = false;
    m_bBidi = false;
    m_bEllipsisEnabled = true;

    // The box takes what the owner has to the right of and below the start: an owner 200 wide with
    // the text at 15 gives a width of 185. Without an owner the box is empty and the font is not
    // requested yet.
    if (pkOwner != nullptr)
    {
        m_fTextWidth = pkOwner->GetWidth() - fX;
        m_fTextHeight = pkOwner->GetHeight() - fY;
        RequestFont();
    }
    else
    {
        m_fTextWidth = 0.0f;
        m_fTextHeight = 0.0f;
    }

    m_eHorAligned = ALIGNED_LEFT;
    m_eVerAligned = ALIGNED_TOP;
    m_bDirty = true;
    m_fLineSpacing = 1.0f;
    m_bAutoSize = false;
    m_eRotation = 0;
}

// Copies settings and text but not the owner, which the copy has to be given afterwards. The font
// request is made anew for this object instead of being taken over from the source.
CGUIText& CGUIText::operator=(const CGUIText& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    m_pkOwner = nullptr;
    // The source's alignment property replaces ours; staying registered with ours
    // would leave a registration that no later call can undo.
    SetAlignmentObserved(false);
    for (unsigned int i = 0; i < 4; ++i)
    {
        SetColorProperty(i, 0u);
        SetColorProperty(i, kOther.GetColorProperty(i));
    }
    m_fLineHeight = kOther.m_fLineHeight;
    m_fTextWidth = kOther.m_fTextWidth;
    m_fTextHeight = kOther.m_fTextHeight;
    m_bSingleLine = kOther.m_bSingleLine;
    m_bDirty = kOther.m_bDirty;
    m_kFontGeneration = kOther.m_kFontGeneration;
    m_fLineSpacing = kOther.m_fLineSpacing;
    m_fOneLineWidth = kOther.m_fOneLineWidth;
    m_fOneLineHeight = kOther.m_fOneLineHeight;
    m_bBidi = kOther.m_bBidi;
    m_fRelXPos = kOther.m_fRelXPos;
    m_fRelYPos = kOther.m_fRelYPos;
    m_eAlignmentProperty = kOther.m_eAlignmentProperty;
    m_eHorAligned = kOther.m_eHorAligned;
    m_eVerAligned = kOther.m_eVerAligned;
    m_fPrintOffsetX = kOther.m_fPrintOffsetX;
    m_fPrintOffsetY = kOther.m_fPrintOffsetY;
    m_bEllipsisEnabled = kOther.m_bEllipsisEnabled;
    m_bTextCut = kOther.m_bTextCut;
    m_bAutoSize = kOther.m_bAutoSize;
    m_fRequiredWidth = kOther.m_fRequiredWidth;
    m_fRequiredHeight = kOther.m_fRequiredHeight;
    m_eRotation = kOther.m_eRotation;
    SetStreamName(kOther.GetStreamName());

    // The order matters: the old font is freed under its old ID, then the new ID is stored and
    // requested.
    ReleaseFont();
    m_eFont = kOther.m_eFont;
    m_bFontRefused = false;
    m_pkRefusedAt.reset();
    RequestFont();

    // Goes through the setters, so that a switch between a string and an ID also adds or removes
    // the registration with the localisation.
    if (!kOther.IsTextID())
    {
        const Zt_String* pkText = kOther.GetText();
        SetTextString(pkText != nullptr ? *pkText : ms_ckEmptyString);
    }
    else
    {
        SetTextID(kOther.m_eTextID);
    }
    // The layout of the source is not carried over with its lines.
    m_bDirty = true;
    return *this;
}

CGUIText* CGUIText::Clone() const
{
    return new CGUIText(*this);
}

// ---------------------------------------------------------------------------------------------
// Resources and registrations

void CGUIText::RequestFont()
{
    // m_bFontHeld is a flag and not a count, so an earlier request has to be released before the
    // next one is made.
    Registry().GetResourceManager().RequestFontResource(m_eFont);
    m_bFontHeld = true;
}

// Frees by the current m_eFont, so it has to run before that member changes. Repeated calls do
// nothing.
void CGUIText::ReleaseFont()
{
    if (m_bFontHeld)
    {
        m_bFontHeld = false;
        Registry().GetResourceManager().FreeFontResource(m_eFont);
    }
}

void CGUIText::UnregisterFromLocalisation()
{
    Registry().GetLocalisationHandler().RemoveObserver(this);
}

// Keeps at most one registration, made under the current m_eAlignmentProperty, so it must be
// withdrawn before that member changes. Property 0 stands for none.
void CGUIText::SetAlignmentObserved(bool bObserve)
{
    if (m_eAlignmentProperty == GlobalProperty_t(0) || bObserve == m_bAlignmentObserved)
    {
        return;
    }
    CGUIProperties& rkProperties = Registry().GetProperties();
    if (bObserve)
    {
        rkProperties.AddObserver(m_eAlignmentProperty, this);
    }
    else
    {
        rkProperties.RemoveObserver(m_eAlignmentProperty, this);
    }
    m_bAlignmentObserved = bObserve;
}

void CGUIText::OnNotification()
{
    CGUIColorPropertyObserver::OnNotification();
    // The table may hold another text now. Going to the dummy ID and back makes SetTextID see a
    // change, so it drops the local copy, converts again and marks the layout dirty. The ID is
    // copied first because the first call overwrites the member.
    if (IsTextID())
    {
        const TextResource_t eID = m_eTextID;
        SetTextID(ceDummyTextID);
        SetTextID(eID);
    }
    if (m_eAlignmentProperty != GlobalProperty_t(0))
    {
        MarkDirty();
    }
    if (m_pkOwner != nullptr)
    {
        // The owner is held as const, but asking it for a redraw is a non-const call.
        const_cast<CGUIObject*>(m_pkOwner)->InvalidateArea();
    }
}

// ---------------------------------------------------------------------------------------------
// Text binding

const Zt_String* CGUIText::GetText() const
{
    // A text by ID reads from the tables unless it has a local copy, made for display order or for
    // taking out hyphenation marks. The result is never null: a missing local string gives the
    // empty one.
    if (m_eTextID == ceNoTextID || m_bLocalCopy)
    {
        return m_pkLocalString != nullptr ? m_pkLocalString : &ms_ckEmptyString;
    }
    return &Registry().GetLocalisationHandler().GetText(m_eTextID);
}

// The observer is added in the first branch, where the text gives up its own string; in the second
// it is registered already. Both drop the marks collected from the old text. Setting the present
// ID again goes through neither.
void CGUIText::SetTextID(const TextResource_t& eTextID)
{
    TextResource_t eID = eTextID;
    if (eID == ceNoTextID && !Registry().GetLocalisationHandler().IsValidID(eID))
    {
        eID = ceDummyTextID;
    }
    if (m_eTextID == ceNoTextID)
    {
        delete m_pkLocalString;
        m_pkLocalString = nullptr;
        m_bBidi = false;
        m_eTextID = eID;
        Registry().GetLocalisationHandler().AddObserver(this);
        m_kHyphenationMarks.RemoveAll();
        MarkDirty();
    }
    else if (m_eTextID != eID)
    {
        delete m_pkLocalString;
        m_pkLocalString = nullptr;
        m_bLocalCopy = false;
        m_bBidi = false;
        m_eTextID = eID;
        m_kHyphenationMarks.RemoveAll();
        MarkDirty();
    }

    // With bidi support active the table's text is converted. If the conversion reports bidi
    // content, its result is kept as a local copy; otherwise GetText goes on reading the table.
    if (m_eTextID != ceDummyTextID && CGUIBiDiHelper::IsActive())
    {
        const Zt_String kConverted = ArabicUTFConverter::ConvertArabic(
            Registry().GetLocalisationHandler().GetText(m_eTextID), m_bBidi);
        if (m_bBidi)
        {
            delete m_pkLocalString;
            m_pkLocalString = new Zt_String(kConverted);
            m_bLocalCopy = true;
            MarkDirty();
        }
    }
}

void CGUIText::SetTextString(const Zt_String& kText)
{
    if (IsTextID())
    {
        m_eTextID = ceNoTextID;
        m_bLocalCopy = false;
        UnregisterFromLocalisation();
    }
    // kStored is complete before the local string is overwritten, so kText may be this text's own
    // string.
    Zt_String kStored;
    if (CGUIBiDiHelper::IsActive())
    {
        kStored = ArabicUTFConverter::ConvertArabic(kText, m_bBidi);
    }
    else
    {
        // A text stored as given is not in display order, whatever the one before was.
        m_bBidi = false;
        kStored = kText;
    }
    if (m_pkLocalString != nullptr)
    {
        *m_pkLocalString = kStored;
    }
    else
    {
        m_pkLocalString = new Zt_String(kStored);
    }
    // Positions collected from the old string mean nothing in the new one.
    m_kHyphenationMarks.RemoveAll();
    MarkDirty();
}

// Null leaves the current text in place, unlike in the constructor, which takes it as empty.
void CGUIText::SetTextString(const Zt_String* pkText)
{
    if (pkText != nullptr)
    {
        SetTextString(*pkText);
    }
}

// Gives the single-line layout a string of its own to take marks out of, as the table's text is
// shared. The ID stays, so a notification can still replace the copy.
void CGUIText::CreateLocalTextCopy()
{
    if (IsTextID() && !m_bLocalCopy)
    {
        Zt_String kCopy(*GetText());
        delete m_pkLocalString;
        m_pkLocalString = new Zt_String(kCopy);
        m_bLocalCopy = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Setters

void CGUIText::SetFont(const FontResource_t& eFont)
{
    // Returning here keeps the present font request and layout.
    if (eFont == m_eFont)
    {
        return;
    }
    ReleaseFont();
    m_eFont = eFont;
    // The new ID may be reported in its turn if it is unknown.
    m_bFontRefused = false;
    m_pkRefusedAt.reset();
    RequestFont();
    MarkDirty();
}

// The colours belong to states of the owner; PreparePrint picks one of the four for drawing.
void CGUIText::SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                            const unsigned int& uiGrayedOut, const unsigned int& uiPressed)
{
    SetColorProperty(INDEX_COLOR_STANDARD, uiStandard);
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, uiHighlighted);
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, uiGrayedOut);
    SetColorProperty(INDEX_COLOR_PRESSED, uiPressed);
}

void CGUIText::SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                            const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed)
{
    SetColorProperty(INDEX_COLOR_STANDARD, eStandard);
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, eHighlighted);
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, eGrayedOut);
    SetColorProperty(INDEX_COLOR_PRESSED, ePressed);
}

void CGUIText::SetTextColorStandard(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_STANDARD, eProperty);
}

void CGUIText::SetTextColorHighlighted(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, eProperty);
}

void CGUIText::SetTextColorGrayedOut(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, eProperty);
}

void CGUIText::SetTextColorPressed(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_PRESSED, eProperty);
}

void CGUIText::GetTextColor(unsigned int& ruiStandard, unsigned int& ruiHighlighted,
                            unsigned int& ruiGrayedOut, unsigned int& ruiPressed) const
{
    ruiStandard = GetColorValue(INDEX_COLOR_STANDARD);
    ruiHighlighted = GetColorValue(INDEX_COLOR_HIGHLIGHTED);
    ruiGrayedOut = GetColorValue(INDEX_COLOR_GRAYEDOUT);
    ruiPressed = GetColorValue(INDEX_COLOR_PRESSED);
}

// Hands out the stored values as property IDs without looking at what the slots hold, so it suits
// texts whose colours were set by property.
void CGUIText::GetTextColor(GlobalProperty_t& reStandard, GlobalProperty_t& reHighlighted,
                            GlobalProperty_t& reGrayedOut, GlobalProperty_t& rePressed) const
{
    reStandard = GlobalProperty_t(GetColorProperty(INDEX_COLOR_STANDARD).m_uiValue);
    reHighlighted = GlobalProperty_t(GetColorProperty(INDEX_COLOR_HIGHLIGHTED).m_uiValue);
    reGrayedOut = GlobalProperty_t(GetColorProperty(INDEX_COLOR_GRAYEDOUT).m_uiValue);
    rePressed = GlobalProperty_t(GetColorProperty(INDEX_COLOR_PRESSED).m_uiValue);
}

void CGUIText::SetTextWidth(const float& fWidth)
{
    // With auto size the argument is ignored: the width follows from the owner, and without an
    // owner nothing changes.
    if (m_bAutoSize)
    {
        if (m_pkOwner != nullptr)
        {
            m_fTextWidth = m_pkOwner->GetWidth() - m_fRelXPos;
            MarkDirty();
        }
        return;
    }
    if (fWidth != m_fTextWidth)
    {
        m_fTextWidth = fWidth;
        MarkDirty();
    }
}

void CGUIText::SetTextHeight(const float& fHeight)
{
    // Follows the owner as in SetTextWidth, here with the owner's height less the text's y
    // position.
    if (m_bAutoSize)
    {
        if (m_pkOwner != nullptr)
        {
            m_fTextHeight = m_pkOwner->GetHeight() - m_fRelYPos;
            MarkDirty();
        }
        return;
    }
    if (fHeight != m_fTextHeight)
    {
        m_fTextHeight = fHeight;
        if (!m_bSingleLine)
        {
            MarkDirty();
        }
    }
}

void CGUIText::SetTextSingleLine(const bool& bSingleLine)
{
    if (bSingleLine == m_bSingleLine)
    {
        return;
    }
    m_bSingleLine = bSingleLine;
    // The single-line layout has taken the marks out of the local copy. Without the copy GetText
    // returns the table's text, whose marks a multi-line layout can use for breaking.
    if (!bSingleLine && m_bLocalCopy)
    {
        delete m_pkLocalString;
        m_pkLocalString = nullptr;
        m_bLocalCopy = false;
    }
    MarkDirty();
}

void CGUIText::SetLineSpacing(float fSpacing)
{
    if (fSpacing != m_fLineSpacing)
    {
        m_fLineSpacing = fSpacing;
        MarkDirty();
    }
}

void CGUIText::SetFontSpacing(const float& fSpacing)
{
    if (fSpacing != m_fFontSpacing)
    {
        m_fFontSpacing = fSpacing;
        MarkDirty();
    }
}

void CGUIText::SetAutoSize(const bool& bAutoSize)
{
    if (bAutoSize != m_bAutoSize)
    {
        m_bAutoSize = bAutoSize;
        MarkDirty();
    }
}

void CGUIText::SetRotation(CGUICommonEnums::Rotation_t eRotation)
{
    if (eRotation != m_eRotation)
    {
        m_eRotation = eRotation;
        MarkDirty();
    }
}

void CGUIText::SetAlignedHorizontal(const HorAligned_t& eAligned)
{
    m_eHorAligned = eAligned;
    // Choosing another alignment also ends the registration for the property.
    SetAlignmentObserved(eAligned == ALIGNED_BY_PROPERTY);
}

void CGUIText::SetAligned(const VerAligned_t& eVertical, const HorAligned_t& eHorizontal)
{
    SetAlignedHorizontal(eHorizontal);
    SetAlignedVertical(eVertical);
}

void CGUIText::SetTextAlignmentProperty(const GlobalProperty_t& eProperty)
{
    if (eProperty == m_eAlignmentProperty)
    {
        return;
    }
    // The old property has to be given up before the member changes, as the registration is
    // removed by it.
    SetAlignmentObserved(false);
    m_eAlignmentProperty = eProperty;
    SetAlignmentObserved(true);
    m_eHorAligned = ALIGNED_BY_PROPERTY;
}

unsigned int CGUIText::GetFontSize() const
{
    return Registry().GetResourceManager().GetFontSize(m_eFont);
}

unsigned int CGUIText::GetNumberOfLines()
{
    if (m_bSingleLine)
    {
        return 1;
    }
    // The count is that of the layout, which has to be current.
    AdaptText();
    return m_kLines.GetQuantity();
}

void CGUIText::FitHeightToContainedText()
{
    // With an unlimited height no line is dropped, so the layout yields the height of the whole
    // text at the present width. The last call shrinks the box to it.
    SetTextHeight(FLT_MAX);
    SetTextSingleLine(false);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    GetRequiredTextSpace(fWidth, fHeight);
    SetTextHeight(fHeight);
}

// ---------------------------------------------------------------------------------------------
// Streaming

void CGUIText::ReadFontColors(unsigned int uiVersion)
{
    // In the order of the colour slots 0 to 3, in which they are also read.
    static const char* const apcTags[4] = {"TextColorStandard", "TextColorHighlighted", "TextColorGrayedOut",
                                           "TextColorPressed"};
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion >= 5)
    {
        for (unsigned int i = 0; i < 4; ++i)
        {
            SetColorProperty(i, rkReader.ReadColor(apcTags[i]));
        }
        return;
    }
    // Version 4 has one bit per slot that tells a property from a plain colour: flags of 5, which
    // is bits 0 and 2, make the standard and the grayed-out colour properties. Before version 4
    // the flags stay 0 and the four are read as hex colours.
    unsigned int uiFlags = 0;
    if (uiVersion == 4)
    {
        uiFlags = rkReader.ReadIntAs<unsigned char>("ColorPropertyFlags");
    }
    for (unsigned int i = 0; i < 4; ++i)
    {
        if ((uiFlags & (1u << i)) != 0)
        {
            SetColorProperty(i, GlobalProperty_t(rkReader.ReadInt(apcTags[i])));
        }
        else
        {
            SetColorProperty(i, rkReader.ReadHex(apcTags[i]));
        }
    }
}

// The order and the tags must stay those of ReadFontColors.
void CGUIText::WriteFontColors()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_STANDARD), "TextColorStandard");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_HIGHLIGHTED), "TextColorHighlighted");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_GRAYEDOUT), "TextColorGrayedOut");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_PRESSED), "TextColorPressed");
}

// Does no more than log; the text is stored unchanged. Two line feeds are reported as a text over
// 3 lines. Multi-line texts are left out, as line feeds are proper breaks there.
void CGUIText::NameLineEnds(const Zt_String& kText) const
{
    if (!m_bSingleLine || TakesLineEndsAsBlanks())
    {
        return;
    }
    const Zt_UTF16* pusUnits = kText.GetInternalUTF16();
    // A null buffer gives a length of 0, so the count runs over an empty range.
    const unsigned int uiLength = pusUnits != nullptr ? kText.GetLength() : 0;
    const unsigned int uiLineEnds = static_cast<unsigned int>(
        std::count_if(pusUnits, pusUnits + uiLength, [](Zt_UTF16 usUnit) { return usUnit == cusLineFeed; }));
    if (uiLineEnds == 0)
    {
        return;
    }
    const CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    GUIServices::LogError(rkReader.AboutObjectAt(
        Zt_String("CGUIText::ReadFromStream:"),
        Zt_String(("has a Text written over " + std::to_string(uiLineEnds + 1) +
                   " lines in a text of SingleLine true, which draws each line end as a box: a line break "
                   "is written \\n, in a text of SingleLine false.\n")
                      .c_str()),
        rkReader.GetValuePlace()));
}

// Reads the values in the order in which WriteToStream writes them and leaves out fields that
// older versions do not have. Many members are set directly, past their setters, so the layout has
// to be marked dirty at the end.
void CGUIText::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_fPrintOffsetX = 0.0f;
    m_fPrintOffsetY = 0.0f;

    ReadFontColors(uiVersion);
    // A request held on the old font would otherwise never be returned.
    ReleaseFont();
    m_eFont = ReadFont("TextFontID");
    m_bFontRefused = false;
    m_pkRefusedAt.reset();
    // Neither requested nor freed: the resource manager would log both. The file and line
    // go into the report at the first use.
    const bool bKnownFont = !Registry().HasFntWrap() || Registry().GetFntWrap().IsValidFontID(m_eFont);
    if (!bKnownFont)
    {
        // Kept for UsableFont, which reports the unknown font once the text has an owner.
        m_pkRefusedAt.reset(new Zt_String(rkReader.Located(Zt_String())));
    }
    m_fFontSpacing = rkReader.ReadFloat("TextFontSpacing");
    if (uiVersion >= 4)
    {
        SetLineSpacing(rkReader.ReadFloat("LineSpacing"));
    }
    // Has to be known before NameLineEnds looks at the text further down.
    m_bSingleLine = rkReader.ReadBool("SingleLine");
    m_eVerAligned = rkReader.ReadChoice("VerticalAlignment", ALIGNED_TOP, ALIGNED_BOTTOM);
    m_eHorAligned = rkReader.ReadChoice("HorizontalAlignment", ALIGNED_LEFT, ALIGNED_BY_PROPERTY);
    m_fRelXPos = rkReader.ReadFloat("TextXPos");
    m_fRelYPos = rkReader.ReadFloat("TextYPos");
    m_fTextWidth = rkReader.ReadSize("CGUIText::ReadFromStream:", "TextWidth", "the text is not drawn");
    m_fTextHeight = rkReader.ReadSize("CGUIText::ReadFromStream:", "TextHeight", "the text is not drawn");
    // These values stay for streams below version 6 and version 7.
    m_bAutoSize = false;
    m_eRotation = 0;
    if (uiVersion >= 6)
    {
        m_bAutoSize = rkReader.ReadBool("AutoSize");
    }
    if (uiVersion >= 7)
    {
        m_eRotation = rkReader.ReadChoice("Rotation", 0u, 3u);
    }
    if (bKnownFont)
    {
        RequestFont();
    }

    const TextResource_t eID = rkReader.ReadTextID("TextID");
    if (eID == ceNoTextID)
    {
        const Zt_String kText = rkReader.ReadString("Text");
        NameLineEnds(kText);
        SetTextString(kText);
    }
    else
    {
        const CGUILocalisationHandler& rkTexts = Registry().GetLocalisationHandler();
        if (!rkTexts.HasText(eID))
        {
            rkTexts.ReportInvalidTextID(
                rkReader.Located(rkTexts.InvalidTextIDMessage("CGUIText::ReadFromStream", eID)));
        }
        // An ID inside the table keeps its place: another language may give it a text.
        SetTextID(rkTexts.IsValidID(eID) ? eID : ceDummyTextID);
    }
    MarkDirty();
}

// The order of these calls is the format, so a change here needs the same change in ReadFromStream
// and a new cuiClassVersion.
void CGUIText::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, ciTextTypeID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteFontColors();
    rkWriter.WriteFontID(m_eFont, "TextFontID");
    rkWriter.WriteFloat(m_fFontSpacing, "TextFontSpacing");
    rkWriter.WriteFloat(m_fLineSpacing, "LineSpacing");
    rkWriter.WriteBool(m_bSingleLine, "SingleLine");
    rkWriter.WriteInt(static_cast<int>(m_eVerAligned), "VerticalAlignment");
    rkWriter.WriteInt(static_cast<int>(m_eHorAligned), "HorizontalAlignment");
    rkWriter.WriteFloat(m_fRelXPos, "TextXPos");
    rkWriter.WriteFloat(m_fRelYPos, "TextYPos");
    rkWriter.WriteFloat(m_fTextWidth, "TextWidth");
    rkWriter.WriteFloat(m_fTextHeight, "TextHeight");
    rkWriter.WriteBool(m_bAutoSize, "AutoSize");
    rkWriter.WriteUInt(m_eRotation, "Rotation");
    rkWriter.WriteTextID(m_eTextID, "TextID");
    // With an ID the tables supply the text. A local string goes out with its hyphenation marks,
    // which a single-line layout has taken out of it.
    if (m_eTextID == ceNoTextID)
    {
        Zt_String kText;
        RestoreHyphenationMarks(kText);
        rkWriter.WriteString(kText, "Text");
    }
    WriteStreamingFooter(bWriteClassID);
}

// ---------------------------------------------------------------------------------------------
// Measuring and layout

FontResource_t CGUIText::UsableFont()
{
    // Gives the text's own font if it is registered and its file has not failed, else the font of
    // the default property, else font 0. m_eFont stays as it is, so the wanted font is used again
    // as soon as it passes the test.
    CFntWrap& rkFonts = Registry().GetFntWrap();
    const bool bRegistered = rkFonts.IsValidFontID(m_eFont);
    if (bRegistered && !rkFonts.HasFailedFile(m_eFont))
    {
        return m_eFont;
    }
    const FontResource_t eProperty =
        Registry().HasProperties()
            ? FontResource_t(Registry().GetProperties().GetGlobalIntegerProperty(cePropDefaultFont))
            : FontResource_t(0);
    const FontResource_t eDefault =
        rkFonts.IsValidFontID(eProperty) && !rkFonts.HasFailedFile(eProperty) ? eProperty : FontResource_t(0);
    // The wrapper would throw on every redraw, and the whole window would stay blank. Reported
    // once the text has its owner: a text is read before it is given to its object. A font whose
    // file failed is named with its file, once for all its texts.
    if (!bRegistered && !m_bFontRefused && m_pkOwner != nullptr)
    {
        m_bFontRefused = true;
        LogUnknownFont(m_eFont, "text", eDefault, "default font", m_pkRefusedAt.get());
    }
    return eDefault;
}

// Needs an owner, as the message names its object ID. pcRuns is the noun for what is drawn and
// pcInstead the one for the replacement: "Font ID 9 of the text of object 12 is not registered;
// the text is drawn with the default font 3". pkReadAt adds the place it was read from, if there
// is one.
void CGUIText::LogUnknownFont(const FontResource_t& eFont, const char* pcRuns, const FontResource_t& eInstead,
                              const char* pcInstead, const Zt_String* pkReadAt) const
{
    // A font without a file draws nothing: the line must not promise a text.
    const bool bDrawn = !Registry().GetResourceManager().GetFontPath(eInstead).IsEmpty();
    const Zt_String kInstead = Zt_String(pcInstead) + " " + Zt_String(static_cast<int>(eInstead));
    LogError(Zt_String("CGUIText: Font ID ") + Zt_String(static_cast<int>(eFont)) + " of the " + pcRuns +
             " of object " + Zt_String(static_cast<int>(m_pkOwner->GetObjectID())) +
             (bDrawn ? Zt_String(" is not registered; the ") + pcRuns + " is drawn with the " + kInstead
                     : Zt_String(" is not registered and the ") + kInstead + " has no file; the " + pcRuns +
                           " is not drawn") +
             (pkReadAt != nullptr ? *pkReadAt : Zt_String()) + ".\n");
}

FontResource_t CGUIText::ReadFont(const char* pcTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const int iID = rkReader.ReadInt(pcTag);
    // The font wrapper's line about a font without a file names the text's object.
    rkReader.NoteAsker(CGUIResourceManager::LIST_FONTS, iID);
    return FontResource_t(iID);
}

// For a font other than the text's own, with the text's usable font as the fallback. Without a
// font wrapper there is nothing to check against, and the ID is returned as it is.
FontResource_t CGUIText::UsableFont(const FontResource_t& eFont)
{
    if (!Registry().HasFntWrap())
    {
        return eFont;
    }
    CFntWrap& rkFonts = Registry().GetFntWrap();
    return rkFonts.IsValidFontID(eFont) && !rkFonts.HasFailedFile(eFont) ? eFont : UsableFont();
}

// The wrappers keep font, spacing and rotation between calls and are shared with other texts, so a
// measurement fits this text only after this call. PrintText sets the rotation back to 0 when it
// is done.
void CGUIText::SetupGfxForMeasuring()
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    rkGfx.SetFont(UsableFont());
    rkGfx.SetFontSpacing(m_fFontSpacing);
    Registry().GetFntWrap().m_eRotation = m_eRotation;
}

// Uses whatever font the wrapper has at the moment, so SetupGfxForMeasuring must have run before.
void CGUIText::Measure(const Zt_String& kText, float& rfWidth, float& rfHeight)
{
    rfWidth = 0.0f;
    rfHeight = 0.0f;
    Registry().GetGfxWrap().RequiredSpace(&kText, rfWidth, rfHeight);
}

// With a quarter turn the lines run along the box's height: a box of 100 by 20 at rotation 1 has
// lines of 20 and, by GetLineBudget, 100 for stacking them.
float CGUIText::GetLineLength() const
{
    return (m_eRotation == 1 || m_eRotation == 3) ? m_fTextHeight : m_fTextWidth;
}

float CGUIText::GetLineBudget() const
{
    return (m_eRotation == 1 || m_eRotation == 3) ? m_fTextWidth : m_fTextHeight;
}

// The cursor points into m_kLines, so it must be dropped when that list changes.
void CGUIText::ResetLineCursor()
{
    m_kLineCursor = Zt_TIterator<ExtendedString_t>();
    m_uiLineCursorIndex = 0;
}

// Remembers the last line asked for, so going through the lines in order costs one step per line;
// another index is looked up in the list. Null for an index past the end, which includes index 0
// of a single line that fits and has no list.
const CGUIText::ExtendedString_t* CGUIText::GetLineAt(unsigned int uiLine)
{
    if (uiLine >= m_kLines.GetQuantity())
    {
        return nullptr;
    }
    if (m_kLineCursor.IsInsideList() && m_uiLineCursorIndex + 1 == uiLine)
    {
        ++m_kLineCursor;
        ++m_uiLineCursorIndex;
    }
    else if (!m_kLineCursor.IsInsideList() || m_uiLineCursorIndex != uiLine)
    {
        m_kLineCursor = m_kLines.GetAt(uiLine);
        m_uiLineCursorIndex = uiLine;
    }
    return m_kLineCursor.IsInsideList() ? &*m_kLineCursor : nullptr;
}

// More than a getter: a true result from Renew also sets the dirty flag, so a layout can become
// stale without a setter having run.
bool CGUIText::IsLayoutStale()
{
    if (m_kFontGeneration.Renew())
    {
        m_bDirty = true;
    }
    return m_bDirty;
}

void CGUIText::AdaptText()
{
    if (!IsLayoutStale())
    {
        return;
    }
    // Cleared before the work, so a nested AdaptText during the layout returns at once.
    m_bDirty = false;
    if (m_bAutoSize && m_pkOwner != nullptr)
    {
        m_fTextWidth = m_pkOwner->GetWidth() - m_fRelXPos;
        m_fTextHeight = m_pkOwner->GetHeight() - m_fRelYPos;
    }
    m_bTextCut = false;
    // If an earlier layout has taken the marks out of the stored string, the list is their only
    // record and has to stay. It is emptied when the text still contains marks, as these are then
    // collected again.
    const bool bHadMarks = ContainsHyphenationMarks(*GetText());
    if (bHadMarks)
    {
        m_kHyphenationMarks.RemoveAll();
    }
    SetupGfxForMeasuring();
    ResetLineCursor();
    m_kLines.RemoveAll();

    if (m_bSingleLine)
    {
        // Marks have no use on one line. They are taken out so that they are neither measured nor
        // drawn, and stay in the list for writing.
        if (bHadMarks)
        {
            CreateLocalTextCopy();
            if (m_pkLocalString != nullptr)
            {
                CollectHyphenationMarks(*m_pkLocalString, 0);
            }
        }
        Measure(*GetText(), m_fOneLineWidth, m_fOneLineHeight);
        m_fLineHeight = m_fOneLineHeight * m_fLineSpacing;
        // A text without height still gets a line height, that of a space, here without the line
        // spacing.
        if (m_fLineHeight == 0.0f)
        {
            float fWidth = 0.0f;
            Measure(ms_ckSingleSpace, fWidth, m_fLineHeight);
        }
        // A list with one line is made if the text is too wide. Otherwise the list stays empty,
        // which tells PrintText to draw the text itself.
        if (GetLineLength() < m_fOneLineWidth)
        {
            const ExtendedString_t kLine = FitStringWithEllipsis(*GetText(), false);
            m_kLines.AddAtEnd(kLine);
            m_fRequiredWidth = kLine.m_fWidth;
            m_fRequiredHeight = kLine.m_fHeight;
        }
        else
        {
            m_fRequiredWidth = m_fOneLineWidth;
            m_fRequiredHeight = m_fOneLineHeight;
        }
        ResetLineCursor();
        return;
    }

    Zt_TListDoubleLinked<Zt_String> kPieces = SplitLines(*GetText());
    // Counts units without marks and line breaks, so that the mark positions match the count
    // CreateStringList keeps while breaking. With the pieces "ab\-cd" and "ef\-g" the marks are at
    // 2 and 6.
    unsigned int uiConsumed = 0;
    for (Zt_TIterator<Zt_String> kIt = kPieces.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        Zt_String& rkPiece = *kIt;
        CollectHyphenationMarks(rkPiece, uiConsumed);
        uiConsumed += rkPiece.GetLength();
        ExtendedString_t kUnbroken;
        kUnbroken.m_kString = std::move(rkPiece);
        AddMovedAtEnd(m_kLines, std::move(kUnbroken));
    }

    // The breaking needs the line height of this layout, not of the one before.
    float fSpaceWidth = 0.0f;
    float fSpaceHeight = 0.0f;
    Measure(ms_ckSingleSpace, fSpaceWidth, fSpaceHeight);
    m_fLineHeight = fSpaceHeight * m_fLineSpacing;

    CreateStringList();
    // An overriding FitString may have left another font in the wrapper during the breaking.
    SetupGfxForMeasuring();
    Measure(ms_ckSingleSpace, fSpaceWidth, fSpaceHeight);
    m_fLineHeight = fSpaceHeight * m_fLineSpacing;

    m_fRequiredWidth = 0.0f;
    for (Zt_TIterator<ExtendedString_t> kIt = m_kLines.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_fWidth > m_fRequiredWidth)
        {
            m_fRequiredWidth = kIt->m_fWidth;
        }
    }
    const unsigned int uiLines = m_kLines.GetQuantity();
    // The last line counts without line spacing: 3 lines with a space height of 20 and a spacing
    // of 1.5 need 2 * 30 + 20 = 80.
    m_fRequiredHeight =
        uiLines <= 1 ? fSpaceHeight : static_cast<float>(uiLines - 1) * m_fLineHeight + fSpaceHeight;
    ResetLineCursor();
}

// Expects m_kLines to hold the unbroken pieces and m_fLineHeight to be current. A piece is
// replaced by its lines, which are put in front of its node, and the budget, the room for stacking
// lines, shrinks by one line height for a line.
void CGUIText::CreateStringList()
{
    ResetLineCursor();
    float fBudget = GetLineBudget();
    const float fLineHeight = m_fLineHeight;
    unsigned int uiConsumed = 0;

    // There is no room for two lines, so a single one is made from the first piece and further
    // pieces are dropped. With a line height of 20 this holds for a budget of 39, while 40 goes
    // through the loop. The line is made even if the budget is below one line height.
    if (fBudget < 2.0f * fLineHeight)
    {
        if (m_kLines.GetQuantity() == 0)
        {
            LogError(Zt_String("CGUIText::CreateStringList: No strings in list.\n"));
            throw CGUIException();
        }
        const bool bMore = m_kLines.GetQuantity() > 1;
        // Made before the list is emptied, as the string passed in lives in the list.
        const ExtendedString_t kLine = FitStringWithEllipsis(m_kLines.GetBegin()->m_kString, false);
        if (bMore)
        {
            m_bTextCut = true;
        }
        m_kLines.RemoveAll();
        m_kLines.AddAtEnd(kLine);
        return;
    }

    Zt_TSafeIterator<ExtendedString_t> kIt = m_kLines.GetBeginSafe();
    while (kIt.IsInsideList() && fBudget >= fLineHeight)
    {
        // Once the base FitString has placed the first line of a piece, the rest is the part
        // [from, to) of it, fitted without copying it for every line; a FitString of a derived
        // text gets the rest as a string each time.
        // The piece is read in place until its rest changes: a copy of a long piece would be a
        // fresh allocation of its whole size on every layout.
        Zt_String kOwnRest;
        const Zt_String* pkRest = &kIt->m_kString;
        SetupGfxForMeasuring();
        const LineSource kSource(*pkRest);
        bool bWindow = false;
        unsigned int uiFrom = 0;
        unsigned int uiTo = kSource.GetLength();
        bool bMadeLine = false;
        ListNode<ExtendedString_t>* pkNext = kIt.GetNode()->m_pNext;
        const bool bPieceFollows = pkNext != nullptr;
        bool bFirst = true;
        bool bStalled = false;
        do
        {
            // The height is taken off first, so the test below asks whether another line would fit
            // after this one. With a budget of 60 and a line height of 20, the third line brings
            // it to 0 and is the last.
            fBudget -= fLineHeight;
            ExtendedString_t kLine;
            if (fBudget < fLineHeight)
            {
                // The last line is given the whole rest. If another piece follows, the ellipsis is
                // forced even when the rest fits, to show that text is missing.
                kLine = FitStringWithEllipsis(bWindow ? kSource.Part(uiFrom, uiTo) : *pkRest, bPieceFollows);
                uiFrom = uiTo;
                if (!bWindow)
                {
                    kOwnRest.Empty();
                    pkRest = &kOwnRest;
                }
            }
            else if (bWindow)
            {
                const unsigned int uiRestFrom = uiFrom;
                const unsigned int uiRestTo = uiTo;
                FitLine(kSource, uiFrom, uiTo, kLine, uiConsumed);
                // FitLine moves one end of the rest when it takes something. If both ends stay,
                // nothing fits and another round would give the same result.
                bStalled = uiFrom == uiRestFrom && uiTo == uiRestTo;
            }
            else
            {
                Zt_String kRemainder;
                // The walk in kSource covers the piece as it was at the start, so it can serve the
                // first line but not a changed rest. FitString recognises it by the address of the
                // text.
                m_pkActiveSource = bFirst ? &kSource : nullptr;
                m_bBaseFitted = false;
                FitString(kLine, *pkRest, kRemainder, uiConsumed);
                m_pkActiveSource = nullptr;
                // The window is used if the base FitString did the fitting and the remainder still
                // has the length it left. From then on FitLine is called directly, so an override
                // is not asked again for this piece.
                bWindow = m_bBaseFitted && kRemainder.GetLength() == m_uiActiveTo - m_uiActiveFrom;
                if (bWindow)
                {
                    bStalled = m_uiActiveFrom == 0 && m_uiActiveTo == uiTo;
                    uiFrom = m_uiActiveFrom;
                    uiTo = m_uiActiveTo;
                }
                else
                {
                    // Lengths first: comparing the long rests of a big text unit by unit costs.
                    bStalled = kRemainder.GetLength() == pkRest->GetLength() && kRemainder == *pkRest;
                    if (!bStalled)
                    {
                        kOwnRest = std::move(kRemainder);
                        pkRest = &kOwnRest;
                    }
                }
            }
            bFirst = false;
            if (bStalled)
            {
                break;
            }
            if (!kLine.m_kString.IsEmpty())
            {
                // Lines go in front of the piece's own node, which stays as their anchor until the
                // piece is done.
                m_kLines.AddBefore(kLine, kIt);
                bMadeLine = true;
            }
        } while (fBudget >= fLineHeight && (bWindow ? uiFrom < uiTo : !pkRest->IsEmpty()));

        if (bWindow)
        {
            // The source reads this string: it is done with.
            kOwnRest = kSource.Part(uiFrom, uiTo);
            pkRest = &kOwnRest;
        }
        // There is no room for another line: the piece's node and those after it are removed, and
        // the text counts as cut if something was left over.
        if (fBudget < fLineHeight)
        {
            if (!pkRest->IsEmpty() || bPieceFollows)
            {
                m_bTextCut = true;
            }
            while (kIt.IsInsideList())
            {
                ListNode<ExtendedString_t>* pkNode = kIt.GetNode();
                // The iterator leaves the node before the node is removed.
                ++kIt;
                m_kLines.Remove(pkNode);
            }
            break;
        }
        if (bMadeLine)
        {
            if (bStalled)
            {
                // Nothing of the rest fits: it keeps its own unbroken line, clipped when drawn.
                if (pkRest != &kIt->m_kString)
                {
                    kIt->m_kString = std::move(kOwnRest);
                }
                Measure(kIt->m_kString, kIt->m_fWidth, kIt->m_fHeight);
                ++kIt;
            }
            else
            {
                // The piece is fully placed in lines of its own, so its node is no longer needed.
                ListNode<ExtendedString_t>* pkNode = kIt.GetNode();
                ++kIt;
                m_kLines.Remove(pkNode);
            }
        }
        else
        {
            // No line was made, as with an empty piece, whose node stays and shows as a blank
            // line. Its height has already been taken off the budget.
            ++kIt;
        }
    }
}

// Splits off one line: rkLine gets it, rkRest what is left, and ruiConsumed grows by the units
// taken. An empty text gives an empty line and leaves the count alone.
void CGUIText::FitString(ExtendedString_t& rkLine, const Zt_String& kText, Zt_String& rkRest,
                         unsigned int& ruiConsumed)
{
    if (kText.IsEmpty())
    {
        rkLine = ms_ckEmptyExtendedString;
        rkRest.Empty();
        return;
    }
    SetupGfxForMeasuring();
    if (m_pkActiveSource != nullptr && &m_pkActiveSource->GetText() == &kText)
    {
        // The first line of a piece that CreateStringList breaks: its walk is at hand.
        m_uiActiveFrom = 0;
        m_uiActiveTo = kText.GetLength();
        FitLine(*m_pkActiveSource, m_uiActiveFrom, m_uiActiveTo, rkLine, ruiConsumed);
        rkRest = m_pkActiveSource->Part(m_uiActiveFrom, m_uiActiveTo);
        m_bBaseFitted = true;
        return;
    }
    // Another string, such as a changed rest, needs a walk of its own.
    const LineSource kSource(kText);
    unsigned int uiFrom = 0;
    unsigned int uiTo = kSource.GetLength();
    FitLine(kSource, uiFrom, uiTo, rkLine, ruiConsumed);
    rkRest = kSource.Part(uiFrom, uiTo);
}

// Takes one line from the rest, the part [ruiFrom, ruiTo) of the source. Normal text loses units
// at the front, which moves ruiFrom. Bidi text is stored in display order, so its line is as a
// rule taken from the end, which moves ruiTo. The tries are, in this order, the whole rest, a
// break at a space, a hyphenated word and a plain cut.
void CGUIText::FitLine(const LineSource& kSource, unsigned int& ruiFrom, unsigned int& ruiTo,
                       ExtendedString_t& rkLine, unsigned int& ruiConsumed)
{
    const unsigned int uiStart = ruiFrom;
    const unsigned int uiEnd = ruiTo;
    const unsigned int uiLength = uiEnd - uiStart;
    if (uiLength == 0)
    {
        rkLine = ms_ckEmptyExtendedString;
        return;
    }
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    const float fLineLength = GetLineLength();
    // Asking what fits first spares measuring the whole rest of a long text for
    // every line; a text of which everything fits is measured as it is placed.
    unsigned int uiFit = kSource.Fitting(uiStart, uiEnd, fLineLength, m_bBidi);
    if (uiFit > uiLength)
    {
        uiFit = uiLength;
    }
    // For bidi text the count is that of the units left out in front, so there 0 means that the
    // whole rest fits. The measured width has the last word: if it exceeds the line length, the
    // breaking below goes on.
    if (uiFit == (m_bBidi ? 0u : uiLength))
    {
        kSource.Measure(uiStart, uiEnd, fWidth, fHeight);
        if (fWidth <= fLineLength)
        {
            rkLine = ExtendedString_t(kSource.Part(uiStart, uiEnd), fWidth, fHeight);
            ruiFrom = uiEnd;
            ruiConsumed += uiLength;
            return;
        }
    }
    // The part that fits: the first uiFit characters, or with bidi text those from uiFit on.
    const unsigned int uiPartLength = m_bBidi ? uiLength - uiFit : uiFit;
    // Of a rest of 10 units, normal text with a count of 7 uses units 0 to 6, and bidi text with a
    // count of 3 uses units 3 to 9.
    const unsigned int uiPartStart = m_bBidi ? uiStart + uiFit : uiStart;

    // Positions below are relative to the rest, as in the rest's own string.
    unsigned int uiSpace = cuiNotFound;
    // Normal text breaks at the last space that fits, bidi text at the first space of the fitting
    // part, so that the line gets as long as possible.
    const unsigned int uiFound = kSource.FindSpace(uiPartStart, uiPartStart + uiPartLength, !m_bBidi);
    if (uiFound != cuiNotFound)
    {
        uiSpace = uiFound - uiPartStart;
    }
    // If 13 units of "hello world foo" fit, the last space is at 11: the line is "hello world "
    // with its space, and the rest starts at "foo". A space at position 0 does not count, as the
    // line would hold nothing else.
    if (!m_bBidi && uiSpace != cuiNotFound && uiSpace > 0)
    {
        // The line ends after its last space.
        kSource.Measure(uiStart, uiStart + uiSpace + 1, fWidth, fHeight);
        rkLine = ExtendedString_t(kSource.Part(uiStart, uiStart + uiSpace + 1), fWidth, fHeight);
        ruiFrom = uiStart + uiSpace + 1;
        ruiConsumed += uiSpace + 1;
        return;
    }
    // A space at the very end of the part is passed over, as the line would be just that space.
    if (m_bBidi && uiSpace != cuiNotFound && uiSpace + 1 != uiPartLength)
    {
        // The line starts at the first space of the part.
        const unsigned int uiCut = uiStart + uiSpace + (uiLength - uiPartLength);
        // With a rest of 10 units, a count of 3 and a space at unit 5, uiSpace is 2 and uiCut is 2
        // + 3 = 5: units 5 to 9 form the line and units 0 to 4 remain.
        kSource.Measure(uiCut, uiEnd, fWidth, fHeight);
        rkLine = ExtendedString_t(kSource.Part(uiCut, uiEnd), fWidth, fHeight);
        ruiTo = uiCut;
        ruiConsumed += uiEnd - uiCut;
        return;
    }

    // No usable space: try to hyphenate the word at the line's end.
    if (m_kHyphenationMarks.GetQuantity() != 0)
    {
        unsigned int uiWordEnd = cuiNotFound;
        if (!m_bBidi)
        {
            // The search starts behind a leading space, which would otherwise end the word at
            // once.
            const unsigned int uiWordFrom = uiSpace == cuiNotFound ? 0 : uiSpace + 1;
            if (uiWordFrom < uiLength)
            {
                uiWordEnd = kSource.FindSpace(uiStart + uiWordFrom, uiEnd, false);
            }
        }
        else
        {
            unsigned int uiLast = uiLength - 1;
            if (uiSpace != cuiNotFound && uiSpace + (uiLength - uiPartLength) > 0)
            {
                uiLast = uiSpace + (uiLength - uiPartLength) - 1;
            }
            uiWordEnd = kSource.FindSpace(uiStart, uiStart + uiLast + 1, true);
        }
        // Without a further space the word reaches to the end of the rest.
        Zt_String kWord = kSource.Part(uiStart, uiWordEnd == cuiNotFound ? uiEnd : uiWordEnd);
        Zt_String kPiece;
        // The prefix is empty, so a result of 0 means that no mark could be used.
        const unsigned int uiTaken = FitStringWithHyphen(ms_ckEmptyString, kWord, ruiConsumed, kPiece);
        if (uiTaken != 0)
        {
            ruiFrom = uiStart + uiTaken;
            ruiConsumed += uiTaken;
            // The piece carries the added hyphen, which uiTaken leaves out, so it is measured as
            // it will be drawn.
            Measure(kPiece, fWidth, fHeight);
            rkLine = ExtendedString_t(kPiece, fWidth, fHeight);
            return;
        }
    }
    // The line is cut where the fitting part ends.
    const unsigned int uiCut = uiStart + uiFit;
    const unsigned int uiLineFrom = m_bBidi ? uiCut : uiStart;
    const unsigned int uiLineTo = m_bBidi ? uiEnd : uiCut;
    // If not a single unit fits, the cut lies at the end it started from and the rest does not
    // change; CreateStringList takes that as a stall.
    if (m_bBidi)
    {
        ruiTo = uiCut;
    }
    else
    {
        ruiFrom = uiCut;
    }
    ruiConsumed += uiLineTo - uiLineFrom;
    kSource.Measure(uiLineFrom, uiLineTo, fWidth, fHeight);
    rkLine = ExtendedString_t(kSource.Part(uiLineFrom, uiLineTo), fWidth, fHeight);
}

// Looks for the last mark in the word at which the part before it, together with the prefix and a
// hyphen, fits the line. The result counts the units taken with the prefix but without the hyphen;
// the prefix length alone means that none was found. On success rkPiece holds the part and its
// hyphen.
unsigned int CGUIText::FitStringWithHyphen(const Zt_String& kPrefix, Zt_String& rkWord,
                                           unsigned int uiConsumed, Zt_String& rkPiece) const
{
    const unsigned int uiPrefixLength = kPrefix.GetLength();
    if (m_kHyphenationMarks.GetQuantity() == 0)
    {
        return uiPrefixLength;
    }
    // Marks are positions in the text without marks, in ascending order, and uiConsumed is where
    // the word starts in that count. Marks behind the word are passed over from the end of the
    // list.
    const unsigned int uiLimit = uiConsumed + rkWord.GetLength();
    Zt_TIterator<unsigned int> kMark = m_kHyphenationMarks.GetEnd();
    while (kMark.IsInsideList() && *kMark > uiLimit)
    {
        --kMark;
    }
    if (!kMark.IsInsideList() || *kMark < uiConsumed)
    {
        return uiPrefixLength;
    }
    const float fLineLength = GetLineLength();
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    for (;;)
    {
        // With "Donaudampfschiff" starting at 30 and marks at 35 and 40, the first try has 10
        // units, "Donaudampf-", and the next one 5, "Donau-". If the first fits, the result is 10.
        rkPiece = Head(rkWord, *kMark - uiConsumed) + ms_kHyphen;
        const Zt_String kCandidate = kPrefix + rkPiece;
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        rkGfx.RequiredSpace(&kCandidate, fWidth, fHeight);
        if (fWidth <= fLineLength)
        {
            return kCandidate.GetLength() - ms_kHyphen.GetLength();
        }
        --kMark;
        // Going further back than the start of the word would leave nothing in front of the
        // hyphen.
        if (!kMark.IsInsideList() || *kMark <= uiConsumed)
        {
            rkPiece.Empty();
            return uiPrefixLength;
        }
    }
}

// Returns the text as it is if it fits or the ellipsis is switched off, else shortened with an
// ellipsis and marked as cut. bForce adds the ellipsis even to a text that would fit.
CGUIText::ExtendedString_t CGUIText::FitStringWithEllipsis(const Zt_String& kText, bool bForce)
{
    if (kText.IsEmpty())
    {
        return ms_ckEmptyExtendedString;
    }
    SetupGfxForMeasuring();
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    // On a single line AdaptText has just measured the whole text, so kText must be that text
    // here.
    if (m_bSingleLine)
    {
        fWidth = m_fOneLineWidth;
        fHeight = m_fOneLineHeight;
    }
    else
    {
        Measure(kText, fWidth, fHeight);
    }
    const float fLineLength = GetLineLength();
    // Without the ellipsis an overlong line is returned whole and clipped when it is drawn.
    if (!m_bEllipsisEnabled || (!bForce && fWidth <= fLineLength))
    {
        return ExtendedString_t(kText, fWidth, fHeight);
    }
    float fEllipsisWidth = 0.0f;
    float fEllipsisHeight = 0.0f;
    Measure(ms_kEllipsis, fEllipsisWidth, fEllipsisHeight);
    unsigned int uiFit = 0;
    // The ellipsis takes its share first: of a line of 100 with an ellipsis of 12, 88 are left for
    // characters. If no character fits there, the line is the ellipsis alone.
    Registry().GetGfxWrap().FittingNumChars(&kText, fLineLength - fEllipsisWidth, uiFit, m_bBidi);
    m_bTextCut = true;
    // Bidi text in display order ends on the left, so the ellipsis goes in front of the part that
    // is kept.
    const Zt_String kLine = m_bBidi ? ms_kEllipsis + Tail(kText, uiFit) : Head(kText, uiFit) + ms_kEllipsis;
    Measure(kLine, fWidth, fHeight);
    return ExtendedString_t(kLine, fWidth, fHeight);
}

// Takes the marks out of rkText and adds their positions, moved by uiOffset, to the list. With an
// offset of 10, "ab\-cd" becomes "abcd" with a mark at 12, the place before "c".
void CGUIText::CollectHyphenationMarks(Zt_String& rkText, unsigned int uiOffset)
{
    unsigned int uiPos = 0;
    for (;;)
    {
        if (uiPos >= rkText.GetLength())
        {
            return;
        }
        const unsigned int uiMark = FindMark(rkText, uiPos);
        if (uiMark == cuiNotFound)
        {
            return;
        }
        // A further backslash in front of the pair makes it ordinary text, and the search goes on
        // behind it.
        if (uiMark > 0 && UnitAt(rkText, uiMark - 1) == cusBackslash)
        {
            uiPos = uiMark + 1;
            continue;
        }
        rkText = Head(rkText, uiMark) + Tail(rkText, uiMark + ms_cuiHyphMarkLength);
        m_kHyphenationMarks.AddAtEnd(uiOffset + uiMark);
        uiPos = uiMark < 2 ? uiMark : uiMark - 2;
    }
}

// Applies the same rule for a preceding backslash as CollectHyphenationMarks; the two have to
// agree on what a mark is.
bool CGUIText::ContainsHyphenationMarks(const Zt_String& kText) const
{
    unsigned int uiPos = 0;
    while (uiPos < kText.GetLength())
    {
        const unsigned int uiMark = FindMark(kText, uiPos);
        if (uiMark == cuiNotFound)
        {
            return false;
        }
        if (uiMark == 0 || UnitAt(kText, uiMark - 1) != cusBackslash)
        {
            return true;
        }
        uiPos = uiMark + 1;
    }
    return false;
}

// Puts the marks back where a layout took them out: "abcd" with a mark at 2 becomes "ab\-cd". A
// text that still contains its marks, as after a multi-line layout, is returned unchanged, since
// the list's positions do not count line breaks.
void CGUIText::RestoreHyphenationMarks(Zt_String& rkOut) const
{
    const Zt_String* pkText = GetText();
    if (m_kHyphenationMarks.GetQuantity() == 0 || ContainsHyphenationMarks(*pkText))
    {
        rkOut = *pkText;
        return;
    }
    rkOut.Empty();
    unsigned int uiTaken = 0;
    for (Zt_TIterator<unsigned int> kIt = m_kHyphenationMarks.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        const unsigned int uiMark = *kIt;
        // With two marks at one place the second has no text in front of it, and just the mark is
        // added.
        if (uiMark > uiTaken)
        {
            rkOut += Head(Tail(*pkText, uiTaken), uiMark - uiTaken);
            uiTaken = uiMark;
        }
        rkOut += ms_ckHyphenationMark;
    }
    rkOut += Tail(*pkText, uiTaken);
}

// The size is that of the lines in the box, after breaking and cutting; GetRequiredOrgTextSpace
// gives the uncut size on one line.
void CGUIText::GetRequiredTextSpace(float& rfWidth, float& rfHeight)
{
    AdaptText();
    rfWidth = m_fRequiredWidth;
    rfHeight = m_fRequiredHeight;
}

void CGUIText::GetRequiredOrgTextSpace(float& rfWidth, float& rfHeight)
{
    if (GetText() != nullptr)
    {
        AdaptText();
        // A copy, because CollectHyphenationMarks changes the string it is given.
        Zt_String kCopy(*GetText());
        // Marks of the copy must not join the text's own list.
        Zt_TListDoubleLinked<unsigned int> kSaved = m_kHyphenationMarks;
        CollectHyphenationMarks(kCopy, 0);
        m_kHyphenationMarks = kSaved;
        SetupGfxForMeasuring();
        Measure(kCopy, m_fOneLineWidth, m_fOneLineHeight);
    }
    rfWidth = m_fOneLineWidth;
    rfHeight = m_fOneLineHeight;
}

// Lays the text out for a trial width without a height limit and then puts the box back. A width
// of 0 stands for the present one. The setters are virtual, so a derived text that redirects them
// has to let them through to its real box meanwhile, as CGUIScrollingText does with its measuring
// flag.
float CGUIText::GetRequiredTextHeightForWidth(float fWidth)
{
    const float fSavedWidth = m_fTextWidth;
    const float fSavedHeight = m_fTextHeight;
    SetTextWidth(fWidth == 0.0f ? fSavedWidth : fWidth);
    SetTextHeight(FLT_MAX);
    AdaptText();
    const float fRequired = m_fRequiredHeight;
    SetTextWidth(fSavedWidth);
    SetTextHeight(fSavedHeight);
    return fRequired;
}

// ---------------------------------------------------------------------------------------------
// Positions

float CGUIText::GetAbsX0() const
{
    // Without an owner the position counts from 0.
    return (m_pkOwner != nullptr ? m_pkOwner->GetCurrentAbsXPos() : 0.0f) + m_fRelXPos;
}

float CGUIText::GetAbsY0() const
{
    return (m_pkOwner != nullptr ? m_pkOwner->GetCurrentAbsYPos() : 0.0f) + m_fRelYPos;
}

// riCase is 0 for the left edge, 1 for centred, 2 for the right edge and -1 for none, for which
// the position methods start from 0. riAdjustment is what FinishPosition hands to the wrapper and
// can differ: a property value of 3 is placed as left but keeps 3 as its adjustment.
void CGUIText::GetEffectiveHorAlignment(int& riCase, int& riAdjustment) const
{
    if (m_eHorAligned == ALIGNED_BY_PROPERTY)
    {
        if (m_eAlignmentProperty != GlobalProperty_t(0))
        {
            const int iValue = Registry().GetProperties().GetGlobalIntegerProperty(m_eAlignmentProperty);
            riAdjustment = iValue;
            riCase = iValue == 3 ? 0 : iValue;
            if (riCase < 0 || riCase > 2)
            {
                riCase = -1;
            }
            return;
        }
        riCase = m_bBidi ? 2 : 0;
        riAdjustment = m_bBidi ? 2 : 3;
        return;
    }
    const int iStored = static_cast<int>(m_eHorAligned);
    // Bidi text turns left into right, and centred stays centred.
    if (m_bBidi)
    {
        riCase = iStored == 1 ? 1 : 2;
        riAdjustment = riCase;
        return;
    }
    riCase = (iStored >= 0 && iStored <= 2) ? iStored : -1;
    riAdjustment = iStored;
}

// Adds the wrapper's adjustment, rounds up to a whole number and adds the print offset after that,
// so the offset is not rounded. A value of 10.25 with no adjustment and an offset of 0.5 gives
// 11.5.
float CGUIText::FinishPosition(float fValue, bool bHorizontal, int iAdjustment)
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    if (bHorizontal)
    {
        fValue += rkGfx.GetTextXPosAdjustment(HorAligned_t(iAdjustment));
        return std::ceil(fValue) + m_fPrintOffsetX;
    }
    fValue += rkGfx.GetTextYPosAdjustment(VerAligned_t(iAdjustment));
    return std::ceil(fValue) + m_fPrintOffsetY;
}

// A text without height is placed as if it had one line, except with a quarter turn and vertical
// centring, where the height of 0 stays.
void CGUIText::GetStartTextSpace(float& rfWidth, float& rfHeight)
{
    GetRequiredTextSpace(rfWidth, rfHeight);
    const bool bQuarter = m_eRotation == 1 || m_eRotation == 3;
    if (rfHeight == 0.0f && !(bQuarter && m_eVerAligned == ALIGNED_VCENTER))
    {
        rfHeight = m_fLineHeight;
    }
}

// Gives the x at which drawing starts, which depends on the rotation: the left edge of the text at
// 0 and 3, its right edge at 1 and 2. A text 40 wide, centred in a box of 100 at x 10, starts at
// 40 unturned and at 80 with rotation 2.
float CGUIText::GetHorStartAbsXPos()
{
    float fRw = 0.0f;
    float fRh = 0.0f;
    GetStartTextSpace(fRw, fRh);
    int iCase = 0;
    int iAdjustment = 0;
    GetEffectiveHorAlignment(iCase, iAdjustment);
    const float fX0 = GetAbsX0();
    const float fW = m_fTextWidth;
    float fX = 0.0f;
    switch (m_eRotation)
    {
    case 0:
        fX = iCase == 0 ? fX0 : iCase == 1 ? fX0 + (fW - fRw) / 2.0f : iCase == 2 ? fX0 + fW - fRw : 0.0f;
        break;
    case 1:
        fX = iCase == 0   ? fX0 + fRh
             : iCase == 1 ? fX0 + fW - (fW - fRh) / 2.0f
             : iCase == 2 ? fX0 + fW
                          : 0.0f;
        break;
    case 2:
        fX = iCase == 0   ? fX0 + fRw
             : iCase == 1 ? fX0 + fW - (fW - fRw) / 2.0f
             : iCase == 2 ? fX0 + fW
                          : 0.0f;
        break;
    case 3:
        fX = iCase == 0 ? fX0 : iCase == 1 ? fX0 + (fW - fRh) / 2.0f : iCase == 2 ? fX0 + fW - fRh : 0.0f;
        break;
    default:
        break;
    }
    return FinishPosition(fX, true, iAdjustment);
}

// Centring leaves out the internal leading at the top of the line: a height of 24, a leading of 4
// and a box of 100 at 0 give (100 - 20) / 2 - 4 = 36, so the remaining 20 lie from 40 to 60. The
// leading is read from the wrapper, so the text's font has to be set there.
float CGUIText::GetVerStartAbsYPos()
{
    float fRw = 0.0f;
    float fRh = 0.0f;
    GetStartTextSpace(fRw, fRh);
    const float fL = static_cast<float>(Registry().GetGfxWrap().GetInternalLeading());
    const float fY0 = GetAbsY0();
    const float fH = m_fTextHeight;
    const int iCase = static_cast<int>(m_eVerAligned);
    float fY = 0.0f;
    switch (m_eRotation)
    {
    case 0:
        fY = iCase == 0   ? fY0
             : iCase == 1 ? fY0 + (fH - (fRh - fL)) / 2.0f - fL
             : iCase == 2 ? fY0 + fH - fRh
                          : 0.0f;
        break;
    case 1:
        // A quarter turn swaps the axes, so the text's width is what counts along y.
        fY = iCase == 0 ? fY0 : iCase == 1 ? fY0 + (fH - fRw) / 2.0f : iCase == 2 ? fY0 + fH - fRw : 0.0f;
        break;
    case 2:
        fY = iCase == 0   ? fY0 + fRh
             : iCase == 1 ? fY0 + fH - ((fH - (fRh - fL)) / 2.0f - fL)
             : iCase == 2 ? fY0 + fH
                          : 0.0f;
        break;
    case 3:
        fY = iCase == 0   ? fY0 + fRw
             : iCase == 1 ? fY0 + (fH - fRw) / 2.0f + fRw
             : iCase == 2 ? fY0 + fH
                          : 0.0f;
        break;
    default:
        break;
    }
    return FinishPosition(fY, false, iCase);
}

// Aligns a line by its own size, so lines of different widths are centred or right-aligned
// separately. The rotation cases are those of GetHorStartAbsXPos, with the line in place of the
// whole text.
float CGUIText::GetPrintLineAbsXPos(const float& fLineWidth, const float& fLineHeight)
{
    int iCase = 0;
    int iAdjustment = 0;
    GetEffectiveHorAlignment(iCase, iAdjustment);
    const float fX0 = GetAbsX0();
    const float fW = m_fTextWidth;
    const float fw = fLineWidth;
    const float fh = fLineHeight;
    float fX = 0.0f;
    switch (m_eRotation)
    {
    case 0:
        fX = iCase == 0 ? fX0 : iCase == 1 ? fX0 + (fW - fw) / 2.0f : iCase == 2 ? fX0 + fW - fw : 0.0f;
        break;
    case 1:
        fX = iCase == 0 ? fX0 + fh : iCase == 1 ? fX0 + (fW - fh) / 2.0f + fh : iCase == 2 ? fX0 + fW : 0.0f;
        break;
    case 2:
        fX = iCase == 0 ? fX0 + fw : iCase == 1 ? fX0 + fW - (fW - fw) / 2.0f : iCase == 2 ? fX0 + fW : 0.0f;
        break;
    case 3:
        fX = iCase == 0 ? fX0 : iCase == 1 ? fX0 + (fW - fh) / 2.0f : iCase == 2 ? fX0 + fW - fh : 0.0f;
        break;
    default:
        break;
    }
    return FinishPosition(fX, true, iAdjustment);
}

// Takes no account of the internal leading, unlike GetVerStartAbsYPos. PrintText uses it for
// quarter-turned lines, and InvalidateArea for the block as a whole.
float CGUIText::GetPrintLineAbsYPos(const float& fLineWidth, const float& fLineHeight)
{
    const float fY0 = GetAbsY0();
    const float fH = m_fTextHeight;
    const float fw = fLineWidth;
    const float fh = fLineHeight;
    const int iCase = static_cast<int>(m_eVerAligned);
    float fY = 0.0f;
    switch (m_eRotation)
    {
    case 0:
        fY = iCase == 0 ? fY0 : iCase == 1 ? fY0 + (fH - fh) / 2.0f : iCase == 2 ? fY0 + fH - fh : 0.0f;
        break;
    case 1:
        fY = iCase == 0 ? fY0 : iCase == 1 ? fY0 + (fH - fw) / 2.0f : iCase == 2 ? fY0 + fH - fw : 0.0f;
        break;
    case 2:
        fY = iCase == 0 ? fY0 + fh : iCase == 1 ? fY0 + fH - (fH - fh) / 2.0f : iCase == 2 ? fY0 + fH : 0.0f;
        break;
    case 3:
        fY = iCase == 0 ? fY0 + fw : iCase == 1 ? fY0 + (fH - fw) / 2.0f + fw : iCase == 2 ? fY0 + fH : 0.0f;
        break;
    default:
        break;
    }
    return FinishPosition(fY, false, iCase);
}

// A single line that fits has no entry in the list; it gets the position of the whole text, as
// does an index past the end.
float CGUIText::GetPrintLineAbsXPos(unsigned int uiLine)
{
    AdaptText();
    const ExtendedString_t* pkLine = GetLineAt(uiLine);
    if (pkLine == nullptr)
    {
        return GetPrintLineAbsXPos();
    }
    return GetPrintLineAbsXPos(pkLine->m_fWidth, pkLine->m_fHeight);
}

float CGUIText::GetPrintLineAbsYPos(unsigned int uiLine)
{
    AdaptText();
    const ExtendedString_t* pkLine = GetLineAt(uiLine);
    if (pkLine == nullptr)
    {
        return GetPrintLineAbsYPos();
    }
    return GetPrintLineAbsYPos(pkLine->m_fWidth, pkLine->m_fHeight);
}

// Treats the laid-out text as one block of its required size.
float CGUIText::GetPrintLineAbsXPos()
{
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    GetRequiredTextSpace(fWidth, fHeight);
    return GetPrintLineAbsXPos(fWidth, fHeight);
}

float CGUIText::GetPrintLineAbsYPos()
{
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    GetRequiredTextSpace(fWidth, fHeight);
    return GetPrintLineAbsYPos(fWidth, fHeight);
}

// ---------------------------------------------------------------------------------------------
// Printing

void CGUIText::PreparePrint()
{
    // Without an owner there is no state to choose a colour by, and the wrappers stay as they are.
    if (m_pkOwner == nullptr)
    {
        return;
    }
    SetupGfxForMeasuring();
    const unsigned int uiColor = ChooseByState(*m_pkOwner, GetTextColorStandard(), GetTextColorPressed(),
                                               GetTextColorHighlighted(), GetTextColorGrayedOut());
    // The packed setter scales the colour's alpha by the drawing alpha factor.
    Registry().GetGfxWrap().SetForegroundColor(uiColor);
}

// Narrows the clip to the part of the box that lies inside it. If nothing is left, the clip is not
// touched and the caller must not draw.
bool CGUIText::PrepareClipRect()
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    const float fX0 = GetAbsX0();
    const float fY0 = GetAbsY0();
    CGUIRect kArea(fX0, fY0, fX0 + m_fTextWidth, fY0 + m_fTextHeight);
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    // An empty clip leaves nothing to draw in.
    kArea.InterSect(kClip);
    if (!kArea.m_bValid)
    {
        return false;
    }
    rkGfx.SetCliprect(kArea);
    return true;
}

// PreparePrint comes first: it sets the font that the positions need, and an override may change
// the clip in it. The clip saved here is therefore the one after PreparePrint, and that one is put
// back at the end.
void CGUIText::PrintText()
{
    if (m_pkOwner == nullptr || m_eTextID == ceDummyTextID)
    {
        return;
    }
    PreparePrint();
    AdaptText();
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    CGUIRect kSavedClip;
    rkGfx.GetCliprect(kSavedClip);
    if (!PrepareClipRect())
    {
        // The clip is unchanged here, so the rotation is what has to be put back.
        Registry().GetFntWrap().m_eRotation = 0;
        return;
    }
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);

    // An empty list is what AdaptText leaves for a single line that fits, so the text is drawn
    // directly.
    if (m_kLines.GetQuantity() == 0)
    {
        const float fX = GetHorStartAbsXPos();
        const float fY = GetVerStartAbsYPos();
        rkGfx.Text(fX, fY, GetText());
    }
    else
    {
        const float fLineHeight = m_fLineHeight;
        const bool bQuarter = m_eRotation == 1 || m_eRotation == 3;
        const float fBase = bQuarter ? GetHorStartAbsXPos() : GetVerStartAbsYPos();
        unsigned int i = 0;
        for (Zt_TIterator<ExtendedString_t> kIt = m_kLines.GetBegin(); kIt.IsInsideList(); ++kIt, ++i)
        {
            const float fStep = static_cast<float>(i) * fLineHeight;
            const Zt_String* pkLine = &kIt->m_kString;
            if (m_eRotation == 0)
            {
                const float fY = fBase + fStep;
                if (fY > kClip.m_fY2)
                {
                    break;
                }
                if (fY + fLineHeight >= kClip.m_fY1)
                {
                    rkGfx.Text(GetPrintLineAbsXPos(i), fY, pkLine);
                }
            }
            else if (m_eRotation == 1)
            {
                const float fX = fBase - fStep;
                // The lines are stacked to the left, so the clip's left edge ends the loop and
                // lines still to the right of the clip are skipped.
                if (fX < kClip.m_fX1)
                {
                    break;
                }
                if (!(fX - fLineHeight > kClip.m_fX2))
                {
                    rkGfx.Text(fX, GetPrintLineAbsYPos(i), pkLine);
                }
            }
            else if (m_eRotation == 2)
            {
                const float fY = fBase - fStep;
                // The lines are stacked upwards: those still below the clip are skipped, and the
                // first one above it ends the loop.
                if (fY - fLineHeight > kClip.m_fY2)
                {
                    continue;
                }
                if (fY + fLineHeight < kClip.m_fY1)
                {
                    break;
                }
                rkGfx.Text(GetPrintLineAbsXPos(i), fY, pkLine);
            }
            else if (m_eRotation == 3)
            {
                const float fX = fBase + fStep;
                // The lines are stacked to the right, so the clip's right edge ends the loop.
                if (fX > kClip.m_fX2)
                {
                    break;
                }
                if (fX + fLineHeight < kClip.m_fX1)
                {
                    continue;
                }
                rkGfx.Text(fX, GetPrintLineAbsYPos(i), pkLine);
            }
            else
            {
                // Other rotation values draw nothing.
                break;
            }
        }
    }
    // The font wrapper is shared, so a rotation left there would also turn what is drawn next
    // without setting its own.
    Registry().GetFntWrap().m_eRotation = 0;
    rkGfx.SetCliprect(kSavedClip);
}

// Asks for a redraw of the place the text takes now, so a move needs a call before and one after
// it. Nothing happens without a visible owner.
void CGUIText::InvalidateArea()
{
    if (m_pkOwner == nullptr || m_pkOwner->IsInvisible())
    {
        return;
    }
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    const float fX = GetPrintLineAbsXPos();
    const float fY = GetPrintLineAbsYPos();
    GetRequiredTextSpace(fWidth, fHeight);
    // A margin of 4 is added on each side, and the result is then limited to the owner's area.
    CGUIRect kRect(fX - 4.0f, fY - 4.0f, fX + fWidth + 4.0f, fY + fHeight + 4.0f);
    kRect.InterSect(m_pkOwner->GetCurrentAbsRect());
    // The rectangle goes to the wrapper if the owner's CalculateInvalidatedRect returns false.
    if (!m_pkOwner->CalculateInvalidatedRect(kRect))
    {
        Registry().GetGfxWrap().InvalidateRect(kRect);
    }
}

// The conversion to the base class needs the full definition of CGUIText, which a caller of this
// function can do without.
CGUIStreamableObject* NUpperLayer::Streamable(CGUIText* pkText)
{
    return pkText;
}

const char* NUpperLayer::TextTypeIDTag()
{
    return CGUIText::XMLTAG_TEXTTYPEID;
}

// Gives the hyphen and the ellipsis their text at run time, for use by FitStringWithHyphen and
// FitStringWithEllipsis. Layouts made earlier are not marked dirty by it.
void NUpperLayer::ResetTextMarks()
{
    CGUIText::ms_kHyphen = Zt_String("-");
    CGUIText::ms_kEllipsis = Zt_String("...");
}
