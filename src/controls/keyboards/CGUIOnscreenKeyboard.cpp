/*
 * Draws a keyboard as a single object and turns presses on it into key codes for an edit, or into
 * a change of page. A layout file supplies pages, lines and keys; a press selects a key by line
 * and key index, and the timer, the drag, the release and the drawing all look that key up again
 * through GetSelectedKey. Holding a key either repeats backspace or opens a box of sub-keys, for
 * which the keyboard may grow upward until release. Key rectangles are relative to the key area at
 * the bottom of the object, while sub-key rectangles are absolute and are set during drawing.
 */
#include "controls/keyboards/CGUIOnscreenKeyboard.h"

#include "controls/HeldResources.h"
#include "controls/keyboards/KeyboardLayoutFile.h"
#include "controls/text/CGUIBaseInputField.h"
#include "controls/text/CGUIEdit.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/GUIServices.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"

#include <algorithm>
#include <cmath>

using GUIServices::Registry;
using GUIServices::Resources;

namespace
{
const char* const cpcStreamName = "GUIOnscreenKeyboard";
const char* const cpcLoadPrefix = "CGUIOnscreenKeyboard::LoadLayout: ";
constexpr unsigned int cuiTypeCharacter = 1;
constexpr unsigned int cuiTypeControl = 2;
// InsertKey does nothing for this type, and DoDraw gives such a key no second drawing on top of
// the page.
constexpr unsigned int cuiTypeInert = 3;
// The ASCII backspace code. A control key with this code repeats while held, instead of opening
// sub-keys.
constexpr unsigned int cuiBackspace = 8;
// Gap kept between the pop-up boxes and the left and right edges. The sub-key box also reaches
// this far down over the key it belongs to.
constexpr float cfEdgeMargin = 5.0f;
constexpr unsigned char cucOpaque = 255;

// Page keys of types 4 to 7 lead to the first page of these types.
const KeyboardPageType_t s_aePageKeyTargets[] = {KEYBOARD_PAGE_CAPITAL, KEYBOARD_PAGE_SMALL,
                                                 KEYBOARD_PAGE_DIGITS, KEYBOARD_PAGE_SYMBOLS};

// The right and bottom edges do not belong to the rectangle, so a point on the border of two
// adjoining keys hits just one of them. An invalid rectangle contains nothing.
bool Contains(const CGUIRect& kRect, float fX, float fY)
{
    return kRect.m_bValid && kRect.m_fX1 <= fX && fX < kRect.m_fX2 && kRect.m_fY1 <= fY && fY < kRect.m_fY2;
}

bool IsBackspace(const KeyboardKey_t& rkKey)
{
    return rkKey.m_uiType == cuiTypeControl && rkKey.m_uiCode == cuiBackspace;
}

unsigned int SubKeyCount(const KeyboardKey_t& rkKey)
{
    return rkKey.m_pkSubKeys != nullptr ? rkKey.m_pkSubKeys->m_kKeys.GetQuantity() : 0u;
}

// At least 1 even without sub-keys or with a stored row count of 0, because DrawSubKeys divides by
// the result.
unsigned int SubKeyRows(const KeyboardKey_t& rkKey)
{
    return rkKey.m_pkSubKeys != nullptr && rkKey.m_pkSubKeys->m_uiRows > 0 ? rkKey.m_pkSubKeys->m_uiRows : 1u;
}

// pkOwner must be the address of the CGUIOnscreenKeyboard itself, as LoadLayout passes it. The
// class has two bases, so a pointer to one of them turned into void* could come back as a wrong
// address.
std::unique_ptr<CGUIGeneralResourceInterpreter> MakeInterpreter(void* pkOwner, const Zt_String& kSuffix)
{
    return std::unique_ptr<CGUIGeneralResourceInterpreter>(
        new OnScreenKeyboardLayoutInterpreter(static_cast<CGUIOnscreenKeyboard*>(pkOwner), kSuffix));
}
} // namespace

CGUIOnscreenKeyboard::CGUIOnscreenKeyboard() : CGUIObject(), CGUIColorPropertyObserver()
{
    Init();
}

CGUIOnscreenKeyboard::CGUIOnscreenKeyboard(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                           const float& fWidth, const float& fHeight,
                                           const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Init();
}

// The timer holds a pointer to this object, so the callback has to go before the object does.
CGUIOnscreenKeyboard::~CGUIOnscreenKeyboard()
{
    StopTimer();
    DeInit();
}

// Runs from both constructors and assumes that no resources are held yet: it overwrites the IDs
// without freeing them.
void CGUIOnscreenKeyboard::Init()
{
    AddColorProperty(INDEX_FONT_COLOR, false, 0xFF000000u, GlobalProperty_t(0));
    AddColorProperty(INDEX_FONT_COLOR_SELECTED, false, 0xFF000000u, GlobalProperty_t(0));
    AddColorProperty(INDEX_BACKGROUND_COLOR, false, 0xFFCCCCCCu, GlobalProperty_t(0));
    AddColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, false, 0xFF888888u, GlobalProperty_t(0));
    AddColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, false, 0xFFFFFFFFu, GlobalProperty_t(0));
    SetStreamName(Zt_String("OnScreenKeyboard"));
    m_eLayoutResource = GeneralResource_t(0);
    m_eFont = FontResource_t(-2);
    m_eKeyImage = ceImageKeyNormal;
    m_eSelectedKeyImage = ceImageKeyPressed;
    m_eOverlayImage = ceImageKeyPressed;
    m_kNinePatch = CGUINinePatch(5, 5, 5, 5);
    m_eTargetObject = ObjectHandle_t(0);
    m_pkCurrentEdit = nullptr;
    m_ucPageIndex = 0;
    m_pkLayout.reset();
    m_bSubKeysShown = false;
    m_kOverlayRect = CGUIRect();
    ClearSelection();
    m_bUseOverlay = false;
    m_bAllowSubChars = false;
    m_bExpanded = false;
    m_fSavedY = 0.0f;
    m_fKeyAreaHeight = 0.0f;
    m_bRepeatFired = false;
    // Requests the font and the three images set above, as counterpart to the frees in DeInit and
    // in the later replacements.
    Resources().RequestFontResource(m_eFont);
    Resources().RequestImageResource(m_eKeyImage);
    Resources().RequestImageResource(m_eSelectedKeyImage);
    Resources().RequestImageResource(m_eOverlayImage);
    SetFocussable(false);
}

