#pragma once

// The resource tables: file paths and request counts of images, fonts, sounds,
// general resources and colours by ID.
class CGUIResourceManager
{
public:
    CGUIResourceManager();
    ~CGUIResourceManager();

    static void CreateInstance();
    static void DeleteInstance();

    // Releases everything the manager holds, the general resource manager included.
    void DeInit();

private:
    CGUIResourceManager(const CGUIResourceManager&) = delete;
    CGUIResourceManager& operator=(const CGUIResourceManager&) = delete;
};
