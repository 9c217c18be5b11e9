#include "core/CGUIFactoryManager.h"

#include "core/CGUIBehaviourDecorator.h"
#include "core/CGUICommand.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactory.h"
#include "core/CGUILayouter.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUITrace.h"
#include "zt/CGUIException.h"

namespace
{
void LogError(const Zt_String& kMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("ERROR: "), kMessage);
}
} // namespace

CGUIFactoryManager::CGUIFactoryManager() : m_bSkipMode(false), m_eStreamingMode(FILETYPE_XML) {}

CGUIFactoryManager::~CGUIFactoryManager()
{
    for (Zt_TIterator<FactoryEntry> kIt = m_kFactories.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_bDeleteAtEnd)
        {
            delete kIt->m_pkFactory;
        }
    }
    m_kFactories.RemoveAll();
}

void CGUIFactoryManager::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasFactoryManager())
    {
        rkRegistry.SetFactoryManager(new CGUIFactoryManager());
    }
}

void CGUIFactoryManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
}

void CGUIFactoryManager::AddUserFactory(CGUIFactory* pkFactory, const bool& bDeleteAtEnd)
{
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

bool CGUIFactoryManager::SkipWholeObject(const Zt_String& kTag, const Zt_String& kID)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiLine = rkReader.GetLineNumber();
    const Zt_String kClosing = Zt_String("/") + kTag;
    // The end of the data ends the skip with the reader's exception.
    for (unsigned int uiDepth = 1; uiDepth != 0;)
    {
        rkReader.DeleteCommentTag("");
        if (rkReader.GetLastTagRead() == kTag)
        {
            ++uiDepth;
        }
        else if (rkReader.GetLastTagRead() == kClosing)
        {
            --uiDepth;
        }
    }
    LogError(
        Zt_String("CGUIFactoryManager::LoadDialogFromStream: skipped corrupted data beginning at line ") +
        Zt_String(uiLine) + " ID: " + kID + " Tag: " + kTag + "\n");
    return true;
}

CGUIObject* CGUIFactoryManager::LoadDialogFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIObject* pkObject = nullptr;
    try
    {
        rkReader.DeleteCommentTag("");
        const Zt_String kTag = rkReader.GetLastTagRead();
        const int iID = rkReader.ReadInt(CGUIObject::XMLTAG_CONTROLCLASSID);

        if (iID != 0)
        {
            for (Zt_TIterator<FactoryEntry> kIt = m_kFactories.GetBegin();
                 kIt.IsInsideList() && pkObject == nullptr; ++kIt)
            {
                try
                {
                    pkObject = kIt->m_pkFactory->CreateControl(ControlClassID_t(iID));
                }
                catch (...)
                {
                    LogError(Zt_String("CGUIFactoryManager::LoadDialogFromStream: Can not construct control. "
                                       "ControlID ") +
                             Zt_String(iID) + ". ID is valid, but call to CreateControl failed.\n");
                    throw CGUIException();
                }
            }
        }

        if (pkObject != nullptr)
        {
            bool bStreamingFailed = false;
            try
            {
                pkObject->ReadFromStream();
            }
            catch (CGUIStreamingException&)
            {
                bStreamingFailed = true;
            }
            catch (...)
            {
            }
            if (!bStreamingFailed)
            {
                rkReader.DeleteCommentTag("");
                return pkObject;
            }
        }

        if (m_bSkipMode && !kTag.IsEmpty())
        {
            SkipWholeObject(kTag, Zt_String(iID));
            return pkObject;
        }
        CheckNofFactoryEntries();
        LogError(Zt_String("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID ") + Zt_String(iID) +
                 " on Element '" + kTag + "'.\n");
        // No exception carries the partly read object on, and nothing else refers to it.
        delete pkObject;
        pkObject = nullptr;
        throw CGUIStreamingControlException(Zt_String(), rkReader.GetLineNumber(), Zt_String(), Zt_String(),
                                            nullptr);
    }
    catch (CGUIStreamingControlException&)
    {
        throw;
    }
    catch (CGUIStreamingException& rkException)
    {
        throw CGUIStreamingControlException(rkException.GetFileName(), rkException.GetLine(),
                                            rkException.GetExpectedTag(), rkException.GetReadTag(), pkObject);
    }
    catch (...)
    {
        delete pkObject;
        LogError(Zt_String(
            "CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming file.\n"));
        throw;
    }
}

