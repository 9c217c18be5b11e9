/*
 * Checks how a message box builds itself, moves, closes, holds the focus and survives streaming. A
 * modal box spreads over its parent and keeps a dimming rectangle as child 0 and the visible box
 * as child 1; a plain one is the visible box itself. In both forms background, OK button and text
 * field are children 0, 1 and 2 of the visible box, and the tests reach the parts by these
 * indices. Input is sent straight to the Do... methods or clicked in screen coordinates, which
 * include the panel's origin (100, 50).
 */
#include "ContainerTestSupport.h"

#include "controls/buttons/CGUIBaseButton.h"
#include "controls/containers/CGUIBaseMessageBox.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/text/CGUIBaseTextField.h"

using namespace containertest;

namespace
{
// A panel of 480 x 272 at (100, 50) on the root, with a focusable sibling
// object for the message box to compete with.
class MessageBoxTest : public RootedContainerTest
{
protected:
    // The base set-up has to run first, because the panel is hung under m_pkRoot.
    void SetUp() override
    {
        RootedContainerTest::SetUp();
        m_pkPanel = new CGUICompositeObject(m_pkRoot, 100.0f, 50.0f, 480.0f, 272.0f, ObjectHandle_t(1));
        m_pkOther = new CGUIObject(m_pkPanel, 0.0f, 0.0f, 20.0f, 20.0f, ObjectHandle_t(2));
        Sync();
    }
    // The rectangle passed here ends up on the inner box, while the message box itself takes the
    // panel's full 480 x 272. With m_pkOther already in place it becomes child 1 of the panel.
    CGUIBaseMessageBox* Modal()
    {
        CGUIBaseMessageBox* pkBox = new CGUIBaseMessageBox(m_pkPanel, 50.0f, 40.0f, 300.0f, 150.0f,
                                                           Zt_String("Saved."), true, ObjectHandle_t(3));
        Sync();
        return pkBox;
    }
    // Meant for the modal form: in the plain form child 1 is the OK button, not the box. OKOf()
    // relies on this too.
    static CGUICompositeObject* Box(CGUIBaseMessageBox* pkMessage)
    {
        return dynamic_cast<CGUICompositeObject*>(pkMessage->GetChild(1));
    }
    static CGUIObject* OKOf(CGUIBaseMessageBox* pkMessage) { return Box(pkMessage)->GetChild(1); }

    CGUICompositeObject* m_pkPanel = nullptr;
    CGUIObject* m_pkOther = nullptr;
};
} // namespace

TEST_F(MessageBoxTest, ModalFormCoversTheParentAndDimsIt)
{
    CGUIBaseMessageBox* pkMessage = Modal();
    EXPECT_TRUE(pkMessage->IsModal());
    EXPECT_EQ("0,0 480x272", Geometry(pkMessage));
    EXPECT_EQ("GUIBaseMessageBox", streamtest::ToStd(pkMessage->GetStreamName()));
    ASSERT_EQ(2u, pkMessage->GetNumberOfChildren());
    CGUIGeometryObject* pkDim = dynamic_cast<CGUIGeometryObject*>(pkMessage->GetChild(0));
    ASSERT_NE(nullptr, pkDim);
    EXPECT_EQ("0,0 480x272", Geometry(pkDim));
    EXPECT_EQ(0x66222222u, pkDim->GetColor());
    EXPECT_EQ(CGUIGeometryObject::SHAPE_RECTANGLE, pkDim->GetShape());
    EXPECT_TRUE(pkDim->GetFilled());

    CGUICompositeObject* pkBox = Box(pkMessage);
    ASSERT_NE(nullptr, pkBox);
    EXPECT_EQ("50,40 300x150", Geometry(pkBox));
    ASSERT_EQ(3u, pkBox->GetNumberOfChildren());
    CGUIGeometryObject* pkBackground = dynamic_cast<CGUIGeometryObject*>(pkBox->GetChild(0));
    ASSERT_NE(nullptr, pkBackground);
    EXPECT_EQ("0,0 300x150", Geometry(pkBackground));
    EXPECT_EQ(0xFFFFFFFFu, pkBackground->GetColor());
    EXPECT_EQ(1.0f, pkBackground->GetThickness());
    CGUIBaseButton* pkOK = dynamic_cast<CGUIBaseButton*>(pkBox->GetChild(1));
    ASSERT_NE(nullptr, pkOK);
    // The button is centred and ends 10 px above the bottom edge: x = (300 - 100) / 2 = 100 and y
    // = 150 - 30 - 10 = 110. The text field gets the 110 px above it.
    EXPECT_EQ("100,110 100x30", Geometry(pkOK));
    EXPECT_EQ("OK", streamtest::ToStd(*pkOK->GetLabel()->GetText()));
    CGUIBaseTextField* pkField = dynamic_cast<CGUIBaseTextField*>(pkBox->GetChild(2));
    ASSERT_NE(nullptr, pkField);
    EXPECT_EQ("0,0 300x110", Geometry(pkField));
    EXPECT_EQ(CGUIText::ALIGNED_HCENTER, pkField->GetText()->GetAlignedHorizontal());
    EXPECT_EQ(CGUIText::ALIGNED_VCENTER, pkField->GetText()->GetAlignedVertical());
    EXPECT_EQ(0xFF000000u, pkField->GetText()->GetTextColorPressed());
    EXPECT_EQ("Saved.", streamtest::ToStd(pkMessage->GetText()));
    // Drawn above its sibling.
    EXPECT_EQ(pkMessage, m_pkPanel->GetChildInDrawOrder(1));
}

