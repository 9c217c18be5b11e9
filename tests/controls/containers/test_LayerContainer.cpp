#include "ContainerTestSupport.h"

#include "controls/containers/CGUILayerContainer.h"
#include "wrappers/CGfxEnv.h"

using namespace containertest;

namespace
{
// Fills its own area, so the journal shows where drawing went.
class CFillingObject : public CGUIObject
{
public:
    CFillingObject(CGUICompositeObject* pkParent, float fX, float fY, float fW, float fH)
        : CGUIObject(pkParent, fX, fY, fW, fH, ObjectHandle_t(0))
    {
    }
    bool DoDraw() override
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().FilledRect(GetCurrentScreenRect());
        CGUIComponentManager::GetInstance().GetGfxWrap().GetRenderingOffset(m_fOffsetX, m_fOffsetY);
        m_uiLayer = CGUIComponentManager::GetInstance().GetGfxEnv().GetActiveLayerID();
        return true;
    }
    float m_fOffsetX = 0.0f;
    float m_fOffsetY = 0.0f;
    unsigned int m_uiLayer = 99;
};

class LayerTest : public RootedContainerTest
{
protected:
    void SetUp() override
    {
        RootedContainerTest::SetUp();
        m_pkEnv = new LayeredGfxEnv({5u, 6u});
        m_pkEnv->SetGfxWrap(m_pkGfx);
        Registry().SetGfxEnv(m_pkEnv);
    }
    void TearDown() override
    {
        RootedContainerTest::TearDown();
        Registry().DeleteGfxEnv();
    }
    // A layer container at (30, 40), 100 x 50, under the root, with a filling child.
    CGUILayerContainer* Make(unsigned int uiLayer)
    {
        CGUILayerContainer* pkBox =
            new CGUILayerContainer(m_pkRoot, 30.0f, 40.0f, 100.0f, 50.0f, ObjectHandle_t(1));
        pkBox->SetLayerID(uiLayer);
        m_pkFill = new CFillingObject(pkBox, 10.0f, 10.0f, 20.0f, 20.0f);
        Sync();
        return pkBox;
    }
    LayerConfiguration_t Layer(unsigned int uiID) const
    {
        LayerConfiguration_t kLayer;
        EXPECT_TRUE(m_pkEnv->GetLayerConfigForID(uiID, kLayer));
        return kLayer;
    }
    void Draw(CGUILayerContainer* pkBox, const CGUIRect& kRect)
    {
        m_pkGfx->TakeJournal();
        pkBox->HandleDraw(kRect);
    }

    // A container of layer 5 on a page of the root, drawn once.
    CGUILayerContainer* DrawnOnAPage(CGUICompositeObject*& rpkPage)
    {
        rpkPage = new CGUICompositeObject(m_pkRoot, 0.0f, 0.0f, 400.0f, 300.0f, ObjectHandle_t(2));
        CGUILayerContainer* pkBox =
            new CGUILayerContainer(rpkPage, 30.0f, 40.0f, 100.0f, 50.0f, ObjectHandle_t(1));
        pkBox->SetLayerID(5);
        Sync();
        Draw(pkBox, CGUIRect(30.0f, 40.0f, 130.0f, 90.0f));
        return pkBox;
    }

    LayeredGfxEnv* m_pkEnv = nullptr;
    CFillingObject* m_pkFill = nullptr;
};
} // namespace

