/*
 * Checks the text fields from the plain one with a background colour, through the one with an
 * image, to the one with a scrolling text. Fields are built on the root object or without a
 * parent, changed through their setters and then judged by the drawing journal, the invalidated
 * rectangles, the observers of their data pool connector and the request counts of their images.
 * Ownership runs through the tests: a field owns one text at most, names itself as that text's
 * owner, and holds a request for its image.
 */
#include "TextFieldTestSupport.h"

#include "support/TraceRecorder.h"
#include "resources/CDataPoolConnector.h"

using namespace fieldtest;
using texttest::Std;
using texttest::TextID;

namespace
{
class TextFieldTest : public FieldTest
{
protected:
    // The top byte of uiColor is the alpha, so 0x80FF0000 is red at 128. The field gets m_pkRoot
    // as its parent and the callers do not delete it. Its first drawing is taken out of the
    // journal before it is returned.
    CGUIBaseTextField* BaseField(unsigned int uiColor, const char* pcText = "Hi")
    {
        auto* pkField = new CGUIBaseTextField(m_pkRoot, 10.0f, 20.0f, 200.0f, 30.0f, Zt_String(pcText), false,
                                              uiColor, ObjectHandle_t(7));
        Redraw();
        m_pkGfx->TakeJournal();
        return pkField;
    }

    // The marker keeps a field without a text apart from one whose text is empty.
    static std::string Shown(const CGUIBaseTextField& kField)
    {
        return kField.GetText() != nullptr ? Std(*kField.GetText()->GetText()) : std::string("<none>");
    }

    // An image of 10 x 10 in the wrapper, held by the test's own request.
    void HoldImage(int iID)
    {
        // The wrapper gets the image before it is requested. The test's own request makes the
        // count start at 1, so a single field using the image brings it to 2.
        m_pkGfx->LoadImg(nullptr, 10, 10, 0, ImageResource_t(iID));
        Registry().GetResourceManager().RequestImageResource(ImageResource_t(iID));
    }

    static unsigned int ImageRequests(int iID)
    {
        return Registry().GetResourceManager().GetImageRequestCount(ImageResource_t(iID));
    }
};
} // namespace

TEST_F(TextFieldTest, BackgroundIsFilledOnlyWithAlphaScaledByTheFactor)
{
    CGUIBaseTextField* pkClear = BaseField(0x00FF0000u);
    EXPECT_FALSE(pkClear->IsFocussable());
    pkClear->DoDraw();
    EXPECT_TRUE(m_pkGfx->TakeJournal("FilledRect").empty());

    CGUIBaseTextField* pkHalf = BaseField(0x80FF0000u);
    pkHalf->DoDraw();
    const std::vector<std::string> kCalls = m_pkGfx->TakeJournal();
    // The calls are indexed below, so a short journal has to end the test here. The order matters
    // too: colour, then the rectangle from (10, 20) to (10 + 200, 20 + 30), and the text last, on
    // top of its background.
    ASSERT_GE(kCalls.size(), 3u);
    EXPECT_EQ("Color(255, 0, 0, 128)", kCalls[0]);
    EXPECT_EQ("FilledRect(10, 20, 210, 50)", kCalls[1]);
    EXPECT_EQ("Text(10, 20, Hi)", kCalls.back());

    m_pkGfx->SetDrawingAlpha(128);
    pkHalf->DoDraw();
    // The expected alpha is the colour's 128 times the wrapper's factor, cut to a whole number; a
    // factor of 0.5 would give 64. The last check makes sure that the factor really lowers it, as
    // with a factor of 1 an unscaled colour would pass.
    const unsigned int uiAlpha = static_cast<unsigned int>(128 * m_pkGfx->GetDrawingAlphaFactor());
    EXPECT_EQ("Color(255, 0, 0, " + std::to_string(uiAlpha) + ")", m_pkGfx->TakeJournal("Color").front());
    EXPECT_LT(uiAlpha, 128u);
}

