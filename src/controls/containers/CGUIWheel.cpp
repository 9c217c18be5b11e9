/*
 * Implements a wheel: a strip of text entries, cyclic or with two ends, one of which is current
 * and rests in the middle of the control. Its position is the current index plus a pixel offset
 * inside that entry's slot; dragging, throwing, clicking and animating convert this pair to one
 * strip coordinate, add a distance and convert back. Changes of position end in
 * AdjustNodesRelativePositions, which places and styles the texts that DoDraw then prints. A
 * cyclic layout may postpone entries past the far edge, so code that touches the list must first
 * settle or drop that postponed work.
 */
#include "controls/containers/CGUIWheel.h"

#include "controls/HeldResources.h"
#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

using GUIServices::LogError;
using GUIServices::Registry;

namespace
{
unsigned int Now()
{
    return Registry().GetTimer().GetTime();
}

const char* const cpcEmptyRange = "Empty Range";
} // namespace

// ---------------------------------------------------------------------------
// NodeInfo

CGUIWheel::NodeInfo::NodeInfo() : m_kValue(), m_pkText(nullptr) {}

// The node owns the text it creates here and deletes it in its destructor. The callers pass 0 for
// both coordinates because the next layout sets the real place.
CGUIWheel::NodeInfo::NodeInfo(const CGUIWheel* pkOwner, const Zt_String& kValue, float fX, float fY,
                              float fWidth, float fHeight)
    : m_kValue(kValue), m_pkText(new CGUIText(pkOwner, kValue, fX, fY, true))
{
    m_pkText->SetAligned(CGUIText::ALIGNED_VCENTER, CGUIText::ALIGNED_HCENTER);
    m_pkText->SetTextWidth(fWidth);
    m_pkText->SetTextHeight(fHeight);
    // No font yet: ApplyStyle sets the entry font or the focus font during layout, depending on
    // whether the node is current.
    m_pkText->SetFont(FontResource_t(0));
}

// Runs the default constructor first so that m_pkText is null when the assignment deletes the old
// text. Without that step it would delete an indeterminate pointer.
CGUIWheel::NodeInfo::NodeInfo(const NodeInfo& kOther) : NodeInfo()
{
    *this = kOther;
}

CGUIWheel::NodeInfo& CGUIWheel::NodeInfo::operator=(const NodeInfo& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    m_kValue = kOther.m_kValue;
    // Each node owns its own text, so for two different nodes these pointers are equal only when
    // both are null, and then there is nothing to replace.
    if (m_pkText != kOther.m_pkText)
    {
        delete m_pkText;
        m_pkText = nullptr;
        if (kOther.m_pkText != nullptr)
        {
            // A deep copy is needed because nodes are handed to the list as temporaries. With a
            // shared pointer, the temporary's destructor would delete the text that the listed
            // node still uses.
            m_pkText = kOther.m_pkText->Clone();
            m_pkText->SetOwner(kOther.m_pkText->GetOwner());
        }
    }
    return *this;
}

CGUIWheel::NodeInfo::~NodeInfo()
{
    delete m_pkText;
}

// Compares the value alone, so two nodes with the same string are equal even though each has its
// own text object.
bool CGUIWheel::NodeInfo::operator==(const NodeInfo& kOther) const
{
    return m_kValue == kOther.m_kValue;
}

// Defines the sort order, and it is reversed: the smaller number counts as greater, so "2" > "10"
// is true. Values that ToInt accepts rank above those it rejects, and two non-numbers compare as
// strings, also reversed. Comparing as numbers keeps "10" from landing between "1" and "2".
bool CGUIWheel::NodeInfo::operator>(const NodeInfo& kOther) const
{
    int iThis = 0;
    int iOther = 0;
    const bool bThisNumber = m_kValue.ToInt(iThis);
    const bool bOtherNumber = kOther.m_kValue.ToInt(iOther);
    if (bThisNumber && bOtherNumber)
    {
        return iThis < iOther;
    }
    if (bThisNumber != bOtherNumber)
    {
        return bThisNumber;
    }
    return kOther.m_kValue > m_kValue;
}

// ---------------------------------------------------------------------------
// Construction

CGUIWheel::CGUIWheel() : CGUIObject(), CGUIColorPropertyObserver()
{
    Construct();
}

CGUIWheel::CGUIWheel(CGUICompositeObject* pkParent, float const& fX, float const& fY, float const& fWidth,
                     float const& fHeight, ObjectHandle_t const& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Construct();
}

void CGUIWheel::Construct()
{
    // Binds the iterator to this wheel's own list; the code that looks up, compares and moves the
    // current entry relies on it.
    m_kCurrentNode.SetList(&m_kNodes);
    // These two calls create the slots addressed by INDEX_COLOR_ENTRY and
    // INDEX_COLOR_FOCUSSEDENTRY. They must exist before a colour is set or StyleOf reads one.
    AddColorProperty(false, 0xFF000000u, GlobalProperty_t(0));
    AddColorProperty(false, 0xFF000000u, GlobalProperty_t(0));
    Init();
}

// Delegates to the default constructor so that the iterator is bound and the colour slots exist
// before CopyWheel uses them.
CGUIWheel::CGUIWheel(const CGUIWheel& kOther) : CGUIWheel()
{
    CopyWheel(kOther);
}

CGUIWheel& CGUIWheel::operator=(const CGUIWheel& kOther)
{
    if (this != &kOther)
    {
        CopyWheel(kOther);
    }
    return *this;
}

void CGUIWheel::CopyWheel(const CGUIWheel& kOther)
{
    // Releases this wheel's references while the members still hold the old handles. Once they are
    // overwritten below, there would be no way left to name what has to be freed.
    FreeResources();
    m_uiCurrentIndex = kOther.m_uiCurrentIndex;
    m_fScrollOffsetX = kOther.m_fScrollOffsetX;
    m_fScrollOffsetY = kOther.m_fScrollOffsetY;
    m_kAnimStart = kOther.m_kAnimStart;
    m_kAnimTarget = kOther.m_kAnimTarget;
    m_fEntryWidth = kOther.m_fEntryWidth;
    m_fEntryHeight = kOther.m_fEntryHeight;
    m_bCyclic = kOther.m_bCyclic;
    m_bUseRange = kOther.m_bUseRange;
    m_iMinValue = kOther.m_iMinValue;
    m_iMaxValue = kOther.m_iMaxValue;
    m_iStepSize = kOther.m_iStepSize;
    m_kRangeReadAt = kOther.m_kRangeReadAt;
    m_iMinimalNumberOfDigits = kOther.m_iMinimalNumberOfDigits;
    m_kFillUpString = kOther.m_kFillUpString;
    m_kPrefixString = kOther.m_kPrefixString;
    m_kPostfixString = kOther.m_kPostfixString;
    m_bFillUpFromBeginOfText = kOther.m_bFillUpFromBeginOfText;
    m_uiLastMoveTime = kOther.m_uiLastMoveTime;
    m_uiPressTime = kOther.m_uiPressTime;
    m_kPressPoint = kOther.m_kPressPoint;
    m_eBackgroundImage = kOther.m_eBackgroundImage;
    m_eDirection = kOther.m_eDirection;
    m_eActiveEasingType = kOther.m_eActiveEasingType;
    m_eEasingType = kOther.m_eEasingType;
    m_eEdgeEasingType = kOther.m_eEdgeEasingType;
    m_fActiveEasingDuration = kOther.m_fActiveEasingDuration;
    m_fEasingDuration = kOther.m_fEasingDuration;
    m_fEdgeEasingDuration = kOther.m_fEdgeEasingDuration;
    m_eEntriesFont = kOther.m_eEntriesFont;
    m_eFocussedEntryFont = kOther.m_eFocussedEntryFont;
    m_kFocussedValue = kOther.m_kFocussedValue;
    m_fLayoutStepX = kOther.m_fLayoutStepX;
    m_fLayoutStepY = kOther.m_fLayoutStepY;
    m_uiVisibleSlots = kOther.m_uiVisibleSlots;
    m_fOvershoot = kOther.m_fOvershoot;
    m_kNinePatch = kOther.m_kNinePatch;
    m_bAnimatedUpdate = kOther.m_bAnimatedUpdate;
    // A binding to a global colour is the original's; the copy keeps the colours it shows.
    SetColorProperty(INDEX_COLOR_ENTRY, kOther.GetColorValue(INDEX_COLOR_ENTRY));
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, kOther.GetColorValue(INDEX_COLOR_FOCUSSEDENTRY));
    // The copy frees what it holds when it dies, so it takes its own references.
    RequestResources();
    // The iterator is rebuilt over this wheel's own list; copying the other one would leave it
    // pointing into the other wheel's nodes.
    m_kCurrentNode = Zt_TSafeIterator<NodeInfo>(&m_kNodes, m_kNodes.GetAt(m_uiCurrentIndex).GetNode());
    // The index was taken over from the other wheel and has not been checked against this list, so
    // NodeAt must not use it as a starting point.
    m_bIndexKnown = false;
}

