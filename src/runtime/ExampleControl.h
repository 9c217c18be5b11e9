/*
 * Declares a bordered rectangle control whose colours are held as indexed properties of its base,
 * while the border width is a plain member. SetBorderWidth repaints by itself; after a colour
 * change the caller has to see to the repaint.
 */
#pragma once

#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"

// Example of an application control: a filled rectangle with a border.
class ExampleControl : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    // Slot numbers shared by the constructor, the streaming code and the accessors; each colour
    // must keep a slot of its own.
    static constexpr unsigned int INDEX_INNERCOLOR = 0;
    static constexpr unsigned int INDEX_BORDERCOLOR = 1;

    ExampleControl(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, unsigned int uiInnerColor, unsigned int uiBorderColor,
                   float fBorderWidth, const ObjectHandle_t& eID);
    ~ExampleControl() override;

    static CGUIObject* Create();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;

    unsigned int GetInnerColor() const { return GetColorValue(INDEX_INNERCOLOR); }
    unsigned int GetBorderColor() const { return GetColorValue(INDEX_BORDERCOLOR); }
    // The colour setters do not invalidate.
    void SetInnerColor(const unsigned int& uiColor) { SetColorProperty(INDEX_INNERCOLOR, uiColor); }
    // This overload ties the slot to a global property instead of a fixed colour.
    void SetInnerColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_INNERCOLOR, eProperty); }
    void SetBorderColor(const unsigned int& uiColor) { SetColorProperty(INDEX_BORDERCOLOR, uiColor); }
    void SetBorderColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_BORDERCOLOR, eProperty); }
    float GetBorderWidth() const { return m_fBorderWidth; }
    void SetBorderWidth(float fBorderWidth);

    static bool ms_bInitialized;

private:
    ExampleControl(const ExampleControl&) = delete;
    ExampleControl& operator=(const ExampleControl&) = delete;

    float m_fBorderWidth;
};

// Used both for registration and in written streams, so a new value would no longer match streams
// written earlier.
const int CTL_EXAMPLE_UID = 0x34D73417;
