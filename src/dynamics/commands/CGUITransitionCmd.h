#pragma once

#include "core/CGUICommand.h"
#include "core/ResourceIDs.h"
#include "dynamics/animations/CGUIEasing.h"

class CGUIObject;
class CGUITransitionBase;

// Replaces a source object by a destination (a loaded dialog or an object in the
// tree) through a transition; the source is deleted at the transition's end.
class CGUITransitionCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -4;

    // 0 to 22 name a kind and its mode; anything else (negatives included) uses
    // the transition handed to the constructor.
    typedef int TransitionType_t;

    CGUITransitionCmd();
    // Runs the transition handed, until a type is set (which then chooses). It may be built on any
    // thread, with the command. One that frees itself at its end belongs to the command until the
    // command starts it: a run that does not start it frees it (on the GUI thread), and so does the
    // command's end when it never ran, so a command that is never run goes on the GUI thread too.
    // Any other stays the caller's, to be freed on the GUI thread.
    CGUITransitionCmd(CGUITransitionBase* pkTransition, const ObjectHandle_t& eSource,
                      const Zt_String& kFileName);
    CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& eSource,
                      const Zt_String& kFileName);
    CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& eSource,
                      const Zt_String& kFileName, const unsigned int& uiTime);
    CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& eSource,
                      const ObjectHandle_t& eDestination);
    CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& eSource,
                      const ObjectHandle_t& eDestination, const unsigned int& uiTime);
    ~CGUITransitionCmd() override;

    void SetTransitionTime(const unsigned int& uiTime) { m_uiTransitionTime = uiTime; }
    // The time of what runs: while the handed transition does, its own; 0 once it is gone, as the
    // page then changes at once.
    unsigned int GetTransitionTime() const;
    void SetSourceObjectID(const ObjectHandle_t& eID) { m_eSourceObjectID = eID; }
    ObjectHandle_t GetSourceObjectID() const { return m_eSourceObjectID; }
    // The destination when no file is named: a named file that fails refuses the change.
    void SetDestinationObjectID(const ObjectHandle_t& eID) { m_eDestinationObjectID = eID; }
    ObjectHandle_t GetDestinationObjectID() const { return m_eDestinationObjectID; }
    void SetTransitionType(const TransitionType_t& eType)
    {
        m_eTransitionType = eType;
        m_bRunsHanded = false;
    }
    // -1 while the handed transition runs (no type set since), as any type past the table runs it;
    // a file written holds the type set.
    TransitionType_t GetTransitionType() const { return m_bRunsHanded ? -1 : m_eTransitionType; }
    void SetEasing(const CGUIEasing::EasingType_t& eEasing) { m_eEasing = eEasing; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eEasing; }
    void SetDestinationFileName(const Zt_String& kFileName) { m_kDestinationFileName = kFileName; }
    const Zt_String& GetDestinationFileName() const { return m_kDestinationFileName; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

    // A new self-deleting transition for types 0 to 22, else null.
    static CGUITransitionBase* CreateTransition(const TransitionType_t& eType, const unsigned int& uiTime,
                                                const CGUIEasing::EasingType_t& eEasing);

private:
    void Init();
    // bLoadFailed: the named dialog was not loaded, and the loader has said why.
    CGUIObject* FindDestination(bool& rbLoadFailed) const;
    CGUIObject* FindSource() const;
    // Logs why a start with these objects would be refused, naming the destination this
    // command brings and where it was read; false when it would not be.
    bool Refused(const CGUIObject* pkSource, const CGUIObject* pkDestination) const;
    // Whether the page changed; a change refused or failed has said why. rbHandedStarted: the
    // transition handed to the constructor was started.
    bool ChangePage(bool& rbHandedStarted);
    // The handed transition the command owns, freed.
    void FreeOwnedTransition();

    CGUITransitionBase* m_pkTransition;
    // The handed transition frees itself at its end and has not been started yet.
    bool m_bOwnsTransition;
    // Made with a transition and no type set since: the handed one runs.
    bool m_bRunsHanded;
    // The handed transition frees itself at its end and has been started: it is gone or going.
    bool m_bHandedSpent;
    TransitionType_t m_eTransitionType;
    CGUIEasing::EasingType_t m_eEasing;
    unsigned int m_uiTransitionTime;
    ObjectHandle_t m_eSourceObjectID;
    ObjectHandle_t m_eDestinationObjectID;
    Zt_String m_kDestinationFileName;
    // For the lines about its dialog, and about its source.
    ReadAt_t m_kReadAt;
    ReadAt_t m_kSourceReadAt;
};
