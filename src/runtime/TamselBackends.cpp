/*
 * Chooses the graphics, font and screenshot back ends at compile time, by whether their headers
 * can be found. A back end that is absent makes its creation function throw, while an absent
 * screenshot writer costs just a warning and a false result.
 */
#include "runtime/TamselBackends.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "zt/CGUIException.h"

#if __has_include("wrappers/vorb/CGfxWrapVorb.h")
#include "wrappers/vorb/CGfxWrapVorb.h"
// Decided when this file is compiled: a header added later has no effect until it is compiled
// again, and a header found here also needs its class at link time.
#define TAMSEL_HAS_GRAPHICS_WRAPPER 1
#endif
#if __has_include("wrappers/freetype/CFntWrapFreeType.h")
#include "wrappers/freetype/CFntWrapFreeType.h"
#define TAMSEL_HAS_FONT_WRAPPER 1
#endif
#if __has_include("wrappers/CGUIBitmapWriter.h")
#include "wrappers/CGUIBitmapWriter.h"
#define TAMSEL_HAS_BITMAP_WRAPPER 1
#endif

namespace NTamsel
{
void CreateGraphicsWrapper(CGfxEnv* pkEnv)
{
#ifdef TAMSEL_HAS_GRAPHICS_WRAPPER
    CGfxWrapVorb::CreateInstance(pkEnv);
#else
    (void)pkEnv;
    throw CGUIException();
#endif
}

void CreateFontWrapper(const unsigned int& uiCacheBytes, const unsigned int& uiMaxFaces,
                       const unsigned int& uiMaxSizes)
{
#ifdef TAMSEL_HAS_FONT_WRAPPER
    CFntWrapFreeType::CreateInstance(uiCacheBytes, uiMaxFaces, uiMaxSizes);
#else
    (void)uiCacheBytes;
    (void)uiMaxFaces;
    (void)uiMaxSizes;
    throw CGUIException();
#endif
}

bool CreateScreenshot(const Zt_String& kName)
{
#ifdef TAMSEL_HAS_BITMAP_WRAPPER
    CGUIBitmapWriter::CreateScreenshot(kName);
    // True means that the writer ran and returned without throwing.
    return true;
#else
    (void)kName;
    CGUIComponentManager::GetInstance().GetTrace().Log(
        Zt_String("WARNING: "), Zt_String("Screenshots are not available in this build.\n"));
    return false;
#endif
}
} // namespace NTamsel