TEST_F(TextFieldTest, ValueBecomesTheTextAndReachesTheConnector)
{
    CGUIBaseTextField* pkField = BaseField(0);
    CValueSeen kSeen;
    kSeen.m_pkExpected = pkField;
    pkField->GetDataPoolConnector()->AddObserver(&kSeen);
    m_pkGfx->ResetInvalidation();
    EXPECT_TRUE(pkField->SetValue(CGUIValue(42)));
    EXPECT_EQ("42", Shown(*pkField));
    EXPECT_EQ(std::vector<std::string>{"42@0,0"}, kSeen.m_kSeen);
    EXPECT_FALSE(InvalidatedRects().empty());
    // The observer is a local of this test, so it is taken off the connector before it goes out of
    // scope.
    pkField->GetDataPoolConnector()->RemoveObserver(&kSeen);

    // Without a text the value is still announced.
    pkField->SetText(nullptr);
    CValueSeen kSeenAgain;
    kSeenAgain.m_pkExpected = pkField;
    pkField->GetDataPoolConnector()->AddObserver(&kSeenAgain);
    pkField->SetValue(CGUIValue(7));
    EXPECT_EQ(std::vector<std::string>{"7@0,0"}, kSeenAgain.m_kSeen);
    pkField->GetDataPoolConnector()->RemoveObserver(&kSeenAgain);
}

TEST_F(TextFieldTest, ResizingMovesTheTextBoxByTheSameAmount)
{
    CGUIBaseTextField* pkField = BaseField(0);
    pkField->GetText()->SetTextWidth(50.0f);
    pkField->GetText()->SetTextHeight(12.0f);
    // The text box follows the difference, not the ratio: 200 to 220 adds 20 to its width of 50,
    // and 30 to 25 takes 5 from its height of 12.
    pkField->SetWidth(220.0f);
    pkField->SetHeight(25.0f);
    EXPECT_FLOAT_EQ(220.0f, pkField->GetWidth());
    EXPECT_FLOAT_EQ(70.0f, pkField->GetText()->GetTextWidth());
    EXPECT_FLOAT_EQ(7.0f, pkField->GetText()->GetTextHeight());
}

TEST_F(TextFieldTest, LabelsAndTextReplacement)
{
    CGUIBaseTextField* pkField = BaseField(0);
    // Recording starts before the accepted ID, so the empty trace proves that a valid label logs
    // nothing.
    TraceRecorder kTrace;
    pkField->SetLabel(TextID(2));
    EXPECT_EQ("Hallo Welt", Shown(*pkField));
    EXPECT_TRUE(kTrace.m_kLines.empty());

    // A rejected ID is logged and applied all the same.
    pkField->SetLabel(TextID(99));
    EXPECT_EQ(
        std::vector<std::string>{"ERROR: CGUIBaseTextField::SetLabel: The given text ID is out of range.\n"},
        kTrace.m_kLines);
    EXPECT_EQ(TextID(99), pkField->GetText()->GetTextID());

    // Without a text a label makes a single-line one owned by the field.
    pkField->SetText(nullptr);
    EXPECT_EQ("<none>", Shown(*pkField));
    pkField->SetLabel(Zt_String("Made"));
    ASSERT_NE(nullptr, pkField->GetText());
    EXPECT_EQ("Made", Shown(*pkField));
    EXPECT_TRUE(pkField->GetText()->IsSingleLine());
    EXPECT_EQ(pkField, pkField->GetText()->GetOwner());

    // Handing the field the text it holds keeps it alive.
    CGUIText* pkHeld = pkField->GetText();
    // SetText() has to notice that it is given the text it already holds. Deleting the old text
    // first would leave the field with a dangling pointer.
    pkField->SetText(pkHeld);
    EXPECT_EQ(pkHeld, pkField->GetText());
    EXPECT_EQ("Made", Shown(*pkField));

    auto* pkNew = new CGUIText(nullptr, Zt_String("New"), 0.0f, 0.0f, true);
    // The field takes the text over and enters itself as owner in place of the null pointer, so
    // pkNew is not deleted here.
    pkField->SetText(pkNew);
    EXPECT_EQ(pkField, pkNew->GetOwner());
    EXPECT_EQ("New", Shown(*pkField));
}

