/*
 * Plays a movie inside a GUI control by decoding one frame at a time into a single pixel buffer
 * that backs a dynamic image. Both SetMovie overloads and OnResourceChange go through LoadMovie,
 * which has the decoder check the file, allocates the buffer, registers the image and shows the
 * start frame. While the control is registered with the timer, DoAnimate advances m_fPosition and
 * passes whole frame numbers to GotoFrame, which decodes, refreshes the image and invalidates the
 * area that DoDraw paints. The decoder is made in Init and serves one movie after another; data,
 * buffer and image belong to the movie loaded last.
 */
#include "controls/display/CGUIVideo.h"

#include "controls/display/CGUIVideoDecoderMJPEG.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "zt/StringOperations.h"
#include "decoders/Ruzo.h"
#include "resources/CGUIGeneralResourceManager.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"
#include <cmath>
#include <new>

namespace
{
constexpr float cfTimeBarHeight = 10.0f;
// The rate of a movie whose frame time is shorter than the timer can count: 25 frames a second.
constexpr unsigned int cuiDefaultMicroSecondsPerFrame = 40000;
} // namespace

CGUIVideo::CGUIVideo()
    : CGUIObject(), m_eVideoID(GeneralResource_t(0)), m_uiStartFrame(0), m_bAutoStart(false), m_bLoop(false),
      m_bShowTimeBar(false), m_eImage(ImageResource_t(0)), m_fPosition(0.0f)
{
    Init();
}

CGUIVideo::CGUIVideo(CGUICompositeObject* pkParent, float const& fX, float const& fY, float const& fWidth,
                     float const& fHeight, ObjectHandle_t const& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), m_eVideoID(GeneralResource_t(0)), m_uiStartFrame(0),
      m_bAutoStart(false), m_bLoop(false), m_bShowTimeBar(false), m_eImage(ImageResource_t(0)),
      m_fPosition(0.0f)
{
    Init();
}

CGUIVideo::~CGUIVideo()
{
    DeInit();
}

// Runs once from each constructor. A decoder that could not be allocated stays null without an
// error here; LoadMovie then refuses the movie as out of memory.
void CGUIVideo::Init()
{
    m_pkDecoder.reset(new (std::nothrow) CGUIVideoDecoderMJPEG());
    SetStreamName(Zt_String("GUIVideo"));
}

