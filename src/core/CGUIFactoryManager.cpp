#include "core/CGUIFactoryManager.h"

#include "core/CGUIBehaviourDecorator.h"
#include "core/CGUICommand.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactory.h"
#include "core/CGUILayouter.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUITrace.h"
#include "core/CaughtException.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "core/UpperLayerCalls.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/GlobalPropertyIDs.h"
#include "zt/CGUIException.h"
#include "zt/StringOperations.h"
#include "zt/Zt_File.h"

#include <memory>

using GUIServices::LogError;

namespace
{
// The bool that makes controls take their standard images in their default
// constructors; kept false while a factory constructs a control from a stream.

class CStandardImagesOff
{
public:
    CStandardImagesOff()
        : m_rkProperties(CGUIComponentManager::GetInstance().GetProperties()),
          m_kSaved(m_rkProperties.GetGlobalProperty(cePropStandardImages)), m_bRestored(false)
    {
        m_rkProperties.SetGlobalProperty(cePropStandardImages, CGUIValue(false));
    }
    ~CStandardImagesOff() { Restore(); }

    void Restore()
    {
        if (!m_bRestored)
        {
            m_bRestored = true;
            m_rkProperties.SetGlobalProperty(cePropStandardImages, m_kSaved);
        }
    }

private:
    CGUIProperties& m_rkProperties;
    CGUIValue m_kSaved;
    bool m_bRestored;
};

// A refused binary file header.
const unsigned int cuiRefusedHeader = 0xFFFFFFFF;

// A failure nobody logged yet, in one line with its file and line.
void LogUnreported(const char* pcMessage, const CGUIStreamingException& kFailure)
{
    if (!kFailure.IsReported())
    {
        const CGUIStreamReader* pkReader = CGUIStreamReader::GetActive();
        LogError(Zt_String(pcMessage) + CGUIStreamReader::DescribeTags(kFailure) + " (file '" +
                 StringOperations::Quoted(kFailure.GetFileName()) + "', line " +
                 Zt_String(kFailure.GetLine()) + ")" +
                 (pkReader != nullptr ? pkReader->GetRefusalNamer() : Zt_String()) + "\n");
    }
}

// An ID that no factory answers, most often an own class whose registration never ran.
void LogNoClassWithID(const CGUIStreamReader& rkReader, const Zt_String& kInvalid)
{
    rkReader.NameFault(
        rkReader.LocatedRefusal(kInvalid + ". No built-in or registered class has that ID.\n"));
}

// Counts one running loader for as long as it lives.
class CDepthScope
{
public:
    explicit CDepthScope(unsigned int& ruiDepth) : m_ruiDepth(ruiDepth) { ++m_ruiDepth; }
    ~CDepthScope() { --m_ruiDepth; }
    bool IsTooDeep() const { return m_ruiDepth > CGUIFactoryManager::cuiMaxNestingDepth; }

private:
    unsigned int& m_ruiDepth;
};

struct LayouterKind
{
    typedef CGUILayouter* Handle_t;
    static const char* IDTag() { return CGUILayouter::XMLTAG_LAYOUTERCLASSID; }
    static int MapID(int iID) { return iID; }
    static Handle_t Create(CGUIFactory* pkFactory, int iID)
    {
        return pkFactory->CreateLayouter(static_cast<LayouterClassID_t>(iID));
    }
    static bool IsNull(const Handle_t& rkObject) { return rkObject == nullptr; }
    static void Release(Handle_t& rkObject)
    {
        delete rkObject;
        rkObject = nullptr;
    }
    static constexpr const char* ms_pcOperation = "CGUIFactoryManager::LoadLayouterFromStream: ";
    static constexpr const char* ms_pcKind = "layouter";
    // What an own class's reading throws keeps it, as a control's does.
    static constexpr bool ms_bKeptWhenReadingThrows = true;
    static constexpr const char* ms_pcInvalidText = "Invalid layouter ID ";
    static constexpr const char* ms_pcFailureText = "Could not load layouter from streaming file.\n";
};

struct BehaviourKind
{
    typedef CGUIBehaviourDecorator* Handle_t;
    static const char* IDTag() { return CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID; }
    static int MapID(int iID) { return iID; }
    static Handle_t Create(CGUIFactory* pkFactory, int iID)
    {
        return pkFactory->CreateBehaviour(static_cast<BehaviourClassID_t>(iID));
    }
    static bool IsNull(const Handle_t& rkObject) { return rkObject == nullptr; }
    static void Release(Handle_t& rkObject)
    {
        delete rkObject;
        rkObject = nullptr;
    }
    static constexpr const char* ms_pcOperation = "CGUIFactoryManager::LoadBehaviourFromStream: ";
    static constexpr const char* ms_pcKind = "behaviour";
    // What an own class's reading throws keeps it, as a control's does.
    static constexpr bool ms_bKeptWhenReadingThrows = true;
    static constexpr const char* ms_pcInvalidText = "Invalid behaviour ID ";
    static constexpr const char* ms_pcFailureText = "Could not load behaviour from streaming file.\n";
};

struct CommandKind
{
    typedef NSmartPtr::SharedPtr<CGUICommand> Handle_t;
    static const char* IDTag() { return CGUICommand::XMLTAG_COMMANDCLASSID; }
    static int MapID(int iID) { return CGUIFactoryManager::AskedCommandID(iID); }
    static Handle_t Create(CGUIFactory* pkFactory, int iID)
    {
        return Handle_t(pkFactory->CreateCommand(static_cast<CommandClassID_t>(iID)));
    }
    static bool IsNull(const Handle_t& rkObject) { return rkObject.IsNull(); }
    static void Release(Handle_t& rkObject) { rkObject = Handle_t(); }
    static constexpr const char* ms_pcOperation = "CGUIFactoryManager::LoadCommandFromStream: ";
    static constexpr const char* ms_pcKind = "command";
    // What an own class's reading throws keeps it, as a control's does.
    static constexpr bool ms_bKeptWhenReadingThrows = true;
    static constexpr const char* ms_pcInvalidText = "Invalid command ID ";
    static constexpr const char* ms_pcFailureText = "Could not load command from streaming file.\n";
};
// Texts and animations belong to the layer above: held by name, reached through
// their streamable side, which also deletes them.
template <class Object_t> class CUpperObjectHandle
{
public:
    CUpperObjectHandle(Object_t* pkObject = nullptr) : m_pkObject(pkObject) {}
    operator Object_t*() const { return m_pkObject; }
    CGUIStreamableObject* operator->() const { return NUpperLayer::Streamable(m_pkObject); }

private:
    Object_t* m_pkObject;
};

template <class Object_t> void ReleaseUpperObject(CUpperObjectHandle<Object_t>& rkObject)
{
    delete rkObject.operator->();
    rkObject = CUpperObjectHandle<Object_t>();
}

struct TextKind
{
    typedef CUpperObjectHandle<CGUIText> Handle_t;
    static const char* IDTag() { return NUpperLayer::TextTypeIDTag(); }
    static int MapID(int iID) { return iID; }
    static Handle_t Create(CGUIFactory* pkFactory, int iID)
    {
        return pkFactory->CreateText(static_cast<TextTypeID_t>(iID));
    }
    static bool IsNull(const Handle_t& rkObject) { return rkObject == nullptr; }
    static void Release(Handle_t& rkObject) { ReleaseUpperObject(rkObject); }
    static constexpr const char* ms_pcOperation = "CGUIFactoryManager::LoadTextFromStream: ";
    static constexpr const char* ms_pcKind = "text type";
    // A throw while it is read refuses it, as it always has.
    static constexpr bool ms_bKeptWhenReadingThrows = false;
    static constexpr const char* ms_pcInvalidText = "Invalid text type ID ";
    static constexpr const char* ms_pcFailureText = "Could not load text from streaming file.\n";
};
struct AnimationKind
{
    typedef CUpperObjectHandle<CGUIAnimation> Handle_t;
    static const char* IDTag() { return NUpperLayer::AnimationClassIDTag(); }
    static int MapID(int iID) { return iID; }
    static Handle_t Create(CGUIFactory* pkFactory, int iID)
    {
        return pkFactory->CreateAnimation(static_cast<AnimationType_t>(iID));
    }
    static bool IsNull(const Handle_t& rkObject) { return rkObject == nullptr; }
    static void Release(Handle_t& rkObject) { ReleaseUpperObject(rkObject); }
    static constexpr const char* ms_pcOperation = "CGUIFactoryManager::LoadAnimationFromStream: ";
    static constexpr const char* ms_pcKind = "animation";
    // Its built-in readers throw to refuse a block.
    static constexpr bool ms_bKeptWhenReadingThrows = false;
    static constexpr const char* ms_pcInvalidText = "Invalid animation ID ";
    static constexpr const char* ms_pcFailureText = "Could not load animation from streaming file.\n";
};
} // namespace

