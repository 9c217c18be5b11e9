/*
 * Checks the example behaviour, command, control, layouter and text type, both when used directly
 * and when made or loaded by class ID. The fixture builds a 400 by 300 root over a graphics
 * wrapper that journals its drawing calls, and adds the application factory to the factory
 * manager. Write turns an object into XML text and Read runs a loader over such text, so the
 * stream tests can compare what comes back, or edit the text first to imitate an older class
 * version.
 */
#include "RuntimeTestSupport.h"

#include "support/RecordingGfxWrap.h"

#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "dynamics/layouters/CGUILayouterAnchor.h"
#include "runtime/CustomExtensionFactory.h"
#include "runtime/ExampleBehaviour.h"
#include "runtime/ExampleCommand.h"
#include "runtime/ExampleControl.h"
#include "runtime/ExampleLayouter.h"
#include "runtime/ExampleTextType.h"
#include "zt/Zt_MemoryFile.h"

#include <memory>

using namespace runtimetest;

namespace
{
// A root over a recording graphics wrapper, with the application factory.
class ExampleTest : public ::testing::Test
{
protected:
    // The order matters: the wrapper exists before the root, and the factory manager must be
    // created before Manager() can hand it out to take the user factory. The tests reach the same
    // factory instance directly, too.
    void SetUp() override
    {
        m_pkGfx = new RecordingGfxWrap();
        m_pkGfx->m_uiWidth = 400;
        m_pkGfx->m_uiHeight = 300;
        m_pkRoot = new CGUI(0, 0, 400, 300, ObjectHandle_t(0));
        CGUIFactoryManager::CreateInstance();
        Manager().AddUserFactory(&CustomExtensionFactory::GetInstance(), false);
    }
    // Undoes SetUp backwards, with the wrapper last because the root was built on top of it. Tests
    // do not delete objects they gave a parent under the root.
    void TearDown() override
    {
        CGUIFactoryManager::DeleteInstance();
        delete m_pkRoot;
        CGfxWrap::DeleteInstance();
    }

    static CGUIFactoryManager& Manager() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }

    // What the object writes of itself, with its class ID.
    template <class Object_t> static std::string Write(Object_t& rkObject)
    {
        // The buffer has a fixed size of 8192 bytes, so an object written here has to fit into
        // that as XML.
        std::vector<unsigned char> kBuffer(8192);
        Zt_MemoryFile kFile(kBuffer.data(), static_cast<unsigned int>(kBuffer.size()), 2);
        CGUIStreamWriterXML kWriter;
        // WriteToStream is not handed the writer; it finds it through shared state. The writer
        // must therefore exist and have its file before the object writes.
        kWriter.SetStreamingFile(&kFile);
        rkObject.WriteToStream(true);
        // The position after writing is the length of the text, which cuts off the unused zero
        // bytes of the buffer.
        return std::string(kBuffer.begin(), kBuffer.begin() + kFile.GetPosition());
    }

    // Reads one object of the kind from the text through the factory manager.
    template <class Load_t> static auto Read(const std::string& kText, Load_t kLoad)
    {
        // The bytes and the file over them stay in scope until the load has returned.
        std::vector<unsigned char> kBytes(kText.begin(), kText.end());
        Zt_MemoryFile kFile(kBytes.data(), static_cast<unsigned int>(kBytes.size()), 1);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kFile);
        // The loader takes no arguments and reaches the reader through shared state, like the
        // writer above. The result may be a raw pointer, a shared pointer or a plain value, hence
        // the deduced type.
        auto kResult = kLoad();
        // The reader lets go of the file before both are destroyed at the end of the function.
        kReader.ResetStreamingFile();
        return kResult;
    }

    RecordingGfxWrap* m_pkGfx = nullptr;
    CGUI* m_pkRoot = nullptr;
};

// Replaces only the first occurrence. That matters for version tags, because nested parts of a
// stream write version tags of their own. If the text is not found, the test fails but goes on
// with the unchanged string.
std::string Replace(std::string kText, const std::string& kFrom, const std::string& kTo)
{
    const size_t uiAt = kText.find(kFrom);
    EXPECT_NE(uiAt, std::string::npos) << kFrom;
    if (uiAt != std::string::npos)
    {
        kText.replace(uiAt, kFrom.size(), kTo);
    }
    return kText;
}
} // namespace