// Gives back what the keyboard holds, both on destruction and before ReadFromStream fills it anew.
// Colours, target and selection are left alone.
void CGUIOnscreenKeyboard::DeInit()
{
    m_kLayoutWatch.Watch(GeneralResource_t(0));
    Resources().FreeFontResource(m_eFont);
    Resources().FreeImageResource(m_eKeyImage);
    Resources().FreeImageResource(m_eSelectedKeyImage);
    Resources().FreeImageResource(m_eOverlayImage);
    // With the IDs at 0, a second DeInit does not free the same resources again, for example when
    // a read fails and the object is then destroyed.
    m_eFont = FontResource_t(0);
    m_eKeyImage = ImageResource_t(0);
    m_eSelectedKeyImage = ImageResource_t(0);
    m_eOverlayImage = ImageResource_t(0);
    m_pkLayout.reset();
}

void CGUIOnscreenKeyboard::SetFont(const FontResource_t& eFont)
{
    ReplaceHeld(m_eFont, eFont);
}

void CGUIOnscreenKeyboard::SetBackgroundImage(const ImageResource_t& eImage)
{
    ReplaceHeld(m_eKeyImage, eImage);
}

void CGUIOnscreenKeyboard::SetBackgroundImageSelected(const ImageResource_t& eImage)
{
    ReplaceHeld(m_eSelectedKeyImage, eImage);
}

void CGUIOnscreenKeyboard::SetOverlayImage(const ImageResource_t& eImage)
{
    ReplaceHeld(m_eOverlayImage, eImage);
}

// An image takes precedence over a colour when drawing, so the image has to go before the colour
// can show. The setters for the key, selected key and overlay colours all come through here.
template <typename Colour_t>
void CGUIOnscreenKeyboard::ReplaceImageByColour(ImageResource_t& reImage, unsigned int uiSlot,
                                                const Colour_t& kColour)
{
    ReplaceHeld(reImage, ImageResource_t(0));
    SetColorProperty(uiSlot, kColour);
}

void CGUIOnscreenKeyboard::SetBackgroundColor(const GlobalProperty_t& eProperty)
{
    ReplaceImageByColour(m_eKeyImage, INDEX_BACKGROUND_COLOR, eProperty);
}

void CGUIOnscreenKeyboard::SetBackgroundColor(const unsigned int& uiColor)
{
    ReplaceImageByColour(m_eKeyImage, INDEX_BACKGROUND_COLOR, uiColor);
}

void CGUIOnscreenKeyboard::SetBackgroundColorSelected(const GlobalProperty_t& eProperty)
{
    ReplaceImageByColour(m_eSelectedKeyImage, INDEX_BACKGROUND_COLOR_SELECTED, eProperty);
}

void CGUIOnscreenKeyboard::SetBackgroundColorSelected(const unsigned int& uiColor)
{
    ReplaceImageByColour(m_eSelectedKeyImage, INDEX_BACKGROUND_COLOR_SELECTED, uiColor);
}

void CGUIOnscreenKeyboard::SetOverlayColor(const GlobalProperty_t& eProperty)
{
    ReplaceImageByColour(m_eOverlayImage, INDEX_BACKGROUND_COLOR_OVERLAY, eProperty);
}

void CGUIOnscreenKeyboard::SetOverlayColor(const unsigned int& uiColor)
{
    ReplaceImageByColour(m_eOverlayImage, INDEX_BACKGROUND_COLOR_OVERLAY, uiColor);
}

// An index beyond the last page is ignored, and so is any index while no layout is loaded. A page
// can therefore be chosen only after loading.
void CGUIOnscreenKeyboard::SetPageIndex(const unsigned char& ucIndex)
{
    if (m_pkLayout != nullptr && ucIndex < m_pkLayout->GetNumberOfPages())
    {
        m_ucPageIndex = ucIndex;
    }
}

// The selection is kept as indexes rather than as a pointer, so it survives a layout being
// reloaded or dropped: each call checks the indexes against the current page and gives null if
// they no longer fit. Use the result at once and do not store it.
KeyboardKey_t* CGUIOnscreenKeyboard::GetSelectedKey() const
{
    if (!m_bKeySelected || m_pkLayout == nullptr)
    {
        return nullptr;
    }
    KeyboardPage_t* pkPage = m_pkLayout->GetPage(static_cast<unsigned int>(m_ucPageIndex));
    if (pkPage == nullptr || m_uiLineIndex >= pkPage->m_kLines.GetQuantity())
    {
        return nullptr;
    }
    KeyboardLine_t* pkLine = pkPage->m_kLines[m_uiLineIndex];
    return m_uiKeyIndex < pkLine->m_kKeys.GetQuantity() ? pkLine->m_kKeys[m_uiKeyIndex] : nullptr;
}

