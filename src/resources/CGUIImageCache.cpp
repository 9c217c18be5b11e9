#include "resources/CGUIImageCache.h"

CGUIImageCache* CGUIImageCache::ms_pInstance = nullptr;

CGUIImageCache::~CGUIImageCache() {}
