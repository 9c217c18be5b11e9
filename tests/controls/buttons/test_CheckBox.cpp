/*
 * Tests the check boxes, both the base class that draws its box from rectangles and lines and the
 * one that draws images, by comparing recorded graphics calls and observer logs with expected
 * text. Layout comes first: the icon rectangle is calculated, then the label rectangle from it,
 * and drawing uses both. The fixture notes the request counts of ten images once they are loaded,
 * so tests can state how many requests the boxes themselves hold. Further tests follow a click
 * through selection, observers and command, and take boxes through copying and through current and
 * old streams.
 */
#include "ButtonTestSupport.h"

#include "controls/buttons/CGUICheckBox.h"
#include "core/CGUIObserver.h"
#include "core/CGUIValue.h"
#include "resources/CDataPoolConnector.h"

#include <memory>

using namespace buttontest;

namespace
{
const ObjectHandle_t eID = ObjectHandle_t(11);
using R = RecordingGfxWrap;
// The colours as the journal spells them. They serve for the frame by state, and two of them also
// for the check mark: its shadow uses the normal colour and the mark itself the highlighted one.
const std::string kNormal = "Color(0, 0, 170, 255)";
const std::string kPressed = "Color(0, 187, 0, 255)";
const std::string kHighlighted = "Color(204, 0, 0, 255)";

std::string Rect(const CGUIRect& kRect)
{
    return R::Call("Rect", {kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2});
}

class CheckBoxTest : public ButtonTest
{
protected:
    // The images share one size, as the box stretches them to its icon rectangle. The baseline has
    // to be taken after loading and before a test creates a box, or requests held by boxes would
    // be hidden in it.
    void SetUp() override
    {
        ButtonTest::SetUp();
        m_pkGfx->SetNOFImages(128);
        for (int i = 1; i <= 10; ++i)
        {
            m_pkGfx->AddImage(-50 - i, 8u, 8u);
        }
        SetUpBaseline();
    }
    void SetUpBaseline()
    {
        for (int i = 1; i <= 10; ++i)
        {
            m_auiBase[i - 1] = ImageRequests(-50 - i);
        }
    }
    // The requests held beyond those the loaded images start with.
    std::vector<unsigned int> Requests() const
    {
        // The subtraction is unsigned. Releasing an image once too often would wrap to a huge
        // number, which still fails a comparison with a small expected count.
        std::vector<unsigned int> kCounts;
        for (int i = 1; i <= 10; ++i)
        {
            kCounts.push_back(ImageRequests(-50 - i) - m_auiBase[i - 1]);
        }
        return kCounts;
    }
    // Element i - 1 belongs to image -50 - i, the same indexing as in Requests().
    unsigned int m_auiBase[10] = {};
    // Images -51 .. -60: selected focussed, highlighted, pressed, normal, grayed
    // out, then not selected alike.
    static void SetTenImages(CGUICheckBox& rkBox)
    {
        // Argument n receives image -50 - n, so an ID in an expectation leads straight back to its
        // place in this call.
        rkBox.SetImages(ImageResource_t(-51), ImageResource_t(-52), ImageResource_t(-53),
                        ImageResource_t(-54), ImageResource_t(-55), ImageResource_t(-56),
                        ImageResource_t(-57), ImageResource_t(-58), ImageResource_t(-59),
                        ImageResource_t(-60));
    }
    // Takes the entries out of the journal, so a second call returns just what was drawn since.
    std::vector<std::string> NinePatches() { return m_pkGfx->TakeJournal("NinePatch("); }
};
} // namespace