// Undoes the request and the observer registration made by SetMovie for an ID. It leaves
// m_eVideoID as it was, so the caller must overwrite or zero it, or the same resource would be
// released twice.
void CGUIVideo::ReleaseMovieResource()
{
    if (m_eVideoID == GeneralResource_t(0))
    {
        return;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Caught here so that the resource below is still freed; this also runs from the destructor,
    // where an escaping exception would end the program.
    try
    {
        rkRegistry.GetGeneralResourceManager().RemoveObserver(m_eVideoID, this);
    }
    catch (const CGUIException&)
    {
        // Logged by the manager: an ID outside its table was never observed.
    }
    rkRegistry.GetResourceManager().FreeGeneralResource(m_eVideoID);
}

// Zeroing the ID makes a second call do nothing and tells DoDraw that there is no picture.
void CGUIVideo::FreeImage()
{
    if (m_eImage != ImageResource_t(0))
    {
        CGUIComponentManager::GetInstance().GetResourceManager().FreeImageResource(m_eImage);
        m_eImage = ImageResource_t(0);
    }
}

// Can run repeatedly, since each released member is left null or 0. The decoder stays, because
// ReadFromStream calls this and then loads a new movie with the same decoder.
void CGUIVideo::DeInit()
{
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    // The movie may point into the resource's memory: dropped before it is released.
    m_pkVideoData.reset();
    // The image goes before the frame buffer whose pointer it was registered with.
    FreeImage();
    m_pucFrameBuffer.reset();
    ReleaseMovieResource();
    m_eVideoID = GeneralResource_t(0);
}

// Setting the ID already held does nothing, not even a reload; a changed file comes in through
// OnResourceChange instead.
void CGUIVideo::SetMovie(GeneralResource_t const& eID)
{
    if (eID == m_eVideoID)
    {
        return;
    }
    // Must come before the assignment, because it releases whatever m_eVideoID names.
    ReleaseMovieResource();
    m_eVideoID = eID;
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    LoadMovie(rkResources.GetGeneralResourcePath(eID), false);
    rkResources.RequestGeneralResource(eID);
    try
    {
        CGUIComponentManager::GetInstance().GetGeneralResourceManager().AddObserver(eID, this);
    }
    catch (const CGUIException&)
    {
        // Logged by the manager: an ID outside its table has nothing to observe.
    }
}

// Plays a file without a resource ID. m_eVideoID is not changed, so WriteToStream still stores
// that ID and not this path.
void CGUIVideo::SetMovie(Zt_String const& kPath)
{
    LoadMovie(kPath, true);
}

// Replaces the current movie by the one at kPath and shows its start frame. An empty path changes
// nothing; for other paths the old movie data and image are gone even if the new file is refused.
// Neither m_fPosition nor the timer registration is touched, so playback that is running goes on
// from its old position. Once the file is open, each way out has to close it.
void CGUIVideo::LoadMovie(Zt_String const& kPath, bool bReport)
{
    if (kPath.IsEmpty())
    {
        return;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // A fresh object starts with zero sizes and no frames, so after a file that does not open the
    // getters return 0 and not the old movie's values.
    m_pkVideoData.reset(new (std::nothrow) CGUIVideoData());
    FreeImage();
    m_kMoviePath = kPath;
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    Zt_String kWhy;
    Zt_File* pkFile = bReport ? rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT)
                              : rkFiles.OpenQuietly(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT, kWhy);
    if (pkFile == nullptr)
    {
        return;
    }
    m_pucFrameBuffer.reset();
    // Every control that plays the file meets the same refusal: one line for the file.
    auto Refuse = [&](const Zt_String& kReason)
    {
        rkFiles.ReportFailedFile(kPath, Zt_String("CGUIVideo::SetMovie: Movie '") +
                                            StringOperations::Quoted(kPath) + Zt_String("' refused: ") +
                                            kReason + Zt_String(".\n"));
        rkFiles.Close(pkFile);
    };
    if (m_pkVideoData == nullptr || m_pkDecoder == nullptr)
    {
        Refuse(Zt_String("out of memory"));
        return;
    }
    if (!m_pkDecoder->Decode(*m_pkVideoData, pkFile))
    {
        // The reason is copied out at once, before other decoding work can replace it.
        const Zt_String kReason(Ruzo::GetRefusal());
        if (kReason == Zt_String(CGUIVideoDecoderMJPEG::cpcIncorrectFilesize))
        {
            // A message of its own, with the movie named after it.
            rkFiles.ReportFailedFile(kPath, kReason + Zt_String(": movie '") +
                                                StringOperations::Quoted(kPath) +
                                                Zt_String("' is not as long as its RIFF size says.\n"));
            rkFiles.Close(pkFile);
            return;
        }
        Refuse(kReason);
        return;
    }
    const CGUICommonEnums::ImageType_t eFormat = rkRegistry.GetGfxWrap().GetGfxDependentImageType();
    // The top byte of the format value holds the bytes per pixel: a value of the form 0x04xxxxxx
    // gives 4.
    const unsigned char ucBytesPerPixel = static_cast<unsigned char>(eFormat >> 24);
    // The cast widens the whole product to 64 bits. For 65536 x 65536 x 4 it gives 17179869184,
    // where 32-bit arithmetic would wrap to 0.
    const unsigned long long ullSize = static_cast<unsigned long long>(m_pkVideoData->GetWidth()) *
                                       m_pkVideoData->GetHeight() * ucBytesPerPixel;
    // The size as the 32-bit product the image table takes; the decoder caps each side.
    if (ullSize == 0 || ullSize > 0xFFFFFFFFULL)
    {
        Refuse(Zt_String("its frame size ") + Zt_String(m_pkVideoData->GetWidth()) + Zt_String(" x ") +
               Zt_String(m_pkVideoData->GetHeight()) + Zt_String(" gives no frame buffer"));
        return;
    }
    // The empty parentheses fill the buffer with zeros, so a start frame that cannot be decoded
    // does not show random memory.
    m_pucFrameBuffer.reset(new (std::nothrow) unsigned char[ullSize]());
    if (m_pucFrameBuffer == nullptr)
    {
        Refuse(Zt_String("no room for a frame buffer of ") + Zt_String(static_cast<unsigned int>(ullSize)) +
               Zt_String(" bytes"));
        return;
    }
    // Registered before GotoFrame below, which refreshes m_eImage with the decoded pixels.
    m_eImage = rkRegistry.GetResourceManager().RegisterDynamicImage(
        m_pucFrameBuffer.get(), m_pkVideoData->GetWidth(), m_pkVideoData->GetHeight(), eFormat, false);
    if (m_pkVideoData->GetMicroSecondsPerFrame() < 1000)
    {
        // A period of 0 ms would never be called back: the movie would stand on its first frame.
        rkFiles.ReportFailedFile(
            kPath, Zt_String("CGUIVideo::SetMovie: Movie '") + StringOperations::Quoted(kPath) +
                       "': its frame time of " + Zt_String(m_pkVideoData->GetMicroSecondsPerFrame()) +
                       " microseconds is under the millisecond the timer counts in; it "
                       "plays at " +
                       Zt_String(1000000 / cuiDefaultMicroSecondsPerFrame) + " frames a second.\n");
        m_pkVideoData->SetMicroSecondsPerFrame(cuiDefaultMicroSecondsPerFrame);
    }
    // The pixel layout has to be set before GotoFrame, which decodes at once. A start frame past
    // the end is ignored by SetCurrentFrame, so frame 0, chosen in Decode, is shown instead.
    m_pkDecoder->SetBPP(ucBytesPerPixel);
    m_pkDecoder->SetDestinationFormat(eFormat);
    GotoFrame(m_uiStartFrame);
    rkFiles.Close(pkFile);
}

// Loads the file again under the same ID. SetMovie would return early for an unchanged ID, and the
// request and the observer registration are still in force.
void CGUIVideo::OnResourceChange()
{
    LoadMovie(CGUIComponentManager::GetInstance().GetResourceManager().GetGeneralResourcePath(m_eVideoID),
              false);
}

// The division drops the fraction: 33366 microseconds become 33 ms.
unsigned int CGUIVideo::GetFramePeriod() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetMicroSecondsPerFrame() / 1000 : 0;
}

