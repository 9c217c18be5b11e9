/*
 * Builds an on-screen keyboard of four pages of buttons from a layout file in one of two formats,
 * and switches pages by showing one and hiding another. A load empties the keyboard, creates the
 * pages, and lets a sink turn each row read into a CreateKeyboardRow call. Layouters and page keys
 * are collected during the read and handled afterwards: PlaceReadKeys attaches the layouters, then
 * SettlePages picks the first page and repairs page keys that would lead nowhere. Font, colours
 * and images live in the keyboard and are pushed into the buttons. Streaming restores these
 * settings and may take streamed children instead of reading the layout.
 */
#include "controls/keyboards/CGUIKeyboard.h"

#include "controls/buttons/CGUIButton.h"
#include "controls/keyboards/KeyboardLayoutFile.h"
#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
#include "dynamics/layouters/CGUILayouterPercentage.h"
#include "resources/CGUINinePatch.h"
#include "resources/CGUIResourceFileHandler.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/CGUIException.h"
#include "zt/StringOperations.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{
const char* const cpcStreamName = "GUIKeyboard";
const char* const cpcLoadPrefix = "CGUIKeyboard::LoadLayout: ";
constexpr unsigned int cuiKeyBorder = 5;
// Beyond this a row width times any page size could overflow.
constexpr float cfMaxRowWidth = 1000.0f;

Zt_String Unit(unsigned short usUnit)
{
    return Zt_String(&usUnit, 1);
}

struct PageKey_t
{
    // A pointer, not a copy: the table is built before the static strings it refers to, which are
    // defined further down, so a copy taken here would read strings not yet constructed.
    const Zt_String* m_pkString;
    int m_iPageID;
};

// Key strings that turn a key into a page key, and the page each one shows.
const PageKey_t s_akPageKeys[] = {{&CGUIKeyboard::ms_kABCCapitalLayout, -4},
                                  {&CGUIKeyboard::ms_kAbcLayout, -3},
                                  {&CGUIKeyboard::ms_k123Layout, -2},
                                  {&CGUIKeyboard::ms_kSymLayout, -1}};

// Key strings that name a key without a character of their own, with its label and code. Made
// once: every key of a layout is compared with them, and a name made per key costs an
// allocation each.
struct NamedKey_t
{
    Zt_String m_kName;
    const Zt_String* m_pkLabel;
    unsigned int m_uiCode;
};

// Returns null for ordinary keys. The result points into a function-local static, built on the
// first call, so it stays valid for callers to keep.
const NamedKey_t* FindNamedKey(const Zt_String& kKeyString)
{
    static const NamedKey_t s_akNamedKeys[] = {{Zt_String("BACK"), &CGUIKeyboard::ms_kBackspace, 8},
                                               {Zt_String("SPACE"), &CGUIKeyboard::ms_kSpace, 32},
                                               {Zt_String("ENTER"), &CGUIKeyboard::ms_kEnter, 13}};
    for (const NamedKey_t& rkKey : s_akNamedKeys)
    {
        if (kKeyString == rkKey.m_kName)
        {
            return &rkKey;
        }
    }
    return nullptr;
}

// The page's number as the lines name it: 1 for page -4 to 4 for page -1.
Zt_String PageNumber(int iPage)
{
    // With four pages, page -4 gives -4 + 4 + 1 = 1 and page -1 gives 4.
    return Zt_String(iPage + CGUIKeyboard::cuiPageCount + 1);
}

// Shows the page: its key's command, and the additional command hides the page holding the key.
void SetPageCommand(CGUIButton& rkKey, int iPage, ObjectHandle_t eHolder)
{
    // The two commands differ in the third flag alone: false for the page to show, true for the
    // page that holds the key. If both were the same page the two would contradict each other,
    // which is why SettlePages takes the command away from such keys.
    NSmartPtr::SharedPtr<CGUICommand> spShow(
        new CGUISetObjectStateCmd(ObjectHandle_t(iPage), false, false, false, false, false));
    spShow->AddAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand>(
                                 new CGUISetObjectStateCmd(eHolder, false, false, true, false, false)),
                             false);
    rkKey.SetCommand(spShow);
}

} // namespace

// Builds the keyboard's rows as the file is read; counts the pages read whole, and keeps the lines
// naming what it drops.

class CKeyboardLayoutSink : public KeyboardLayoutFile::CVersion1Sink, public KeyboardLayoutFile::CVersion2Sink
{
public:
    // The sink holds references to the caller's page count and list of lines. Both are declared
    // outside the caller's try block, so what was gathered before an exception is still there when
    // the sink itself is gone.
    CKeyboardLayoutSink(CGUIKeyboard& rkKeyboard,
                        CGUICompositeObject* const (&rapkPages)[CGUIKeyboard::cuiPageCount],
                        const CGUIStreamReader& rkReader, unsigned int& ruiPagesRead,
                        std::vector<Zt_String>& rkLines)
        : m_rkKeyboard(rkKeyboard), m_rapkPages(rapkPages), m_rkReader(rkReader),
          m_ruiPagesRead(ruiPagesRead), m_rkLines(rkLines)
    {
    }

