/*
 * Turns key presses and releases into clicks, key-up calls and commands for the children of a
 * composite object. DoKeyDown and DoKeyUp both end in HandleHotKeyContent, which walks the mapping
 * list, looks up the child of a matching mapping by ID in the associated composite, calls it, and
 * then runs the mapping's command if there is one. List order matters: handling follows it, and
 * the setters and GetHotKey stop at the first fit. The behaviour must be bound to a composite
 * object before keys arrive; otherwise a key only logs an error and stays unhandled.
 */
#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"

#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include <new>

using GUIServices::LogError;

// The extern declaration in the header gives this constant external linkage. Without that include,
// a const at namespace scope would be local to this file and other users of the name would not
// link.
const char* const HOTKEY_BHVR_XMLTAG = "GUIHotkeysBehaviour";

namespace
{
const unsigned int cuiClassVersion = 3;
const char* const XMLTAG_MARKEVENTALWAYSHANDLED = "MarkEventAlwaysHandled";
const char* const XMLTAG_NUMBEROFKEYMAPPINGS = "NumberOfKeyMappings";
const char* const XMLTAG_KEYID = "KeyID";
const char* const XMLTAG_KEYMODIFIERS = "KeyModifiers";
const char* const XMLTAG_CHECKFORMODIFIERS = "CheckForModifiers";
const char* const XMLTAG_ISACTIVATED = "IsActivated";
const char* const XMLTAG_MAPPEDOBJECTID = "MappedObjectID";
const char* const XMLTAG_OBJECTISABSTRACT = "ObjectIsAbstract";

} // namespace

CGUIHotkeysBehaviour::CGUIHotkeysBehaviour(bool bMarkEventAlwaysHandled)
    : m_bMarkEventAlwaysHandled(bMarkEventAlwaysHandled)
{
    SetStreamName(Zt_String(HOTKEY_BHVR_XMLTAG));
}

// Copies the base part as well, unlike operator= and Clone, which take over only the flag and the
// mappings.
CGUIHotkeysBehaviour::CGUIHotkeysBehaviour(const CGUIHotkeysBehaviour& kOther)
    : CGUIBehaviourDecorator(kOther), m_bMarkEventAlwaysHandled(kOther.m_bMarkEventAlwaysHandled)
{
    SetStreamName(Zt_String(HOTKEY_BHVR_XMLTAG));
    CopyAttributes(kOther);
}

CGUIHotkeysBehaviour& CGUIHotkeysBehaviour::operator=(const CGUIHotkeysBehaviour& kOther)
{
    // CopyAttributes empties the own list before it reads the other's, so assigning an object to
    // itself would lose all mappings.
    if (this != &kOther)
    {
        CopyAttributes(kOther);
    }
    return *this;
}

void CGUIHotkeysBehaviour::CopyAttributes(const CGUIHotkeysBehaviour& kOther)
{
    m_bMarkEventAlwaysHandled = kOther.m_bMarkEventAlwaysHandled;
    m_kHotKeyMaps.RemoveAll();
    for (Zt_TIterator<HotKeyMap_t> kIt = kOther.m_kHotKeyMaps.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        m_kHotKeyMaps.AddAtEnd(*kIt);
    }
}

// Goes through the ordinary constructor, so nothing of the base part is carried over. Returns null
// when the allocation fails.
CGUIBehaviourDecorator* CGUIHotkeysBehaviour::Clone() const
{
    CGUIHotkeysBehaviour* pkClone = new (std::nothrow) CGUIHotkeysBehaviour(m_bMarkEventAlwaysHandled);
    if (pkClone != nullptr)
    {
        pkClone->CopyAttributes(*this);
    }
    return pkClone;
}

// Appends without looking for duplicates; a second mapping of the same key is handled after the
// first.
void CGUIHotkeysBehaviour::AddHotKeyMap(GUIKeyIdentifier_t eKey, unsigned int uiModifiers,
                                        bool bCheckForModifiers, ObjectHandle_t eMappedObjectID,
                                        bool bObjectIsAbstract, NSmartPtr::SharedPtr<CGUICommand> spCommand,
                                        bool bIsActivated)
{
    HotKeyMap_t kMap;
    kMap.m_eKey = eKey;
    kMap.m_uiModifiers = uiModifiers;
    kMap.m_bCheckForModifiers = bCheckForModifiers;
    kMap.m_eMappedObjectID = eMappedObjectID;
    kMap.m_bObjectIsAbstract = bObjectIsAbstract;
    kMap.m_spCommand = spCommand;
    kMap.m_bIsActivated = bIsActivated;
    m_kHotKeyMaps.AddAtEnd(kMap);
}

