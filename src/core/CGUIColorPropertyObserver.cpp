/*
 * Keeps a table of colour slots in step with the global colour properties. Each slot stores the
 * colour last set or read, so reading a colour needs no lookup; the properties service calls
 * OnNotification, which refreshes the bound slots and then runs the redraw hook. The observer is
 * attached to a property by ID and several slots may share one, so PropertyNotUsed is asked before
 * an observation is dropped.
 */
#include "core/CGUIColorPropertyObserver.h"

#include "core/CGUIComponentManager.h"
#include "resources/CGUIProperties.h"

CGUIColorPropertyObserver::CGUIColorPropertyObserver() {}

CGUIColorPropertyObserver::CGUIColorPropertyObserver(const CGUIColorPropertyObserver& kOther)
    : CGUIObserver(kOther)
{
    // The copy starts unattached: its bound slots observe their properties anew.
    for (unsigned int i = 0; i < kOther.m_kColorProperties.GetQuantity(); ++i)
    {
        const ColorProperty_t& rkSlot = kOther.m_kColorProperties[i];
        // The slot starts with ID 0, so the binding below counts as a change and really attaches
        // the new object.
        AddColorProperty(i, false, rkSlot.m_uiColor, GlobalProperty_t(0));
        if (rkSlot.m_bUseProperty && rkSlot.m_eProperty != 0)
        {
            SetColorProperty(i, rkSlot.m_eProperty);
        }
    }
}

CGUIColorPropertyObserver& CGUIColorPropertyObserver::operator=(const CGUIColorPropertyObserver& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    for (unsigned int i = 0; i < kOther.m_kColorProperties.GetQuantity(); ++i)
    {
        const ColorProperty_t& rkSlot = kOther.m_kColorProperties[i];
        if (i >= m_kColorProperties.GetQuantity())
        {
            // Makes an empty slot first, because the setters ignore an index beyond the table.
            AddColorProperty(i, false, 0, GlobalProperty_t(0));
        }
        if (rkSlot.m_bUseProperty && rkSlot.m_eProperty != 0)
        {
            SetColorProperty(i, rkSlot.m_eProperty);
        }
        else
        {
            SetColorProperty(i, rkSlot.m_uiColor);
        }
    }
    return *this;
}

CGUIColorPropertyObserver::~CGUIColorPropertyObserver() {}

unsigned int CGUIColorPropertyObserver::AddColorProperty(const bool& bUseProperty,
                                                         const unsigned int& uiColor,
                                                         const GlobalProperty_t& eProperty)
{
    // The quantity before growing is the index of the new slot: with 3 slots the new one gets
    // index 3.
    unsigned int uiIndex = m_kColorProperties.GetQuantity();
    AddColorProperty(uiIndex, bUseProperty, uiColor, eProperty);
    return uiIndex;
}

void CGUIColorPropertyObserver::AddColorProperty(const unsigned int& uiIndex, const bool& bUseProperty,
                                                 const unsigned int& uiColor,
                                                 const GlobalProperty_t& eProperty)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        // For the highest index, uiIndex + 1 would wrap to 0 and shrink the table instead of
        // growing it. Otherwise writing index 4 into a table of 2 makes it 5 long. If the table
        // cannot grow, nothing is written.
        if (uiIndex == 0xFFFFFFFFu || !m_kColorProperties.SetQuantity(uiIndex + 1, true))
        {
            return;
        }
    }
    ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    rkSlot.m_bUseProperty = bUseProperty;
    rkSlot.m_uiColor = uiColor;
    rkSlot.m_eProperty = eProperty;
}

void CGUIColorPropertyObserver::SetColorProperty(const unsigned int& uiIndex, const unsigned int& uiColor)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        return;
    }
    ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    rkSlot.m_uiColor = uiColor;
    rkSlot.m_bUseProperty = false;
    // Another slot bound to the same property keeps the observation, and this slot
    // keeps the ID with it.
    if (rkSlot.m_eProperty != 0 && PropertyNotUsed(uiIndex))
    {
        CGUIComponentManager::GetInstance().GetProperties().RemoveObserver(rkSlot.m_eProperty, this);
        rkSlot.m_eProperty = GlobalProperty_t(0);
    }
}