// Asks the application factory itself, not the factory manager, and checks the defaults of each
// new object. A dynamic_cast of null gives null, so one assertion catches both a missing object
// and one of the wrong class.
TEST_F(ExampleTest, EveryClassIsRegisteredAndMadeByItsID)
{
    EXPECT_TRUE(ExampleBehaviour::ms_bInitialized);
    EXPECT_TRUE(ExampleCommand::ms_bInitialized);
    EXPECT_TRUE(ExampleControl::ms_bInitialized);
    EXPECT_TRUE(ExampleLayouter::ms_bInitialized);
    CustomExtensionFactory& rkFactory = CustomExtensionFactory::GetInstance();

    std::unique_ptr<CGUIObject> pkObject(rkFactory.CreateControl(ControlClassID_t(CTL_EXAMPLE_UID)));
    ExampleControl* pkControl = dynamic_cast<ExampleControl*>(pkObject.get());
    ASSERT_NE(pkControl, nullptr);
    EXPECT_EQ(pkControl->GetParent(), nullptr);
    EXPECT_EQ(pkControl->GetWidth(), 100.0f);
    EXPECT_EQ(pkControl->GetHeight(), 100.0f);
    // Colours are packed as alpha, red, green, blue: the default is an opaque red inside with an
    // opaque green border.
    EXPECT_EQ(pkControl->GetInnerColor(), 0xFFFF0000u);
    EXPECT_EQ(pkControl->GetBorderColor(), 0xFF00FF00u);
    EXPECT_EQ(pkControl->GetBorderWidth(), 1.0f);

    std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(
        rkFactory.CreateBehaviour(BehaviourClassID_t(BHV_EXAMPLE_UID)));
    ASSERT_NE(dynamic_cast<ExampleBehaviour*>(pkBehaviour.get()), nullptr);
    EXPECT_EQ(static_cast<ExampleBehaviour*>(pkBehaviour.get())->GetDragAction(),
              ExampleBehaviour::DRAG_MOVE);

    std::unique_ptr<CGUICommand> pkCommand(rkFactory.CreateCommand(CommandClassID_t(CMD_EXAMPLE_UID)));
    ExampleCommand* pkExampleCommand = dynamic_cast<ExampleCommand*>(pkCommand.get());
    ASSERT_NE(pkExampleCommand, nullptr);
    EXPECT_EQ(pkExampleCommand->GetTarget(), ObjectHandle_t(0));
    // A command that has not run yet already counts as finished.
    EXPECT_TRUE(pkExampleCommand->IsFinished());

    std::unique_ptr<CGUILayouter> pkLayouter(rkFactory.CreateLayouter(LayouterClassID_t(LYT_EXAMPLE_UID)));
    ExampleLayouter* pkExampleLayouter = dynamic_cast<ExampleLayouter*>(pkLayouter.get());
    ASSERT_NE(pkExampleLayouter, nullptr);
    EXPECT_FALSE(pkExampleLayouter->IsCenteringHorizontally());

    EXPECT_TRUE(ExampleTextType::ms_bInitialized);
    std::unique_ptr<CGUIText> pkText(rkFactory.CreateText(TextTypeID_t(TEXTTYPE_EXAMPLE_UID)));
    ASSERT_NE(dynamic_cast<ExampleTextType*>(pkText.get()), nullptr);
    EXPECT_EQ(pkText->GetOwner(), nullptr);
    EXPECT_TRUE(pkText->IsSingleLine());
    ASSERT_NE(pkText->GetText(), nullptr);
    EXPECT_EQ(ToStd(*pkText->GetText()), "sample text");

    // IDs that no class of the factory has, IDs of another kind and built-in IDs give nothing.
    const int iNoClassID = 12345;
    EXPECT_EQ(rkFactory.CreateControl(ControlClassID_t(BHV_EXAMPLE_UID)), nullptr);
    EXPECT_EQ(rkFactory.CreateBehaviour(BehaviourClassID_t(iNoClassID)), nullptr);
    EXPECT_EQ(rkFactory.CreateCommand(CommandClassID_t(0)), nullptr);
    EXPECT_EQ(rkFactory.CreateLayouter(LayouterClassID_t(CGUILayouterAnchor::LAYOUTER_CLASS_ID)), nullptr);
    // The neighbouring number is tried to show that an ID must match exactly.
    EXPECT_EQ(rkFactory.CreateText(TextTypeID_t(TEXTTYPE_EXAMPLE_UID + 1)), nullptr);
    EXPECT_EQ(rkFactory.CreateAnimation(AnimationType_t(iNoClassID)), nullptr);
}