TEST_F(MessageBoxTest, PlainFormsAreTheBoxThemselves)
{
    CGUIBaseMessageBox kDefault;
    EXPECT_FALSE(kDefault.IsModal());
    EXPECT_EQ("0,0 0x0", Geometry(&kDefault));
    ASSERT_EQ(3u, kDefault.GetNumberOfChildren());
    EXPECT_EQ("0,0 0x0", Geometry(kDefault.GetChild(0)));
    // Even at size 0 x 0 the button keeps its 100 x 30, and the layout matches a box of 100 x 100:
    // x = (100 - 100) / 2 = 0 and y = 100 - 40 = 60, which leaves 100 x 60 for the text.
    EXPECT_EQ("0,60 100x30", Geometry(kDefault.GetChild(1)));
    EXPECT_EQ("0,0 100x60", Geometry(kDefault.GetChild(2)));

    // Not modal, or modal without a parent: the message box lies at its own rectangle.
    for (bool bModal : {false, true})
    {
        CGUIBaseMessageBox kLoose(nullptr, CGUIRect(10.0f, 20.0f, 210.0f, 120.0f), Zt_String("x"), bModal,
                                  ObjectHandle_t(4));
        // The flag is reported as passed even without a parent to cover, so IsModal() alone does
        // not tell which child layout is in use.
        EXPECT_EQ(bModal, kLoose.IsModal());
        EXPECT_EQ("10,20 200x100", Geometry(&kLoose));
        ASSERT_EQ(3u, kLoose.GetNumberOfChildren());
        EXPECT_EQ("50,60 100x30", Geometry(kLoose.GetChild(1)));
        // Without a parent nothing is dragged.
        EXPECT_FALSE(kLoose.DoDrag(1.0f, 1.0f, 50.0f, 50.0f));
    }
    CGUIBaseMessageBox kByID(nullptr, 0.0f, 0.0f, 200.0f, 100.0f, TextResource_t(1), false,
                             ObjectHandle_t(5));
    EXPECT_EQ("Hello", streamtest::ToStd(kByID.GetText()));
}

TEST_F(MessageBoxTest, DraggingKeepsTheBoxInsideTheParent)
{
    CGUIBaseMessageBox* pkMessage = Modal();
    CGUICompositeObject* pkBox = Box(pkMessage);
    // Pressed 10 px into the box, which lies at (150, 90) on the screen.
    EXPECT_TRUE(pkMessage->DoButtonDown(160.0f, 100.0f));
    struct Case_t
    {
        float fX;
        float fY;
        std::string kPlace;
    };
    // The place is the pointer minus the panel origin minus the 10 px grip, limited to 0..180 in x
    // (480 - 300) and 0..122 in y (272 - 150). For (200, 120) that is 200 - 100 - 10 = 90 and 120
    // - 50 - 10 = 60; for (900, 120) x would be 790 and stops at 180.
    const Case_t akCases[] = {
        {200.0f, 120.0f, "90,60 300x150"},   // freely inside
        {900.0f, 120.0f, "180,60 300x150"},  // past the right edge
        {20.0f, 0.0f, "0,0 300x150"},        // past the left and top edges
        {250.0f, 900.0f, "140,122 300x150"}, // past the bottom
    };
    for (const Case_t& rkCase : akCases)
    {
        // The step (1, 1) has no influence on the result. The place follows from the absolute
        // pointer and the grip kept from the single press above, so the cases do not build on each
        // other.
        EXPECT_TRUE(pkMessage->DoDrag(1.0f, 1.0f, rkCase.fX, rkCase.fY));
        EXPECT_EQ(rkCase.kPlace, Geometry(pkBox)) << rkCase.fX << "," << rkCase.fY;
    }
    EXPECT_EQ("0,0 480x272", Geometry(pkMessage));

    // A drag to where the box already is invalidates nothing.
    Sync();
    // Clears what the drags above have invalidated, so that the next check sees the effect of one
    // drag alone.
    ForgetInvalidation();
    EXPECT_TRUE(pkMessage->DoDrag(0.0f, 0.0f, 250.0f, 900.0f));
    EXPECT_FALSE(Invalidated());
    // 10 px further right gives x = 150 instead of 140, while y stays at its limit of 122.
    EXPECT_TRUE(pkMessage->DoDrag(0.0f, 0.0f, 260.0f, 900.0f));
    EXPECT_TRUE(Invalidated());
}

