/*
 * Keeps the table of display layers for one screen, answers questions about them by layer ID and
 * passes changes on to the wrapper and the back end. The constructor enters the main layer; others
 * come through AddLayer. A setter looks up its record, changes it in place, has the wrapper redraw
 * the affected screen area where needed, then tells the virtual UpdateLayer. The main layer is
 * kept out of those setters and has its own update methods. Invalidation and layer activation do
 * nothing until SetGfxWrap has supplied a wrapper. The component registry holds the single
 * instance made by CreateInstance.
 */
#include "wrappers/CGfxEnv.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIRect.h"
#include "core/CGUITrace.h"
#include "core/SaturatingCast.h"
#include "wrappers/CGfxWrap.h"
#include <new>

namespace
{
// Marks "no main layer chosen yet". Zero cannot serve, because 0 is the ID that the constructor
// gives the main layer.
const unsigned int cuiNoMainLayer = 0xFFFFFFFFu;

// Default naming function for the refusal message of SetObjectForLayerID.
Zt_String ObjectIDOf(const CGUIObject& kObject)
{
    return Zt_String("object ID ") + Zt_String(static_cast<int>(kObject.GetObjectID()));
}
} // namespace

// m_uiMainLayerID has to hold the "none" marker before the body runs: AddMainLayer ends in
// SetMainLayerID, which takes an ID only while that marker is there. The frame buffer array is
// kept as a pointer, not copied.
CGfxEnv::CGfxEnv(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
                 const unsigned int& uiWidth, const unsigned int& uiHeight, const unsigned int& uiBufferCount,
                 void** ppFrameBuffers, const bool& bResizable)
    : m_eSurfaceMode(eSurfaceMode), m_eColorFormat(eColorFormat), m_uiWidth(uiWidth), m_uiHeight(uiHeight),
      m_ucBPP(0), m_uiBufferCount(uiBufferCount), m_ppFrameBuffers(ppFrameBuffers), m_bResizable(bResizable),
      m_bManualMerge(true), m_bSupportsCopy(false), m_kName("Default"), m_uiActiveLayerID(0),
      m_uiActiveLayerIndex(0), m_pkGfxWrap(nullptr), m_uiMainLayerID(cuiNoMainLayer), m_ucGlobalAlpha(255),
      m_bVSync(true)
{
    // Derived from m_eColorFormat, which the initializer list has already set.
    m_ucBPP = GetBPPFromScreenFormat();
    AddMainLayer(0, false);
}

// The wrapper, the frame buffers and the layer owners are held as plain pointers and are not freed
// here.
CGfxEnv::~CGfxEnv() {}

bool CGfxEnv::CreateInstance(const SurfaceMode_t& eSurfaceMode,
                             const CGUICommonEnums::ImageType_t& eColorFormat, const unsigned int& uiWidth,
                             const unsigned int& uiHeight, const unsigned int& uiBufferCount,
                             void** ppFrameBuffers, const bool& bResizable)
{
    // The registry is asked before anything is allocated, so a second call leaves the existing
    // environment as it is and its arguments are dropped.
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxEnv())
    {
        return false;
    }
    // With nothrow, a failed allocation of the object yields null and so a false result, not an
    // exception.
    CGfxEnv* pkEnv = new (std::nothrow)
        CGfxEnv(eSurfaceMode, eColorFormat, uiWidth, uiHeight, uiBufferCount, ppFrameBuffers, bResizable);
    if (pkEnv == nullptr)
    {
        return false;
    }
    rkRegistry.SetGfxEnv(pkEnv);
    return true;
}

void CGfxEnv::DeleteInstance()
{
    // Deletion goes through the registry, the place where CreateInstance stored the pointer.
    CGUIComponentManager::GetInstance().DeleteGfxEnv();
}

unsigned char CGfxEnv::GetBPPFromScreenFormat() const
{
    // The top byte of the format code is taken as bytes per pixel: a code with 2 there gives 16
    // bits, one with 4 gives 32.
    return static_cast<unsigned char>((m_eColorFormat >> 24) * 8);
}

