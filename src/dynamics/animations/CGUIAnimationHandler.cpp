/*
 * Keeps the registers of animations and chains, hands out their IDs and deletes the registered
 * elements on request or when it is destroyed itself. Elements report their own destruction and ID
 * changes through the NotifyOf functions, so that the registers follow without deleting anything.
 * Reading a file loads the animations first and the chains second, because chains find their
 * animations by ID, and m_kProgress records how far it came so that a failure can name what is
 * left out. Writing keeps the same order and throws if the file can't be opened or written in
 * full.
 */
#include "dynamics/animations/CGUIAnimationHandler.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "core/UpperLayerCalls.h"
#include "dynamics/animations/CGUIAnimation.h"
#include "dynamics/animations/CGUIAnimationChain.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"
#include "zt/Zt_PlatformFile.h"
#include "zt/StringOperations.h"

using GUIServices::LogError;

namespace
{
// Written into the file header. On reading it is only compared: a message about the version goes
// to the log and the reading goes on.
const int ciFileVersion = 1;

// Calls fnVisit for every element; the visit may delete or unlink any of them.
template <class T, class Visit_t> void ForEachSafe(CGUIAnimationRegister<T>& rkRegister, Visit_t fnVisit)
{
    for (Zt_TSafeIterator<T*> kIt = rkRegister.GetBeginSafe(); kIt.GetNode() != nullptr; ++kIt)
    {
        fnVisit(*kIt);
    }
}

// Gives the element the ID unless another registered one holds it; logs the collision.
template <class T>
void ChangeID(const CGUIAnimationRegister<T>& rkRegister, T* pkElement, unsigned int uiID,
              const char* pcCollision)
{
    // Setting the ID an element already has does nothing, so it is not taken for a collision.
    if (pkElement == nullptr || static_cast<unsigned int>(pkElement->GetID()) == uiID)
    {
        return;
    }
    // If element 3 asks for ID 5 while another one holds it, the collision is logged and the
    // element keeps 3. Otherwise its own SetID makes the change and tells the register.
    T* pkOwner = rkRegister.Find(uiID);
    if (pkOwner != nullptr && pkOwner != pkElement)
    {
        LogError(Zt_String(pcCollision));
        return;
    }
    pkElement->SetID(uiID);
}

// Unlinks and deletes; false when the element was not registered.
template <class T> bool RemoveAndDelete(CGUIAnimationRegister<T>& rkRegister, T* pkElement)
{
    // An element that is not registered is not deleted, which guards against deleting one that has
    // already been taken out.
    if (pkElement == nullptr || !rkRegister.Remove(pkElement))
    {
        return false;
    }
    // Already unlinked, so a destructor that reports back through NotifyOfDestruction finds
    // nothing more to remove.
    delete pkElement;
    return true;
}

// Counts up from the last element's ID to the first one not in use; 1 for an
// empty register, and never 0 after the largest ID.
template <class T> AnimationHandle_t NextID(const CGUIAnimationRegister<T>& rkRegister)
{
    if (rkRegister.GetQuantity() == 0)
    {
        return AnimationHandle_t(1);
    }
    // Starts from the element at the end of the list, whose ID need not be the largest. With a
    // last ID of 7 and 8 in use, the result is 9.
    unsigned int uiID = static_cast<unsigned int>(rkRegister.GetLast()->GetID());
    do
    {
        ++uiID;
        // Unsigned counting goes from the largest value to 0. That is skipped, since 0 stands for
        // no ID: AddAnimation returns it for a null pointer.
        if (uiID == 0)
        {
            uiID = 1;
        }
    } while (rkRegister.Find(uiID) != nullptr);
    return static_cast<AnimationHandle_t>(uiID);
}

// Null while the registry holds no handler: asking for one would make it.
CGUIAnimationHandler* ExistingHandler()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    return rkRegistry.HasAnimationHandler() ? &rkRegistry.GetAnimationHandler() : nullptr;
}
} // namespace

