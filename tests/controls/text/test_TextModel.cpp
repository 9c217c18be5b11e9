/*
 * Checks the state of CGUIText apart from line breaking: defaults, colours, text IDs, font
 * requests, copies and streaming. The fixture sets up a factory manager with the standard factory
 * for each test, since loading a text goes through it. Round trips write a text, read it back and
 * compare the XML of both, so that one string comparison covers the streamed fields. Texts depend
 * on shared global properties and localisation data, so the order in which a test sets these and
 * builds its texts matters. Checks of the dirty flag mostly call AdaptText first, so that the flag
 * starts clear.
 */
#include "TextTestSupport.h"

#include "support/BinaryTestWriter.h"

#include "core/CGUIFactoryManager.h"
#include "controls/CGUIStandardFactory.h"
#include "controls/StandardClassTables.h"
#include "controls/text/CGUIText.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "resources/CGUIResourceFileHandler.h"
#include "zt/CGUIException.h"
#include "support/ClassIDLines.h"

#include <algorithm>
#include <memory>

using namespace texttest;
using streamtest::CLogCapture;
using streamtest::CMemoryStream;

namespace
{
class TextModelTest : public TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        // Drops a manager left from before, so that the standard factory is added to a new one.
        // The base set-up comes first because the manager is reached through the registry.
        CGUIFactoryManager::DeleteInstance();
        FactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the manager goes while what the base fixture set up is still
        // there.
        CGUIFactoryManager::DeleteInstance();
        TextTest::TearDown();
    }

    // Asks the registry at each call instead of keeping a reference, which DeleteInstance would
    // leave dangling.
    static CGUIFactoryManager& FactoryManager() { return Registry().GetFactoryManager(); }

    // Returns the XML of one text, or the placeholder block for null. The stream is declared
    // before the writer and so outlives it, which matters because the writer works on the stream's
    // file.
    static std::string WriteXML(const CGUIText* pkText)
    {
        CMemoryStream kStream(1u << 16);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kStream.File());
        kWriter.WriteTextToFile(pkText);
        return kStream.Written();
    }

    // LoadTextFromStream takes no argument and works with the reader set up here, so the reader
    // has to exist and have its file before the call. The caller owns the result, which is empty
    // for the placeholder block.
    static std::unique_ptr<CGUIText> ReadXML(const std::string& kXML)
    {
        CMemoryStream kStream(kXML);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        return std::unique_ptr<CGUIText>(FactoryManager().LoadTextFromStream());
    }

    // A text of an older class version: the colour part and the tags after
    // "TextFontSpacing" as given.
    static std::string OldText(unsigned int uiVersion, const std::string& kColours,
                               const std::string& kMiddle, const std::string& kTail)
    {
        // kMiddle stands between the font spacing and SingleLine, kTail between TextHeight and
        // TextID, where the versions differ in their tags. The rest is fixed: alignments 1 and 2,
        // position 3 and 4, a box of 120 by 30. Some tests search this string for exact pieces and
        // replace them, so a change of its spelling breaks them.
        return classid::Head("StandardText", classid::Text(CGUIText::ciTextTypeID), uiVersion) + "" +
               kColours + "<TextFontID>-2</TextFontID>\n<TextFontSpacing>1.5</TextFontSpacing>\n" + kMiddle +
               "<SingleLine>false</SingleLine>\n<VerticalAlignment>1</VerticalAlignment>\n"
               "<HorizontalAlignment>2</HorizontalAlignment>\n<TextXPos>3</TextXPos>\n<TextYPos>4</"
               "TextYPos>\n"
               "<TextWidth>120</TextWidth>\n<TextHeight>30</TextHeight>\n" +
               kTail + "<TextID>-1</TextID>\n<Text>old</Text>\n</StandardText>\n";
    }
};

// Four literals that differ in the last digit, so that swapped slots show up in a comparison.
const char* const gkHexColours = "<TextColorStandard>0xFF000001</TextColorStandard>\n"
                                 "<TextColorHighlighted>0xFF000002</TextColorHighlighted>\n"
                                 "<TextColorGrayedOut>0xFF000003</TextColorGrayedOut>\n"
                                 "<TextColorPressed>0xFF000004</TextColorPressed>\n";
} // namespace