// A second registration under a taken ID is accepted and returns true, yet creation keeps using
// the first one. The object IDs 1 and 2 tell which maker ran.
TEST_F(ExampleTest, FirstRegistrationOfAnIDWins)
{
    struct Make
    {
        static CGUIObject* First() { return new CGUIObject(nullptr, 1, 0, 5, 5, ObjectHandle_t(1)); }
        static CGUIObject* Second() { return new CGUIObject(nullptr, 2, 0, 5, 5, ObjectHandle_t(2)); }
    };
    // An ID that no class has yet.
    const ControlClassID_t eID = ControlClassID_t(0x7E57AB1E);
    CustomExtensionFactory& rkFactory = CustomExtensionFactory::GetInstance();
    ASSERT_TRUE(rkFactory.RegisterControl(ControlDescriptor{eID, "First", &Make::First}));
    ASSERT_TRUE(rkFactory.RegisterControl(ControlDescriptor{eID, "Second", &Make::Second}));
    // The object is made while both entries exist, and the checks on it wait until after the
    // clean-up, so a failing assertion cannot leave the entries behind.
    std::unique_ptr<CGUIObject> pkObject(rkFactory.CreateControl(eID));
    // Left behind, they would be named as a taken ID by every later root.
    rkFactory.UnregisterControl(eID);
    rkFactory.UnregisterControl(eID);
    ASSERT_NE(pkObject, nullptr);
    EXPECT_EQ(pkObject->GetObjectID(), ObjectHandle_t(1));
}

// The first two arguments of DoDrag are the distances moved. They are added to the position or to
// the size, depending on the drag action.
TEST_F(ExampleTest, BehaviourMovesOrResizesOnDrag)
{
    CGUIObject* pkObject = new CGUIObject(m_pkRoot, 5, 6, 10, 10, ObjectHandle_t(9));
    ExampleBehaviour* pkBehaviour = new ExampleBehaviour(ExampleBehaviour::DRAG_MOVE, nullptr);
    // The behaviour was built with a null object; this call is what links the two.
    pkObject->SetBehaviour(pkBehaviour);
    ASSERT_EQ(pkBehaviour->GetAssociatedObject(), pkObject);

    // From (5, 6) the drag by (3, -4) leads to (8, 2).
    EXPECT_TRUE(pkBehaviour->DoDrag(3, -4, 100, 100));
    EXPECT_EQ(pkObject->GetRelXPos(), 8.0f);
    EXPECT_EQ(pkObject->GetRelYPos(), 2.0f);

    pkBehaviour->SetDragAction(ExampleBehaviour::DRAG_RESIZE);
    // Each axis is judged by itself. The width would become 10 - 20 = -10, so it stays 10, while
    // the height still grows to 10 + 5 = 15. The position is left alone.
    EXPECT_TRUE(pkBehaviour->DoDrag(-20, 5, 0, 0));
    EXPECT_EQ(pkObject->GetWidth(), 10.0f);
    EXPECT_EQ(pkObject->GetHeight(), 15.0f);
    EXPECT_EQ(pkObject->GetRelXPos(), 8.0f);

    // An action value the behaviour does not know changes nothing and reports the drag as not
    // handled.
    pkBehaviour->SetDragAction(static_cast<ExampleBehaviour::DragAction>(7));
    EXPECT_FALSE(pkBehaviour->DoDrag(1, 1, 0, 0));
    EXPECT_EQ(pkObject->GetWidth(), 10.0f);

    // The same answer comes from a behaviour that has no object to move.
    ExampleBehaviour kLoose(ExampleBehaviour::DRAG_MOVE, nullptr);
    EXPECT_FALSE(kLoose.DoDrag(1, 1, 0, 0));
}