// Takes ownership of pkLayout; null drops the current layout.
void CGUIOnscreenKeyboard::SetLayout(CGUIOnscreenKeyboardLayout* pkLayout)
{
    // Resetting a unique_ptr to the pointer it already holds would delete the layout and keep a
    // dangling pointer, so passing the same layout again just recalculates its rectangles.
    if (pkLayout != m_pkLayout.get())
    {
        m_pkLayout.reset(pkLayout);
    }
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
    }
    m_fKeyAreaHeight = GetHeight();
    InvalidateArea();
}

// The interpreter made by MakeInterpreter receives the opened file and hands it to the overload
// that takes a file and a suffix, where the reading happens.
void CGUIOnscreenKeyboard::LoadLayout(const GeneralResource_t& eLayout)
{
    KeyboardLayoutFile::LoadResource(eLayout, &MakeInterpreter, this);
    m_kLayoutWatch.Watch(eLayout);
}

bool CGUIOnscreenKeyboard::LoadLayout(const Zt_String& kPath)
{
    const KeyboardLayoutFile::CFileName kName(kPath);
    Zt_File* pkFile =
        Registry().GetResourceFileHandler().Open(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT);
    return LoadLayout(pkFile, Registry().GetFileSystem().GetFileSuffix(kPath));
}

// Reads into the existing layout object if there is one. Without a file or a reader the old layout
// stays and the result is false; if reading fails part way, the layout is dropped, so no half-read
// one is ever drawn, and DoDraw shows its message instead.
bool CGUIOnscreenKeyboard::LoadLayout(Zt_File* pkFile, const Zt_String& kSuffix)
{
    bool bRead = false;
    {
        // The inner block ends the reader scope before the rectangles are calculated.
        KeyboardLayoutFile::CReaderScope kScope(pkFile, kSuffix);
        if (pkFile != nullptr && kScope.GetReader() != nullptr)
        {
            try
            {
                if (m_pkLayout == nullptr)
                {
                    m_pkLayout.reset(new CGUIOnscreenKeyboardLayout());
                }
                m_pkLayout->ReadFromStream();
                bRead = true;
            }
            catch (const CGUIStreamingStopException&)
            {
                // Ctrl-C: nothing is wrong with the file.
                m_pkLayout.reset();
            }
            catch (CGUIStreamingException& rkException)
            {
                KeyboardLayoutFile::LogStreamingFailure(cpcLoadPrefix, rkException);
                m_pkLayout.reset();
            }
            catch (...)
            {
                KeyboardLayoutFile::LogReadFailure(cpcLoadPrefix);
                m_pkLayout.reset();
            }
        }
    }
    // The file holds no finished positions for this size, so the key rectangles are worked out
    // from the current width and height after each load.
    m_fKeyAreaHeight = GetHeight();
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
    }
    return bRead;
}

void CGUIOnscreenKeyboard::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(fWidth, GetHeight());
    }
}

// Makes the whole height key area. ExpandKeyboard and ResetKeyboard call CGUIObject::SetHeight
// instead, because their change of height must not stretch the keys.
void CGUIOnscreenKeyboard::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    m_fKeyAreaHeight = fHeight;
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(GetWidth(), fHeight);
    }
}

// Key rectangles count from here, not from the top of the object. At y 300 with height and key
// area both 200 this gives 300; grown by 50, the object stands at 250 with height 250, and 250 +
// 250 - 200 is 300 again, so the keys stay where they were.
float CGUIOnscreenKeyboard::KeyAreaTop() const
{
    return GetCurrentAbsYPos() + GetHeight() - m_fKeyAreaHeight;
}

CGUIRect CGUIOnscreenKeyboard::AbsoluteKeyRect(const KeyboardKey_t& rkKey) const
{
    CGUIRect kRect = rkKey.m_kRect;
    kRect.Move(GetCurrentAbsXPos(), KeyAreaTop());
    return kRect;
}

void CGUIOnscreenKeyboard::ClearSelection()
{
    m_bKeySelected = false;
    m_uiLineIndex = 0;
    m_uiKeyIndex = 0;
    m_bSubKeySelected = false;
    m_uiSubKeyRow = 0;
    m_uiSubKeyIndex = 0;
}

// Drops a chosen sub-key too, since its index belongs to the key selected before.
void CGUIOnscreenKeyboard::SelectKey(unsigned int uiLine, unsigned int uiKey)
{
    m_bKeySelected = true;
    m_uiLineIndex = uiLine;
    m_uiKeyIndex = uiKey;
    m_bSubKeySelected = false;
    m_uiSubKeyIndex = 0;
}