// A binary stream's objects have no element names.
Zt_String CGUIFactoryManager::ControlName(int iControlID, const Zt_String& kElement)
{
    return ClassName("control", iControlID, kElement);
}

Zt_String CGUIFactoryManager::ClassName(const char* pcKind, int iClassID, const Zt_String& kElement)
{
    const Zt_String kClass = Zt_String(pcKind) + " ID " + Zt_String(iClassID);
    return kElement.IsEmpty() ? kClass : kClass + " on Element '" + StringOperations::Quoted(kElement) + "'";
}

CGUIFactoryManager::CGUIFactoryManager()
    : m_kFactories(), m_kFileName(), m_bSkipMode(false), m_eStreamingMode(FILETYPE_XML), m_uiDialogDepth(0),
      m_uiObjectDepth(0)
{
}

CGUIFactoryManager::~CGUIFactoryManager()
{
    for (Zt_TIterator<FactoryEntry> kIt = m_kFactories.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_bDeleteAtEnd)
        {
            // A plain delete: the reference count does not decide here.
            delete kIt->m_pkFactory;
        }
    }
    m_kFactories.RemoveAll();
}

TAMSEL_REGISTRY_SERVICE(CGUIFactoryManager, FactoryManager)

void CGUIFactoryManager::AddUserFactory(CGUIFactory* pkFactory, const bool& bDeleteAtEnd)
{
    if (pkFactory == nullptr)
    {
        // Every loader would call through it.
        LogError(Zt_String("CGUIFactoryManager::AddUserFactory: Factory pointer is NULL.\n"));
        return;
    }
    FactoryEntry kEntry;
    kEntry.m_pkFactory = pkFactory;
    kEntry.m_bDeleteAtEnd = bDeleteAtEnd;
    m_kFactories.AddAtEnd(kEntry);
}

