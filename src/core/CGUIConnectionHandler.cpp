/*
 * Keeps a list of device pointers and walks it to call Process on the entries. Null is logged and
 * turned away when adding, so the walk does not test the device pointer itself.
 */
#include "core/CGUIConnectionHandler.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"

CGUIConnectionHandler::CGUIConnectionHandler() {}

CGUIConnectionHandler::~CGUIConnectionHandler() {}

TAMSEL_REGISTRY_SERVICE(CGUIConnectionHandler, ConnectionHandler)

void CGUIConnectionHandler::AddConnection(ComDevice* pkDevice)
{
    if (pkDevice == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "), Zt_String("CGUIConnectionHandler::AddConnection: adding NULL-pointer.\n"));
        return;
    }
    // No check for duplicates: a device added twice has two entries, and one removal still leaves
    // it registered.
    m_kConnections.Add(pkDevice);
}

void CGUIConnectionHandler::RemoveConnection(ComDevice* pkDevice)
{
    if (pkDevice == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "),
            Zt_String("CGUIConnectionHandler::RemoveConnection: removing NULL-pointer.\n"));
        return;
    }
    m_kConnections.Remove(pkDevice);
}

void CGUIConnectionHandler::ProcessConnections()
{
    // A device may add or remove connections during its turn.
    for (Zt_TSafeIterator<ComDevice*> kIt = m_kConnections.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        // The node is tested before the iterator is dereferenced, since being inside the list does
        // not by itself promise a node.
        if (kIt.GetNode() != nullptr)
        {
            (*kIt)->Process();
        }
    }
}
