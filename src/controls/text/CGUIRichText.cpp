/*
 * Turns marked-up text into runs of one style, lays the runs out in lines and prints them.
 * ParseTextToRich walks the text once and fills m_kParsedFragments, each run measured in its own
 * font. AdaptText copies those runs into m_kLayoutFragments one at a time, splits or moves the
 * ones that overflow and records the width of each line in m_kLineWidths, which PrintFragments
 * then uses to place the pen. Fonts, colours and tag words are baked into the parsed runs, so a
 * setter that changes one has to parse again. Font, rotation and clip rectangle are state shared
 * through the wrappers, so the order of selecting, measuring and drawing matters.
 */
#include "controls/text/CGUIRichText.h"

#include "controls/StateChoice.h"
#include "zt/StringOperations.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxWrap.h"
#include "zt/Zt_Printf.h"

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

using GUIServices::Gfx;
using GUIServices::Registry;

namespace
{
// Compared with the result of Find, it means that nothing was found.
const unsigned int cuiNone = 0xFFFFFFFFu;
// Stands for "no line yet" and "no list item yet", so that the first run laid out or printed
// differs from it and starts a line.
const unsigned int cuiNoLine = 2147483647u;

// The order has to follow TagIndex_t, as Init copies the words by index.
const char* const apcDefaultTags[CGUIRichText::TAG_COUNT] = {"b",  "i",  "u",  "color", "nobr", "br",
                                                             "ul", "ol", "li", "<",     ">",    "/"};

bool IsList(CGUIRichText::ListType_t eType)
{
    return eType == CGUIRichText::LIST_ORDERED || eType == CGUIRichText::LIST_UNORDERED;
}

// The word may stand anywhere in the text, not only at its start. A colour tag is recognised this
// way, as its number follows the word.
bool Contains(const Zt_String& kText, const Zt_String& kWord)
{
    return kText.Find(kWord, 0, false) != cuiNone;
}

// The characters from uiStart to the end (empty when uiStart is past it).
Zt_String Tail(const Zt_String& kText, unsigned int uiStart)
{
    return uiStart >= kText.GetLength() ? Zt_String() : kText.SubString(uiStart, 0);
}

Zt_String Head(const Zt_String& kText, unsigned int uiCount)
{
    // A count of 0 makes SubString run to the end, as Tail uses it, so an empty head has to be
    // made here.
    return uiCount == 0 ? Zt_String() : kText.SubString(0, uiCount);
}

// The characters from uiFrom up to uiTo.
Zt_String Slice(const Zt_String& kText, unsigned int uiFrom, unsigned int uiTo)
{
    // Equal positions would give SubString the count 0, which means the whole rest, and a smaller
    // uiTo would wrap the unsigned difference.
    return uiTo <= uiFrom ? Zt_String() : kText.SubString(uiFrom, uiTo - uiFrom);
}

// Whether the word stands at uiPos (never an empty word, as a search would not find it).
bool StartsAt(const Zt_String& kText, unsigned int uiPos, const Zt_String& kWord)
{
    const unsigned int uiLength = kWord.GetLength();
    // The position is checked before the subtraction, which would otherwise wrap for a position
    // past the end.
    if (uiLength == 0 || uiPos > kText.GetLength() || kText.GetLength() - uiPos < uiLength)
    {
        return false;
    }
    // The comparison is exact, by UTF-16 units, so upper and lower case differ. The length is
    // turned into bytes for memcmp.
    return std::memcmp(kText.GetInternalUTF16() + uiPos, kWord.GetInternalUTF16(),
                       uiLength * sizeof(Zt_UTF16)) == 0;
}

// Every run of spaces becomes one space, in one pass over the text.
void CollapseSpaces(Zt_String& rkText)
{
    const Zt_UTF16* pusText = rkText.GetInternalUTF16();
    const unsigned int uiLength = rkText.GetLength();
    std::vector<Zt_UTF16> kOut;
    kOut.reserve(uiLength);
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        // A space is dropped only when the last character kept is a space too: "a   b" becomes "a
        // b", and a single leading space stays.
        if (pusText[i] != ' ' || kOut.empty() || kOut.back() != ' ')
        {
            kOut.push_back(pusText[i]);
        }
    }
    // Characters are only ever dropped, so an equal length means an unchanged text, which needs no
    // new string.
    if (kOut.size() != uiLength)
    {
        rkText = kOut.empty() ? Zt_String() : Zt_String(kOut.data(), static_cast<unsigned int>(kOut.size()));
    }
}

// Gives the tag text a form that the standard library can hash, for the map in COpenTags. The
// length is passed along, so the key does not depend on a terminating zero.
std::u16string KeyOf(const Zt_String& kText)
{
    return std::u16string(reinterpret_cast<const char16_t*>(kText.GetInternalUTF16()), kText.GetLength());
}

// The spacing is set together with the font, since both decide the widths that are measured next.
void SelectFont(FontResource_t eFont, float fSpacing)
{
    Gfx().SetFont(eFont);
    Gfx().SetFontSpacing(fSpacing);
}

// Why the colour a colour tag writes after its word is refused, read whole as the files' numbers
// are, in hexadecimal digits; empty when it is taken, as ruiValue.
Zt_String ColourRefusal(const Zt_String& kText, unsigned int& ruiValue)
{
    // The UTF-8 copy belongs to this function. It is freed only after kWritten has taken its own
    // copy of the characters.
    unsigned char* pucText = kText.ToUTF8_Alloc();
    long long llValue = 0;
    const Zt_String kRefusal = pucText != nullptr
                                   ? CGUIStreamReader::IntegerRefusal(reinterpret_cast<const char*>(pucText),
                                                                      0, UINT_MAX, llValue, true)
                                   : Zt_String("Out of memory.");
    std::string kWritten = pucText != nullptr ? reinterpret_cast<const char*>(pucText) : "";
    delete[] pucText;
    // Set even when the colour is refused, so the caller has to look at the refusal before it uses
    // the value. The range 0 to UINT_MAX makes the cast lossless for a number that is taken.
    ruiValue = static_cast<unsigned int>(llValue);
    if (!kRefusal.IsEmpty())
    {
        return kRefusal;
    }
    // Fewer than 8 digits leave the alpha byte 0 or all but 0: the text would vanish.
    kWritten = kWritten.substr(kWritten.find_first_not_of(" \t"));
    kWritten = kWritten.substr(0, kWritten.find_last_not_of(" \t") + 1);
    // The prefix is not counted as digits: "0xFF00FF00" has 10 characters and 8 digits.
    const size_t uiPrefix = kWritten.compare(0, 2, "0x") == 0 || kWritten.compare(0, 2, "0X") == 0 ? 2 : 0;
    const size_t uiDigits = kWritten.size() - uiPrefix;
    // "0xFF0000" has 6 digits and the value 0x00FF0000, whose top byte is 0, so it is refused.
    // "0xFFFF0000" has 8 and is taken. A value of 0 is taken with fewer digits as well.
    if (uiDigits < 8 && ruiValue != 0)
    {
        // "0x", two digits and the terminating zero need 5 characters, as a shifted 32-bit value
        // has at most two digits here.
        char acAlpha[8];
        Zt_snprintf(acAlpha, sizeof(acAlpha), "0x%02X", ruiValue >> 24);
        return Zt_String(
            ("The colour " + kWritten + " has " + std::to_string(uiDigits) + " hex digits, whose alpha is " +
             acAlpha +
             ": the text would all but vanish (a colour is written 0xAARRGGBB, alpha first, in 8 "
             "hex digits).")
                .c_str());
    }
    return kRefusal;
}
} // namespace

// m_uiOffset is not compared: two runs that look the same but start at different places in the
// text count as equal. The sizes are compared exactly, without a tolerance.
bool CGUIRichText::CRichTextFragment::operator==(const CRichTextFragment& kOther) const
{
    return m_eFont == kOther.m_eFont && m_kText == kOther.m_kText &&
           m_auiColors[0] == kOther.m_auiColors[0] && m_auiColors[1] == kOther.m_auiColors[1] &&
           m_auiColors[2] == kOther.m_auiColors[2] && m_auiColors[3] == kOther.m_auiColors[3] &&
           m_fWidth == kOther.m_fWidth && m_fHeight == kOther.m_fHeight && m_uiLine == kOther.m_uiLine &&
           m_uiStyle == kOther.m_uiStyle && m_bBreakable == kOther.m_bBreakable &&
           m_uiLineBreaks == kOther.m_uiLineBreaks && m_uiListItem == kOther.m_uiListItem &&
           m_eListType == kOther.m_eListType;
}

// One initialiser list for the four constructors. m_uiRichFontsHeld has to be 0 before a
// constructor body runs: the copy constructor goes straight to operator=, whose SetRichFonts first
// releases the fonts held and would otherwise free fonts this object had not requested.
#define RICH_DEFAULTS                                                                                        \
    m_kLayoutFragments(), m_kParsedFragments(), m_kLineWidths(), m_eBoldFont(FontResource_t(0)),             \
        m_eItalicFont(FontResource_t(0)), m_eBoldItalicFont(FontResource_t(0)), m_bNormalise(true),          \
        m_fSpaceWidth(0.0f), m_fUnorderedSignWidth(0.0f), m_fListIndent(5.0f), m_kUnorderedSign("* "),       \
        m_uiRichFontsHeld(0), m_bRichFontsChecked(false), m_apkRichFontReadAt(), m_bParseDeferred(false),    \
        m_bSplitOnEmptyLine(false)

CGUIRichText::CGUIRichText(const CGUIObject* pkOwner, const Zt_String& kText, const float& fX,
                           const float& fY, const bool& bSingleLine)
    : CGUIText(pkOwner, kText, fX, fY, bSingleLine), RICH_DEFAULTS
{
    Init();
}

CGUIRichText::CGUIRichText(const CGUIObject* pkOwner, const Zt_String* pkText, const float& fX,
                           const float& fY, const bool& bSingleLine)
    : CGUIText(pkOwner, pkText, fX, fY, bSingleLine), RICH_DEFAULTS
{
    Init();
}

CGUIRichText::CGUIRichText(const CGUIObject* pkOwner, const TextResource_t& eTextID, const float& fX,
                           const float& fY, const bool& bSingleLine)
    : CGUIText(pkOwner, eTextID, fX, fY, bSingleLine), RICH_DEFAULTS
{
    Init();
}

// Init is not called here. operator= brings the tag words, fonts and sizes of the other text and
// parses with them.
CGUIRichText::CGUIRichText(const CGUIRichText& kOther) : CGUIText(kOther), RICH_DEFAULTS
{
    operator=(kOther);
}

#undef RICH_DEFAULTS