    void OnGroup(unsigned int, unsigned int) override {}
    void OnRow(unsigned int uiGroup, unsigned int uiRowCount, unsigned int uiRow, float fRowWidth,
               const Zt_TArray<Zt_String>& rkChars, const std::vector<unsigned int>& rkPlaces) override
    {
        // Lets CreateKeyboardRow look up where each key stands in the file. The guard clears the
        // pointer on every way out, exceptions included, because the vector belongs to the
        // reader's call.
        const CRowPlaces kPlaces(m_rkKeyboard, rkPlaces);
        // NaN and infinity are caught here as well as large values of either sign; the row then
        // keeps its keys, but with width 0.
        if (!std::isfinite(fRowWidth) || std::fabs(fRowWidth) > cfMaxRowWidth)
        {
            fRowWidth = 0.0f;
        }
        const unsigned int uiCount = rkChars.GetQuantity();
        // The row width is shared evenly: 0.9 over ten keys gives 0.09 each, and the row starts at
        // (1 - 0.9) * 0.5 = 0.05, which centres it on the page.
        std::vector<float> kWidths(uiCount, uiCount > 0 ? fRowWidth / static_cast<float>(uiCount) : 0.0f);
        std::vector<Zt_String*> kStrings(uiCount);
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            // The cast only satisfies the parameter type of CreateKeyboardRow, which reads the
            // strings and does not change them.
            kStrings[i] = const_cast<Zt_String*>(&rkChars[i]);
        }
        m_rkKeyboard.CreateKeyboardRow(Page(uiGroup), uiRowCount, uiRow, (1.0f - fRowWidth) * 0.5f, uiCount,
                                       kWidths.data(), kStrings.data());
    }
    // Set at the end of a group, not at its start, so a group broken off by an exception is not
    // counted as read whole.
    void OnGroupEnd(unsigned int uiGroup) override { m_ruiPagesRead = uiGroup + 1; }

    void OnPage(unsigned int uiPage, unsigned int uiType, unsigned int, unsigned int uiTypePlace) override
    {
        // Kept for the rows and the end of this page, which are reported without the type. The
        // dropped-key count starts anew with each page.
        m_uiPageType = uiType;
        m_uiTypePlace = uiTypePlace;
        m_uiDroppedKeys = 0;
        // Page indices start at 0, so index 4 is the fifth page. Testing for equality, not for
        // greater, names the surplus once however many pages follow.
        if (uiPage == static_cast<unsigned int>(CGUIKeyboard::cuiPageCount))
        {
            m_rkLines.push_back(m_rkReader.LocatedAt(
                Zt_String(cpcLoadPrefix) + "More than four pages; the pages beyond the fourth are dropped.",
                uiTypePlace));
        }
    }
    void OnRow(unsigned int uiPage, unsigned int uiRowCount, unsigned int uiRow,
               std::unique_ptr<KeyboardLine_t> pkLine, const std::vector<unsigned int>& rkPlaces) override
    {
        const CRowPlaces kPlaces(m_rkKeyboard, rkPlaces);
        if (uiPage >= static_cast<unsigned int>(CGUIKeyboard::cuiPageCount))
        {
            return;
        }
        // The type only decides whether the keys are used. Which page they land on follows from
        // the page's position in the file, so a type 3 page that comes first still fills page -4.
        if (m_uiPageType < 1 || m_uiPageType > 4)
        {
            m_uiDroppedKeys += pkLine->m_kKeys.GetQuantity();
            return;
        }
        const Zt_TArray<KeyboardKey_t*>& rkKeys = pkLine->m_kKeys;
        const unsigned int uiCount = rkKeys.GetQuantity();
        const unsigned int uiTotal = KeyboardLayoutFile::WeightTotal(rkKeys);
        // Weights become shares of the full page width: weights 1, 1 and 2 with a total of 4 give
        // 0.25, 0.25 and 0.5. A total of 0 gives every key width 0 instead of dividing by zero.
        const float fUnit = uiTotal > 0 ? 1.0f / static_cast<float>(uiTotal) : 0.0f;
        std::vector<float> kWidths(uiCount);
        std::vector<Zt_String*> kStrings(uiCount);
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            kWidths[i] = static_cast<float>(rkKeys[i]->m_ucWeight) * fUnit;
            // These pointers lead into the line's own keys, so pkLine has to live until
            // CreateKeyboardRow returns; it is released at the end of this method.
            kStrings[i] = &rkKeys[i]->m_kString;
        }
        m_rkKeyboard.CreateKeyboardRow(Page(uiPage), uiRowCount, uiRow, 0.0f, uiCount, kWidths.data(),
                                       kStrings.data());
    }
    void OnPageEnd(unsigned int uiPage) override
    {
        // Surplus pages raise the count past four as well. SettlePages only compares page indices
        // with it, so a larger value means the same as four.
        m_ruiPagesRead = uiPage + 1;
        // A Type above 4 is named by the reader, for every keyboard; 0 is a page type of the file.
        if (m_uiDroppedKeys > 0 && m_uiPageType == 0 &&
            uiPage < static_cast<unsigned int>(CGUIKeyboard::cuiPageCount))
        {
            m_rkLines.push_back(m_rkReader.LocatedAt(
                Zt_String(cpcLoadPrefix) + "Page " + Zt_String(uiPage + 1) +
                    " has Type 0, none of the page types 1 to 4 that a GUIKeyboard fills: none of its " +
                    Zt_String(m_uiDroppedKeys) + (m_uiDroppedKeys == 1 ? " key is" : " keys is") + " shown.",
                m_uiTypePlace));
        }
    }

