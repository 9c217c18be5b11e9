#pragma once

#include <vector>

#include "core/NSmartPtr.h"
#include "core/StreamTypes.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"

class CGUIFactory;
class CGUIObject;
class CGUILayouter;
class CGUIBehaviourDecorator;
class CGUICommand;
class CGUIText;
class CGUIAnimation;
class Zt_File;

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

    // The command class ID the factories are asked for, for one a file holds: 10002 is the
    // API-call command's ID in older files.
    static int AskedCommandID(int iID) { return iID == 10002 ? -11 : iID; }

    // "control ID N on Element 'X'", as the lines about a streamed control name it.
    static Zt_String ControlName(int iControlID, const Zt_String& kElement);
    // The same for any kind of streamed object: "behaviour ID N on Element 'X'".
    static Zt_String ClassName(const char* pcKind, int iClassID, const Zt_String& kElement);

    // Streamed objects nested deeper than this fail like an invalid object, so that a
    // crafted file cannot exhaust the stack.
    static constexpr unsigned int cuiMaxNestingDepth = 256;

    CGUIFactoryManager();
    // Deletes the factories added with the delete flag.
    virtual ~CGUIFactoryManager();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    // Appends the factory; duplicates are kept, null is refused with a log line.
    void AddUserFactory(CGUIFactory* pkFactory, const bool& bDeleteAtEnd);
    // Logs and throws CGUIException when no factory is registered.
    void CheckNofFactoryEntries();

    // Opens the name with the active reader's suffix, else as given, and loads the
    // dialog in it. Null after a failure; throws CGUIException only when the file
    // cannot be opened or no reader is active.
    CGUIObject* LoadDialogFromFile(const Zt_String& kPath);
    // The same for a file that an object of another description names: the line about a file that
    // cannot be opened ends with kNamedBy, which names that object and where it stands.
    CGUIObject* LoadDialogFromFile(const Zt_String& kPath, const Zt_String& kNamedBy);
    // Whether a dialog file that the name opens is being read right now, by any loader, whichever
    // way the name spells it.
    bool IsDialogBeingRead(const Zt_String& kPath) const;
    // Who names the dialogs loaded from now on by name alone, as kNamedBy above, for a caller
    // that loads through the root; the caller's own line then says all. Empty: nobody in particular.
    void SetDialogNamer(const Zt_String& kNamer) { m_kDialogNamer = kNamer; }
    const Zt_String& GetDialogNamer() const { return m_kDialogNamer; }
    // Null, or the partly built dialog, after a streaming failure; other failures
    // are rethrown.
    CGUIObject* LoadDialogFromFile(Zt_File* pkFile);

    // One GUI object with its subtree. Failures raise CGUIStreamingControlException.
    CGUIObject* LoadDialogFromStream();
    // Class ID 0 gives null without error; failures raise CGUIStreamingException.
    CGUILayouter* LoadLayouterFromStream();
    CGUIBehaviourDecorator* LoadBehaviourFromStream();
    NSmartPtr::SharedPtr<CGUICommand> LoadCommandFromStream();
    // One text with its type ID, owned by the caller; type ID 0 gives null.
    CGUIText* LoadTextFromStream();
    // One animation, owned by the caller; class ID 0 gives null.
    CGUIAnimation* LoadAnimationFromStream();

    // Reads up to the closing tag of the object that began with kTag.
    bool SkipWholeObject(const Zt_String& kTag, const Zt_String& kID);

    void SetSkipMode(const bool& bSkipMode) { m_bSkipMode = bSkipMode; }
    // The form of dialog files; read by whoever creates the reader, not by the manager.
    void SetStreamingMode(const FileType_t& eMode) { m_eStreamingMode = eMode; }
    FileType_t GetStreamingMode() const { return m_eStreamingMode; }

    // The name of the dialog file being loaded; empty between loads.
    const Zt_String& GetFileName() const { return m_kFileName; }

private:
    CGUIFactoryManager(const CGUIFactoryManager&) = delete;
    CGUIFactoryManager& operator=(const CGUIFactoryManager&) = delete;

    // Shared steps of the loaders whose class ID 0 means no object.
    template <class Kind_t> typename Kind_t::Handle_t LoadOptionalObject();

    Zt_TListDoubleLinked<FactoryEntry> m_kFactories;
    Zt_String m_kFileName;
    // The dialog files being read, by their lookup names, outermost first: loads nest.
    std::vector<Zt_String> m_kFilesBeingRead;
    Zt_String m_kDialogNamer;
    bool m_bSkipMode;
    FileType_t m_eStreamingMode;
    // Loaders currently running, GUI objects and the other kinds counted apart.
    unsigned int m_uiDialogDepth;
    unsigned int m_uiObjectDepth;
};
