#include "wrappers/CSndWrap.h"

#include "core/CGUIComponentManager.h"

namespace
{
// Only the dummy sound 0.
const int ciNOFSoundResources = 1;
} // namespace

CSndWrap::CSndWrap() : m_iNOFSounds(ciNOFSoundResources) {}

CSndWrap::~CSndWrap() {}

void CSndWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteSndWrap();
}
