#pragma once

#include "core/ResourceIDs.h"

// The built-in global properties that the framework's own classes read, named by
// what they hold. A property file may set any of them; the others are free.
constexpr GlobalProperty_t cePropStandardImages = GlobalProperty_t(-1); // bool
constexpr GlobalProperty_t cePropDraggedFrameColor = GlobalProperty_t(-2);
constexpr GlobalProperty_t cePropKnobSize = GlobalProperty_t(-3); // int
constexpr GlobalProperty_t cePropGrayedOutInnerColor = GlobalProperty_t(-5);
constexpr GlobalProperty_t cePropFontSpacing = GlobalProperty_t(-6); // float
constexpr GlobalProperty_t cePropDefaultFont = GlobalProperty_t(-8); // int
constexpr GlobalProperty_t cePropFrameColor = GlobalProperty_t(-9);
constexpr GlobalProperty_t cePropInnerColor = GlobalProperty_t(-10);
// Highlighted, focused and selected parts.
constexpr GlobalProperty_t cePropHighlightedColor = GlobalProperty_t(-11);
constexpr GlobalProperty_t cePropPressedColor = GlobalProperty_t(-12);
constexpr GlobalProperty_t cePropNormalColor = GlobalProperty_t(-13);
constexpr GlobalProperty_t cePropTextColor = GlobalProperty_t(-16);
constexpr GlobalProperty_t cePropAlignment = GlobalProperty_t(-17);      // int
constexpr GlobalProperty_t cePropCheckLineWidth = GlobalProperty_t(-18); // int
