#pragma once

#include "controls/values/CGUIAbstractBar.h"
#include "core/CGUIColorPropertyObserver.h"

// A value bar drawn as an arc of the ellipse inscribed in the control (0 right,
// counter-clockwise): the unfilled arc between two angles and over it the filled
// part, as ring segments or pie slices. Only the base of the two radial controls.
class CGUIRadialBar : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int INDEX_UNFILLEDCOLOR = 0;
    static constexpr unsigned int INDEX_FILLEDCOLOR = 1;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUIRadialBar();
    CGUIRadialBar(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                  const float& fHeight, const ObjectHandle_t& eID);
    CGUIRadialBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIRadialBar(const CGUIRadialBar& kSource);
    ~CGUIRadialBar() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    virtual void DrawUnfilled();
    virtual void DrawFilled();

    void Init();
    void CopyAttributes(const CGUIRadialBar& kSource);
    void SetUnfilledColor(const unsigned int& uiColor) { SetColorProperty(INDEX_UNFILLEDCOLOR, uiColor); }
    void SetUnfilledColor(const GlobalProperty_t& eProperty)
    {
        SetColorProperty(INDEX_UNFILLEDCOLOR, eProperty);
    }
    unsigned int GetUnfilledColor() const { return GetColorValue(INDEX_UNFILLEDCOLOR); }
    void SetFilledColor(const unsigned int& uiColor) { SetColorProperty(INDEX_FILLEDCOLOR, uiColor); }
    void SetFilledColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_FILLEDCOLOR, eProperty); }
    unsigned int GetFilledColor() const { return GetColorValue(INDEX_FILLEDCOLOR); }
    void SetBarWidth(const float& fWidth) { m_fBarWidth = fWidth; }
    float GetBarWidth() const { return m_fBarWidth; }
    void SetStartAngle(const float& fAngle);
    float GetStartAngle() const { return m_fStartAngle; }
    void SetEndAngle(const float& fAngle);
    float GetEndAngle() const { return m_fEndAngle; }
    void SetUseArcs(const bool& bUseArcs) { m_bUseArcs = bUseArcs; }
    bool GetUseArcs() const { return m_bUseArcs; }
    float GetSweep() const { return m_fSweep; }

protected:
    // The geometry only, as the subclasses' copies take it.
    void CopyGeometry(const CGUIRadialBar& kSource);
    void RecalculateSweep();
    // The angle at which the fill ends.
    float FillEndAngle() const;
    void DrawArc(unsigned int uiColorIndex, float fAngle1, float fAngle2);

    bool m_bUseArcs{};
    float m_fBarWidth{20.0f};
    float m_fStartAngle{180.0f};
    float m_fEndAngle{};
    float m_fSweep{};
};
