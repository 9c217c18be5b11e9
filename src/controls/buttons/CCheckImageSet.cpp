/*
 * Stores ten image IDs in a table of two rows, selected and not selected, by five states, and
 * keeps the resource manager's requests in step with them. Setters and readers fill the table and
 * then request what is in it, while Draw picks one ID by the object's state and blits it. Two
 * orders meet here: the table and the current stream follow State_t, but the arguments of
 * SetImages and old streams follow caeOldOrder. The class has no destructor, so its owner must
 * call Free to give the requests back, and Clear if Free could run again.
 */
#include "controls/buttons/CCheckImageSet.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

namespace
{
// Position in the old stream order: focussed, highlighted, pressed, normal, grayed out.
const CCheckImageSet::State_t caeOldOrder[5] = {
    CCheckImageSet::STATE_FOCUSSED, CCheckImageSet::STATE_HIGHLIGHTED, CCheckImageSet::STATE_PRESSED,
    CCheckImageSet::STATE_NORMAL, CCheckImageSet::STATE_GRAYEDOUT};
} // namespace

// The image table has no initial value of its own; without Clear, a later Free would release
// random IDs.
CCheckImageSet::CCheckImageSet() : m_kNinePatch()
{
    Clear();
}

void CCheckImageSet::Clear()
{
    for (auto& raeSet : m_aeImages)
    {
        for (ImageResource_t& reImage : raeSet)
        {
            reImage = ImageResource_t(0);
        }
    }
}

// An ID stored in several places is freed once for each, which matches how Request counts it.
// Without a resource manager nothing happens.
void CCheckImageSet::Free() const
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasResourceManager())
    {
        return;
    }
    for (const auto& raeSet : m_aeImages)
    {
        for (ImageResource_t eImage : raeSet)
        {
            if (eImage != ImageResource_t(0))
            {
                rkRegistry.GetResourceManager().FreeImageResource(eImage);
            }
        }
    }
}

// Zero stands for no image and is skipped, as in Free. Unlike Free, this needs a resource manager
// as soon as one ID is set.
void CCheckImageSet::Request() const
{
    for (const auto& raeSet : m_aeImages)
    {
        for (ImageResource_t eImage : raeSet)
        {
            if (eImage != ImageResource_t(0))
            {
                CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(eImage);
            }
        }
    }
}

void CCheckImageSet::SetImages(
    const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
    const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
    const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
    const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
    const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut)
{
    // Copies first: the arguments may be this set's own fields.
    const ImageResource_t aeNew[10] = {eSelectedFocussed,       eSelectedHighlighted, eSelectedPressed,
                                       eSelectedNormal,         eSelectedGrayedOut,   eNotSelectedFocussed,
                                       eNotSelectedHighlighted, eNotSelectedPressed,  eNotSelectedNormal,
                                       eNotSelectedGrayedOut};
    // Must come before the loop, because Free works on the stored IDs and would otherwise release
    // the new ones.
    Free();
    for (unsigned int i = 0; i < 10; ++i)
    {
        // For i = 7 the row is 7 / 5 = 1, not selected, and the column is caeOldOrder[2], pressed,
        // so eNotSelectedPressed lands there.
        m_aeImages[i / 5][caeOldOrder[i % 5]] = aeNew[i];
    }
    Request();
}

void CCheckImageSet::CopyImages(const CCheckImageSet& kOther)
{
    const auto& rkS = kOther.m_aeImages;
    // The arguments go by the old order, not by State_t.
    SetImages(rkS[0][STATE_FOCUSSED], rkS[0][STATE_HIGHLIGHTED], rkS[0][STATE_PRESSED], rkS[0][STATE_NORMAL],
              rkS[0][STATE_GRAYEDOUT], rkS[1][STATE_FOCUSSED], rkS[1][STATE_HIGHLIGHTED],
              rkS[1][STATE_PRESSED], rkS[1][STATE_NORMAL], rkS[1][STATE_GRAYEDOUT]);
}

ImageResource_t CCheckImageSet::Choose(const CGUIObject& rkObject, bool bSelected) const
{
    // Focus wins over the grayed-out flag here, unlike the image buttons.
    State_t eState = STATE_NORMAL;
    if (rkObject.IsPressed())
    {
        eState = STATE_PRESSED;
    }
    else if (rkObject.IsHighlighted())
    {
        eState = STATE_HIGHLIGHTED;
    }
    else if (rkObject.IsFocussed())
    {
        eState = STATE_FOCUSSED;
    }
    else if (rkObject.IsGrayedOut())
    {
        eState = STATE_GRAYEDOUT;
    }
    return Get(bSelected, eState);
}

void CCheckImageSet::Draw(const CGUIObject& rkObject, bool bSelected, const CGUIRect& kBox) const
{
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(Choose(rkObject, bSelected), kBox,
                                                                      m_kNinePatch, 255);
}

void CCheckImageSet::Write(const Tags_t& kTags)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    for (unsigned int i = 0; i < 10; ++i)
    {
        // The table's own order: i = 6 writes row 1, column 1, the highlighted image of the not
        // selected box, under the seventh tag.
        rkWriter.WriteImageID(m_aeImages[i / 5][i % 5], kTags.apcCurrent[i]);
    }
    m_kNinePatch.WriteToStream();
}

void CCheckImageSet::Read(const Tags_t& kTags, bool bNinePatch)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Collected first and stored together with their requests, so that a stream
    // failing half-way leaves no unrequested ID for the destructor to free.
    ImageResource_t aeRead[10];
    for (unsigned int i = 0; i < 10; ++i)
    {
        aeRead[i] = rkReader.ReadImageID(kTags.apcCurrent[i]);
    }
    // The borders follow the IDs, as Write puts them; without bNinePatch the present ones stay.
    if (bNinePatch)
    {
        m_kNinePatch.ReadFromStream();
    }
    for (unsigned int i = 0; i < 10; ++i)
    {
        m_aeImages[i / 5][i % 5] = aeRead[i];
    }
    Request();
}

void CCheckImageSet::ReadOld(const Tags_t& kTags)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ImageResource_t aeRead[10];
    for (unsigned int i = 0; i < 10; ++i)
    {
        aeRead[i] = rkReader.ReadImageID(kTags.apcOld[i]);
    }
    for (unsigned int i = 0; i < 10; ++i)
    {
        // The fourth ID read, i = 3, goes to column caeOldOrder[3], which is STATE_NORMAL or 0.
        m_aeImages[i / 5][caeOldOrder[i % 5]] = aeRead[i];
    }
    Request();
}
