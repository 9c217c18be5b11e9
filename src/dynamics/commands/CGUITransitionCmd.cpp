/*
 * Replaces one GUI object, usually a page, by another that is loaded from a dialog file or found
 * by its ID, with or without a transition between them. Do calls ChangePage, which asks whether a
 * change is allowed, gets the destination, puts it above the source and starts the transition.
 * That transition is either built anew for each run from type, time and easing, or is one handed
 * to the constructor. Do then settles who frees a handed transition, and marks the command refused
 * when the page did not change. Much of the code keeps track of ownership: of the handed
 * transition, the built one and the loaded dialog.
 */
#include "dynamics/commands/CGUITransitionCmd.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "dynamics/transitions/CGUITransitionBlend.h"
#include "dynamics/transitions/CGUITransitionDissolve.h"
#include "dynamics/transitions/CGUITransitionEnterLeave.h"
#include "dynamics/transitions/CGUITransitionPush.h"
#include "dynamics/transitions/CGUITransitionRotation.h"
#include "zt/StringOperations.h"

using GUIServices::LogError;

namespace
{
const unsigned int cuiClassVersion = 2;
const unsigned int cuiOldestClassVersion = 1;
const char* const XMLTAG_DESTDIALOGFILENAME = "DestDialogFileName";
const char* const XMLTAG_SOURCEOBJECTID = "SourceObjectID";
const char* const XMLTAG_TRANSITIONTYPE = "TransitionType";
const char* const XMLTAG_EASINGTYPE = "EasingType";
const char* const XMLTAG_TRANSITIONTIME = "TransitionTime";

enum TransitionKind_t
{
    KIND_BLEND,
    KIND_PUSH,
    KIND_ROTATION,
    KIND_DISSOLVE,
    KIND_ENTER_LEAVE
};

// The mode is cast to the mode enum of the class that the kind selects, so its numbers start again
// at 0 for each kind.
struct TransitionTypeEntry_t
{
    TransitionKind_t m_eKind;
    int m_iMode;
};

// Indexed by the transition type.
const TransitionTypeEntry_t kTransitionTypes[] = {
    {KIND_BLEND, 0},       {KIND_BLEND, 1},       {KIND_BLEND, 2},       {KIND_BLEND, 3},
    {KIND_PUSH, 0},        {KIND_PUSH, 1},        {KIND_PUSH, 2},        {KIND_PUSH, 3},
    {KIND_ROTATION, 0},    {KIND_ROTATION, 1},    {KIND_ROTATION, 2},    {KIND_ROTATION, 3},
    {KIND_DISSOLVE, 0},    {KIND_BLEND, 4},       {KIND_BLEND, 5},       {KIND_ENTER_LEAVE, 0},
    {KIND_ENTER_LEAVE, 1}, {KIND_ENTER_LEAVE, 2}, {KIND_ENTER_LEAVE, 3}, {KIND_ENTER_LEAVE, 4},
    {KIND_ENTER_LEAVE, 5}, {KIND_ENTER_LEAVE, 6}, {KIND_ENTER_LEAVE, 7},
};
// Derived from the table, which has 23 entries, so valid types are 0 to 22. Streams store the
// index: type 13, for example, is blend mode 4. New entries therefore belong at the end, or saved
// types would change their meaning.
const unsigned int cuiTypeCount = sizeof(kTransitionTypes) / sizeof(kTransitionTypes[0]);
} // namespace

// The other constructors delegate to this one and override what they were given. As it stands, the
// command has type 0, linear easing and a time of 1000, with neither source nor destination.
CGUITransitionCmd::CGUITransitionCmd()
    : CGUICommand(0, 0, true), m_pkTransition(nullptr), m_bOwnsTransition(false), m_bRunsHanded(false),
      m_bHandedSpent(false), m_eTransitionType(0), m_eEasing(CGUIEasing::EASING_LINEAR),
      m_uiTransitionTime(1000), m_eSourceObjectID(static_cast<ObjectHandle_t>(0)),
      m_eDestinationObjectID(static_cast<ObjectHandle_t>(0))
{
    Init();
}

