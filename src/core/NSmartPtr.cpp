/*
 * Drops one reference, deleting the object with the last.
 */
#include "core/NSmartPtr.h"

void NSmartPtr::RefCounted::Release()
{
    // Tests the decrement's own result, since rereading the count could race.
    if (Zt_Atomic_gcc::decrement(&m_iRefCount) == 0)
    {
        delete this;
    }
}
