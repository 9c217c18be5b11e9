#include "core/CGUI.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIConnectionHandler.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUITrace.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"

#include <cassert>
#include <cstdlib>

CGUI* CGUI::ms_pkInstance = nullptr;
std::atomic<bool> CGUI::ms_bRunning(false);

CGUI::CGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
           const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, fX, fY, fWidth, fHeight, eID), m_uiBestDistance(0xFFFFFFFFu),
      m_pkBestCandidate(nullptr), m_uiMinDistance(0)
{
    Init();
}

CGUI::CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, kRect, eID), m_uiBestDistance(0xFFFFFFFFu), m_pkBestCandidate(nullptr),
      m_uiMinDistance(0)
{
    Init();
}

void CGUI::Init()
{
    if (ms_pkInstance != nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "), Zt_String("Trying to create a second instance of CGUI!\n"));
        throw CGUIException();
    }
    ms_pkFocusTerminatingObj = nullptr;
    ms_pkFirstRequestedObj = nullptr;
    ms_bRunning = false;
    CGUIDataPool::Init();
    ms_pkInstance = this;
}

CGUI::~CGUI()
{
    // A refused second root never became the instance and shuts nothing down.
    if (ms_pkInstance != this)
    {
        return;
    }
    RemoveAllChildren();
    ms_pkInstance = nullptr;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxWrap())
    {
        rkRegistry.GetGfxWrap().DeInit();
    }
    rkRegistry.GetResourceManager().DeInit();
    rkRegistry.GetResourceFileHandler().DeInit();
    CGUIConnectionHandler::DeleteInstance();
    CGUIDataPool::DeInit();
    rkRegistry.DeleteInstances();
}

CGUI& CGUI::GetInstance()
{
    assert(ms_pkInstance != nullptr);
    if (ms_pkInstance == nullptr)
    {
        std::abort();
    }
    return *ms_pkInstance;
}

bool CGUI::FocusAny()
{
    if (CGUICompositeObject::FocusAny())
    {
        return true;
    }
    CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    return false;
}

void CGUI::SetBestCandidate(CGUIObject* pkCandidate, unsigned int uiDistance)
{
    m_pkBestCandidate = pkCandidate;
    m_uiBestDistance = uiDistance;
}

bool CGUI::IsRefusedCandidate(const CGUIObject* pkObject) const
{
    return m_kRefusedCandidates.GetFind(const_cast<CGUIObject*>(pkObject)).GetNode() != nullptr;
}

void CGUI::ResetFourWaySearch()
{
    m_uiBestDistance = 0xFFFFFFFFu;
    m_pkBestCandidate = nullptr;
    m_uiMinDistance = 0;
    m_kRefusedCandidates.RemoveAll();
}

ObjectHandle_t CGUI::GetNeighborID(const CGUIObject* pkObject, CGUIObject::FourWayFocus_t eDirection) const
{
    switch (eDirection)
    {
    case FOURWAY_LEFT:
        return pkObject->GetNeighborLeft();
    case FOURWAY_RIGHT:
        return pkObject->GetNeighborRight();
    case FOURWAY_UP:
        return pkObject->GetNeighborTop();
    case FOURWAY_DOWN:
        return pkObject->GetNeighborBottom();
    }
    return ObjectHandle_t(0);
}

void CGUI::FourWayFocusNext(CGUIObject::FourWayFocus_t eDirection)
{
    ResetFourWaySearch();
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    CGUIObject* pkFocussed = rkHandler.GetFocussedObject();
    if (pkFocussed == nullptr)
    {
        return;
    }

    // Explicit neighbours first; a refusing target passes on to its own neighbour.
    // A ring of refusing neighbours ends the chain like a missing neighbour does,
    // instead of going round for ever.
    Zt_TListDoubleLinked<CGUIObject*> kVisited;
    for (CGUIObject* pkTarget = GetObjectByID(GetNeighborID(pkFocussed, eDirection), false);
         pkTarget != nullptr && kVisited.GetFind(pkTarget).GetNode() == nullptr;
         pkTarget = GetObjectByID(GetNeighborID(pkTarget, eDirection), false))
    {
        if (pkTarget == pkFocussed || pkTarget->RequestFocus())
        {
            return;
        }
        kVisited.AddAtEnd(pkTarget);
    }

    CGUIObject* pkArea = nullptr;
    for (CGUIObject* pkObject = pkFocussed; pkObject != nullptr && pkArea == nullptr;
         pkObject = pkObject->GetParent())
    {
        if (pkObject->IsFocusBoundary())
        {
            pkArea = pkObject;
        }
    }
    if (pkArea != nullptr)
    {
        pkArea->FourWayNext(eDirection);
    }
    else
    {
        FourWayNext(eDirection);
    }

    while (m_pkBestCandidate != nullptr)
    {
        if (m_pkBestCandidate->RequestFocus())
        {
            return;
        }
        m_kRefusedCandidates.Add(m_pkBestCandidate);
        m_uiMinDistance = m_uiBestDistance;
        m_uiBestDistance = 0xFFFFFFFFu;
        m_pkBestCandidate = nullptr;
        FourWayNext(eDirection);
    }
}
