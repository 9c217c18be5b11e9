#pragma once

#include "resources/CGUICommonEnums.h"
#include "core/ResourceIDs.h"
#include "wrappers/CGfxEnv.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"

namespace NTamsel
{
// A whole number of 32 bits, with optional leading blanks and sign and nothing after its
// digits; false, leaving riValue alone, for anything else.
bool ParseWholeNumber(const Zt_String& kText, int& riValue);

// The runtime's configuration file: screen, display layers, resource files, the
// stream format of the description files and the profiler. Read once at start-up
// with the XML reader, whatever format it selects for the interface itself.
class Configurator
{
public:
    // The newest file version this reader understands.
    static constexpr int ciNewestVersion = 6;

    Configurator();
    ~Configurator();

    // True for an empty name (defaults stay) or a file read completely; false when
    // the file cannot be opened. A later version or a broken file throws
    // CGUIStreamingException after logging; what was read before stays stored.
    bool LoadConfiguration(const Zt_String& kFileName);

    unsigned int GetVersion() const { return static_cast<unsigned int>(m_iVersion); }
    int GetScreenWidth() const { return m_iScreenWidth; }
    int GetScreenHeight() const { return m_iScreenHeight; }
    // Where the width and the height are set: the file in quotes and its line; empty before a
    // file is read.
    const Zt_String& GetScreenWidthPlace() const { return m_akScreenSizePlaces[0]; }
    const Zt_String& GetScreenHeightPlace() const { return m_akScreenSizePlaces[1]; }
    bool IsWindowResizable() const { return m_bResizable; }

    unsigned int GetLayerCount() const { return m_kLayers.GetQuantity(); }
    // Logs and throws CGUIException for an index beyond the layers.
    LayerConfiguration_t& GetLayerConfig(const unsigned int& uiIndex);

    const Zt_String& GetResourcePathPrefix() const { return m_kResourcePathPrefix; }
    const Zt_String& GetAnimationsFileName() const { return m_kAnimationsFileName; }
    const Zt_String& GetImageFileName() const { return m_kImageFileName; }
    const Zt_String& GetFontFileName() const { return m_kFontFileName; }
    const Zt_String& GetSoundFileName() const { return m_kSoundFileName; }
    const Zt_String& GetGenResFileName() const { return m_kGenResFileName; }
    const Zt_String& GetDataPoolFileName() const { return m_kDataPoolFileName; }
    const Zt_String& GetPropertyFileName() const { return m_kPropertyFileName; }
    const Zt_String& GetLanguageFileName() const { return m_kLanguageFileName; }
    // The lists the configuration names, in file order.
    enum List_t
    {
        LIST_ANIMATIONS,
        LIST_IMAGES,
        LIST_FONTS,
        LIST_SOUNDS,
        LIST_GENERAL_RESOURCES,
        LIST_DATA_POOL,
        LIST_PROPERTIES,
        LIST_LANGUAGE,
        LIST_COUNT
    };
    // Where the list is named, as a sentence to end the line of a file that cannot be read: the
    // configuration file and its line; empty before a file is read.
    const Zt_String& GetNamedAt(List_t eList) const { return m_akNamedAt[eList]; }
    Zt_String GetDialogFileName() const { return m_kDialogFileName; }

    bool IsBackgroundEnabled() const { return m_bBackgroundEnabled; }
    unsigned int GetBackgroundColor() const { return m_uiBackgroundColor; }
    int GetStreamingMode() const { return m_iStreamingMode; }
    // Empty when the streaming mode is 0 (XML) or 1 (binary); else the error line that names
    // the setting, the file and its line: no description file can be read in another mode.
    const Zt_String& GetStreamingModeFault() const { return m_kStreamingModeFault; }
    // Empty unless the resource path prefix names no folder and no resource file is given; else
    // the error line that names the setting, the file, its line and the folder: no file would be found.
    const Zt_String& GetResourcePathFault() const { return m_kResourcePathFault; }

    bool IsProfilingActive() const { return m_bProfilingActive; }
    unsigned int GetMemoryAvailable() const { return m_uiMemoryAvailable; }
    unsigned int GetMemoryUsageWarning() const { return m_uiMemoryUsageWarning; }
    unsigned int GetMemoryUsageAlert() const { return m_uiMemoryUsageAlert; }
    FontResource_t GetProfilingFont() const { return m_eProfilingFont; }
    // " (file 'TamselConfig.xml', line 36)": where the profiler's font is named, empty when it is not.
    const Zt_String& GetProfilingFontAt() const { return m_kProfilingFontAt; }

    // Kept for the file's sake; the runtime always builds the same wrappers.
    unsigned int GetGfxWrap() const { return m_uiGfxWrap; }
    unsigned int GetFntWrap() const { return m_uiFntWrap; }
    unsigned int GetFTCacheSize() const { return m_uiFTCacheSize; }
    unsigned int GetFTMaxFaces() const { return m_uiFTMaxFaces; }

private:
    Configurator(const Configurator&) = delete;
    Configurator& operator=(const Configurator&) = delete;

    // Everything after "FileVersion", in file order.
    void ReadBody(const Zt_String& kFileName);
    void ReadLayer(const Zt_String& kFileName);

    int m_iVersion;
    int m_iScreenWidth;
    int m_iScreenHeight;
    Zt_String m_akScreenSizePlaces[2];
    bool m_bResizable;
    Zt_String m_kResourcePathPrefix;
    Zt_String m_kAnimationsFileName;
    Zt_String m_kImageFileName;
    Zt_String m_kFontFileName;
    Zt_String m_kSoundFileName;
    Zt_String m_kGenResFileName;
    Zt_String m_kDataPoolFileName;
    Zt_String m_kPropertyFileName;
    Zt_String m_kLanguageFileName;
    Zt_String m_akNamedAt[LIST_COUNT];
    bool m_bBackgroundEnabled;
    unsigned int m_uiBackgroundColor;
    Zt_String m_kDialogFileName;
    int m_iStreamingMode;
    bool m_bProfilingActive;
    unsigned int m_uiMemoryAvailable;
    unsigned int m_uiMemoryUsageWarning;
    unsigned int m_uiMemoryUsageAlert;
    FontResource_t m_eProfilingFont;
    Zt_String m_kProfilingFontAt;
    unsigned int m_uiGfxWrap;
    unsigned int m_uiFntWrap;
    unsigned int m_uiFTCacheSize;
    unsigned int m_uiFTMaxFaces;
    Zt_TArray<LayerConfiguration_t> m_kLayers;
    // The error line of the first value that cannot be used; the file is refused after reading.
    Zt_String m_kInvalidValue;
    Zt_String m_kStreamingModeFault;
    Zt_String m_kResourcePathFault;
};
} // namespace NTamsel