CGUIWheel::~CGUIWheel()
{
    // Ends a running glide before the entries it moves are deleted.
    StopScrollingAnimation();
    DeInit();
}

void CGUIWheel::Init()
{
    m_kNinePatch = CGUINinePatch(0, 0, 0, 0);
    // Sends the sizes through the setter so that neither is zero or negative; later code divides
    // by them.
    SetDefaultNodeSize(m_fEntryWidth, m_fEntryHeight);
    SetStreamName(Zt_String("GUIWheel"));
}

void CGUIWheel::DeInit()
{
    DeleteAllEntries();
    FreeResources();
}

// Takes one reference for each of the three handles. It must be paired with a FreeResources call
// made while the handles still have the same values.
void CGUIWheel::RequestResources()
{
    if (!HoldsResources())
    {
        return;
    }
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkResources.RequestFontResource(m_eEntriesFont);
    rkResources.RequestFontResource(m_eFocussedEntryFont);
    rkResources.RequestImageResource(m_eBackgroundImage);
}

// Gives the references back but leaves the handles as they are. Anyone who calls it must then
// overwrite or clear them, as CopyWheel and ReadFromStream do, or a second call would free the
// same references twice.
void CGUIWheel::FreeResources()
{
    if (!HoldsResources())
    {
        return;
    }
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkResources.FreeFontResource(m_eEntriesFont);
    rkResources.FreeFontResource(m_eFocussedEntryFont);
    rkResources.FreeImageResource(m_eBackgroundImage);
}

// One handle that is not 0 is enough, and then all three are requested or freed together. With all
// of them 0 the resource manager is not even fetched.
bool CGUIWheel::HoldsResources() const
{
    return m_eEntriesFont != FontResource_t(0) || m_eFocussedEntryFont != FontResource_t(0) ||
           m_eBackgroundImage != ImageResource_t(0);
}

// ---------------------------------------------------------------------------
// Settings

void CGUIWheel::SetDirection(CGUICommonEnums::Orientation_t eDirection)
{
    m_eDirection = eDirection;
    AdaptWheel();
}

void CGUIWheel::SetEntriesFont(FontResource_t const& eFont)
{
    if (ReplaceHeld(m_eEntriesFont, eFont))
    {
        AdaptWheel();
    }
}

void CGUIWheel::SetFocussedEntryFont(FontResource_t const& eFont)
{
    if (ReplaceHeld(m_eFocussedEntryFont, eFont))
    {
        AdaptWheel();
    }
}

void CGUIWheel::SetBackgroundImage(ImageResource_t eImage)
{
    if (ReplaceHeld(m_eBackgroundImage, eImage))
    {
        // A repaint is enough: the image plays no part in placing or styling the entries. Fonts
        // reach the texts only through a layout, which is why the font setters call AdaptWheel.
        InvalidateArea();
    }
}

void CGUIWheel::SetEntriesColor(unsigned int const& uiColor)
{
    SetColorProperty(INDEX_COLOR_ENTRY, uiColor);
}

void CGUIWheel::SetEntriesColor(GlobalProperty_t const& eProperty)
{
    SetColorProperty(INDEX_COLOR_ENTRY, eProperty);
}

unsigned int CGUIWheel::GetEntriesColor() const
{
    return GetColorValue(INDEX_COLOR_ENTRY);
}

void CGUIWheel::SetFocussedEntryColor(unsigned int const& uiColor)
{
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, uiColor);
}

void CGUIWheel::SetFocussedEntryColor(GlobalProperty_t const& eProperty)
{
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, eProperty);
}

unsigned int CGUIWheel::GetFocussedEntryColor() const
{
    return GetColorValue(INDEX_COLOR_FOCUSSEDENTRY);
}

void CGUIWheel::OnColorPropertyChange()
{
    InvalidateArea();
}

// ---------------------------------------------------------------------------
// Entries and the current entry

void CGUIWheel::AdaptWheel()
{
    // Brings the wheel in line with its settings. A range wheel is rebuilt from scratch, while a
    // list wheel keeps the entries it was given.
    if (m_bUseRange)
    {
        CreateNodesFromRange();
    }
    AdjustSize();
    AdjustNodesRelativePositions();
    // Comes last because it needs the finished list. If the focussed value is not among the
    // entries, the current entry stays, which after a rebuild is the first one. A copy is passed
    // so that the argument does not alias the member while the call runs.
    ScrollTo(Zt_String(m_kFocussedValue));
}

void CGUIWheel::CreateNodesFromRange()
{
    DeleteAllEntries();
    ForgetLayout();
    if (m_iStepSize != 0)
    {
        long long llCount = 1;
        if (m_iMaxValue < m_iMinValue)
        {
            // A maximum below the minimum collapses the range to the maximum: with 10 to 5, the
            // minimum becomes 5 and the wheel holds the single entry 5.
            m_iMinValue = m_iMaxValue;
        }
        else
        {
            // Computed in 64 bits because the distance between two ints can exceed an int. The
            // range 0 to 10 in steps of 3 gives 10 / 3 = 3, plus 1 makes 4 entries; a step of -3
            // gives the same count through llabs.
            llCount = std::llabs((static_cast<long long>(m_iMaxValue) - m_iMinValue) / m_iStepSize) + 1;
        }
        if (llCount > MAX_RANGE_ENTRIES)
        {
            LogError(Zt_String("CGUIWheel::CreateNodesFromRange Too many entries! The range of object ") +
                     Zt_String(static_cast<int>(GetObjectID())) + " from " + Zt_String(m_iMinValue) + " to " +
                     Zt_String(m_iMaxValue) + " in steps of " + Zt_String(m_iStepSize) + " holds " +
                     Zt_String(std::to_string(llCount).c_str()) + " entries, more than the " +
                     Zt_String(static_cast<unsigned int>(MAX_RANGE_ENTRIES)) + " a wheel takes; it shows \"" +
                     cpcEmptyRange + "\"." + m_kRangeReadAt + "\n");
        }
        else
        {
            // A negative step counts down from the maximum: 0 to 10 yields 10, 7, 4, 1 with step
            // -3, but 0, 3, 6, 9 with step 3. The value is 64 bits wide so that the addition after
            // the last entry cannot overflow.
            long long llValue = m_iStepSize < 1 ? m_iMaxValue : m_iMinValue;
            for (long long i = 0; i < llCount; ++i, llValue += m_iStepSize)
            {
                Zt_String kText(static_cast<int>(llValue));
                // The padded form is what gets stored, so a lookup by plain number has to
                // normalize its text first, as SearchEntry does.
                NormalizeEntry(kText);
                m_kNodes.Add(NodeInfo(this, kText, 0.0f, 0.0f, m_fEntryWidth, m_fEntryHeight));
            }
        }
    }
    if (m_kNodes.GetQuantity() == 0)
    {
        m_kNodes.Add(NodeInfo(this, Zt_String(cpcEmptyRange), 0.0f, 0.0f, m_fEntryWidth, m_fEntryHeight));
    }
    // Sorting makes the final order depend on the values alone, not on whether the step counted up
    // or down.
    m_kNodes.Sort(true);
    SetCurrentNodeSafeIter(m_kNodes.GetBeginSafe());
}