// The order matters: the base and the tag words are copied first, because SetRichFonts ends with a
// parse that reads them. The fonts are requested again for this object, so each copy holds and
// releases its own.
CGUIRichText& CGUIRichText::operator=(const CGUIRichText& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    CGUIText::operator=(kOther);
    for (unsigned int i = 0; i < TAG_COUNT; ++i)
    {
        m_akTags[i] = kOther.m_akTags[i];
    }
    m_bNormalise = kOther.m_bNormalise;
    m_fSpaceWidth = kOther.m_fSpaceWidth;
    m_fUnorderedSignWidth = kOther.m_fUnorderedSignWidth;
    m_fListIndent = kOther.m_fListIndent;
    m_kUnorderedSign = kOther.m_kUnorderedSign;
    m_kTextReadAt = kOther.m_kTextReadAt;
    m_kTextReadFor = kOther.m_kTextReadFor;
    // The copy has the same text, so its faults count as named already and its parse does not log
    // them a second time.
    m_kColoursNamedFor = kOther.m_kColoursNamedFor;
    // Parses with the copied tag words.
    SetRichFonts(kOther.GetFont(), kOther.m_eBoldFont, kOther.m_eItalicFont, kOther.m_eBoldItalicFont);
    MarkDirty();
    return *this;
}

CGUIRichText::~CGUIRichText()
{
    // Without a resource manager there is nothing to give the fonts back to, so it is asked for
    // only when it exists.
    if (Registry().HasResourceManager())
    {
        ReleaseRichFonts();
    }
}

// Brings the text to its default look. The style fonts start at 0, so the parse at the end does
// its work only if the base has a plain font, and it needs the tag words set before it.
void CGUIRichText::Init()
{
    m_eBoldFont = m_eItalicFont = m_eBoldItalicFont = FontResource_t(0);
    m_uiRichFontsHeld = 0;
    m_bRichFontsChecked = false;
    for (unsigned int i = 0; i < TAG_COUNT; ++i)
    {
        m_akTags[i] = Zt_String(apcDefaultTags[i]);
    }
    m_bNormalise = true;
    m_fSpaceWidth = 0.0f;
    m_fUnorderedSignWidth = 0.0f;
    m_fListIndent = 5.0f;
    m_kUnorderedSign = Zt_String("* ");
    ParseTextToRich();
    SetStreamName(Zt_String("GUIRichText"));
}

// An index outside the table is ignored. Any other word can change where runs begin and end, so
// the text is parsed again and its layout marked as stale.
void CGUIRichText::SetTagWord(TagIndex_t eIndex, const Zt_String& kWord)
{
    if (eIndex < TAG_COUNT)
    {
        m_akTags[eIndex] = kWord;
        ParseTextToRich();
        MarkDirty();
    }
}

// Bit i of m_uiRichFontsHeld stands for the i-th font in the order bold, italic, bold-italic: a
// value of 5 frees bold and bold-italic. The fonts are freed by the IDs now in the members, so
// this has to run before those change.
void CGUIRichText::ReleaseRichFonts()
{
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    const FontResource_t aeFonts[] = {m_eBoldFont, m_eItalicFont, m_eBoldItalicFont};
    for (unsigned int i = 0; i < 3; ++i)
    {
        if ((m_uiRichFontsHeld & (1u << i)) != 0)
        {
            rkResources.FreeFontResource(aeFonts[i]);
        }
    }
    m_uiRichFontsHeld = 0;
}

// Starts from no fonts held, so the callers release the old ones first; otherwise their bits would
// be lost and the fonts stay requested. Two styles with the same ID request it twice and later
// free it twice.
void CGUIRichText::RequestRichFonts()
{
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    const FontResource_t aeFonts[] = {m_eBoldFont, m_eItalicFont, m_eBoldItalicFont};
    m_uiRichFontsHeld = 0;
    // New fonts are checked for unknown IDs again at the next layout.
    m_bRichFontsChecked = false;
    for (unsigned int i = 0; i < 3; ++i)
    {
        // Drawn with the usable font instead, which the text reports.
        if (UsableFont(aeFonts[i]) == aeFonts[i])
        {
            rkResources.RequestFontResource(aeFonts[i]);
            m_uiRichFontsHeld |= 1u << i;
        }
    }
}

// A style font of 0 falls back to the plain one: plain 5, bold 7 and twice 0 gives bold 7, italic
// 5 and bold-italic 5. Release, change, request and parse have to follow in this order, as each
// step works on the members as they stand.
void CGUIRichText::SetRichFonts(const FontResource_t& ePlain, const FontResource_t& eBold,
                                const FontResource_t& eItalic, const FontResource_t& eBoldItalic)
{
    ReleaseRichFonts();
    // The base is named on purpose: this class's own SetFont calls SetRichFonts and would recurse
    // without end.
    CGUIText::SetFont(ePlain);
    m_eBoldFont = eBold != FontResource_t(0) ? eBold : ePlain;
    m_eItalicFont = eItalic != FontResource_t(0) ? eItalic : ePlain;
    m_eBoldItalicFont = eBoldItalic != FontResource_t(0) ? eBoldItalic : ePlain;
    // The noted places tell where the old IDs were read. The new IDs come from the caller, so a
    // message must not point there.
    for (std::unique_ptr<Zt_String>& rpkAt : m_apkRichFontReadAt)
    {
        rpkAt.reset();
    }
    RequestRichFonts();
    ParseTextToRich();
}

// Reports the style fonts whose ID is unknown, once per set of fonts. RequestRichFonts clears the
// flag that stops a second report.
void CGUIRichText::NameUnknownRichFonts()
{
    // Leaves before the flag is set, so a text without an owner or font wrapper tries again at its
    // next layout.
    if (m_bRichFontsChecked || m_pkOwner == nullptr || !Registry().HasFntWrap())
    {
        return;
    }
    m_bRichFontsChecked = true;
    // The order has to match aeFonts below, as both are read with the same index.
    static const char* const apcRuns[3] = {"bold text", "italic text", "bold-italic text"};
    const FontResource_t aeFonts[] = {m_eBoldFont, m_eItalicFont, m_eBoldItalicFont};
    const CFntWrap& rkFonts = Registry().GetFntWrap();
    for (unsigned int i = 0; i < 3; ++i)
    {
        // The plain font's ID is named by the text itself, and an ID two styles share once; 0 stands
        // for the plain font, as SetRichFonts takes it.
        const bool bNamedElsewhere = aeFonts[i] == m_eFont || aeFonts[i] == FontResource_t(0) ||
                                     (i > 0 && aeFonts[i] == aeFonts[0]) ||
                                     (i > 1 && aeFonts[i] == aeFonts[1]);
        // With plain 5, bold 7, italic 7 and bold-italic 9, all unknown but 5, the 7 is named for
        // the bold text only and the 9 for the bold-italic text.
        if (!bNamedElsewhere && !rkFonts.IsValidFontID(aeFonts[i]))
        {
            const FontResource_t eInstead = UsableFont();
            LogUnknownFont(aeFonts[i], apcRuns[i], eInstead,
                           eInstead == m_eFont ? "text's font" : "default font",
                           m_apkRichFontReadAt[i].get());
        }
    }
}

// Sets the three style fonts to the plain one too, so bold and italic tags no longer change the
// font afterwards. Separate style fonts need SetRichFonts.
void CGUIRichText::SetFont(const FontResource_t& eFont)
{
    SetRichFonts(eFont, eFont, eFont, eFont);
}

// The base takes the text first, as the parse reads it back through GetText.
void CGUIRichText::SetTextString(const Zt_String& kText)
{
    CGUIText::SetTextString(kText);
    NoteTextReadAt();
    // A new text has not had its line feeds and runs of spaces replaced yet, so the next parse has
    // to do it.
    m_bNormalise = true;
    ParseTextToRich();
}

// Works as SetTextString does, with the text taken from the base's text ID.
void CGUIRichText::SetTextID(const TextResource_t& eTextID)
{
    CGUIText::SetTextID(eTextID);
    NoteTextReadAt();
    m_bNormalise = true;
    ParseTextToRich();
}

void CGUIRichText::NoteTextReadAt()
{
    // Only this text's own read defers its parse. Its owner is not set yet: the object being read
    // is the one it belongs to.
    const CGUIStreamReader* pkReader = m_bParseDeferred ? CGUIStreamReader::GetActive() : nullptr;
    // Both notes are emptied when the text does not come from its own read, so a message about a
    // text set by the program does not name the place of an earlier one.
    m_kTextReadAt = pkReader != nullptr ? pkReader->Located(Zt_String()) : Zt_String();
    m_kTextReadFor = pkReader != nullptr && pkReader->GetObjectBeingRead() != nullptr ? pkReader->ObjectName()
                                                                                      : Zt_String();
}

// The name noted during the read comes first, since m_pkOwner may still be null when the parse
// after a read reports its faults.
Zt_String CGUIRichText::TextOwnerName() const
{
    if (!m_kTextReadFor.IsEmpty())
    {
        return m_kTextReadFor;
    }
    return m_pkOwner != nullptr ? Zt_String("object ") + Zt_String(static_cast<int>(m_pkOwner->GetObjectID()))
                                : Zt_String("no object");
}

// Each run carries its own copy of the four colours, so the runs have to be made again for new
// ones to show.
void CGUIRichText::SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                                const unsigned int& uiGrayedOut, const unsigned int& uiPressed)
{
    CGUIText::SetTextColor(uiStandard, uiHighlighted, uiGrayedOut, uiPressed);
    ParseTextToRich();
    MarkDirty();
}

// The base may change the text's colours here. They are compared before and after, so a
// notification that leaves them alone does not cost a parse.
void CGUIRichText::OnNotification()
{
    unsigned int auiBefore[4];
    GetTextColor(auiBefore[0], auiBefore[1], auiBefore[2], auiBefore[3]);
    CGUIText::OnNotification();
    unsigned int auiAfter[4];
    GetTextColor(auiAfter[0], auiAfter[1], auiAfter[2], auiAfter[3]);
    for (unsigned int i = 0; i < 4; ++i)
    {
        if (auiBefore[i] != auiAfter[i])
        {
            // One parse takes over all four colours, so the first difference is enough and the
            // loop ends.
            ParseTextToRich();
            MarkDirty();
            return;
        }
    }
}

// The copy is made with new and has to be deleted by whoever takes it.
CGUIText* CGUIRichText::Clone() const
{
    return new CGUIRichText(*this);
}

// Measures the text as GetText gives it, as one line and not by its runs. With no text the sizes
// of the last measurement are returned.
void CGUIRichText::GetRequiredOrgTextSpace(float& rfWidth, float& rfHeight)
{
    const Zt_String* pkText = GetText();
    if (pkText != nullptr)
    {
        Zt_String kCopy(*pkText);
        // The copy's marks must not join the text's own list.
        Zt_TListDoubleLinked<unsigned int> kSaved = m_kHyphenationMarks;
        // Adds to m_kHyphenationMarks, which belongs to the parsed runs. ChooseSplit would find
        // wrong positions there if the saved list were not put back.
        CollectHyphenationMarks(kCopy, 0);
        m_kHyphenationMarks = kSaved;
        Measure(kCopy, m_fOneLineWidth, m_fOneLineHeight);
    }
    rfWidth = m_fOneLineWidth;
    rfHeight = m_fOneLineHeight;
}