CGUIAnimationHandler::CGUIAnimationHandler()
    : m_kAnimations(), m_kChains(), m_eDeletionPolicy(DELETION_POLICY_DELETE),
      m_uiDefaultStepTime(cuiDefaultStepTime), m_kReported()
{
}

CGUIAnimationHandler::~CGUIAnimationHandler()
{
    // Deletes the elements; the two calls after it only clear the lists.
    DeInit();
    m_kAnimations.RemoveAll();
    m_kChains.RemoveAll();
}

TAMSEL_REGISTRY_SERVICE(CGUIAnimationHandler, AnimationHandler)

void CGUIAnimationHandler::DeInit()
{
    // Animations go first, while the chains are still there to hear of it. A chain drops the
    // entries of a deleted animation in OnStatusChanged, so its destructor has none left to
    // remove.
    RemoveAllAnimations();
    RemoveAllAnimationChains();
}

AnimationHandle_t CGUIAnimationHandler::GenerateAnimationId() const
{
    return NextID(m_kAnimations);
}

AnimationHandle_t CGUIAnimationHandler::GenerateAnimationChainId() const
{
    return NextID(m_kChains);
}

void CGUIAnimationHandler::AssignNewId(CGUIAnimation* pkAnimation)
{
    pkAnimation->SetID(static_cast<unsigned int>(GenerateAnimationId()));
}

// Replaces whatever ID the animation had by a free one, so no collision can follow. To keep an ID
// read from a file, ReadFromStream calls AddAnimationInternal instead.
AnimationHandle_t CGUIAnimationHandler::AddAnimation(CGUIAnimation* pkAnimation)
{
    if (pkAnimation == nullptr)
    {
        return AnimationHandle_t(0);
    }
    AssignNewId(pkAnimation);
    AddAnimationInternal(pkAnimation);
    return pkAnimation->GetID();
}

// Registers the animation under the ID it already carries. If that very animation is registered,
// nothing happens; if another one holds the ID, the earlier holder keeps it.
void CGUIAnimationHandler::AddAnimationInternal(CGUIAnimation* pkAnimation)
{
    if (pkAnimation == nullptr)
    {
        return;
    }
    CGUIAnimation* pkRegistered = GetAnimation(static_cast<unsigned int>(pkAnimation->GetID()));
    if (pkRegistered == nullptr)
    {
        m_kAnimations.AddAtEnd(pkAnimation);
        return;
    }
    if (pkRegistered == pkAnimation)
    {
        return;
    }
    const ObjectHandle_t eObject = pkAnimation->GetAnimatedObjectID();
    LogError(
        Zt_String("CGUIAnimationHandler::AddAnimationInternal: The animation id ") +
        Zt_String(static_cast<unsigned int>(pkAnimation->GetID())) +
        " already exists. The animation will not be added." + pkAnimation->GetIDPlace() +
        (static_cast<int>(eObject) == 0
             ? Zt_String()
             : Zt_String(" Object ID ") + Zt_String(static_cast<int>(eObject)) + " is not moved by it.") +
        "\n");
    // Deletes the refused animation if it is in the register as well, so a caller must not use the
    // pointer after a collision. The message above therefore takes its details first.
    RemoveAnimation(pkAnimation);
}

CGUIAnimation* CGUIAnimationHandler::GetAnimation(unsigned int uiID) const
{
    return m_kAnimations.Find(uiID);
}

void CGUIAnimationHandler::SetID(CGUIAnimation* pkAnimation, const unsigned int& uiID)
{
    ChangeID(m_kAnimations, pkAnimation, uiID,
             "CGUIAnimationHandler::SetID: Can't change ID of Animation: collision!\n");
}

bool CGUIAnimationHandler::RemoveAnimation(CGUIAnimation* pkAnimation)
{
    return RemoveAndDelete(m_kAnimations, pkAnimation);
}