private:
    // Where the keys of the row being built stand, for the lines about them.
    class CRowPlaces
    {
    public:
        // Sets the keyboard's row pointer for the lifetime of this object. It does not restore an
        // earlier value, so two of them must not be nested on one keyboard.
        CRowPlaces(CGUIKeyboard& rkKeyboard, const std::vector<unsigned int>& rkPlaces)
            : m_rkKeyboard(rkKeyboard)
        {
            m_rkKeyboard.m_pkRowPlaces = &rkPlaces;
        }
        ~CRowPlaces() { m_rkKeyboard.m_pkRowPlaces = nullptr; }
        CRowPlaces(const CRowPlaces&) = delete;
        CRowPlaces& operator=(const CRowPlaces&) = delete;

    private:
        CGUIKeyboard& m_rkKeyboard;
    };

    // Held, not searched: a search per row would pass every key read before it.
    CGUICompositeObject* Page(unsigned int uiIndex) const { return m_rapkPages[uiIndex]; }

    CGUIKeyboard& m_rkKeyboard;
    CGUICompositeObject* const (&m_rapkPages)[CGUIKeyboard::cuiPageCount];
    const CGUIStreamReader& m_rkReader;
    unsigned int& m_ruiPagesRead;
    std::vector<Zt_String>& m_rkLines;
    // State of the page being read, set in OnPage and used until OnPageEnd.
    unsigned int m_uiPageType = 0;
    unsigned int m_uiTypePlace = 0;
    unsigned int m_uiDroppedKeys = 0;
};

namespace
{
// The owner arrives as a void pointer and is cast straight back, so whoever passes it must hand
// over a CGUIKeyboard pointer, not one to a base class. LoadLayout passes this.
std::unique_ptr<CGUIGeneralResourceInterpreter> MakeInterpreter(void* pkOwner, const Zt_String& kSuffix)
{
    return std::unique_ptr<CGUIGeneralResourceInterpreter>(
        new KeyboardLayoutInterpreter(static_cast<CGUIKeyboard*>(pkOwner), kSuffix));
}
} // namespace

// Index and ID are tied together: ID = index - 4. SettlePages turns an ID back into an index by
// adding the page count, so the order and the gapless run from -4 to -1 must stay.
const ObjectHandle_t CGUIKeyboard::ms_aePageIDs[CGUIKeyboard::cuiPageCount] = {
    ObjectHandle_t(-4), ObjectHandle_t(-3), ObjectHandle_t(-2), ObjectHandle_t(-1)};

// These three are labels only. The layout file names the keys SPACE, ENTER and BACK, and
// FindNamedKey pairs each name with its label and the code to send.
const Zt_String CGUIKeyboard::ms_kSpace = Unit(0x2423);
const Zt_String CGUIKeyboard::ms_kEnter = Unit(0x23CE);
const Zt_String CGUIKeyboard::ms_kBackspace = Unit(0x232B);
// These four serve both as the key string looked for in the layout and as the label on the key, so
// changing one changes which files produce page keys.
const Zt_String CGUIKeyboard::ms_kSymLayout("SYM");
const Zt_String CGUIKeyboard::ms_kABCCapitalLayout("ABC");
const Zt_String CGUIKeyboard::ms_kAbcLayout("abc");
const Zt_String CGUIKeyboard::ms_k123Layout("123");

CGUIKeyboard::CGUIKeyboard() : CGUICompositeObject(), CGUIColorPropertyObserver()
{
    Init();
}

CGUIKeyboard::CGUIKeyboard(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                           const float& fWidth, const float& fHeight, ObjectHandle_t eTargetObject,
                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    // Init resets the target to 0, so the constructor's target has to be stored after it.
    Init();
    m_eTargetObject = eTargetObject;
}

CGUIKeyboard::~CGUIKeyboard() {}

void CGUIKeyboard::Init()
{
    // Relies on the colour indices running without a gap from standard to pressed, as StyleButton
    // does too.
    for (unsigned int uiSlot = INDEX_COLOR_STANDARD; uiSlot <= INDEX_COLOR_PRESSED; ++uiSlot)
    {
        AddColorProperty(uiSlot, false, 0xFF000000u, GlobalProperty_t(0));
    }
    SetStreamName(Zt_String(cpcStreamName));
    m_eTargetObject = ObjectHandle_t(0);
    m_eLayout = GeneralResource_t(0);
    m_eFont = FontResource_t(-2);
    m_eImageNormal = ceImageKeyNormal;
    m_eImageHighlighted = ceImageKeyHighlighted;
    m_eImagePressed = ceImageKeyPressed;
    m_eImageGrayedOut = ceImageKeyGrayedOut;
    m_eImageFocused = ceImageKeyFocused;
}