// Checks the geometry without drawing. Expected rectangles are relative to the check box, which is
// why its position 10, 20 appears in none of them.
TEST_F(CheckBoxTest, LayoutsPlaceBoxAndLabel)
{
    struct Case_t
    {
        int iLayout;
        float fW, fH;
        CGUIRect kIconIn;
        CGUIRect kBox;
        CGUIRect kLabel;
    };
    // Layouts 1, 2 and 5 ignore this rectangle, 3 and 4 use its size of 16 x 16 but not its
    // position, and 0 and the unknown 9 return it unchanged.
    const CGUIRect kIcon16(3.0f, 3.0f, 19.0f, 19.0f);
    // Label at (3, 4), 30 x 12.
    for (const Case_t& c : {
             // Layout 1 puts a square as high as the box at the left edge, and the label starts 5
             // after it, at 25. Layout 2 mirrors this. Layouts 3 and 4 centre the icon vertically,
             // (30 - 16) / 2 = 7, at the left or right. In the last row the width of 20 limits the
             // square, and the label rectangle comes back with its right edge, 20, left of its
             // start, 25.
             Case_t{1, 100, 20, kIcon16, CGUIRect(0, 0, 20, 20), CGUIRect(25, 4, 100, 16)},
             Case_t{2, 100, 20, kIcon16, CGUIRect(80, 0, 100, 20), CGUIRect(0, 4, 75, 16)},
             Case_t{3, 100, 30, kIcon16, CGUIRect(0, 7, 16, 23), CGUIRect(21, 4, 100, 16)},
             Case_t{4, 100, 30, kIcon16, CGUIRect(84, 7, 100, 23), CGUIRect(0, 4, 79, 16)},
             Case_t{5, 100, 30, kIcon16, CGUIRect(0, 0, 100, 30), CGUIRect(3, 4, 33, 16)},
             Case_t{0, 100, 30, kIcon16, kIcon16, CGUIRect(3, 4, 33, 16)},
             Case_t{9, 100, 30, kIcon16, kIcon16, CGUIRect(3, 4, 33, 16)},
             Case_t{1, 20, 50, kIcon16, CGUIRect(0, 0, 20, 20), CGUIRect(25, 4, 20, 16)},
         })
    {
        CGUIBaseCheckBox kBox(nullptr, 10.0f, 20.0f, c.fW, c.fH, false, eID);
        kBox.SetLabel(Zt_String("L"));
        // These four values give the label rectangle 3, 4, 33, 16. The layouts with the icon at
        // one side replace its horizontal edges; the vertical ones, 4 and 16, stay in every row.
        kBox.GetLabel()->SetRelXPos(3.0f);
        kBox.GetLabel()->SetRelYPos(4.0f);
        kBox.GetLabel()->SetTextWidth(30.0f);
        kBox.GetLabel()->SetTextHeight(12.0f);
        kBox.SetCheckBoxLayout(CGUIBaseCheckBox::CheckBoxLayout_t(c.iLayout));
        kBox.SetIconRect(c.kIconIn);
        const CGUIRect kIcon = kBox.CalculateIconRect();
        EXPECT_EQ(Rect(c.kBox), Rect(kIcon)) << c.iLayout;
        // The calculation also stores its result, so the icon rectangle set before is overwritten.
        // Calling it repeatedly after a change of size starts from the stored one.
        EXPECT_EQ(Rect(c.kBox), Rect(kBox.GetIconRect())) << c.iLayout;
        EXPECT_EQ(Rect(c.kLabel), Rect(kBox.CalculateLabelRect(kIcon))) << c.iLayout;
    }
    CGUIBaseCheckBox kNoLabel(nullptr, 0.0f, 0.0f, 100.0f, 20.0f, false, eID);
    // Without a label there is nothing to place, and the result is an empty rectangle at 0, 0.
    EXPECT_EQ(Rect(CGUIRect(0, 0, 0, 0)), Rect(kNoLabel.CalculateLabelRect(kNoLabel.CalculateIconRect())));
}