// ---------------------------------------------------------------------------------------------
// Parsing

void CGUIRichText::PreformatText()
{
    // The changes below are made in a local copy, which the member m_pkLocalString points to.
    CreateLocalTextCopy();
    if (m_pkLocalString == nullptr)
    {
        return;
    }
    Zt_String& rkText = *m_pkLocalString;
    // Line feeds become spaces, so a line in the text's source does not start a line on screen;
    // the line break tag does that.
    StringOperations::ReplaceAll(rkText, Zt_String("\n"), Zt_String(" "));
    // Has to come before the ends are trimmed. It leaves at most one space at each end, so
    // removing one character is enough: a line feed, "a", two spaces and "b " become " a b " and
    // then "a b".
    CollapseSpaces(rkText);
    if (rkText.GetLength() > 0 && rkText.GetCharacterUTF32At(0) == ' ')
    {
        rkText = Tail(rkText, 1);
    }
    // Taken anew after the front was trimmed: a text of one space is empty by now, and the check
    // for 0 keeps the index below from wrapping.
    const unsigned int uiLength = rkText.GetLength();
    if (uiLength > 0 && rkText.GetCharacterUTF32At(uiLength - 1) == ' ')
    {
        rkText = Head(rkText, uiLength - 1);
    }
}

// Reads the next tag from ruiPos, without its marks, and moves ruiPos behind it. For "<b>Hi" at 0
// the name starts at 1, the closing mark is found at 2, the tag is "b" and ruiPos becomes 3.
void CGUIRichText::ExtractTag(const Zt_String& kText, unsigned int& ruiPos, Zt_String& rkTag) const
{
    const unsigned int uiOpen = kText.Find(m_akTags[TAG_OPENING], ruiPos, false);
    if (uiOpen != cuiNone)
    {
        ruiPos = uiOpen + m_akTags[TAG_OPENING].GetLength();
    }
    const unsigned int uiClose = kText.Find(m_akTags[TAG_CLOSING], ruiPos, false);
    // A tag without a closing mark takes the whole rest of the text. Moving to the end lets the
    // parse loop finish.
    if (uiClose == cuiNone)
    {
        rkTag = Tail(kText, ruiPos);
        ruiPos = kText.GetLength();
        return;
    }
    rkTag = Slice(kText, ruiPos, uiClose);
    ruiPos = uiClose + m_akTags[TAG_CLOSING].GetLength();
}

// Selects the font, rotation and colour of a run in the shared wrappers. Whatever measures or
// draws the run next relies on it, so it has to come directly before.
void CGUIRichText::PreparePrintForFragment(const CRichTextFragment& kFragment)
{
    SelectFont(UsableFont(kFragment.m_eFont), m_fFontSpacing);
    Registry().GetFntWrap().m_eRotation = m_eRotation;
    // The colour depends on the owner's state. Without an owner the font alone is set, which is
    // enough for measuring.
    if (m_pkOwner == nullptr)
    {
        return;
    }
    const unsigned int* puiColors = kFragment.m_auiColors;
    // ChooseByState takes the pressed colour second, while SetTextColor takes it last. The indices
    // keep the two orders apart.
    Gfx().SetForegroundColor(ChooseByState(*m_pkOwner, puiColors[INDEX_COLOR_STANDARD],
                                           puiColors[INDEX_COLOR_PRESSED], puiColors[INDEX_COLOR_HIGHLIGHTED],
                                           puiColors[INDEX_COLOR_GRAYEDOUT]));
}

// The text need not be the run's own: ChooseSplit measures the first word or syllable with it. The
// run's font stays selected afterwards.
float CGUIRichText::MeasureInFragmentFont(const CRichTextFragment& kFragment, const Zt_String& kText)
{
    PreparePrintForFragment(kFragment);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    Measure(kText, fWidth, fHeight);
    return fWidth;
}

// Text and size are written into the template itself before it is added. The parse loop may use
// one template for two runs, and the second overwrites these values.
void CGUIRichText::AddTextFragment(CRichTextFragment& rkTemplate, const Zt_String& kText)
{
    rkTemplate.m_kText = kText;
    PreparePrintForFragment(rkTemplate);
    Measure(kText, rkTemplate.m_fWidth, rkTemplate.m_fHeight);
    m_kParsedFragments.AddAtEnd(rkTemplate);
}

// The text is taken by value, since collecting the marks works on it and the caller's string must
// stay as it is.
void CGUIRichText::AddParsedRun(CRichTextFragment& rkTemplate, Zt_String kText, bool bMarks,
                                unsigned int& ruiOffset)
{
    if (bMarks)
    {
        CollectHyphenationMarks(kText, ruiOffset);
    }
    rkTemplate.m_uiOffset = ruiOffset;
    // The length is added after the marks were collected, from the text that goes into the run.
    // Runs of "Hello " and "world" get the offsets 0 and 6.
    ruiOffset += kText.GetLength();
    AddTextFragment(rkTemplate, kText);
}

// The width of an ordered sign depends on its number, "9. " being narrower than "10. " in most
// fonts, so it is measured on each call. This leaves the plain font selected, which a caller about
// to draw has to undo. The unordered sign was measured by MeasureSigns.
float CGUIRichText::GetListSignSpace(ListType_t eType, unsigned int uiItem)
{
    if (eType == LIST_UNORDERED)
    {
        return m_fUnorderedSignWidth;
    }
    if (eType != LIST_ORDERED)
    {
        return 0.0f;
    }
    SelectFont(UsableFont(m_eFont), m_fFontSpacing);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    Measure(ListSign(eType, uiItem), fWidth, fHeight);
    return fWidth;
}

// Item 3 of an ordered list gives "3. ". The unordered sign does not depend on the item.
Zt_String CGUIRichText::ListSign(ListType_t eType, unsigned int uiItem) const
{
    return eType == LIST_UNORDERED ? m_kUnorderedSign : Zt_String(uiItem) + ". ";
}

namespace
{
// What an open tag does to the runs it covers.
enum Effect_t : unsigned int
{
    EFFECT_BOLD = 0,
    EFFECT_ITALIC,
    EFFECT_COLOR,
    EFFECT_UNDERLINED,
    EFFECT_NOBREAK,
    EFFECT_LINEBREAK,
    // For list tags and unknown words: they change no run by themselves, but still count as open,
    // so that their closing tags find them.
    EFFECT_NONE,
    // Has to stay last, as it gives the size of the counters in COpenTags.
    EFFECT_COUNT
};
} // namespace

// The open tags, per tag text in the order they were opened, and what they do together:
// each run learns it without walking them, however many a text keeps open.
class CGUIRichText::COpenTags
{
public:
    // Only a reference to the words is kept, so they have to outlive this object and stay
    // unchanged while a parse runs.
    explicit COpenTags(const Zt_String (&rakWords)[TAG_COUNT]) : m_rakWords(rakWords) {}

    bool IsEmpty() const { return m_uiOpen == 0; }
    unsigned int Count(Effect_t eEffect) const { return m_auiCounts[eEffect]; }

    // Why the tag's colour is refused, the first time the tag is opened; null otherwise.
    const Zt_String* Open(const Zt_String& kTag)
    {
        // The key is the whole tag text, with a colour's number. That is why a closing tag has to
        // repeat the whole opening tag.
        auto kFound = m_kTags.find(KeyOf(kTag));
        const bool bNew = kFound == m_kTags.end();
        if (bNew)
        {
            // Each different tag text is classified once, however often it is opened. A refused
            // colour is therefore reported, and counted by the caller, once per tag text.
            kFound = m_kTags.emplace(KeyOf(kTag), Classify(kTag)).first;
        }
        Tag_t& rkTag = kFound->second;
        // Serials only grow, so comparing two of them tells which tag was opened first.
        const unsigned long long ullSerial = m_ullSerial++;
        rkTag.m_kOpened.push_back(ullSerial);
        if (rkTag.m_bColour)
        {
            m_kColours.emplace(ullSerial, rkTag.m_uiColour);
        }
        ++m_auiCounts[rkTag.m_eEffect];
        ++m_uiOpen;
        // The pointer leads into the map. Elements of an unordered_map stay where they are when it
        // grows, and entries are not erased here, so it holds as long as this object.
        return bNew && !rkTag.m_kRefusal.IsEmpty() ? &rkTag.m_kRefusal : nullptr;
    }

    // The newest such tag closes; false when none is open.
    bool Close(const Zt_String& kTag)
    {
        auto kFound = m_kTags.find(KeyOf(kTag));
        // An entry stays in the map after its last closing, so a known tag with no serial left
        // counts as not open too.
        if (kFound == m_kTags.end() || kFound->second.m_kOpened.empty())
        {
            return false;
        }
        Tag_t& rkTag = kFound->second;
        if (rkTag.m_bColour)
        {
            // Has to come before the pop below, which drops the serial that this entry is found
            // by.
            m_kColours.erase(rkTag.m_kOpened.back());
        }
        rkTag.m_kOpened.pop_back();
        --m_auiCounts[rkTag.m_eEffect];
        --m_uiOpen;
        return true;
    }

    // The oldest open colour tag wins.
    bool Colour(unsigned int& ruiColour) const
    {
        if (m_kColours.empty())
        {
            return false;
        }
        // The map is ordered by serial, so its first entry is the oldest. In "<color
        // 0xFFFF0000>a<color 0xFF00FF00>b" the b keeps 0xFFFF0000; the inner colour shows only
        // once the outer tag is closed.
        ruiColour = m_kColours.begin()->second;
        return true;
    }

private:
    struct Tag_t
    {
        Effect_t m_eEffect = EFFECT_NONE;
        // A colour tag whose number reads.
        bool m_bColour = false;
        // Holds a usable colour only while m_bColour is true.
        unsigned int m_uiColour = 0;
        // Why a colour tag's number does not.
        Zt_String m_kRefusal;
        // The serials of this tag's open uses, the newest last.
        std::vector<unsigned long long> m_kOpened;
    };