// Takes absolute coordinates. On false the outputs are untouched, and rbIsSubKey is only ever set
// to true, so callers must start it as false. For a sub-key, ruiKey is its index among the
// sub-keys of the selected key and ruiLine is 0.
bool CGUIOnscreenKeyboard::GetKeyIndex(const float& fX, const float& fY, bool& rbIsSubKey,
                                       unsigned int& ruiLine, unsigned int& ruiKey) const
{
    if (m_pkLayout == nullptr)
    {
        return false;
    }
    if (m_bSubKeysShown && Contains(m_kOverlayRect, fX, fY))
    {
        // Inside the overlay only the sub-keys count.
        const KeyboardKey_t* pkKey = GetSelectedKey();
        for (unsigned int i = 0; pkKey != nullptr && i < SubKeyCount(*pkKey); ++i)
        {
            // No offset is taken off here: DrawSubKeys stored these rectangles in absolute
            // coordinates, so the hits follow the box as it was last drawn.
            if (Contains(pkKey->m_pkSubKeys->m_kKeys[i]->m_kRect, fX, fY))
            {
                rbIsSubKey = true;
                ruiLine = 0;
                ruiKey = i;
                return true;
            }
        }
        return false;
    }
    const KeyboardPage_t* pkPage = m_pkLayout->GetPage(static_cast<unsigned int>(m_ucPageIndex));
    // The negated comparison also turns away a height that is not a number, before it is used as a
    // divisor.
    if (pkPage == nullptr || pkPage->m_kLines.GetQuantity() == 0 || !(m_fKeyAreaHeight > 0.0f))
    {
        return false;
    }
    const unsigned int uiLines = pkPage->m_kLines.GetQuantity();
    const float fAreaTop = KeyAreaTop();
    // The lines share the key area evenly, so the line follows from a division: with 4 lines in
    // 200, a point 120 below the top gives floor(120 / 50) = 2, the third line.
    const float fLine = std::floor((fY - fAreaTop) / (m_fKeyAreaHeight / static_cast<float>(uiLines)));
    // The range is checked before the cast, since converting a negative or too large float to
    // unsigned is undefined. A point outside falls to the last line, where the rectangle test
    // below decides.
    const unsigned int uiLine =
        fLine >= 0.0f && fLine < static_cast<float>(uiLines) ? static_cast<unsigned int>(fLine) : uiLines - 1;
    const KeyboardLine_t& rkLine = *pkPage->m_kLines[uiLine];
    for (unsigned int i = 0; i < rkLine.m_kKeys.GetQuantity(); ++i)
    {
        if (Contains(rkLine.m_kKeys[i]->m_kRect, fX - GetCurrentAbsXPos(), fY - fAreaTop))
        {
            ruiLine = uiLine;
            ruiKey = i;
            return true;
        }
    }
    return false;
}

// Selects the key and starts the long-press timer; nothing is sent until DoButtonUp or, for
// backspace, DoAnimate. A press between keys is also reported as handled.
bool CGUIOnscreenKeyboard::DoButtonDown(const float& fX, const float& fY)
{
    bool bSubKey = false;
    unsigned int uiLine = 0;
    unsigned int uiKey = 0;
    if (!GetKeyIndex(fX, fY, bSubKey, uiLine, uiKey))
    {
        ClearSelection();
        return true;
    }
    SelectKey(uiLine, uiKey);
    const KeyboardKey_t* pkKey = GetSelectedKey();
    if (pkKey != nullptr)
    {
        m_bRepeatFired = false;
        StartTimer(cuiLongPressMs);
        Registry().GetGfxWrap().InvalidateRect(AbsoluteKeyRect(*pkKey));
    }
    return true;
}

// Lets the finger slide to another key or into the sub-key box. The selection follows, and
// whatever is selected at release is what InsertKey uses.
bool CGUIOnscreenKeyboard::DoDrag(const float&, const float&, const float& fX, const float& fY)
{
    bool bSubKey = false;
    unsigned int uiLine = 0;
    unsigned int uiKey = 0;
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    if (!GetKeyIndex(fX, fY, bSubKey, uiLine, uiKey))
    {
        ClearSelection();
    }
    else if (bSubKey)
    {
        // Moving within the same sub-key changes nothing. The key below stays selected, because
        // the sub-key index is meaningless without it.
        if (!m_bSubKeySelected || m_uiSubKeyIndex != uiKey)
        {
            rkGfx.InvalidateRect(m_kOverlayRect);
            m_bSubKeySelected = true;
            m_uiSubKeyRow = 0;
            m_uiSubKeyIndex = uiKey;
        }
    }
    else if (!m_bKeySelected || uiLine != m_uiLineIndex || uiKey != m_uiKeyIndex)
    {
        // Each newly reached key gets its full holding time.
        StartTimer(cuiLongPressMs);
        rkGfx.InvalidateRect(m_kOverlayRect);
        // The old key must be looked up before SelectKey, after which GetSelectedKey returns the
        // new one.
        const KeyboardKey_t* pkOld = GetSelectedKey();
        if (pkOld != nullptr)
        {
            rkGfx.InvalidateRect(AbsoluteKeyRect(*pkOld));
        }
        // The grown height stays until release.
        m_bSubKeysShown = false;
        SelectKey(uiLine, uiKey);
        const KeyboardKey_t* pkNew = GetSelectedKey();
        if (pkNew != nullptr)
        {
            rkGfx.InvalidateRect(AbsoluteKeyRect(*pkNew));
        }
    }
    InvalidateArea();
    return true;
}