void CGUIWheel::NormalizeEntry(Zt_String& rkText)
{
    // The tests run in this order for a reason: the cast to unsigned is reached only for a
    // positive digit count. A text that already has enough characters is left as it is.
    if (m_iMinimalNumberOfDigits <= 0 || m_kFillUpString.GetLength() == 0 ||
        rkText.GetLength() >= static_cast<unsigned int>(m_iMinimalNumberOfDigits))
    {
        return;
    }
    const Zt_String kPadded = m_kFillUpString + rkText;
    // Signed 64-bit arithmetic lets the result go negative instead of wrapping. With 3 digits,
    // fill-up "000" and text "7", the padded text "0007" has length 4, the cut falls at 4 - 3 = 1
    // and the right part is "007".
    const long long llCut = static_cast<long long>(kPadded.GetLength()) - m_iMinimalNumberOfDigits;
    Zt_String kRight;
    // A cut before the start lies beyond the end: the fill-up was too short to pad.
    kPadded.CutString(llCut < 0 ? UINT_MAX : static_cast<unsigned int>(llCut), nullptr, &kRight);
    rkText = m_kPrefixString + kRight + m_kPostfixString;
}

void CGUIWheel::AddEntry(const Zt_String& kValue, bool bSort)
{
    const bool bHadCurrent = m_kCurrentNode.GetNode() != nullptr;
    // The current entry is remembered by its value and looked up again afterwards, because sorting
    // can change where it stands. Among duplicates the first match becomes current.
    const Zt_String kOldValue = bHadCurrent ? m_kCurrentNode->m_kValue : Zt_String();
    // The postponed places start at a raw node pointer and follow the list order, so they are
    // settled before the list changes. ForgetLayout then drops what was known about the old list.
    PlacePending();
    ForgetLayout();
    m_kNodes.Add(NodeInfo(this, kValue, 0.0f, 0.0f, m_fEntryWidth, m_fEntryHeight));
    if (bSort)
    {
        m_kNodes.Sort(true);
    }
    // If nothing was current before, as with the first entry added to an empty wheel, the first
    // entry of the list becomes current.
    ListNode<NodeInfo>* pCurrent = bHadCurrent ? FindNodeByValue(kOldValue) : m_kNodes.GetBegin().GetNode();
    SetCurrentNodeSafeIter(Zt_TSafeIterator<NodeInfo>(&m_kNodes, pCurrent));
    AdjustSize();
    AdjustNodesRelativePositions();
}

void CGUIWheel::DeleteEntry(const Zt_String& kValue)
{
    // Only the value of this node is used; it has no text object.
    NodeInfo kRemembered;
    if (m_kCurrentNode.GetNode() != nullptr)
    {
        kRemembered.m_kValue = m_kCurrentNode->m_kValue;
    }
    PlacePending();
    ForgetLayout();
    m_kNodes.Remove(FindNodeByValue(kValue));
    if (m_kCurrentNode.GetNode() == nullptr)
    {
        if (m_kNodes.GetQuantity() == 0)
        {
            m_kNodes.Add(NodeInfo(this, Zt_String(cpcEmptyRange), 0.0f, 0.0f, m_fEntryWidth, m_fEntryHeight));
        }
        // Left to the common path below, which reports the new current entry.
        kRemembered.m_kValue = m_kNodes.GetBegin()->m_kValue;
    }
    // Looking the entry up again also corrects the index: if the current entry was at 5 and an
    // earlier one is deleted, its index becomes 4.
    SetCurrentNodeSafeIter(Zt_TSafeIterator<NodeInfo>(&m_kNodes, FindNodeByValue(kRemembered.m_kValue)));
    AdjustNodesRelativePositions();
}

void CGUIWheel::DeleteAllEntries()
{
    // Must come before the removal: the layout record holds raw pointers to nodes that are about
    // to be destroyed.
    ForgetLayout();
    m_kNodes.RemoveAll();
}

// Compares the text exactly as given, without padding it. Returns the first match, or null when
// there is none or the list is empty.
ListNode<CGUIWheel::NodeInfo>* CGUIWheel::FindNodeByValue(const Zt_String& kValue) const
{
    for (Zt_TIterator<NodeInfo> kIt = m_kNodes.GetBegin(); kIt.GetNode() != nullptr; ++kIt)
    {
        if (kIt->m_kValue == kValue)
        {
            return kIt.GetNode();
        }
    }
    return nullptr;
}

// Pads the argument as range entries are padded, so with 3 digits and fill-up "000" a search for
// "7" finds "007". Returns 0xFFFFFFFF when nothing matches, which is no possible index.
unsigned int CGUIWheel::SearchEntry(const Zt_String& kValue)
{
    Zt_String kNormalized(kValue);
    NormalizeEntry(kNormalized);
    unsigned int uiIndex = 0;
    for (Zt_TIterator<NodeInfo> kIt = m_kNodes.GetBegin(); kIt.GetNode() != nullptr; ++kIt, ++uiIndex)
    {
        if (kIt->m_kValue == kNormalized)
        {
            return uiIndex;
        }
    }
    return 0xFFFFFFFFu;
}

unsigned int CGUIWheel::GetCurrentIndex() const
{
    return GetCurrentNode();
}

unsigned int CGUIWheel::GetCurrentNode() const
{
    return m_uiCurrentIndex;
}

// Returns a reference into the node, or to the shared empty string when the index has no node. The
// reference must not be kept past the removal of that entry.
const Zt_String& CGUIWheel::GetCurrentValue() const
{
    Zt_TIterator<NodeInfo> kIt = m_kNodes.GetAt(GetCurrentNode());
    return kIt.GetNode() != nullptr ? kIt->m_kValue : Zt_String::ms_ckEmptyString;
}

Zt_TSafeIterator<CGUIWheel::NodeInfo> CGUIWheel::GetCurrentNodeSafeIter() const
{
    return m_kCurrentNode;
}

unsigned int CGUIWheel::GetNodeIndexFromIter(const Zt_TIterator<NodeInfo>& kIter) const
{
    const unsigned int uiIndex = wheelmotion::PositionOf(m_kNodes, kIter.GetNode());
    // A position outside the list becomes 0, so a caller cannot tell a missing node from the first
    // entry.
    return uiIndex < m_kNodes.GetQuantity() ? uiIndex : 0;
}

void CGUIWheel::SetCurrentNode(unsigned int uiIndex)
{
    if (m_kCurrentNode.GetNode() == nullptr || uiIndex != m_uiCurrentIndex)
    {
        ListNode<NodeInfo>* pNode = NodeAt(uiIndex);
        // Hands the node and its index to SetCurrentNodeSafeIter, which then need not search the
        // list for the position. The pointer is cleared right after the call because it holds only
        // while the list is unchanged. An index past the end gives null, and the current entry
        // stays.
        m_pFoundNode = pNode;
        m_uiFoundIndex = uiIndex;
        SetCurrentNodeSafeIter(Zt_TSafeIterator<NodeInfo>(&m_kNodes, pNode));
        m_pFoundNode = nullptr;
    }
}

// Takes the shortest of three walks: from the beginning, from the end or from the current entry.
// With 100 entries, current index 60 and target 63, these cost 63, 36 and 3 steps, so the walk
// starts at the current entry.
ListNode<CGUIWheel::NodeInfo>* CGUIWheel::NodeAt(unsigned int uiIndex) const
{
    const unsigned int uiCount = m_kNodes.GetQuantity();
    // Also catches the empty list, so uiCount - 1 below cannot wrap around.
    if (uiIndex >= uiCount)
    {
        return nullptr;
    }
    ListNode<NodeInfo>* pNode = m_kNodes.GetBegin().GetNode();
    unsigned int uiWalk = uiIndex;
    bool bForward = true;
    if (uiCount - 1 - uiIndex < uiWalk)
    {
        pNode = m_kNodes.GetEnd().GetNode();
        uiWalk = uiCount - 1 - uiIndex;
        bForward = false;
    }
    // The current entry is a valid start only while m_uiCurrentIndex is known to be its real
    // position; handing the list out through GetNodes clears that flag.
    if (m_bIndexKnown && m_kCurrentNode.GetNode() != nullptr)
    {
        const unsigned int uiFromCurrent =
            uiIndex > m_uiCurrentIndex ? uiIndex - m_uiCurrentIndex : m_uiCurrentIndex - uiIndex;
        if (uiFromCurrent < uiWalk)
        {
            pNode = m_kCurrentNode.GetNode();
            uiWalk = uiFromCurrent;
            bForward = uiIndex > m_uiCurrentIndex;
        }
    }
    for (; uiWalk > 0; --uiWalk)
    {
        pNode = bForward ? pNode->m_pNext : pNode->m_pPrev;
    }
    return pNode;
}

