#pragma once

#include "controls/display/CGUIVideoData.h"
#include "controls/display/CGUIVideoDecoder.h"
#include "core/CGUIObject.h"
#include "core/ResourceIDs.h"
#include "resources/CGUIGeneralResourceObserver.h"
#include "zt/Zt_String.h"
#include <memory>

// Plays a Motion-JPEG movie from a general resource inside its rectangle: one frame
// at a time is decoded into a dynamic image in the screen's format and blitted.
class CGUIVideo : public CGUIObject, public CGUIGeneralResourceObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -64;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUIVideo();
    CGUIVideo(CGUICompositeObject* pkParent, float const& fX, float const& fY, float const& fWidth,
              float const& fHeight, ObjectHandle_t const& eID);
    ~CGUIVideo() override;

    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void DoAnimate(const float& fFactor) override;
    void OnResourceChange() override;

    void Init();
    void DeInit();

    void SetMovie(GeneralResource_t const& eID);
    void SetMovie(Zt_String const& kPath);
    void Play();
    void Pause();
    void Resume();
    void Stop();
    void GotoFrame(unsigned int const& uiFrame);

    void SetStartFrame(unsigned int const& uiFrame) { m_uiStartFrame = uiFrame; }
    unsigned int GetStartFrame() const { return m_uiStartFrame; }
    void SetLoop(bool const& bLoop) { m_bLoop = bLoop; }
    bool GetLoop() const { return m_bLoop; }
    void SetShowTimeBar(bool const& bShow) { m_bShowTimeBar = bShow; }
    bool GetShowTimeBar() const { return m_bShowTimeBar; }
    void SetAutoStart(bool const& bAutoStart);
    bool GetAutoStart() const { return m_bAutoStart; }

    unsigned int GetCurrentFrame() const;
    unsigned int GetVideoWidth() const;
    unsigned int GetVideoHeight() const;
    unsigned int GetVideoBytePerPixel() const;
    unsigned int GetLengthInFrames() const;
    unsigned int GetLengthInMS() const;

    GeneralResource_t GetVideoID() const { return m_eVideoID; }
    ImageResource_t GetImageID() const { return m_eImage; }

private:
    CGUIVideo(const CGUIVideo&) = delete;
    CGUIVideo& operator=(const CGUIVideo&) = delete;

    // The frame period in milliseconds; 0 (refused by the timer) below one.
    unsigned int GetFramePeriod() const;
    void ReleaseMovieResource();
    void FreeImage();
    // bReport: a file that cannot be opened is named here, not by the resource's loading.
    void LoadMovie(Zt_String const& kPath, bool bReport);

    GeneralResource_t m_eVideoID;
    unsigned int m_uiStartFrame;
    bool m_bAutoStart;
    bool m_bLoop;
    bool m_bShowTimeBar;
    std::unique_ptr<CGUIVideoData> m_pkVideoData;
    std::unique_ptr<CGUIVideoDecoder> m_pkDecoder;
    std::unique_ptr<unsigned char[]> m_pucFrameBuffer;
    ImageResource_t m_eImage;
    float m_fPosition;
    Zt_String m_kMoviePath;
};
