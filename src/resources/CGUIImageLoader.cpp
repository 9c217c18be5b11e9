/*
 * Opens an image file and offers it to the registered decoders until one of them can read it. The
 * list is ordered by rising success count and walked from the back, so decoders that have worked
 * often are tried early. The loader owns its decoders and deletes them in DeInit, which its
 * destructor also calls.
 */
#include "resources/CGUIImageLoader.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIImageDecoder.h"
#include "resources/CGUIResourceFileHandler.h"
#include "zt/Zt_File.h"

using GUIServices::LogError;

namespace
{
bool FewerSuccesses(CGUIImageLoader::ImageDecoderEntry_t kA, CGUIImageLoader::ImageDecoderEntry_t kB)
{
    return kA.m_uiSuccessCount < kB.m_uiSuccessCount;
}
} // namespace

CGUIImageLoader::CGUIImageLoader()
{
    CGUIComponentManager::GetInstance().SetImageLoader(this);
}

CGUIImageLoader::~CGUIImageLoader()
{
    DeInit();
}

TAMSEL_REGISTRY_SERVICE(CGUIImageLoader, ImageLoader)

void CGUIImageLoader::AddDecoder(CGUIImageDecoder* pkDecoder)
{
    // At the front a new decoder is tried after those already listed.
    m_kDecoders.Add(ImageDecoderEntry_t{pkDecoder, 0});
}

bool CGUIImageLoader::LoadImg(CGUIImageData& rkImage, const Zt_String& kPath)
{
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zt_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT);
    if (pkFile == nullptr)
    {
        LogError("CGUIImageLoader::LoadImg: Could not open image file!\n");
        return false;
    }

    if (m_kDecoders.GetQuantity() == 0)
    {
        rkFiles.Close(pkFile);
        return false;
    }

    bool bLoaded = false;
    try
    {
        for (Zt_TIterator<ImageDecoderEntry_t> kIter = m_kDecoders.GetEnd(); kIter.IsInsideList(); --kIter)
        {
            // A decoder that gave up must not leave the next one in the middle of the file.
            pkFile->Reset();
            if ((*kIter).m_pkDecoder->DecodeFile(rkImage, pkFile))
            {
                ++(*kIter).m_uiSuccessCount;
                // Sorting can move the entries that kIter walks over, so the loop has to end right
                // after it.
                m_kDecoders.Sort(true, FewerSuccesses);
                bLoaded = true;
                break;
            }
        }
    }
    catch (...)
    {
        // Closes the file before the exception goes on, as the normal close below is then skipped.
        rkFiles.Close(pkFile);
        throw;
    }

    if (!bLoaded)
    {
        LogError("CGUIImageLoader::LoadImg: Image could not be loaded with any of the decoders in list!\n");
    }
    rkFiles.Close(pkFile);
    return bLoaded;
}

void CGUIImageLoader::AddSupportedFileExtensions(Zt_TListDoubleLinked<Zt_String>& rkExtensions)
{
    for (Zt_TIterator<ImageDecoderEntry_t> kDecoder = m_kDecoders.GetBegin(); kDecoder.IsInsideList();
         ++kDecoder)
    {
        Zt_TListDoubleLinked<Zt_String>& rkOwn = (*kDecoder).m_pkDecoder->GetSupportedFileExtensions();
        for (Zt_TIterator<Zt_String> kExtension = rkOwn.GetBegin(); kExtension.IsInsideList(); ++kExtension)
        {
            // Adding at the front turns the order round: a decoder's a, b ends up as b, a.
            rkExtensions.Add(*kExtension);
        }
    }
}

void CGUIImageLoader::DeInit()
{
    for (Zt_TIterator<ImageDecoderEntry_t> kIter = m_kDecoders.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        delete (*kIter).m_pkDecoder;
    }
    // Emptying the list keeps a second DeInit, such as the destructor's after an explicit call,
    // from deleting the decoders again.
    m_kDecoders.RemoveAll();
}
