#pragma once

// Builds objects and dialogs from streams through the registered factories.
class CGUIFactoryManager
{
public:
    CGUIFactoryManager();
    virtual ~CGUIFactoryManager();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUIFactoryManager(const CGUIFactoryManager&) = delete;
    CGUIFactoryManager& operator=(const CGUIFactoryManager&) = delete;
};
