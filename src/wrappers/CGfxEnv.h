#pragma once

#include "resources/CGUICommonEnums.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TListDoubleLinked.h"

class CGUIObject;
class CGUIRect;
class CGfxWrap;

// The kind of a layer change handed to CGfxEnv::UpdateLayer.
enum LayerUpdate_t : unsigned int
{
    LAYER_UPDATE_VISIBILITY = 1,
    LAYER_UPDATE_POSITION = 2,
    LAYER_UPDATE_ALPHA = 4,
    LAYER_UPDATE_CHROMAKEY = 5,
    LAYER_UPDATE_VISIBLE_AREA = 6
};

// One display layer of the environment, copied by value.
struct LayerConfiguration_t
{
    unsigned int m_uiLayerID = 0;
    bool m_bMain = false;
    CGUICommonEnums::ImageType_t m_eColorFormat = 0;
    unsigned int m_uiBufferCount = 0;
    void* m_pBuffer0 = nullptr;
    void* m_pBuffer1 = nullptr;
    void* m_pRenderBuffer = nullptr;
    void* m_pDisplayBuffer = nullptr;
    bool m_bMainLayerOption = false;
    int m_iXPos = 0;
    int m_iYPos = 0;
    unsigned int m_uiWidth = 0;
    unsigned int m_uiHeight = 0;
    unsigned int m_uiBufferWidth = 0;
    unsigned char m_ucAlpha = 255;
    bool m_bVisible = false;
    int m_iVisibleXOffset = 0;
    int m_iVisibleYOffset = 0;
    unsigned int m_uiVisibleWidth = 0;
    unsigned int m_uiVisibleHeight = 0;
    bool m_bChromaKeyOn = false;
    unsigned int m_uiChromaKeyColor = 0;
    unsigned char m_ucChromaKeyValue = 0;
    CGUIObject* m_pkOwner = nullptr;
    bool m_bModified = false;
};

// The display the graphics wrapper draws on: surface mode, colour format, screen
// size, frame buffers and the table of display layers (layer 0 is the screen). The
// platform hooks do nothing here; a back end overrides them.
class CGfxEnv
{
public:
    typedef unsigned int SurfaceMode_t;
    static constexpr SurfaceMode_t SURFACEMODE_OPENGL = 0;
    // A software surface shown through a renderer: the one the runtime uses.
    static constexpr SurfaceMode_t SURFACEMODE_SOFTWARE = 1;
    static constexpr SurfaceMode_t SURFACEMODE_VULKAN = 2;

    CGfxEnv(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
            const unsigned int& uiWidth, const unsigned int& uiHeight, const unsigned int& uiBufferCount,
            void** ppFrameBuffers, const bool& bResizable);

    // False, creating nothing, when the registry already holds an environment.
    static bool CreateInstance(const SurfaceMode_t& eSurfaceMode,
                               const CGUICommonEnums::ImageType_t& eColorFormat, const unsigned int& uiWidth,
                               const unsigned int& uiHeight, const unsigned int& uiBufferCount,
                               void** ppFrameBuffers, const bool& bResizable);
    static void DeleteInstance();