// The step applies to every side: the size changes by twice the step and the position moves back
// by one step, which keeps the centre in place. The command finds its target by object ID when it
// runs.
TEST_F(ExampleTest, CommandGrowsOrShrinksAroundTheCentre)
{
    CGUIObject* pkObject = new CGUIObject(m_pkRoot, 20, 30, 10, 10, ObjectHandle_t(5));
    pkObject->SetInvisible(true);

    // 10 - 2 * 6 = -2 would be a negative size, so the command leaves both size and position
    // untouched instead of clamping to zero.
    ExampleCommand kShrinkTooFar(ObjectHandle_t(5), -6.0f);
    kShrinkTooFar.Do();
    EXPECT_EQ(pkObject->GetWidth(), 10.0f);
    EXPECT_EQ(pkObject->GetRelXPos(), 20.0f);

    // Invisible objects are found too.
    ExampleCommand kShrink(ObjectHandle_t(5), -5.0f);
    kShrink.Do();
    EXPECT_EQ(pkObject->GetWidth(), 0.0f);
    EXPECT_EQ(pkObject->GetHeight(), 0.0f);
    EXPECT_EQ(pkObject->GetRelXPos(), 25.0f);
    EXPECT_EQ(pkObject->GetRelYPos(), 35.0f);

    // Growing from nothing gives 2 * 3 = 6 for the width, and x becomes 25 - 3 = 22.
    ExampleCommand kGrow(ObjectHandle_t(5), 3.0f);
    kGrow.Do();
    EXPECT_EQ(pkObject->GetWidth(), 6.0f);
    EXPECT_EQ(pkObject->GetRelXPos(), 22.0f);

    // Three commands without effect: target ID 0, a step of zero and an ID that no object here
    // has. The last two checks on the object would show any change they made.
    for (ExampleCommand* pkNothing :
         {new ExampleCommand(ObjectHandle_t(0), 3.0f), new ExampleCommand(ObjectHandle_t(5), 0.0f),
          new ExampleCommand(ObjectHandle_t(77), 3.0f)})
    {
        pkNothing->Do();
        delete pkNothing;
    }
    EXPECT_EQ(pkObject->GetWidth(), 6.0f);
    EXPECT_EQ(pkObject->GetRelYPos(), 32.0f);
    EXPECT_TRUE(kGrow.IsFinished());
}

// Calls DoDraw directly and compares the journal of drawing calls, so both the order and the
// coordinates count.
TEST_F(ExampleTest, ControlFillsBorderThenInside)
{
    ExampleControl* pkControl =
        new ExampleControl(m_pkRoot, 10, 20, 30, 40, 0xFF0000FF, 0x80FFFF00, 2.0f, ObjectHandle_t(1));
    // Layout and a full redraw come first, and their journal is thrown away, so that what follows
    // holds only the calls of the DoDraw under test.
    m_pkRoot->RefreshLayout(CGUILayouter::ALL);
    m_pkGfx->RedrawGUI();
    m_pkGfx->TakeJournal();
    EXPECT_TRUE(pkControl->DoDraw());
    // Rectangles are given as left, top, right, bottom: 10 + 30 = 40 and 20 + 40 = 60. The border
    // colour fills the whole area first, then the inside is drawn over it, 2 further in on each
    // side. 0x80FFFF00 arrives as red 255, green 255, blue 0, alpha 128.
    EXPECT_EQ(m_pkGfx->TakeJournal(),
              (std::vector<std::string>{"Color(255, 255, 0, 128)", "FilledRect(10, 20, 40, 60)",
                                        "Color(0, 0, 255, 255)", "FilledRect(12, 22, 38, 58)"}));

    // Without a border the first fill is skipped altogether, and the inside covers the full
    // rectangle.
    pkControl->SetBorderWidth(0.0f);
    EXPECT_TRUE(pkControl->DoDraw());
    EXPECT_EQ(m_pkGfx->TakeJournal(),
              (std::vector<std::string>{"Color(0, 0, 255, 255)", "FilledRect(10, 20, 40, 60)"}));

    // A border wider than half the control leaves nothing inside.
    pkControl->SetBorderWidth(15.0f);
    EXPECT_TRUE(pkControl->DoDraw());
    EXPECT_EQ(m_pkGfx->TakeJournal(),
              (std::vector<std::string>{"Color(255, 255, 0, 128)", "FilledRect(10, 20, 40, 60)"}));
}

