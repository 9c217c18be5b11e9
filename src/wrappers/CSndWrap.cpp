/*
 * Starts the slot count at the built-in sounds; the component manager handles deletion.
 */
#include "wrappers/CSndWrap.h"

#include "core/CGUIComponentManager.h"

CSndWrap::CSndWrap() : m_iNOFSounds(static_cast<int>(cuiNOFSoundResources)) {}

CSndWrap::~CSndWrap() {}

void CSndWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteSndWrap();
}