// The transition must exist here, as it is asked whether it deletes itself. If it does, the
// command owns it until it starts, since before that nothing would free it. If it does not, it
// stays the caller's and is never deleted here.
CGUITransitionCmd::CGUITransitionCmd(CGUITransitionBase* pkTransition, const ObjectHandle_t& eSource,
                                     const Zt_String& kFileName)
    : CGUITransitionCmd()
{
    m_pkTransition = pkTransition;
    m_bOwnsTransition = pkTransition != nullptr && pkTransition->IsDeletingSelf();
    m_bRunsHanded = pkTransition != nullptr;
    m_eSourceObjectID = eSource;
    m_kDestinationFileName = kFileName;
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& eSource,
                                     const Zt_String& kFileName)
    : CGUITransitionCmd()
{
    m_eTransitionType = eType;
    m_eSourceObjectID = eSource;
    m_kDestinationFileName = kFileName;
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& eSource,
                                     const Zt_String& kFileName, const unsigned int& uiTime)
    : CGUITransitionCmd(eType, eSource, kFileName)
{
    m_uiTransitionTime = uiTime;
}

// Leaves the file name empty, which is what makes FindDestination use the object ID.
CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& eSource,
                                     const ObjectHandle_t& eDestination)
    : CGUITransitionCmd()
{
    m_eTransitionType = eType;
    m_eSourceObjectID = eSource;
    m_eDestinationObjectID = eDestination;
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& eSource,
                                     const ObjectHandle_t& eDestination, const unsigned int& uiTime)
    : CGUITransitionCmd(eType, eSource, eDestination)
{
    m_uiTransitionTime = uiTime;
}

// One built by Do deletes itself at its end; a handed one still owned was never run.
CGUITransitionCmd::~CGUITransitionCmd()
{
    FreeOwnedTransition();
}

// Clears the flag and the pointer, so that Do and the destructor may both call it. A transition
// the command does not own is left alone, and its pointer is kept for further runs.
void CGUITransitionCmd::FreeOwnedTransition()
{
    if (m_bOwnsTransition)
    {
        m_bOwnsTransition = false;
        delete m_pkTransition;
        m_pkTransition = nullptr;
    }
}

// A handed transition brings its own time, and m_uiTransitionTime is then ignored: with one of 300
// the result is 300, and 0 once it is gone, although the member still holds 1000. The pointer may
// dangle, so IsLive is asked before it is used.
unsigned int CGUITransitionCmd::GetTransitionTime() const
{
    if (!m_bRunsHanded)
    {
        return m_uiTransitionTime;
    }
    // Without the handed transition the page changes at once.
    return CGUITransitionBase::IsLive(m_pkTransition) ? m_pkTransition->GetTransitionTime() : 0;
}

void CGUITransitionCmd::Init()
{
    SetStreamName(Zt_String("GUITransitionCmd"));
}

// Returns a new transition that deletes itself after its run; until it is started the caller must
// free it. Null means that the type is not in the table.
CGUITransitionBase* CGUITransitionCmd::CreateTransition(const TransitionType_t& eType,
                                                        const unsigned int& uiTime,
                                                        const CGUIEasing::EasingType_t& eEasing)
{
    // As unsigned, a negative type becomes a huge number, so the one comparison below rejects both
    // ends of the range.
    const unsigned int uiType = static_cast<unsigned int>(eType);
    if (uiType >= cuiTypeCount)
    {
        return nullptr;
    }
    const TransitionTypeEntry_t& rkEntry = kTransitionTypes[uiType];
    switch (rkEntry.m_eKind)
    {
    case KIND_BLEND:
        return new CGUITransitionBlend(uiTime, static_cast<CGUITransitionBlend::BlendMode_t>(rkEntry.m_iMode),
                                       eEasing, true);
    case KIND_PUSH:
        return new CGUITransitionPush(uiTime, static_cast<CGUITransitionPush::PushMode_t>(rkEntry.m_iMode),
                                      eEasing, true);
    case KIND_ROTATION:
        return new CGUITransitionRotation(
            uiTime, static_cast<CGUITransitionRotation::RotationMode_t>(rkEntry.m_iMode), eEasing, true);
    case KIND_DISSOLVE:
        // Dissolve takes neither mode nor easing, so the easing of the command has no effect on
        // it.
        return new CGUITransitionDissolve(uiTime, true);
    case KIND_ENTER_LEAVE:
        return new CGUITransitionEnterLeave(
            uiTime, static_cast<CGUITransitionEnterLeave::EnterLeaveMode_t>(rkEntry.m_iMode), eEasing, true);
    }
    return nullptr;
}