unsigned char CGfxEnv::GetBytesPerPixel(const CGUICommonEnums::ImageType_t& eFormat) const
{
    // Not the code's top byte: the fifth 16-bit code is stored in three bytes.
    switch (eFormat)
    {
    case CGUICommonEnums::IMAGETYPE_A8:
    case CGUICommonEnums::IMAGETYPE_8BIT_1:
    case CGUICommonEnums::IMAGETYPE_GREY8:
    case CGUICommonEnums::IMAGETYPE_8BIT_3:
        return 1;
    case CGUICommonEnums::IMAGETYPE_RGB565:
    case CGUICommonEnums::IMAGETYPE_RGB555:
    case CGUICommonEnums::IMAGETYPE_ARGB1555:
    case CGUICommonEnums::IMAGETYPE_ARGB4444:
        return 2;
    case CGUICommonEnums::IMAGETYPE_16BIT_4:
    case CGUICommonEnums::IMAGETYPE_RGB24:
    case CGUICommonEnums::IMAGETYPE_BGR24:
        return 3;
    case CGUICommonEnums::IMAGETYPE_ARGB32:
    case CGUICommonEnums::IMAGETYPE_ABGR32:
    case CGUICommonEnums::IMAGETYPE_RGBA32:
    case CGUICommonEnums::IMAGETYPE_BGRA32:
    case CGUICommonEnums::IMAGETYPE_RGBX32:
        return 4;
    default:
        // An unlisted format gives 0, so a caller that multiplies by this value gets an empty size
        // and one that divides by it must check first.
        return 0;
    }
}

void CGfxEnv::AddMainLayer(const unsigned int& uiLayerID, const bool& bOption)
{
    LayerConfiguration_t kLayer;
    kLayer.m_uiLayerID = uiLayerID;
    kLayer.m_bMain = true;
    kLayer.m_eColorFormat = m_eColorFormat;
    kLayer.m_uiBufferCount = m_uiBufferCount;
    // The array is read only as far as the buffer count allows: a count of 1 leaves m_pBuffer1
    // null, and a null array leaves both null.
    if (m_ppFrameBuffers != nullptr && m_uiBufferCount >= 1)
    {
        kLayer.m_pBuffer0 = m_ppFrameBuffers[0];
        if (m_uiBufferCount >= 2)
        {
            kLayer.m_pBuffer1 = m_ppFrameBuffers[1];
        }
    }
    kLayer.m_bMainLayerOption = bOption;
    // The main layer starts out covering the whole screen, with buffer width and visible size
    // equal to the screen size and its position left at 0, 0.
    kLayer.m_uiWidth = m_uiWidth;
    kLayer.m_uiBufferWidth = m_uiWidth;
    kLayer.m_uiVisibleWidth = m_uiWidth;
    kLayer.m_uiHeight = m_uiHeight;
    kLayer.m_uiVisibleHeight = m_uiHeight;
    kLayer.m_ucAlpha = 255;
    kLayer.m_bVisible = true;
    AddLayer(kLayer);
}

bool CGfxEnv::AddLayer(const LayerConfiguration_t& kLayer)
{
    // Checked before the main layer ID is touched, so a refused duplicate cannot claim that ID.
    unsigned int uiIndex;
    if (GetLayerIndexForID(kLayer.m_uiLayerID, uiIndex))
    {
        return false;
    }
    if (kLayer.m_bMain)
    {
        // Only the first main layer has an effect here; a later record flagged main is still added
        // to the table, but the main layer ID stays with the first.
        SetMainLayerID(kLayer.m_uiLayerID);
    }
    m_kLayers.AddElement(kLayer, true);
    return true;
}

// Linear search on which the lookups by ID rest. ruiIndex is written only on success, so callers
// must test the result before using it.
bool CGfxEnv::GetLayerIndexForID(const unsigned int& uiLayerID, unsigned int& ruiIndex) const
{
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        if (m_kLayers[i].m_uiLayerID == uiLayerID)
        {
            ruiIndex = i;
            return true;
        }
    }
    return false;
}