void CGUIFactoryManager::CheckNofFactoryEntries()
{
    if (m_kFactories.GetQuantity() == 0)
    {
        LogError(
            Zt_String("CGUIFactoryManager::CheckNofFactoryEntries: There are no factories in the factory "
                      "list. Please create and add at least the standard factory.\n"));
        throw CGUIException();
    }
}

CGUIObject* CGUIFactoryManager::LoadDialogFromFile(const Zt_String& kPath)
{
    return LoadDialogFromFile(kPath, m_kDialogNamer);
}

CGUIObject* CGUIFactoryManager::LoadDialogFromFile(const Zt_String& kPath, const Zt_String& kNamedBy)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIResourceFileHandler& rkFileHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();

    // The name with the reader's suffix comes first.
    Zt_String kFileName = kPath + rkReader.GetFileSuffix();
    // One line for a dialog that cannot be opened, whichever of the names was tried.
    Zt_String kWhy;
    Zt_File* pkFile = rkFileHandler.OpenQuietly(kFileName, CGUIResourceFileHandler::BUFFER_DEFAULT, kWhy);
    if (pkFile == nullptr && kWhy.IsEmpty())
    {
        pkFile = rkFileHandler.OpenQuietly(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT, kWhy);
        // The lines about the file name the one read.
        kFileName = kPath;
    }
    m_kFileName = kFileName;
    if (pkFile == nullptr)
    {
        m_kFileName = Zt_String();
        LogError(Zt_String("CGUIFactoryManager::LoadDialogFromFile: Could not open file '") +
                 StringOperations::Quoted(kPath) + "'." + kWhy + kNamedBy + "\n");
        throw CGUIException();
    }

    m_kFilesBeingRead.push_back(rkFileHandler.FileKey(kFileName));
    CGUIObject* pkObject = nullptr;
    // The lines refusing the file name who named it, with the file's own place.
    const Zt_String kOuterNamer = rkReader.GetRefusalNamer();
    rkReader.SetRefusalNamer(kNamedBy);
    try
    {
        pkObject = LoadDialogFromFile(pkFile);
        rkReader.SetRefusalNamer(kOuterNamer);
        m_kFilesBeingRead.pop_back();
    }
    catch (...)
    {
        rkReader.SetRefusalNamer(kOuterNamer);
        m_kFilesBeingRead.pop_back();
        rkFileHandler.Close(pkFile);
        rkReader.ResetStreamingFile();
        LogError(
            Zt_String("CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing "
                      "file '") +
            StringOperations::Quoted(kFileName) + "'.\n");
        m_kFileName = Zt_String();
        return nullptr;
    }
    pkFile->Reset();
    rkFileHandler.Close(pkFile);
    m_kFileName = Zt_String();
    return pkObject;
}