// Starts from the present m_fPosition without rewinding. The old callback is removed first, so
// that a repeated call leaves one registration, with the period of the movie loaded now.
void CGUIVideo::Play()
{
    if (m_pkVideoData == nullptr)
    {
        return;
    }
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(GetFramePeriod(), this);
}

void CGUIVideo::Pause()
{
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
}

// Goes on from m_fPosition, which Pause leaves alone.
void CGUIVideo::Resume()
{
    if (m_pkVideoData == nullptr)
    {
        return;
    }
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(GetFramePeriod(), this);
}

// Rewinds the position to 0 but displays the start frame, which may be another one.
void CGUIVideo::Stop()
{
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    m_fPosition = 0.0f;
    GotoFrame(m_uiStartFrame);
}

// Shows one frame without moving m_fPosition, so during playback the next DoAnimate continues from
// its own position. A number at or past the frame count leaves the current frame as it is, and
// that frame is decoded again.
void CGUIVideo::GotoFrame(unsigned int const& uiFrame)
{
    if (m_pkVideoData == nullptr || m_pucFrameBuffer == nullptr || m_pkDecoder == nullptr)
    {
        return;
    }
    m_pkVideoData->SetCurrentFrame(uiFrame);
    unsigned int uiOffset = 0;
    unsigned int uiSize = 0;
    m_pkVideoData->GetFrameData(uiOffset, uiSize);
    // What is wrong with the frame, said after its number.
    Zt_String kFault;
    // A size of 0 means that the table has no data for the frame. The buffer is then not written
    // and keeps the pixels of the frame before.
    if (m_pkVideoData->GetData() != nullptr && uiSize > 0)
    {
        m_pkDecoder->DecodeFrame(m_pkVideoData->GetData() + uiOffset, uiSize, m_pucFrameBuffer.get());
        const Zt_String kSkipped(Ruzo::GetRefusal());
        unsigned int uiWidth = 0;
        unsigned int uiHeight = 0;
        m_pkDecoder->GetDecodedSize(uiWidth, uiHeight);
        const unsigned int uiMovieWidth = m_pkVideoData->GetWidth();
        const unsigned int uiMovieHeight = m_pkVideoData->GetHeight();
        // A refusal takes precedence over the size check. A decoded width of 0 means that nothing
        // was written, so it is not taken for a small frame.
        if (!kSkipped.IsEmpty())
        {
            kFault = Zt_String("is not shown: ") + kSkipped;
        }
        else if (uiWidth != 0 && (uiWidth < uiMovieWidth || uiHeight < uiMovieHeight))
        {
            kFault = Zt_String("is ") + Zt_String(uiWidth) + " x " + Zt_String(uiHeight) +
                     ", smaller than the movie's " + Zt_String(uiMovieWidth) + " x " +
                     Zt_String(uiMovieHeight) + ": it is drawn at its own size in the top-left corner";
        }
    }
    else if (uiFrame < m_pkVideoData->GetNumberOfFrames())
    {
        kFault = Zt_String("is not shown: its movie list holds no frame chunk for it inside the file");
    }
    // Once per movie file: a damaged frame comes back at every loop and in every control playing it.
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    if (!kFault.IsEmpty() && !rkFiles.HasFailed(m_kMoviePath))
    {
        rkFiles.ReportFailedFile(m_kMoviePath, Zt_String("CGUIVideo::GotoFrame: Movie '") +
                                                   StringOperations::Quoted(m_kMoviePath) + "': frame " +
                                                   Zt_String(uiFrame) + " " + kFault + ".\n");
    }
    // Reached with or without a fault, so the image always gets the buffer as it stands now.
    CGUIComponentManager::GetInstance().GetResourceManager().RefreshImageResource(m_eImage,
                                                                                  m_pucFrameBuffer.get());
    InvalidateArea();
}