TEST_F(TextFieldTest, CopiesTakeTheShownColourAndKeepTheTextType)
{
    Properties().SetGlobalColorProperty(texttest::Prop(-13), 0xFF445566u);
    CGUIBaseTextField* pkSource = BaseField(0);
    pkSource->SetBackgroundColor(texttest::Prop(-13));
    pkSource->SetText(new CGUIScrollingText(nullptr, Zt_String("Tick"), 0.0f, 0.0f, true));

    CGUIBaseTextField kCopy(*pkSource);
    // The source refers to a property, but the copy stores the colour it had at that moment as a
    // literal. Changing the property afterwards therefore reaches the source only.
    EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_LITERAL, 0xFF445566u), kCopy.GetColorProperty(0));
    Properties().SetGlobalColorProperty(texttest::Prop(-13), 0xFF000000u);
    EXPECT_EQ(0xFF445566u, kCopy.GetBackgroundColor());
    EXPECT_EQ(0xFF000000u, pkSource->GetBackgroundColor());
    // The text is copied with its real type; a copy made as a plain CGUIText would lose the
    // scrolling and fail this cast. Its owner must be the new field, not the source.
    ASSERT_NE(nullptr, dynamic_cast<CGUIScrollingText*>(kCopy.GetText()));
    EXPECT_EQ(&kCopy, kCopy.GetText()->GetOwner());
    EXPECT_EQ("Tick", Shown(kCopy));

    // Assignment into a field with a text assigns the text; from one without, removes it.
    CGUIBaseTextField kOther(nullptr, 0.0f, 0.0f, 50.0f, 20.0f, Zt_String("Other"), false, 0x01020304u,
                             ObjectHandle_t(9));
    kOther = kCopy;
    EXPECT_EQ("Tick", Shown(kOther));
    EXPECT_EQ(&kOther, kOther.GetText()->GetOwner());
    CGUIBaseTextField kEmpty;
    // An empty source clears the target: the text goes, and the colour falls back to 0.
    kOther = kEmpty;
    EXPECT_EQ(nullptr, kOther.GetText());
    EXPECT_EQ(0u, kOther.GetBackgroundColor());
}