TEST_F(TextModelTest, DefaultsComeFromTheGlobalProperties)
{
    // Set before the text is built, because the constructor reads them: property -8 supplies the
    // font and -6 the font spacing.
    Properties().SetGlobalIntegerProperty(Prop(-8), -2);
    Properties().SetGlobalFloatProperty(Prop(-6), 1.5f);
    CGUIText kText(m_pkOwner, Zt_String("x"), 10.0f, 20.0f, true);
    EXPECT_EQ(FontResource_t(-2), kText.GetFont());
    EXPECT_FLOAT_EQ(1.5f, kText.GetFontSpacing());
    EXPECT_EQ(Prop(-17), kText.GetTextAlignmentProperty());
    // The box runs from the text's position to the far edge of the owner, which is 200 by 100.
    // That gives 200 less 10, and 100 less 20 for the height.
    EXPECT_FLOAT_EQ(190.0f, kText.GetTextWidth());
    EXPECT_FLOAT_EQ(80.0f, kText.GetTextHeight());
    EXPECT_FLOAT_EQ(1.0f, kText.GetLineSpacing());
    EXPECT_EQ(CGUIText::ALIGNED_LEFT, kText.GetAlignedHorizontal());
    EXPECT_EQ(CGUIText::ALIGNED_TOP, kText.GetAlignedVertical());
    EXPECT_EQ("StandardText", Std(kText.GetStreamName()));
    EXPECT_TRUE(kText.IsLayoutDirty());

    // The colour is copied: a later change of the property does not reach the text.
    unsigned int auiColours[4] = {};
    kText.GetTextColor(auiColours[0], auiColours[1], auiColours[2], auiColours[3]);
    for (unsigned int uiColour : auiColours)
    {
        EXPECT_EQ(0xFF102030u, uiColour);
    }
    Properties().SetGlobalColorProperty(Prop(-16), 0xFFFFFFFFu);
    EXPECT_EQ(0xFF102030u, kText.GetTextColorStandard());
    // The kind tells the two sorts of slot apart: a literal slot holds the colour itself, while a
    // property slot holds an ID whose colour is looked up when it is asked for.
    EXPECT_EQ(ColorValue_t::COLOR_LITERAL, kText.GetColorProperty(CGUIText::INDEX_COLOR_PRESSED).m_iKind);

    // Without owner the box is empty.
    CGUIText kLoose(nullptr, Zt_String("x"), 10.0f, 20.0f, true);
    EXPECT_FLOAT_EQ(0.0f, kLoose.GetTextWidth());
    EXPECT_FLOAT_EQ(0.0f, kLoose.GetTextHeight());
}

TEST_F(TextModelTest, ColoursBindToPropertiesOrStayLiteral)
{
    Properties().SetGlobalColorProperty(Prop(-13), 0xFF0000AAu);
    CGUIText kText(m_pkOwner, Zt_String("x"), 0.0f, 0.0f, true);
    // The argument type decides what happens: a property binds the slot to it, while the plain
    // number on the next line is stored as a fixed colour.
    kText.SetTextColorHighlighted(Prop(-13));
    kText.SetTextColorPressed(0x11223344u);
    EXPECT_EQ(0xFF0000AAu, kText.GetTextColorHighlighted());
    Properties().SetGlobalColorProperty(Prop(-13), 0xFF0000BBu);
    EXPECT_EQ(0xFF0000BBu, kText.GetTextColorHighlighted());
    GlobalProperty_t aeSlots[4] = {};
    kText.GetTextColor(aeSlots[0], aeSlots[1], aeSlots[2], aeSlots[3]);
    EXPECT_EQ(Prop(-13), aeSlots[1]);
    // This overload hands out the raw content of each slot. For a literal slot that is the
    // colour's bits in the shape of a property ID, so a caller needs GetColorProperty to learn
    // which kind it has.
    EXPECT_EQ(Prop(static_cast<int>(0x11223344u)), aeSlots[3]);
    // Colour setters leave the layout alone.
    kText.AdaptText();
    kText.SetTextColorStandard(0xFF000000u);
    EXPECT_FALSE(kText.IsLayoutDirty());
}

TEST_F(TextModelTest, TextIDBindingAndLanguageChange)
{
    CLogCapture kLog;
    // The constructor replaces an ID that is out of range by 0 and logs that once. SetTextID
    // further down also ends at 0 when given -1.
    CGUIText kInvalid(m_pkOwner, TextID(9999), 0.0f, 0.0f, true);
    EXPECT_EQ(1, std::count(kLog.m_kLines.begin(), kLog.m_kLines.end(),
                            "ERROR: CGUIText::CGUIText: The text ID 9999 is out of range. Using DUMMY_TEXT "
                            "instead.\n"));
    EXPECT_EQ(TextID(0), kInvalid.GetTextID());
    EXPECT_EQ("", Std(*kInvalid.GetText()));

    CGUIText kText(m_pkOwner, TextID(1), 0.0f, 0.0f, true);
    EXPECT_TRUE(kText.IsTextID());
    EXPECT_EQ("Hello", Std(*kText.GetText()));
    kText.SetTextID(TextID(-1));
    EXPECT_EQ(TextID(0), kText.GetTextID());
    kText.SetTextID(TextID(2));
    EXPECT_EQ("Hallo Welt", Std(*kText.GetText()));

    // Layout, drawing and invalidation are settled first, so that the dirty flag and the rectangle
    // below come from the language change alone.
    kText.AdaptText();
    Redraw();
    m_pkGfx->ResetInvalidation();
    // With true as the last argument the change reaches texts that already show this ID. They take
    // the new string and need a new layout.
    Localisation().SetText(TextID(2), Zt_String("Hi"), true);
    EXPECT_EQ("Hi", Std(*kText.GetText()));
    EXPECT_TRUE(kText.IsLayoutDirty());
    // The whole owner is invalidated, from 100, 50 to 300, 150, and not just the part that the
    // text covers.
    EXPECT_EQ(std::vector<std::string>{"(100, 50, 300, 150)"}, InvalidatedRects());

    // A plain string no longer follows the language.
    kText.SetTextString(Zt_String("own"));
    EXPECT_FALSE(kText.IsTextID());
    Localisation().SetText(TextID(2), Zt_String("Ho"), true);
    EXPECT_EQ("own", Std(*kText.GetText()));

    // A null string is no text.
    CGUIText kNull(m_pkOwner, static_cast<const Zt_String*>(nullptr), 0.0f, 0.0f, true);
    // The cast selects the overload for a string pointer. Null is stored as an empty string, so
    // the result of GetText can still be dereferenced.
    EXPECT_FALSE(kNull.IsTextID());
    EXPECT_TRUE(kNull.GetText()->IsEmpty());
    kNull.SetTextString(static_cast<const Zt_String*>(nullptr));
    EXPECT_TRUE(kNull.GetText()->IsEmpty());
}

