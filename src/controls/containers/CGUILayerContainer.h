#pragma once

#include "core/CGUICompositeObject.h"
#include "core/CGUIRect.h"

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

    bool m_bRegistered;
    // The environment has refused the layer to this container once.
    bool m_bRefusalLogged = false;
    unsigned int m_uiLayerID;
    bool m_bUserContent;
    bool m_bApplyClipping;
    float m_fSavedOffsetX;
    float m_fSavedOffsetY;
    unsigned int m_uiSavedLayerID;
};