// Centring sets the position to half the space left over in the parent, separately for each axis
// that is switched on.
TEST_F(ExampleTest, LayouterCentresInTheParentAndFollowsItsSize)
{
    CGUICompositeObject* pkParent = new CGUICompositeObject(m_pkRoot, 0, 0, 200, 100, ObjectHandle_t(1));
    CGUIObject* pkObject = new CGUIObject(pkParent, 3, 4, 50, 20, ObjectHandle_t(2));
    ExampleLayouter* pkLayouter = new ExampleLayouter(true, true, nullptr);
    EXPECT_TRUE(pkLayouter->IsDependentOnParentSize());
    // The layouter was built without an object, so it has to be attached before DoLayout has
    // anything to place.
    pkObject->SetLayouter(pkLayouter);
    // (200 - 50) / 2 = 75 and (100 - 20) / 2 = 40. Both axes are placed although only WIDTH is
    // passed.
    pkLayouter->DoLayout(CGUILayouter::WIDTH);
    EXPECT_EQ(pkObject->GetRelXPos(), 75.0f);
    EXPECT_EQ(pkObject->GetRelYPos(), 40.0f);

    pkParent->SetWidth(300);
    // The refresh is started on the parent and reaches the child's layouter, which moves the child
    // to (300 - 50) / 2 = 125.
    pkParent->RefreshLayout(CGUILayouter::ALL);
    EXPECT_EQ(pkObject->GetRelXPos(), 125.0f);

    CGUIObject* pkOther = new CGUIObject(pkParent, 3, 4, 50, 20, ObjectHandle_t(3));
    // With vertical centring off, y keeps the 4 it was created with.
    ExampleLayouter* pkHorizontal = new ExampleLayouter(true, false, nullptr);
    pkOther->SetLayouter(pkHorizontal);
    pkHorizontal->DoLayout(CGUILayouter::ALL);
    EXPECT_EQ(pkOther->GetRelXPos(), 125.0f);
    EXPECT_EQ(pkOther->GetRelYPos(), 4.0f);

    // Without a parent there is no space to centre in, so the object keeps its position.
    CGUIObject kOrphan(nullptr, 1, 2, 10, 10, ObjectHandle_t(4));
    ExampleLayouter* pkOrphanLayouter = new ExampleLayouter(true, true, nullptr);
    kOrphan.SetLayouter(pkOrphanLayouter);
    pkOrphanLayouter->DoLayout(CGUILayouter::ALL);
    EXPECT_EQ(kOrphan.GetRelXPos(), 1.0f);
    EXPECT_EQ(kOrphan.GetRelYPos(), 2.0f);
}

// Writes each object and loads it back through the factory manager, which has to pick the class
// from the ID in the stream.
TEST_F(ExampleTest, BehaviourLayouterAndCommandStreamThroughTheFactory)
{
    // DRAG_RESIZE is not the default of a factory-made behaviour, so finding it again proves that
    // the attribute was really read.
    ExampleBehaviour kBehaviour(ExampleBehaviour::DRAG_RESIZE, nullptr);
    const std::string kBehaviourText = Write(kBehaviour);
    EXPECT_NE(kBehaviourText.find("<ClassVersion>2</ClassVersion>"), std::string::npos);
    std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(
        Read(kBehaviourText, [] { return Manager().LoadBehaviourFromStream(); }));
    ASSERT_NE(dynamic_cast<ExampleBehaviour*>(pkBehaviour.get()), nullptr);
    EXPECT_EQ(static_cast<ExampleBehaviour*>(pkBehaviour.get())->GetDragAction(),
              ExampleBehaviour::DRAG_RESIZE);
    // Version 1 reads the same attribute.
    std::unique_ptr<CGUIBehaviourDecorator> pkOld(
        Read(Replace(kBehaviourText, "<ClassVersion>2<", "<ClassVersion>1<"),
             [] { return Manager().LoadBehaviourFromStream(); }));
    ASSERT_NE(dynamic_cast<ExampleBehaviour*>(pkOld.get()), nullptr);

    // The two flags differ, so a reader that swapped them would be noticed.
    ExampleLayouter kLayouter(false, true, nullptr);
    std::unique_ptr<CGUILayouter> pkLayouter(
        Read(Write(kLayouter), [] { return Manager().LoadLayouterFromStream(); }));
    ExampleLayouter* pkExample = dynamic_cast<ExampleLayouter*>(pkLayouter.get());
    ASSERT_NE(pkExample, nullptr);
    EXPECT_FALSE(pkExample->IsCenteringHorizontally());
    EXPECT_TRUE(pkExample->IsCenteringVertically());

    ExampleCommand kCommand(ObjectHandle_t(31), -2.5f);
    // Commands are loaded into a shared pointer, unlike the raw pointers taken over by unique_ptr
    // above.
    NSmartPtr::SharedPtr<CGUICommand> spCommand =
        Read(Write(kCommand), [] { return Manager().LoadCommandFromStream(); });
    ExampleCommand* pkCommand = dynamic_cast<ExampleCommand*>(spCommand.Get());
    ASSERT_NE(pkCommand, nullptr);
    EXPECT_EQ(pkCommand->GetTarget(), ObjectHandle_t(31));
    EXPECT_EQ(pkCommand->GetStepSize(), -2.5f);
}