bool CGfxEnv::GetLayerConfig(const unsigned int& uiIndex, LayerConfiguration_t& rkLayer) const
{
    if (uiIndex >= m_kLayers.GetQuantity())
    {
        return false;
    }
    // The caller gets a copy; changing it does not alter the table.
    rkLayer = m_kLayers[uiIndex];
    return true;
}

bool CGfxEnv::GetLayerConfigForID(const unsigned int& uiLayerID, LayerConfiguration_t& rkLayer) const
{
    unsigned int uiIndex;
    // The order matters: uiIndex has no value until the first call succeeds, and && skips the
    // second call otherwise.
    return GetLayerIndexForID(uiLayerID, uiIndex) && GetLayerConfig(uiIndex, rkLayer);
}

// Goes by the m_bMain flag and not by m_uiMainLayerID; with several flagged layers the first in
// table order wins.
bool CGfxEnv::GetLayerConfigForMainLayer(LayerConfiguration_t& rkLayer) const
{
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        if (m_kLayers[i].m_bMain)
        {
            rkLayer = m_kLayers[i];
            return true;
        }
    }
    return false;
}

void CGfxEnv::SetMainLayerID(const unsigned int& uiLayerID)
{
    if (m_uiMainLayerID == cuiNoMainLayer && uiLayerID != cuiNoMainLayer)
    {
        m_uiMainLayerID = uiLayerID;
    }
}

void CGfxEnv::SetMainLayerProperties(const unsigned int& uiLayerID, const bool& bOption)
{
    // Goes by the flag, since the ID is the very thing being replaced. Nothing is checked for
    // duplicates here, so the new ID must not belong to another layer: lookups stop at the first
    // match.
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        if (m_kLayers[i].m_bMain)
        {
            m_kLayers[i].m_uiLayerID = uiLayerID;
            m_kLayers[i].m_bMainLayerOption = bOption;
        }
    }
    // Written directly, because SetMainLayerID would ignore the new ID once one is set.
    m_uiMainLayerID = uiLayerID;
}

// Writes the records directly, as the layer setters refuse the main layer. Position, alpha,
// visibility and owner keep their values.
void CGfxEnv::UpdateMainLayer(const CGUICommonEnums::ImageType_t& eFormat, const unsigned int& uiWidth,
                              const unsigned int& uiHeight, const unsigned int& uiBufferCount,
                              void** ppBuffers)
{
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        LayerConfiguration_t& rkLayer = m_kLayers[i];
        if (!rkLayer.m_bMain)
        {
            continue;
        }
        rkLayer.m_eColorFormat = eFormat;
        rkLayer.m_uiBufferCount = uiBufferCount;
        if (m_ppFrameBuffers != nullptr && m_uiBufferCount != 0 && ppBuffers != nullptr)
        {
            rkLayer.m_pBuffer0 = ppBuffers[0];
            if (m_uiBufferCount > 1)
            {
                rkLayer.m_pBuffer1 = ppBuffers[1];
            }
        }
        // The visible size is reset to the full new size along with the layer size, so no part of
        // the main layer is cut off after a resize.
        rkLayer.m_uiWidth = uiWidth;
        rkLayer.m_uiBufferWidth = uiWidth;
        rkLayer.m_uiVisibleWidth = uiWidth;
        rkLayer.m_uiHeight = uiHeight;
        rkLayer.m_uiVisibleHeight = uiHeight;
    }
}

// The constructor only records the main layer. The InitLayer hook is virtual and an override could
// not be reached from the base constructor, so a back end's layers are set up by this separate
// call.
void CGfxEnv::InitLayers()
{
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        InitLayer(m_kLayers[i]);
    }
}

// The pointer leads into an element of m_kLayers, so use it at once and do not keep it while
// layers are being added.
LayerConfiguration_t* CGfxEnv::FindLayer(const unsigned int& uiLayerID)
{
    unsigned int uiIndex;
    return GetLayerIndexForID(uiLayerID, uiIndex) ? &m_kLayers[uiIndex] : nullptr;
}

const LayerConfiguration_t* CGfxEnv::FindLayer(const unsigned int& uiLayerID) const
{
    unsigned int uiIndex;
    return GetLayerIndexForID(uiLayerID, uiIndex) ? &m_kLayers[uiIndex] : nullptr;
}