void CGUIKeyboard::SetLayout(const GeneralResource_t& eLayout)
{
    // Handle 0 means no layout and leaves the present keys alone. Setting the same layout again
    // does not reload it.
    if (static_cast<int>(eLayout) == 0 || eLayout == m_eLayout)
    {
        return;
    }
    // Has to be taken before m_eLayout is overwritten. Only the first layout ever set can be
    // skipped in favour of existing children; a later change to another layout always loads.
    const bool bFirst = static_cast<int>(m_eLayout) == 0;
    m_eLayout = eLayout;
    // Streamed pages and keys stand for the layout: the file is not read again.
    if (bFirst && GetNumberOfChildren() > 0)
    {
        return;
    }
    LoadLayout(m_eLayout);
    UpdateButtons();
}

void CGUIKeyboard::SetFont(const FontResource_t& eFont)
{
    m_eFont = eFont;
    UpdateButtons();
}

void CGUIKeyboard::SetColors(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                             const unsigned int& uiGrayedOut, const unsigned int& uiPressed)
{
    SetColorProperty(INDEX_COLOR_STANDARD, uiStandard);
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, uiHighlighted);
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, uiGrayedOut);
    SetColorProperty(INDEX_COLOR_PRESSED, uiPressed);
    UpdateButtons();
}

void CGUIKeyboard::SetColors(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                             const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed)
{
    SetColorProperty(INDEX_COLOR_STANDARD, eStandard);
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, eHighlighted);
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, eGrayedOut);
    SetColorProperty(INDEX_COLOR_PRESSED, ePressed);
    UpdateButtons();
}

void CGUIKeyboard::GetColors(unsigned int& uiStandard, unsigned int& uiHighlighted, unsigned int& uiGrayedOut,
                             unsigned int& uiPressed) const
{
    uiStandard = GetColorValue(INDEX_COLOR_STANDARD);
    uiHighlighted = GetColorValue(INDEX_COLOR_HIGHLIGHTED);
    uiGrayedOut = GetColorValue(INDEX_COLOR_GRAYEDOUT);
    uiPressed = GetColorValue(INDEX_COLOR_PRESSED);
}

void CGUIKeyboard::SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                             const ImageResource_t& ePressed, const ImageResource_t& eGrayedOut,
                             const ImageResource_t& eFocused)
{
    m_eImageNormal = eNormal;
    m_eImageHighlighted = eHighlighted;
    m_eImagePressed = ePressed;
    m_eImageGrayedOut = eGrayedOut;
    m_eImageFocused = eFocused;
}

void CGUIKeyboard::GetImages(ImageResource_t& reNormal, ImageResource_t& reHighlighted,
                             ImageResource_t& rePressed, ImageResource_t& reGrayedOut,
                             ImageResource_t& reFocused) const
{
    reNormal = m_eImageNormal;
    reHighlighted = m_eImageHighlighted;
    rePressed = m_eImagePressed;
    reGrayedOut = m_eImageGrayedOut;
    reFocused = m_eImageFocused;
}

// Gives one key the keyboard's current look. It is used for each new key and again by
// UpdateButtons, so a setting added here reaches both.
void CGUIKeyboard::StyleButton(CGUIButton& rkButton) const
{
    // The button takes the pressed image before the highlighted one, whereas this class's own
    // SetImages and GetImages have them the other way round.
    rkButton.SetImages(m_eImageNormal, m_eImagePressed, m_eImageHighlighted, m_eImageGrayedOut,
                       m_eImageFocused);
    CGUIText* pkLabel = rkButton.GetLabel();
    if (pkLabel != nullptr)
    {
        pkLabel->SetFont(m_eFont);
        for (unsigned int uiSlot = INDEX_COLOR_STANDARD; uiSlot <= INDEX_COLOR_PRESSED; ++uiSlot)
        {
            // Hands over the colour property itself, not the value GetColorValue would give.
            pkLabel->SetColorProperty(uiSlot, GetColorProperty(uiSlot));
        }
    }
}

// Walks the direct children of the four pages and styles those that are buttons. Pages that do not
// exist yet are skipped, so it may be called before any layout is loaded.
void CGUIKeyboard::UpdateButtons()
{
    for (const ObjectHandle_t& rePage : ms_aePageIDs)
    {
        CGUICompositeObject* pkPage = dynamic_cast<CGUICompositeObject*>(GetObjectByID(rePage, false));
        if (pkPage == nullptr)
        {
            continue;
        }
        for (unsigned int i = 0; i < pkPage->GetNumberOfChildren(); ++i)
        {
            CGUIButton* pkButton = dynamic_cast<CGUIButton*>(pkPage->GetChild(i));
            if (pkButton != nullptr)
            {
                StyleButton(*pkButton);
            }
        }
    }
}