void CGUIColorPropertyObserver::SetColorProperty(const unsigned int& uiIndex,
                                                 const GlobalProperty_t& eProperty)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        return;
    }
    if (m_kColorProperties[uiIndex].m_eProperty == eProperty)
    {
        return;
    }
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    // Must run while the slot still holds the old ID, since PropertyNotUsed compares the other
    // slots with it. ID 0 means no property, so there is nothing to detach from.
    if (m_kColorProperties[uiIndex].m_eProperty != 0 && PropertyNotUsed(uiIndex))
    {
        rkProperties.RemoveObserver(m_kColorProperties[uiIndex].m_eProperty, this);
    }
    m_kColorProperties[uiIndex].m_eProperty = eProperty;
    rkProperties.AddObserver(eProperty, this);
    // Read after attaching: an invalid ID throws here, as the properties service does.
    unsigned int uiColor = rkProperties.GetGlobalColorProperty(eProperty);
    // Colour and flag are written after the lookup has succeeded; if it throws, the slot keeps its
    // former colour and mode.
    m_kColorProperties[uiIndex].m_uiColor = uiColor;
    m_kColorProperties[uiIndex].m_bUseProperty = true;
}

// Takes the form GetColorProperty returns, so a value read from one slot can be set on another. A
// value of any other kind leaves the slot unchanged.
void CGUIColorPropertyObserver::SetColorProperty(const unsigned int& uiIndex, const ColorValue_t& kValue)
{
    if (kValue.m_iKind == ColorValue_t::COLOR_LITERAL)
    {
        SetColorProperty(uiIndex, kValue.m_uiValue);
    }
    else if (kValue.m_iKind == ColorValue_t::COLOR_PROPERTY)
    {
        // Undoes the cast to unsigned int made in GetColorProperty and picks the overload that
        // binds a property.
        SetColorProperty(uiIndex, static_cast<GlobalProperty_t>(static_cast<int>(kValue.m_uiValue)));
    }
}

ColorValue_t CGUIColorPropertyObserver::GetColorProperty(const unsigned int& uiIndex) const
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        return ColorValue_t(ColorValue_t::COLOR_LITERAL, 0);
    }
    const ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    if (rkSlot.m_bUseProperty)
    {
        // A bound slot answers with its property ID, not the colour; GetColorValue gives the
        // colour.
        return ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(rkSlot.m_eProperty));
    }
    return ColorValue_t(ColorValue_t::COLOR_LITERAL, rkSlot.m_uiColor);
}

unsigned int CGUIColorPropertyObserver::GetColorValue(const unsigned int& uiIndex) const
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        return 0;
    }
    // This is the stored colour. A slot bound through AddColorProperty shows the colour passed
    // there until UpdateColorValue or a notification refreshes it.
    return m_kColorProperties[uiIndex].m_uiColor;
}

// Empties the slot but leaves the table its length, so the indices of the other slots stay valid.
void CGUIColorPropertyObserver::RemoveColorProperty(const unsigned int& uiIndex)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        return;
    }
    ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    if (rkSlot.m_bUseProperty && rkSlot.m_eProperty != 0 && PropertyNotUsed(uiIndex))
    {
        // Comes before the reset below, which wipes the ID needed to detach.
        CGUIComponentManager::GetInstance().GetProperties().RemoveObserver(rkSlot.m_eProperty, this);
    }
    rkSlot.m_bUseProperty = false;
    rkSlot.m_uiColor = 0;
    rkSlot.m_eProperty = GlobalProperty_t(0);
}

void CGUIColorPropertyObserver::UpdateColorValue(const unsigned int& uiIndex)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        return;
    }
    ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    // A literal slot keeps its colour, so OnNotification can call this for the whole table.
    if (rkSlot.m_bUseProperty && rkSlot.m_eProperty != 0)
    {
        rkSlot.m_uiColor =
            CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(rkSlot.m_eProperty);
    }
}

bool CGUIColorPropertyObserver::PropertyNotUsed(const unsigned int& uiIndex) const
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        return true;
    }
    // The comparison is by ID alone, whatever the mode of the other slot. With IDs 7, 7 and 9,
    // slot 0 gets false and slot 2 gets true. Empty slots share ID 0, which is why the callers
    // test for 0 first.
    GlobalProperty_t eProperty = m_kColorProperties[uiIndex].m_eProperty;
    for (unsigned int i = 0; i < m_kColorProperties.GetQuantity(); ++i)
    {
        if (i != uiIndex && m_kColorProperties[i].m_eProperty == eProperty)
        {
            return false;
        }
    }
    return true;
}

void CGUIColorPropertyObserver::OnNotification()
{
    // The notification does not say which property changed, so the whole table is refreshed. The
    // hook runs after the loop, so a redraw sees no mix of old and new colours.
    for (unsigned int i = 0; i < m_kColorProperties.GetQuantity(); ++i)
    {
        UpdateColorValue(i);
    }
    OnColorPropertyChange();
}