void CGUIWheel::SetCurrentNodeSafeIter(const Zt_TSafeIterator<NodeInfo>& kIter)
{
    ListNode<NodeInfo>* pTarget = kIter.GetNode();
    // A null target, such as the result of a failed lookup, leaves the current entry unchanged.
    if (pTarget == nullptr)
    {
        return;
    }
    const unsigned int uiIndex =
        pTarget == m_pFoundNode ? m_uiFoundIndex : wheelmotion::PositionOf(m_kNodes, pTarget);
    m_bIndexKnown = true;
    // PositionOf returned the entry count, meaning that the node is not in this list. The wheel
    // falls back to its first entry and does not report a change.
    if (uiIndex == m_kNodes.GetQuantity())
    {
        m_uiCurrentIndex = 0;
        m_kCurrentNode = m_kNodes.GetBeginSafe();
        return;
    }
    // Nothing to do only if the saved neighbours match as well. They differ after an entry was
    // inserted or removed beside the current one, and then the iterator has to be rebuilt even
    // though node and index are the same.
    if (uiIndex == m_uiCurrentIndex && m_kCurrentNode.GetNode() == pTarget &&
        m_kCurrentNode.GetSaveNextNode() == pTarget->m_pNext &&
        m_kCurrentNode.GetSavePrevNode() == pTarget->m_pPrev)
    {
        return;
    }
    m_uiCurrentIndex = uiIndex;
    m_kCurrentNode = Zt_TSafeIterator<NodeInfo>(&m_kNodes, pTarget);
    // Reported last, when index and iterator already agree on the new entry.
    wheelmotion::ReportCurrent(*this, CGUIValue(pTarget->m_Value.m_kValue, CGUIValue::TYPE_STRING));
}

void CGUIWheel::ScrollTo(unsigned int uiIndex)
{
    if (uiIndex == GetCurrentIndex() && m_kCurrentNode.GetNode() != nullptr)
    {
        return;
    }
    StopScrollingAnimation();
    if (uiIndex > m_kNodes.GetQuantity())
    {
        return;
    }
    SetCurrentNode(uiIndex);
    // Half a slot is the resting offset that centres an entry. In a control of 100 with entries of
    // 20, the layout gives 50 - 20 + 10 = 40, so the entry covers 40 to 60.
    SetCurrentScrollPosForCurrentDirection(0.5f * GetDefaultNodeSizeCurrentDirection());
    AdjustNodesRelativePositions();
}

void CGUIWheel::ScrollTo(const Zt_String& kValue)
{
    if (kValue == GetCurrentValue() && m_kCurrentNode.GetNode() != nullptr)
    {
        return;
    }
    StopScrollingAnimation();
    // An unknown value gives a null node, which is ignored: the current entry stays, but a running
    // glide has been stopped and the offset is centred again.
    SetCurrentNodeSafeIter(Zt_TSafeIterator<NodeInfo>(&m_kNodes, FindNodeByValue(kValue)));
    SetCurrentScrollPosForCurrentDirection(0.5f * GetDefaultNodeSizeCurrentDirection());
    AdjustNodesRelativePositions();
}

void CGUIWheel::ScrollToAnimated(const Zt_String& kValue)
{
    if (kValue == GetCurrentValue() && m_kCurrentNode.GetNode() != nullptr)
    {
        return;
    }
    ScrollToAnimated(GetNodeIndexFromIter(Zt_TIterator<NodeInfo>(FindNodeByValue(kValue))));
}

bool CGUIWheel::SetValue(const CGUIValue& kValue)
{
    // While the user drags this wheel, an incoming value is dropped so that it does not pull the
    // strip away from the pointer. The call still reports true.
    if (Registry().GetEventHandler().GetDraggedObject() == this)
    {
        return true;
    }
    if (m_bAnimatedUpdate)
    {
        ScrollToAnimated(kValue.ToString());
    }
    else
    {
        ScrollTo(kValue.ToString());
    }
    return true;
}

// ---------------------------------------------------------------------------
// Geometry

float CGUIWheel::GetCurrentScrollPosForCurrentDirection() const
{
    return IsHorizontal() ? m_fScrollOffsetX : m_fScrollOffsetY;
}

void CGUIWheel::SetCurrentScrollPosForCurrentDirection(float fPos)
{
    (IsHorizontal() ? m_fScrollOffsetX : m_fScrollOffsetY) = fPos;
}

float CGUIWheel::GetDefaultNodeSizeCurrentDirection() const
{
    return IsHorizontal() ? m_fEntryWidth : m_fEntryHeight;
}

void CGUIWheel::SetDefaultNodeSize(float fWidth, float fHeight)
{
    // The comparison is also false for NaN, so NaN, zero and negative sizes all become 1. The
    // geometry code divides by these sizes and relies on this.
    m_fEntryWidth = fWidth > 0.0f ? fWidth : 1.0f;
    m_fEntryHeight = fHeight > 0.0f ? fHeight : 1.0f;
}

float CGUIWheel::ControlLength() const
{
    return IsHorizontal() ? GetWidth() : GetHeight();
}

Zt_TIterator<CGUIWheel::NodeInfo> CGUIWheel::GetNextNodeCyclic(Zt_TIterator<NodeInfo> kIter) const
{
    bool bWrapped = false;
    return wheelmotion::NextCyclic(m_kNodes, kIter, bWrapped);
}

Zt_TIterator<CGUIWheel::NodeInfo> CGUIWheel::GetPreviousNodeCyclic(Zt_TIterator<NodeInfo> kIter) const
{
    return wheelmotion::PreviousCyclic(m_kNodes, kIter);
}

// Splits a strip coordinate into entry, repetition of the strip and offset in the slot. Indexes
// run against the coordinate: the last entry starts at 0. With 5 entries of 20, coordinate 130 is
// repetition 1 with rest 30, so slot 1, offset 10 and index 5 - 1 - 1 = 3.
void CGUIWheel::PixelToIndexCycleOffset(float fPos, int& riIndex, int& riCycle, float& rfOffset) const
{
    const unsigned int uiCount = m_kNodes.GetQuantity();
    if (uiCount == 0)
    {
        riIndex = 0;
        riCycle = 0;
        rfOffset = 0.0f;
        return;
    }
    const float fSize = GetDefaultNodeSizeCurrentDirection();
    const float fTotal = fSize * static_cast<float>(uiCount);
    riCycle = SaturateToInt(fPos / fTotal);
    float fRest = fPos - static_cast<float>(riCycle) * fTotal;
    if (fPos < 0.0f)
    {
        // The conversion above cuts toward zero, so negative coordinates are moved one repetition
        // down to keep the rest positive: -10 becomes rest 90 in repetition -1, which is index 0
        // with offset 10. The limit check prevents overflow at INT_MIN.
        fRest += fTotal;
        riCycle = riCycle > INT_MIN ? riCycle - 1 : riCycle;
    }
    // Exactly one circumference back is the start of the next repetition.
    if (fRest >= fTotal)
    {
        // With a circumference of 100, coordinate -100 arrives here as rest 100 in repetition -2
        // and leaves as rest 0 in repetition -1.
        fRest = 0.0f;
        riCycle = riCycle < INT_MAX ? riCycle + 1 : riCycle;
    }
    int iSlot = SaturateToInt(fRest / fSize);
    // Float rounding can push a rest just below the circumference into a slot that does not exist;
    // without the clamp the index would become -1.
    if (iSlot >= static_cast<int>(uiCount))
    {
        iSlot = static_cast<int>(uiCount) - 1;
    }
    rfOffset = fRest - static_cast<float>(iSlot) * fSize;
    riIndex = static_cast<int>(uiCount) - 1 - iSlot;
}

// The inverse of PixelToIndexCycleOffset: with 5 entries of 20, index 3, repetition 1 and offset
// 10 give 1 * 20 + 100 + 10 = 130.
float CGUIWheel::IndexCycleOffsetToPixel(int iIndex, int iCycle, float fOffset) const
{
    const float fCount = static_cast<float>(m_kNodes.GetQuantity());
    const float fSize = GetDefaultNodeSizeCurrentDirection();
    return (fCount - 1.0f - static_cast<float>(iIndex)) * fSize +
           static_cast<float>(iCycle) * (fSize * fCount) + fOffset;
}

