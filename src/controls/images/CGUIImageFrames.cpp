/*
 * Holds image IDs together with one resource request for each entry, duplicates included, and
 * streams the list. Set requests the new IDs, then empties the list and fills it again; FreeAll
 * gives back one request per entry, so list and requests have to change together. Reading replaces
 * the old entries.
 */
#include "controls/images/CGUIImageFrames.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "zt/CGUIException.h"

using GUIServices::Resources;

void CGUIImageFrames::Set(const Zt_TArray<ImageResource_t>& kFrames)
{
    for (unsigned int i = 0; i < kFrames.GetQuantity(); ++i)
    {
        Resources().RequestImageResource(kFrames[i]);
    }
    // Empties the member list, so kFrames must not be the list that GetList returns; its entries
    // would be gone before the copy below.
    FreeAll();
    for (unsigned int i = 0; i < kFrames.GetQuantity(); ++i)
    {
        m_kFrames.AddElement(kFrames[i], true);
    }
}

void CGUIImageFrames::FreeAll()
{
    // With no entries the resource manager is left alone, as when an unused list is destroyed.
    if (m_kFrames.GetQuantity() == 0)
    {
        return;
    }
    for (unsigned int i = 0; i < m_kFrames.GetQuantity(); ++i)
    {
        Resources().FreeImageResource(m_kFrames[i]);
    }
    m_kFrames.SetQuantity(0, false);
}

void CGUIImageFrames::ReadFromStream()
{
    FreeAll();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("Images");
    const unsigned int uiCount = rkReader.EntriesToRead(
        {"CGUIImageFrames::ReadFromStream:", "a framed image", "NumberOfImages", "ImageID", "image"},
        rkReader.ReadInt("NumberOfImages"));
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const ImageResource_t eImage = rkReader.ReadImageID("ImageID");
        Resources().RequestImageResource(eImage);
        m_kFrames.AddElement(eImage, true);
    }
    rkReader.DeleteCommentTag("/Images");
}

void CGUIImageFrames::WriteToStream() const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("Images");
    rkWriter.WriteInt(static_cast<int>(m_kFrames.GetQuantity()), "NumberOfImages");
    for (unsigned int i = 0; i < m_kFrames.GetQuantity(); ++i)
    {
        rkWriter.WriteImageID(m_kFrames[i], "ImageID");
    }
    rkWriter.WriteCommentTag("/Images");
}