bool CGUIAnimationHandler::RemoveAnimation(const AnimationHandle_t& eID)
{
    CGUIAnimation* pkAnimation = GetAnimation(static_cast<unsigned int>(eID));
    return pkAnimation != nullptr && RemoveAnimation(pkAnimation);
}

void CGUIAnimationHandler::RemoveAllAnimations()
{
    ForEachSafe(m_kAnimations, [this](CGUIAnimation* pkAnimation) { RemoveAnimation(pkAnimation); });
}

// Compares pointers only, so a null object selects the animations that have no object. The visit
// is safe against the removals, which unlink elements as the loop runs.
void CGUIAnimationHandler::RemoveAllAnimations(CGUIObject* pkObject)
{
    ForEachSafe(m_kAnimations,
                [this, pkObject](CGUIAnimation* pkAnimation)
                {
                    if (pkAnimation->GetAnimatedObject() == pkObject)
                    {
                        RemoveAnimation(pkAnimation);
                    }
                });
}

void CGUIAnimationHandler::StopAllAnimations()
{
    ForEachSafe(m_kAnimations, [](CGUIAnimation* pkAnimation) { pkAnimation->StopAnimation(); });
}

void CGUIAnimationHandler::StopAllAnimations(CGUIObject* pkObject)
{
    ForEachSafe(m_kAnimations,
                [pkObject](CGUIAnimation* pkAnimation)
                {
                    if (pkAnimation->GetAnimatedObject() == pkObject)
                    {
                        // Stopped while the object is still attached, because a stop may act on
                        // it: a blinking animation makes its object visible again. Only then is
                        // the pointer dropped.
                        pkAnimation->StopAnimation();
                        pkAnimation->SetAnimatedObject(nullptr);
                    }
                });
}

// Returns a list of its own, in the order of the register, so later changes to the register do not
// alter it. The animations in it still belong to the handler. A null object finds those without
// one.
Zt_TListDoubleLinked<CGUIAnimation*> CGUIAnimationHandler::GetAnimations(const CGUIObject* pkObject) const
{
    Zt_TListDoubleLinked<CGUIAnimation*> kFound;
    for (Zt_TIterator<CGUIAnimation*> kIt = m_kAnimations.GetList().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if ((*kIt)->GetAnimatedObject() == pkObject)
        {
            kFound.AddAtEnd(*kIt);
        }
    }
    return kFound;
}

// Gives the animation added last first. Unlike GetAnimations, it answers a null object with an
// empty list.
Zt_TListDoubleLinked<CGUIAnimation*> CGUIAnimationHandler::GetAnimationsOfObject(CGUIObject* pkObject) const
{
    if (pkObject == nullptr)
    {
        return Zt_TListDoubleLinked<CGUIAnimation*>();
    }
    Zt_TListDoubleLinked<CGUIAnimation*> kFound = GetAnimations(pkObject);
    kFound.ReverseOrder();
    return kFound;
}

bool CGUIAnimationHandler::ObjHasAnimations(const CGUIObject* pkObject) const
{
    for (Zt_TIterator<CGUIAnimation*> kIt = m_kAnimations.GetList().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if ((*kIt)->GetAnimatedObject() == pkObject)
        {
            return true;
        }
    }
    return false;
}

// Only unlinks: the animation is already being destroyed, and deleting it here would do so twice.
void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimation* pkAnimation)
{
    m_kAnimations.Remove(pkAnimation);
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimationChain* pkChain)
{
    m_kChains.Remove(pkChain);
}

void CGUIAnimationHandler::AssignNewId(CGUIAnimationChain* pkChain)
{
    pkChain->SetID(static_cast<unsigned int>(GenerateAnimationChainId()));
}

// Called from the chain's constructor by way of Init, so creating a chain is enough to register
// it, and the handler then owns it. The ID is assigned before the chain enters the register.
AnimationHandle_t CGUIAnimationHandler::AddAnimationChain(CGUIAnimationChain* pkChain)
{
    if (pkChain == nullptr)
    {
        return AnimationHandle_t(0);
    }
    AssignNewId(pkChain);
    AddAnimationChainInternal(pkChain);
    return pkChain->GetID();
}