    // The first tag word that matches decides, as one word may be part of another.
    Tag_t Classify(const Zt_String& kTag) const
    {
        // Bold and italic are compared before the colour word, which may stand anywhere in a tag.
        // A tag that matches nothing keeps EFFECT_NONE.
        Tag_t kTagInfo;
        if (kTag == m_rakWords[TAG_BOLD])
        {
            kTagInfo.m_eEffect = EFFECT_BOLD;
        }
        else if (kTag == m_rakWords[TAG_ITALIC])
        {
            kTagInfo.m_eEffect = EFFECT_ITALIC;
        }
        else if (Contains(kTag, m_rakWords[TAG_COLOR]))
        {
            kTagInfo.m_eEffect = EFFECT_COLOR;
            // The number is whatever follows the word: for "color 0xFF00FF00" the text from
            // position 5 on, with its leading blank.
            const unsigned int uiAt = kTag.Find(m_rakWords[TAG_COLOR], 0, false);
            kTagInfo.m_kRefusal =
                ColourRefusal(Tail(kTag, uiAt + m_rakWords[TAG_COLOR].GetLength()), kTagInfo.m_uiColour);
            // A refused colour still counts as an open colour tag, but does not enter m_kColours,
            // so its runs keep the colour they had.
            kTagInfo.m_bColour = kTagInfo.m_kRefusal.IsEmpty();
        }
        else if (kTag == m_rakWords[TAG_UNDERLINED])
        {
            kTagInfo.m_eEffect = EFFECT_UNDERLINED;
        }
        else if (kTag == m_rakWords[TAG_NOBREAK])
        {
            kTagInfo.m_eEffect = EFFECT_NOBREAK;
        }
        else if (kTag == m_rakWords[TAG_LINEBREAK])
        {
            kTagInfo.m_eEffect = EFFECT_LINEBREAK;
        }
        return kTagInfo;
    }

    const Zt_String (&m_rakWords)[TAG_COUNT];
    std::unordered_map<std::u16string, Tag_t> m_kTags;
    // Open colour tags whose number reads, by the order they were opened in.
    std::map<unsigned long long, unsigned int> m_kColours;
    // Open tags per effect. A tag opened twice has to be closed twice before its effect ends.
    unsigned int m_auiCounts[EFFECT_COUNT] = {};
    unsigned long long m_ullSerial = 0;
    // Counts all open tags, also those without an effect.
    unsigned int m_uiOpen = 0;
};

// The tags seen so far and the list they put the runs in.
struct CGUIRichText::MarkupState_t
{
    explicit MarkupState_t(const Zt_String (&rakWords)[TAG_COUNT]) : m_kOpenTags(rakWords) {}

    COpenTags m_kOpenTags;
    ListType_t m_eListType = LIST_NONE;
    // The number of the current item, counted from 1; 0 until the list's first item. The closing
    // tag of either kind of list sets it back.
    unsigned int m_uiItem = 0;
    // Characters without markup before the next run.
    unsigned int m_uiOffset = 0;
    // Whether the text holds hyphenation marks. It is found out once for the whole text, so that
    // runs of other texts need not be searched.
    bool m_bMarks = false;
    // Closing tags that closed no open tag, and the first of them as written.
    unsigned int m_uiStrayClosings = 0;
    Zt_String m_kFirstStrayClosing;
    // Tags whose word is none of the tag words, and the first of them as written.
    unsigned int m_uiUnknownTags = 0;
    Zt_String m_kFirstUnknownTag;
    // Colour tags whose colour is refused, the first of them and why.
    unsigned int m_uiRefusedColours = 0;
    Zt_String m_kFirstRefusedColour;
    Zt_String m_kColourRefusal;
};

// Both widths are taken in the plain font. They have to be known before the layout:
// RemoveLeadingSpace subtracts the first and GetListSignSpace returns the second.
void CGUIRichText::MeasureSigns()
{
    SelectFont(UsableFont(m_eFont), m_fFontSpacing);
    float fHeight = 0.0f;
    Measure(Zt_String(" "), m_fSpaceWidth, fHeight);
    Measure(m_kUnorderedSign, m_fUnorderedSignWidth, fHeight);
}

// Reads all tags that stand directly one after another and stops at the first character that
// starts no tag. In "<b><i>x" both tags are open when the run "x" is made.
void CGUIRichText::ReadLeadingTags(const Zt_String& kText, unsigned int& ruiPos, MarkupState_t& rkState)
{
    while (StartsAt(kText, ruiPos, m_akTags[TAG_OPENING]))
    {
        const unsigned int uiTagAt = ruiPos;
        Zt_String kTag;
        ExtractTag(kText, ruiPos, kTag);
        // The counter rises for each unknown tag, but only the first one is kept, with its marks,
        // for the message. The tag is still opened below.
        if (!IsTagWord(kTag) && rkState.m_uiUnknownTags++ == 0)
        {
            rkState.m_kFirstUnknownTag = Slice(kText, uiTagAt, ruiPos);
        }
        if (Contains(kTag, m_akTags[TAG_FINISHED]))
        {
            // Drops the first character, so "/b" gives "b".
            const Zt_String kName = Tail(kTag, 1);
            // Named once the whole text is read: a text may close thousands.
            // Named as written: a mark inside a tag ("br/") closes the tag of its other letters.
            if (!rkState.m_kOpenTags.Close(kName) && rkState.m_uiStrayClosings++ == 0)
            {
                rkState.m_kFirstStrayClosing = kTag;
            }
            // The end of a list opens a line break tag, so that the text behind the list starts on
            // a new line. ParseTextToRich closes it again after one run. Type and item number are
            // cleared, so the next list counts from 1.
            if (kName == m_akTags[TAG_ORDEREDLIST] || kName == m_akTags[TAG_UNORDEREDLIST])
            {
                rkState.m_kOpenTags.Open(m_akTags[TAG_LINEBREAK]);
                rkState.m_eListType = LIST_NONE;
                rkState.m_uiItem = 0;
            }
            continue;
        }
        // Named with the text's other faults once the whole text is read.
        const Zt_String* pkRefusal = rkState.m_kOpenTags.Open(kTag);
        // The pointer is tested first, so only refused colours raise the counter.
        if (pkRefusal != nullptr && rkState.m_uiRefusedColours++ == 0)
        {
            rkState.m_kFirstRefusedColour = kTag;
            rkState.m_kColourRefusal = *pkRefusal;
        }
        // Only one list type and one item number are kept, so a list opened inside another
        // replaces the outer type and goes on with its count.
        if (kTag == m_akTags[TAG_ORDEREDLIST])
        {
            rkState.m_eListType = LIST_ORDERED;
        }
        else if (kTag == m_akTags[TAG_UNORDEREDLIST])
        {
            rkState.m_eListType = LIST_UNORDERED;
        }
        else if (kTag == m_akTags[TAG_LISTITEM])
        {
            // Every item but the very first run starts a line.
            if (m_kParsedFragments.GetQuantity() != 0)
            {
                rkState.m_kOpenTags.Open(m_akTags[TAG_LINEBREAK]);
            }
            // Changes the state only. ApplyOpenTags sees the difference from the run's template
            // and so knows that a new item starts.
            ++rkState.m_uiItem;
        }
    }
}

// Builds one message from up to three kinds of fault: refused colours, stray closing tags and
// unknown tags. It logs nothing when there is no fault.
void CGUIRichText::NameMarkupFaults(const MarkupState_t& kState) const
{
    // One line for the text: the first kind of fault in its own words, the others after it.
    std::vector<Zt_String> kFaults;
    const unsigned int uiColours = kState.m_uiRefusedColours;
    if (uiColours != 0)
    {
        // The first refused tag is quoted and the others only counted: for 3 refused colours the
        // sentence ends with "the 2 other colour tags".
        kFaults.push_back(
            Zt_String("The colour tag ") + StringOperations::Quoted(kState.m_kFirstRefusedColour) +
            " in the text of " + TextOwnerName() + " gives a colour it cannot take: " +
            StringOperations::Quoted(kState.m_kColourRefusal) + " Its text keeps the colour it had" +
            (uiColours == 1 ? Zt_String()
                            : Zt_String(", as it does for the ") + Zt_String(uiColours - 1) +
                                  (uiColours == 2 ? " other colour tag" : " other colour tags") +
                                  " whose colour it cannot take"));
    }
    const unsigned int uiStray = kState.m_uiStrayClosings;
    if (uiStray != 0)
    {
        const Zt_String kCount = Zt_String(uiStray) +
                                 (uiStray == 1 ? " closing tag that closes" : " closing tags that close") +
                                 " no open tag";
        // The sentence depends on what was found before. As the first fault it names the text's
        // owner; after a refused colour it goes on with "it also holds".
        kFaults.push_back(kFaults.empty()
                              ? Zt_String("Closing tag ") +
                                    StringOperations::Quoted(kState.m_kFirstStrayClosing) +
                                    " found. But it wasn't opened before! The text of " + TextOwnerName() +
                                    " holds " + kCount + " (a closing tag repeats its whole opening tag)"
                              : Zt_String("it also holds ") + kCount + ", the first '" +
                                    StringOperations::Quoted(kState.m_kFirstStrayClosing) +
                                    "' (a closing tag repeats its whole opening tag)");
    }
    const unsigned int uiUnknown = kState.m_uiUnknownTags;
    if (uiUnknown != 0)
    {
        // The first tag may run to the text's end: its start says enough.
        const unsigned int uiShown = 40;
        const Zt_String& kFirst = kState.m_kFirstUnknownTag;
        const Zt_String kShown =
            Zt_String("'") +
            StringOperations::Quoted(kFirst.GetLength() > uiShown ? Head(kFirst, uiShown) + "..." : kFirst) +
            "'";
        const Zt_String kHow = Zt_String(" (a '") + StringOperations::Quoted(m_akTags[TAG_OPENING]) +
                               "' that is text needs another opening mark in TagOpening)";
        if (kFaults.empty())
        {
            kFaults.push_back(
                Zt_String("The text of ") + TextOwnerName() +
                (uiUnknown == 1
                     ? Zt_String(" holds the tag ") + kShown +
                           ", whose word is no tag word: it is dropped with the text between its marks"
                     : Zt_String(" holds ") + Zt_String(uiUnknown) +
                           " tags whose word is no tag word, the first " + kShown +
                           ": they are dropped with the text between their marks") +
                kHow);
        }
        else
        {
            kFaults.push_back(Zt_String("it also holds ") + Zt_String(uiUnknown) +
                              (uiUnknown == 1 ? " tag" : " tags") + " whose word is no tag word, the first " +
                              kShown + ", dropped with the text between the marks" + kHow);
        }
    }
    if (kFaults.empty())
    {
        return;
    }
    Zt_String kLine("CGUIRichText::ParseTextToRich: ");
    for (size_t i = 0; i < kFaults.size(); ++i)
    {
        // The faults are joined as one sentence, with "; " before each but the first.
        kLine += Zt_String(i == 0 ? "" : "; ") + kFaults[i];
    }
    // m_kTextReadAt is empty for a text that was not read from a stream, and the message then ends
    // without a place.
    GUIServices::LogError(kLine + m_kTextReadAt + ".\n");
}

