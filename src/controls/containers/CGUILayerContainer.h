#pragma once

#include "core/CGUICompositeObject.h"
#include "core/CGUIRect.h"
#include "zt/Zt_String.h"

class CGfxEnv;
class CGfxWrap;

// Draws its subtree into a display layer of the graphics environment, whose
// visible window follows the container.
class CGUILayerContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -65;
    static constexpr unsigned int CLASS_VERSION = 3;

    CGUILayerContainer();
    CGUILayerContainer(CGUICompositeObject* pkParent, float const& fX, float const& fY, float const& fWidth,
                       float const& fHeight, ObjectHandle_t const& eID);
    CGUILayerContainer(CGUICompositeObject* pkParent, CGUIRect const& kRect, ObjectHandle_t const& eID);
    ~CGUILayerContainer() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    using CGUICompositeObject::SetInvisible;
    void SetInvisible(bool const& bInvisible) override;
    // Hidden with its parent or by a state command: the layer lies over the main
    // layer and would stay on the screen over whatever is drawn there next.
    void SetInvisible(bool const& bOwn, bool const& bChildren) override;
    bool DoDraw() override;
    void HandleDraw(CGUIRect const& kRect) override;
    void DoPostDraw() override;

    void CheckLayerID();
    void SetLayerID(unsigned int const& uiLayerID);
    unsigned int GetLayerID() const { return m_uiLayerID; }
    void SetUserContent(bool const& bUserContent) { m_bUserContent = bUserContent; }
    bool GetUserContent() const { return m_bUserContent; }
    void SetApplyClipping(bool const& bApplyClipping) { m_bApplyClipping = bApplyClipping; }
    bool GetApplyClipping() const { return m_bApplyClipping; }
    bool IsRegistered() const { return m_bRegistered; }

private:
    void Init();
    // Gives the layer up, but only when this container is its recorded owner.
    void ReleaseLayer();
    // A display layer other than the main layer has the ID, and a screen to draw into.
    bool HasOwnLayer(const CGfxEnv& rkEnv) const;
    // The nearest container around this one with the same layer ID, null for none.
    CGUILayerContainer* EnclosingOnTheLayer() const;
    // Whether this container draws into its layer now: it holds the layer or takes it. A refusal
    // is logged once, with both containers.
    bool TakeLayer(CGfxEnv& rkEnv);
    // How a refusal names a container: with the file and line it was read from, if it was read.
    static Zt_String Named(const CGUIObject& kObject);
    // The part of the screen its layer shows: its area, cut to its ancestors' with ApplyClipping.
    CGUIRect ShownArea() const;
    // Copies what lies under the area into its layer, the target now: the layer drawn into before it,
    // and over that each layer of the containers around it where they show theirs.
    void TakeWhatLiesUnder(CGfxWrap& rkGfx, const CGUIRect& kArea) const;
    // Drawn as a picture, it hides its layer, which the picture shows.
    void HideLayerUnderPicture();
    // What its layer is faded by when merged or laid onto a picture.
    unsigned char LayerFade() const;

    bool m_bRegistered;
    // The environment has refused the layer to this container once.
    bool m_bRefusalLogged = false;
    // Refused its layer at its last drawing: its children went in place into the layer it is in,
    // and the layer's window is the holder's to set.
    bool m_bRefused = false;
    // "Object ID n (control ID -65 on Element 'E') (file 'F', line L)" when read from a file.
    Zt_String m_kReadAt;
    unsigned int m_uiLayerID;
    bool m_bUserContent;
    bool m_bApplyClipping;
    float m_fSavedOffsetX;
    float m_fSavedOffsetY;
    unsigned int m_uiSavedLayerID;
    // Its children are being drawn into its own layer.
    bool m_bDrawingIntoLayer = false;
    // ... for a picture of the page, onto which the layer is laid when they are drawn.
    bool m_bLayerOnPicture = false;
    // The drawing alpha it was drawn at.
    unsigned char m_ucSavedAlpha = 255;
};
