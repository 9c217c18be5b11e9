#pragma once

#include "decoders/Ruzo.h"

// Empty root of the decoders.
class Vorb_Base
{
};

// One image file format. Init probes a file and keeps its header until Release; the other queries
// refer to the image last accepted.
class Ruzo_Decoder : public Vorb_Base
{
public:
    Ruzo_Decoder();
    virtual ~Ruzo_Decoder();

    // Reads the header from the file's current position (the registry rewinds it first).
    virtual bool Init(Zt_File* file) = 0;
    virtual void Release();
    virtual unsigned GetWidth() = 0;
    virtual unsigned GetHeight() = 0;
    virtual unsigned GetColorBits() = 0;
    virtual bool HasAlpha();
    // Writes the image into a 32-bit bitmap at least as large, at the bitmap's pitch.
    virtual bool Load(Vorb_Bitmap* bitmap) = 0;
    virtual Ruzo::DecoderType GetDecoderType() = 0;
    // Builds the bitmaps straight over the file's data; only formats stored ready to draw can.
    virtual bool AttachColorsAndAlphaMaskToBitmap(Vorb_Screen* screen, Ruzo_Bitmap* bitmap);

protected:
    Zt_File* m_pkFile;

private:
    Ruzo_Decoder(const Ruzo_Decoder&) = delete;
    Ruzo_Decoder& operator=(const Ruzo_Decoder&) = delete;
};

// Records why a file of the caller's own format is refused, for Ruzo::GetRefusal; the first reason
// of a probe or load wins, later ones only follow from it. A decoder calls it only once it knows
// the file is meant for it, so another format's reason is never overwritten. Returns false.
bool Ruzo_Refuse(const char* reason);
// Starts a new probe or load with no reason recorded.
void Ruzo_ClearRefusal();
