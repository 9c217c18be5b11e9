#include "decoders/Ruzo_Decoder.h"

#include <cstring>

namespace
{
// Per thread: the entry points hold the decoder lock, but the caller reads the reason after it.
thread_local char s_acRefusal[200];
} // namespace

bool Ruzo_Refuse(const char* reason)
{
    if (s_acRefusal[0] == '\0' && reason != nullptr)
    {
        std::strncpy(s_acRefusal, reason, sizeof(s_acRefusal) - 1);
        s_acRefusal[sizeof(s_acRefusal) - 1] = '\0';
    }
    return false;
}

void Ruzo_ClearRefusal()
{
    s_acRefusal[0] = '\0';
}

const char* Ruzo::GetRefusal()
{
    return s_acRefusal;
}

Ruzo_Decoder::Ruzo_Decoder() : m_pkFile(nullptr) {}

Ruzo_Decoder::~Ruzo_Decoder() {}

void Ruzo_Decoder::Release() {}

bool Ruzo_Decoder::HasAlpha()
{
    return false;
}

bool Ruzo_Decoder::AttachColorsAndAlphaMaskToBitmap(Vorb_Screen*, Ruzo_Bitmap*)
{
    return false;
}