// A file name takes precedence over the object ID. The flag tells the caller why the result is
// null: after a failed load the error is already logged, otherwise the caller has to report it. A
// loaded dialog is handed to the caller, who must attach or delete it, while an object found by ID
// already lives in the GUI.
CGUIObject* CGUITransitionCmd::FindDestination(bool& rbLoadFailed) const
{
    CGUIObject* pkDestination = nullptr;
    rbLoadFailed = false;
    if (!m_kDestinationFileName.IsEmpty())
    {
        // A dialog that fails is not stood in for by the object ID: the page shown stays.
        pkDestination = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(
            m_kDestinationFileName, NamedBy(m_kReadAt, true));
        rbLoadFailed = pkDestination == nullptr;
    }
    else if (static_cast<int>(m_eDestinationObjectID) != 0)
    {
        CGUI& rkRoot = CGUI::GetInstance();
        pkDestination = rkRoot.GetObjectByID(m_eDestinationObjectID, false);
        // The root cannot be moved under anything.
        if (pkDestination == &rkRoot)
        {
            pkDestination = nullptr;
        }
    }
    return pkDestination;
}

// Null covers both ID 0 and an ID that finds nothing; ChangePage compares the ID itself to tell
// them apart.
CGUIObject* CGUITransitionCmd::FindSource() const
{
    if (static_cast<int>(m_eSourceObjectID) == 0)
    {
        return nullptr;
    }
    CGUI& rkRoot = CGUI::GetInstance();
    CGUIObject* pkSource = rkRoot.GetObjectByID(m_eSourceObjectID, false);
    // The root is never the source: it would be deleted at the end.
    return pkSource == &rkRoot ? nullptr : pkSource;
}

// An empty refusal text means that the change is allowed. Otherwise this logs the reason and what
// is given up, for example "(object ID 12 not moved; its additional commands do not run)". It
// deletes nothing, so a caller that has loaded a dialog must free it.
bool CGUITransitionCmd::Refused(const CGUIObject* pkSource, const CGUIObject* pkDestination) const
{
    const Zt_String kRefusal = CGUITransitionBase::Refusal(pkSource, pkDestination);
    if (kRefusal.IsEmpty())
    {
        return false;
    }
    const Zt_String kWhat =
        m_kDestinationFileName.IsEmpty()
            ? Zt_String("object ID ") + Zt_String(static_cast<int>(m_eDestinationObjectID)) + " not moved"
            : Zt_String("dialog '") + StringOperations::Quoted(m_kDestinationFileName) + "' not loaded";
    // Added only if there are such commands: Do marks a command whose page change failed as
    // refused.
    const Zt_String kFollowing =
        GetNOFAdditionalCmds() != 0 ? Zt_String("; its additional commands do not run") : Zt_String();
    LogError(kRefusal + "(" + kWhat + kFollowing + ")" + NamedBy(m_kReadAt, false) + "\n");
    return true;
}

