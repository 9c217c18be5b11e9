#pragma once

#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"

class CGUIImageData;
class CGUIImageDecoder;

// Decodes image files through its registered decoders, the most successful first; exists
// only when asked for.
class CGUIImageLoader
{
public:
    // Copied as it is in the list.
    struct ImageDecoderEntry_t
    {
        CGUIImageDecoder* m_pkDecoder;
        unsigned int m_uiSuccessCount;
    };

    // Registers itself with the registry.
    CGUIImageLoader();
    ~CGUIImageLoader();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    // Takes the decoder over; it goes to the front with no successes.
    void AddDecoder(CGUIImageDecoder* pkDecoder);
    // Tries the decoders from the back of the list; false with a logged message when the
    // file cannot be opened or no decoder takes it (no message without decoders).
    bool LoadImg(CGUIImageData& rkImage, const Zt_String& kPath);
    // Inserts a copy of every decoder's extensions at the front of rkExtensions.
    void AddSupportedFileExtensions(Zt_TListDoubleLinked<Zt_String>& rkExtensions);
    // Deletes every decoder.
    void DeInit();

private:
    CGUIImageLoader(const CGUIImageLoader&) = delete;
    CGUIImageLoader& operator=(const CGUIImageLoader&) = delete;

    Zt_TListDoubleLinked<ImageDecoderEntry_t> m_kDecoders;
};
