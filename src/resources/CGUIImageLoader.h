#pragma once

// Decodes image files through its registered decoders; exists only when asked for.
class CGUIImageLoader
{
public:
    CGUIImageLoader();
    virtual ~CGUIImageLoader();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUIImageLoader(const CGUIImageLoader&) = delete;
    CGUIImageLoader& operator=(const CGUIImageLoader&) = delete;
};