void CGUITransitionCmd::Do()
{
    bool bHandedStarted = false;
    // The flag becomes true only when the handed transition was started, not one built for this
    // run.
    const bool bChanged = ChangePage(bHandedStarted);
    if (bHandedStarted)
    {
        // It frees itself at its end.
        m_bHandedSpent = m_pkTransition->IsDeletingSelf();
        // The started transition is no longer this command's to delete. The pointer stays, so one
        // that does not free itself can run again with the next Do.
        m_bOwnsTransition = false;
    }
    else
    {
        // Nothing else would ever free it: its owner handed it over for this run.
        FreeOwnedTransition();
    }
    // What was to follow the change would act on a page that is not there.
    if (!bChanged)
    {
        SetRefused();
    }
}

// Returns true once the page has changed or its transition has started, not when that has
// finished. Each way out with false, except by an exception, first frees what this run loaded or
// built.
bool CGUITransitionCmd::ChangePage(bool& rbHandedStarted)
{
    try
    {
        // A change asked while another one moves its source would show its page over the
        // running one and leave it behind: nothing is loaded for it.
        if (Refused(FindSource(), nullptr))
        {
            return false;
        }
        bool bLoadFailed = false;
        CGUIObject* pkDestination = FindDestination(bLoadFailed);
        if (pkDestination == nullptr)
        {
            // A dialog that failed to load has had its line.
            if (!bLoadFailed)
            {
                // A page names its destination by a file alone; code by a file or an object's ID.
                const int iID = static_cast<int>(m_eDestinationObjectID);
                // A recorded place means that the command was read from a stream, which carries no
                // destination ID, so only the file name can be at fault. For a command made in
                // code, ID 0 gives the second text and ID 42 the third, with the number in it.
                const Zt_String kWhy =
                    !m_kReadAt.m_kPlace.IsEmpty() ? Zt_String(": its DestDialogFileName is empty.")
                    : iID == 0
                        ? Zt_String(": it has neither a destination object ID nor a DestDialogFileName.")
                        : Zt_String(": no object that a page change can move has ID ") + Zt_String(iID) + ".";
                NameWhatIsNotThere(
                    Zt_String("CGUITransitionCmd::Do: Destination object not found. Aborting") + kWhy,
                    m_kReadAt);
            }
            return false;
        }
        // Only a dialog loaded by this run may be deleted when the change fails. An object found
        // by ID existed before and has to survive.
        const bool bLoaded = !m_kDestinationFileName.IsEmpty() && !bLoadFailed;
        // Looked up again instead of kept from the first test, because loading a dialog has run in
        // between.
        CGUIObject* pkSource = FindSource();
        // A page's source only: code may hand a source that has gone, and is answered as by 0.
        if (pkSource == nullptr && static_cast<int>(m_eSourceObjectID) != 0 &&
            !m_kSourceReadAt.m_kPlace.IsEmpty())
        {
            // Only a message: the change goes on without a source, and the destination is put on
            // top of the root.
            NameMissingObject("CGUITransitionCmd::Do", "source", m_eSourceObjectID,
                              "the dialog is laid over the page on top of everything, and replaces nothing",
                              m_kSourceReadAt);
        }
        // The second test has the real pair to judge. It comes before the destination gets its new
        // parent, so that a refusal leaves the object tree as it was.
        if (Refused(pkSource, pkDestination))
        {
            if (bLoaded)
            {
                delete pkDestination;
            }
            return false;
        }
        CGUI& rkRoot = CGUI::GetInstance();
        CGUICompositeObject* pkParent = pkSource != nullptr ? pkSource->GetParent() : nullptr;
        if (pkParent != nullptr)
        {
            // The destination first becomes a sibling of the source and is then drawn directly
            // above it, so whatever lies over the source under that parent is not covered by the
            // new page.
            pkDestination->SetParent(pkParent);
            pkParent->DrawOnTopOf(pkDestination, pkSource);
        }
        else
        {
            pkDestination->SetParent(&rkRoot);
            rkRoot.DrawOnTop(pkDestination);
        }

        // Built for each run, because such a transition deletes itself at its end. For a handed
        // one this is null on purpose, which leads into the branch below.
        CGUITransitionBase* pkBuilt =
            m_bRunsHanded ? nullptr : CreateTransition(m_eTransitionType, m_uiTransitionTime, m_eEasing);
        CGUITransitionBase* pkTransition = pkBuilt;
        if (pkTransition == nullptr)
        {
            // A plain pointer from code: started only while it still exists. Without one
            // the page changes at once: the page left goes, as at a transition's end, so
            // that it neither shows through nor answers in place of the new one.
            if (m_bHandedSpent || !CGUITransitionBase::IsLive(m_pkTransition))
            {
                // Only a handed transition that has already run gets a line. A null pointer, or
                // one whose transition went before its first run, changes the page silently.
                if (m_bHandedSpent)
                {
                    NameWhatIsNotThere(
                        Zt_String(
                            "CGUITransitionCmd::Do: The transition the command was made with has run and "
                            "is gone (a transition that frees itself runs once): the page changes at once, "
                            "without a transition."),
                        m_kReadAt);
                }
                // Without a source this deletes null, which does nothing.
                delete pkSource;
                return true;
            }
            pkTransition = m_pkTransition;
        }
        // True only if the branch above chose the handed transition; Do relies on this to settle
        // the ownership.
        rbHandedStarted = pkTransition == m_pkTransition;
        if (!pkTransition->StartTransition(pkSource, pkDestination, true))
        {
            rbHandedStarted = false;
            // A transition that did not start never reaches its own deletion. This is null for a
            // handed one, which Do frees if the command owns it.
            delete pkBuilt;
            // What this command loaded goes before it is ever drawn.
            if (bLoaded)
            {
                delete pkDestination;
            }
            return false;
        }
        return true;
    }
    catch (...)
    {
        // The loader has logged what failed.
        return false;
    }
}