void CGUIVideo::DoAnimate(const float& fFactor)
{
    // A movie refused by the decoder leaves no frame buffer, so a callback still registered for it
    // does nothing.
    if (m_pucFrameBuffer == nullptr || m_pkDecoder == nullptr || m_pkVideoData == nullptr)
    {
        return;
    }
    const float fFrames = static_cast<float>(m_pkVideoData->GetNumberOfFrames());
    if (m_fPosition + fFactor < fFrames)
    {
        m_fPosition += fFactor;
        GotoFrame(static_cast<unsigned int>(std::floor(m_fPosition)));
    }
    else if (m_bLoop)
    {
        // The overshoot is dropped, so each loop begins exactly at frame 0.
        m_fPosition = 0.0f;
        GotoFrame(0);
    }
    else
    {
        // Stop ends the callbacks and shows the start frame; the call after it makes frame 0 the
        // one that stays on screen.
        Stop();
        GotoFrame(0);
    }
}

// Only the change from false to true starts playback. Switching it off leaves a running movie
// playing.
void CGUIVideo::SetAutoStart(bool const& bAutoStart)
{
    if (bAutoStart == m_bAutoStart)
    {
        return;
    }
    m_bAutoStart = bAutoStart;
    if (bAutoStart)
    {
        Play();
    }
}

unsigned int CGUIVideo::GetCurrentFrame() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetCurrentFrame() : 0;
}

unsigned int CGUIVideo::GetVideoWidth() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetWidth() : 0;
}

unsigned int CGUIVideo::GetVideoHeight() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetHeight() : 0;
}

unsigned int CGUIVideo::GetVideoBytePerPixel() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetBytePerPixel() : 0;
}

unsigned int CGUIVideo::GetLengthInFrames() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetNumberOfFrames() : 0;
}

