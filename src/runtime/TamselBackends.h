#pragma once

#include "zt/Zt_String.h"

class CGfxEnv;

// The only place that names the graphics and font back ends and the screenshot
// writer. Each part compiles in once its class is in the tree; until then the
// call fails the way a back end that cannot start fails.
namespace NTamsel
{
// Creates and registers the graphics wrapper for the environment; throws
// CGUIException when there is none to create.
void CreateGraphicsWrapper(CGfxEnv* pkEnv);
// Creates and registers the font wrapper; throws CGUIException when there is none.
void CreateFontWrapper(const unsigned int& uiCacheBytes, const unsigned int& uiMaxFaces,
                       const unsigned int& uiMaxSizes);
// Writes the whole interface to "<name>_<first free number>.bmp"; false when this
// build cannot.
bool CreateScreenshot(const Zt_String& kName);
} // namespace NTamsel