// Follows the base check box through three draws: not selected, selected while pressed, and
// highlighted. The order of the calls matters, as later ones paint over earlier ones.
TEST_F(CheckBoxTest, DrawsFrameInnerBoxCheckMarkAndPlacesTheLabel)
{
    // This property sets the line width of the check mark, which is read back from the graphics
    // wrapper after the second draw.
    Properties().SetGlobalIntegerProperty(GlobalProperty_t(-18), 3);
    CGUIBaseCheckBox kBox(nullptr, 10.0f, 20.0f, 100.0f, 20.0f, false, eID);
    kBox.SetLabel(Zt_String("Hi"));
    m_pkGfx->TakeJournal();
    EXPECT_TRUE(kBox.DoDraw());
    // The frame is a 20 x 20 square at 10, 20, filled in the state's colour. The inner area is
    // inset by 2 on each side, which leaves a border of that width.
    std::vector<std::string> kUnselected = {kNormal, R::Call("FilledRect", {10, 20, 30, 40}),
                                            "Color(55, 55, 55, 255)",
                                            R::Call("FilledRect", {12, 22, 28, 38})};
    std::vector<std::string> kCalls = Drawn();
    ASSERT_GE(kCalls.size(), 5u);
    EXPECT_EQ(kUnselected, std::vector<std::string>(kCalls.begin(), kCalls.begin() + 4));
    // Just the start of the entry is compared. The label begins at 10 + 20 + 5 = 35, that is,
    // position, box and gap.
    EXPECT_EQ(0u, kCalls.back().find("Text(35, 20"));
    // Drawing writes the calculated place back into the label: it starts at 25 and has the
    // remaining 100 - 25 = 75 as its width.
    EXPECT_EQ(25.0f, kBox.GetLabel()->GetRelXPos());
    EXPECT_EQ(75.0f, kBox.GetLabel()->GetTextWidth());

    kBox.SetSelected(true);
    Events().SetPressedObject(&kBox, true);
    m_pkGfx->TakeJournal();
    kBox.DoDraw();
    kCalls = Drawn();
    // The mark: C = (14, 24)-(26, 36), its shadow 2 px lower in the normal colour.
    const std::vector<std::string> kExpected = {kPressed,
                                                R::Call("FilledRect", {10, 20, 30, 40}),
                                                "Color(55, 55, 55, 255)",
                                                R::Call("FilledRect", {12, 22, 28, 38}),
                                                kNormal,
                                                R::Call("Line", {14, 32, 17, 38}),
                                                R::Call("Line", {17, 38, 26, 26}),
                                                kHighlighted,
                                                R::Call("Line", {14, 30, 17, 36}),
                                                R::Call("Line", {17, 36, 26, 24})};
    // Guards the range begin() + 10 in the next line. The entries after the tenth belong to the
    // label and are not compared here.
    ASSERT_GE(kCalls.size(), kExpected.size());
    EXPECT_EQ(kExpected, std::vector<std::string>(kCalls.begin(), kCalls.begin() + 10));
    EXPECT_EQ(3.0f, m_pkGfx->GetLineWidth());

    Events().SetPressedObject(nullptr, true);
    Events().SetHighlightedObject(&kBox);
    m_pkGfx->TakeJournal();
    kBox.DoDraw();
    // The frame's colour is the first entry of a draw, so the front alone tells which state was
    // used.
    EXPECT_EQ(kHighlighted, Drawn().front());
}