// Tells whether a tag is known, for the count of unknown tags. Colour and closing tags carry more
// than their word, so they are searched for it; the other words have to match exactly.
bool CGUIRichText::IsTagWord(const Zt_String& kTag) const
{
    // A closing tag is named when it closes nothing, whatever its word.
    if (Contains(kTag, m_akTags[TAG_FINISHED]) || Contains(kTag, m_akTags[TAG_COLOR]))
    {
        return true;
    }
    for (const TagIndex_t eWord : {TAG_BOLD, TAG_ITALIC, TAG_UNDERLINED, TAG_NOBREAK, TAG_LINEBREAK,
                                   TAG_UNORDEREDLIST, TAG_ORDEREDLIST, TAG_LISTITEM})
    {
        if (kTag == m_akTags[eWord])
        {
            return true;
        }
    }
    return false;
}

// Writes what the open tags do together into the run's template. Returns true when the run is the
// first of a list item and needs its sign in front.
bool CGUIRichText::ApplyOpenTags(CRichTextFragment& rkTemplate, const MarkupState_t& kState) const
{
    const COpenTags& kOpen = kState.m_kOpenTags;
    if (kOpen.IsEmpty())
    {
        return false;
    }
    const bool bBold = kOpen.Count(EFFECT_BOLD) != 0;
    const bool bItalic = kOpen.Count(EFFECT_ITALIC) != 0;
    if (bBold)
    {
        rkTemplate.m_uiStyle |= STYLE_BOLD;
        // With both styles open, this branch and the italic one choose the same bold-italic font,
        // so their order does not matter.
        rkTemplate.m_eFont = bItalic ? m_eBoldItalicFont : m_eBoldFont;
    }
    if (bItalic)
    {
        rkTemplate.m_uiStyle |= STYLE_ITALIC;
        rkTemplate.m_eFont = bBold ? m_eBoldItalicFont : m_eItalicFont;
    }
    unsigned int uiColor = 0;
    if (kOpen.Colour(uiColor))
    {
        // A colour tag replaces the colours of all four states, so its text looks the same when
        // highlighted, pressed or grayed out.
        for (unsigned int i = 0; i < 4; ++i)
        {
            rkTemplate.m_auiColors[i] = uiColor;
        }
    }
    if (kOpen.Count(EFFECT_UNDERLINED) != 0)
    {
        rkTemplate.m_uiStyle |= STYLE_UNDERLINED;
    }
    if (kOpen.Count(EFFECT_NOBREAK) != 0)
    {
        rkTemplate.m_bBreakable = false;
    }
    // Each open line break tag is one line: "a<br><br>b" gives the run "b" two breaks and so an
    // empty line before it.
    rkTemplate.m_uiLineBreaks += kOpen.Count(EFFECT_LINEBREAK);
    // The template still holds the item number from before the tags were read, so this has to be
    // worked out before the next line overwrites it. A template with 1 and a state with 2 start
    // item 2.
    const bool bStartsItem = rkTemplate.m_uiListItem != kState.m_uiItem && kState.m_eListType != LIST_NONE;
    rkTemplate.m_uiListItem = kState.m_uiItem;
    rkTemplate.m_eListType = kState.m_eListType;
    return bStartsItem;
}

// Replaces all parsed runs by those of the current text. "Hi <b>you</b>!" gives "Hi " in the plain
// font, "you" in the bold one and "!" in the plain one again.
void CGUIRichText::ParseTextToRich()
{
    // Does nothing during a stream read, which parses once at its end, nor while all four fonts
    // are 0, as there would be nothing to measure with.
    if (m_bParseDeferred || (m_eFont == FontResource_t(0) && m_eBoldFont == FontResource_t(0) &&
                             m_eItalicFont == FontResource_t(0) && m_eBoldItalicFont == FontResource_t(0)))
    {
        return;
    }
    // Notes the fonts that the runs are about to be measured with. AdaptText asks again and parses
    // anew once they were switched.
    m_kParsedFonts.Renew();
    if (m_bNormalise)
    {
        PreformatText();
    }
    m_fLineHeight = 0.0f;
    // unused
    MeasureSigns();

    // The text is walked with a position: cutting off what was read would copy the rest each time.
    const Zt_String kText(*GetText());
    const unsigned int uiLength = kText.GetLength();
    MarkupState_t kState(m_akTags);
    // Asked of the whole text before it is cut into runs, as each run's marks join one common
    // list.
    kState.m_bMarks = ContainsHyphenationMarks(kText);
    if (kState.m_bMarks)
    {
        m_kHyphenationMarks.RemoveAll();
    }
    m_kParsedFragments.RemoveAll();
    const Zt_String& kOpening = m_akTags[TAG_OPENING];

    unsigned int uiPos = 0;
    // A text of millions of runs takes seconds: the program's end does not wait for it.
    while (uiPos < uiLength && !CGUIStreamReader::IsLoadingStopped())
    {
        CRichTextFragment kTemplate;
        kTemplate.m_eFont = m_eFont;
        GetTextColor(kTemplate.m_auiColors[0], kTemplate.m_auiColors[1], kTemplate.m_auiColors[2],
                     kTemplate.m_auiColors[3]);
        // The list state from before the next tags. ApplyOpenTags compares it with the state after
        // them.
        kTemplate.m_uiListItem = kState.m_uiItem;
        kTemplate.m_eListType = kState.m_eListType;

        const unsigned int uiOpen = kText.Find(kOpening, uiPos, false);
        // Without an opening mark the rest is one run in the plain look, and the parse is done.
        if (uiOpen == cuiNone)
        {
            AddParsedRun(kTemplate, Tail(kText, uiPos), kState.m_bMarks, kState.m_uiOffset);
            break;
        }
        // Only text before the first tag comes here: each later round starts at an opening mark,
        // because the run before it was cut off there.
        if (uiOpen != uiPos)
        {
            AddParsedRun(kTemplate, Slice(kText, uiPos, uiOpen), kState.m_bMarks, kState.m_uiOffset);
            uiPos = uiOpen;
        }

        ReadLeadingTags(kText, uiPos, kState);
        const bool bStartsItem = ApplyOpenTags(kTemplate, kState);

        const unsigned int uiNext = kText.Find(kOpening, uiPos, false);
        const unsigned int uiRunEnd = uiNext == cuiNone ? uiLength : uiNext;
        Zt_String kRun = Slice(kText, uiPos, uiRunEnd);
        uiPos = uiRunEnd;
        // A break applies to the one run that follows it.
        for (unsigned int i = 0; i < kTemplate.m_uiLineBreaks; ++i)
        {
            // Takes back the breaks just applied, also the ones ReadLeadingTags opened for list
            // items and list ends. Left open, they would break the line before each later run.
            kState.m_kOpenTags.Close(m_akTags[TAG_LINEBREAK]);
        }
        if (bStartsItem)
        {
            // The sign becomes part of the run's text, so it is drawn in the run's style and
            // counted in its width and offset.
            kRun = ListSign(kState.m_eListType, kState.m_uiItem) + kRun;
        }
        // A run without characters is added as well, since it may carry line breaks. PlaceFragment
        // applies those and then removes it.
        AddParsedRun(kTemplate, kRun, kState.m_bMarks, kState.m_uiOffset);
    }
    // A new font, colour or tag word parses the same text again. Its faults are logged only for a
    // text other than the last one parsed.
    if (!(m_kColoursNamedFor == kText))
    {
        NameMarkupFaults(kState);
    }
    m_kColoursNamedFor = kText;
}

// ---------------------------------------------------------------------------------------------
// Layout

void CGUIRichText::AddEmptyLine(float& rfBudget, bool& rbFull, unsigned int& ruiLine, float& rfLineRest)
{
    // Opens the next line if its height still fits. With a height of 10 and 25 left, two calls
    // leave 15 and 5, and the third sets rbFull and leaves the line number as it is.
    if (m_fLineHeight > rfBudget)
    {
        rbFull = true;
        return;
    }
    ++ruiLine;
    // The line number and the list of widths grow together, so each line has its entry to be added
    // to.
    m_kLineWidths.AddElement(0.0f, true);
    rfLineRest = GetLineLength();
    rfBudget -= m_fLineHeight;
}

// Returns whether a space was taken. m_uiOffset stays as it was, so the caller has to pass the
// shift of 1 on to SplitFragment, or hyphenation marks would be off by one.
bool CGUIRichText::RemoveLeadingSpace(CRichTextFragment& rkFragment)
{
    if (rkFragment.m_kText.GetLength() == 0 || rkFragment.m_kText.GetCharacterUTF32At(0) != ' ')
    {
        return false;
    }
    rkFragment.m_kText = Tail(rkFragment.m_kText, 1);
    // The width is corrected with the measured space of the plain font instead of measuring the
    // whole run again.
    rkFragment.m_fWidth -= m_fSpaceWidth;
    return true;
}

namespace
{
// The last mark within the fitting part and the first one in the run (positions in the whole text).
void FindRunMarks(const Zt_TListDoubleLinked<unsigned int>& kMarks, unsigned int uiBase, unsigned int uiFit,
                  unsigned int uiLength, unsigned int& ruiLastFitting, unsigned int& ruiFirst)
{
    ruiLastFitting = cuiNone;
    ruiFirst = cuiNone;
    for (Zt_TIterator<unsigned int> kIt = kMarks.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        const unsigned int uiPos = *kIt;
        // A mark at the run's very start is left out, as a cut there would leave nothing on the
        // line. With base 10, fit 5, length 12 and marks at 13, 15 and 20, the last fitting is 15
        // and the first is 13.
        if (uiPos > uiBase && uiPos <= uiBase + uiFit)
        {
            ruiLastFitting = uiPos;
        }
        if (uiPos > uiBase && uiPos - uiBase <= uiLength && (ruiFirst == cuiNone || uiPos < ruiFirst))
        {
            ruiFirst = uiPos;
        }
    }
}
} // namespace