TEST_F(MessageBoxTest, APlainMessageBoxDragsItself)
{
    CGUIBaseMessageBox* pkMessage = new CGUIBaseMessageBox(m_pkPanel, 10.0f, 10.0f, 200.0f, 100.0f,
                                                           Zt_String("Hi"), false, ObjectHandle_t(3));
    Sync();
    // The box lies at (110, 60) on the screen, so the grip is 5 px both ways. The drag then asks
    // for x = 1000 - 100 - 5 = 895 and gets 480 - 200 = 280, while y = 75 - 50 - 5 = 20 fits.
    EXPECT_TRUE(pkMessage->DoButtonDown(115.0f, 65.0f));
    EXPECT_TRUE(pkMessage->DoDrag(0.0f, 0.0f, 1000.0f, 75.0f));
    EXPECT_EQ("280,20 200x100", Geometry(pkMessage));
    // A target larger than the parent ends at a negative place.
    pkMessage->SetWidth(600.0f);
    // The pointer asks for x = 95, but the right-hand limit is now 480 - 600 = -120 and wins over
    // the left-hand limit of 0.
    EXPECT_TRUE(pkMessage->DoDrag(0.0f, 0.0f, 200.0f, 75.0f));
    EXPECT_EQ("-120,20 600x100", Geometry(pkMessage));
}

TEST_F(MessageBoxTest, OKDeletesItAndOtherClicksAreConsumed)
{
    CGUIBaseMessageBox* pkMessage = Modal();
    // DoClick() goes by the pressed object, not by its coordinates: with the text field or nothing
    // pressed the box stays open, yet the click counts as handled.
    Events().SetPressedObject(Box(pkMessage)->GetChild(2), true);
    EXPECT_TRUE(pkMessage->DoClick(0.0f, 0.0f));
    Events().SetPressedObject(nullptr, true);
    EXPECT_TRUE(pkMessage->DoClick(0.0f, 0.0f));
    EXPECT_EQ(2u, m_pkPanel->GetNumberOfChildren());

    // A click elsewhere over the parent ends on the message box.
    Click(110, 60);
    // The point (110, 60) lies over m_pkOther, which the modal box covers.
    EXPECT_EQ(2u, m_pkPanel->GetNumberOfChildren());
    // OK lies at (250..350, 200..230) on the screen.
    Click(300, 215);
    // The message box has been deleted by its own button, so pkMessage dangles from here on.
    ASSERT_EQ(1u, m_pkPanel->GetNumberOfChildren());
    EXPECT_EQ(m_pkOther, m_pkPanel->GetChild(0));
}

TEST_F(MessageBoxTest, HoldsTheFocus)
{
    CGUIBaseMessageBox* pkMessage = Modal();
    EXPECT_TRUE(pkMessage->ClaimFocus());
    // A composite is not focussable by itself; its OK button is.
    EXPECT_EQ(nullptr, Events().GetFocussedObject());
    ASSERT_TRUE(OKOf(pkMessage)->RequestFocus());
    // While the box holds the focus, a request from a sibling is refused, and so is one from the
    // box's own text field.
    EXPECT_FALSE(m_pkOther->RequestFocus());
    EXPECT_FALSE(Box(pkMessage)->GetChild(2)->RequestFocus());
    EXPECT_EQ(OKOf(pkMessage), Events().GetFocussedObject());
    // Deleting the box has to give up its hold, or the sibling could not take the focus
    // afterwards.
    delete pkMessage;
    EXPECT_TRUE(m_pkOther->RequestFocus());
}