// Tells where the strip would stand after moving by fDelta, without changing anything. The start
// counts as repetition 0, so any other value in riCycle means that the move crosses an end of the
// strip.
void CGUIWheel::GetNodeIndexInRelPos(float fDelta, int& riIndex, int& riCycle, float& rfOffset) const
{
    PixelToIndexCycleOffset(IndexCycleOffsetToPixel(static_cast<int>(GetCurrentNode()), 0,
                                                    GetCurrentScrollPosForCurrentDirection()) +
                                fDelta,
                            riIndex, riCycle, rfOffset);
}

void CGUIWheel::AdjustSize()
{
    // The step is zero across the wheel's direction, so the layout loops can add both steps
    // without asking for the orientation.
    if (IsHorizontal())
    {
        m_fLayoutStepX = m_fEntryWidth;
        m_fLayoutStepY = 0.0f;
        m_uiVisibleSlots = SaturateToUnsigned(GetWidth() / m_fEntryWidth);
    }
    else
    {
        m_fLayoutStepX = 0.0f;
        m_fLayoutStepY = m_fEntryHeight;
        m_uiVisibleSlots = SaturateToUnsigned(GetHeight() / m_fEntryHeight);
    }
    AdjustNodesRelativePositions();
}

void CGUIWheel::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    // The centre line and the number of visible slots depend on the size, so the layout follows
    // once the base class has stored it.
    AdjustSize();
}

void CGUIWheel::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    AdjustSize();
}

void CGUIWheel::AdjustNodesRelativePositions()
{
    if (m_bCyclic)
    {
        AdjustNodesRelativePositionsCyclic();
    }
    else
    {
        AdjustNodesRelativePositionsNotCyclic();
    }
}

CGUIWheel::EntryStyle_t CGUIWheel::StyleOf(bool bCurrent) const
{
    const unsigned int uiSlot = bCurrent ? INDEX_COLOR_FOCUSSEDENTRY : INDEX_COLOR_ENTRY;
    const ColorValue_t kColor = GetColorProperty(uiSlot);
    EntryStyle_t kStyle;
    kStyle.m_eFont = bCurrent ? m_eFocussedEntryFont : m_eEntriesFont;
    kStyle.m_bProperty = kColor.m_iKind == ColorValue_t::COLOR_PROPERTY;
    // A colour bound to a global property is passed on as the property itself, not as its present
    // value. Two styles bound to the same property thus compare equal whatever colour it has at
    // the moment.
    kStyle.m_uiColor = kStyle.m_bProperty ? kColor.m_uiValue : GetColorValue(uiSlot);
    return kStyle;
}

void CGUIWheel::ApplyStyle(NodeInfo& rkNode, const EntryStyle_t& kStyle)
{
    CGUIText* pkText = rkNode.m_pkText;
    if (pkText == nullptr)
    {
        return;
    }
    pkText->SetFont(kStyle.m_eFont);
    if (kStyle.m_bProperty)
    {
        const GlobalProperty_t eProperty = GlobalProperty_t(kStyle.m_uiColor);
        pkText->SetTextColor(eProperty, eProperty, eProperty, eProperty);
    }
    else
    {
        pkText->SetTextColor(kStyle.m_uiColor, kStyle.m_uiColor, kStyle.m_uiColor, kStyle.m_uiColor);
    }
}

void CGUIWheel::PlaceText(NodeInfo& rkNode, float fX, float fY)
{
    if (rkNode.m_pkText != nullptr)
    {
        rkNode.m_pkText->SetRelXPos(fX);
        rkNode.m_pkText->SetRelYPos(fY);
    }
}

// True when a text placed there cannot reach the drawn area, as DoDraw tells it.
bool CGUIWheel::LiesPastArea(float fRelX, float fRelY) const
{
    // Tests only the right and bottom edges. The layout runs toward growing coordinates, so once
    // one entry lies past such an edge, those after it do too.
    const CGUIRect kArea = GetCurrentScreenRect();
    return GetCurrentAbsXPos() + fRelX >= kArea.m_fX2 || GetCurrentAbsYPos() + fRelY >= kArea.m_fY2;
}

// Carries out the places a cyclic layout postponed, with the start, step and scroll offset
// recorded then, not today's values. Styles need no attention: places are postponed only when the
// entries already have the right ones.
void CGUIWheel::PlacePending() const
{
    const PendingPlaces_t kPending = m_kPending;
    // Cleared before the loop so that the record is used once; from here on IsWaiting answers
    // false for every node.
    m_kPending = PendingPlaces_t();
    m_kPlaced.clear();
    float fX = kPending.m_fX;
    float fY = kPending.m_fY;
    Zt_TIterator<NodeInfo> kIt(kPending.m_pFirst);
    for (unsigned int i = 0; i < kPending.m_uiLeft; ++i)
    {
        if (kIt.GetNode() == nullptr)
        {
            LogError("CGUIWheel::AdjustNodesRelativePositions Iter OutOfRange!\n");
            break;
        }
        PlaceText(*kIt, fX + kPending.m_fOffsetX, fY + kPending.m_fOffsetY);
        fX += kPending.m_fStepX;
        fY += kPending.m_fStepY;
        kIt = GetNextNodeCyclic(kIt);
    }
}

// Drops the postponed places without carrying them out, along with the raw node pointers in the
// record. The next cyclic layout then places and styles all entries. Call PlacePending first if
// the entries will live on.
void CGUIWheel::ForgetLayout() const
{
    m_kPending = PendingPlaces_t();
    m_kPlaced.clear();
    m_bStylesKnown = false;
    m_bIndexKnown = false;
    m_pStyledFocus = nullptr;
}

// A node is waiting if the last layout stopped early and the node is not among those it placed.
// Its text still has the position of an earlier layout.
bool CGUIWheel::IsWaiting(const ListNode<NodeInfo>* pNode) const
{
    if (m_kPending.m_uiLeft == 0)
    {
        return false;
    }
    for (const ListNode<NodeInfo>* pPlaced : m_kPlaced)
    {
        if (pPlaced == pNode)
        {
            return false;
        }
    }
    return true;
}

// The caller can change entries and texts through this reference, so the places are settled first
// and the wheel stops trusting its record of styles and index. Call it again for later changes
// instead of keeping the reference: the next layout marks the styles as known again.
CGUIWheel::NodeList_t& CGUIWheel::GetNodes()
{
    PlacePending();
    m_bStylesKnown = false;
    m_bIndexKnown = false;
    return m_kNodes;
}

const CGUIWheel::NodeList_t& CGUIWheel::GetNodes() const
{
    // The same steps as above, since a const list still leads to text objects that can be changed.
    PlacePending();
    m_bStylesKnown = false;
    m_bIndexKnown = false;
    return m_kNodes;
}

void CGUIWheel::AdjustNodesRelativePositionsNotCyclic()
{
    const float fSize = GetDefaultNodeSizeCurrentDirection();
    // Place of the first entry, counted back from the current one. With length 100, entries of 20
    // and index 3 it is 50 - 20 - 60 = -30; the resting offset of 10 makes it -20, and entry 3
    // lands at 40. The overshoot shifts the strip while a glide is beyond an end.
    const float fStart =
        (0.5f * ControlLength() - fSize) - static_cast<float>(m_uiCurrentIndex) * fSize + m_fOvershoot;
    float fX = IsHorizontal() ? fStart : 0.0f;
    float fY = IsHorizontal() ? 0.0f : fStart;
    const EntryStyle_t kEntryStyle = StyleOf(false);
    const EntryStyle_t kFocusStyle = StyleOf(true);
    m_kPending = PendingPlaces_t();
    m_kPlaced.clear();
    for (Zt_TIterator<NodeInfo> kIt = m_kNodes.GetBegin(); kIt.GetNode() != nullptr; ++kIt)
    {
        PlaceText(*kIt, fX + m_fScrollOffsetX, fY + m_fScrollOffsetY);
        ApplyStyle(*kIt, kIt.GetNode() == m_kCurrentNode.GetNode() ? kFocusStyle : kEntryStyle);
        fX += m_fLayoutStepX;
        fY += m_fLayoutStepY;
    }
    // This loop styled every entry, so the record is complete and a later cyclic layout may use it
    // to skip work.
    m_bStylesKnown = true;
    m_pStyledFocus = m_kCurrentNode.GetNode();
    m_kStyledEntry = kEntryStyle;
    m_kStyledFocus = kFocusStyle;
    InvalidateArea();
}