// Traces one click: the selection flips, the box is invalidated, observers are told, and the
// command runs. Two observers write into one log, so their relative order can be compared.
TEST_F(CheckBoxTest, ClickTogglesNotifiesThenRunsTheCommand)
{
    std::vector<std::string> kLog;
    CLogObserver kSelection(kLog, "selection");
    CLogObserver kConnector(kLog, "connector");
    // The shared pointer keeps the command alive beside the box's own reference, so its run
    // counter can be read afterwards.
    NSmartPtr::SharedPtr<CGUICommand> spCommand(new CCountingCmd());
    CGUIBaseCheckBox kBox(nullptr, 10.0f, 20.0f, 100.0f, 20.0f, false, eID);
    kBox.AddSelectionObserver(&kSelection);
    kBox.GetDataPoolConnector()->AddObserver(&kConnector);
    // The command comes through a stream or a subclass; set it through the base.
    struct CCommanded : CGUIBaseCheckBox
    {
        using CGUIBaseCheckBox::CGUIBaseCheckBox;
        // The command is a protected member without a setter in use here, so this local subclass
        // passes it in.
        void Give(NSmartPtr::SharedPtr<CGUICommand> sp) { m_spCommand = sp; }
    } kCommanded(nullptr, 10.0f, 20.0f, 100.0f, 20.0f, false, eID);
    kCommanded.Give(spCommand);
    kCommanded.AddSelectionObserver(&kSelection);
    kCommanded.GetDataPoolConnector()->AddObserver(&kConnector);

    // Clears the invalidation left over from setting up, so that the check below speaks for the
    // click alone.
    ForgetInvalidation();
    EXPECT_FALSE(kCommanded.DoClick(5.0f, 5.0f));
    EXPECT_TRUE(kCommanded.IsSelected());
    EXPECT_TRUE(Invalidated());
    // Selection observers hear of the change before the data pool connector's do, and both get the
    // new state as 1.
    EXPECT_EQ((std::vector<std::string>{"selection:1", "connector:1"}), kLog);
    // The counter is read after the commands have been run, and one click must have led to one
    // run.
    RunCommands();
    EXPECT_EQ(1, static_cast<CCountingCmd*>(spCommand.Get())->m_iRuns);

    kLog.clear();
    kCommanded.DoClick(5.0f, 5.0f);
    EXPECT_FALSE(kCommanded.IsSelected());
    EXPECT_EQ((std::vector<std::string>{"selection:0", "connector:0"}), kLog);

    // An unchanged selection tells nobody and invalidates nothing.
    kLog.clear();
    ForgetInvalidation();
    kCommanded.SetSelected(false);
    EXPECT_TRUE(kLog.empty());
    EXPECT_FALSE(Invalidated());

    // SetValue reaches the connector twice: the bool, then the given value.
    kCommanded.SetValue(CGUIValue(7));
    // Any number other than 0 would be expected to select; the value used is 7. The connector gets
    // 1 from the change of selection and then 7 as the value handed in.
    EXPECT_TRUE(kCommanded.IsSelected());
    EXPECT_EQ((std::vector<std::string>{"selection:1", "connector:1", "connector:7"}), kLog);
    kLog.clear();
    // The box is already selected, so the selection step stays silent and the connector hears just
    // the value that was given.
    EXPECT_TRUE(kCommanded.SetValue(CGUIValue(1)));
    EXPECT_EQ((std::vector<std::string>{"connector:1"}), kLog);
    // Undoes each registration made above, so no box refers to an observer, or the other way
    // round, when the locals are destroyed.
    kCommanded.RemoveSelectionObserver(&kSelection);
    kCommanded.GetDataPoolConnector()->RemoveObserver(&kConnector);
    kBox.RemoveSelectionObserver(&kSelection);
    kBox.GetDataPoolConnector()->RemoveObserver(&kConnector);
}

// Sets source and target apart in each checked value. Assignment leaves the target's label alone,
// whereas the copy constructor does bring the source's label along.
TEST_F(CheckBoxTest, CopiesTakeLayoutIconAndSelectionButNotLabelOrObservers)
{
    std::vector<std::string> kLog;
    CLogObserver kSelection(kLog, "selection");
    CGUICheckBox kSource(nullptr, 0.0f, 0.0f, 100.0f, 20.0f, true, eID);
    kSource.SetCheckBoxLayout(CGUIBaseCheckBox::LAYOUT_ICON_RIGHT);
    kSource.SetIconRect(CGUIRect(1, 2, 17, 18));
    kSource.SetLabel(Zt_String("Src"));
    kSource.SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    SetTenImages(kSource);

    CGUICheckBox kTarget(nullptr, 0.0f, 0.0f, 50.0f, 20.0f, false, eID);
    kTarget.SetLabel(Zt_String("Own"));
    kTarget.AddSelectionObserver(&kSelection);
    kTarget = kSource;
    EXPECT_TRUE(kTarget.IsSelected());
    // The assignment turned the target from not selected to selected, yet its selection observer
    // heard nothing. Code relying on the notification has to deal with assignment separately.
    EXPECT_TRUE(kLog.empty());
    EXPECT_EQ(CGUIBaseCheckBox::LAYOUT_ICON_RIGHT, kTarget.GetCheckBoxLayout());
    EXPECT_EQ(Rect(CGUIRect(1, 2, 17, 18)), Rect(kTarget.GetIconRect()));
    EXPECT_EQ("Own", R::Utf8(*kTarget.GetLabel()->GetText()));
    EXPECT_EQ(ImageResource_t(-53), kTarget.GetImage(true, CCheckImageSet::STATE_PRESSED));
    // The nine patch borders are not taken over, although the source has a top border other than
    // 0; the copy below behaves alike.
    EXPECT_EQ(0u, kTarget.GetNinePatch().GetTop());
    // Source and target now hold one request per image, and the copy below raises this to three.
    EXPECT_EQ((std::vector<unsigned int>(10, 2u)), Requests());

    CGUICheckBox kCopy(kSource);
    EXPECT_EQ("Src", R::Utf8(*kCopy.GetLabel()->GetText()));
    EXPECT_EQ(ImageResource_t(-60), kCopy.GetImage(false, CCheckImageSet::STATE_GRAYEDOUT));
    EXPECT_EQ(0u, kCopy.GetNinePatch().GetLeft());
    EXPECT_EQ((std::vector<unsigned int>(10, 3u)), Requests());
    kTarget.RemoveSelectionObserver(&kSelection);
}