// Called by the timer when a key has been held long enough. The timer is stopped first, so this
// happens once per press, unless the key is a backspace, which starts it again at the
// shorter-named repeat interval cuiRepeatMs.
void CGUIOnscreenKeyboard::DoAnimate(const float&)
{
    // Tells DoButtonUp that a held backspace has already been sent, so that release does not
    // delete one character more.
    m_bRepeatFired = true;
    StopTimer();
    const KeyboardKey_t* pkKey = GetSelectedKey();
    if (pkKey == nullptr)
    {
        return;
    }
    if (IsBackspace(*pkKey))
    {
        InsertKey();
        StartTimer(cuiRepeatMs);
        return;
    }
    if (!m_bAllowSubChars)
    {
        return;
    }
    m_bSubKeysShown = true;
    if (SubKeyCount(*pkKey) > 0)
    {
        const float fNeeded =
            static_cast<float>(SubKeyRows(*pkKey)) * (pkKey->m_kRect.m_fY2 - pkKey->m_kRect.m_fY1);
        // Upward only as far as the window reaches: the box covers the keys where it cannot.
        const float fRoom =
            KeyAreaTop() - (CGUI::ms_pkInstance != nullptr ? CGUI::ms_pkInstance->GetCurrentAbsYPos() : 0.0f);
        const float fGrowth = std::min(fNeeded, std::max(fRoom, 0.0f));
        // Grows only if the box is taller than the space between the key area's top and the key.
        // Two rows of 50 above a key at 50 need 100, so the keyboard grows by 100, or by 30 if the
        // window leaves only 30; one row above a key at 100 fits without growing.
        if (fNeeded > pkKey->m_kRect.m_fY1 && fGrowth > 0.0f)
        {
            // The new height counts from the key area, not from the current height, so opening a
            // second box in the same press does not add to the first growth.
            ExpandKeyboard(m_fKeyAreaHeight + fGrowth);
        }
    }
    InvalidateArea();
}

// The order matters: InsertKey needs the selection, including a chosen sub-key, so it is cleared
// afterwards. The height goes back last, as the key's rectangle is taken while the keyboard is
// still grown.
bool CGUIOnscreenKeyboard::DoButtonUp(const float&, const float&)
{
    StopTimer();
    if (m_bSubKeysShown)
    {
        m_bSubKeysShown = false;
        InvalidateArea();
    }
    const KeyboardKey_t* pkKey = GetSelectedKey();
    if (pkKey != nullptr)
    {
        Registry().GetGfxWrap().InvalidateRect(AbsoluteKeyRect(*pkKey));
        // A held backspace has sent already.
        if (!(IsBackspace(*pkKey) && m_bRepeatFired))
        {
            InsertKey();
        }
    }
    ClearSelection();
    ResetKeyboard();
    return true;
}

// Acts on the chosen sub-key if there is one, otherwise on the selected key, going by the type of
// whichever it is. Types that match neither branch have no effect.
void CGUIOnscreenKeyboard::InsertKey()
{
    const KeyboardKey_t* pkKey = GetSelectedKey();
    if (pkKey == nullptr)
    {
        return;
    }
    if (m_bSubKeySelected && m_uiSubKeyIndex < SubKeyCount(*pkKey))
    {
        pkKey = pkKey->m_pkSubKeys->m_kKeys[m_uiSubKeyIndex];
    }
    if (pkKey->m_uiType == cuiTypeCharacter || pkKey->m_uiType == cuiTypeControl)
    {
        CGUIEdit* pkEdit = GetObject();
        if (pkEdit != nullptr)
        {
            CGUIKeyboardBehaviour::SendKeyCode(pkEdit, pkKey->m_uiCode);
        }
        return;
    }
    if (pkKey->m_uiType >= 4 && pkKey->m_uiType <= 7)
    {
        unsigned char ucIndex = 0;
        // The range check keeps the table index within 0 to 3: type 5 gives index 1, the small
        // letters. If the layout has no page of that kind, the current page stays.
        if (m_pkLayout->FindPage(s_aePageKeyTargets[pkKey->m_uiType - 4], ucIndex))
        {
            m_ucPageIndex = ucIndex;
            // The line and key indexes refer to the page just left and would pick an unrelated key
            // on the new one.
            ClearSelection();
            InvalidateArea();
        }
    }
}

// Looks the edit up again for each key sent, since focus and target can change between keys. Null
// means that the key goes nowhere.
CGUIEdit* CGUIOnscreenKeyboard::GetObject()
{
    const bool bTarget = static_cast<int>(m_eTargetObject) != 0;
    CGUIObject* pkObject = CGUIKeyboardBehaviour::FindTarget(m_eTargetObject);
    m_pkCurrentEdit = dynamic_cast<CGUIEdit*>(pkObject);
    // The target ID may name an input field rather than an edit; then the edit inside the field is
    // used.
    if (m_pkCurrentEdit == nullptr && bTarget)
    {
        CGUIBaseInputField* pkField =
            dynamic_cast<CGUIBaseInputField*>(CGUI::GetInstance().GetObjectByID(m_eTargetObject, false));
        m_pkCurrentEdit = pkField != nullptr ? pkField->GetEdit() : nullptr;
    }
    // An input field's edit is focussable only while the field is being edited; before
    // that a key would land at a cursor nobody sees.
    if (m_pkCurrentEdit != nullptr && !m_pkCurrentEdit->IsFocussable())
    {
        m_pkCurrentEdit = nullptr;
    }
    return m_pkCurrentEdit;
}

// Removes the callback before adding it, so that a restart replaces the running interval instead
// of adding to it.
void CGUIOnscreenKeyboard::StartTimer(const unsigned int& uiInterval)
{
    CGUITimer& rkTimer = Registry().GetTimer();
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(uiInterval, this);
}

void CGUIOnscreenKeyboard::StopTimer()
{
    Registry().GetTimer().RemoveAnimationCallback(this);
}