    virtual void SetScreenPosition(const unsigned int& /*uiX*/, const unsigned int& /*uiY*/) {}
    virtual void SetScreenSize(const unsigned int& /*uiWidth*/, const unsigned int& /*uiHeight*/) {}
    virtual void SetVSyncEnabled(const bool& bEnabled) { m_bVSync = bEnabled; }
    virtual bool IsCreated() const { return true; }
    virtual SurfaceMode_t GetSurfaceMode() const { return m_eSurfaceMode; }
    virtual CGUICommonEnums::ImageType_t GetColorFormat() const { return m_eColorFormat; }
    virtual unsigned int GetXPos() const { return 0; }
    virtual unsigned int GetYPos() const { return 0; }
    virtual unsigned int GetWidth() const { return m_uiWidth; }
    virtual unsigned int GetHeight() const { return m_uiHeight; }
    virtual unsigned char GetBPP() const { return m_ucBPP; }
    virtual bool IsResizable() const { return m_bResizable; }
    virtual bool NeedsManualMerge() const { return m_bManualMerge; }
    virtual bool SupportsCopy() const { return m_bSupportsCopy; }
    virtual unsigned int GetBufferCount() const { return m_uiBufferCount; }
    virtual Zt_String GetName() const { return m_kName; }
    virtual void** GetFrameBuffers() const { return m_ppFrameBuffers; }
    virtual bool IsVSyncEnabled() const { return m_bVSync; }
    virtual bool RefreshScreen(const CGUIRect& /*kRect*/) { return false; }
    // Refreshes every rectangle of the list in order.
    virtual bool RefreshScreen(const Zt_TListDoubleLinked<CGUIRect>& kRects);
    virtual void SetCliprect(const CGUIRect& /*kRect*/) {}
    virtual void SetWindowCaption(const Zt_String& /*kCaption*/) {}
    virtual bool SwapBuffers() { return false; }
    virtual bool InitDisplay() { return true; }
    virtual void DeInitDisplay() {}
    // Stores the buffers the wrapper reports for a layer; false for a missing ID.
    virtual bool UpdateLayerBuffers(const unsigned int& uiLayerID, void* pRenderBuffer, void* pDisplayBuffer,
                                    const unsigned int& uiWidth, const unsigned int& uiHeight);
    // Told of every change a layer setter made, with the changed record.
    virtual void UpdateLayer(const LayerConfiguration_t& /*kLayer*/, const LayerUpdate_t& /*eKind*/) {}
    virtual void StartOfRefresh() {}
    virtual void EndOfRefresh() {}
    virtual bool IsNull() const { return false; }
    virtual void SetDevice(void* /*pDevice*/) {}
    virtual void* GetMergeBuffer() const { return nullptr; }
    virtual void* GetDisplayHandle() const { return nullptr; }
    virtual void* GetWindowHandle() const { return nullptr; }
    virtual ~CGfxEnv();
    virtual void InitLayer(const LayerConfiguration_t& /*kLayer*/) {}

    unsigned char GetBPPFromScreenFormat() const;
    unsigned char GetBytesPerPixel(const CGUICommonEnums::ImageType_t& eFormat) const;

    void AddMainLayer(const unsigned int& uiLayerID, const bool& bOption);
    // False for a duplicate ID.
    bool AddLayer(const LayerConfiguration_t& kLayer);
    unsigned int GetNumberOfLayers() const { return m_kLayers.GetQuantity(); }
    bool GetLayerIndexForID(const unsigned int& uiLayerID, unsigned int& ruiIndex) const;
    bool GetLayerConfig(const unsigned int& uiIndex, LayerConfiguration_t& rkLayer) const;
    bool GetLayerConfigForID(const unsigned int& uiLayerID, LayerConfiguration_t& rkLayer) const;
    bool GetLayerConfigForMainLayer(LayerConfiguration_t& rkLayer) const;

    // Taken only while no main layer ID is set; afterwards it never changes.
    void SetMainLayerID(const unsigned int& uiLayerID);
    unsigned int GetMainLayerID() const { return m_uiMainLayerID; }
    bool IsMainLayer(const unsigned int& uiLayerID) const { return uiLayerID == m_uiMainLayerID; }
    // Every layer flagged main takes the ID and the option; the main layer ID follows.
    void SetMainLayerProperties(const unsigned int& uiLayerID, const bool& bOption);
    // Every layer flagged main takes the screen's new format, size and buffers.
    void UpdateMainLayer(const CGUICommonEnums::ImageType_t& eFormat, const unsigned int& uiWidth,
                         const unsigned int& uiHeight, const unsigned int& uiBufferCount, void** ppBuffers);
    // Hands every layer to InitLayer, in table order.
    void InitLayers();

    // By layer ID; a missing ID gives false, 0 or null.
    bool GetLayerPosition(const unsigned int& uiLayerID, int& riX, int& riY) const;
    bool IsLayerVisible(const unsigned int& uiLayerID) const;
    bool GetLayerVisibleSize(const unsigned int& uiLayerID, unsigned int& ruiWidth,
                             unsigned int& ruiHeight) const;
    unsigned char GetLayerAlpha(const unsigned int& uiLayerID) const;
    bool GetLayerChromaKey(const unsigned int& uiLayerID, bool& rbOn, unsigned int& ruiColor,
                           unsigned char& rucValue) const;
    void* GetRenderBuffer(const unsigned int& uiLayerID) const;
    void* GetDisplayBuffer(const unsigned int& uiLayerID) const;
    bool GetLayerBufferSize(const unsigned int& uiLayerID, unsigned int& ruiBufferWidth,
                            unsigned int& ruiHeight, unsigned char& rucBytesPerPixel) const;
    bool IsLayerModified(const unsigned int& uiLayerID) const;
    // A layer whose colour format has alpha (the ARGB32 family): where its content draws nothing, what lies
    // under it shows, as its alpha says. A layer of another format covers its window; false for a missing ID.
    bool LayerHasAlpha(const unsigned int& uiLayerID) const;