void CGUIKeyboard::HandleKey(unsigned int uiCode)
{
    // The target is looked up anew for each key from the stored handle, so no pointer to it is
    // kept between key presses.
    CGUIKeyboardBehaviour::SendKeyCode(CGUIKeyboardBehaviour::FindTarget(m_eTargetObject), uiCode);
}

// Appends one row of keys to a page. Positions and sizes are fractions of the page: with four
// rows, row index 2 starts at 2 * 0.25 = 0.5. It returns the index of the row's first key among
// the page's children. Unusable input adds nothing and returns 0, which is also the normal result
// for the first row of an empty page.
unsigned int CGUIKeyboard::CreateKeyboardRow(CGUICompositeObject* pkPage, unsigned int uiRowCount,
                                             unsigned int uiRowIndex, float fXStart, unsigned int uiKeyCount,
                                             const float* pfWidths, Zt_String** ppkKeyStrings)
{
    if (pkPage == nullptr || uiRowCount == 0 || uiKeyCount == 0 || pfWidths == nullptr ||
        ppkKeyStrings == nullptr)
    {
        return 0;
    }
    const unsigned int uiBefore = pkPage->GetNumberOfChildren();
    const float fRowHeight = 1.0f / static_cast<float>(uiRowCount);
    const float fY = static_cast<float>(uiRowIndex) * fRowHeight;
    float fX = fXStart;
    for (unsigned int i = 0; i < uiKeyCount; ++i)
    {
        // CreateKeyboardButton may append an entry for a page key. Comparing the size before and
        // after shows whether this key did, and its entry then gets the key's own place from the
        // row in exchange for the reader's current one.
        const size_t uiPageKeys = m_kReadPageKeys.size();
        CGUIButton* pkKey = CreateKeyboardButton(*ppkKeyStrings[i], pkPage);
        if (m_kReadPageKeys.size() > uiPageKeys && m_pkRowPlaces != nullptr && i < m_pkRowPlaces->size())
        {
            m_kReadPageKeys.back().m_uiPlace = (*m_pkRowPlaces)[i];
        }
        if (pkKey != nullptr)
        {
            // Pressing a key must not take the focus from the edited field.
            pkKey->SetFocussable(false);
            if (m_bReadingLayout)
            {
                // During a read the layouter is created without an object and kept here with its
                // key; PlaceReadKeys joins the two. Outside a read it is given the key at once and
                // no list is involved.
                m_kUnplacedKeys.emplace_back(pkKey, std::unique_ptr<CGUILayouter>(new CGUILayouterPercentage(
                                                        nullptr, fX, fY, pfWidths[i], fRowHeight)));
            }
            else
            {
                new CGUILayouterPercentage(pkKey, fX, fY, pfWidths[i], fRowHeight);
            }
        }
        // Advances even when no button came back, so the keys after a gap keep their places.
        fX += pfWidths[i];
    }
    return uiBefore;
}

// Makes a key from its string in the layout. A named key such as SPACE gets its own label and code
// 32; otherwise the string is the label and its first UTF-16 unit the code, so q sends 113. An
// empty string gives code 0. If the string is one of the four page strings, the key changes pages
// instead of sending a code.
CGUIButton* CGUIKeyboard::CreateKeyboardButton(const Zt_String& kKeyString, CGUICompositeObject* pkPage)
{
    const NamedKey_t* pkNamed = FindNamedKey(kKeyString);
    unsigned int uiCode = kKeyString.IsEmpty() ? 0u : kKeyString.GetInternalUTF16()[0];
    if (pkNamed != nullptr)
    {
        uiCode = pkNamed->m_uiCode;
    }
    CGUIButton* pkButton =
        CreateKeyboardButton(pkNamed != nullptr ? *pkNamed->m_pkLabel : kKeyString, uiCode, pkPage);
    if (pkButton == nullptr || pkPage == nullptr)
    {
        return pkButton;
    }
    for (const PageKey_t& rkPageKey : s_akPageKeys)
    {
        if (kKeyString == *rkPageKey.m_pkString)
        {
            // Dropping the behaviour deletes it.
            pkButton->SetBehaviour(nullptr);
            SetPageCommand(*pkButton, rkPageKey.m_iPageID, pkPage->GetObjectID());
            const CGUIStreamReader* pkReader = CGUIStreamReader::GetActive();
            if (m_bReadingLayout && pkReader != nullptr)
            {
                // Remembered for SettlePages, because whether the page it shows will hold keys is
                // known only after the whole file is read.
                m_kReadPageKeys.push_back({pkButton, rkPageKey.m_iPageID, kKeyString, pkReader->GetPlace()});
            }
            break;
        }
    }
    return pkButton;
}