// Returns how many characters stay on the line; 0 sends the whole run to the next one. Tried in
// this order: the last fitting space, a space right behind the fitting part, the last fitting
// hyphenation mark, moving the run whole, and at last a cut inside the word.
unsigned int CGUIRichText::ChooseSplit(const CRichTextFragment& kFragment, unsigned int uiFit,
                                       unsigned int uiShift)
{
    const Zt_String& kText = kFragment.m_kText;
    const Zt_String kSpace(" ");
    // In "Hello big world" with 11 characters fitting, the search back from 10 finds the space at
    // 9 and returns 10: "Hello big " stays and "world" moves on.
    const unsigned int uiLastSpace = uiFit > 1 ? kText.Find(kSpace, uiFit - 1, true) : cuiNone;
    const unsigned int uiFirstSpace = kText.Find(kSpace, 0, false);
    // A space at 0 does not count, since a cut behind it would leave only that space on the line.
    if (uiLastSpace != cuiNone && uiLastSpace > 0)
    {
        return uiLastSpace + 1;
    }
    // The word fills the line exactly. In "Hello big" with 5 fitting, 6 is returned: the space
    // stays behind its word, though it reaches past the edge, and the next line starts with "big".
    if (uiFirstSpace != cuiNone && uiFirstSpace == uiFit)
    {
        return uiFit + 1;
    }
    // Marks are recorded over the whole text; this run starts at its offset.
    const unsigned int uiBase = kFragment.m_uiOffset + uiShift;
    unsigned int uiMark = cuiNone;
    unsigned int uiMarkAfter = cuiNone;
    FindRunMarks(m_kHyphenationMarks, uiBase, uiFit, kText.GetLength(), uiMark, uiMarkAfter);
    if (uiMark != cuiNone)
    {
        // Turned from a position in the whole text into a number of characters of this run.
        return uiMark - uiBase;
    }
    // A run whose first word or first syllable fits a whole line moves on whole.
    float fAvailable = GetLineLength();
    if (IsList(kFragment.m_eListType))
    {
        // Further lines of a list item start behind the indent and the sign, so a moved run has
        // that much less room there.
        fAvailable -= m_fListIndent + GetListSignSpace(kFragment.m_eListType, kFragment.m_uiListItem);
    }
    const Zt_String kFirstWord = uiFirstSpace == cuiNone ? kText : Head(kText, uiFirstSpace);
    if (kFragment.m_fWidth < fAvailable || MeasureInFragmentFont(kFragment, kFirstWord) < fAvailable)
    {
        return 0;
    }
    if (uiMarkAfter != cuiNone &&
        MeasureInFragmentFont(kFragment, Head(kText, uiMarkAfter - uiBase)) < fAvailable)
    {
        return 0;
    }
    // Not even the first word or syllable fits a line of its own, so the word is cut where the
    // room ends.
    return uiFit;
}

// Cuts a run that is wider than fWidth: rkFragment keeps the front and rkRest gets the remainder.
// uiShift is 1 when a leading space was removed since the parse, otherwise 0. An empty text in
// rkRest means that nothing is left to place.
void CGUIRichText::SplitFragment(CRichTextFragment& rkFragment, CRichTextFragment& rkRest, float fWidth,
                                 unsigned int uiShift)
{
    rkRest.m_kText = Zt_String();
    const Zt_String kText = rkFragment.m_kText;
    const unsigned int uiLength = kText.GetLength();
    if (uiLength == 0 || rkFragment.m_fWidth <= fWidth)
    {
        return;
    }
    PreparePrintForFragment(rkFragment);
    unsigned int uiFit = 0;
    Gfx().FittingNumChars(&kText, fWidth, uiFit, false);
    if (uiFit > uiLength)
    {
        uiFit = uiLength;
    }
    unsigned int uiCut = ChooseSplit(rkFragment, uiFit, uiShift);
    // On an empty line, moving the run whole would gain nothing, as the next line has no more
    // room. At least one character is placed, so that each line makes the text shorter and the
    // layout comes to an end.
    if (uiCut == 0 && m_bSplitOnEmptyLine)
    {
        uiCut = uiFit > 0 ? uiFit : 1;
    }
    if (uiCut > uiLength)
    {
        uiCut = uiLength;
    }
    // Kept before the front is measured, which overwrites the width.
    const float fWidthBefore = rkFragment.m_fWidth;
    const float fHeightBefore = rkFragment.m_fHeight;
    rkRest = rkFragment;
    rkRest.m_kText = Tail(kText, uiCut);
    // Keeps the rest in step with the mark positions: a run at offset 20 that lost its leading
    // space and is cut after 6 characters leaves a rest at 27.
    rkRest.m_uiOffset = rkFragment.m_uiOffset + uiShift + uiCut;
    // The breaks were made before the front; repeated for the rest, they would add empty lines
    // within the run.
    rkRest.m_uiLineBreaks = 0;
    rkFragment.m_kText = Head(kText, uiCut);
    PreparePrintForFragment(rkFragment);
    float fHeight = 0.0f;
    Measure(rkFragment.m_kText, rkFragment.m_fWidth, fHeight);
    rkFragment.m_fHeight = rkFragment.m_kText.IsEmpty() ? fHeightBefore : fHeight;
    // The rest's width follows by subtraction. A long run is split once per line, and measuring
    // the whole rest each time would read its text over and over.
    rkRest.m_fWidth = fWidthBefore - rkFragment.m_fWidth;
    rkRest.m_fHeight = fHeightBefore;
}

// Shortens a run that is too wide and puts the ellipsis behind it. m_bTextCut records that
// characters are missing.
void CGUIRichText::FitFragmentWithEllipsis(CRichTextFragment& rkFragment, float fWidth)
{
    if (rkFragment.m_kText.IsEmpty() || rkFragment.m_fWidth <= fWidth)
    {
        return;
    }
    m_bTextCut = true;
    PreparePrintForFragment(rkFragment);
    float fEllipsis = 0.0f;
    float fHeight = 0.0f;
    Measure(ms_kEllipsis, fEllipsis, fHeight);
    unsigned int uiFit = 0;
    // Room for the ellipsis is set aside first: with a width of 100 and an ellipsis of 12, only
    // the characters that fit 88 stay.
    Gfx().FittingNumChars(&rkFragment.m_kText, fWidth - fEllipsis, uiFit, false);
    rkFragment.m_kText = Head(rkFragment.m_kText, uiFit) + ms_kEllipsis;
    Measure(rkFragment.m_kText, rkFragment.m_fWidth, rkFragment.m_fHeight);
}

// Where the layout stands: the current line and what is left of it and of the height.
struct CGUIRichText::LayoutState_t
{
    float m_fLineLength = 0.0f;
    float m_fLineHeight = 0.0f;
    // The height left below the current line.
    float m_fBudget = 0.0f;
    // The width left on the current line.
    float m_fRest = 0.0f;
    unsigned int m_uiLine = 0;
    // Set once no further line fits. The runs that follow are dropped.
    bool m_bFull = false;
    // The last line whose indent was taken off, so that it is taken once per line and not once per
    // run.
    unsigned int m_uiLastLineStart = cuiNoLine;
    // The list item met last. LineIndent tells by it whether a line starts an item or continues
    // one.
    unsigned int m_uiCurrentItem = cuiNoLine;
    // The last line that kept a run. When it differs from m_uiLine, the current line is still
    // empty.
    unsigned int m_uiLastPlacedLine = cuiNoLine;
    // Whether the run placed last ends in a space; the next run then loses its leading one, so
    // that two tags do not make a double space.
    bool m_bTrailingSpace = false;
};

// The first line of an item gets the indent alone, as the sign is part of its text. Further lines
// add the sign's width, so that the text lines up: with an indent of 5 and a sign 12 wide, they
// start at 5 and 17. Layout and printing both use it. When rbContinued is true for an ordered
// list, the plain font has been selected.
float CGUIRichText::LineIndent(const CRichTextFragment& kFragment, unsigned int& ruiCurrentItem,
                               bool& rbContinued)
{
    rbContinued = false;
    if (!IsList(kFragment.m_eListType))
    {
        return 0.0f;
    }
    if (kFragment.m_uiListItem != ruiCurrentItem)
    {
        ruiCurrentItem = kFragment.m_uiListItem;
        return m_fListIndent;
    }
    rbContinued = true;
    return m_fListIndent + GetListSignSpace(kFragment.m_eListType, kFragment.m_uiListItem);
}

// Sets up the first line and the common line height. It needs the parsed runs with their sizes, as
// the highest one decides.
CGUIRichText::LayoutState_t CGUIRichText::StartLayout()
{
    LayoutState_t kState;
    kState.m_fLineLength = GetLineLength();
    const float fBudget = GetLineBudget();
    // All lines are as high as the highest run.
    float fMaxHeight = 0.0f;
    for (Zt_TIterator<CRichTextFragment> kIt = m_kParsedFragments.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        fMaxHeight = kIt->m_fHeight > fMaxHeight ? kIt->m_fHeight : fMaxHeight;
    }
    kState.m_fLineHeight = m_kParsedFragments.GetQuantity() != 0 ? fMaxHeight * m_fLineSpacing : 0.0f;
    // AddEmptyLine and the printing read the member, so it has to equal the height in the state.
    m_fLineHeight = kState.m_fLineHeight;
    // The first line is taken off at once: of a height of 50 with lines of 20, 30 is left, which
    // allows one more line. A negative value means that no second line fits.
    kState.m_fBudget = fBudget - kState.m_fLineHeight;
    kState.m_fRest = kState.m_fLineLength;
    m_kLineWidths.SetQuantity(1, false);
    m_kLineWidths[0] = 0.0f;
    return kState;
}

// Moves a run that must not be split to the line after the one last started.
// PlaceOverflowingFragment has made sure that a further line fits.
void CGUIRichText::MoveUnbreakableToNextLine(CRichTextFragment& rkFragment, LayoutState_t& rkState)
{
    const unsigned int uiLine = (rkState.m_uiLastLineStart == cuiNoLine ? 0 : rkState.m_uiLastLineStart) + 1;
    rkState.m_uiLine = uiLine;
    RemoveLeadingSpace(rkFragment);
    if (m_kLineWidths.GetQuantity() <= uiLine)
    {
        m_kLineWidths.SetQuantity(uiLine + 1, true);
    }
    // PlaceFragment adds the run's width to this entry afterwards, so it has to start at 0.
    m_kLineWidths[uiLine] = 0.0f;
    rkState.m_fRest = rkState.m_fLineLength - rkFragment.m_fWidth;
    rkState.m_fBudget -= rkState.m_fLineHeight;
    rkFragment.m_uiLine = uiLine;
    // Even a whole line is too narrow, so the run is cut with an ellipsis and what follows starts
    // on a line of its own.
    if (rkFragment.m_fWidth > rkState.m_fLineLength)
    {
        FitFragmentWithEllipsis(rkFragment, rkState.m_fLineLength);
        AddEmptyLine(rkState.m_fBudget, rkState.m_bFull, rkState.m_uiLine, rkState.m_fRest);
    }
}