LayerConfiguration_t* CGfxEnv::FindChangeableLayer(const unsigned int& uiLayerID)
{
    // Gives null both for the main layer and for a missing ID, so one null test in a setter covers
    // both refusals.
    return IsMainLayer(uiLayerID) ? nullptr : FindLayer(uiLayerID);
}

// Takes the record as an argument and not an ID, so that setters can pass the old state as well as
// the new one.
void CGfxEnv::InvalidateShownArea(const LayerConfiguration_t& kLayer)
{
    // A hidden or empty layer covers nothing on the screen, so there is nothing to redraw.
    if (m_pkGfxWrap == nullptr || !kLayer.m_bVisible || kLayer.m_uiVisibleWidth == 0 ||
        kLayer.m_uiVisibleHeight == 0)
    {
        return;
    }
    // Each term is converted before adding, so a position at the edge of the int range cannot
    // overflow. With position 100, offset 10 and visible width 50, the rectangle runs from 110 to
    // 160.
    const float fX = static_cast<float>(kLayer.m_iXPos) + static_cast<float>(kLayer.m_iVisibleXOffset);
    const float fY = static_cast<float>(kLayer.m_iYPos) + static_cast<float>(kLayer.m_iVisibleYOffset);
    m_pkGfxWrap->InvalidateRect(CGUIRect(fX, fY, fX + static_cast<float>(kLayer.m_uiVisibleWidth),
                                         fY + static_cast<float>(kLayer.m_uiVisibleHeight)));
}

bool CGfxEnv::GetLayerPosition(const unsigned int& uiLayerID, int& riX, int& riY) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
    {
        return false;
    }
    riX = pkLayer->m_iXPos;
    riY = pkLayer->m_iYPos;
    return true;
}

bool CGfxEnv::IsLayerVisible(const unsigned int& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    return pkLayer != nullptr && pkLayer->m_bVisible;
}

bool CGfxEnv::GetLayerVisibleSize(const unsigned int& uiLayerID, unsigned int& ruiWidth,
                                  unsigned int& ruiHeight) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
    {
        return false;
    }
    ruiWidth = pkLayer->m_uiVisibleWidth;
    ruiHeight = pkLayer->m_uiVisibleHeight;
    return true;
}

unsigned char CGfxEnv::GetLayerAlpha(const unsigned int& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    // A missing layer gives 0, which cannot be told from a layer whose alpha is 0.
    return pkLayer != nullptr ? pkLayer->m_ucAlpha : 0;
}

bool CGfxEnv::GetLayerChromaKey(const unsigned int& uiLayerID, bool& rbOn, unsigned int& ruiColor,
                                unsigned char& rucValue) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
    {
        return false;
    }
    rbOn = pkLayer->m_bChromaKeyOn;
    ruiColor = pkLayer->m_uiChromaKeyColor;
    rucValue = pkLayer->m_ucChromaKeyValue;
    return true;
}

void* CGfxEnv::GetRenderBuffer(const unsigned int& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    return pkLayer != nullptr ? pkLayer->m_pRenderBuffer : nullptr;
}

void* CGfxEnv::GetDisplayBuffer(const unsigned int& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    return pkLayer != nullptr ? pkLayer->m_pDisplayBuffer : nullptr;
}

bool CGfxEnv::GetLayerBufferSize(const unsigned int& uiLayerID, unsigned int& ruiBufferWidth,
                                 unsigned int& ruiHeight, unsigned char& rucBytesPerPixel) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
    {
        return false;
    }
    ruiBufferWidth = pkLayer->m_uiBufferWidth;
    ruiHeight = pkLayer->m_uiHeight;
    // Can be 0 for a format that GetBytesPerPixel does not list, even though the method returns
    // true.
    rucBytesPerPixel = GetBytesPerPixel(pkLayer->m_eColorFormat);
    return true;
}

bool CGfxEnv::IsLayerModified(const unsigned int& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    return pkLayer != nullptr && pkLayer->m_bModified;
}