// The button starts with size 0 and without a command; CreateKeyboardRow provides its layouter. A
// caller using this overload directly gets a key that sends uiKeyCode and must place it itself.
CGUIButton* CGUIKeyboard::CreateKeyboardButton(const Zt_String& kLabel, unsigned int uiKeyCode,
                                               CGUICompositeObject* pkPage)
{
    CGUIButton* pkButton = new CGUIButton(pkPage, 0.0f, 0.0f, 0.0f, 0.0f, kLabel,
                                          NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(0));
    StyleButton(*pkButton);
    pkButton->SetNinePatch(CGUINinePatch(cuiKeyBorder, cuiKeyBorder, cuiKeyBorder, cuiKeyBorder));
    pkButton->SetBehaviour(new CGUIKeyboardBehaviour(uiKeyCode, ObjectHandle_t(0)));
    return pkButton;
}

void CGUIKeyboard::LoadLayout(const GeneralResource_t& eLayout)
{
    // The keyboard goes along as owner; MakeInterpreter wraps it in an interpreter, whose
    // Interpret calls the LoadLayout overload that takes a file.
    KeyboardLayoutFile::LoadResource(eLayout, &MakeInterpreter, this);
    m_kLayoutWatch.Watch(eLayout);
}

bool CGUIKeyboard::LoadLayout(const Zt_String& kPath)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    const KeyboardLayoutFile::CFileName kName(kPath);
    Zt_File* pkFile =
        rkRegistry.GetResourceFileHandler().Open(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT);
    return LoadLayout(pkFile, rkRegistry.GetFileSystem().GetFileSuffix(kPath));
}

// Does the real reading for every way of loading. It returns true once all rows are read, even if
// the closing tag then fails. After a failure it returns false but keeps and settles the keys read
// so far, unless the failure came before the pages were made.
bool CGUIKeyboard::LoadLayout(Zt_File* pkFile, const Zt_String& kSuffix)
{
    KeyboardLayoutFile::CReaderScope kScope(pkFile, kSuffix);
    CGUIStreamReader* pkReader = kScope.GetReader();
    if (pkFile == nullptr || pkReader == nullptr)
    {
        return false;
    }
    bool bBuilt = false;
    bool bPagesMade = false;
    unsigned int uiPagesRead = 0;
    std::vector<Zt_String> kDropped;
    m_kReadPageKeys.clear();
    try
    {
        const int iVersion = KeyboardLayoutFile::ReadHeader(*pkReader);
        // Checked before RemoveAllChildren, so a file of an unknown version leaves the existing
        // keyboard untouched.
        if (iVersion != 1 && iVersion != 2)
        {
            KeyboardLayoutFile::LogError(
                pkReader->Located(Zt_String(cpcLoadPrefix) + "Please select valid keyboard-layout. Version " +
                                  Zt_String(iVersion) + " is neither 1 nor 2; the layout is not read.") +
                KeyboardLayoutFile::Loader() + " It keeps the keys it had.\n");
            return false;
        }
        RemoveAllChildren();
        CGUICompositeObject* apkPages[cuiPageCount];
        for (int i = 0; i < cuiPageCount; ++i)
        {
            // Each page fills the whole keyboard, so all four lie on top of one another and
            // visibility alone decides which is seen. The constructor adds the page to this
            // keyboard.
            apkPages[i] = new CGUICompositeObject(this, 0.0f, 0.0f, 0.0f, 0.0f, ms_aePageIDs[i]);
            new CGUILayouterPercentage(apkPages[i], 0.0f, 0.0f, 1.0f, 1.0f);
        }
        bPagesMade = true;
        CKeyboardLayoutSink kSink(*this, apkPages, *pkReader, uiPagesRead, kDropped);
        // From here CreateKeyboardRow holds layouters back and page keys are recorded.
        // PlaceReadKeys resets the flag, which is why it also runs after the catch blocks.
        m_bReadingLayout = true;
        if (iVersion == 1)
        {
            KeyboardLayoutFile::ReadVersion1(*pkReader, kSink);
        }
        else
        {
            KeyboardLayoutFile::ReadVersion2(*pkReader, kSink);
        }
        // Set ahead of the two steps below, so an error in either does not make complete pages
        // count as partly read.
        bBuilt = true;
        PlaceReadKeys();
        pkReader->DeleteCommentTag("/KeyboardLayout");
    }
    catch (const CGUIStreamingStopException&)
    {
        // Ctrl-C: nothing is wrong with the file.
    }
    catch (CGUIStreamingException& rkException)
    {
        KeyboardLayoutFile::LogStreamingFailure(cpcLoadPrefix, rkException);
    }
    catch (...)
    {
        KeyboardLayoutFile::LogReadFailure(cpcLoadPrefix);
    }
    // Keys read before a failure are placed too.
    PlaceReadKeys();
    if (bPagesMade)
    {
        // Collects this load's lines while m_kNamed still holds those of the previous load. The
        // swap after settling makes them the set the next load compares with.
        m_kNaming.clear();
        for (const Zt_String& rkLine : kDropped)
        {
            NameDrop(rkLine);
        }
        try
        {
            // A complete read counts all four pages as read, even if the file has fewer; pages
            // without keys are ruled out by their missing children.
            SettlePages(*pkReader, bBuilt ? static_cast<unsigned int>(cuiPageCount) : uiPagesRead);
        }
        catch (...)
        {
            KeyboardLayoutFile::LogReadFailure(cpcLoadPrefix);
        }
        m_kNamed.swap(m_kNaming);
    }
    m_kReadPageKeys.clear();
    return bBuilt;
}

