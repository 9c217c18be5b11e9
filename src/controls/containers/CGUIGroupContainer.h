#pragma once

#include "core/CGUICompositeObject.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"

class CGUIText;

// A one-pixel frame inset from the container's edges, its top edge broken by a
// label; with AutoSize the container grows around every child added to it.
class CGUIGroupContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -61;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUIGroupContainer();
    CGUIGroupContainer(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const ObjectHandle_t& eID);
    CGUIGroupContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    // The copy takes the defaults and a label of its own.
    CGUIGroupContainer(const CGUIGroupContainer& kSource);
    CGUIGroupContainer& operator=(const CGUIGroupContainer& kSource);
    ~CGUIGroupContainer() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    bool AddObject(CGUIObject* pkChild) override;

    CGUIText* GetLabel() const { return m_pkLabel; }
    void SetLabel(const Zt_String& kText);
    void SetLabel(const TextResource_t& eTextID);
    // Replaces the label (null allowed); the container owns the new one.
    void SetText(CGUIText* pkText);

    void SetFrameMarginX(const float& fMargin);
    void SetFrameMarginY(const float& fMargin);
    void SetFrameMargin(const float& fMarginX, const float& fMarginY);
    float GetFrameMarginX() const { return m_fFrameMarginX; }
    float GetFrameMarginY() const { return m_fFrameMarginY; }
    void SetFrameColor(const unsigned int& uiColor);
    unsigned int GetFrameColor() const { return m_uiFrameColor; }
    // Children already there are not measured.
    void SetAutoSize(const bool& bAutoSize) { m_bAutoSize = bAutoSize; }
    bool GetAutoSize() const { return m_bAutoSize; }

protected:
    void Init();
    void DeInit();
    void CopyAttributes(const CGUIGroupContainer& kSource);

private:
    void SetForegroundToFrameColor() const;
    void GrowAround(const CGUIObject& kChild);

    float m_fFrameMarginX;
    float m_fFrameMarginY;
    float m_fHorizontalSpacing;
    float m_fVerticalSpacing;
    unsigned int m_uiFrameColor;
    CGUIText* m_pkLabel;
    bool m_bAutoSize;
};