TEST_F(TextModelTest, MarksOfALocalisedTextStayInTheLanguage)
{
    // False is enough here, since the text that uses the ID is built afterwards and takes the
    // string then.
    Localisation().SetText(TextID(3), Zt_String("ab\\-cd"), false);
    CGUIText kText(m_pkOwner, TextID(3), 0.0f, 0.0f, true);
    // The single-line layout strips the mark from the text's own copy. The language's string
    // serves other texts with the same ID too, so it has to keep its marks.
    kText.AdaptText();
    EXPECT_EQ("abcd", Std(*kText.GetText()));
    EXPECT_EQ("ab\\-cd", Std(Localisation().GetText(TextID(3))));
    // Back to multi-line, the localised text with its marks is used again.
    kText.SetTextSingleLine(false);
    EXPECT_EQ("ab\\-cd", Std(*kText.GetText()));
}

TEST_F(TextModelTest, SettersMarkTheLayoutDirty)
{
    CGUIText kText(m_pkOwner, Zt_String("x"), 0.0f, 0.0f, true);
    struct Case
    {
        const char* pcName;
        std::function<void()> kSet;
        bool bDirty;
    };
    // The rows run in order on one text and build on each other: "same width" changes nothing only
    // because the row before stored 33. Height does not matter to a single line that runs along
    // the width, but it sets the line budget of a multi-line text. The last row switches auto size
    // off first, since the box would otherwise follow the owner, and lays out again so that the
    // flag comes from the height alone.
    const Case akCases[] = {
        {"width", [&] { kText.SetTextWidth(33.0f); }, true},
        {"same width", [&] { kText.SetTextWidth(33.0f); }, false},
        {"height, single line", [&] { kText.SetTextHeight(44.0f); }, false},
        {"font", [&] { kText.SetFont(FontResource_t(-2)); }, true},
        {"same font", [&] { kText.SetFont(FontResource_t(-2)); }, false},
        {"spacing", [&] { kText.SetFontSpacing(2.0f); }, true},
        {"line spacing", [&] { kText.SetLineSpacing(2.0f); }, true},
        {"rotation", [&] { kText.SetRotation(2); }, true},
        {"auto size", [&] { kText.SetAutoSize(true); }, true},
        {"position", [&] { kText.SetRelXPos(5.0f); }, false},
        {"alignment", [&] { kText.SetAligned(CGUIText::ALIGNED_BOTTOM, CGUIText::ALIGNED_RIGHT); }, false},
        {"multi-line", [&] { kText.SetTextSingleLine(false); }, true},
        {"height, multi-line",
         [&] { kText.SetAutoSize(false), kText.AdaptText(), kText.SetTextHeight(55.0f); }, true},
    };
    for (const Case& c : akCases)
    {
        // Clears the flag left by the row before. Without this, a row that expects false would see
        // the change of an earlier one.
        kText.AdaptText();
        c.kSet();
        EXPECT_EQ(c.bDirty, kText.IsLayoutDirty()) << c.pcName;
    }
    // Shows that the setters stored their values and did not just raise the flag. The height of 55
    // also needs auto size to be off again.
    EXPECT_FLOAT_EQ(55.0f, kText.GetTextHeight());
    EXPECT_FLOAT_EQ(5.0f, kText.GetRelXPos());
}

TEST_F(TextModelTest, AutoSizeFollowsTheOwner)
{
    CGUIText kText(m_pkOwner, Zt_String("x"), 10.0f, 20.0f, true);
    kText.SetAutoSize(true);
    kText.SetTextWidth(50.0f);
    // With auto size on, the 50 is not taken. The width stays at what the owner leaves, 200 less
    // the x position of 10.
    EXPECT_FLOAT_EQ(190.0f, kText.GetTextWidth());
    m_pkOwner->SetWidth(300.0f);
    m_pkOwner->SetHeight(120.0f);
    kText.AdaptText();
    // The layout took over the owner's new size: 300 less 10, and 120 less 20 for the height.
    EXPECT_FLOAT_EQ(290.0f, kText.GetTextWidth());
    EXPECT_FLOAT_EQ(100.0f, kText.GetTextHeight());

    CGUIText kLoose(nullptr, Zt_String("x"), 0.0f, 0.0f, true);
    kLoose.SetAutoSize(true);
    kLoose.SetTextWidth(50.0f);
    // There is no owner to take a width from, so the result is 0 and not the 50 passed in.
    EXPECT_FLOAT_EQ(0.0f, kLoose.GetTextWidth());
}