void CGUIWheel::AdjustNodesRelativePositionsCyclic()
{
    ListNode<NodeInfo>* const pFocus = m_kCurrentNode.GetNode();
    // A list wheel without entries has nothing to place; its page named it once when it was read.
    if (pFocus == nullptr && m_kNodes.GetQuantity() != 0)
    {
        LogError("CGUIWheel::AdjustNodesRelativePositionsCyclic() No valid current entry!\n");
        return;
    }
    if (pFocus == nullptr)
    {
        return;
    }
    const float fStart = 0.5f * ControlLength() - GetDefaultNodeSizeCurrentDirection();
    float fX = IsHorizontal() ? fStart : 0.0f;
    float fY = IsHorizontal() ? 0.0f : fStart;
    const unsigned int uiCount = m_kNodes.GetQuantity();
    // Puts about half of the entries before the current one, but no more than half of the visible
    // slots. With 12 entries and 5 visible slots, 5 is cut to 2.
    unsigned int uiBefore = (uiCount + 1) / 2 - 1;
    if (uiBefore > m_uiVisibleSlots / 2)
    {
        uiBefore = m_uiVisibleSlots / 2;
    }
    if (m_fScrollOffsetX > 0.0f || m_fScrollOffsetY > 0.0f)
    {
        // A positive offset moves the strip away from the near edge, so one more entry is needed
        // to fill the gap. At rest the offset is half a slot, so this applies then as well.
        ++uiBefore;
    }
    Zt_TIterator<NodeInfo> kIt(pFocus);
    for (unsigned int i = 0; i < uiBefore; ++i)
    {
        kIt = GetPreviousNodeCyclic(kIt);
        fX -= m_fLayoutStepX;
        fY -= m_fLayoutStepY;
    }
    const EntryStyle_t kEntryStyle = StyleOf(false);
    const EntryStyle_t kFocusStyle = StyleOf(true);
    // With every entry already in these styles only the old and new focus change theirs, and the
    // entries from the first past the far edge on keep their old places until someone looks.
    const bool bOnlyShown = m_bStylesKnown && kEntryStyle == m_kStyledEntry && kFocusStyle == m_kStyledFocus;
    if (bOnlyShown && m_pStyledFocus != pFocus)
    {
        if (m_pStyledFocus != nullptr)
        {
            // The old focus pointer can be followed here because bOnlyShown requires known styles,
            // and the functions that change the list or hand it out clear that flag.
            ApplyStyle(m_pStyledFocus->m_Value, kEntryStyle);
        }
        ApplyStyle(pFocus->m_Value, kFocusStyle);
    }
    m_kPending = PendingPlaces_t();
    m_kPlaced.clear();
    bool bComplete = true;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        if (kIt.GetNode() == nullptr)
        {
            LogError("CGUIWheel::AdjustNodesRelativePositions Iter OutOfRange!\n");
            bComplete = false;
            break;
        }
        const float fRelX = fX + m_fScrollOffsetX;
        const float fRelY = fY + m_fScrollOffsetY;
        if (bOnlyShown && LiesPastArea(fRelX, fRelY))
        {
            // Records this entry and those after it instead of placing them. With 12 entries of 20
            // in a control of 100 and the first one at -20, six are placed up to 80; the seventh
            // would stand at 100, so 12 - 6 = 6 are left waiting.
            m_kPending = {kIt.GetNode(),  uiCount - i,   fX, fY, m_fScrollOffsetX, m_fScrollOffsetY,
                          m_fLayoutStepX, m_fLayoutStepY};
            break;
        }
        PlaceText(*kIt, fRelX, fRelY);
        ApplyStyle(*kIt, kIt.GetNode() == pFocus ? kFocusStyle : kEntryStyle);
        if (bOnlyShown)
        {
            // IsWaiting needs these nodes to tell freshly placed entries from postponed ones.
            m_kPlaced.push_back(kIt.GetNode());
        }
        fX += m_fLayoutStepX;
        fY += m_fLayoutStepY;
        kIt = GetNextNodeCyclic(kIt);
    }
    if (m_kPending.m_uiLeft == 0)
    {
        // With nothing postponed, IsWaiting decides by the count alone and the list of placed
        // nodes has no use.
        m_kPlaced.clear();
    }
    // If the walk broke off, some entries may still have old styles, so the next layout has to go
    // through all of them again.
    m_bStylesKnown = bComplete;
    m_pStyledFocus = pFocus;
    m_kStyledEntry = kEntryStyle;
    m_kStyledFocus = kFocusStyle;
    InvalidateArea();
}

void CGUIWheel::AdjustCurrentScrollPosAndNode(float fDelta)
{
    int iIndex = 0;
    int iCycle = 0;
    float fOffset = 0.0f;
    GetNodeIndexInRelPos(fDelta, iIndex, iCycle, fOffset);
    // On a wheel with ends, a move that would leave the strip is ignored. With 5 entries of 20,
    // index 0 at rest is coordinate 90: a drag by 5 gives 95 and offset 15, while a drag by 15
    // gives 105, which is repetition 1, and the strip stays put.
    if (m_kNodes.GetQuantity() != 0 && (m_bCyclic || iCycle == 0))
    {
        SetCurrentNode(static_cast<unsigned int>(iIndex));
        SetCurrentScrollPosForCurrentDirection(fOffset);
    }
    AdjustNodesRelativePositions();
}

// ---------------------------------------------------------------------------
// Input and animation

bool CGUIWheel::DoButtonDown(const float& fX, const float& fY)
{
    m_kPressPoint = CGUIPoint(fX, fY);
    m_uiPressTime = Now();
    // Starts the press state that the later handlers read: DoDrag turns it into PRESS_DRAGGED,
    // which makes DoClick do nothing, and DoClick into PRESS_CLICKED, which makes DoDragEnd do
    // nothing.
    m_ePress = PRESS_HELD;
    StopScrollingAnimation();
    return true;
}

bool CGUIWheel::DoDrag(const float& fDX, const float& fDY, const float& /*fX*/, const float& /*fY*/)
{
    // Noted even when the distance is zero; DoDragEnd uses it to tell a throw from a release after
    // a pause.
    m_uiLastMoveTime = Now();
    const float fDelta = IsHorizontal() ? fDX : fDY;
    // Only movement along the wheel's direction counts as a drag, so a press that slips sideways
    // can still be a click.
    if (fDelta != 0.0f)
    {
        m_ePress = PRESS_DRAGGED;
    }
    AdjustCurrentScrollPosAndNode(fDelta);
    return true;
}

bool CGUIWheel::DoDragEnd(const float& fX, const float& fY)
{
    const unsigned int uiNow = Now();
    const unsigned int uiCount = m_kNodes.GetQuantity();
    // After a click the glide to the clicked entry is already running, and starting another one
    // here would replace its target.
    if (uiCount == 0 || m_ePress == PRESS_CLICKED)
    {
        return true;
    }
    float fThrow = 0.0f;
    const unsigned int uiSincePress = uiNow - m_uiPressTime;
    // Throws the strip only if it last moved at most 99 ms ago; otherwise the throw stays 0 and
    // the wheel just settles on its entry. The second test prevents a division by zero. Unsigned
    // subtraction keeps both intervals right when the clock wraps.
    if (uiNow - m_uiLastMoveTime <= 99u && uiSincePress != 0)
    {
        const float fMoved = IsHorizontal() ? fX - m_kPressPoint.m_fX : fY - m_kPressPoint.m_fY;
        // Average speed in px/s, scaled; kept in single precision step by step.
        fThrow = fMoved / static_cast<float>(uiSincePress);
        fThrow = fThrow * 1000.0f;
        fThrow = fThrow * 0.25f;
        fThrow = fThrow * 0.5f;
        fThrow = fThrow * 2.25f;
    }
    const float fSize = GetDefaultNodeSizeCurrentDirection();
    m_kAnimStart.m_iIndex = static_cast<int>(m_uiCurrentIndex);
    m_kAnimStart.m_iCycle = 0;
    m_kAnimStart.m_fOffset = GetCurrentScrollPosForCurrentDirection();
    PixelToIndexCycleOffset(
        IndexCycleOffsetToPixel(m_kAnimStart.m_iIndex, m_kAnimStart.m_iCycle, m_kAnimStart.m_fOffset) +
            fThrow,
        m_kAnimTarget.m_iIndex, m_kAnimTarget.m_iCycle, m_kAnimTarget.m_fOffset);
    // Replaces the offset where the throw would end by the resting one, so the glide stops with an
    // entry centred. From coordinate 50 with 5 entries of 20, a throw of 112.5 reaches 162.5:
    // repetition 1, index 1, and offset 2.5 becomes 10.
    m_kAnimTarget.m_fOffset = 0.5f * fSize;
    m_eActiveEasingType = m_eEasingType;
    m_fActiveEasingDuration = m_fEasingDuration;
    if (!m_bCyclic)
    {
        if (m_kAnimTarget.m_iCycle != 0)
        {
            // A throw past an end of a wheel that does not repeat is aimed at that end: the first
            // entry for growing coordinates, the last for falling ones. It uses the easing meant
            // for the edges.
            m_kAnimTarget.m_iIndex = m_kAnimTarget.m_iCycle > 0 ? 0 : static_cast<int>(uiCount) - 1;
            m_eActiveEasingType = m_eEdgeEasingType;
            m_fActiveEasingDuration = m_fEdgeEasingDuration;
        }
        // The press caught the strip beyond an end, so the way back uses the edge easing too, even
        // if the target itself lies inside.
        if (m_fOvershoot != 0.0f)
        {
            m_eActiveEasingType = m_eEdgeEasingType;
            m_fActiveEasingDuration = m_fEdgeEasingDuration;
        }
        m_kAnimTarget.m_iCycle = 0;
    }
    StartScrollingAnimation();
    return true;
}

