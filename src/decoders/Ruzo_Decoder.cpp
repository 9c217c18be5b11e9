#include "decoders/Ruzo_Decoder.h"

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