TEST_F(TextFieldTest, ImageReplacesTheColourAndIsCounted)
{
    HoldImage(-70);
    HoldImage(-69);
    auto* pkField = new CGUITextField(m_pkRoot, 10.0f, 20.0f, 200.0f, 30.0f, Zt_String("Hi"), false,
                                      ImageResource_t(-70), ObjectHandle_t(3));
    // One request is the test's own from HoldImage(), the other belongs to the field.
    EXPECT_EQ(2u, ImageRequests(-70));
    EXPECT_EQ(0u, pkField->GetBackgroundColor());
    pkField->SetBackgroundColor(0xFFFF0000u);
    pkField->SetNinePatch(CGUINinePatch(2, 2, 2, 2));
    Redraw();
    m_pkGfx->TakeJournal();
    pkField->DoDraw();
    const std::vector<std::string> kCalls = m_pkGfx->TakeJournal();
    unsigned int uiBlits = 0;
    for (const std::string& rkCall : kCalls)
    {
        EXPECT_EQ(std::string::npos, rkCall.find("FilledRect")) << rkCall;
        // The position 0 given to rfind() makes this a test for a prefix. Four borders of 2 split
        // the image into 3 x 3 parts, hence nine blits.
        uiBlits += rkCall.rfind("Blit(-70,", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(9u, uiBlits);
    EXPECT_EQ("Text(10, 20, Hi)", kCalls.back());

    m_pkGfx->ResetInvalidation();
    pkField->SetBackgroundImage(ImageResource_t(-69));
    // The old image is released and the new one requested: -70 drops to the test's own request,
    // and -69 rises to 2. The whole field is invalidated once.
    EXPECT_EQ(1u, ImageRequests(-70));
    EXPECT_EQ(2u, ImageRequests(-69));
    EXPECT_EQ(std::vector<std::string>{"(10, 20, 210, 50)"}, InvalidatedRects());
    m_pkGfx->ResetInvalidation();
    // Setting the same image again must neither redraw the field nor raise the count.
    pkField->SetBackgroundImage(ImageResource_t(-69));
    EXPECT_TRUE(InvalidatedRects().empty());
    EXPECT_EQ(2u, ImageRequests(-69));

    // Without an image the colour is drawn again.
    pkField->SetBackgroundImage(ImageResource_t(0));
    pkField->DoDraw();
    EXPECT_EQ(std::vector<std::string>{"FilledRect(10, 20, 210, 50)"}, m_pkGfx->TakeJournal("FilledRect"));

    CGUITextField kCopy(*pkField);
    pkField->SetBackgroundImage(ImageResource_t(-69));
    CGUITextField kAssigned;
    kAssigned = *pkField;
    // The three are the test, pkField and kAssigned. kCopy was made while the field had no image,
    // so it holds no request. Deleting pkField gives one back and leaves 2.
    EXPECT_EQ(3u, ImageRequests(-69));
    EXPECT_EQ(2u, kAssigned.GetNinePatch().GetLeft());
    delete pkField;
    EXPECT_EQ(2u, ImageRequests(-69));
}

TEST_F(TextFieldTest, FieldsRoundTripThroughTheFactory)
{
    HoldImage(-70);
    CGUITextField kField(nullptr, 10.0f, 20.0f, 200.0f, 30.0f, Zt_String("Shown"), true, ImageResource_t(-70),
                         ObjectHandle_t(3));
    // Unlike copying, streaming keeps the reference to the property, so the loaded field must name
    // -12 again and not a resolved colour.
    kField.SetBackgroundColor(texttest::Prop(-12));
    kField.SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    CGUIBaseTextField kBase(nullptr, 1.0f, 2.0f, 30.0f, 40.0f, TextID(1), false, 0x80112233u,
                            ObjectHandle_t(4));
    CGUIScrollingTextField kScrolling(nullptr, 0.0f, 0.0f, 80.0f, 20.0f, Zt_String("Ticker"), false, false,
                                      false, 30, 1, ImageResource_t(0), ObjectHandle_t(6));
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(kField, bBinary);
        auto* pkRead = dynamic_cast<CGUITextField*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(ImageResource_t(-70), pkRead->GetBackgroundImage());
        EXPECT_EQ(4u, pkRead->GetNinePatch().GetRight());
        EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)),
                  pkRead->GetColorProperty(0));
        ASSERT_NE(nullptr, pkRead->GetText());
        EXPECT_EQ("Shown", Shown(*pkRead));
        // The flag behind the string was true for this field and gives a text that is not
        // single-line. CGUIText's own constructor uses its last flag the other way round.
        EXPECT_FALSE(pkRead->GetText()->IsSingleLine());
        EXPECT_EQ(pkRead, pkRead->GetText()->GetOwner());
        EXPECT_FLOAT_EQ(200.0f, pkRead->GetWidth());

        // Assigning to pkLoaded destroys the field read before, so pkRead must not be used from
        // here on.
        pkLoaded = RoundTrip(kBase, bBinary);
        auto* pkBase = dynamic_cast<CGUIBaseTextField*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkBase) << bBinary;
        // The factory has to create the class that was written, not a derived one.
        EXPECT_EQ(nullptr, dynamic_cast<CGUITextField*>(pkBase));
        EXPECT_EQ(0x80112233u, pkBase->GetBackgroundColor());
        EXPECT_EQ(TextID(1), pkBase->GetText()->GetTextID());

        pkLoaded = RoundTrip(kScrolling, bBinary);
        auto* pkTicker = dynamic_cast<CGUIScrollingTextField*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkTicker) << bBinary;
        EXPECT_NE(nullptr, dynamic_cast<CGUIScrollingText*>(pkTicker->GetText()));
        EXPECT_EQ("Ticker", Shown(*pkTicker));
    }
    // The fields loaded in both passes are gone and have given back their requests; the test's own
    // and kField's remain.
    EXPECT_EQ(2u, ImageRequests(-70));
}