bool CGfxEnv::LayerHasAlpha(const unsigned int& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    // A range test on the numeric codes: it depends on their order, and any code placed between
    // these two counts as having alpha.
    return pkLayer != nullptr && pkLayer->m_eColorFormat >= CGUICommonEnums::IMAGETYPE_ARGB32 &&
           pkLayer->m_eColorFormat <= CGUICommonEnums::IMAGETYPE_BGRA32;
}

bool CGfxEnv::UpdateLayerBuffers(const unsigned int& uiLayerID, void* pRenderBuffer, void* pDisplayBuffer,
                                 const unsigned int& /*uiWidth*/, const unsigned int& /*uiHeight*/)
{
    // Uses FindLayer and not FindChangeableLayer, so the main layer's buffers can be set too. The
    // two sizes are ignored here.
    LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
    {
        return false;
    }
    pkLayer->m_pRenderBuffer = pRenderBuffer;
    pkLayer->m_pDisplayBuffer = pDisplayBuffer;
    return true;
}

bool CGfxEnv::SetLayerPosition(const unsigned int& uiLayerID, const int& iX, const int& iY)
{
    LayerConfiguration_t* pkLayer = FindChangeableLayer(uiLayerID);
    // An owned layer is refused because UpdateLayerPositions would overwrite the position with the
    // owner's.
    if (pkLayer == nullptr || pkLayer->m_pkOwner != nullptr)
    {
        return false;
    }
    // An unchanged position counts as success but causes no redraw and no UpdateLayer call.
    if (pkLayer->m_iXPos == iX && pkLayer->m_iYPos == iY)
    {
        return true;
    }
    // Invalidated before and after the move: the first call uncovers the area the layer leaves,
    // the second draws the area it reaches.
    InvalidateShownArea(*pkLayer);
    pkLayer->m_iXPos = iX;
    pkLayer->m_iYPos = iY;
    InvalidateShownArea(*pkLayer);
    UpdateLayer(*pkLayer, LAYER_UPDATE_POSITION);
    return true;
}

bool CGfxEnv::SetLayerVisible(const unsigned int& uiLayerID, const bool& bVisible)
{
    LayerConfiguration_t* pkLayer = FindChangeableLayer(uiLayerID);
    // False also when the visibility is already as asked, unlike SetLayerPosition, so false does
    // not always mean a missing layer.
    if (pkLayer == nullptr || pkLayer->m_bVisible == bVisible)
    {
        return false;
    }
    // Just one of the two calls can take effect, since InvalidateShownArea skips a hidden layer:
    // the first when hiding, the second when showing.
    InvalidateShownArea(*pkLayer);
    pkLayer->m_bVisible = bVisible;
    InvalidateShownArea(*pkLayer);
    UpdateLayer(*pkLayer, LAYER_UPDATE_VISIBILITY);
    return true;
}

bool CGfxEnv::SetLayerVisibleSize(const unsigned int& uiLayerID, const unsigned int& uiWidth,
                                  const unsigned int& uiHeight)
{
    LayerConfiguration_t* pkLayer = FindChangeableLayer(uiLayerID);
    if (pkLayer == nullptr)
    {
        return false;
    }
    // A copy of the old state, needed after the change to invalidate the area the layer covered
    // before.
    const LayerConfiguration_t kBefore = *pkLayer;
    // Width and height are judged separately. On a 200 x 100 layer, a request for 300 x 50 keeps
    // the visible width and sets the visible height to 50.
    if (uiWidth <= pkLayer->m_uiWidth)
    {
        pkLayer->m_uiVisibleWidth = uiWidth;
    }
    if (uiHeight <= pkLayer->m_uiHeight)
    {
        pkLayer->m_uiVisibleHeight = uiHeight;
    }
    if (kBefore.m_uiVisibleWidth != pkLayer->m_uiVisibleWidth ||
        kBefore.m_uiVisibleHeight != pkLayer->m_uiVisibleHeight)
    {
        InvalidateShownArea(kBefore);
        InvalidateShownArea(*pkLayer);
    }
    // Sent even when neither value changed; only the redraw depends on a real change.
    UpdateLayer(*pkLayer, LAYER_UPDATE_VISIBLE_AREA);
    return true;
}