// Only the current version can be written, so the two older streams are made by editing its text.
// All three must give an equal control.
TEST_F(ExampleTest, ControlReadsAllThreeStreamVersions)
{
    ExampleControl kControl(nullptr, 1, 2, 30, 40, 0xFF112233, 0xFF445566, 3.0f, ObjectHandle_t(8));
    const std::string kCurrent = Write(kControl);
    auto Load = [](const std::string& kText)
    { return std::unique_ptr<CGUIObject>(Read(kText, [] { return Manager().LoadDialogFromStream(); })); };

    // Version 2 is the same layout with the colours as plain literals.
    for (const std::string& kText : {kCurrent, Replace(kCurrent, "<ClassVersion>3<", "<ClassVersion>2<")})
    {
        std::unique_ptr<CGUIObject> pkObject = Load(kText);
        ExampleControl* pkRead = dynamic_cast<ExampleControl*>(pkObject.get());
        ASSERT_NE(pkRead, nullptr);
        EXPECT_EQ(pkRead->GetInnerColor(), 0xFF112233u);
        EXPECT_EQ(pkRead->GetBorderColor(), 0xFF445566u);
        EXPECT_EQ(pkRead->GetBorderWidth(), 3.0f);
        EXPECT_EQ(pkRead->GetObjectID(), ObjectHandle_t(8));
        EXPECT_EQ(pkRead->GetHeight(), 40.0f);
    }

    // Version 1: the three attributes first, then the object part, no inner tags.
    const std::string kVersionTag = "<ClassVersion>3</ClassVersion>\n";
    // Cuts the text into pieces: the head up to the version tag, the object part from uiObject to
    // uiInner, and the attributes between the inner tags.
    const size_t uiObject = kCurrent.find(kVersionTag) + kVersionTag.size();
    const size_t uiInner = kCurrent.find("<ExampleControl>\n", uiObject);
    const size_t uiInnerEnd = kCurrent.find("</ExampleControl>\n", uiInner);
    // One check covers both inner tags: if the opening one is missing, the search for the closing
    // one starts at npos and finds nothing either.
    ASSERT_NE(uiInnerEnd, std::string::npos);
    // 17 is the length of the opening tag with its line break; the closing tag is one longer
    // because of its slash, hence the 18 below.
    const std::string kAttributes = kCurrent.substr(uiInner + 17, uiInnerEnd - (uiInner + 17));
    // Puts the pieces together in the old order: head, version 1, attributes, object part, then
    // whatever followed the closing tag.
    const std::string kVersion1 =
        kCurrent.substr(0, uiObject - kVersionTag.size()) + "<ClassVersion>1</ClassVersion>\n" + kAttributes +
        kCurrent.substr(uiObject, uiInner - uiObject) + kCurrent.substr(uiInnerEnd + 18);
    std::unique_ptr<CGUIObject> pkObject = Load(kVersion1);
    ExampleControl* pkRead = dynamic_cast<ExampleControl*>(pkObject.get());
    ASSERT_NE(pkRead, nullptr);
    EXPECT_EQ(pkRead->GetInnerColor(), 0xFF112233u);
    EXPECT_EQ(pkRead->GetBorderWidth(), 3.0f);
    EXPECT_EQ(pkRead->GetObjectID(), ObjectHandle_t(8));
}