TEST_F(TextModelTest, AssignmentAndCopies)
{
    Properties().SetGlobalColorProperty(Prop(-12), 0xFF00FF00u);
    COpenText kSource(m_pkOwner, Zt_String("ab\\-c"), 7.0f, 8.0f, false);
    kSource.SetFont(FontResource_t(-2));
    kSource.SetTextColorPressed(Prop(-12));
    kSource.SetRotation(1);
    kSource.SetAligned(CGUIText::ALIGNED_VCENTER, CGUIText::ALIGNED_RIGHT);
    kSource.SetLineSpacing(1.25f);
    kSource.SetPrintOffset(2.0f, 3.0f);

    // The target starts with an owner and a text ID, and the assignment has to drop both.
    CGUIText kTarget(m_pkOwner, TextID(1), 0.0f, 0.0f, true);
    kTarget = kSource;
    EXPECT_EQ(nullptr, kTarget.GetOwner());
    EXPECT_FALSE(kTarget.IsTextID());
    EXPECT_EQ("ab\\-c", Std(*kTarget.GetText()));
    EXPECT_EQ(FontResource_t(-2), kTarget.GetFont());
    EXPECT_EQ(1u, kTarget.GetRotation());
    EXPECT_EQ(CGUIText::ALIGNED_RIGHT, kTarget.GetAlignedHorizontal());
    EXPECT_EQ(CGUIText::ALIGNED_VCENTER, kTarget.GetAlignedVertical());
    EXPECT_FLOAT_EQ(1.25f, kTarget.GetLineSpacing());
    EXPECT_FLOAT_EQ(7.0f, kTarget.GetRelXPos());
    EXPECT_FALSE(kTarget.IsSingleLine());
    // The slot keeps the property ID as unsigned bits, which is why -12 is cast. It is held as
    // 0xFFFFFFF4.
    EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)),
              kTarget.GetColorProperty(CGUIText::INDEX_COLOR_PRESSED));
    // Bound slots stay bound in the copy.
    Properties().SetGlobalColorProperty(Prop(-12), 0xFF0000FFu);
    EXPECT_EQ(0xFF0000FFu, kTarget.GetTextColorPressed());

    // A text ID is taken as an ID; the copy follows the language.
    CGUIText kBound(m_pkOwner, TextID(2), 0.0f, 0.0f, true);
    std::unique_ptr<CGUIText> spClone(kBound.Clone());
    // The clone holds the ID and not just the string it showed, which is why the language change
    // below reaches it. Like an assigned text, it has no owner.
    EXPECT_EQ(TextID(2), spClone->GetTextID());
    EXPECT_EQ(nullptr, spClone->GetOwner());
    Localisation().SetText(TextID(2), Zt_String("neu"), true);
    EXPECT_EQ("neu", Std(*spClone->GetText()));

    // Self-assignment changes nothing.
    const unsigned int uiRequests = FontRequests(-2);
    CGUIText& rkSame = kTarget;
    kTarget = rkSame;
    EXPECT_EQ("ab\\-c", Std(*kTarget.GetText()));
    // A font request given back without a new one, or the other way round, would show here even
    // though the text itself looks unchanged.
    EXPECT_EQ(uiRequests, FontRequests(-2));
}

