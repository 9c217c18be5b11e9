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

    // File naming of the list, property and data pool readers.
    void SetPredictResourceFileExtension(const bool& bPredict) { m_bPredictResourceFileExtension = bPredict; }
    bool GetPredictResourceFileExtension() const { return m_bPredictResourceFileExtension; }
    void SetAddResourceFilePrefix(const bool& bAdd) { m_bAddResourceFilePrefix = bAdd; }
    bool GetAddResourceFilePrefix() const { return m_bAddResourceFilePrefix; }

private:
    CGUIResourceManager(const CGUIResourceManager&) = delete;
    CGUIResourceManager& operator=(const CGUIResourceManager&) = delete;

    bool m_bPredictResourceFileExtension = false;
    bool m_bAddResourceFilePrefix = false;
};
