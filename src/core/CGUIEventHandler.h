#pragma once

// Turns input events into calls of the behaviour interface on the object tree.
class CGUIEventHandler
{
public:
    CGUIEventHandler();
    virtual ~CGUIEventHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUIEventHandler(const CGUIEventHandler&) = delete;
    CGUIEventHandler& operator=(const CGUIEventHandler&) = delete;
};