bool CGUIFactoryManager::IsDialogBeingRead(const Zt_String& kPath) const
{
    if (m_kFilesBeingRead.empty())
    {
        return false;
    }
    // Read now, a reader is active: the names were tried with its suffix first. Every spelling
    // that reaches one file is that file.
    const CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    const Zt_String kLookup = rkFiles.FileKey(kPath);
    const Zt_String kWithSuffix = rkFiles.FileKey(kPath + CGUIStreamReader::GetInstance().GetFileSuffix());
    for (const Zt_String& rkRead : m_kFilesBeingRead)
    {
        if (rkRead == kLookup || rkRead == kWithSuffix)
        {
            return true;
        }
    }
    return false;
}

CGUIObject* CGUIFactoryManager::LoadDialogFromFile(Zt_File* pkFile)
{
    if (pkFile == nullptr)
    {
        LogError(Zt_String("CGUIFactoryManager::LoadDialogFromFile: File pointer is NULL.\n"));
        return nullptr;
    }
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    pkFile->Reset();
    // Messages name a file handed in without a name this way from the start.
    const Zt_String kShownName = m_kFileName.IsEmpty() ? Zt_String("Unknown, user file") : m_kFileName;
    rkReader.SetStreamingFile(pkFile, kShownName);

    try
    {
        rkReader.DeleteCommentTag("Dialog");
        const unsigned int uiVersion = rkReader.ReadStreamingFileHeader();
        if (uiVersion != 1)
        {
            // A refused binary header (0xFFFFFFFF) has said why, with the file, already.
            if (uiVersion != cuiRefusedHeader)
            {
                LogError(rkReader.LocatedRefusal(
                    Zt_String("CGUIFactoryManager::LoadDialogFromFile: Invalid file version ") +
                    Zt_String(static_cast<int>(uiVersion)) + ".\n"));
            }
            rkReader.ResetStreamingFile();
            return nullptr;
        }
        if (m_kFileName.IsEmpty())
        {
            m_kFileName = Zt_String("Unknown, user file");
        }
        CGUIObject* pkObject = LoadDialogFromStream();
        rkReader.ResetStreamingFile();
        m_kFileName = Zt_String();
        return pkObject;
    }
    catch (CGUIStreamingControlException& rkException)
    {
        rkReader.ResetStreamingFile();
        rkException.SetFileName(kShownName);
        LogUnreported("CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.",
                      rkException);
        m_kFileName = Zt_String();
        return rkException.GetObject();
    }
    catch (CGUIStreamingException& rkException)
    {
        rkReader.ResetStreamingFile();
        rkException.SetFileName(kShownName);
        LogUnreported("CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception.", rkException);
        m_kFileName = Zt_String();
        return nullptr;
    }
    catch (...)
    {
        rkReader.ResetStreamingFile();
        LogError(
            Zt_String("CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing "
                      "file.\n"));
        m_kFileName = Zt_String();
        throw;
    }
}

