#pragma once

#include "core/CGUIObserver.h"
#include "core/ColorValue.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_TArray.h"

// Colour slots of an object: each a literal ARGB colour or bound to a global colour
// property, which the slot then follows. Indices beyond the table do nothing and read
// as colour 0.
class CGUIColorPropertyObserver : public CGUIObserver
{
public:
    struct ColorProperty_t
    {
        bool m_bUseProperty = false;
        unsigned int m_uiColor = 0;
        GlobalProperty_t m_eProperty = GlobalProperty_t(0);
    };

    CGUIColorPropertyObserver();
    CGUIColorPropertyObserver(const CGUIColorPropertyObserver& kOther);
    CGUIColorPropertyObserver& operator=(const CGUIColorPropertyObserver& kOther);
    ~CGUIColorPropertyObserver() override;

    // Appends a slot without observing its property; returns its index.
    unsigned int AddColorProperty(const bool& bUseProperty, const unsigned int& uiColor,
                                  const GlobalProperty_t& eProperty);
    // Writes the slot, growing the table up to it; does not observe the property.
    void AddColorProperty(const unsigned int& uiIndex, const bool& bUseProperty, const unsigned int& uiColor,
                          const GlobalProperty_t& eProperty);

    void SetColorProperty(const unsigned int& uiIndex, const unsigned int& uiColor);
    void SetColorProperty(const unsigned int& uiIndex, const GlobalProperty_t& eProperty);
    void SetColorProperty(const unsigned int& uiIndex, const ColorValue_t& kValue);
    ColorValue_t GetColorProperty(const unsigned int& uiIndex) const;
    unsigned int GetColorValue(const unsigned int& uiIndex) const;
    void RemoveColorProperty(const unsigned int& uiIndex);
    void UpdateColorValue(const unsigned int& uiIndex);
    // True when no other slot holds this slot's property ID.
    bool PropertyNotUsed(const unsigned int& uiIndex) const;

    // A global property changed: every bound slot re-reads its colour.
    void OnNotification() override;
    using CGUIObserver::OnNotification;

    // Called once after the slots were refreshed; objects redraw here.
    virtual void OnColorPropertyChange() {}

private:
    Zt_TArray<ColorProperty_t> m_kColorProperties;
};