// The image is chosen by pressed, highlighted, focused, grayed out, normal, within the five images
// for the current selection. Image buttons put grayed out before focused instead.
TEST_F(CheckBoxTest, ImageStatePrecedencePutsFocusBeforeGrayedOut)
{
    struct Case_t
    {
        bool bSelected, bPressed, bHighlighted, bGrayedOut, bFocussed;
        int iImage;
    };
    CGUICheckBox kBox(nullptr, 10.0f, 20.0f, 100.0f, 20.0f, false, eID);
    SetTenImages(kBox);
    kBox.SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    // The second row has everything on and yields pressed, -53. Grayed out together with focused
    // gives the focused image, -51 or -56, while grayed out alone gives -55 or -60.
    for (const Case_t& c :
         {Case_t{true, false, false, false, false, -54}, Case_t{true, true, true, true, true, -53},
          Case_t{true, false, true, false, true, -52}, Case_t{true, false, false, true, true, -51},
          Case_t{true, false, false, true, false, -55}, Case_t{false, false, false, false, false, -59},
          Case_t{false, true, false, false, false, -58}, Case_t{false, false, false, true, true, -56},
          Case_t{false, false, false, true, false, -60}})
    {
        kBox.SetSelected(c.bSelected);
        kBox.SetGrayedOut(c.bGrayedOut);
        Events().SetPressedObject(c.bPressed ? &kBox : nullptr, true);
        Events().SetHighlightedObject(c.bHighlighted ? &kBox : nullptr);
        if (c.bFocussed)
        {
            Events().SetFocussedObject(&kBox);
        }
        m_pkGfx->TakeJournal();
        EXPECT_TRUE(kBox.DoDraw());
        // The target is the 20 x 20 square at the left of the 100 x 20 box, moved by 10, 20,
        // followed by the borders and the alpha.
        EXPECT_EQ(std::vector<std::string>{R::Call(
                      "NinePatch", {static_cast<float>(c.iImage), 10, 20, 30, 40, 1, 2, 3, 4, 255})},
                  NinePatches())
            << c.iImage;
        // Focus and grayed out must not leak into the next row; pressed and highlighted are
        // written anew in each. The last row has neither, so the event handler no longer refers to
        // the box when it is destroyed.
        Events().FocusLost();
        kBox.SetGrayedOut(false);
    }
}

