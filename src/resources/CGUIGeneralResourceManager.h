#pragma once

// Holds the loaded general resources by ID.
class CGUIGeneralResourceManager
{
public:
    CGUIGeneralResourceManager();
    virtual ~CGUIGeneralResourceManager();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUIGeneralResourceManager(const CGUIGeneralResourceManager&) = delete;
    CGUIGeneralResourceManager& operator=(const CGUIGeneralResourceManager&) = delete;
};