TEST_F(TextModelTest, FontRequestsEndWhereTheyStarted)
{
    // Each expected count is one of these start values plus the local texts that hold the font at
    // that moment, so other holders do not disturb the test.
    const unsigned int uiDefault = FontRequests(-1);
    const unsigned int uiOther = FontRequests(-2);
    {
        CGUIText kOwned(m_pkOwner, Zt_String("a"), 0.0f, 0.0f, true);
        EXPECT_EQ(uiDefault + 1, FontRequests(-1));
        CGUIText kLoose(nullptr, Zt_String("b"), 0.0f, 0.0f, true);
        // A text built without an owner does not request its font, so the count stays where kOwned
        // put it.
        EXPECT_EQ(uiDefault + 1, FontRequests(-1));

        kOwned.SetFont(FontResource_t(-2));
        EXPECT_EQ(uiDefault, FontRequests(-1));
        EXPECT_EQ(uiOther + 1, FontRequests(-2));

        kLoose = kOwned;
        // Assignment requests the source's font for the target, although kLoose held no request
        // before and has no owner. The copy constructor below does the same.
        EXPECT_EQ(uiOther + 2, FontRequests(-2));
        CGUIText kCopy(kOwned);
        EXPECT_EQ(uiOther + 3, FontRequests(-2));

        // Reading twice holds one request on the font read.
        const std::string kXML = WriteXML(&kOwned);
        for (int i = 0; i < 2; ++i)
        {
            CMemoryStream kStream(kXML);
            CGUIStreamReaderXML kReader;
            kReader.SetStreamingFile(kStream.File());
            // Loading through the factory manager has to know the type before there is an object
            // to read into. ReadFromStream starts behind the class tag and the type ID, so a
            // direct call needs both to be read by hand first.
            kReader.DeleteCommentTag("StandardText");
            kReader.ReadInt(CGUIText::XMLTAG_TEXTTYPEID);
            kCopy.ReadFromStream();
        }
        // kCopy already held font -2 and has now read it twice, so each reading has to give back
        // the request it replaces.
        EXPECT_EQ(uiOther + 3, FontRequests(-2));
        EXPECT_EQ(uiDefault, FontRequests(-1));
    }
    EXPECT_EQ(uiDefault, FontRequests(-1));
    EXPECT_EQ(uiOther, FontRequests(-2));

    // The factory's text holds no request until it is read.
    {
        CGUIStandardFactory kFactory;
        std::unique_ptr<CGUIText> spText(kFactory.CreateText(TextTypeID_t(CGUIText::ciTextTypeID)));
        ASSERT_NE(nullptr, spText);
        EXPECT_EQ(TextID(0), spText->GetTextID());
        EXPECT_EQ(nullptr, spText->GetOwner());
        EXPECT_TRUE(spText->IsSingleLine());
        EXPECT_EQ(uiDefault, FontRequests(-1));
        // The standard type IDs are negative. Minus the table size, less 1, lies just beyond the
        // last of them, and the factory answers it with null.
        EXPECT_EQ(nullptr, kFactory.CreateText(
                               TextTypeID_t(-static_cast<int>(NStandardClasses::Texts().m_uiCount) - 1)));
    }
    EXPECT_EQ(uiDefault, FontRequests(-1));
}

TEST_F(TextModelTest, CurrentVersionRoundTripsInXML)
{
    // 0xFFFFFFF5 has the same 32 bits as -11, so the number alone cannot show whether a slot is
    // bound. The stream tells them apart by form: hexadecimal for a literal colour, a signed
    // decimal for a property.
    Properties().SetGlobalColorProperty(Prop(-11), 0xFFFFFFF5u);
    CGUIText kText(m_pkOwner, Zt_String("ab\\-cd"), 3.0f, 4.0f, true);
    kText.SetTextColor(0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u);
    // Has to follow SetTextColor, which sets all four slots and would replace the binding by a
    // literal.
    kText.SetTextColorHighlighted(Prop(-11));
    kText.SetFont(FontResource_t(-2));
    kText.SetFontSpacing(1.5f);
    kText.SetLineSpacing(1.25f);
    kText.SetAligned(CGUIText::ALIGNED_BOTTOM, CGUIText::ALIGNED_HCENTER);
    kText.SetTextWidth(120.0f);
    kText.SetTextHeight(30.0f);
    kText.SetRotation(2);
    // The single-line layout strips the mark; writing puts it back.
    kText.AdaptText();
    // A precondition for the comparison below: only when the mark is gone from the text does its
    // presence in the XML show that writing restored it.
    ASSERT_EQ("abcd", Std(*kText.GetText()));

    const std::string kXML = WriteXML(&kText);
    EXPECT_EQ(classid::Head("StandardText", classid::Text(CGUIText::ciTextTypeID), 7) +
                  "<TextColorStandard>0xff000001</TextColorStandard>\n"
                  "<TextColorHighlighted>-11</TextColorHighlighted>\n"
                  "<TextColorGrayedOut>0xff000003</TextColorGrayedOut>\n"
                  "<TextColorPressed>0xff000004</TextColorPressed>\n"
                  "<TextFontID>-2</TextFontID>\n<TextFontSpacing>1.500000</TextFontSpacing>\n"
                  "<LineSpacing>1.250000</LineSpacing>\n<SingleLine>true</SingleLine>\n"
                  "<VerticalAlignment>2</VerticalAlignment>\n<HorizontalAlignment>1</HorizontalAlignment>\n"
                  "<TextXPos>3.000000</TextXPos>\n<TextYPos>4.000000</TextYPos>\n"
                  "<TextWidth>120.000000</TextWidth>\n<TextHeight>30.000000</TextHeight>\n"
                  "<AutoSize>false</AutoSize>\n<Rotation>2</Rotation>\n<TextID>-1</TextID>\n"
                  "<Text>ab\\-cd</Text>\n</StandardText>\n",
              kXML);

    std::unique_ptr<CGUIText> spRead = ReadXML(kXML);
    ASSERT_NE(nullptr, spRead);
    // Writing the text again checks the streamed fields at once, the binding included: if -11 had
    // been read as a literal, it would now be written as 0xfffffff5. The colour check on the next
    // line could not tell the difference.
    EXPECT_EQ(kXML, WriteXML(spRead.get()));
    EXPECT_EQ(0xFFFFFFF5u, spRead->GetTextColorHighlighted());

    // A text with an ID writes no "Text".
    CGUIText kBound(m_pkOwner, TextID(2), 0.0f, 0.0f, true);
    const std::string kBoundXML = WriteXML(&kBound);
    // With an ID the string comes from the language, so the tag is left out. A plain string is
    // written with the ID -1 and its own Text tag instead.
    EXPECT_EQ(std::string::npos, kBoundXML.find("<Text>"));
    std::unique_ptr<CGUIText> spBound = ReadXML(kBoundXML);
    EXPECT_EQ(TextID(2), spBound->GetTextID());

    EXPECT_STREQ("TextTypeID", CGUIText::XMLTAG_TEXTTYPEID);
    // No text: the placeholder block reads back as null.
    const std::string kNull = WriteXML(nullptr);
    // Type ID 0 stands for no object. A null text can thus keep its place in a stream, and the
    // reader answers it with null instead of failing.
    EXPECT_EQ("<GUIText>\n<TextTypeID>0</TextTypeID>\n</GUIText>\n", kNull);
    EXPECT_EQ(nullptr, ReadXML(kNull));
}