// fHeight is the new total height. The object moves up by as much as it grows, so its bottom edge
// stays in place: from y 300 and height 200 to a height of 250 it moves to y 250.
void CGUIOnscreenKeyboard::ExpandKeyboard(const float& fHeight)
{
    if (GetHeight() == fHeight)
    {
        return;
    }
    // Position and key area are saved on the first growth alone. A further one before release
    // would otherwise save the grown state, and ResetKeyboard could not get back.
    if (!m_bExpanded)
    {
        m_fSavedY = GetRelYPos();
        m_fKeyAreaHeight = GetHeight();
        m_bExpanded = true;
    }
    // Invalidated before and after the change, so that both the old and the new area are redrawn.
    InvalidateArea();
    SetRelYPos(GetRelYPos() - (fHeight - GetHeight()));
    CGUIObject::SetHeight(fHeight);
    InvalidateArea();
}

void CGUIOnscreenKeyboard::ResetKeyboard()
{
    if (!m_bExpanded)
    {
        return;
    }
    InvalidateArea();
    SetRelYPos(m_fSavedY);
    CGUIObject::SetHeight(m_fKeyAreaHeight);
    InvalidateArea();
    m_bExpanded = false;
}

void CGUIOnscreenKeyboard::DrawSelectedBackground(const CGUIRect& kRect)
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    if (static_cast<int>(m_eSelectedKeyImage) != 0)
    {
        rkGfx.BlitImgNinePatch(m_eSelectedKeyImage, kRect, m_kNinePatch, cucOpaque);
    }
    else
    {
        rkGfx.SetForegroundColor(GetBackgroundColorSelected());
        rkGfx.FilledRect(kRect);
    }
}

// fHeight is the key height less the text height, so half of it is the gap above the text: a key
// of 50 with text of 20 passes 30 and the text starts 15 down. The height comes from the font, not
// the label, so that labels in one line stand level. The caller must have set the font.
void CGUIOnscreenKeyboard::DrawKey(Zt_String* pkLabel, const float& fX, const float& fY, const float& fWidth,
                                   const float& fHeight, const unsigned int& uiColour)
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    rkGfx.SetForegroundColor(uiColour);
    float fTextWidth = 0.0f;
    float fTextHeight = 0.0f;
    rkGfx.RequiredSpace(pkLabel, fTextWidth, fTextHeight);
    rkGfx.Text(fX + (fWidth - fTextWidth) / 2.0f, fY + fHeight / 2.0f, pkLabel);
}

// Places the box of sub-keys as well as drawing it: m_kOverlayRect and the sub-key rectangles set
// here are what GetKeyIndex tests afterwards. The key must have at least one sub-key, or the
// column count would be 0 and used as a divisor.
void CGUIOnscreenKeyboard::DrawSubKeys(KeyboardKey_t& rkKey, float fKeyAreaTop)
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    const float fX = GetCurrentAbsXPos();
    const float fW = GetWidth();
    const float fTextHeight = static_cast<float>(rkGfx.GetAscender() - rkGfx.GetDescender());
    const unsigned int uiRows = SubKeyRows(rkKey);
    const unsigned int uiCount = SubKeyCount(rkKey);
    // Rounded up so that every sub-key finds a cell: 7 in 2 rows give (7 + 1) / 2 = 4 columns,
    // filled as 4 and 3.
    const unsigned int uiColumns = (uiCount + uiRows - 1) / uiRows;
    float fCellWidth = rkKey.m_kRect.m_fX2 - rkKey.m_kRect.m_fX1;
    // Cells are as wide as the key unless the box would pass the margins on both sides. At a width
    // of 320, 8 columns of 45 make 360, more than 310, so each cell shrinks to 38.75.
    if (static_cast<float>(uiColumns) * fCellWidth > fW - 10.0f)
    {
        fCellWidth = (fW - 10.0f) / static_cast<float>(uiColumns);
    }
    const float fCellHeight = rkKey.m_kRect.m_fY2 - rkKey.m_kRect.m_fY1;
    const float fOverlayWidth = std::ceil(static_cast<float>(uiColumns) * fCellWidth);
    const float fOverlayHeight = std::ceil(static_cast<float>(uiRows) * fCellHeight);
    // Centred over the key, then pushed back inside the left and right margins.
    float fLeft = std::floor((rkKey.m_kRect.m_fX1 + rkKey.m_kRect.m_fX2) / 2.0f - fOverlayWidth / 2.0f);
    if (fLeft < cfEdgeMargin)
    {
        fLeft = cfEdgeMargin;
    }
    if (fLeft > fW - fOverlayWidth - cfEdgeMargin)
    {
        fLeft = fW - fOverlayWidth - cfEdgeMargin;
    }
    // Never above the keyboard's own top, which the window holds.
    const float fTop = std::max(std::floor(rkKey.m_kRect.m_fY1 - fOverlayHeight + cfEdgeMargin),
                                m_fKeyAreaHeight - GetHeight());
    m_kOverlayRect.Assign(fX + fLeft, fKeyAreaTop + fTop, fX + fLeft + fOverlayWidth,
                          fKeyAreaTop + fTop + fOverlayHeight);
    rkGfx.SetForegroundColor(GetBackgroundColor());
    rkGfx.FilledRect(m_kOverlayRect);
    rkGfx.SetForegroundColor(0xFF000000u);
    rkGfx.Rect(m_kOverlayRect);
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        KeyboardKey_t& rkSub = *rkKey.m_pkSubKeys->m_kKeys[i];
        const unsigned int uiColumn = i % uiColumns;
        // Cells fill row by row: with 4 columns, sub-key 5 is in column 1 and row (5 - 1) / 4 = 1.
        const unsigned int uiRow = (i - uiColumn) / uiColumns;
        const float fCellX = fX + fLeft + static_cast<float>(uiColumn) * fCellWidth;
        const float fCellY = fKeyAreaTop + fTop + static_cast<float>(uiRow) * fCellHeight;
        rkSub.m_kRect.Assign(fCellX, fCellY, fCellX + fCellWidth, fCellY + fCellHeight);
        const bool bSelected = m_bSubKeySelected && m_uiSubKeyIndex == i;
        if (bSelected)
        {
            rkGfx.SetForegroundColor(GetBackgroundColorSelected());
            rkGfx.FilledRect(rkSub.m_kRect);
        }
        DrawKey(&rkSub.m_kString, fCellX, fCellY, fCellWidth, fCellHeight - fTextHeight,
                bSelected ? GetFontColorSelected() : GetFontColor());
    }
}