// A colour can be bound to a global property instead of holding a literal. The stream must keep
// that binding, not just the colour it currently gives.
TEST_F(ExampleTest, ControlKeepsAPropertyColourBoundThroughTheStream)
{
    ExampleControl kControl(nullptr, 0, 0, 10, 10, 0xFF000000, 0xFF000000, 1.0f, ObjectHandle_t(0));
    kControl.SetInnerColor(GlobalProperty_t(-11));
    std::unique_ptr<CGUIObject> pkObject(
        Read(Write(kControl), [] { return Manager().LoadDialogFromStream(); }));
    ExampleControl* pkRead = dynamic_cast<ExampleControl*>(pkObject.get());
    ASSERT_NE(pkRead, nullptr);
    // The property number is kept as unsigned, so -11 is compared as 4294967285 with a 32-bit int.
    EXPECT_EQ(pkRead->GetColorProperty(ExampleControl::INDEX_INNERCOLOR),
              ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-11)));
    EXPECT_EQ(pkRead->GetInnerColor(), kControl.GetInnerColor());
}

// The source is deliberately set to blue, top and left, with a box of 7 by 8. Reading keeps the
// string but then overrides colour and alignment, and with an owner the size as well.
TEST_F(ExampleTest, TextTypeEndsRedAndCentredInItsOwnerWhateverTheStreamSays)
{
    // Declared before the text that points to it, so it is destroyed after that text.
    CGUICompositeObject kOwner(nullptr, 0, 0, 120, 40, ObjectHandle_t(5));
    ExampleTextType kSource(nullptr, 3.0f, 4.0f, Zt_String("hello"));
    kSource.SetTextColorStandard(0xFF0000FFu);
    kSource.SetAligned(CGUIText::ALIGNED_TOP, CGUIText::ALIGNED_LEFT);
    kSource.SetTextWidth(7.0f);
    kSource.SetTextHeight(8.0f);
    const std::string kText = Write(kSource);
    // Its own version, then the text part with its own.
    EXPECT_NE(kText.find("<TextTypeID>322428589</TextTypeID>"), std::string::npos) << kText;
    EXPECT_NE(kText.find("<ClassVersion>1</ClassVersion>\n<ClassVersion>"), std::string::npos) << kText;
    // The stream really says left, so the centring seen below is applied when reading and not when
    // writing.
    EXPECT_NE(kText.find("<HorizontalAlignment>0</HorizontalAlignment>"), std::string::npos);

    // Through the factory: no owner, so the stream's box stays.
    std::unique_ptr<CGUIText> pkRead(Read(kText, [] { return Manager().LoadTextFromStream(); }));
    ASSERT_NE(dynamic_cast<ExampleTextType*>(pkRead.get()), nullptr);
    EXPECT_EQ(pkRead->GetTextColorStandard(), 0xFFFF0000u);
    EXPECT_EQ(pkRead->GetAlignedHorizontal(), CGUIText::ALIGNED_HCENTER);
    EXPECT_EQ(pkRead->GetAlignedVertical(), CGUIText::ALIGNED_VCENTER);
    EXPECT_EQ(ToStd(*pkRead->GetText()), "hello");
    EXPECT_EQ(pkRead->GetRelXPos(), 3.0f);
    EXPECT_EQ(pkRead->GetTextWidth(), 7.0f);

    // With an owner the text takes the owner's size.
    ExampleTextType kOwned(&kOwner, 0.0f, 0.0f, Zt_String());
    // ReadFromStream is called on an existing object here, so the text starts at the class
    // version; the type ID before it serves the factory's choice of class.
    const std::string kBody = kText.substr(kText.find("<ClassVersion>"));
    // Read stores and returns the loader's result, so the lambda has to return something although
    // the value is not used.
    Read(kBody,
         [&kOwned]
         {
             kOwned.ReadFromStream();
             return true;
         });
    // The owner's 120 by 40 replaces the 7 by 8 from the stream.
    EXPECT_EQ(kOwned.GetTextWidth(), 120.0f);
    EXPECT_EQ(kOwned.GetTextHeight(), 40.0f);
    EXPECT_EQ(kOwned.GetTextColorStandard(), 0xFFFF0000u);
    EXPECT_EQ(kOwned.GetAlignedHorizontal(), CGUIText::ALIGNED_HCENTER);
    EXPECT_EQ(ToStd(*kOwned.GetText()), "hello");
}