TEST_F(TextModelTest, CurrentVersionRoundTripsInBinary)
{
    CGUIText kText(m_pkOwner, Zt_String("zwei\\nZeilen"), 3.0f, 4.0f, false);
    kText.SetTextColorGrayedOut(Prop(-13));
    kText.SetAutoSize(true);
    kText.SetRotation(3);

    // Runs once for each byte order. The reader is not told which one was used and has to find out
    // from the stream, so the header is read before the texts.
    for (bool bLittle : {true, false})
    {
        streamtest::CBinaryTestWriter kWriter(bLittle, bLittle ? 2 : 0);
        kWriter.WriteStreamingFileHeader(1);
        kWriter.WriteTextToFile(&kText);
        kWriter.WriteTextToFile(nullptr);

        CMemoryStream kStream(kWriter.Text());
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(kStream.File());
        ASSERT_EQ(1u, kReader.ReadStreamingFileHeader());
        std::unique_ptr<CGUIText> spRead(FactoryManager().LoadTextFromStream());
        ASSERT_NE(nullptr, spRead);
        // Reading the null behind the text also shows that the first read consumed exactly its own
        // bytes. One byte too many or too few would garble this one.
        EXPECT_EQ(nullptr, FactoryManager().LoadTextFromStream());
        // Compares the binary result through its XML form. kText has an owner, and its box is 197
        // by 96, while the text read has none. It must keep the box from the stream although auto
        // size is on, instead of falling back to 0.
        EXPECT_EQ(WriteXML(&kText), WriteXML(spRead.get()));
    }
}