template <class Object_t, class Create_t>
Object_t* CGUIFactoryManager::LoadOptionalObject(const char* pcIDTag, Create_t kCreate,
                                                 const char* pcInvalidText, const char* pcFailureText,
                                                 int (*pfMapID)(int))
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    Object_t* pkObject = nullptr;
    try
    {
        rkReader.DeleteCommentTag("");
        const Zt_String kTag = rkReader.GetLastTagRead();
        int iID = rkReader.ReadInt(pcIDTag);
        if (pfMapID != nullptr)
        {
            iID = pfMapID(iID);
        }
        if (iID == 0)
        {
            // The placeholder of a missing object.
            rkReader.DeleteCommentTag("");
            return nullptr;
        }
        for (Zt_TIterator<FactoryEntry> kIt = m_kFactories.GetBegin();
             kIt.IsInsideList() && pkObject == nullptr; ++kIt)
        {
            pkObject = kCreate(kIt->m_pkFactory, iID);
        }
        if (pkObject != nullptr)
        {
            bool bFailed = false;
            try
            {
                pkObject->ReadFromStream();
            }
            catch (...)
            {
                bFailed = true;
            }
            if (!bFailed)
            {
                rkReader.DeleteCommentTag("");
                return pkObject;
            }
        }
        if (m_bSkipMode && !kTag.IsEmpty())
        {
            SkipWholeObject(kTag, Zt_String(iID));
            return pkObject;
        }
        CheckNofFactoryEntries();
        LogError(Zt_String(pcInvalidText) + Zt_String(iID) + ".\n");
        throw CGUIStreamingException(Zt_String(), rkReader.GetLineNumber(), Zt_String(), Zt_String());
    }
    catch (...)
    {
        delete pkObject;
        LogError(Zt_String(pcFailureText));
        throw;
    }
}

CGUILayouter* CGUIFactoryManager::LoadLayouterFromStream()
{
    return LoadOptionalObject<CGUILayouter>(
        CGUILayouter::XMLTAG_LAYOUTERCLASSID,
        [](CGUIFactory* pkFactory, int iID) { return pkFactory->CreateLayouter(LayouterClassID_t(iID)); },
        "CGUIFactoryManager::LoadLayouterFromStream: Invalid layouter ID ",
        "CGUIFactoryManager::LoadLayouterFromStream: Could not load layouter from streaming file.\n");
}

CGUIBehaviourDecorator* CGUIFactoryManager::LoadBehaviourFromStream()
{
    return LoadOptionalObject<CGUIBehaviourDecorator>(
        CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID,
        [](CGUIFactory* pkFactory, int iID) { return pkFactory->CreateBehaviour(BehaviourClassID_t(iID)); },
        "CGUIFactoryManager::LoadBehaviourFromStream: Invalid behaviour ID ",
        "CGUIFactoryManager::LoadBehaviourFromStream: Could not load behaviour from streaming file.\n");
}

NSmartPtr::SharedPtr<CGUICommand> CGUIFactoryManager::LoadCommandFromStream()
{
    // 10002 is the API-call command's ID in older files.
    CGUICommand* pkCommand = LoadOptionalObject<CGUICommand>(
        CGUICommand::XMLTAG_COMMANDCLASSID,
        [](CGUIFactory* pkFactory, int iID) { return pkFactory->CreateCommand(CommandClassID_t(iID)); },
        "CGUIFactoryManager::LoadCommandFromStream: Invalid command ID ",
        "CGUIFactoryManager::LoadCommandFromStream: Could not load command from streaming file.\n",
        [](int iID) { return iID == 10002 ? -11 : iID; });
    return NSmartPtr::SharedPtr<CGUICommand>(pkCommand);
}