    // The setters refuse the main layer and missing IDs (false, nothing changed) and
    // report a change to UpdateLayer; a change to what shows invalidates the screen's area
    // that the layer covered and covers.
    // Also refused for a layer with an owner: its position follows the owner.
    bool SetLayerPosition(const unsigned int& uiLayerID, const int& iX, const int& iY);
    bool SetLayerVisible(const unsigned int& uiLayerID, const bool& bVisible);
    // A size beyond the layer is not taken; true all the same.
    bool SetLayerVisibleSize(const unsigned int& uiLayerID, const unsigned int& uiWidth,
                             const unsigned int& uiHeight);
    // A negative offset is not taken; true all the same.
    bool SetLayerVisiblePos(const unsigned int& uiLayerID, const int& iX, const int& iY);
    bool SetLayerAlpha(const unsigned int& uiLayerID, const unsigned char& ucAlpha);
    bool SetLayerChromaKey(const unsigned int& uiLayerID, const bool& bOn, const unsigned int& uiColor,
                           const unsigned char& ucValue);

    // The object that draws into a layer and whose position the layer follows; a
    // second owner is refused (logged), null releases the layer.
    void SetObjectForLayerID(const unsigned int& uiLayerID, CGUIObject* pkObject);
    // As above; the line of a refusal names the owner and the refused object through pfnName
    // (which may say where each was read) in place of their bare object IDs.
    void SetObjectForLayerID(const unsigned int& uiLayerID, CGUIObject* pkObject,
                             Zt_String (*pfnName)(const CGUIObject&));
    // The recorded owner of the layer; null for none or an unknown layer.
    CGUIObject* GetObjectForLayerID(const unsigned int& uiLayerID) const;
    // Moves every owned layer to its owner's current absolute position.
    void UpdateLayerPositions();
    // Invalidates the layer's screen area and marks the layer modified.
    void InvalidateLayer(const unsigned int& uiLayerID);

    // An unknown ID activates the main layer and returns false.
    bool SetActiveLayerID(const unsigned int& uiLayerID, const bool& bMarkModified);
    unsigned int GetActiveLayerID() const { return m_uiActiveLayerID; }
    unsigned int GetActiveLayerIndex() const { return m_uiActiveLayerIndex; }

    void SetGlobalAlpha(const unsigned char& ucAlpha) { m_ucGlobalAlpha = ucAlpha; }
    unsigned char GetGlobalAlpha() const { return m_ucGlobalAlpha; }
    // The global alpha applied to a layer's alpha.
    unsigned char ApplyGlobalAlpha(const unsigned char& ucAlpha) const;

    // The wrapper that draws on this environment; not owned.
    void SetGfxWrap(CGfxWrap* pkGfxWrap) { m_pkGfxWrap = pkGfxWrap; }
    CGfxWrap* GetGfxWrap() const { return m_pkGfxWrap; }

protected:
    SurfaceMode_t m_eSurfaceMode;
    CGUICommonEnums::ImageType_t m_eColorFormat;
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    unsigned char m_ucBPP;
    unsigned int m_uiBufferCount;
    void** m_ppFrameBuffers;
    bool m_bResizable;
    bool m_bManualMerge;
    bool m_bSupportsCopy;
    Zt_String m_kName;
    Zt_TArray<LayerConfiguration_t> m_kLayers;
    unsigned int m_uiActiveLayerID;
    unsigned int m_uiActiveLayerIndex;
    CGfxWrap* m_pkGfxWrap;
    unsigned int m_uiMainLayerID;
    unsigned char m_ucGlobalAlpha;
    bool m_bVSync;

private:
    // The layer with the ID, or null.
    LayerConfiguration_t* FindLayer(const unsigned int& uiLayerID);
    const LayerConfiguration_t* FindLayer(const unsigned int& uiLayerID) const;
    // A layer that the setters may change: not the main layer, and present.
    LayerConfiguration_t* FindChangeableLayer(const unsigned int& uiLayerID);
    // Where the layer shows on the screen is drawn again: a pass merges a layer only where it draws.
    void InvalidateShownArea(const LayerConfiguration_t& kLayer);

    CGfxEnv(const CGfxEnv&) = delete;
    CGfxEnv& operator=(const CGfxEnv&) = delete;
};

// An environment that displays nothing: a 0 x 0 screen with one main layer. The
// registry makes one when asked for an environment that was never set up.
class CGfxEnvNull : public CGfxEnv
{
public:
    CGfxEnvNull();
    ~CGfxEnvNull() override;

    bool IsNull() const override { return true; }
};
