/*
 * Declares a text field that swaps its text for a ticker and passes on the calls that start it and
 * set its direction. The constructors other than the copy constructor go through Init, which does
 * the swap, so the base must have made its text by then. In the stream the class has an ID and a
 * version of its own.
 */
#pragma once

#include "controls/text/CGUITextField.h"

class CGUIScrollingText;

// A text field whose text is a ticker (a scrolling text).
class CGUIScrollingTextField : public CGUITextField
{
public:
    static constexpr int CONTROL_CLASS_ID = -47;
    static constexpr unsigned int CLASS_VERSION = 4;
    // Equal to CLASS_VERSION, so 4 is the one version in the accepted range.
    static constexpr unsigned int OLDEST_CLASS_VERSION = 4;

    CGUIScrollingTextField();
    // The two flags and two integers are accepted but not applied: the scrolling text
    // keeps its own defaults.
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                           const float& fWidth, const float& fHeight, const Zt_String& kText,
                           const bool& bMultiLine, const bool& bFlag1, const bool& bFlag2, const int& iValue1,
                           const int& iValue2, const ImageResource_t& eImage, const ObjectHandle_t& eID);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kText,
                           const bool& bMultiLine, const bool& bFlag1, const bool& bFlag2, const int& iValue1,
                           const int& iValue2, const ImageResource_t& eImage, const ObjectHandle_t& eID);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                           const float& fWidth, const float& fHeight, const TextResource_t& eTextID,
                           const bool& bMultiLine, const bool& bFlag1, const bool& bFlag2, const int& iValue1,
                           const int& iValue2, const ImageResource_t& eImage, const ObjectHandle_t& eID);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                           const TextResource_t& eTextID, const bool& bMultiLine, const bool& bFlag1,
                           const bool& bFlag2, const int& iValue1, const int& iValue2,
                           const ImageResource_t& eImage, const ObjectHandle_t& eID);
    // Does not go through Init, so the text is whatever the base's copy provides.
    CGUIScrollingTextField(const CGUIScrollingTextField& kOther);
    CGUIScrollingTextField& operator=(const CGUIScrollingTextField& kOther);

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

    // Settings made on an earlier ticker are lost, as a new one takes its place.
    void Init(bool bFlag1, bool bFlag2, int iValue1, int iValue2);
    void SetAnimationActive(bool bActive);
    void SetScrollVertical(bool bVertical);
    bool GetAnimationActive() const;

private:
    // Callers must check for null.
    CGUIScrollingText* ScrollingText() const;
};