void CGUIAnimationHandler::AddAnimationChainInternal(CGUIAnimationChain* pkChain)
{
    if (pkChain == nullptr)
    {
        return;
    }
    // Unlike a refused animation, a refused chain is not deleted and stays with the caller.
    if (GetAnimationChain(static_cast<unsigned int>(pkChain->GetID())) != nullptr)
    {
        LogError(Zt_String("CGUIAnimationHandler::AddAnimationChainInternal: The animation chain id ") +
                 Zt_String(static_cast<unsigned int>(pkChain->GetID())) +
                 " already exists. The animation chain will not be added.\n");
        return;
    }
    m_kChains.AddAtEnd(pkChain);
}

CGUIAnimationChain* CGUIAnimationHandler::GetAnimationChain(unsigned int uiID) const
{
    return m_kChains.Find(uiID);
}

void CGUIAnimationHandler::SetID(CGUIAnimationChain* pkChain, const unsigned int& uiID)
{
    ChangeID(m_kChains, pkChain, uiID,
             "CGUIAnimationHandler::SetID: Can't change ID of AnimationChain: collision!\n");
}

// Deleting a chain also deletes the registered animations it holds, so pointers to those are no
// longer valid afterwards.
bool CGUIAnimationHandler::RemoveAnimationChain(CGUIAnimationChain* pkChain)
{
    return RemoveAndDelete(m_kChains, pkChain);
}

void CGUIAnimationHandler::RemoveAllAnimationChains()
{
    // Visited safely, since each call takes the current chain out of the register.
    ForEachSafe(m_kChains, [this](CGUIAnimationChain* pkChain) { RemoveAnimationChain(pkChain); });
}

// An unknown ID is passed over without a log line, so starting a chain whose file could not be
// read does nothing.
void CGUIAnimationHandler::StartAnimationChain(const unsigned int& uiID)
{
    CGUIAnimationChain* pkChain = GetAnimationChain(uiID);
    if (pkChain != nullptr)
    {
        pkChain->StartAnimation();
    }
}

void CGUIAnimationHandler::StopAnimationChain(const unsigned int& uiID)
{
    CGUIAnimationChain* pkChain = GetAnimationChain(uiID);
    if (pkChain != nullptr)
    {
        pkChain->StopAnimation();
    }
}

void CGUIAnimationHandler::StartAllAnimationChains()
{
    // A plain iterator, so the register must not lose a chain while the loop runs. Chains start in
    // the order they were registered.
    for (Zt_TIterator<CGUIAnimationChain*> kIt = m_kChains.GetList().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        (*kIt)->StartAnimation();
    }
}

void CGUIAnimationHandler::StopAllAnimationChains()
{
    for (Zt_TIterator<CGUIAnimationChain*> kIt = m_kChains.GetList().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        (*kIt)->StopAnimation();
    }
}

// Static, so that an element can change its ID when no handler exists; the call then does nothing
// and does not create one.
void CGUIAnimationHandler::NotifyOfIDChange(CGUIAnimation* pkAnimation, unsigned int uiNewID)
{
    if (CGUIAnimationHandler* pkHandler = ExistingHandler())
    {
        pkHandler->m_kAnimations.ChangeID(pkAnimation, uiNewID);
    }
}

void CGUIAnimationHandler::NotifyOfIDChange(CGUIAnimationChain* pkChain, unsigned int uiNewID)
{
    if (CGUIAnimationHandler* pkHandler = ExistingHandler())
    {
        pkHandler->m_kChains.ChangeID(pkChain, uiNewID);
    }
}