// Decides what happens to a run wider than the rest of its line: on the last possible line it ends
// in an ellipsis, a breakable run is split, and another one moves to the next line.
void CGUIRichText::PlaceOverflowingFragment(ListNode<CRichTextFragment>* pkNode, bool bLeadingSpaceRemoved,
                                            LayoutState_t& rkState)
{
    CRichTextFragment& rkFragment = pkNode->m_Value;
    if (m_bSingleLine || rkState.m_fLineHeight > rkState.m_fBudget)
    {
        FitFragmentWithEllipsis(rkFragment, rkState.m_fRest);
        rkState.m_bFull = true;
    }
    else if (rkFragment.m_bBreakable)
    {
        CRichTextFragment kRest;
        // Tells SplitFragment that nothing stands on this line yet, so it has to place at least
        // one character. It is cleared right after the call, as it holds for this split only.
        m_bSplitOnEmptyLine = rkState.m_uiLastPlacedLine != rkState.m_uiLine;
        SplitFragment(rkFragment, kRest, rkState.m_fRest, bLeadingSpaceRemoved ? 1 : 0);
        m_bSplitOnEmptyLine = false;
        // The height was checked above, so this opens the line on which the rest goes on.
        AddEmptyLine(rkState.m_fBudget, rkState.m_bFull, rkState.m_uiLine, rkState.m_fRest);
        kRest.m_uiLine = rkState.m_uiLine;
        kRest.m_uiLineBreaks = 0;
        // The rest is placed next, on the new line.
        m_kLayoutFragments.AddAfter(kRest, Zt_TIterator<CRichTextFragment>(pkNode));
    }
    else
    {
        MoveUnbreakableToNextLine(rkFragment, rkState);
    }
}

// Makes the line breaks that a run asks for. False means that no room is left and the run is to be
// dropped, which is recorded as cut text.
bool CGUIRichText::BreakLinesBefore(const CRichTextFragment& kFragment, LayoutState_t& rkState)
{
    for (unsigned int i = 0; i < kFragment.m_uiLineBreaks; ++i)
    {
        AddEmptyLine(rkState.m_fBudget, rkState.m_bFull, rkState.m_uiLine, rkState.m_fRest);
    }
    if (rkState.m_bFull)
    {
        m_bTextCut = true;
    }
    return !rkState.m_bFull;
}

// Places one run and returns the node to go on with: the rest of a split, or null at the end of
// the list. Runs left without text are removed, after their line breaks were made.
ListNode<CGUIRichText::CRichTextFragment>* CGUIRichText::PlaceFragment(ListNode<CRichTextFragment>* pkNode,
                                                                       LayoutState_t& rkState)
{
    CRichTextFragment& rkFragment = pkNode->m_Value;
    // Read before the node may be removed, as it cannot be asked afterwards.
    ListNode<CRichTextFragment>* const pkNext = pkNode->m_pNext;
    if (!BreakLinesBefore(rkFragment, rkState))
    {
        m_kLayoutFragments.Remove(pkNode);
        return pkNext;
    }
    rkFragment.m_uiLine = rkState.m_uiLine;
    bool bRemoved = false;
    // The exact comparison holds at the start of a line, where the rest is set to the same line
    // length. A line does not begin with a space, and "a " followed by " b" keeps only one.
    if (rkState.m_fRest == rkState.m_fLineLength || rkState.m_bTrailingSpace)
    {
        bRemoved = RemoveLeadingSpace(rkFragment);
    }
    if (rkFragment.m_kText.IsEmpty())
    {
        m_kLayoutFragments.Remove(pkNode);
        return pkNext;
    }
    if (rkState.m_uiLine != rkState.m_uiLastLineStart)
    {
        bool bContinued = false;
        rkState.m_fRest -= LineIndent(rkFragment, rkState.m_uiCurrentItem, bContinued);
        rkState.m_uiLastLineStart = rkState.m_uiLine;
    }
    // The width used so far, with the indent: at a length of 100 and an indent of 5 it is 5. A run
    // of 40 then makes it 45 below.
    m_kLineWidths[rkState.m_uiLine] = rkState.m_fLineLength - rkState.m_fRest;

    if (rkFragment.m_fWidth > rkState.m_fRest)
    {
        PlaceOverflowingFragment(pkNode, bRemoved, rkState);
    }
    else
    {
        rkState.m_fRest -= rkFragment.m_fWidth;
    }

    // Uses the run's own line, since an overflowing run has already moved the state on to the next
    // one.
    m_kLineWidths[rkFragment.m_uiLine] += rkFragment.m_fWidth;
    const unsigned int uiLength = rkFragment.m_kText.GetLength();
    rkState.m_bTrailingSpace = uiLength != 0 && rkFragment.m_kText.GetCharacterUTF32At(uiLength - 1) == ' ';
    // A split put its rest right after this fragment.
    ListNode<CRichTextFragment>* const pkFollowing = pkNode->m_pNext;
    // The whole text went into the rest on the next line, so the empty front must not count as
    // placed on this one.
    if (rkFragment.m_kText.IsEmpty())
    {
        m_kLayoutFragments.Remove(pkNode);
    }
    else
    {
        rkState.m_uiLastPlacedLine = rkFragment.m_uiLine;
    }
    return pkFollowing;
}

// The height counts each line, also the empty ones. The width is that of the widest line with its
// indent, or 0 when no run was placed.
void CGUIRichText::MeasureLayout(float fLineHeight)
{
    m_fRequiredHeight = static_cast<float>(m_kLineWidths.GetQuantity()) * fLineHeight;
    float fWidest = 0.0f;
    if (m_kLayoutFragments.GetQuantity() != 0)
    {
        for (unsigned int i = 0; i < m_kLineWidths.GetQuantity(); ++i)
        {
            fWidest = m_kLineWidths[i] > fWidest ? m_kLineWidths[i] : fWidest;
        }
    }
    m_fRequiredWidth = fWidest;
}

// Brings the layout up to date before it is used; without a change it returns early. The layout is
// rebuilt from the parsed runs, which stay as they are, so it can be repeated for another size.
void CGUIRichText::AdaptText()
{
    // The runs keep the widths they were parsed with: under fonts since switched they are
    // measured again.
    if (m_kParsedFonts.Renew())
    {
        ParseTextToRich();
    }
    if (!IsLayoutStale())
    {
        return;
    }
    m_bDirty = false;
    m_bTextCut = false;
    // Done here and not on setting the fonts, as the owner that the message needs may be set only
    // later.
    NameUnknownRichFonts();
    if (m_bAutoSize && m_pkOwner != nullptr)
    {
        // With automatic size the text fills its owner from its own position on: an owner 200 wide
        // and a text at 10 leave 190. It has to be done before StartLayout asks for the line
        // length.
        m_fTextWidth = m_pkOwner->GetWidth() - m_fRelXPos;
        m_fTextHeight = m_pkOwner->GetHeight() - m_fRelYPos;
    }
    m_kLayoutFragments.RemoveAll();
    LayoutState_t kState = StartLayout();
    // Each run is copied when it is placed, and the rests of its splits after it: a text that
    // does not fit is not copied whole only to drop the most of it. A text of millions of runs
    // takes seconds: the program's end does not wait for it.
    for (Zt_TIterator<CRichTextFragment> kIt = m_kParsedFragments.GetBegin();
         kIt.IsInsideList() && !CGUIStreamReader::IsLoadingStopped(); ++kIt)
    {
        if (kState.m_bFull)
        {
            // The remaining runs are not placed. The call is made only because it records the text
            // as cut.
            BreakLinesBefore(*kIt, kState);
            continue;
        }
        m_kLayoutFragments.AddAtEnd(*kIt);
        // Starts at the run just added, which is the last node. PlaceFragment puts a split's rest
        // behind it, so the loop goes on until the run is used up.
        for (ListNode<CRichTextFragment>* pkNode = m_kLayoutFragments.GetEnd().GetNode(); pkNode != nullptr;)
        {
            pkNode = PlaceFragment(pkNode, kState);
        }
    }
    MeasureLayout(kState.m_fLineHeight);
}

// ---------------------------------------------------------------------------------------------
// Printing

namespace
{
// SKIP passes over one run and goes on, while STOP ends the drawing, as the lines come in order
// and later ones lie further out.
enum class LinePlace_t
{
    DRAW,
    SKIP,
    STOP
};

// At these two rotations the lines run along Y and follow each other along X, so the two
// coordinates change roles.
bool IsQuarterTurn(CGUICommonEnums::Rotation_t eRotation)
{
    return eRotation == 1 || eRotation == 3;
}

// Moves the pen across the lines to a line's lower edge; lines before the clip are skipped,
// the first one past it ends the drawing.
LinePlace_t PlaceAcross(CGUICommonEnums::Rotation_t eRotation, float fBase, float fDepth, float fLineHeight,
                        const CGUIRect& kClip, float& rfX, float& rfY)
{
    switch (eRotation)
    {
    // The lines follow each other towards smaller X here, so the first one beyond the left edge
    // ends the drawing.
    case 1:
        rfX = fBase - fDepth;
        return rfX < kClip.m_fX1 ? LinePlace_t::STOP
                                 : (rfX - fLineHeight > kClip.m_fX2 ? LinePlace_t::SKIP : LinePlace_t::DRAW);
    case 2:
        rfY = fBase - fDepth;
        return rfY + fLineHeight < kClip.m_fY1
                   ? LinePlace_t::STOP
                   : (rfY - fLineHeight > kClip.m_fY2 ? LinePlace_t::SKIP : LinePlace_t::DRAW);
    case 3:
        rfX = fBase + fDepth;
        return rfX > kClip.m_fX2 ? LinePlace_t::STOP
                                 : (rfX + fLineHeight < kClip.m_fX1 ? LinePlace_t::SKIP : LinePlace_t::DRAW);
    // Lines go downwards. With base 10, depth 40 and line height 20 the pen is at 50; a clip
    // starting at 60 still draws the line, as 70 reaches into it, while one starting at 80 skips
    // it.
    default:
        rfY = fBase + fDepth;
        return rfY > kClip.m_fY2 ? LinePlace_t::STOP
                                 : (rfY + fLineHeight < kClip.m_fY1 ? LinePlace_t::SKIP : LinePlace_t::DRAW);
    }
}

// The line lies one run height from the pen, on the side where the next lines follow, and covers
// the run's width in the reading direction.
void DrawUnderline(CGfxWrap& rkGfx, CGUICommonEnums::Rotation_t eRotation, float fX, float fY, float fWidth,
                   float fHeight)
{
    rkGfx.SetLineWidth(1.0f);
    switch (eRotation)
    {
    case 1:
        rkGfx.Line(fX - fHeight, fY, fX - fHeight, fY + fWidth);
        break;
    case 2:
        rkGfx.Line(fX - fWidth, fY - fHeight, fX, fY - fHeight);
        break;
    case 3:
        rkGfx.Line(fX + fHeight, fY - fWidth, fX + fHeight, fY);
        break;
    default:
        rkGfx.Line(fX, fY + fHeight, fX + fWidth, fY + fHeight);
        break;
    }
}

// Moves the pen along the line past a run.
void Advance(CGUICommonEnums::Rotation_t eRotation, float fWidth, float& rfX, float& rfY)
{
    switch (eRotation)
    {
    case 1:
        rfY += fWidth;
        break;
    case 2:
        rfX -= fWidth;
        break;
    case 3:
        rfY -= fWidth;
        break;
    default:
        rfX += fWidth;
        break;
    }
}
} // namespace

