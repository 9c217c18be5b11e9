#pragma once

// Resource, object and property IDs. All are signed 32-bit: built-in entries are
// negative, 0 is the dummy entry ("none"), user entries count up from 1. Built-in
// names are added next to the subsystem that defines them.

enum ObjectHandle_t : int
{
};

enum ImageResource_t : int
{
};

enum FontResource_t : int
{
};

enum SoundResource_t : int
{
};

enum GeneralResource_t : int
{
};

enum ColorResource_t : int
{
};

enum TextResource_t : int
{
};

enum GlobalProperty_t : int
{
};

// Data-pool entry 0 is no dummy: it holds values like any other entry (CGUIDataPool.h).
enum DataPoolResource_t : int
{
};

enum AnimationHandle_t : int
{
};

// Built-in entries of each kind, the dummy included: a table index is ID + count - 1.
const unsigned int cuiNOFImageResources = 78;
const unsigned int cuiNOFFontResources = 3;
const unsigned int cuiNOFSoundResources = 1;
const unsigned int cuiNOFGeneralResources = 5;
const unsigned int cuiNOFColorResources = 1;

// The built-in images that the framework's own classes take as their standard images,
// named by where they are drawn.
constexpr ImageResource_t ceImageCheckBoxOnFocused = ImageResource_t(-5);
constexpr ImageResource_t ceImageCheckBoxOnHighlighted = ImageResource_t(-4);
constexpr ImageResource_t ceImageCheckBoxOnPressed = ImageResource_t(-3);
constexpr ImageResource_t ceImageCheckBoxOnNormal = ImageResource_t(-2);
constexpr ImageResource_t ceImageCheckBoxOnGrayedOut = ImageResource_t(-1);
constexpr ImageResource_t ceImageCheckBoxOffFocused = ImageResource_t(-10);
constexpr ImageResource_t ceImageCheckBoxOffHighlighted = ImageResource_t(-9);
constexpr ImageResource_t ceImageCheckBoxOffPressed = ImageResource_t(-8);
constexpr ImageResource_t ceImageCheckBoxOffNormal = ImageResource_t(-7);
constexpr ImageResource_t ceImageCheckBoxOffGrayedOut = ImageResource_t(-6);
constexpr ImageResource_t ceImageRadioOnFocused = ImageResource_t(-20);
constexpr ImageResource_t ceImageRadioOnHighlighted = ImageResource_t(-19);
constexpr ImageResource_t ceImageRadioOnPressed = ImageResource_t(-18);
constexpr ImageResource_t ceImageRadioOnNormal = ImageResource_t(-17);
constexpr ImageResource_t ceImageRadioOnGrayedOut = ImageResource_t(-16);
constexpr ImageResource_t ceImageRadioOffFocused = ImageResource_t(-15);
constexpr ImageResource_t ceImageRadioOffHighlighted = ImageResource_t(-14);
constexpr ImageResource_t ceImageRadioOffPressed = ImageResource_t(-13);
constexpr ImageResource_t ceImageRadioOffNormal = ImageResource_t(-12);
constexpr ImageResource_t ceImageRadioOffGrayedOut = ImageResource_t(-11);
constexpr ImageResource_t ceImageSliderBackground = ImageResource_t(-24);
constexpr ImageResource_t ceImageSliderKnobNormal = ImageResource_t(-23);
constexpr ImageResource_t ceImageSliderKnobHighlighted = ImageResource_t(-22);
constexpr ImageResource_t ceImageSliderKnobPressed = ImageResource_t(-21);
constexpr ImageResource_t ceImageButtonNormal = ImageResource_t(-25);
constexpr ImageResource_t ceImageButtonGrayedOut = ImageResource_t(-26);
constexpr ImageResource_t ceImageButtonHighlighted = ImageResource_t(-27);
constexpr ImageResource_t ceImageButtonPressed = ImageResource_t(-28);
constexpr ImageResource_t ceImageButtonFocused = ImageResource_t(-29);
constexpr ImageResource_t ceImageInputFieldGrayedOut = ImageResource_t(-37);
constexpr ImageResource_t ceImageInputFieldFocused = ImageResource_t(-38);
constexpr ImageResource_t ceImageInputFieldHighlighted = ImageResource_t(-39);
constexpr ImageResource_t ceImageInputFieldNormal = ImageResource_t(-40);
constexpr ImageResource_t ceImageKeyNormal = ImageResource_t(-41);
constexpr ImageResource_t ceImageKeyGrayedOut = ImageResource_t(-42);
constexpr ImageResource_t ceImageKeyHighlighted = ImageResource_t(-43);
constexpr ImageResource_t ceImageKeyPressed = ImageResource_t(-44);
constexpr ImageResource_t ceImageKeyFocused = ImageResource_t(-45);
constexpr ImageResource_t ceImageCursor = ImageResource_t(-48);
constexpr ImageResource_t ceImageProgressBackground = ImageResource_t(-50);
constexpr ImageResource_t ceImageProgressForeground = ImageResource_t(-51);
constexpr ImageResource_t ceImageKnobKnob = ImageResource_t(-74);
constexpr ImageResource_t ceImageKnobBackground = ImageResource_t(-75);
