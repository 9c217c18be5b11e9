#pragma once

#include "zt/Zt_String.h"

class CGUIObject;

// Where a block that names an object or a file was read, for the lines it writes when it acts
// later; empty for one made in code.
struct ReadAt_t
{
    // " Object ID 5 (control ID -6 on Element 'GUIButton') names it in a load-dialog command."
    Zt_String m_kObject;
    // " (file 'D.xml', line 30)"
    Zt_String m_kPlace;
    // The object whose block held it: compared, never followed, as it may be gone.
    const CGUIObject* m_pkHolder = nullptr;
    // Its holder has left the tree since it was read: what it names went with its page.
    bool HolderGone() const;
};
