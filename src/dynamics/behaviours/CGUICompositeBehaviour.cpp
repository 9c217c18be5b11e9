/*
 * Lets one object carry several behaviours by offering each event to an ordered list of members.
 * The event methods all go through Forward, which walks the list and, for events with a result,
 * stops at the first member that handles it; list order is therefore priority. AddBehaviour and
 * RemoveBehaviour keep the list and the members' parent pointers in step, and copying, cloning and
 * reading all add members through AddBehaviour. While reading, children bound to events that a
 * composite does not pass on are reported in the log but still added.
 */
#include "dynamics/behaviours/CGUICompositeBehaviour.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/UpperLayerCalls.h"
#include "core/GUIServices.h"
#include "dynamics/behaviours/CGUIConditionalBehaviour.h"
#include "dynamics/behaviours/CGUIMultiCmdBehaviour.h"
#include "dynamics/behaviours/CGUIMultitouchBehaviour.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include <new>

namespace
{
const unsigned int cuiClassVersion = 2;
const char* const XMLTAG_NUMBEROFBEHAVIOURS = "NumberOfBehaviours";

// The events a composite passes on to none of its children, by their names in a line.
const char* NotPassedOn(BehaviourType_t eType)
{
    // These cases must match the events that have no forwarding method below. If one gains such a
    // method, its case has to go, or the log would call a working command dead.
    switch (eType)
    {
    case BEHAVIOUR_ONCREATE:
        return "OnCreate";
    case BEHAVIOUR_ONDELETE:
        return "OnDelete";
    case BEHAVIOUR_ONSHOW:
        return "OnShow";
    case BEHAVIOUR_ONHIDE:
        return "OnHide";
    case BEHAVIOUR_SCALE:
        return "scale gesture";
    case BEHAVIOUR_ONDATAPOOL:
        return "data-pool notification";
    default:
        return nullptr;
    }
}

// For a child that answers only events the composite does not pass on: the line's words after the
// object, saying what never runs; empty for every other child.
Zt_String NeverRuns(const CGUIBehaviourDecorator* pkChild)
{
    const char* const pcTail = " inside a composite behaviour, which passes no ";
    // A dynamic_cast of a null pointer gives null, so a null child fails every test here and ends
    // with an empty text.
    if (dynamic_cast<const CGUIConditionalBehaviour*>(pkChild) != nullptr)
    {
        return Zt_String("holds a conditional behaviour") + pcTail +
               "data-pool notification on: it never runs.";
    }
    if (const CGUISingleCmdBehaviour* pkSingle = dynamic_cast<const CGUISingleCmdBehaviour*>(pkChild))
    {
        const char* pcEvent = NotPassedOn(pkSingle->GetBehaviourType());
        // A behaviour without a command has nothing that could fail to run, so it is not reported.
        return pcEvent == nullptr || pkSingle->GetCommand().IsNull()
                   ? Zt_String()
                   : Zt_String("holds a single-command behaviour for ") + pcEvent + pcTail + pcEvent +
                         " on: its command never runs.";
    }
    if (const CGUIMultiCmdBehaviour* pkMulti = dynamic_cast<const CGUIMultiCmdBehaviour*>(pkChild))
    {
        Zt_String kEvents;
        // BEHAVIOUR_NONE is the number of codes, so this visits 0 to 27. Reserved codes are
        // harmless, as NotPassedOn gives null for them.
        for (int i = 0; i < BEHAVIOUR_NONE; ++i)
        {
            const BehaviourType_t eType = static_cast<BehaviourType_t>(i);
            const char* pcEvent = NotPassedOn(eType);
            if (pcEvent != nullptr && !pkMulti->GetCmdForBehaviour(eType).IsNull())
            {
                // The separator is added only from the second name on: commands for OnCreate and
                // OnShow give "OnCreate, OnShow".
                kEvents += (kEvents.IsEmpty() ? "" : ", ") + Zt_String(pcEvent);
            }
        }
        // The list of names goes into the sentence twice, once for what the child holds and once
        // for what is not passed on.
        return kEvents.IsEmpty() ? Zt_String()
                                 : Zt_String("holds a multi-command behaviour with commands for ") + kEvents +
                                       pcTail + kEvents + " on: those commands never run.";
    }
    const CGUIMultitouchBehaviour* pkTouch = dynamic_cast<const CGUIMultitouchBehaviour*>(pkChild);
    // Only the scaling type depends on the scale gesture; the other types give an empty text.
    return pkTouch != nullptr && pkTouch->GetType() == CGUIMultitouchBehaviour::MULTITOUCH_SCALE
               ? Zt_String("holds a scaling multitouch behaviour") + pcTail +
                     "scale gesture on: it never runs."
               : Zt_String();
}
} // namespace

