#pragma once

#include "controls/keyboards/KeyboardLayoutFile.h"
#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUICompositeObject.h"
#include "core/ResourceIDs.h"
#include "resources/CGUIGeneralResourceInterpreter.h"
#include "zt/Zt_String.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

class CGUIButton;
class CGUILayouter;
class CGUIStreamReader;
class Zt_File;

// A keyboard made of push buttons on four pages (capital, small, digits, symbols),
// built from a keyboard layout file. Keys send their codes to the target object.
class CGUIKeyboard : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -5;
    static constexpr unsigned int CLASS_VERSION = 3;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    enum
    {
        INDEX_COLOR_STANDARD = 0,
        INDEX_COLOR_HIGHLIGHTED = 1,
        INDEX_COLOR_GRAYEDOUT = 2,
        INDEX_COLOR_PRESSED = 3
    };

    // Page object IDs, in file order.
    static constexpr int cuiPageCount = 4;
    static const ObjectHandle_t ms_aePageIDs[cuiPageCount];

    static const Zt_String ms_kSpace;
    static const Zt_String ms_kEnter;
    static const Zt_String ms_kBackspace;
    static const Zt_String ms_kSymLayout;
    static const Zt_String ms_kABCCapitalLayout;
    static const Zt_String ms_kAbcLayout;
    static const Zt_String ms_k123Layout;

    CGUIKeyboard();
    CGUIKeyboard(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                 const float& fHeight, ObjectHandle_t eTargetObject, const ObjectHandle_t& eID);
    ~CGUIKeyboard() override;

    void Init();

    void SetLayout(const GeneralResource_t& eLayout);
    GeneralResource_t GetLayout() const { return m_eLayout; }
    void SetTargetObject(const ObjectHandle_t& eTarget) { m_eTargetObject = eTarget; }
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    void SetFont(const FontResource_t& eFont);
    FontResource_t GetFont() const { return m_eFont; }
    void SetColors(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                   const unsigned int& uiGrayedOut, const unsigned int& uiPressed);
    void SetColors(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                   const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed);
    void GetColors(unsigned int& uiStandard, unsigned int& uiHighlighted, unsigned int& uiGrayedOut,
                   unsigned int& uiPressed) const;
    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                   const ImageResource_t& ePressed, const ImageResource_t& eGrayedOut,
                   const ImageResource_t& eFocused);
    void GetImages(ImageResource_t& reNormal, ImageResource_t& reHighlighted, ImageResource_t& rePressed,
                   ImageResource_t& reGrayedOut, ImageResource_t& reFocused) const;

    void UpdateButtons();
    void HandleKey(unsigned int uiCode);

    void LoadLayout(const GeneralResource_t& eLayout);
    bool LoadLayout(Zt_File* pkFile, const Zt_String& kSuffix);
    bool LoadLayout(const Zt_String& kPath);

    unsigned int CreateKeyboardRow(CGUICompositeObject* pkPage, unsigned int uiRowCount,
                                   unsigned int uiRowIndex, float fXStart, unsigned int uiKeyCount,
                                   const float* pfWidths, Zt_String** ppkKeyStrings);
    virtual CGUIButton* CreateKeyboardButton(const Zt_String& kKeyString, CGUICompositeObject* pkPage);
    virtual CGUIButton* CreateKeyboardButton(const Zt_String& kLabel, unsigned int uiKeyCode,
                                             CGUICompositeObject* pkPage);

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

    bool KeepsVisibilityOf(const CGUIObject& rkChild) const override;

private:
    CGUIKeyboard(const CGUIKeyboard&) = delete;
    CGUIKeyboard& operator=(const CGUIKeyboard&) = delete;

    void StyleButton(CGUIButton& rkButton) const;
    // Shows the page and hides the others.
    void ShowFirstPage(int iFirstPage);
    void PlaceReadKeys();
    // After a load, whole or not, given the pages read whole: the first page that can be shown
    // shows, and no page key leads to a page without keys or hides the page it shows.
    void SettlePages(const CGUIStreamReader& rkReader, unsigned int uiPagesRead);
    // Logs the line unless the last load of this keyboard said it; a line names the file.
    void NameDrop(const Zt_String& kLine);

    ObjectHandle_t m_eTargetObject;
    GeneralResource_t m_eLayout;
    KeyboardLayoutFile::CLayoutWatch m_kLayoutWatch{[this](GeneralResource_t eLayout)
                                                    {
                                                        LoadLayout(eLayout);
                                                        UpdateButtons();
                                                    }};
    FontResource_t m_eFont;
    ImageResource_t m_eImageNormal;
    ImageResource_t m_eImageHighlighted;
    ImageResource_t m_eImagePressed;
    ImageResource_t m_eImageGrayedOut;
    ImageResource_t m_eImageFocused;
    // While a file is read, keys get their layouters only at its end: otherwise adding each
    // key would lay out every key before it.
    bool m_bReadingLayout = false;
    std::vector<std::pair<CGUIObject*, std::unique_ptr<CGUILayouter>>> m_kUnplacedKeys;
    // A page key made while a file is read: the page it shows, and the page and row it stands in.
    struct ReadPageKey_t
    {
        CGUIButton* m_pkKey;
        int m_iPage;
        Zt_String m_kString;
        unsigned int m_uiPlace;
    };
    std::vector<ReadPageKey_t> m_kReadPageKeys;
    // While a row is built from a file: where each of its keys stands in it.
    const std::vector<unsigned int>* m_pkRowPlaces = nullptr;
    friend class CKeyboardLayoutSink;
    // What this keyboard's last load and the one under way named: each is said once per keyboard
    // while the file keeps it.
    std::set<Zt_String> m_kNamed;
    std::set<Zt_String> m_kNaming;
};

// Hands a loaded layout resource to its keyboard; lives for one load.
class KeyboardLayoutInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    KeyboardLayoutInterpreter(CGUIKeyboard* pkKeyboard, const Zt_String& kSuffix)
        : m_pkKeyboard(pkKeyboard), m_kSuffix(kSuffix)
    {
    }
    void Interpret(Zt_File* pkFile) override;

private:
    CGUIKeyboard* m_pkKeyboard;
    Zt_String m_kSuffix;
};