CGUIObject* CGUIFactoryManager::LoadDialogFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CDepthScope kDepth(m_uiDialogDepth);
    CGUIObject* pkObject = nullptr;
    try
    {
        rkReader.DeleteCommentTag("");
        const unsigned int uiOpenedAt = rkReader.GetPlace();
        // With the object's own element.
        const unsigned int uiOpenElements = rkReader.GetOpenElementCount();
        const Zt_String kTag = rkReader.GetLastTagRead();
        if (kTag.GetLength() > 0 && kTag.GetCharacterUTF32At(0) == '/')
        {
            // An end tag where an object should begin: the enclosing object names the fault, it
            // knows how many it expected.
            throw CGUIStreamingControlException(Zt_String(), rkReader.GetLineNumber(), Zt_String(), kTag,
                                                nullptr);
        }
        const int iID = rkReader.ReadInt(CGUIObject::XMLTAG_CONTROLCLASSID);

        if (kDepth.IsTooDeep())
        {
            LogError(rkReader.LocatedRefusal(
                Zt_String("CGUIFactoryManager::LoadDialogFromStream: Objects nested deeper "
                          "than ") +
                Zt_String(cuiMaxNestingDepth) + " levels on Element '" + StringOperations::Quoted(kTag) +
                "'.\n"));
            CGUIStreamingControlException kException(Zt_String(), rkReader.GetLineNumber(), Zt_String(),
                                                     Zt_String(), nullptr);
            kException.SetReported();
            throw kException;
        }

        // What the class's constructor threw, when it threw.
        Zt_String kConstructorThrew;
        if (iID != 0)
        {
            CStandardImagesOff kStandardImagesOff;
            for (Zt_TIterator<FactoryEntry> kIt = m_kFactories.GetBegin();
                 kIt.IsInsideList() && pkObject == nullptr && kConstructorThrew.IsEmpty(); ++kIt)
            {
                try
                {
                    pkObject = kIt->m_pkFactory->CreateControl(static_cast<ControlClassID_t>(iID));
                }
                catch (...)
                {
                    kConstructorThrew = NCaught::Text();
                }
            }
        }

        bool bRead = false;
        // The failure of the object's own reading, when it has one.
        std::unique_ptr<CGUIStreamingException> kFailure;
        // What an own class's reading threw otherwise.
        Zt_String kThrown;
        if (pkObject != nullptr)
        {
            try
            {
                CGUIStreamReader::CObjectScope kNaming(rkReader, pkObject, iID, kTag, uiOpenedAt);
                pkObject->ReadFromStream();
                bRead = true;
            }
            catch (CGUIStreamingControlException& rkException)
            {
                // Whoever catches takes the carried object over; a composite hands on
                // itself, any other object not in this tree would be lost.
                CGUIObject* pkCarried = rkException.GetObject();
                if (pkCarried != nullptr && pkCarried != pkObject && !pkCarried->IsDescendantOf(pkObject))
                {
                    delete pkCarried;
                }
                kFailure.reset(new CGUIStreamingException(rkException));
            }
            catch (CGUIStreamingException& rkException)
            {
                kFailure.reset(new CGUIStreamingException(rkException));
            }
            catch (...)
            {
                // The framework's thrower has named the cause; an own class's code is named here.
                bRead = true;
                if (!NCaught::IsLogged())
                {
                    kThrown = NCaught::Text();
                }
            }
            if (!kThrown.IsEmpty())
            {
                // It may have stopped anywhere in its block. A text file shows where the block
                // ends: reading goes on after it, with what the object had read. A binary one does
                // not: what follows cannot be read in step.
                const Zt_String kWho = Zt_String("CGUIFactoryManager::LoadDialogFromStream: Object ID ") +
                                       Zt_String(static_cast<int>(pkObject->GetObjectID())) + " (" +
                                       ControlName(iID, kTag) + ") threw " + kThrown + " while it was read; ";
                if (uiOpenElements == 0)
                {
                    LogError(rkReader.LocatedRefusal(
                        kWho + "a binary file shows no end of its block, so the rest cannot be read.\n"));
                    delete pkObject;
                    pkObject = nullptr;
                    CGUIStreamingControlException kException(Zt_String(), rkReader.GetLineNumber(),
                                                             Zt_String(), Zt_String(), nullptr);
                    kException.SetReported();
                    throw kException;
                }
                LogError(rkReader.Located(kWho + "it keeps what it had read.\n"));
            }
        }
        if (bRead)
        {
            // Its closing tag, and before it what is left of its block where reading stopped inside.
            do
            {
                rkReader.DeleteCommentTag("");
            } while (uiOpenElements != 0 && rkReader.GetOpenElementCount() >= uiOpenElements);
            return pkObject;
        }

        if (m_bSkipMode && !kTag.IsEmpty())
        {
            SkipWholeObject(kTag, Zt_String(iID));
            return pkObject;
        }
        CheckNofFactoryEntries();
        // One line for the fault, where it arose; the enclosing objects add none.
        if (!kConstructorThrew.IsEmpty())
        {
            rkReader.NameFault(rkReader.LocatedRefusal(
                Zt_String("CGUIFactoryManager::LoadDialogFromStream: Could not make ") +
                ControlName(iID, kTag) + ": its constructor threw " + kConstructorThrew + ".\n"));
        }
        else if (pkObject == nullptr)
        {
            LogNoClassWithID(rkReader, Zt_String("CGUIFactoryManager::LoadDialogFromStream: Invalid ") +
                                           ControlName(iID, kTag));
        }
        else if (!kFailure->IsReported())
        {
            LogError(rkReader.LocatedRefusal(
                Zt_String("CGUIFactoryManager::LoadDialogFromStream: Could not read ") +
                ControlName(iID, kTag) + "." + CGUIStreamReader::DescribeTags(*kFailure) + "\n"));
        }
        // No exception carries the partly read object on, and nothing else refers to it.
        delete pkObject;
        pkObject = nullptr;
        CGUIStreamingControlException kException(Zt_String(), rkReader.GetLineNumber(), Zt_String(),
                                                 Zt_String(), nullptr);
        kException.SetReported();
        throw kException;
    }
    catch (CGUIStreamingControlException&)
    {
        throw;
    }
    catch (CGUIStreamingException& rkException)
    {
        CGUIStreamingControlException kException(rkException);
        kException.SetObject(pkObject);
        throw kException;
    }
    catch (...)
    {
        delete pkObject;
        LogError(Zt_String(
            "CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming file.\n"));
        throw;
    }
}