TEST_F(MessageBoxTest, LooksGoToTheirParts)
{
    CGUIBaseMessageBox* pkMessage = Modal();
    pkMessage->SetText(Zt_String("Other"));
    EXPECT_EQ("Other", streamtest::ToStd(pkMessage->GetText()));
    pkMessage->SetText(TextResource_t(2));
    EXPECT_EQ("Bye", streamtest::ToStd(pkMessage->GetText()));
    pkMessage->SetTextColor(0xFF112233u);
    EXPECT_EQ(0xFF112233u, pkMessage->GetTextColor());
    // One call sets the colour for the text's separate states; the grayed-out one serves as the
    // sample.
    EXPECT_EQ(
        0xFF112233u,
        static_cast<CGUIBaseTextField*>(Box(pkMessage)->GetChild(2))->GetText()->GetTextColorGrayedOut());
    pkMessage->SetTextFont(FontResource_t(3));
    EXPECT_EQ(FontResource_t(3), pkMessage->GetTextFont());
    pkMessage->SetBackgroundColor(0xFF445566u);
    EXPECT_EQ(0xFF445566u, pkMessage->GetBackgroundColor());
    EXPECT_EQ(0xFF445566u, static_cast<CGUIGeometryObject*>(Box(pkMessage)->GetChild(0))->GetColor());
    pkMessage->SetButtonFont(FontResource_t(2));
    EXPECT_EQ(FontResource_t(2), pkMessage->GetButtonFont());
    EXPECT_EQ(FontResource_t(2), static_cast<CGUIBaseButton*>(OKOf(pkMessage))->GetLabel()->GetFont());
}

TEST_F(MessageBoxTest, StreamsFindThePartsAgainOrLeaveThemEmpty)
{
    CGUIBaseMessageBox* pkMessage = Modal();
    pkMessage->SetBackgroundColor(0xFF445566u);
    pkMessage->SetButtonFont(FontResource_t(2));
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*pkMessage, bBinary);
        CGUIBaseMessageBox* pkRead = dynamic_cast<CGUIBaseMessageBox*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        // The modal flag does not come back from the stream, but the two-level child structure
        // does, so Box() and OKOf() still fit the loaded object.
        EXPECT_FALSE(pkRead->IsModal());
        ASSERT_EQ(2u, pkRead->GetNumberOfChildren());
        EXPECT_EQ("Saved.", streamtest::ToStd(pkRead->GetText()));
        EXPECT_EQ(0xFF445566u, pkRead->GetBackgroundColor());
        EXPECT_EQ(FontResource_t(2), pkRead->GetButtonFont());
        pkRead->SetTextColor(0xFF010101u);
        EXPECT_EQ(0xFF010101u, pkRead->GetTextColor());
        // The streamed OK button still closes it.
        Events().SetPressedObject(OKOf(pkRead), true);
        // The click on OK deletes the object, so the unique_ptr has to let go of it first;
        // otherwise it would be deleted twice.
        EXPECT_TRUE(pkLoaded.release()->DoClick(0.0f, 0.0f));
        // The pressed button went away together with its box, so the pointer to it must not stay
        // registered.
        Events().SetPressedObject(nullptr, true);
    }

    // A stream without the parts leaves them empty: everything is harmless.
    CGUICompositeObject kEmpty(nullptr, 0.0f, 0.0f, 50.0f, 50.0f, ObjectHandle_t(8));
    std::string kXML = WriteXML(kEmpty);
    const std::string::size_type uiVersion = kXML.find("<ClassVersion>");
    // The extra element goes in front of the first ClassVersion, so that the message box finds a
    // version of its own before the data of the plain composite.
    kXML.insert(uiVersion, "<ClassVersion>2</ClassVersion>\n");
    CGUIBaseMessageBox kRead;
    ReadXML(kRead, kXML);
    EXPECT_EQ(0u, kRead.GetNumberOfChildren());
    kRead.SetText(Zt_String("x"));
    kRead.SetTextColor(1u);
    kRead.SetTextFont(FontResource_t(1));
    kRead.SetBackgroundColor(1u);
    kRead.SetButtonFont(FontResource_t(1));
    // The setters above had no part to write to, so the getters fall back to an empty text and
    // zeros.
    EXPECT_EQ("", streamtest::ToStd(kRead.GetText()));
    EXPECT_EQ(0u, kRead.GetTextColor());
    EXPECT_EQ(0u, kRead.GetBackgroundColor());
    EXPECT_EQ(FontResource_t(0), kRead.GetTextFont());
    EXPECT_EQ(FontResource_t(0), kRead.GetButtonFont());
    // Nothing is pressed and there is no OK button either. The two nulls must not count as a
    // match, since kRead lives on the stack and cannot be deleted by a click.
    EXPECT_TRUE(kRead.DoClick(0.0f, 0.0f));
    EXPECT_TRUE(kRead.DoButtonDown(0.0f, 0.0f));
}