// With the modifier check on, the bits must be equal, not merely contained: a mapping for control
// (2) does not fit control with shift (3). With the check off, the key alone decides.
bool CGUIHotkeysBehaviour::Matches(const HotKeyMap_t& kMap, GUIKeyIdentifier_t eKey, unsigned int uiModifiers)
{
    return kMap.m_eKey == eKey && (!kMap.m_bCheckForModifiers || kMap.m_uiModifiers == uiModifiers);
}

// Compares the key alone, since the modifiers are what changes here. Later mappings of the same
// key keep their settings.
void CGUIHotkeysBehaviour::SetModifiers(GUIKeyIdentifier_t eKey, unsigned int uiModifiers,
                                        bool bCheckForModifiers)
{
    for (Zt_TIterator<HotKeyMap_t> kIt = m_kHotKeyMaps.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_eKey == eKey)
        {
            kIt->m_uiModifiers = uiModifiers;
            kIt->m_bCheckForModifiers = bCheckForModifiers;
            return;
        }
    }
}

// Uses the same test as key handling, so a mapping that ignores modifiers fits whatever
// uiModifiers is given and is chosen before a more exact one further down the list.
void CGUIHotkeysBehaviour::SetActivated(GUIKeyIdentifier_t eKey, unsigned int uiModifiers, bool bIsActivated)
{
    for (Zt_TIterator<HotKeyMap_t> kIt = m_kHotKeyMaps.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (Matches(*kIt, eKey, uiModifiers))
        {
            kIt->m_bIsActivated = bIsActivated;
            return;
        }
    }
}

// Inactive mappings are found too. When nothing fits, both outputs keep the values the caller gave
// them.
bool CGUIHotkeysBehaviour::GetHotKey(GUIKeyIdentifier_t& reKey, unsigned int& ruiModifiers,
                                     ObjectHandle_t eMappedObjectID) const
{
    for (Zt_TIterator<HotKeyMap_t> kIt = m_kHotKeyMaps.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_eMappedObjectID == eMappedObjectID)
        {
            reKey = kIt->m_eKey;
            ruiModifiers = kIt->m_uiModifiers;
            return true;
        }
    }
    return false;
}

// The mapped child is clicked on the press, without waiting for the release.
bool CGUIHotkeysBehaviour::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers)
{
    return HandleHotKeyContent(eKey, uiModifiers, CALLSLOT_KEYDOWN);
}

// The release reaches the child as a key-up with the same key and modifiers, not as a second
// click.
bool CGUIHotkeysBehaviour::DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers)
{
    return HandleHotKeyContent(eKey, uiModifiers, CALLSLOT_KEYUP);
}

// Goes on after a match, since several mappings may share a key. A later mapping overwrites the
// result of an earlier one, so the return value comes from the last mapping that ran.
bool CGUIHotkeysBehaviour::HandleHotKeyContent(GUIKeyIdentifier_t eKey, unsigned int uiModifiers,
                                               CallSlot eSlot)
{
    CGUIObject* pkAssociated = GetAssociatedObject();
    if (pkAssociated == nullptr)
    {
        LogError(
            Zt_String("CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object does not exist.\n"));
        return false;
    }
    if (!pkAssociated->IsCompositeObject())
    {
        LogError(Zt_String(
            "CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object is not a composite object.\n"));
        return false;
    }
    // This cast is valid only because IsCompositeObject was tested above.
    CGUICompositeObject* pkComposite = static_cast<CGUICompositeObject*>(pkAssociated);

    bool bResult = false;
    for (Zt_TSafeIterator<HotKeyMap_t> kIt = m_kHotKeyMaps.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        // The node test must come first, because Matches dereferences the iterator.
        if (kIt.GetNode() == nullptr || !Matches(*kIt, eKey, uiModifiers))
        {
            continue;
        }
        // An inactive match ends the whole walk; mappings of the same key further down are not
        // tried.
        if (!kIt->m_bIsActivated)
        {
            return false;
        }
        // Copied: the call below may reach code that changes the mappings.
        const HotKeyMap_t kMap = *kIt;
        // A child that is not found is an error only when the mapping has no command. With a
        // command, the command alone runs.
        CGUIObject* pkObject = pkComposite->GetObjectByID(kMap.m_eMappedObjectID, false);
        if (pkObject != nullptr)
        {
            CGUIBehaviour* pkTarget = pkObject;
            if (!kMap.m_bObjectIsAbstract && pkObject->GetBehaviour() != nullptr)
            {
                pkTarget = pkObject->GetBehaviour();
            }
            // A child that is not clickable is not called, yet the flag below can still mark the
            // key as handled, and the mapping's command still runs.
            if (!kMap.m_bObjectIsAbstract && !pkObject->IsClickable())
            {
                bResult = false;
            }
            else if (eSlot == CALLSLOT_KEYDOWN)
            {
                // A key brings no pointer position, so both coordinates are passed as -1.
                bResult = pkTarget->DoClick(-1.0f, -1.0f);
            }
            else
            {
                bResult = pkTarget->DoKeyUp(eKey, uiModifiers);
            }
            if (m_bMarkEventAlwaysHandled)
            {
                bResult = true;
            }
        }
        else if (kMap.m_spCommand.IsNull())
        {
            LogError(Zt_String("CGUIHotkeysBehaviour::HandleHotKeyContent: The mapped object with ID ") +
                     Zt_String(static_cast<int>(kMap.m_eMappedObjectID)) + " for the key content " +
                     Zt_String(static_cast<int>(eKey)) + " does not exist in the associated object.\n");
            continue;
        }
        // Runs on press and release alike, and counts as handled whatever the child returned.
        if (!kMap.m_spCommand.IsNull())
        {
            CGUIComponentManager::GetInstance().GetCommandHandler().Execute(kMap.m_spCommand);
            bResult = true;
        }
    }
    return bResult;
}

void CGUIHotkeysBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_bMarkEventAlwaysHandled = rkReader.ReadBool(XMLTAG_MARKEVENTALWAYSHANDLED);
    // The count read is not used as it stands; EntriesToRead turns it into the loop bound.
    const unsigned int uiCount =
        rkReader.EntriesToRead({"CGUIHotkeysBehaviour::ReadFromStream:", "a hotkeys behaviour",
                                XMLTAG_NUMBEROFKEYMAPPINGS, XMLTAG_KEYID, "key mapping"},
                               rkReader.ReadInt(XMLTAG_NUMBEROFKEYMAPPINGS));
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // A fresh map for each entry leaves the command null, as none is streamed. The fields must
        // be read in the order in which WriteToStream writes them.
        HotKeyMap_t kMap;
        kMap.m_eKey = static_cast<GUIKeyIdentifier_t>(rkReader.ReadInt(XMLTAG_KEYID));
        kMap.m_uiModifiers = rkReader.ReadIntAs<unsigned int>(XMLTAG_KEYMODIFIERS);
        kMap.m_bCheckForModifiers = rkReader.ReadBool(XMLTAG_CHECKFORMODIFIERS);
        kMap.m_bIsActivated = rkReader.ReadBool(XMLTAG_ISACTIVATED);
        kMap.m_eMappedObjectID = rkReader.ReadObjectID(XMLTAG_MAPPEDOBJECTID);
        kMap.m_bObjectIsAbstract = rkReader.ReadBool(XMLTAG_OBJECTISABSTRACT);
        m_kHotKeyMaps.AddAtEnd(kMap);
    }
}

// Commands are not written: a mapping that had one keeps only its key, flags and object ID after a
// round trip. The count goes first because the reader needs it to know how many entries follow.
void CGUIHotkeysBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteBool(m_bMarkEventAlwaysHandled, XMLTAG_MARKEVENTALWAYSHANDLED);
    rkWriter.WriteInt(static_cast<int>(m_kHotKeyMaps.GetQuantity()), XMLTAG_NUMBEROFKEYMAPPINGS);
    for (Zt_TIterator<HotKeyMap_t> kIt = m_kHotKeyMaps.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        rkWriter.WriteInt(static_cast<int>(kIt->m_eKey), XMLTAG_KEYID);
        rkWriter.WriteInt(static_cast<int>(kIt->m_uiModifiers), XMLTAG_KEYMODIFIERS);
        rkWriter.WriteBool(kIt->m_bCheckForModifiers, XMLTAG_CHECKFORMODIFIERS);
        rkWriter.WriteBool(kIt->m_bIsActivated, XMLTAG_ISACTIVATED);
        rkWriter.WriteObjectID(kIt->m_eMappedObjectID, XMLTAG_MAPPEDOBJECTID);
        rkWriter.WriteBool(kIt->m_bObjectIsAbstract, XMLTAG_OBJECTISABSTRACT);
    }
    WriteStreamingFooter(bWriteClassID);
}