TEST_F(LayerTest, DrawsIntoItsLayerAtTheLayersOrigin)
{
    CGUILayerContainer* pkBox = Make(5);
    EXPECT_EQ("GUILayerContainer", streamtest::ToStd(pkBox->GetStreamName()));
    EXPECT_TRUE(pkBox->IsRegistered());
    EXPECT_EQ(pkBox, m_pkEnv->GetObjectForLayerID(5));
    m_pkGfx->SetDrawingAlpha(200);
    // A small dirty rectangle: the whole container is drawn all the same.
    Draw(pkBox, CGUIRect(30.0f, 40.0f, 35.0f, 45.0f));
    EXPECT_EQ(5u, m_pkFill->m_uiLayer);
    EXPECT_FLOAT_EQ(-30.0f, m_pkFill->m_fOffsetX);
    EXPECT_FLOAT_EQ(-40.0f, m_pkFill->m_fOffsetY);
    // The layer's window is emptied first, opaque; under the drawing alpha the page under it is taken in and
    // the layer's black laid over it as translucent as the content.
    EXPECT_EQ(
        (std::vector<std::string>{"Color(0, 0, 0, 255)", "FilledRect(0, 0, 100, 50)", "Color(0, 0, 0, 200)",
                                  "FilledRect(0, 0, 100, 50)", "FilledRect(10, 10, 30, 30)"}),
        Drawn());
    EXPECT_EQ(200u, m_pkGfx->GetDrawingAlpha());
    // The layer holds the alpha in its pixels: merged at it again, it would show faded twice.
    EXPECT_EQ(255u, m_pkEnv->GetGlobalAlpha());
    const LayerConfiguration_t kLayer = Layer(5);
    EXPECT_TRUE(kLayer.m_bVisible);
    EXPECT_TRUE(kLayer.m_bModified);
    EXPECT_EQ(100u, kLayer.m_uiVisibleWidth);
    EXPECT_EQ(50u, kLayer.m_uiVisibleHeight);
    EXPECT_EQ(0, kLayer.m_iVisibleXOffset);
    // Target and offset are back for the rest of the tree.
    EXPECT_EQ(0u, m_pkEnv->GetActiveLayerID());
    float fX = 1.0f;
    float fY = 1.0f;
    m_pkGfx->GetRenderingOffset(fX, fY);
    EXPECT_FLOAT_EQ(0.0f, fX);
    EXPECT_FLOAT_EQ(0.0f, fY);

    pkBox->SetInvisible(true);
    EXPECT_FALSE(Layer(5).m_bVisible);
    pkBox->SetInvisible(false);
    EXPECT_TRUE(Layer(5).m_bVisible);
}

// The layer lies over the main layer: hidden in any way, the container takes it off
// the screen, or it would cover what is drawn there next.
TEST_F(LayerTest, HidingItOrItsParentHidesTheLayer)
{
    CGUICompositeObject* pkPage = nullptr;
    CGUILayerContainer* pkBox = DrawnOnAPage(pkPage);
    ASSERT_TRUE(Layer(5).m_bVisible);
    pkBox->SetInvisible(true, true);
    EXPECT_FALSE(Layer(5).m_bVisible);
    pkBox->SetInvisible(false, false);
    EXPECT_TRUE(Layer(5).m_bVisible);
    pkPage->SetInvisible(true, true);
    EXPECT_TRUE(pkBox->IsInvisible());
    EXPECT_FALSE(Layer(5).m_bVisible);
    pkPage->SetInvisible(false, false);
    EXPECT_TRUE(Layer(5).m_bVisible);
}

// A picture of the page (a transition's, a screenshot's) carries the layer's content: the
// layer leaves the screen meanwhile, or a transition would fade or move the picture under
// it, and its area is drawn again, which brings it back unless the page shows as its picture.
TEST_F(LayerTest, APictureOfThePageTakesTheLayerOffUntilTheContainerIsDrawnAgain)
{
    CGUICompositeObject* pkPage = nullptr;
    CGUILayerContainer* pkBox = DrawnOnAPage(pkPage);
    m_pkEnv->UpdateLayerPositions();
    ASSERT_TRUE(Layer(5).m_bVisible);
    // Only what the picture asks for is to be drawn again; the pass draws the whole screen.
    m_pkGfx->ResetInvalidation();
    m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 800.0f, 600.0f);

    pkPage->CreateSnapshot(0);
    EXPECT_FALSE(Layer(5).m_bVisible);
    const Zt_TListDoubleLinked<CGUIRect>& rkDirty = m_pkGfx->GetInvalidatedRects();
    ASSERT_EQ(1u, rkDirty.GetQuantity());
    EXPECT_TRUE(rkDirty.GetBegin()->Overlaps(CGUIRect(30.0f, 40.0f, 130.0f, 90.0f)));
    // Shown as its picture, the page does not draw the container: the layer stays off.
    pkPage->EnableSnapshotDrawing();
    m_pkRoot->HandleDraw(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    EXPECT_FALSE(Layer(5).m_bVisible);
    pkPage->DisableSnapshotDrawing(true);
    Draw(pkBox, CGUIRect(30.0f, 40.0f, 130.0f, 90.0f));
    EXPECT_TRUE(Layer(5).m_bVisible);
}