// Logs a line unless the previous load already produced the same one, so reloading an unchanged
// file does not repeat it. A line that is absent from one load is logged again when it returns.
// The comparison covers the full text, including the part from Loader.
void CGUIKeyboard::NameDrop(const Zt_String& kLine)
{
    const Zt_String kNamed = kLine + KeyboardLayoutFile::Loader() + "\n";
    m_kNaming.insert(kNamed);
    if (m_kNamed.count(kNamed) == 0)
    {
        GUIServices::LogError(kNamed);
    }
}

// Decides which pages may be shown, redirects or disables page keys that lead elsewhere, and shows
// the first usable page. It needs the buttons in m_kReadPageKeys to be still alive, so it must run
// before the children are removed again.
void CGUIKeyboard::SettlePages(const CGUIStreamReader& rkReader, unsigned int uiPagesRead)
{
    // A page can be shown when it holds keys and, after a failure, was read whole.
    bool abShown[cuiPageCount];
    bool bAny = false;
    for (int i = 0; i < cuiPageCount; ++i)
    {
        const CGUICompositeObject* pkPage =
            dynamic_cast<const CGUICompositeObject*>(GetObjectByID(ms_aePageIDs[i], false));
        abShown[i] = pkPage != nullptr && pkPage->GetNumberOfChildren() > 0;
        // Example: a failure in the third page leaves uiPagesRead at 2. If page 1 or 2 has keys,
        // bAny is true and the partial third page is ruled out. A failure in the first page leaves
        // 0, so bAny stays false and that partial page is used.
        bAny = bAny || (abShown[i] && static_cast<unsigned int>(i) < uiPagesRead);
    }
    int iFirst = cuiPageCount;
    for (int i = 0; i < cuiPageCount; ++i)
    {
        // Pages read in part stand only when no page was read whole.
        abShown[i] = abShown[i] && (!bAny || static_cast<unsigned int>(i) < uiPagesRead);
        iFirst = abShown[i] && iFirst == cuiPageCount ? i : iFirst;
    }
    // Without any usable page this falls back to -4, so an empty first page is shown.
    const int iFirstPage = iFirst < cuiPageCount ? static_cast<int>(ms_aePageIDs[iFirst]) : -cuiPageCount;
    // A page key that shows no keys, or hides the page it shows, would leave the keyboard empty. A
    // page without keys is named where it is read, so only a key that hides its own page is named.
    for (const ReadPageKey_t& rkKey : m_kReadPageKeys)
    {
        const ObjectHandle_t eHolder = rkKey.m_pkKey->GetParent()->GetObjectID();
        const int iHolder = static_cast<int>(eHolder);
        const bool bOwn = rkKey.m_iPage == iHolder;
        // The ID becomes an index by adding 4: page -2 is entry 2. A key to another usable page
        // keeps its command.
        if (!bOwn && abShown[rkKey.m_iPage + cuiPageCount])
        {
            continue;
        }
        // Redirecting to the first page does not help a key that sits on that page, as it would
        // hide its own page, so it loses its command. A key on another page is sent to the first
        // page instead.
        if (bOwn || iFirstPage == iHolder)
        {
            rkKey.m_pkKey->SetCommand(NSmartPtr::SharedPtr<CGUICommand>());
        }
        else
        {
            SetPageCommand(*rkKey.m_pkKey, iFirstPage, eHolder);
        }
        if (bOwn)
        {
            NameDrop(rkReader.LocatedAt(Zt_String(cpcLoadPrefix) + "The key '" +
                                            StringOperations::Quoted(rkKey.m_kString) + "' of page " +
                                            PageNumber(iHolder) + " shows page " + PageNumber(rkKey.m_iPage) +
                                            ", the page that holds it: it does nothing.",
                                        rkKey.m_uiPlace));
        }
    }
    ShowFirstPage(iFirstPage);
}

// Ends the read: gives each held-back layouter to its key, which takes over ownership, and lays
// everything out once. With nothing held back it only clears the flag, so the second call in
// LoadLayout does no layout work.
void CGUIKeyboard::PlaceReadKeys()
{
    m_bReadingLayout = false;
    if (m_kUnplacedKeys.empty())
    {
        return;
    }
    for (std::pair<CGUIObject*, std::unique_ptr<CGUILayouter>>& rkKey : m_kUnplacedKeys)
    {
        rkKey.first->SetLayouter(rkKey.second.release());
    }
    m_kUnplacedKeys.clear();
    // A page whose size is already right does not lay its keys out by itself.
    RefreshLayout(CGUILayouter::ALL);
    for (unsigned int i = 0; i < GetNumberOfChildren(); ++i)
    {
        GetChild(i)->RefreshLayout(CGUILayouter::ALL);
    }
}