CGUICompositeBehaviour::CGUICompositeBehaviour()
{
    SetStreamName(Zt_String("GUICompositeBehaviour"));
}

CGUICompositeBehaviour::~CGUICompositeBehaviour()
{
    RemoveAllBehaviours();
}

// Null and a behaviour that is already a member are ignored. A repeated add does not move the
// member, even with bAtFront set.
void CGUICompositeBehaviour::AddBehaviour(CGUIBehaviourDecorator* pkBehaviour, bool bAtFront)
{
    if (pkBehaviour == nullptr || m_kBehaviours.GetFind(pkBehaviour).GetNode() != nullptr)
    {
        return;
    }
    if (bAtFront)
    {
        m_kBehaviours.Add(pkBehaviour);
    }
    else
    {
        m_kBehaviours.AddAtEnd(pkBehaviour);
    }
    // RemoveBehaviour later compares this pointer to decide whether it may clear it.
    pkBehaviour->SetParentBehaviour(this);
}

// Unlinks the member; null or a behaviour that is not in the list changes nothing.
void CGUICompositeBehaviour::RemoveBehaviour(CGUIBehaviourDecorator* pkBehaviour)
{
    if (pkBehaviour == nullptr || !m_kBehaviours.Remove(pkBehaviour))
    {
        return;
    }
    // A member that has moved on to another composite already keeps that one.
    if (pkBehaviour->GetParentBehaviour() == this)
    {
        pkBehaviour->SetParentBehaviour(nullptr);
    }
}

void CGUICompositeBehaviour::RemoveAllBehaviours()
{
    // Takes the first member until none is left, because each removal changes the list under an
    // iterator. This ends only while the list holds no null: RemoveBehaviour returns early for
    // null and the count would never drop. AddBehaviour keeps that rule.
    while (m_kBehaviours.GetQuantity() != 0)
    {
        RemoveBehaviour(*m_kBehaviours.GetBegin());
    }
}

// Appends clones in the other's order, after any members already here. A member whose Clone
// returns null is left out, so the copy can be shorter than its source.
void CGUICompositeBehaviour::CopyBehaviours(const CGUICompositeBehaviour& kOther)
{
    for (Zt_TIterator<CGUIBehaviourDecorator*> kIt = kOther.m_kBehaviours.GetBegin(); kIt.IsInsideList();
         ++kIt)
    {
        CGUIBehaviourDecorator* pkClone = (*kIt)->Clone();
        if (pkClone != nullptr)
        {
            AddBehaviour(pkClone, false);
        }
    }
}

CGUICompositeBehaviour& CGUICompositeBehaviour::operator=(const CGUICompositeBehaviour& kOther)
{
    // On self-assignment the removal would empty the very list that is to be copied.
    if (this != &kOther)
    {
        RemoveAllBehaviours();
        CopyBehaviours(kOther);
    }
    return *this;
}

// The copy is deep: each member is cloned through its own Clone, so a nested composite copies its
// members in turn. Returns null if the composite itself cannot be allocated.
CGUIBehaviourDecorator* CGUICompositeBehaviour::Clone() const
{
    CGUICompositeBehaviour* pkClone = new (std::nothrow) CGUICompositeBehaviour();
    if (pkClone != nullptr)
    {
        pkClone->CopyBehaviours(*this);
    }
    return pkClone;
}

CGUIBehaviourDecorator* CGUICompositeBehaviour::GetBehaviour(unsigned int uiIndex) const
{
    Zt_TIterator<CGUIBehaviourDecorator*> kIt = m_kBehaviours.GetAt(uiIndex);
    // An index past the end gives null instead of a member.
    return kIt.IsInsideList() ? *kIt : nullptr;
}

