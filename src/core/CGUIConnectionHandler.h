#pragma once

#include "zt/Zt_TListDoubleLinked.h"

// A communication device that wants a regular turn on the GUI thread.
class ComDevice
{
public:
    virtual ~ComDevice() {}

    // One processing step; the connection handler ignores the result.
    virtual bool Process() = 0;
};

// Gives the registered communication devices a turn on every pass of the main loop.
// The devices are not owned: remove a device before destroying it. GUI thread only.
class CGUIConnectionHandler
{
public:
    CGUIConnectionHandler();
    virtual ~CGUIConnectionHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    // Inserts at the front; the same device may be added more than once.
    void AddConnection(ComDevice* pkDevice);
    // Removes the first entry holding the device.
    void RemoveConnection(ComDevice* pkDevice);
    // Exceptions from a device are left to the caller.
    void ProcessConnections();

private:
    CGUIConnectionHandler(const CGUIConnectionHandler&) = delete;
    CGUIConnectionHandler& operator=(const CGUIConnectionHandler&) = delete;

    Zt_TListDoubleLinked<ComDevice*> m_kConnections;
};