TEST_F(TextModelTest, OlderVersionsReadAsTheyWere)
{
    Properties().SetGlobalColorProperty(Prop(-13), 0xFF0000AAu);
    Properties().SetGlobalColorProperty(Prop(-11), 0xFF0000BBu);
    struct Case
    {
        unsigned int uiVersion;
        std::string kColours;
        std::string kMiddle;
        std::string kTail;
        // The colours as the getters return them, in the order standard, highlighted, grayed out,
        // pressed. For a bound slot this is the value of the property and not its ID.
        unsigned int auiColours[4];
        float fLineSpacing;
        bool bAutoSize;
        unsigned int uiRotation;
    };
    // Version 2 has no line spacing here, so it reads as 1. Version 4 names the bound slots in
    // ColorPropertyFlags: 5 has bits 0 and 2 set, which are standard and grayed out. Version 5 has
    // no flags, and -11 is recognised as a property by its form. Version 6 has AutoSize behind
    // TextHeight. No row has a Rotation tag, so the rotation reads as 0.
    const Case akCases[] = {
        {2, gkHexColours, "", "", {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u}, 1.0f, false, 0},
        {4,
         "<ColorPropertyFlags>5</ColorPropertyFlags>\n<TextColorStandard>-13</TextColorStandard>\n"
         "<TextColorHighlighted>0xFF000002</TextColorHighlighted>\n<TextColorGrayedOut>-11</"
         "TextColorGrayedOut>\n"
         "<TextColorPressed>0xFF000004</TextColorPressed>\n",
         "<LineSpacing>2</LineSpacing>\n",
         "",
         {0xFF0000AAu, 0xFF000002u, 0xFF0000BBu, 0xFF000004u},
         2.0f,
         false,
         0},
        {5,
         "<TextColorStandard>0xFF000001</TextColorStandard>\n<TextColorHighlighted>-11</"
         "TextColorHighlighted>\n"
         "<TextColorGrayedOut>0xFF000003</TextColorGrayedOut>\n<TextColorPressed>0xFF000004</"
         "TextColorPressed>\n",
         "<LineSpacing>2</LineSpacing>\n",
         "",
         {0xFF000001u, 0xFF0000BBu, 0xFF000003u, 0xFF000004u},
         2.0f,
         false,
         0},
        {6,
         gkHexColours,
         "<LineSpacing>2</LineSpacing>\n",
         "<AutoSize>true</AutoSize>\n",
         {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u},
         2.0f,
         true,
         0},
    };
    for (const Case& c : akCases)
    {
        std::unique_ptr<CGUIText> spText = ReadXML(OldText(c.uiVersion, c.kColours, c.kMiddle, c.kTail));
        ASSERT_NE(nullptr, spText) << c.uiVersion;
        unsigned int auiColours[4] = {};
        spText->GetTextColor(auiColours[0], auiColours[1], auiColours[2], auiColours[3]);
        for (unsigned int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(c.auiColours[i], auiColours[i]) << c.uiVersion << " slot " << i;
        }
        // OldText writes the same font, spacing, alignment, position and box for each version. A
        // wrong value here would suggest that the reader lost step with the tags of that version.
        EXPECT_EQ(FontResource_t(-2), spText->GetFont()) << c.uiVersion;
        EXPECT_FLOAT_EQ(1.5f, spText->GetFontSpacing()) << c.uiVersion;
        EXPECT_FLOAT_EQ(c.fLineSpacing, spText->GetLineSpacing()) << c.uiVersion;
        EXPECT_FALSE(spText->IsSingleLine()) << c.uiVersion;
        EXPECT_EQ(CGUIText::ALIGNED_VCENTER, spText->GetAlignedVertical()) << c.uiVersion;
        EXPECT_EQ(CGUIText::ALIGNED_RIGHT, spText->GetAlignedHorizontal()) << c.uiVersion;
        EXPECT_FLOAT_EQ(3.0f, spText->GetRelXPos()) << c.uiVersion;
        EXPECT_FLOAT_EQ(4.0f, spText->GetRelYPos()) << c.uiVersion;
        EXPECT_FLOAT_EQ(120.0f, spText->GetTextWidth()) << c.uiVersion;
        EXPECT_FLOAT_EQ(30.0f, spText->GetTextHeight()) << c.uiVersion;
        EXPECT_EQ(c.bAutoSize, spText->GetAutoSize()) << c.uiVersion;
        EXPECT_EQ(c.uiRotation, spText->GetRotation()) << c.uiVersion;
        EXPECT_EQ("old", Std(*spText->GetText())) << c.uiVersion;
    }

    // Versions outside 2 to 7 are refused.
    for (unsigned int uiVersion : {1u, 8u})
    {
        // The capture is local to the loop, so what one refused version logs does not carry over
        // to the next.
        CLogCapture kLog;
        EXPECT_THROW(ReadXML(OldText(uiVersion, gkHexColours, "", "")), CGUIStreamingException) << uiVersion;
    }
}

TEST_F(TextModelTest, StreamedAlignmentByPropertyDoesNotRegister)
{
    std::string kXML = OldText(5, gkHexColours, "<LineSpacing>1</LineSpacing>\n", "");
    // The 22 characters are the opening tag of 21 and the digit behind it, so the closing tag
    // stays in place. The value 3 stands for alignment by property.
    kXML.replace(kXML.find("<HorizontalAlignment>2"), 22, "<HorizontalAlignment>3");
    std::unique_ptr<CGUIText> spText = ReadXML(kXML);
    ASSERT_NE(nullptr, spText);
    EXPECT_EQ(CGUIText::ALIGNED_BY_PROPERTY, spText->GetAlignedHorizontal());
    // SetAlignedHorizontal would register the text with its alignment property, but reading just
    // stores the kind. The flag is cleared first, so that a notification from -17 would show up
    // below.
    spText->AdaptText();
    Properties().SetGlobalIntegerProperty(Prop(-17), 2);
    EXPECT_FALSE(spText->IsLayoutDirty());
}

TEST_F(TextModelTest, InvalidStreamedTextIDBecomesTheDummy)
{
    std::string kXML = OldText(5, gkHexColours, "<LineSpacing>1</LineSpacing>\n", "");
    const std::string kPlain = "<TextID>-1</TextID>\n<Text>old</Text>\n";
    // The Text tag is removed along with the ID -1, because a text with an ID is streamed without
    // one.
    kXML.replace(kXML.find(kPlain), kPlain.size(), "<TextID>77</TextID>\n");
    CLogCapture kLog;
    std::unique_ptr<CGUIText> spText = ReadXML(kXML);
    ASSERT_NE(nullptr, spText);
    EXPECT_EQ(TextID(0), spText->GetTextID());
    // Exactly one line is expected, so the fallback to ID 0 must not add a report of its own.
    EXPECT_EQ(
        1, std::count(kLog.m_kLines.begin(), kLog.m_kLines.end(),
                      "ERROR: CGUIText::ReadFromStream: Encountered invalid text ID 77. No language file is "
                      "loaded.\n"));
}