// Calls kCall for the members in list order and returns the result of the last call made, or false
// for an empty list. With bStopWhenHandled set and members that answer false, true and true, the
// third is never called and the result is true.
template <class Call_t> bool CGUICompositeBehaviour::Forward(const Call_t& kCall, bool bStopWhenHandled)
{
    // A member may trigger another walk over this composite: the outer walk's flag
    // is restored afterwards and told of a deletion too.
    bool bDeleted = false;
    bool* pbOuterDeleted = m_pbDeleted;
    m_pbDeleted = &bDeleted;
    bool bResult = false;
    // A member may change this list from inside its own call, so the walk uses the safe iterator
    // and not the plain one used for copying and writing.
    for (Zt_TSafeIterator<CGUIBehaviourDecorator*> kIt = m_kBehaviours.GetBeginSafe(); kIt.IsInsideList();
         ++kIt)
    {
        // The iterator can stand inside the list without a node; such a position is skipped and
        // the walk goes on.
        if (kIt.GetNode() == nullptr)
        {
            continue;
        }
        bResult = kCall(*kIt);
        if (bDeleted)
        {
            if (pbOuterDeleted != nullptr)
            {
                *pbOuterDeleted = true;
            }
            return bResult;
        }
        if (bResult && bStopWhenHandled)
        {
            break;
        }
    }
    // Without this, m_pbDeleted would go on pointing at bDeleted, a local that ends with this
    // call.
    m_pbDeleted = pbOuterDeleted;
    return bResult;
}

// Order matters here: a CGUIAutoRepeatBehaviour that drops a click returns true, so a command
// behaviour placed after it does not see the click, while one placed before it does.
bool CGUICompositeBehaviour::DoClick(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoClick(fX, fY); }, true);
}

bool CGUICompositeBehaviour::DoLongClick(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoLongClick(fX, fY); }, true);
}

bool CGUICompositeBehaviour::DoDoubleClick(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoDoubleClick(fX, fY); }, true);
}

// CGUIAutoRepeatBehaviour and CGUICmdBehaviour both return false for a press, so neither keeps it
// from later members.
bool CGUICompositeBehaviour::DoButtonDown(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoButtonDown(fX, fY); }, true);
}

bool CGUICompositeBehaviour::DoButtonUp(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoButtonUp(fX, fY); }, true);
}

bool CGUICompositeBehaviour::DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoDrag(fDX, fDY, fX, fY); },
                   true);
}

bool CGUICompositeBehaviour::DoDragEnd(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoDragEnd(fX, fY); }, true);
}

bool CGUICompositeBehaviour::DoMouseEnter(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoMouseEnter(fX, fY); }, true);
}

bool CGUICompositeBehaviour::DoMouseLeave(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoMouseLeave(fX, fY); }, true);
}

// No BehaviourType_t code stands for a mouse move, so CGUICmdBehaviour does not turn it into a
// command.
bool CGUICompositeBehaviour::DoMouseMove(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoMouseMove(fX, fY); }, true);
}

// The first member that returns true decides the focus move; later members are not asked.
bool CGUICompositeBehaviour::FocusPrevious(CGUIObject* pkRequester, const bool& bDescend)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember)
                   { return pkMember->FocusPrevious(pkRequester, bDescend); },
                   true);
}

bool CGUICompositeBehaviour::FocusNext(CGUIObject* pkRequester, const bool& bDescend)
{
    return Forward(
        [&](CGUIBehaviourDecorator* pkMember) { return pkMember->FocusNext(pkRequester, bDescend); }, true);
}

// The member call has no result, so the lambda supplies false and every member is told, not just
// the first.
void CGUICompositeBehaviour::GetFocus()
{
    Forward(
        [](CGUIBehaviourDecorator* pkMember)
        {
            pkMember->GetFocus();
            return false;
        },
        false);
}

// Like GetFocus, this has no notion of handled, so no member can hide the loss of focus from the
// others.
void CGUICompositeBehaviour::LoseFocus()
{
    Forward(
        [](CGUIBehaviourDecorator* pkMember)
        {
            pkMember->LoseFocus();
            return false;
        },
        false);
}