bool CGfxEnv::SetLayerVisiblePos(const unsigned int& uiLayerID, const int& iX, const int& iY)
{
    LayerConfiguration_t* pkLayer = FindChangeableLayer(uiLayerID);
    if (pkLayer == nullptr)
    {
        return false;
    }
    const LayerConfiguration_t kBefore = *pkLayer;
    // Each axis is judged separately: a call with -1 and 20 keeps the x offset and sets the y
    // offset to 20.
    if (iX >= 0)
    {
        pkLayer->m_iVisibleXOffset = iX;
    }
    if (iY >= 0)
    {
        pkLayer->m_iVisibleYOffset = iY;
    }
    if (kBefore.m_iVisibleXOffset != pkLayer->m_iVisibleXOffset ||
        kBefore.m_iVisibleYOffset != pkLayer->m_iVisibleYOffset)
    {
        InvalidateShownArea(kBefore);
        InvalidateShownArea(*pkLayer);
    }
    UpdateLayer(*pkLayer, LAYER_UPDATE_VISIBLE_AREA);
    return true;
}

bool CGfxEnv::SetLayerAlpha(const unsigned int& uiLayerID, const unsigned char& ucAlpha)
{
    LayerConfiguration_t* pkLayer = FindChangeableLayer(uiLayerID);
    if (pkLayer == nullptr || pkLayer->m_ucAlpha == ucAlpha)
    {
        return false;
    }
    pkLayer->m_ucAlpha = ucAlpha;
    // One call is enough, since a new alpha leaves the covered area where it was.
    InvalidateShownArea(*pkLayer);
    UpdateLayer(*pkLayer, LAYER_UPDATE_ALPHA);
    return true;
}

bool CGfxEnv::SetLayerChromaKey(const unsigned int& uiLayerID, const bool& bOn, const unsigned int& uiColor,
                                const unsigned char& ucValue)
{
    LayerConfiguration_t* pkLayer = FindChangeableLayer(uiLayerID);
    // All three values must match for the call to count as no change; a new colour is stored and
    // reported even while the key is off.
    if (pkLayer == nullptr || (pkLayer->m_bChromaKeyOn == bOn && pkLayer->m_uiChromaKeyColor == uiColor &&
                               pkLayer->m_ucChromaKeyValue == ucValue))
    {
        return false;
    }
    pkLayer->m_bChromaKeyOn = bOn;
    pkLayer->m_uiChromaKeyColor = uiColor;
    pkLayer->m_ucChromaKeyValue = ucValue;
    UpdateLayer(*pkLayer, LAYER_UPDATE_CHROMAKEY);
    return true;
}

void CGfxEnv::SetObjectForLayerID(const unsigned int& uiLayerID, CGUIObject* pkObject)
{
    SetObjectForLayerID(uiLayerID, pkObject, ObjectIDOf);
}

void CGfxEnv::SetObjectForLayerID(const unsigned int& uiLayerID, CGUIObject* pkObject,
                                  Zt_String (*pfnName)(const CGUIObject&))
{
    LayerConfiguration_t* pkLayer = FindChangeableLayer(uiLayerID);
    if (pkLayer == nullptr)
    {
        return;
    }
    // To hand a layer to another object, release it with null first. Registering the present owner
    // again is refused and logged as well.
    if (pkLayer->m_pkOwner != nullptr && pkObject != nullptr)
    {
        // Both objects are non-null here, so pfnName can take them by reference. The recorded
        // owner is read through its pointer, so an object must release its layer before it is
        // destroyed.
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", Zt_String("CGfxEnv::SetObjectForLayerID: already registered object for layer-id: ") +
                           Zt_String(uiLayerID) + " (" + pfnName(*pkLayer->m_pkOwner) + " holds it; " +
                           pfnName(*pkObject) + " is refused)\n");
        return;
    }
    pkLayer->m_pkOwner = pkObject;
}

CGUIObject* CGfxEnv::GetObjectForLayerID(const unsigned int& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    return pkLayer != nullptr ? pkLayer->m_pkOwner : nullptr;
}