// Takes the observer off each registered animation, so that none reports to a dead object. A
// pointer to a chain picks the overload for chains instead, which leaves the observers alone.
void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimationObserver* pkObserver)
{
    for (Zt_TIterator<CGUIAnimation*> kIt = m_kAnimations.GetList().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        (*kIt)->RemoveObserver(pkObserver);
    }
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIObject* pkObject)
{
    // Under this policy the animations of the object are deleted, and chains that hold them learn
    // of it as their observers.
    if (m_eDeletionPolicy == DELETION_POLICY_DELETE)
    {
        RemoveAllAnimations(pkObject);
    }
    else
    {
        // Any other policy stops them too: none may keep a pointer to the dead object.
        StopAllAnimations(pkObject);
    }
}

void CGUIAnimationHandler::ReportOnce(const Zt_String& kLine)
{
    // The insertion succeeds only for a line not seen before. The whole text is the key, so the
    // same fault in another file or at another place is still told. DeInit does not clear the set.
    if (m_kReported.insert(kLine).second)
    {
        LogError(kLine);
    }
}

// True only if the whole file was read. After a failure, the elements added up to then stay
// registered. Streaming errors are reported here and not passed on, so callers have just the
// result to go by.
bool CGUIAnimationHandler::ReadAnimationsFromFile(const Zt_String& kName, const Zt_String& kNamedBy)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    CGUIStreamReader* pkReader = nullptr;
    try
    {
        pkReader = &CGUIStreamReader::GetInstance();
    }
    catch (const CGUIException&)
    {
        // Nothing to read with; the reader lookup has logged why.
        return false;
    }

    Zt_String kFileName(kName);
    // With both settings on, the name "menu" becomes "animations_menu" followed by the reader's
    // suffix.
    if (rkResources.GetPredictResourceFileExtension())
    {
        kFileName += pkReader->GetFileSuffix();
    }
    if (rkResources.GetAddResourceFilePrefix())
    {
        kFileName = Zt_String("animations_") + kFileName;
    }

    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    Zt_File* pkFile =
        rkFiles.OpenNamed(kFileName,
                          Zt_String("CGUIAnimationHandler::ReadAnimationsFromFile: Could not load file '") +
                              StringOperations::Quoted(kFileName) + "'.\n",
                          kNamedBy);
    if (pkFile == nullptr)
    {
        return false;
    }

    bool bRead = false;
    // Has to come before ReadFromStream, which fetches the same reader and takes its input from
    // this file.
    pkReader->SetStreamingFile(pkFile, kFileName);
    // Its failures are named in this reader's line.
    pkReader->SetQuiet(true);
    try
    {
        ReadFromStream();
        bRead = true;
    }
    catch (const CGUIStreamingStopException&)
    {
        // Ctrl-C: nothing is wrong with the file.
    }
    catch (CGUIStreamingException& rkException)
    {
        rkException.SetFileName(kFileName);
        // A command may read the file at every click: its fault is told once.
        const Zt_String kReport = pkReader->ReportOf(rkException);
        const unsigned int uiLength = kReport.GetLength();
        // The line break at the end is cut off so that the sentence from NotRead joins the same
        // line: of a report of 10 characters ending in a break, the first 9 are kept. The length
        // test keeps an empty report from being indexed at -1.
        const bool bLineEnd = uiLength > 0 && kReport.GetCharacterUTF32At(uiLength - 1) == '\n';
        ReportOnce(Zt_String("CGUIAnimationHandler::ReadAnimationsFromFile: Caught a streaming exception. ") +
                   kReport.SubString(0, bLineEnd ? uiLength - 1 : uiLength) + " " + NotRead() + "\n");
    }
    catch (...)
    {
        ReportOnce(
            Zt_String("CGUIAnimationHandler::ReadAnimationsFromFile: Error while streaming the animation "
                      "file.\n"));
    }
    // Reached after success and after the failures caught above. The reader is shared, so it gets
    // its normal logging back and lets go of the file before that is closed.
    pkReader->SetQuiet(false);
    pkReader->ResetStreamingFile();
    rkFiles.Close(pkFile);
    return bRead;
}

