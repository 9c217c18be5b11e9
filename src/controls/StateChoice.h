#pragma once

#include "core/CGUIObject.h"

// What a control shows for its state, from the candidates for each state.

// Pressed first, then highlighted or focussed alike, then grayed out: the text
// colours and the slider knobs.
template <class Value_t>
Value_t ChooseByState(const CGUIObject& kObject, const Value_t& kNormal, const Value_t& kPressed,
                      const Value_t& kHighlighted, const Value_t& kGrayedOut)
{
    if (kObject.IsPressed())
    {
        return kPressed;
    }
    if (kObject.IsHighlighted() || kObject.IsFocussed())
    {
        return kHighlighted;
    }
    if (kObject.IsGrayedOut())
    {
        return kGrayedOut;
    }
    return kNormal;
}

// A button's images: focus has its own image and counts only when no other state does.
template <class Value_t>
Value_t ChooseButtonState(const CGUIObject& kObject, const Value_t& kNormal, const Value_t& kPressed,
                          const Value_t& kHighlighted, const Value_t& kGrayedOut, const Value_t& kFocussed)
{
    if (kObject.IsPressed())
    {
        return kPressed;
    }
    if (kObject.IsHighlighted())
    {
        return kHighlighted;
    }
    if (kObject.IsGrayedOut())
    {
        return kGrayedOut;
    }
    if (kObject.IsFocussed())
    {
        return kFocussed;
    }
    return kNormal;
}