void CGfxEnv::UpdateLayerPositions()
{
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        LayerConfiguration_t& rkLayer = m_kLayers[i];
        // The main layer is left out even if its record has an owner, so it stays where it is.
        if (rkLayer.m_pkOwner != nullptr && !IsMainLayer(rkLayer.m_uiLayerID))
        {
            // An owner moved out of sight (a dissolve sends its page to the largest float)
            // leaves its layer at the edge of the range.
            rkLayer.m_iXPos = SaturateToInt(rkLayer.m_pkOwner->GetCurrentAbsXPos());
            // Stored directly, with neither invalidation nor an UpdateLayer call, unlike a move
            // through SetLayerPosition.
            rkLayer.m_iYPos = SaturateToInt(rkLayer.m_pkOwner->GetCurrentAbsYPos());
        }
    }
}

void CGfxEnv::InvalidateLayer(const unsigned int& uiLayerID)
{
    LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (m_pkGfxWrap == nullptr || pkLayer == nullptr)
    {
        return;
    }
    // Uses the full layer size at the layer position, without the visible offset or a visibility
    // test, so the area can be larger than the one InvalidateShownArea redraws.
    const float fX = static_cast<float>(pkLayer->m_iXPos);
    const float fY = static_cast<float>(pkLayer->m_iYPos);
    m_pkGfxWrap->InvalidateRect(CGUIRect(fX, fY, fX + static_cast<float>(pkLayer->m_uiWidth),
                                         fY + static_cast<float>(pkLayer->m_uiHeight)));
    pkLayer->m_bModified = true;
}

bool CGfxEnv::SetActiveLayerID(const unsigned int& uiLayerID, const bool& bMarkModified)
{
    // Asking for the layer that is already active returns false, with no call to the wrapper and
    // no modified mark.
    if (m_pkGfxWrap == nullptr || uiLayerID == m_uiActiveLayerID)
    {
        return false;
    }
    unsigned int uiIndex;
    bool bFound = GetLayerIndexForID(uiLayerID, uiIndex);
    // When the ID is unknown, this second lookup fills uiIndex with the main layer's place. If
    // that is missing too, the active layer stays as it was.
    if (!bFound && !GetLayerIndexForID(m_uiMainLayerID, uiIndex))
    {
        return false;
    }
    m_uiActiveLayerIndex = uiIndex;
    // Read back from the table, because after the fallback the active ID differs from the one
    // asked for.
    m_uiActiveLayerID = m_kLayers[uiIndex].m_uiLayerID;
    m_pkGfxWrap->SetTargetLayer(m_uiActiveLayerID);
    if (bMarkModified)
    {
        m_kLayers[uiIndex].m_bModified = true;
    }
    // False after a fallback even though the target has changed, so callers can tell that they are
    // drawing on the main layer instead.
    return bFound;
}

unsigned char CGfxEnv::ApplyGlobalAlpha(const unsigned char& ucAlpha) const
{
    // Scales by m_ucGlobalAlpha / 255 and rounds down: 128 and 200 give 25600 / 255 = 100. A
    // global alpha of 255 leaves the value unchanged. The product is formed as unsigned int, and
    // the result cannot exceed 255.
    return static_cast<unsigned char>(static_cast<unsigned int>(m_ucGlobalAlpha) * ucAlpha / 255);
}

bool CGfxEnv::RefreshScreen(const Zt_TListDoubleLinked<CGUIRect>& kRects)
{
    for (Zt_TIterator<CGUIRect> kIt = kRects.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        // Calls the virtual overload for one rectangle, so a back end need only override that one.
        // Its result is dropped, and the method returns true even for an empty list.
        RefreshScreen(*kIt);
    }
    return true;
}

// The base still builds a main layer with ID 0, so lookups of it succeed. Its size is 0 x 0 and,
// with no frame buffer array, its buffer pointers stay null despite the count of 1.
CGfxEnvNull::CGfxEnvNull()
    : CGfxEnv(CGfxEnv::SURFACEMODE_SOFTWARE, CGUICommonEnums::IMAGETYPE_RGB565, 0, 0, 1, nullptr, false)
{
}

CGfxEnvNull::~CGfxEnvNull() {}