// Follows the counts of the ten images through first setting, repeated setting, partial
// replacement and destruction.
TEST_F(CheckBoxTest, SetImagesRequestsAllTenAndCountsEndWhereTheyStarted)
{
    {
        CGUICheckBox kBox(nullptr, 0.0f, 0.0f, 20.0f, 20.0f, false, eID);
        SetTenImages(kBox);
        EXPECT_EQ((std::vector<unsigned int>(10, 1u)), Requests());
        // Setting the same images twice must not add requests, so the old ones have to be given
        // back for the new ones taken.
        SetTenImages(kBox);
        EXPECT_EQ((std::vector<unsigned int>(10, 1u)), Requests());
        // Requests are counted per slot, not per image: -51 fills the first and the last slot and
        // is held twice. The slots set to 0 release their images.
        kBox.SetImages(ImageResource_t(-51), ImageResource_t(0), ImageResource_t(0), ImageResource_t(0),
                       ImageResource_t(0), ImageResource_t(0), ImageResource_t(0), ImageResource_t(0),
                       ImageResource_t(0), ImageResource_t(-51));
        EXPECT_EQ((std::vector<unsigned int>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Requests());
    }
    EXPECT_EQ((std::vector<unsigned int>(10, 0u)), Requests());
}

// The switch is read when a box is built. The first box therefore gets standard images, while the
// second, built after switching off, has 0 in the slot checked.
TEST_F(CheckBoxTest, StandardImagesFollowTheGlobalSwitch)
{
    Properties().SetGlobalBoolProperty(GlobalProperty_t(-1), true);
    CGUICheckBox kBox(nullptr, 0.0f, 0.0f, 20.0f, 20.0f, false, eID);
    EXPECT_EQ(ImageResource_t(-5), kBox.GetImage(true, CCheckImageSet::STATE_FOCUSSED));
    EXPECT_EQ(ImageResource_t(-2), kBox.GetImage(true, CCheckImageSet::STATE_NORMAL));
    EXPECT_EQ(ImageResource_t(-6), kBox.GetImage(false, CCheckImageSet::STATE_GRAYEDOUT));
    EXPECT_EQ(ImageResource_t(-9), kBox.GetImage(false, CCheckImageSet::STATE_HIGHLIGHTED));
    Properties().SetGlobalBoolProperty(GlobalProperty_t(-1), false);
    CGUICheckBox kPlain;
    EXPECT_EQ(ImageResource_t(0), kPlain.GetImage(true, CCheckImageSet::STATE_FOCUSSED));
}

// Sends both check box classes through XML and binary, and checks that the class itself survives
// as well as the values.
TEST_F(CheckBoxTest, RoundTripsInXMLAndBinary)
{
    for (bool bBinary : {false, true})
    {
        CGUICheckBox kBox(nullptr, 5.0f, 6.0f, 100.0f, 30.0f, true, eID);
        kBox.SetLabel(Zt_String("Box"));
        kBox.SetCheckBoxLayout(CGUIBaseCheckBox::LAYOUT_ICON_LEFT);
        // Nothing is drawn before writing, so this rectangle is stored as given; calculating the
        // layout could replace it.
        kBox.SetIconRect(CGUIRect(0, 0, 16, 16));
        kBox.SetNinePatch(CGUINinePatch(1, 2, 3, 4));
        SetTenImages(kBox);
        {
            std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(kBox, bBinary);
            CGUICheckBox* pkRead = dynamic_cast<CGUICheckBox*>(pkLoaded.get());
            ASSERT_NE(nullptr, pkRead) << bBinary;
            EXPECT_TRUE(pkRead->IsSelected());
            EXPECT_EQ(CGUIBaseCheckBox::LAYOUT_ICON_LEFT, pkRead->GetCheckBoxLayout());
            EXPECT_EQ(Rect(CGUIRect(0, 0, 16, 16)), Rect(pkRead->GetIconRect()));
            EXPECT_EQ("Box", R::Utf8(*pkRead->GetLabel()->GetText()));
            EXPECT_EQ(4u, pkRead->GetNinePatch().GetRight());
            // The five states are numbered 0 to 4, so the loop compares all ten slots of the
            // original with those of the loaded box.
            for (int i = 0; i < 5; ++i)
            {
                const auto eState = CCheckImageSet::State_t(i);
                EXPECT_EQ(kBox.GetImage(true, eState), pkRead->GetImage(true, eState)) << i;
                EXPECT_EQ(kBox.GetImage(false, eState), pkRead->GetImage(false, eState)) << i;
            }
            // Both boxes hold the images inside this block. After it the loaded one is gone and
            // the count must fall back to one.
            EXPECT_EQ((std::vector<unsigned int>(10, 2u)), Requests());
        }
        EXPECT_EQ((std::vector<unsigned int>(10, 1u)), Requests());

        CGUIBaseCheckBox kBase(nullptr, 5.0f, 6.0f, 40.0f, 20.0f, true, eID);
        kBase.SetCheckBoxLayout(CGUIBaseCheckBox::LAYOUT_WHOLE);
        std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(kBase, bBinary);
        CGUIBaseCheckBox* pkRead = dynamic_cast<CGUIBaseCheckBox*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        // A base box must not come back as the image version, so the cast to the derived class has
        // to fail.
        EXPECT_EQ(nullptr, dynamic_cast<CGUICheckBox*>(pkRead));
        EXPECT_TRUE(pkRead->IsSelected());
        EXPECT_EQ(CGUIBaseCheckBox::LAYOUT_WHOLE, pkRead->GetCheckBoxLayout());
    }
}

// Puts together a version 1 stream by hand, reusing just the object part of a freshly written box,
// since its layout is the same in both.
TEST_F(CheckBoxTest, OldStreamsReadTheirOwnOrder)
{
    // Version 1 image box: old tag order, then a version-1 base box (selection,
    // then the object only).
    CGUIBaseCheckBox kSample(nullptr, 5.0f, 6.0f, 40.0f, 20.0f, false, eID);
    const std::string kXML = WriteXML(kSample);
    // Searches backwards from the object's tag to the nearest version tag, because the object's
    // block starts with its version. The block ends where the command's part begins.
    const std::string::size_type uiObject = kXML.rfind("<ClassVersion>", kXML.find("<GUIObject>"));
    const std::string::size_type uiObjectEnd = kXML.find("<GUICommand>");
    ASSERT_NE(std::string::npos, uiObjectEnd) << kXML;
    // The object block as written inside the base button.
    const std::string kObject = kXML.substr(uiObject, uiObjectEnd - uiObject);
    std::string kOld = "<ClassVersion>1</ClassVersion>";
    // The order is that of the arguments of SetImages, selected images first. The loop numbers
    // them -51 to -60, so a tag read into the wrong slot gives a wrong ID.
    const char* apcTags[10] = {"SelectedImageIDFocussed",       "SelectedImageIDHighlighted",
                               "SelectedImageIDPressed",        "SelectedImageIDNormal",
                               "SelectedImageIDGrayedOut",      "NotSelectedImageIDFocussed",
                               "NotSelectedImageIDHighlighted", "NotSelectedImageIDPressed",
                               "NotSelectedImageIDNormal",      "NotSelectedImageIDGrayedOut"};
    for (int i = 0; i < 10; ++i)
    {
        kOld += "<" + std::string(apcTags[i]) + ">" + std::to_string(-51 - i) + "</" + apcTags[i] + ">";
    }
    // The base box follows with a version of its own, then the selection and the object. There is
    // no base button part in between, hence no label is expected below.
    kOld += "<ClassVersion>1</ClassVersion><Selected>true</Selected>" + kObject;
    {
        CGUICheckBox kBox;
        ReadOld(kBox, kOld);
        EXPECT_TRUE(kBox.IsSelected());
        EXPECT_EQ(ImageResource_t(-51), kBox.GetImage(true, CCheckImageSet::STATE_FOCUSSED));
        EXPECT_EQ(ImageResource_t(-54), kBox.GetImage(true, CCheckImageSet::STATE_NORMAL));
        EXPECT_EQ(ImageResource_t(-55), kBox.GetImage(true, CCheckImageSet::STATE_GRAYEDOUT));
        EXPECT_EQ(ImageResource_t(-56), kBox.GetImage(false, CCheckImageSet::STATE_FOCUSSED));
        EXPECT_EQ(ImageResource_t(-59), kBox.GetImage(false, CCheckImageSet::STATE_NORMAL));
        EXPECT_EQ(nullptr, kBox.GetLabel());
        // The width comes from the sample's object block at the very end, so it shows that the
        // reader was still in step there.
        EXPECT_EQ(40.0f, kBox.GetWidth());
        // Reading an old stream must request the images too, one per slot, so that destroying the
        // box brings the counts back to 0.
        EXPECT_EQ((std::vector<unsigned int>(10, 1u)), Requests());
    }
    EXPECT_EQ((std::vector<unsigned int>(10, 0u)), Requests());
}