// Turns the progress left by ReadFromStream into one sentence. The tests follow the order of
// reading, so the first one that holds tells where the reading broke off.
Zt_String CGUIAnimationHandler::NotRead() const
{
    const ReadProgress_t& rk = m_kProgress;
    const auto Range = [](const char* pcOne, const char* pcMany, unsigned int uiFrom, unsigned int uiCount)
    {
        return uiFrom == uiCount ? Zt_String(pcOne) + " " + Zt_String(uiCount)
                                 : Zt_String(pcMany) + " " + Zt_String(uiFrom) + " to " + Zt_String(uiCount);
    };
    if (!rk.m_bCounted)
    {
        return Zt_String("The file is not read: no animation or chain of it is added.");
    }
    // The index counts from 0 and names the animation being loaded. A failure at index 2 of 5
    // gives "Animations 3 to 5", one at index 4 gives "Animation 5".
    if (rk.m_uiAnimation < rk.m_uiAnimations)
    {
        return Range("Animation", "Animations", rk.m_uiAnimation + 1, rk.m_uiAnimations) +
               " of the file and its animation chains are not read: the objects they would move stay still.";
    }
    // All animations were read, but the number of chains was not, so no range can be given.
    if (!rk.m_bChainsCounted)
    {
        return Zt_String("Its animation chains are not read: starting them does nothing.");
    }
    if (rk.m_uiChain < rk.m_uiChains)
    {
        const bool bOne = rk.m_uiChain + 1 == rk.m_uiChains;
        return Range("Animation chain", "Animation chains", rk.m_uiChain + 1, rk.m_uiChains) +
               (bOne ? " of the file is not read: starting it does nothing."
                     : " of the file are not read: starting them does nothing.");
    }
    // Left for a failure after the last chain, for instance at the closing tag.
    return Zt_String("Its animations and chains are read.");
}

void CGUIAnimationHandler::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Cleared first, so that a failure before the counts are known is not described with the
    // numbers of an earlier file.
    m_kProgress = ReadProgress_t();
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    rkReader.DeleteCommentTag("Animations");
    const Zt_String kVersion = rkReader.UnknownVersion(
        "CGUIAnimationHandler::ReadAnimationsFromFile:", rkReader.ReadStreamingFileHeader(),
        static_cast<unsigned int>(ciFileVersion));
    if (!kVersion.IsEmpty())
    {
        ReportOnce(kVersion);
    }
    Zt_String kCountLine;
    const unsigned int uiCount =
        rkReader.EntriesToRead({"CGUIAnimationHandler::ReadAnimationsFromFile:", nullptr, "AnimationCount",
                                nullptr, "animation", "AnimationChainCount"},
                               rkReader.ReadInt("AnimationCount"), &kCountLine);
    if (!kCountLine.IsEmpty())
    {
        ReportOnce(kCountLine);
    }
    m_kProgress.m_bCounted = true;
    m_kProgress.m_uiAnimations = uiCount;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // Set before loading, so that an exception leaves the index at the animation that failed.
        m_kProgress.m_uiAnimation = i;
        CGUIAnimation* pkAnimation = rkFactories.LoadAnimationFromStream();
        if (pkAnimation != nullptr)
        {
            AddAnimationInternal(pkAnimation);
        }
    }
    // Index equal to count marks the animations as complete, which is what NotRead tests. An empty
    // file gets there with 0 and 0.
    m_kProgress.m_uiAnimation = uiCount;
    // After the animations, which chains look up by ID.
    kCountLine = Zt_String();
    const unsigned int uiChainCount =
        rkReader.EntriesToRead({"CGUIAnimationHandler::ReadAnimationsFromFile:", nullptr,
                                "AnimationChainCount", "AnimationChain", "animation chain"},
                               rkReader.ReadInt("AnimationChainCount"), &kCountLine);
    if (!kCountLine.IsEmpty())
    {
        ReportOnce(kCountLine);
    }
    m_kProgress.m_bChainsCounted = true;
    m_kProgress.m_uiChains = uiChainCount;
    for (unsigned int i = 0; i < uiChainCount; ++i)
    {
        m_kProgress.m_uiChain = i;
        // The pointer is not stored here because the constructor registers the chain. If reading
        // it throws, the chain is still owned by the handler and goes with the others.
        CGUIAnimationChain* pkChain = new CGUIAnimationChain();
        pkChain->ReadFromStream();
    }
    m_kProgress.m_uiChain = uiChainCount;
    rkReader.DeleteCommentTag("/Animations");
}