// The destination object ID is not part of the stream, so a command read from one finds its page
// by file name. The fields must come in the order WriteToStream uses.
void CGUITransitionCmd::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_kDestinationFileName = rkReader.ReadString(XMLTAG_DESTDIALOGFILENAME);
    m_kReadAt = ReadAt("a transition command");
    // The stream's type chooses.
    m_bRunsHanded = false;
    m_eSourceObjectID = rkReader.ReadObjectID(XMLTAG_SOURCEOBJECTID);
    // A second place, taken behind the source ID, so that messages about the source and about the
    // destination each have their own. It is also what allows the missing-source message in
    // ChangePage.
    m_kSourceReadAt = ReadAt("a transition command");
    m_eTransitionType = rkReader.ReadChoice(XMLTAG_TRANSITIONTYPE, 0, static_cast<int>(cuiTypeCount) - 1);
    // Version 1 streams have no easing. The member keeps its value then, which is linear in a
    // newly made command.
    if (uiVersion >= 2)
    {
        m_eEasing = CGUIEasing::ReadType(rkReader, XMLTAG_EASINGTYPE);
    }
    m_uiTransitionTime = rkReader.ReadIntAs<unsigned int>(XMLTAG_TRANSITIONTIME);
    CGUICommand::ReadFromStream();
}

// Writes the current version with the easing, so a command read from a version 1 stream is saved
// as version 2. A handed transition and a destination object ID are not saved.
void CGUITransitionCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteString(m_kDestinationFileName, XMLTAG_DESTDIALOGFILENAME);
    rkWriter.WriteObjectID(m_eSourceObjectID, XMLTAG_SOURCEOBJECTID);
    rkWriter.WriteInt(m_eTransitionType, XMLTAG_TRANSITIONTYPE);
    rkWriter.WriteInt(static_cast<int>(m_eEasing), XMLTAG_EASINGTYPE);
    rkWriter.WriteInt(static_cast<int>(m_uiTransitionTime), XMLTAG_TRANSITIONTIME);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