// Multiplies before dividing, to keep the fractions: 3 frames of 33366 microseconds give 100 ms,
// not 3 x 33 = 99. For 200000 frames of 40000 microseconds the product is 8000000000, past 32
// bits, and the result 8000000 ms. A length too big for the return type is given as its maximum.
unsigned int CGUIVideo::GetLengthInMS() const
{
    if (m_pkVideoData == nullptr)
    {
        return 0;
    }
    // In 64 bits: a long movie must not wrap to a short one.
    const unsigned long long ullMS = static_cast<unsigned long long>(m_pkVideoData->GetNumberOfFrames()) *
                                     m_pkVideoData->GetMicroSecondsPerFrame() / 1000;
    return ullMS > 0xFFFFFFFFULL ? 0xFFFFFFFFu : static_cast<unsigned int>(ullMS);
}

bool CGUIVideo::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kArea = GetCurrentAbsRect();
    // Without an image, a diagonal line across the control marks the missing movie.
    if (m_eImage == ImageResource_t(0))
    {
        rkGfx.SetForegroundColor(255, 0, 0, 255);
        rkGfx.Line(kArea.m_fX1, kArea.m_fY1, kArea.m_fX2, kArea.m_fY2);
        return true;
    }
    rkGfx.BlitImgExt(m_eImage, kArea.m_fX1, kArea.m_fY1, GetCurrentWidth(), GetCurrentHeight(), true, 255);
    if (m_bShowTimeBar && m_pkVideoData != nullptr)
    {
        const float fTop = kArea.m_fY2 - cfTimeBarHeight;
        rkGfx.SetForegroundColor(0x88, 0x88, 0x88, 255);
        rkGfx.FilledRect(kArea.m_fX1, fTop, kArea.m_fX2, kArea.m_fY2);
        const unsigned int uiFrame = m_pkVideoData->GetCurrentFrame();
        const unsigned int uiFrames = m_pkVideoData->GetNumberOfFrames();
        // At least two frames are needed, or the division below would be by 0.
        if (uiFrame != 0 && uiFrames > 1)
        {
            // Dividing by the last frame's index makes the bar full on the last frame. Frame 5 of
            // 11 in a control 200 wide gives 5 / 10 * 200 = 100, half the width.
            const float fRight = kArea.m_fX1 + static_cast<float>(uiFrame) /
                                                   static_cast<float>(uiFrames - 1) * GetCurrentWidth();
            rkGfx.SetForegroundColor(255, 0, 0, 255);
            rkGfx.FilledRect(kArea.m_fX1, fTop, fRight, kArea.m_fY2);
        }
    }
    return true;
}

void CGUIVideo::ReadFromStream()
{
    // Besides dropping the old movie, this sets m_eVideoID to 0. Otherwise SetMovie below would
    // skip a stream that names the same ID.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUIVideo");
    const GeneralResource_t eVideo = rkReader.ReadGeneralResourceID("VideoID");
    // Read before SetMovie, because LoadMovie already shows this frame.
    m_uiStartFrame = rkReader.ReadUInt("StartFrame");
    m_bAutoStart = rkReader.ReadBool("AutoStart");
    m_bLoop = rkReader.ReadBool("Loop");
    // Version 1 streams have no such field; the member then keeps its present value.
    if (uiVersion >= 2)
    {
        m_bShowTimeBar = rkReader.ReadBool("ShowTimeBar");
    }
    if (eVideo != GeneralResource_t(0))
    {
        SetMovie(eVideo);
    }
    // The flag was assigned directly, without SetAutoStart, so playback starts here, after the
    // movie is loaded. Without a movie, Play returns at once.
    if (m_bAutoStart)
    {
        Play();
    }
    rkReader.DeleteCommentTag("/GUIVideo");
    InvalidateArea();
}

// The fields must be written in the order in which ReadFromStream reads them. A new field needs a
// higher CLASS_VERSION and a version test in the reader, as ShowTimeBar has.
void CGUIVideo::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIVideo");
    rkWriter.WriteGeneralResourceID(m_eVideoID, "VideoID");
    rkWriter.WriteUInt(m_uiStartFrame, "StartFrame");
    rkWriter.WriteBool(m_bAutoStart, "AutoStart");
    rkWriter.WriteBool(m_bLoop, "Loop");
    rkWriter.WriteBool(m_bShowTimeBar, "ShowTimeBar");
    rkWriter.WriteCommentTag("/GUIVideo");
    WriteStreamingFooter(bWriteClassID);
}