bool CGUIWheel::DoClick(const float& fX, const float& fY)
{
    // Enter and space click where no pointer is, and keys do not turn the wheel.
    if (m_ePress == PRESS_DRAGGED || !Registry().GetEventHandler().MouseWasUsed())
    {
        return true;
    }
    float fDelta = 0.0f;
    const float fParentX = GetParent() != nullptr ? GetParent()->GetCurrentAbsXPos() : 0.0f;
    const float fParentY = GetParent() != nullptr ? GetParent()->GetCurrentAbsYPos() : 0.0f;
    if (IsHorizontal())
    {
        // The distance that brings the clicked spot to the centre. On an axis of length 100
        // starting at 0, a click at 75 gives 50 - 75 = -25; with 5 entries of 20 and index 2 at
        // rest, coordinate 50 becomes 25, which is index 3, the entry shown at 60 to 80.
        fDelta = (GetCurrentRelXPos() + fParentX + 0.5f * GetCurrentWidth()) - fX;
    }
    else
    {
        fDelta = (GetCurrentRelYPos() + fParentY + 0.5f * GetCurrentHeight()) - fY;
    }
    int iIndex = 0;
    int iCycle = 0;
    float fOffset = 0.0f;
    GetNodeIndexInRelPos(fDelta, iIndex, iCycle, fOffset);
    ScrollToAnimated(static_cast<unsigned int>(iIndex));
    // Makes the DoDragEnd of the same press return early, so the glide started above keeps its
    // target.
    m_ePress = PRESS_CLICKED;
    return true;
}

void CGUIWheel::ScrollToAnimated(unsigned int uiIndex)
{
    const unsigned int uiCount = m_kNodes.GetQuantity();
    // An index outside the list is ignored and a glide already running goes on.
    if (uiCount == 0 || uiIndex >= uiCount)
    {
        return;
    }
    const float fSize = GetDefaultNodeSizeCurrentDirection();
    m_kAnimStart.m_iIndex = static_cast<int>(m_uiCurrentIndex);
    m_kAnimStart.m_iCycle = 0;
    m_kAnimStart.m_fOffset = GetCurrentScrollPosForCurrentDirection();
    const float fStart = IndexCycleOffsetToPixel(m_kAnimStart.m_iIndex, 0, m_kAnimStart.m_fOffset);
    float fDiff = IndexCycleOffsetToPixel(static_cast<int>(uiIndex), 0, 0.5f * fSize) - fStart;
    const float fCircumference = fSize * static_cast<float>(uiCount);
    // A cyclic wheel takes the shorter way round. With 5 entries of 20, going from index 0 to 4 is
    // 10 - 90 = -80, more than half of 100, so it becomes +20.
    if (m_bCyclic && std::fabs(fDiff) > 0.5f * fCircumference)
    {
        fDiff += fDiff > 0.0f ? -fCircumference : fCircumference;
    }
    // The target keeps its repetition so that the glide runs across the seam: in that example 90 +
    // 20 = 110 is index 4 in repetition 1, not index 4 in repetition 0 at coordinate 10.
    PixelToIndexCycleOffset(fStart + fDiff, m_kAnimTarget.m_iIndex, m_kAnimTarget.m_iCycle,
                            m_kAnimTarget.m_fOffset);
    m_eActiveEasingType = m_eEasingType;
    m_fActiveEasingDuration = m_fEasingDuration;
    StartScrollingAnimation();
}

void CGUIWheel::StartScrollingAnimation()
{
    // The time variable that DoDrag writes is also the one handed to StepScroll, so a glide and a
    // drag share it. DoDragEnd has therefore to measure the pause before it starts a glide.
    wheelmotion::StartScroll(*this, m_uiLastMoveTime, ANIMATION_INTERVAL);
}

void CGUIWheel::StopScrollingAnimation()
{
    wheelmotion::StopScroll(*this);
}

void CGUIWheel::DoAnimate(const float& /*fFactor*/)
{
    // Start and target are kept as index, repetition and offset, and are turned into pixels at
    // every step with the entry size and count of that moment. The position comes from the clock,
    // not from the factor passed in.
    const wheelmotion::ScrollStep_t kStep = wheelmotion::StepScroll(
        m_uiLastMoveTime, m_kAnimStart, m_kAnimTarget, m_eActiveEasingType, m_fActiveEasingDuration,
        [this](const WheelStripPos_t& kPos)
        { return IndexCycleOffsetToPixel(kPos.m_iIndex, kPos.m_iCycle, kPos.m_fOffset); });
    int iIndex = 0;
    int iCycle = 0;
    float fOffset = 0.0f;
    PixelToIndexCycleOffset(kStep.m_fPos, iIndex, iCycle, fOffset);
    if (m_bCyclic || iCycle == 0)
    {
        m_fOvershoot = 0.0f;
        SetCurrentNode(static_cast<unsigned int>(iIndex));
    }
    else
    {
        // Beyond an end the current entry stays and the whole strip is shifted by one slot
        // instead. With 5 entries of 20, coordinate 105 gives offset 5 and overshoot 20, which
        // puts entry 0 exactly 10 further than at coordinate 95 with offset 15.
        m_fOvershoot =
            iCycle > 0 ? GetDefaultNodeSizeCurrentDirection() : -GetDefaultNodeSizeCurrentDirection();
    }
    SetCurrentScrollPosForCurrentDirection(fOffset);
    AdjustNodesRelativePositions();
    if (kStep.m_bOver)
    {
        // Stops only after the final position has been set and laid out.
        StopScrollingAnimation();
    }
}

