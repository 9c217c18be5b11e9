#pragma once

#include "core/NSmartPtr.h"
#include "core/StreamTypes.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"

class CGUIFactory;
class CGUIObject;
class CGUILayouter;
class CGUIBehaviourDecorator;
class CGUICommand;

// Builds objects and dialogs from streams through the registered factories, which
// are asked in the order they were added. Each loader reads the envelope's opening
// tag and class ID from the active reader, lets the first factory that knows the ID
// construct the object, lets it read itself and consumes the closing tag.
class CGUIFactoryManager
{
public:
    struct FactoryEntry
    {
        CGUIFactory* m_pkFactory = nullptr;
        bool m_bDeleteAtEnd = false;

        bool operator==(const FactoryEntry& kOther) const { return m_pkFactory == kOther.m_pkFactory; }
    };

    CGUIFactoryManager();
    // Deletes the factories added with the delete flag.
    virtual ~CGUIFactoryManager();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    void AddUserFactory(CGUIFactory* pkFactory, const bool& bDeleteAtEnd);
    // Logs and throws CGUIException when no factory is registered.
    void CheckNofFactoryEntries();

    // One GUI object with its subtree. Failures raise CGUIStreamingControlException.
    CGUIObject* LoadDialogFromStream();
    // Class ID 0 gives null without error; failures raise CGUIStreamingException.
    CGUILayouter* LoadLayouterFromStream();
    CGUIBehaviourDecorator* LoadBehaviourFromStream();
    NSmartPtr::SharedPtr<CGUICommand> LoadCommandFromStream();
    // Reads up to the closing tag of the object that began with kTag.
    bool SkipWholeObject(const Zt_String& kTag, const Zt_String& kID);

    void SetSkipMode(const bool& bSkipMode) { m_bSkipMode = bSkipMode; }
    bool GetSkipMode() const { return m_bSkipMode; }
    void SetStreamingMode(const FileType_t& eMode) { m_eStreamingMode = eMode; }
    FileType_t GetStreamingMode() const { return m_eStreamingMode; }

private:
    CGUIFactoryManager(const CGUIFactoryManager&) = delete;
    CGUIFactoryManager& operator=(const CGUIFactoryManager&) = delete;

    // pfMapID, when given, turns the class ID as read into the one to create.
    template <class Object_t, class Create_t>
    Object_t* LoadOptionalObject(const char* pcIDTag, Create_t kCreate, const char* pcInvalidText,
                                 const char* pcFailureText, int (*pfMapID)(int) = nullptr);

    Zt_TListDoubleLinked<FactoryEntry> m_kFactories;
    Zt_String m_kFileName;
    bool m_bSkipMode;
    FileType_t m_eStreamingMode;
};
