#pragma once

// Opens files by name from disk, resource container files or memory.
class CGUIResourceFileHandler
{
public:
    CGUIResourceFileHandler();
    virtual ~CGUIResourceFileHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUIResourceFileHandler(const CGUIResourceFileHandler&) = delete;
    CGUIResourceFileHandler& operator=(const CGUIResourceFileHandler&) = delete;
};