TEST_F(TextFieldTest, OlderFieldStreamsRead)
{
    CGUIBaseTextField kBase(nullptr, 1.0f, 2.0f, 30.0f, 40.0f, Zt_String("Old"), false, 0x80112233u,
                            ObjectHandle_t(4));
    const std::string kText = WriteXML(kBase);
    const std::string kObject = "<ClassVersion>7</ClassVersion>\n" + Element(kText, "GUIObject");
    const std::string kTextPart = Element(kText, "StandardText");
    // The older streams are put together from pieces of the current one. This confirms that the
    // version 7 header stands directly before the object attributes, as kObject assumes.
    ASSERT_NE(std::string::npos, kText.find("<ClassVersion>7</ClassVersion>\n<GUIObject>"));
    ASSERT_FALSE(kTextPart.empty());

    // Version 2 holds the text and the colour before the object attributes.
    const std::string kVersion2 = "<ClassVersion>2</ClassVersion>\n" + kTextPart +
                                  "\n<BackgroundColor>0x7f445566</BackgroundColor>\n" + kObject + "\n";
    CGUIBaseTextField kRead2;
    ReadXML(kRead2, kVersion2);
    EXPECT_EQ("Old", Shown(kRead2));
    EXPECT_EQ(0x7F445566u, kRead2.GetBackgroundColor());
    EXPECT_FLOAT_EQ(40.0f, kRead2.GetHeight());
    EXPECT_EQ(&kRead2, kRead2.GetText()->GetOwner());

    // Version 4 reads the colour as a hexadecimal literal, also one without "0x".
    const std::string kVersion4 = "<ClassVersion>4</ClassVersion>\n" + kObject + "\n" + kTextPart +
                                  "\n<GUIBaseTextField>\n<BackgroundColor>12</BackgroundColor>\n"
                                  "</GUIBaseTextField>\n";
    CGUIBaseTextField kRead4;
    ReadXML(kRead4, kVersion4);
    EXPECT_EQ(12u, kRead4.GetBackgroundColor());
    EXPECT_EQ("Old", Shown(kRead4));

    // Text field versions 0 and 1 put the image first and keep the borders.
    const std::string kBasePart = kText.substr(kText.find("<ClassVersion>"));
    for (unsigned int uiVersion : {0u, 1u})
    {
        CGUITextField kRead;
        // These streams carry no borders. Setting 9 beforehand makes it visible that reading
        // leaves the values alone instead of resetting them.
        kRead.SetNinePatch(CGUINinePatch(9, 9, 9, 9));
        ReadXML(kRead, "<ClassVersion>" + std::to_string(uiVersion) +
                           "</ClassVersion>\n<BackgroundImage>0</BackgroundImage>\n" + kBasePart);
        EXPECT_EQ("Old", Shown(kRead));
        EXPECT_EQ(0x80112233u, kRead.GetBackgroundColor());
        EXPECT_EQ(9u, kRead.GetNinePatch().GetTop());
    }
}

TEST_F(TextFieldTest, ScrollingFieldControlsOnlyAScrollingText)
{
    auto* pkField =
        new CGUIScrollingTextField(m_pkRoot, 0.0f, 0.0f, 40.0f, 20.0f, Zt_String("Longer text"), false, true,
                                   true, 99, 5, ImageResource_t(0), ObjectHandle_t(6));
    auto* pkText = dynamic_cast<CGUIScrollingText*>(pkField->GetText());
    ASSERT_NE(nullptr, pkText);
    // The constructor's extra arguments are not applied.
    EXPECT_EQ(CGUIScrollingText::SCROLL_MANUAL, pkText->GetAnimationMode());
    EXPECT_EQ(30u, pkText->GetAnimationInterval());
    EXPECT_EQ(1, pkText->GetAnimationStepSize());
    EXPECT_EQ(pkField, pkText->GetOwner());
    // The field passes the switch on to its text, which is in manual mode and therefore obeys it.
    pkField->SetAnimationActive(true);
    EXPECT_TRUE(pkField->GetAnimationActive());
    pkField->SetAnimationActive(false);
    EXPECT_FALSE(pkField->GetAnimationActive());

    // A streamed plain text is not a ticker: the field's switches do nothing.
    CGUITextField kPlain(nullptr, 0.0f, 0.0f, 40.0f, 20.0f, Zt_String("Plain"), false, ImageResource_t(0),
                         ObjectHandle_t(8));
    const std::string kPlainPart = WriteXML(kPlain);
    CGUIScrollingTextField kRead;
    EXPECT_EQ(nullptr, kRead.GetText());
    // A version header is put before the stream of a plain text field, from that stream's first
    // version tag on. The scrolling field, empty until now, thus receives a plain CGUIText.
    ReadXML(kRead, "<ClassVersion>4</ClassVersion>\n" + kPlainPart.substr(kPlainPart.find("<ClassVersion>")));
    ASSERT_NE(nullptr, kRead.GetText());
    EXPECT_EQ(nullptr, dynamic_cast<CGUIScrollingText*>(kRead.GetText()));
    kRead.SetAnimationActive(true);
    // The switch takes effect only on a text of the scrolling type, so with this one the state
    // stays false.
    EXPECT_FALSE(kRead.GetAnimationActive());
}