// A language file that cannot be read is named in its own line: texts of IDs then show the dummy
// text without a line each, until a language file is read.
TEST_F(TextModelTest, WithoutItsLanguageFileTextsShowTheDummyTextWithoutALineEach)
{
    CLogCapture kLog;
    Localisation().LoadLocalisationFile(Zt_String("/nonexistent/tamsel/missing.lng"));
    ASSERT_EQ(1u, kLog.With("ERROR: ").size()) << ::testing::PrintToString(kLog.m_kLines);
    // Removes the line about the missing file, so that the check for an empty log below sees just
    // what the texts add.
    kLog.m_kLines.clear();
    CGUIText kZero(m_pkOwner, TextID(0), 0.0f, 0.0f, true);
    CGUIText kOne(m_pkOwner, TextID(1), 0.0f, 0.0f, true);
    std::string kXML = OldText(5, gkHexColours, "<LineSpacing>1</LineSpacing>\n", "");
    const std::string kPlain = "<TextID>-1</TextID>\n<Text>old</Text>\n";
    kXML.replace(kXML.find(kPlain), kPlain.size(), "<TextID>2</TextID>\n");
    // An ID can arrive through the constructor or from a stream. The three texts cover both ways,
    // and neither may log while no language file has been read.
    std::unique_ptr<CGUIText> spRead = ReadXML(kXML);
    ASSERT_NE(nullptr, spRead);
    const CGUIText* apkTexts[] = {&kZero, &kOne, spRead.get()};
    for (const CGUIText* pkText : apkTexts)
    {
        EXPECT_EQ("", Std(*pkText->GetText()));
    }
    EXPECT_TRUE(kLog.With("ERROR: ").empty()) << ::testing::PrintToString(kLog.m_kLines);

    const std::string kTexts = "one\ntwo\n";
    // Serves the language file from memory, 8 bytes without the closing zero. The handler expects
    // a pointer to unsigned, non-const bytes, hence the casts. kTexts outlives the removal of the
    // resource further down.
    ASSERT_TRUE(Registry().GetResourceFileHandler().AddMemoryResource(
        Zt_String("two.lng"), static_cast<unsigned int>(kTexts.size()),
        reinterpret_cast<unsigned char*>(const_cast<char*>(kTexts.data()))));
    Localisation().LoadLocalisationFile(Zt_String("two.lng"));
    Registry().GetResourceFileHandler().RemoveMemoryResource(Zt_String("two.lng"));
    CGUIText kBeyond(m_pkOwner, TextID(9999), 0.0f, 0.0f, true);
    // The log was not cleared again, so this one line also shows that loading the file reported no
    // error. With a language file read, an ID that is out of range is reported again.
    EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIText::CGUIText: The text ID 9999 is out of range. Using "
                                       "DUMMY_TEXT instead.\n"},
              kLog.With("ERROR: "));
}

TEST_F(TextModelTest, BidiFlagFollowsTheStoredText)
{
    const unsigned short ausWord[] = {0x0628, 0x0628, 0x0633};
    CGUIBiDiHelper::SetActive(true);
    CGUIText kText(m_pkOwner, Zt_String(ausWord, 3), 10.0f, 5.0f, true);
    ASSERT_TRUE(kText.IsBidi());
    CGUIBiDiHelper::SetActive(false);
    // Storing a string settles the flag anew. With the helper off and plain letters it has to
    // become false, and the line starts at 110 again: the owner's 100 plus the text's own 10.
    kText.SetTextString(Zt_String("abc"));
    EXPECT_FALSE(kText.IsBidi());
    // Left aligned again at X0.
    EXPECT_FLOAT_EQ(110.0f, kText.GetHorStartAbsXPos());
}

TEST_F(TextModelTest, AssignmentTakesOverTheAlignmentProperty)
{
    CGUIText kTarget(m_pkOwner, Zt_String("abc"), 0.0f, 0.0f, true);
    // Registers the target with its default property -17, which the assignment has to undo. The
    // source names property -3 but is aligned left, so there is no registration to take over.
    kTarget.SetAlignedHorizontal(CGUIText::ALIGNED_BY_PROPERTY);
    CGUIText kSource(m_pkOwner, Zt_String("abc"), 0.0f, 0.0f, true);
    kSource.SetTextAlignmentProperty(Prop(-3));
    kTarget = kSource;
    EXPECT_EQ(Prop(-3), kTarget.GetTextAlignmentProperty());
    // Neither the old property nor the new one reaches the copy.
    kTarget.AdaptText();
    // Both changes have to go unnoticed: -17 would show a registration left from before, -3 one
    // that the assignment made by mistake.
    Properties().SetGlobalIntegerProperty(Prop(-17), 2);
    Properties().SetGlobalIntegerProperty(Prop(-3), 2);
    EXPECT_FALSE(kTarget.IsLayoutDirty());
    // Registering afterwards follows the copied property.
    kTarget.SetAlignedHorizontal(CGUIText::ALIGNED_BY_PROPERTY);
    // The value moves from the 2 set above to 1, so this is a real change of property -3. The text
    // can follow it only if the registration uses the copied property and not the default one.
    Properties().SetGlobalIntegerProperty(Prop(-3), 1);
    EXPECT_TRUE(kTarget.IsLayoutDirty());
}