bool CGUIWheel::DoDraw()
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    const CGUIRect kArea = GetCurrentScreenRect();
    rkGfx.BlitImgNinePatch(m_eBackgroundImage, kArea, m_kNinePatch, GetAlpha());
    const unsigned int uiCount = m_kNodes.GetQuantity();
    if (uiCount == 0 || m_kCurrentNode.GetNode() == nullptr)
    {
        return false;
    }
    // Only the entries around the current one can reach the control (the strip moves at most one
    // slot past its place), so a long list costs no more to draw than a short one.
    const float fLength = IsHorizontal() ? GetCurrentWidth() : GetCurrentHeight();
    // Half of the slots that fit, plus a margin of two for entries cut by the edge and for the
    // shift of the strip. A control of 100 with entries of 20 gives 2.5 + 2 = 4.5.
    const float fHalf = 0.5f * fLength / GetDefaultNodeSizeCurrentDirection() + 2.0f;
    const unsigned int uiBefore =
        fHalf < static_cast<float>(uiCount - 1) ? SaturateToUnsigned(fHalf) : uiCount - 1;
    // Limited to the entry count so that the cyclic walk prints no entry twice. On a wheel with
    // ends the walk wraps too, but the overlap test drops entries that lie outside.
    const unsigned int uiShown = 2u * uiBefore + 1u < uiCount ? 2u * uiBefore + 1u : uiCount;
    Zt_TIterator<NodeInfo> kIt(m_kCurrentNode.GetNode());
    for (unsigned int i = 0; i < uiBefore; ++i)
    {
        kIt = GetPreviousNodeCyclic(kIt);
    }
    const float fAbsX = GetCurrentAbsXPos();
    const float fAbsY = GetCurrentAbsYPos();
    // Entries still waiting for their places would lie past the far edge, unless it moved.
    if (m_kPending.m_uiLeft != 0 &&
        !LiesPastArea(m_kPending.m_fX + m_kPending.m_fOffsetX, m_kPending.m_fY + m_kPending.m_fOffsetY))
    {
        // The control has grown or moved since the layout, so postponed entries may now be visible
        // and need their real places before the loop.
        PlacePending();
    }
    for (unsigned int i = 0; i < uiShown; ++i, kIt = GetNextNodeCyclic(kIt))
    {
        CGUIText* pkText = kIt->m_pkText;
        // A waiting entry still has its old position and could be printed in the wrong place, so
        // it is skipped.
        if (pkText == nullptr || IsWaiting(kIt.GetNode()))
        {
            continue;
        }
        const float fX = fAbsX + pkText->GetRelXPos();
        const float fY = fAbsY + pkText->GetRelYPos();
        if (CGUIRect(fX, fY, fX + pkText->GetTextWidth(), fY + pkText->GetTextHeight()).Overlaps(kArea))
        {
            pkText->PrintText();
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Streaming

void CGUIWheel::ReadFromStream()
{
    // Reads each setting in the order in which WriteToStream writes it. The version tests skip
    // what older streams lack; a setting skipped this way keeps the value it had before.
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    FreeResources();
    // Clearing the handles right after freeing them keeps the later RequestResources and
    // FreeResources calls balanced, even if the stream supplies no new ones.
    m_eEntriesFont = FontResource_t(0);
    m_eFocussedEntryFont = FontResource_t(0);
    m_eBackgroundImage = ImageResource_t(0);
    m_kRangeReadAt = Zt_String();
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    unsigned int uiUseRangeAt = 0;
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag("GUIWheel");
    }
    if (uiVersion >= 1)
    {
        m_eBackgroundImage = rkReader.ReadImageID("BackgroundImageID");
        if (uiVersion >= 5)
        {
            m_kNinePatch.ReadFromStream();
        }
        m_eDirection = rkReader.ReadChoice(uiVersion >= 4 ? "Orientation" : "WheelDirection",
                                           CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                           CGUICommonEnums::ORIENTATION_VERTICAL);
        m_eEasingType = CGUIEasing::ReadType(rkReader, "EasingType");
        m_fEasingDuration = static_cast<float>(rkReader.ReadInt("EasingDuration"));
        if (uiVersion >= 7)
        {
            m_bAnimatedUpdate = rkReader.ReadBool("AnimatedUpdate");
        }
        m_eEntriesFont = rkReader.ReadFontID("EntriesFontID");
        if (uiVersion >= 6)
        {
            SetColorProperty(INDEX_COLOR_ENTRY, rkReader.ReadColor("EntriesFontColor"));
        }
        else
        {
            // Streams before version 6 hold a plain hex colour here; later ones go through
            // ReadColor, matching the WriteColor call in WriteToStream.
            SetColorProperty(INDEX_COLOR_ENTRY, rkReader.ReadHex("EntriesFontColor"));
        }
        m_eFocussedEntryFont = rkReader.ReadFontID("FocussedEntryFontID");
        if (uiVersion >= 6)
        {
            SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, rkReader.ReadColor("FocussedEntryFontColor"));
        }
        else
        {
            SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, rkReader.ReadHex("FocussedEntryFontColor"));
        }
        m_fEntryWidth = rkReader.ReadSize("CGUIWheel::ReadFromStream:", "EntryWidth", "no entry is drawn");
        m_fEntryHeight = rkReader.ReadSize("CGUIWheel::ReadFromStream:", "EntryHeight", "no entry is drawn");
        // Turns sizes that are not positive into 1 before AdaptWheel divides by them.
        SetDefaultNodeSize(m_fEntryWidth, m_fEntryHeight);
        m_kFocussedValue = rkReader.ReadString("FocussedValue");
        m_bCyclic = rkReader.ReadBool("Cyclic");
        m_bUseRange = rkReader.ReadBool("UseRange");
        // Remembered so that the message about a wheel without entries can point at this setting.
        // It stays 0 if the setting was not read, and the reader's present place is used instead.
        uiUseRangeAt = rkReader.GetPlace();
        m_iMinValue = rkReader.ReadInt("MinValue");
        m_iMaxValue = rkReader.ReadInt("MaxValue");
        // Kept because CreateNodesFromRange may run again long after reading, and its message
        // about too many entries appends this place.
        m_kRangeReadAt = rkReader.Located(Zt_String());
        m_iStepSize = rkReader.ReadInt("StepSize");
        if (uiVersion >= 2)
        {
            m_iMinimalNumberOfDigits = rkReader.ReadInt("MinimalNumberOfDigits");
            m_kFillUpString = rkReader.ReadString("FillUpString");
            m_kPrefixString = rkReader.ReadString("PrefixString");
            m_kPostfixString = rkReader.ReadString("PostfixString");
            m_bFillUpFromBeginOfText = rkReader.ReadBool("FillUpFromBeginOfText");
        }
        // Must wait until all three handles have been read, since it takes the references for them
        // together.
        RequestResources();
    }
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag("/GUIWheel");
    }
    // Runs after the last setting has been read: the entries depend on range, padding and size
    // together, and the focussed value can be found only when they exist.
    AdaptWheel();
    // A page holds no entries of a list wheel: only an application's code adds them.
    if (!m_bUseRange && m_kNodes.GetQuantity() == 0)
    {
        LogError(rkReader.LocatedAt(Zt_String("CGUIWheel::ReadFromStream: ") + rkReader.ObjectName() +
                                        " has UseRange false: its entries are those an application's code "
                                        "adds, and a page gives none; it shows none until one is added.",
                                    uiUseRangeAt != 0 ? uiUseRangeAt : rkReader.GetPlace()) +
                 "\n");
    }
}

void CGUIWheel::WriteToStream(bool bWriteClassID)
{
    // Writes the newest layout, so names and order must match what ReadFromStream expects for
    // CLASS_VERSION. A new setting needs a higher version and a matching test there.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // Passes false because the header above has already dealt with the class ID.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIWheel");
    rkWriter.WriteImageID(m_eBackgroundImage, "BackgroundImageID");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteUInt(m_eDirection, "Orientation");
    rkWriter.WriteInt(static_cast<int>(m_eEasingType), "EasingType");
    // The duration is a float in memory but an integer in the stream, as ReadInt expects, so a
    // fraction is lost on saving.
    rkWriter.WriteInt(SaturateToInt(m_fEasingDuration), "EasingDuration");
    rkWriter.WriteBool(m_bAnimatedUpdate, "AnimatedUpdate");
    rkWriter.WriteFontID(m_eEntriesFont, "EntriesFontID");
    // Writes the colour property itself, not the colour it shows now, so a binding to a global
    // property survives saving. CopyWheel differs here: it keeps only the visible colour.
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_ENTRY), "EntriesFontColor");
    rkWriter.WriteFontID(m_eFocussedEntryFont, "FocussedEntryFontID");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_FOCUSSEDENTRY), "FocussedEntryFontColor");
    rkWriter.WriteFloat(m_fEntryWidth, "EntryWidth");
    rkWriter.WriteFloat(m_fEntryHeight, "EntryHeight");
    rkWriter.WriteString(m_kFocussedValue, "FocussedValue");
    rkWriter.WriteBool(m_bCyclic, "Cyclic");
    rkWriter.WriteBool(m_bUseRange, "UseRange");
    rkWriter.WriteInt(m_iMinValue, "MinValue");
    rkWriter.WriteInt(m_iMaxValue, "MaxValue");
    rkWriter.WriteInt(m_iStepSize, "StepSize");
    rkWriter.WriteInt(m_iMinimalNumberOfDigits, "MinimalNumberOfDigits");
    rkWriter.WriteString(m_kFillUpString, "FillUpString");
    rkWriter.WriteString(m_kPrefixString, "PrefixString");
    rkWriter.WriteString(m_kPostfixString, "PostfixString");
    rkWriter.WriteBool(m_bFillUpFromBeginOfText, "FillUpFromBeginOfText");
    rkWriter.WriteCommentTag("/GUIWheel");
    WriteStreamingFooter(bWriteClassID);
}
