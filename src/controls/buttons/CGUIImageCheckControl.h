#pragma once

#include "controls/buttons/CCheckImageSet.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

// The ten box images of the check box and the radio button, drawn, copied and
// streamed the same way over either behaviour class.
template <class Base_t> class CGUIImageCheckControl : public Base_t
{
public:
    bool DoDraw() override
    {
        m_kImages.Draw(*this, this->IsSelected(), this->AbsoluteIconRect());
        this->PrintLayoutLabel();
        return true;
    }

    void SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                   const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                   const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                   const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
                   const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut)
    {
        m_kImages.SetImages(eSelectedFocussed, eSelectedHighlighted, eSelectedPressed, eSelectedNormal,
                            eSelectedGrayedOut, eNotSelectedFocussed, eNotSelectedHighlighted,
                            eNotSelectedPressed, eNotSelectedNormal, eNotSelectedGrayedOut);
    }
    ImageResource_t GetImage(bool bSelected, CCheckImageSet::State_t eState) const
    {
        return m_kImages.Get(bSelected, eState);
    }
    void SetNinePatch(const CGUINinePatch& kBorders) { m_kImages.m_kNinePatch = kBorders; }
    const CGUINinePatch& GetNinePatch() const { return m_kImages.m_kNinePatch; }

protected:
    using Base_t::Base_t;
    CGUIImageCheckControl(const CGUIImageCheckControl& kSource) : Base_t(kSource)
    {
        m_kImages.CopyImages(kSource.m_kImages);
    }
    CGUIImageCheckControl& operator=(const CGUIImageCheckControl& kSource)
    {
        if (this != &kSource)
        {
            Base_t::operator=(kSource);
            m_kImages.CopyImages(kSource.m_kImages);
        }
        return *this;
    }
    ~CGUIImageCheckControl() override { DeInit(); }

    void DeInit() { m_kImages.Free(); }

    // The class's block: its header, the behaviour class, the images between the
    // two comment tags.
    void WriteImages(bool bWriteClassID, int iClassID, unsigned int uiVersion, const char* pcTag,
                     const char* pcEndTag, const CCheckImageSet::Tags_t& kTags)
    {
        this->WriteStreamingHeader(bWriteClassID, this->XMLTAG_CONTROLCLASSID, iClassID, uiVersion);
        Base_t::WriteToStream(false);
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        rkWriter.WriteCommentTag(pcTag);
        m_kImages.Write(kTags);
        rkWriter.WriteCommentTag(pcEndTag);
        this->WriteStreamingFooter(bWriteClassID);
    }
    // Before version 2 the images came first, in the old tags and order.
    void ReadImages(unsigned int uiVersion, unsigned int uiOldest, const char* pcTag, const char* pcEndTag,
                    const CCheckImageSet::Tags_t& kTags)
    {
        DeInit();
        m_kImages.Clear();
        const unsigned int uiRead = this->ReadStreamingHeader(uiVersion, uiOldest);
        if (uiRead >= 2)
        {
            CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
            Base_t::ReadFromStream();
            rkReader.DeleteCommentTag(pcTag);
            m_kImages.Read(kTags, uiRead >= 3);
            rkReader.DeleteCommentTag(pcEndTag);
            return;
        }
        m_kImages.ReadOld(kTags);
        Base_t::ReadFromStream();
    }

    CCheckImageSet m_kImages;
};