template <class Kind_t> typename Kind_t::Handle_t CGUIFactoryManager::LoadOptionalObject()
{
    typedef typename Kind_t::Handle_t Handle_t;
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CDepthScope kDepth(m_uiObjectDepth);
    Handle_t kObject = Handle_t();
    try
    {
        rkReader.DeleteCommentTag("");
        // With the object's own element.
        const unsigned int uiOpenElements = rkReader.GetOpenElementCount();
        const Zt_String kTag = rkReader.GetLastTagRead();
        const int iID = Kind_t::MapID(rkReader.ReadInt(Kind_t::IDTag()));

        if (iID == 0)
        {
            // The placeholder block of a missing object.
            rkReader.DeleteCommentTag("");
            return Handle_t();
        }
        if (kDepth.IsTooDeep())
        {
            rkReader.NameFault(
                rkReader.LocatedRefusal(Zt_String(Kind_t::ms_pcOperation) + "Objects nested deeper than " +
                                        Zt_String(cuiMaxNestingDepth) + " levels on Element '" +
                                        StringOperations::Quoted(kTag) + "'.\n"));
            CGUIStreamingException kException(Zt_String(), rkReader.GetLineNumber(), Zt_String(),
                                              Zt_String());
            kException.SetReported();
            throw kException;
        }

        for (Zt_TIterator<FactoryEntry> kIt = m_kFactories.GetBegin();
             kIt.IsInsideList() && Kind_t::IsNull(kObject); ++kIt)
        {
            kObject = Kind_t::Create(kIt->m_pkFactory, iID);
        }

        bool bRead = false;
        bool bReported = false;
        // The failure of the object's own reading, when it has one.
        std::unique_ptr<CGUIStreamingException> kFailure;
        // What an own class's reading threw otherwise.
        Zt_String kThrown;
        if (!Kind_t::IsNull(kObject))
        {
            try
            {
                kObject->ReadFromStream();
                bRead = true;
            }
            catch (const CGUIStreamingStopException&)
            {
                // Nothing is read after it: the object goes, and the stop passes on as it is.
                throw;
            }
            catch (CGUIStreamingException& rkException)
            {
                bReported = rkException.IsReported();
                kFailure.reset(new CGUIStreamingException(rkException));
            }
            catch (...)
            {
                // The framework's thrower has named the cause: an own class keeps what it had read, as
                // a control does, and a built-in one is refused. An own class's code is named here
                // and, as for a control, a text file shows where the block ends: reading goes on after
                // it, with what the object had read. A binary one does not: what follows cannot be
                // read in step.
                if (NCaught::IsLogged())
                {
                    bRead = Kind_t::ms_bKeptWhenReadingThrows;
                }
                else
                {
                    kThrown = NCaught::Text();
                    bRead = Kind_t::ms_bKeptWhenReadingThrows && uiOpenElements != 0;
                }
            }
        }
        if (!kThrown.IsEmpty())
        {
            const Zt_String kWho = Zt_String(Kind_t::ms_pcOperation) + "The " +
                                   ClassName(Kind_t::ms_pcKind, iID, kTag) + " threw " + kThrown +
                                   " while it was read; ";
            if (bRead)
            {
                LogError(rkReader.Located(kWho + "it keeps what it had read.\n"));
            }
            else if (Kind_t::ms_bKeptWhenReadingThrows)
            {
                rkReader.NameFault(rkReader.LocatedRefusal(
                    kWho + "a binary file shows no end of its block, so the rest cannot be read.\n"));
                bReported = true;
            }
        }
        if (bRead)
        {
            // Its closing tag, and before it what is left of its block where reading stopped inside.
            do
            {
                rkReader.DeleteCommentTag("");
            } while (uiOpenElements != 0 && rkReader.GetOpenElementCount() >= uiOpenElements);
            return kObject;
        }

        if (m_bSkipMode && !kTag.IsEmpty())
        {
            SkipWholeObject(kTag, Zt_String(iID));
            return kObject;
        }
        CheckNofFactoryEntries();
        // An ID that no factory knows is invalid; a known one whose block is wrong says which tag
        // was expected and which was read, as a control's line does.
        if (!bReported && kFailure != nullptr)
        {
            rkReader.NameFault(rkReader.LocatedRefusal(Zt_String(Kind_t::ms_pcOperation) + "Could not read " +
                                                       ClassName(Kind_t::ms_pcKind, iID, kTag) + "." +
                                                       CGUIStreamReader::DescribeTags(*kFailure) + "\n"));
        }
        else if (!bReported)
        {
            const Zt_String kInvalid =
                Zt_String(Kind_t::ms_pcOperation) + Kind_t::ms_pcInvalidText + Zt_String(iID);
            if (Kind_t::IsNull(kObject))
            {
                LogNoClassWithID(rkReader, kInvalid);
            }
            else
            {
                // Made, but its reading failed otherwise: the class exists.
                rkReader.NameFault(rkReader.LocatedRefusal(
                    kInvalid + "." +
                    (kThrown.IsEmpty() ? Zt_String() : " Its reading threw " + kThrown + ".") + "\n"));
            }
        }
        CGUIStreamingException kException(Zt_String(), rkReader.GetLineNumber(), Zt_String(), Zt_String());
        kException.SetReported();
        throw kException;
    }
    catch (CGUIStreamingException& rkException)
    {
        Kind_t::Release(kObject);
        if (!rkException.IsReported())
        {
            Zt_String kText(Kind_t::ms_pcFailureText);
            kText = kText.SubString(0, kText.GetLength() - 1);
            rkReader.NameFault(rkReader.LocatedRefusal(Zt_String(Kind_t::ms_pcOperation) + kText +
                                                       CGUIStreamReader::DescribeTags(rkException) + "\n"));
            rkException.SetReported();
        }
        throw;
    }
    catch (...)
    {
        Kind_t::Release(kObject);
        LogError(Zt_String(Kind_t::ms_pcOperation) + Kind_t::ms_pcFailureText);
        throw;
    }
}