// Draws the page first and the selected key once more at the end, because its overlay or sub-key
// box may cover keys beside or above it.
bool CGUIOnscreenKeyboard::DoDraw()
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    // Set before anything is measured, since the ascender and descender read below and the labels
    // all depend on it.
    rkGfx.SetFont(m_eFont);
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    const float fW = GetWidth();
    const float fH = GetHeight();
    const float fTextHeight = static_cast<float>(rkGfx.GetAscender() - rkGfx.GetDescender());
    if (m_pkLayout == nullptr || m_pkLayout->GetNumberOfPages() == 0)
    {
        rkGfx.SetForegroundColor(GetBackgroundColor());
        rkGfx.FilledRect(fX, fY, fX + fW, fY + fH);
        Zt_String kText("No Layout Loaded");
        float fTextWidth = 0.0f;
        float fUnused = 0.0f;
        rkGfx.RequiredSpace(&kText, fTextWidth, fUnused);
        rkGfx.SetForegroundColor(GetFontColor());
        rkGfx.Text(fX + (fW - fTextWidth) / 2.0f, fY + (fH - fTextHeight) / 2.0f, &kText);
        return true;
    }
    // While the keyboard is grown, the strip above the key area is not filled; only a pop-up box
    // is drawn there.
    const float fAreaTop = fY + fH - m_fKeyAreaHeight;
    if (static_cast<int>(m_eKeyImage) == 0)
    {
        rkGfx.SetForegroundColor(GetBackgroundColor());
        rkGfx.FilledRect(fX, fAreaTop, fX + fW, fY + fH);
    }
    KeyboardPage_t* pkPage = m_pkLayout->GetPage(static_cast<unsigned int>(m_ucPageIndex));
    KeyboardKey_t* pkSelected = GetSelectedKey();
    if (pkPage != nullptr)
    {
        const unsigned int uiLines = pkPage->m_kLines.GetQuantity();
        const float fLineHeight = uiLines > 0 ? m_fKeyAreaHeight / static_cast<float>(uiLines) : 0.0f;
        const CGUIRect kRedrawn = rkGfx.GetInvalidatedRect();
        for (unsigned int uiLine = 0; uiLine < uiLines; ++uiLine)
        {
            KeyboardLine_t& rkLine = *pkPage->m_kLines[uiLine];
            for (unsigned int uiKey = 0; uiKey < rkLine.m_kKeys.GetQuantity(); ++uiKey)
            {
                KeyboardKey_t& rkKey = *rkLine.m_kKeys[uiKey];
                CGUIRect kRect = rkKey.m_kRect;
                kRect.Move(fX, fAreaTop);
                // Keys outside the area being redrawn are skipped.
                if (!kRect.Overlaps(kRedrawn))
                {
                    continue;
                }
                if (&rkKey == pkSelected)
                {
                    DrawSelectedBackground(kRect);
                }
                else if (static_cast<int>(m_eKeyImage) != 0)
                {
                    rkGfx.BlitImgNinePatch(m_eKeyImage, kRect, m_kNinePatch, cucOpaque);
                }
                DrawKey(&rkKey.m_kString, kRect.m_fX1, kRect.m_fY1, kRect.m_fX2 - kRect.m_fX1,
                        fLineHeight - fTextHeight, GetFontColor());
            }
        }
    }
    if (pkSelected == nullptr)
    {
        return true;
    }
    CGUIRect kRect = pkSelected->m_kRect;
    kRect.Move(fX, fAreaTop);
    // Measured before the overlay stretches the rectangle, so that the label keeps to a space the
    // size of one key.
    const float fKeyWidth = kRect.m_fX2 - kRect.m_fX1;
    const float fKeyHeight = kRect.m_fY2 - kRect.m_fY1;
    if (pkSelected->m_uiType == cuiTypeCharacter)
    {
        if (m_bSubKeysShown && SubKeyCount(*pkSelected) > 0)
        {
            DrawSubKeys(*pkSelected, fAreaTop);
            return true;
        }
        if (m_bUseOverlay)
        {
            // The overlay covers the key and the same height above it, with the label in the upper
            // half, clear of the finger: a key from 100 to 150 gets an overlay from 50 to 150 and
            // its label between 50 and 100.
            kRect.m_fY1 -= fKeyHeight;
            if (kRect.m_fX1 < fX + cfEdgeMargin)
            {
                kRect.Move(fX + cfEdgeMargin - kRect.m_fX1, 0.0f);
            }
            if (kRect.m_fX2 > fX + fW - cfEdgeMargin)
            {
                kRect.Move(fX + fW - cfEdgeMargin - kRect.m_fX2, 0.0f);
            }
            if (static_cast<int>(m_eOverlayImage) != 0)
            {
                rkGfx.BlitImgNinePatch(m_eOverlayImage, kRect, m_kNinePatch, cucOpaque);
            }
            else
            {
                rkGfx.SetForegroundColor(GetOverlayColor());
                rkGfx.FilledRect(kRect);
            }
        }
        else
        {
            DrawSelectedBackground(kRect);
        }
        DrawKey(&pkSelected->m_kString, kRect.m_fX1, kRect.m_fY1, fKeyWidth, fKeyHeight - fTextHeight,
                GetFontColorSelected());
        return true;
    }
    if (pkSelected->m_uiType == cuiTypeInert)
    {
        return true;
    }
    DrawSelectedBackground(kRect);
    DrawKey(&pkSelected->m_kString, kRect.m_fX1, kRect.m_fY1, fKeyWidth, fKeyHeight - fTextHeight,
            GetFontColorSelected());
    return true;
}

