/*
 * Declares a radial bar that is changed through Increase and Decrease, keeps no data of its own
 * and adds a class id and version for streaming.
 */
#pragma once

#include "controls/values/CGUIRadialBar.h"

// A value on the arc, stepped by the keyboard.
class CGUIRadialProgressBar : public CGUIRadialBar
{
public:
    // Written into the stream header together with CLASS_VERSION, so streams already saved depend
    // on this number.
    static constexpr int CONTROL_CLASS_ID = -68;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUIRadialProgressBar();
    CGUIRadialProgressBar(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                          const float& fWidth, const float& fHeight, const ObjectHandle_t& eID);
    CGUIRadialProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIRadialProgressBar(const CGUIRadialProgressBar& kSource);
    CGUIRadialProgressBar& operator=(const CGUIRadialProgressBar& kSource);
    ~CGUIRadialProgressBar() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool Decrease() override;
    bool Increase() override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool IsHighlightable() const override { return false; }

    void Init();
    void CopyAttributes(const CGUIRadialProgressBar& kSource);
    void DeInit() {}
    // Adds or subtracts one step of the range and returns true even when the value is already at a
    // bound.
    bool IncrementValue(bool bUp);
};