CGUILayouter* CGUIFactoryManager::LoadLayouterFromStream()
{
    return LoadOptionalObject<LayouterKind>();
}

CGUIBehaviourDecorator* CGUIFactoryManager::LoadBehaviourFromStream()
{
    return LoadOptionalObject<BehaviourKind>();
}

NSmartPtr::SharedPtr<CGUICommand> CGUIFactoryManager::LoadCommandFromStream()
{
    return LoadOptionalObject<CommandKind>();
}

CGUIText* CGUIFactoryManager::LoadTextFromStream()
{
    return LoadOptionalObject<TextKind>();
}

CGUIAnimation* CGUIFactoryManager::LoadAnimationFromStream()
{
    return LoadOptionalObject<AnimationKind>();
}

bool CGUIFactoryManager::SkipWholeObject(const Zt_String& kTag, const Zt_String& kID)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiLine = rkReader.GetLineNumber();
    const Zt_String kClosing = Zt_String("/") + kTag;
    // The end of the data ends the skip with the reader's exception.
    for (unsigned int uiDepth = 1; uiDepth != 0;)
    {
        rkReader.DeleteCommentTag("");
        if (rkReader.IsLastTagRead(kTag))
        {
            ++uiDepth;
        }
        else if (rkReader.IsLastTagRead(kClosing))
        {
            --uiDepth;
        }
    }
    LogError(
        Zt_String("CGUIFactoryManager::LoadDialogFromStream: skipped corrupted data beginning at line ") +
        Zt_String(uiLine) + " ID: " + kID + " Tag: " + kTag + "\n");
    return true;
}