// The fields have to stay in the order in which ReadFromStream takes them. Adding one means
// raising CLASS_VERSION and giving older streams a default there.
void CGUIOnscreenKeyboard::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcStreamName);
    rkWriter.WriteGeneralResourceID(m_eLayoutResource, "Layout");
    rkWriter.WriteFontID(m_eFont, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_FONT_COLOR), "FontColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_FONT_COLOR_SELECTED), "FontColorSelected");
    rkWriter.WriteImageID(m_eKeyImage, "ButtonImage");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR), "BackgroundColor");
    rkWriter.WriteImageID(m_eSelectedKeyImage, "ButtonImageSelected");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED), "BackgroundColorSelected");
    rkWriter.WriteImageID(m_eOverlayImage, "OverlayImage");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY), "BackgroundColorOverlay");
    rkWriter.WriteBool(m_bUseOverlay, "UseOverlay");
    rkWriter.WriteBool(m_bAllowSubChars, "AllowSubChars");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObject");
    rkWriter.WriteCommentTag(Zt_String("/") + cpcStreamName);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIOnscreenKeyboard::ReadFromStream()
{
    // Frees the old resources first, as the IDs are overwritten below.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcStreamName);
    m_eLayoutResource = rkReader.ReadGeneralResourceID("Layout");
    // Taken right after the layout ID, because the reader moves on with each further field and the
    // layout is not loaded until the end.
    const unsigned int uiLayoutAt = rkReader.GetPlace();
    m_eFont = rkReader.ReadFontID("Font");
    // Each resource is requested as soon as its ID is read. If a later field fails to read, the
    // IDs still at 0 from DeInit stand for resources not requested.
    Resources().RequestFontResource(m_eFont);
    SetColorProperty(INDEX_FONT_COLOR, rkReader.ReadColor("FontColor"));
    SetColorProperty(INDEX_FONT_COLOR_SELECTED, rkReader.ReadColor("FontColorSelected"));
    m_eKeyImage = rkReader.ReadImageID("ButtonImage");
    Resources().RequestImageResource(m_eKeyImage);
    SetColorProperty(INDEX_BACKGROUND_COLOR, rkReader.ReadColor("BackgroundColor"));
    m_eSelectedKeyImage = rkReader.ReadImageID("ButtonImageSelected");
    Resources().RequestImageResource(m_eSelectedKeyImage);
    SetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, rkReader.ReadColor("BackgroundColorSelected"));
    // Version 1 has no overlay or sub-key fields and gets both features switched on. Version 2 has
    // the overlay fields but not AllowSubChars, which then counts as true.
    if (uiVersion == 1)
    {
        m_eOverlayImage = ImageResource_t(0);
        SetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, 0xFFFFFFFFu);
        m_bUseOverlay = true;
        m_bAllowSubChars = true;
    }
    else
    {
        m_eOverlayImage = rkReader.ReadImageID("OverlayImage");
        Resources().RequestImageResource(m_eOverlayImage);
        SetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, rkReader.ReadColor("BackgroundColorOverlay"));
        m_bUseOverlay = rkReader.ReadBool("UseOverlay");
        m_bAllowSubChars = uiVersion == 2 ? true : rkReader.ReadBool("AllowSubChars");
    }
    m_kNinePatch.ReadFromStream();
    m_eTargetObject = rkReader.ReadObjectID("TargetObject");
    rkReader.DeleteCommentTag(Zt_String("/") + cpcStreamName);
    m_ucPageIndex = 0;
    m_fSavedY = GetRelYPos();
    m_fKeyAreaHeight = GetHeight();
    m_pkCurrentEdit = nullptr;
    ClearSelection();
    SetFocussable(false);
    const KeyboardLayoutFile::CNamedAt kNamedAt(uiLayoutAt);
    // Last, because the key rectangles need the size read by the base class, and loading a layout
    // sets up a reader of its own.
    LoadLayout(m_eLayoutResource);
}

// The result of the load is not passed on; after a failed read the keyboard has no layout and says
// so when drawn.
void OnScreenKeyboardLayoutInterpreter::Interpret(Zt_File* pkFile)
{
    if (m_pkKeyboard != nullptr)
    {
        m_pkKeyboard->LoadLayout(pkFile, m_kSuffix);
    }
}