bool CGUICompositeBehaviour::Decrease()
{
    return Forward([](CGUIBehaviourDecorator* pkMember) { return pkMember->Decrease(); }, true);
}

bool CGUICompositeBehaviour::Increase()
{
    return Forward([](CGUIBehaviourDecorator* pkMember) { return pkMember->Increase(); }, true);
}

bool CGUICompositeBehaviour::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoKeyDown(eKey, uiModifiers); },
                   true);
}

bool CGUICompositeBehaviour::DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoKeyUp(eKey, uiModifiers); },
                   true);
}

bool CGUICompositeBehaviour::DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKey,
                                    const unsigned int& uiModifiers)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember)
                   { return pkMember->DoChar(uiCharacter, eKey, uiModifiers); },
                   true);
}

// The delta reaches the members unchanged; a CGUICmdBehaviour among them picks its code from the
// sign.
bool CGUICompositeBehaviour::DoScroll(const float& fX, const float& fY, const float& fDelta,
                                      const bool& bAlternate)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember)
                   { return pkMember->DoScroll(fX, fY, fDelta, bAlternate); },
                   true);
}

// Members receive the same event pointer in turn, and it is not tested for null here.
bool CGUICompositeBehaviour::DoUserEvent(CGUIEvent* pkEvent)
{
    return Forward([&](CGUIBehaviourDecorator* pkMember) { return pkMember->DoUserEvent(pkEvent); }, true);
}

void CGUICompositeBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    // Reading replaces the members; without this the loaded ones would be appended to the old.
    RemoveAllBehaviours();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiCount =
        rkReader.EntriesToRead({"CGUICompositeBehaviour::ReadFromStream:", "a composite behaviour",
                                XMLTAG_NUMBEROFBEHAVIOURS, nullptr, "behaviour"},
                               rkReader.ReadInt(XMLTAG_NUMBEROFBEHAVIOURS));
    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // A child may itself be a composite, which then reads and checks its own children before
        // this call returns.
        CGUIBehaviourDecorator* pkChild = rkFactoryManager.LoadBehaviourFromStream();
        // Kept as it is read: the composite's events stay as they are, and the designer learns why
        // the child is silent.
        const Zt_String kNeverRuns = NeverRuns(pkChild);
        // An empty text means there is nothing to report. Otherwise the message is logged and
        // loading goes on.
        if (!kNeverRuns.IsEmpty())
        {
            GUIServices::LogError(rkReader.AboutObject(Zt_String("CGUICompositeBehaviour::ReadFromStream:"),
                                                       kNeverRuns + "\n"));
        }
        // Appending keeps the stored order, which is also the order in which events are offered. A
        // null child is ignored by AddBehaviour.
        AddBehaviour(pkChild, false);
    }
}

void CGUICompositeBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The count comes from the same list as the records below, so a list of 3 writes 3 and then
    // three behaviours, as ReadFromStream expects.
    rkWriter.WriteInt(static_cast<int>(m_kBehaviours.GetQuantity()), XMLTAG_NUMBEROFBEHAVIOURS);
    for (Zt_TIterator<CGUIBehaviourDecorator*> kIt = m_kBehaviours.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        rkWriter.WriteBehaviourToFile(*kIt);
    }
    WriteStreamingFooter(bWriteClassID);
}

// Converting to the base class needs the full class definition, so callers that only have a
// forward declaration can do it through here. Null stays null.
const CGUIBehaviourDecorator* NUpperLayer::AsDecorator(const CGUICompositeBehaviour* pkComposite)
{
    return pkComposite;
}

// Appends, so the new member is offered events after the existing ones. The composite must not be
// null; a null member is ignored.
void NUpperLayer::AddBehaviour(CGUICompositeBehaviour* pkComposite, CGUIBehaviourDecorator* pkMember)
{
    pkComposite->AddBehaviour(pkMember, false);
}

// The composite must not be null, while a behaviour that is not its member is ignored.
void NUpperLayer::RemoveBehaviour(CGUICompositeBehaviour* pkComposite, CGUIBehaviourDecorator* pkMember)
{
    pkComposite->RemoveBehaviour(pkMember);
}
