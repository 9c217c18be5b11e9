/*
 * Declares a touch keyboard control and the short-lived interpreter that hands it a loaded layout
 * resource. The control owns one layout and refers to the current page and to the selected key or
 * sub-key by index, not by pointer. Colours are kept in numbered slots of the observer base, while
 * images, font and behaviour flags are members here. When the layout watch reports a resource, the
 * control loads it and then asks for a redraw.
 */
#pragma once

#include "controls/keyboards/CGUIOnscreenKeyboardLayout.h"
#include "controls/keyboards/KeyboardLayoutFile.h"
#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"
#include "core/CGUIRect.h"
#include "core/ResourceIDs.h"
#include "resources/CGUIGeneralResourceInterpreter.h"
#include "resources/CGUINinePatch.h"
#include "zt/Zt_String.h"
#include <memory>

class CGUIEdit;
class Zt_File;

// A self-drawn keyboard: one page of a layout in a key area at the bottom of the
// object; keys go out on release, backspace repeats, a long press offers sub-keys.
class CGUIOnscreenKeyboard : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -70;
    static constexpr unsigned int CLASS_VERSION = 3;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;
    static constexpr unsigned int cuiLongPressMs = 500;
    static constexpr unsigned int cuiRepeatMs = 250;

    // Slot numbers for SetColorProperty and GetColorValue. A setter and its getter must name the
    // same slot, or a colour would be read back from another element.
    enum
    {
        INDEX_FONT_COLOR = 0,
        INDEX_FONT_COLOR_SELECTED = 1,
        INDEX_BACKGROUND_COLOR = 2,
        INDEX_BACKGROUND_COLOR_SELECTED = 3,
        INDEX_BACKGROUND_COLOR_OVERLAY = 4
    };

    CGUIOnscreenKeyboard();
    CGUIOnscreenKeyboard(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                         const float& fHeight, const ObjectHandle_t& eID);
    ~CGUIOnscreenKeyboard() override;

    void Init();
    void DeInit();

    void SetFont(const FontResource_t& eFont);
    FontResource_t GetFont() const { return m_eFont; }
    // The argument type picks the overload: a GlobalProperty_t reaches the slot as a property, an
    // unsigned int as a plain colour value, so a cast at the call changes its meaning.
    void SetFontColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_FONT_COLOR, eProperty); }
    void SetFontColor(const unsigned int& uiColor) { SetColorProperty(INDEX_FONT_COLOR, uiColor); }
    unsigned int GetFontColor() const { return GetColorValue(INDEX_FONT_COLOR); }
    void SetFontColorSelected(const GlobalProperty_t& eProperty)
    {
        SetColorProperty(INDEX_FONT_COLOR_SELECTED, eProperty);
    }
    void SetFontColorSelected(const unsigned int& uiColor)
    {
        SetColorProperty(INDEX_FONT_COLOR_SELECTED, uiColor);
    }
    unsigned int GetFontColorSelected() const { return GetColorValue(INDEX_FONT_COLOR_SELECTED); }

    void SetBackgroundImage(const ImageResource_t& eImage);
    void SetBackgroundImageSelected(const ImageResource_t& eImage);
    void SetOverlayImage(const ImageResource_t& eImage);
    ImageResource_t GetBackgroundImage() const { return m_eKeyImage; }
    ImageResource_t GetBackgroundImageSelected() const { return m_eSelectedKeyImage; }
    ImageResource_t GetOverlayImage() const { return m_eOverlayImage; }

    // A colour replaces the image of the same element.
    void SetBackgroundColor(const GlobalProperty_t& eProperty);
    void SetBackgroundColor(const unsigned int& uiColor);
    void SetBackgroundColorSelected(const GlobalProperty_t& eProperty);
    void SetBackgroundColorSelected(const unsigned int& uiColor);
    void SetOverlayColor(const GlobalProperty_t& eProperty);
    void SetOverlayColor(const unsigned int& uiColor);
    unsigned int GetBackgroundColor() const { return GetColorValue(INDEX_BACKGROUND_COLOR); }
    unsigned int GetBackgroundColorSelected() const { return GetColorValue(INDEX_BACKGROUND_COLOR_SELECTED); }
    unsigned int GetOverlayColor() const { return GetColorValue(INDEX_BACKGROUND_COLOR_OVERLAY); }

    // Handed out by mutable reference: edits go straight into the member, and this accessor asks
    // for no redraw.
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    // Stores the handle alone. No object is looked up here, and m_pkCurrentEdit stays as it was.
    void SetTargetObject(const ObjectHandle_t& eTarget) { m_eTargetObject = eTarget; }
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    void SetUseOverlay(const bool& bUse) { m_bUseOverlay = bUse; }
    bool GetUseOverlay() const { return m_bUseOverlay; }
    void SetAllowSubChars(const bool& bAllow) { m_bAllowSubChars = bAllow; }
    bool GetAllowSubChars() const { return m_bAllowSubChars; }
    void SetPageIndex(const unsigned char& ucIndex);
    unsigned char GetPageIndex() const { return m_ucPageIndex; }
    KeyboardKey_t* GetSelectedKey() const;

    // The layout held before is not deleted here.
    void SetLayout(CGUIOnscreenKeyboardLayout* pkLayout);
    // Lends the layout. The unique_ptr keeps ownership, so callers must not delete the result, and
    // it is null while no layout is held.
    CGUIOnscreenKeyboardLayout* GetLayout() const { return m_pkLayout.get(); }
    // Returns nothing, so unlike the two overloads below it gives its caller no result to test.
    void LoadLayout(const GeneralResource_t& eLayout);
    bool LoadLayout(Zt_File* pkFile, const Zt_String& kSuffix);
    bool LoadLayout(const Zt_String& kPath);
    // Loads nothing: the layout in use stays until it is loaded or set by another call.
    void SetLayoutResource(const GeneralResource_t& eLayout) { m_eLayoutResource = eLayout; }

    float GetKeyAreaHeight() const { return m_fKeyAreaHeight; }
    bool IsExpanded() const { return m_bExpanded; }
    bool AreSubKeysShown() const { return m_bSubKeysShown; }

    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoButtonUp(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    void DoAnimate(const float& fFactor) override;
    bool DoDraw() override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

    // Const, so a hit test leaves the selection alone. One pair of indices serves main keys and
    // sub-keys alike, so read rbIsSubKey before using them.
    bool GetKeyIndex(const float& fX, const float& fY, bool& rbIsSubKey, unsigned int& ruiLine,
                     unsigned int& ruiKey) const;

private:
    // A copied watch callback would still hold the this pointer of its source, and the layout has
    // a single owner, so copying is forbidden.
    CGUIOnscreenKeyboard(const CGUIOnscreenKeyboard&) = delete;
    CGUIOnscreenKeyboard& operator=(const CGUIOnscreenKeyboard&) = delete;

    void InsertKey();
    CGUIEdit* GetObject();
    void StartTimer(const unsigned int& uiInterval);
    void StopTimer();
    void ExpandKeyboard(const float& fHeight);
    void ResetKeyboard();
    void DrawSelectedBackground(const CGUIRect& kRect);
    void DrawKey(Zt_String* pkLabel, const float& fX, const float& fY, const float& fWidth,
                 const float& fHeight, const unsigned int& uiColour);
    void DrawSubKeys(KeyboardKey_t& rkKey, float fKeyAreaTop);

    void ClearSelection();
    void SelectKey(unsigned int uiLine, unsigned int uiKey);
    float KeyAreaTop() const;
    CGUIRect AbsoluteKeyRect(const KeyboardKey_t& rkKey) const;
    // The colour replaces the image of the same element.
    template <typename Colour_t>
    void ReplaceImageByColour(ImageResource_t& reImage, unsigned int uiSlot, const Colour_t& kColour);

    GeneralResource_t m_eLayoutResource;
    // The lambda captures this and LoadLayout works on members declared further down, so it must
    // not run before construction has finished. The redraw is requested after the load so that it
    // shows the new layout.
    KeyboardLayoutFile::CLayoutWatch m_kLayoutWatch{[this](GeneralResource_t eLayout)
                                                    {
                                                        LoadLayout(eLayout);
                                                        InvalidateArea();
                                                    }};
    FontResource_t m_eFont;
    ImageResource_t m_eKeyImage;
    ImageResource_t m_eSelectedKeyImage;
    ImageResource_t m_eOverlayImage;
    CGUINinePatch m_kNinePatch;
    ObjectHandle_t m_eTargetObject;
    CGUIEdit* m_pkCurrentEdit;
    // One byte, like the index FindPage returns, so pages 0 to 255 can be addressed.
    unsigned char m_ucPageIndex;
    // Destroying the layout deletes its pages, lines, keys and sub-keys, so a key pointer taken
    // from it dies with it.
    std::unique_ptr<CGUIOnscreenKeyboardLayout> m_pkLayout;
    bool m_bSubKeysShown;
    CGUIRect m_kOverlayRect;
    // Index 0 is a valid position, so the indices cannot express "nothing selected"; that needs a
    // flag of its own.
    bool m_bKeySelected;
    unsigned int m_uiLineIndex;
    unsigned int m_uiKeyIndex;
    bool m_bSubKeySelected;
    unsigned int m_uiSubKeyRow;
    unsigned int m_uiSubKeyIndex;
    bool m_bUseOverlay;
    bool m_bAllowSubChars;
    bool m_bExpanded;
    float m_fSavedY;
    float m_fKeyAreaHeight;
    bool m_bRepeatFired;
};

// Hands a loaded layout resource to its on-screen keyboard; lives for one load.
class OnScreenKeyboardLayoutInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    OnScreenKeyboardLayoutInterpreter(CGUIOnscreenKeyboard* pkKeyboard, const Zt_String& kSuffix)
        : m_pkKeyboard(pkKeyboard), m_kSuffix(kSuffix)
    {
    }
    // The interface passes just the file, so the keyboard and the suffix have to be supplied at
    // construction.
    void Interpret(Zt_File* pkFile) override;

private:
    // Not owned: the keyboard must stay alive until Interpret has run.
    CGUIOnscreenKeyboard* m_pkKeyboard;
    Zt_String m_kSuffix;
};