// Takes a page ID, not an index. The other pages are hidden explicitly, since they were all
// created without being hidden.
void CGUIKeyboard::ShowFirstPage(int iFirstPage)
{
    const int aiHidden[] = {-2, -3, -1, -4};
    for (int iPage : aiHidden)
    {
        CGUIObject* pkPage = GetObjectByID(ObjectHandle_t(iPage), false);
        if (pkPage != nullptr && iPage != iFirstPage)
        {
            pkPage->SetInvisible(true);
        }
    }
    CGUIObject* pkFirst = GetObjectByID(ObjectHandle_t(iFirstPage), false);
    if (pkFirst != nullptr)
    {
        pkFirst->SetInvisible(false);
    }
    RefreshLayout(CGUILayouter::ALL);
}

void CGUIKeyboard::WriteToStream(bool bWriteClassID)
{
    // The header with the class ID is written here, so the base class is told not to write its
    // own. The order of the fields below must match the last branch of ReadFromStream; a change to
    // it needs a new CLASS_VERSION and a branch for the old order.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcStreamName);
    rkWriter.WriteGeneralResourceID(m_eLayout, "Layout");
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObject");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_STANDARD), "TextColorStandard");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_HIGHLIGHTED), "TextColorHighlighted");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_GRAYEDOUT), "TextColorGrayedOut");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_PRESSED), "TextColorPressed");
    rkWriter.WriteFontID(m_eFont, "Font");
    rkWriter.WriteImageID(m_eImageNormal, "ImageIDNormal");
    rkWriter.WriteImageID(m_eImageHighlighted, "ImageIDHighlighted");
    rkWriter.WriteImageID(m_eImagePressed, "ImageIDPressed");
    rkWriter.WriteImageID(m_eImageGrayedOut, "ImageIDGrayedOut");
    rkWriter.WriteImageID(m_eImageFocused, "ImageIDFocused");
    rkWriter.WriteCommentTag(Zt_String("/") + cpcStreamName);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIKeyboard::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    GeneralResource_t eLayout = GeneralResource_t(0);
    unsigned int uiLayoutAt = 0;
    // Version 1 has the target ahead of the base class data and version 2 behind it. Neither
    // carries a layout, colours, font or images, so those keep the values from Init.
    if (uiVersion == 1)
    {
        m_eTargetObject = rkReader.ReadObjectID("TargetObject");
        CGUICompositeObject::ReadFromStream();
    }
    else if (uiVersion == 2)
    {
        CGUICompositeObject::ReadFromStream();
        m_eTargetObject = rkReader.ReadObjectID("TargetObject");
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcStreamName);
        eLayout = rkReader.ReadGeneralResourceID("Layout");
        // Taken right after the layout is read, since the reader moves on; it serves the messages
        // given while SetLayout runs further down.
        uiLayoutAt = rkReader.GetPlace();
        m_eTargetObject = rkReader.ReadObjectID("TargetObject");
        SetColorProperty(INDEX_COLOR_STANDARD, rkReader.ReadColor("TextColorStandard"));
        SetColorProperty(INDEX_COLOR_HIGHLIGHTED, rkReader.ReadColor("TextColorHighlighted"));
        SetColorProperty(INDEX_COLOR_GRAYEDOUT, rkReader.ReadColor("TextColorGrayedOut"));
        SetColorProperty(INDEX_COLOR_PRESSED, rkReader.ReadColor("TextColorPressed"));
        m_eFont = rkReader.ReadFontID("Font");
        m_eImageNormal = rkReader.ReadImageID("ImageIDNormal");
        m_eImageHighlighted = rkReader.ReadImageID("ImageIDHighlighted");
        m_eImagePressed = rkReader.ReadImageID("ImageIDPressed");
        m_eImageGrayedOut = rkReader.ReadImageID("ImageIDGrayedOut");
        m_eImageFocused = rkReader.ReadImageID("ImageIDFocused");
        rkReader.DeleteCommentTag(Zt_String("/") + cpcStreamName);
    }
    if (uiVersion >= 2)
    {
        const KeyboardLayoutFile::CNamedAt kNamedAt(uiLayoutAt);
        // Comes after the base class has read the children, because SetLayout keeps streamed
        // children and skips the file if there are any. For version 2 the handle is still 0 and
        // the call returns at once.
        SetLayout(eLayout);
    }
    // The style fields are read after the children, so keys that came from the stream get them
    // only here.
    UpdateButtons();
}

void KeyboardLayoutInterpreter::Interpret(Zt_File* pkFile)
{
    // Without a keyboard the file is left unread. The result of LoadLayout is dropped, as errors
    // in the file are logged there.
    if (m_pkKeyboard != nullptr)
    {
        m_pkKeyboard->LoadLayout(pkFile, m_kSuffix);
    }
}

// True for the four pages, told by their IDs, and false for any other child.
bool CGUIKeyboard::KeepsVisibilityOf(const CGUIObject& rkChild) const
{
    // One page shows at a time.
    return std::find(std::begin(ms_aePageIDs), std::end(ms_aePageIDs), rkChild.GetObjectID()) !=
           std::end(ms_aePageIDs);
}