// The screen shows an opaque layer's black where its content draws nothing: a screenshot and a
// transition's picture of the page show the same, not what lies under the layer.
TEST_F(LayerTest, APictureOfThePageShowsTheLayerEmptyAsTheScreenDoes)
{
    CGUICompositeObject* pkPage = nullptr;
    CGUILayerContainer* pkBox = DrawnOnAPage(pkPage);
    new CFillingObject(pkBox, 10.0f, 10.0f, 20.0f, 20.0f);
    Sync();
    Draw(pkBox, CGUIRect(30.0f, 40.0f, 130.0f, 90.0f));
    EXPECT_EQ((std::vector<std::string>{"Color(0, 0, 0, 255)", "FilledRect(0, 0, 100, 50)",
                                        "FilledRect(10, 10, 30, 30)"}),
              Drawn());
    // The picture is drawn where the page lies, not at the layer's origin.
    m_pkGfx->TakeJournal();
    pkPage->CreateSnapshot(0);
    EXPECT_EQ((std::vector<std::string>{"Color(0, 0, 0, 255)", "FilledRect(30, 40, 130, 90)",
                                        "FilledRect(40, 50, 60, 70)"}),
              Drawn());
}

TEST_F(LayerTest, OnTheMainLayerItDrawsLikeAComposite)
{
    CGUILayerContainer* pkBox = Make(0);
    EXPECT_FALSE(pkBox->IsRegistered());
    Draw(pkBox, CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    EXPECT_EQ(0u, m_pkFill->m_uiLayer);
    EXPECT_EQ(std::vector<std::string>{"FilledRect(40, 50, 60, 70)"}, Drawn());
}

TEST_F(LayerTest, UserContentOnAnUnknownLayerShowsThePlaceholder)
{
    CGUILayerContainer* pkBox = Make(9);
    pkBox->SetUserContent(true);
    EXPECT_FALSE(pkBox->IsRegistered());
    m_pkGfx->SetDrawingAlpha(255);
    Draw(pkBox, CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    EXPECT_EQ((std::vector<std::string>{"Color(136, 136, 136, 255)", "FilledRect(30, 40, 130, 90)",
                                        "Color(255, 0, 0, 255)", "Line(30, 40, 130, 90)",
                                        "FilledRect(40, 50, 60, 70)"}),
              Drawn());
    // Under a translucent parent the alpha is scaled once.
    m_pkGfx->SetDrawingAlpha(102);
    Draw(pkBox, CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    const std::vector<std::string> kFaded = Drawn();
    ASSERT_LE(2u, kFaded.size());
    EXPECT_EQ("Color(136, 136, 136, 102)", kFaded[0]);
}

TEST_F(LayerTest, ClippingShowsOnlyWhatTheAncestorsLeaveVisible)
{
    CGUICompositeObject* pkPanel =
        new CGUICompositeObject(m_pkRoot, 0.0f, 0.0f, 200.0f, 100.0f, ObjectHandle_t(3));
    CGUILayerContainer* pkBox =
        new CGUILayerContainer(pkPanel, -50.0f, 0.0f, 100.0f, 50.0f, ObjectHandle_t(4));
    pkBox->SetLayerID(6);
    pkBox->SetApplyClipping(true);
    Sync();
    Draw(pkBox, CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    LayerConfiguration_t kLayer = Layer(6);
    EXPECT_EQ(50u, kLayer.m_uiVisibleWidth);
    EXPECT_EQ(50u, kLayer.m_uiVisibleHeight);
    EXPECT_EQ(50, kLayer.m_iVisibleXOffset);
    EXPECT_EQ(0, kLayer.m_iVisibleYOffset);
    // Entirely outside: nothing visible.
    pkBox->SetRelXPos(300.0f);
    Sync();
    pkBox->HandleDraw(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    EXPECT_EQ(0u, Layer(6).m_uiVisibleWidth);
}

TEST_F(LayerTest, OnlyTheRecordedOwnerReleasesTheLayer)
{
    CGUILayerContainer* pkFirst = Make(5);
    streamtest::CLogCapture kLog;
    CGUILayerContainer* pkSecond =
        new CGUILayerContainer(m_pkRoot, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(2));
    pkSecond->SetLayerID(5);
    // The first may be on a page being left: the second asks again when it draws, and a
    // layer still held is refused once, with both named.
    EXPECT_TRUE(kLog.m_kLines.empty());
    EXPECT_TRUE(pkSecond->IsRegistered());
    Sync();
    for (int i = 0; i < 2; ++i)
    {
        Draw(pkSecond, CGUIRect(0.0f, 0.0f, 10.0f, 10.0f));
    }
    EXPECT_EQ(std::vector<std::string>{"ERROR: CGfxEnv::SetObjectForLayerID: already registered object for "
                                       "layer-id: 5 (object ID 1 holds it; object ID 2 is refused)\n"},
              kLog.m_kLines);
    pkSecond->SetLayerID(6);
    EXPECT_EQ(pkFirst, m_pkEnv->GetObjectForLayerID(5));
    EXPECT_EQ(pkSecond, m_pkEnv->GetObjectForLayerID(6));
    delete pkSecond;
    EXPECT_EQ(nullptr, m_pkEnv->GetObjectForLayerID(6));
    EXPECT_EQ(pkFirst, m_pkEnv->GetObjectForLayerID(5));
    delete pkFirst;
    EXPECT_EQ(nullptr, m_pkEnv->GetObjectForLayerID(5));
    EXPECT_FALSE(Layer(5).m_bVisible);

    // A layer given up is taken by the next container that draws into it, which the layer
    // then follows.
    CGUILayerContainer* pkThird =
        new CGUILayerContainer(m_pkRoot, 60.0f, 70.0f, 10.0f, 10.0f, ObjectHandle_t(3));
    pkThird->SetLayerID(6);
    CGUILayerContainer* pkFourth =
        new CGUILayerContainer(m_pkRoot, 80.0f, 90.0f, 10.0f, 10.0f, ObjectHandle_t(4));
    pkFourth->SetLayerID(6);
    delete pkThird;
    Sync();
    Draw(pkFourth, CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    EXPECT_EQ(pkFourth, m_pkEnv->GetObjectForLayerID(6));
    EXPECT_EQ(80, Layer(6).m_iXPos);
    EXPECT_EQ(90, Layer(6).m_iYPos);
    EXPECT_TRUE(Layer(6).m_bVisible);
    EXPECT_EQ(std::vector<std::string>{"ERROR: CGfxEnv::SetObjectForLayerID: already registered object for "
                                       "layer-id: 5 (object ID 1 holds it; object ID 2 is refused)\n"},
              kLog.m_kLines);
    delete pkFourth;
}

TEST_F(LayerTest, RoundTripsAndReadsVersionOne)
{
    CGUILayerContainer* pkBox = Make(6);
    pkBox->SetUserContent(true);
    pkBox->SetApplyClipping(true);
    const std::string kText = WriteXML(*pkBox);
    delete pkBox;
    for (bool bBinary : {false, true})
    {
        CGUILayerContainer kSource(nullptr, 0.0f, 0.0f, 100.0f, 50.0f, ObjectHandle_t(0));
        kSource.SetLayerID(6);
        kSource.SetUserContent(true);
        kSource.SetApplyClipping(true);
        Child(&kSource, 1.0f, 1.0f, 2.0f, 2.0f);
        m_pkEnv->SetObjectForLayerID(6, nullptr);
        std::unique_ptr<CGUIObject> pkCopy = valuetest::RoundTrip(kSource, bBinary);
        CGUILayerContainer* pkRead = dynamic_cast<CGUILayerContainer*>(pkCopy.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(6u, pkRead->GetLayerID());
        EXPECT_TRUE(pkRead->GetUserContent());
        EXPECT_TRUE(pkRead->GetApplyClipping());
        EXPECT_EQ(1u, pkRead->GetNumberOfChildren());
        EXPECT_EQ(pkRead, m_pkEnv->GetObjectForLayerID(6));
        EXPECT_FALSE(Layer(6).m_bVisible);
        pkCopy.reset();
    }
    // Version 1: no comment tags, no "ApplyClipping".
    std::string kOld = kText;
    SetElement(kOld, "ClassVersion", "1");
    ReplaceElement(kOld, "ApplyClipping", "");
    for (const char* pcTag : {"<GUILayerContainer>\n", "</GUILayerContainer>\n"})
    {
        const std::string::size_type uiAt = kOld.rfind(pcTag, kOld.rfind("<LayerID>") + 200);
        ASSERT_NE(std::string::npos, uiAt);
    }
    const std::string::size_type uiOpen = kOld.rfind("<GUILayerContainer>\n", kOld.find("<LayerID>"));
    kOld.erase(uiOpen, 20);
    const std::string::size_type uiClose = kOld.find("</GUILayerContainer>\n", kOld.find("<LayerID>"));
    kOld.erase(uiClose, 21);
    CGUILayerContainer kRead;
    kRead.SetApplyClipping(true);
    ReadOld(kRead, kOld);
    EXPECT_EQ(6u, kRead.GetLayerID());
    EXPECT_TRUE(kRead.GetUserContent());
    EXPECT_TRUE(kRead.GetApplyClipping());
}