// The pen's position. One coordinate moves along the line with each run, the other is set from
// m_fBase by PlaceAcross; which is which depends on the rotation.
struct CGUIRichText::PrintPen_t
{
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    // Where the lines start across their direction.
    float m_fBase = 0.0f;
};

void CGUIRichText::StartPrintLine(const CRichTextFragment& kFragment, unsigned int& ruiCurrentItem,
                                  PrintPen_t& rkPen)
{
    bool bContinued = false;
    const float fOffset = LineIndent(kFragment, ruiCurrentItem, bContinued);
    if (bContinued)
    {
        // Measuring the sign took the plain font.
        Gfx().SetFont(UsableFont(kFragment.m_eFont));
    }
    // A line without an entry counts as 0 wide, so the index stays within the list.
    const float fLineWidth =
        kFragment.m_uiLine < m_kLineWidths.GetQuantity() ? m_kLineWidths[kFragment.m_uiLine] : 0.0f;
    if (IsQuarterTurn(m_eRotation))
    {
        // The indent is handed over through the member, as the call has no parameter for it, so it
        // has to be set first.
        m_fPrintOffsetY = fOffset;
        rkPen.m_fY = GetPrintLineAbsYPos(fLineWidth, m_fLineHeight);
    }
    else
    {
        m_fPrintOffsetX = fOffset;
        rkPen.m_fX = GetPrintLineAbsXPos(fLineWidth, m_fLineHeight);
    }
}

// Draws the laid-out runs in list order, which is also line order. PrintText has set the clip
// rectangle before, and runs outside it are passed over.
void CGUIRichText::PrintFragments()
{
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    rkGfx.SetFont(UsableFont(m_eFont));
    // The plain font's leading is the measure that runs in other fonts are shifted against, so the
    // plain font has to be selected first.
    const float fLeading0 = static_cast<float>(rkGfx.GetInternalLeading());
    const float fH = m_fLineHeight;
    const float fFirstWidth = m_kLineWidths.GetQuantity() != 0 ? m_kLineWidths[0] : 0.0f;
    m_fPrintOffsetX = 0.0f;
    m_fPrintOffsetY = 0.0f;
    PrintPen_t kPen;
    if (IsQuarterTurn(m_eRotation))
    {
        kPen.m_fBase = GetHorStartAbsXPos();
        kPen.m_fY = GetPrintLineAbsYPos(fFirstWidth, fH);
    }
    else
    {
        kPen.m_fX = GetPrintLineAbsXPos(fFirstWidth, fH);
        kPen.m_fBase = GetVerStartAbsYPos();
    }
    unsigned int uiLastLine = cuiNoLine;
    unsigned int uiCurrentItem = cuiNoLine;

    for (Zt_TIterator<CRichTextFragment> kIt = m_kLayoutFragments.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        const CRichTextFragment& rkFragment = *kIt;
        // Has to come before the depth is worked out, since GetInternalLeading answers for the
        // font selected now.
        PreparePrintForFragment(rkFragment);
        m_fPrintOffsetX = 0.0f;
        m_fPrintOffsetY = 0.0f;
        // Runs of a line share its lower edge, also in a font of another leading.
        const float fDepth = static_cast<float>(rkFragment.m_uiLine + 1) * fH - rkFragment.m_fHeight +
                             (static_cast<float>(rkGfx.GetInternalLeading()) - fLeading0);
        const LinePlace_t ePlace =
            PlaceAcross(m_eRotation, kPen.m_fBase, fDepth, fH, kClip, kPen.m_fX, kPen.m_fY);
        if (ePlace == LinePlace_t::STOP)
        {
            break;
        }
        if (ePlace == LinePlace_t::SKIP)
        {
            continue;
        }
        // The position along the line is set only at its first drawn run. Later runs go on where
        // Advance left the pen.
        if (rkFragment.m_uiLine != uiLastLine)
        {
            uiLastLine = rkFragment.m_uiLine;
            StartPrintLine(rkFragment, uiCurrentItem, kPen);
        }
        rkGfx.Text(kPen.m_fX, kPen.m_fY, &rkFragment.m_kText);
        if ((rkFragment.m_uiStyle & STYLE_UNDERLINED) != 0)
        {
            DrawUnderline(rkGfx, m_eRotation, kPen.m_fX, kPen.m_fY, rkFragment.m_fWidth,
                          rkFragment.m_fHeight);
        }
        Advance(m_eRotation, rkFragment.m_fWidth, kPen.m_fX, kPen.m_fY);
    }
    m_fPrintOffsetX = 0.0f;
    m_fPrintOffsetY = 0.0f;
}

// Lays the text out if needed and draws it. The clip rectangle and the font rotation are shared
// with other drawing, so both are put back afterwards.
void CGUIRichText::PrintText()
{
    if (m_pkOwner == nullptr || m_eTextID == TextResource_t(0))
    {
        return;
    }
    AdaptText();
    if (m_kLayoutFragments.GetQuantity() == 0)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kSaved;
    rkGfx.GetCliprect(kSaved);
    // A false result only skips the drawing; the clip rectangle is restored in both cases.
    if (PrepareClipRect())
    {
        PrintFragments();
    }
    // PreparePrintForFragment set the rotation in the shared font wrapper. Left there, it would
    // carry over to whatever uses the wrapper next.
    Registry().GetFntWrap().m_eRotation = 0;
    // Without a valid rectangle before, there is none to set again, so clipping is reset.
    if (kSaved.m_bValid)
    {
        rkGfx.SetCliprect(kSaved);
    }
    else
    {
        rkGfx.ResetCliprect();
    }
}

// ---------------------------------------------------------------------------------------------
// Streaming

void CGUIRichText::ReadTags()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The fonts are freed by their current IDs, so this has to happen before the loop overwrites
    // them.
    ReleaseRichFonts();
    static const char* const apcTags[3] = {"BoldFontID", "ItalicFontID", "Bold-ItalicFontID"};
    FontResource_t* const apeFonts[3] = {&m_eBoldFont, &m_eItalicFont, &m_eBoldItalicFont};
    for (unsigned int i = 0; i < 3; ++i)
    {
        *apeFonts[i] = ReadFont(apcTags[i]);
        // Named at the first layout, once the text has its owner.
        const bool bKnown = !Registry().HasFntWrap() || Registry().GetFntWrap().IsValidFontID(*apeFonts[i]);
        // The place in the stream is kept only for an unknown ID, where NameUnknownRichFonts needs
        // it for its message.
        m_apkRichFontReadAt[i].reset(bKnown ? nullptr : new Zt_String(rkReader.Located(Zt_String())));
    }
    RequestRichFonts();
    m_akTags[TAG_BOLD] = rkReader.ReadString("TagBold");
    m_akTags[TAG_ITALIC] = rkReader.ReadString("TagItalic");
    m_akTags[TAG_UNDERLINED] = rkReader.ReadString("TagUnderlined");
    m_akTags[TAG_COLOR] = rkReader.ReadString("TagColor");
    m_akTags[TAG_NOBREAK] = rkReader.ReadString("TagNoBreak");
    m_akTags[TAG_LINEBREAK] = rkReader.ReadString("TagLineBreak");
    m_akTags[TAG_ORDEREDLIST] = rkReader.ReadString("TagOrderedList");
    m_akTags[TAG_UNORDEREDLIST] = rkReader.ReadString("TagUnorderedList");
    m_akTags[TAG_LISTITEM] = rkReader.ReadString("TagListItem");
    m_akTags[TAG_OPENING] = rkReader.ReadString("TagOpening");
    m_akTags[TAG_CLOSING] = rkReader.ReadString("TagClosing");
    m_akTags[TAG_FINISHED] = rkReader.ReadString("TagFinished");
}

// Names and order have to stay the same as in ReadTags. A change in one of them needs the same
// change in the other.
void CGUIRichText::WriteTags()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteFontID(m_eBoldFont, "BoldFontID");
    rkWriter.WriteFontID(m_eItalicFont, "ItalicFontID");
    rkWriter.WriteFontID(m_eBoldItalicFont, "Bold-ItalicFontID");
    rkWriter.WriteString(m_akTags[TAG_BOLD], "TagBold");
    rkWriter.WriteString(m_akTags[TAG_ITALIC], "TagItalic");
    rkWriter.WriteString(m_akTags[TAG_UNDERLINED], "TagUnderlined");
    rkWriter.WriteString(m_akTags[TAG_COLOR], "TagColor");
    rkWriter.WriteString(m_akTags[TAG_NOBREAK], "TagNoBreak");
    rkWriter.WriteString(m_akTags[TAG_LINEBREAK], "TagLineBreak");
    rkWriter.WriteString(m_akTags[TAG_ORDEREDLIST], "TagOrderedList");
    rkWriter.WriteString(m_akTags[TAG_UNORDEREDLIST], "TagUnorderedList");
    rkWriter.WriteString(m_akTags[TAG_LISTITEM], "TagListItem");
    rkWriter.WriteString(m_akTags[TAG_OPENING], "TagOpening");
    rkWriter.WriteString(m_akTags[TAG_CLOSING], "TagClosing");
    rkWriter.WriteString(m_akTags[TAG_FINISHED], "TagFinished");
}

// Reads the text in the layout of its stream version: before 2 the tags stand in front of the
// base's data, from 2 on behind it, and from 3 on between two comment tags. The text is parsed
// once, after everything is read.
void CGUIRichText::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    {
        // The base's read sets the text, which would parse it with the tag words of before.
        struct Deferral_t
        {
            bool& m_rbDeferred;
            // The destructor clears the flag however the block is left, also by an exception. Left
            // set, it would keep the text from being parsed again.
            ~Deferral_t() { m_rbDeferred = false; }
        } kDeferral{m_bParseDeferred};
        m_bParseDeferred = true;
        if (uiVersion < 2)
        {
            ReadTags();
            CGUIText::ReadFromStream();
        }
        else
        {
            CGUIText::ReadFromStream();
            if (uiVersion >= 3)
            {
                rkReader.DeleteCommentTag("GUIRichText");
            }
            ReadTags();
            if (uiVersion >= 3)
            {
                rkReader.DeleteCommentTag("/GUIRichText");
            }
        }
    }
    // Stands behind the block on purpose, as the parse does nothing while the flag is set.
    ParseTextToRich();
    MarkDirty();
}

// Writes the base's data first and then the tags between their comment tags, the order that
// ReadFromStream expects from version 3 on.
void CGUIRichText::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, "TextTypeID", ciTextTypeID, cuiClassVersion);
    CGUIText::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIRichText");
    WriteTags();
    rkWriter.WriteCommentTag("/GUIRichText");
    WriteStreamingFooter(bWriteClassID);
}