// Returns false without creating a file when there is nothing to write. A failure is thrown as an
// exception, so false does not mean an error.
bool CGUIAnimationHandler::WriteAnimationsToFile(const Zt_String& kName)
{
    if (m_kAnimations.GetQuantity() == 0 && m_kChains.GetQuantity() == 0)
    {
        return false;
    }
    const Zt_String kCannotWrite =
        Zt_String("CGUIAnimationHandler::WriteAnimationsToFile: Could not write animations file '") + kName +
        "'.\n";
    Zt_PlatformFile* pkFile =
        CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kName, Zt_File::cuiModeWrite);
    // A file object may come back without being open, which its mode of 0 shows. It is deleted
    // here too; deleting null does nothing.
    if (pkFile == nullptr || pkFile->GetMode() == 0)
    {
        LogError(Zt_String("CGUIAnimationHandler::WriteAnimationsToFile: Could not open file '") + kName +
                 "'.\n");
        LogError(kCannotWrite);
        delete pkFile;
        throw CGUIException();
    }

    // Stays null if the writer can't be had, so that the clean-up below knows whether there is one
    // to detach.
    CGUIStreamWriter* pkWriter = nullptr;
    bool bWritten = false;
    try
    {
        pkWriter = &CGUIStreamWriter::GetInstance();
        pkWriter->SetStreamingFile(pkFile);
        WriteToStream();
        // A short write must not pass for a saved file.
        bWritten = !pkWriter->HasWriteFailed();
    }
    catch (...)
    {
    }
    if (pkWriter != nullptr)
    {
        // The writer is shared and outlives this call, so it must drop the file before the file is
        // deleted.
        pkWriter->SetStreamingFile(nullptr);
    }
    delete pkFile;
    // An exception caught above and a short write both end here, with the file already closed. The
    // caller gets one kind of exception for either.
    if (!bWritten)
    {
        LogError(kCannotWrite);
        throw CGUIException();
    }
    return true;
}

// Each count stands before its elements, because ReadFromStream has to know how many to load. Tags
// and fields must stay in the order that function expects.
void CGUIAnimationHandler::WriteToStream()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("Animations");
    rkWriter.WriteStreamingFileHeader(ciFileVersion);
    rkWriter.WriteInt(static_cast<int>(m_kAnimations.GetQuantity()), "AnimationCount");
    for (Zt_TIterator<CGUIAnimation*> kIt = m_kAnimations.GetList().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        rkWriter.WriteAnimationToFile(*kIt);
    }
    rkWriter.WriteInt(static_cast<int>(m_kChains.GetQuantity()), "AnimationChainCount");
    for (Zt_TIterator<CGUIAnimationChain*> kIt = m_kChains.GetList().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        (*kIt)->WriteToStream(true);
    }
    rkWriter.WriteCommentTag("/Animations");
}

void NUpperLayer::CreateAnimationHandler()
{
    CGUIAnimationHandler::CreateInstance();
}

// Placed where the class is complete, as the destructor can run properly only then. Null is
// allowed and does nothing.
void NUpperLayer::Delete(CGUIAnimationHandler* pkHandler)
{
    delete pkHandler;
}

void NUpperLayer::NotifyOfDestruction(CGUIAnimationHandler& rkHandler, CGUIObject* pkObject)
{
    rkHandler.NotifyOfDestruction(pkObject);
}
