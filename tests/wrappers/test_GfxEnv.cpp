/*
 * Exercises CGfxEnv, which keeps a list of layer configurations with the screen as the main layer.
 * Setters change the other layers and report each real change through UpdateLayer; RecordingGfxEnv
 * overrides that hook and its neighbours to note the calls as text. The fixture adds layer 5 to
 * such an environment and creates a wrapper, but the environment gets to know the wrapper only in
 * the test that calls SetGfxWrap.
 */
#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "support/RecordingGfxWrap.h"
#include "support/TraceRecorder.h"
#include "wrappers/CGfxEnv.h"

TEST(GfxEnvTest, NewEnvironmentHasTheScreenAsItsOnlyLayer)
{
    // Made-up addresses that serve as markers: they are compared and must not be dereferenced.
    void* apBuffers[2] = {reinterpret_cast<void*>(0x1000), reinterpret_cast<void*>(0x2000)};
    CGfxEnv kEnv(CGfxEnv::SURFACEMODE_SOFTWARE, 0x4000000, 800, 480, 2, apBuffers, true);
    EXPECT_FALSE(kEnv.IsNull());
    EXPECT_EQ(32u, kEnv.GetBPP());
    EXPECT_EQ(Zt_String("Default"), kEnv.GetName());
    EXPECT_TRUE(kEnv.NeedsManualMerge());
    EXPECT_FALSE(kEnv.SupportsCopy());
    EXPECT_TRUE(kEnv.IsVSyncEnabled());
    ASSERT_EQ(1u, kEnv.GetNumberOfLayers());
    EXPECT_EQ(0u, kEnv.GetMainLayerID());

    LayerConfiguration_t kLayer;
    ASSERT_TRUE(kEnv.GetLayerConfigForMainLayer(kLayer));
    EXPECT_EQ(0u, kLayer.m_uiLayerID);
    EXPECT_TRUE(kLayer.m_bMain);
    EXPECT_TRUE(kLayer.m_bVisible);
    EXPECT_EQ(255, kLayer.m_ucAlpha);
    EXPECT_EQ(800u, kLayer.m_uiWidth);
    EXPECT_EQ(800u, kLayer.m_uiBufferWidth);
    EXPECT_EQ(480u, kLayer.m_uiVisibleHeight);
    EXPECT_EQ(apBuffers[0], kLayer.m_pBuffer0);
    EXPECT_EQ(apBuffers[1], kLayer.m_pBuffer1);
    EXPECT_EQ(0x4000000u, kLayer.m_eColorFormat);
}

TEST(GfxEnvTest, LayersAreUniqueByIDAndTheMainLayerStays)
{
    CGfxEnv kEnv(CGfxEnv::SURFACEMODE_SOFTWARE, 0x4000000, 100, 100, 1, nullptr, false);
    LayerConfiguration_t kLayer;
    // The layer claims to be the main one, yet the screen keeps that role, as the check of
    // GetMainLayerID below shows.
    kLayer.m_uiLayerID = 7;
    kLayer.m_bMain = true;
    EXPECT_TRUE(kEnv.AddLayer(kLayer));
    EXPECT_EQ(0u, kEnv.GetMainLayerID());
    // The ID 7 is taken now, so the second attempt adds nothing and the count stays at two: the
    // screen and this layer.
    EXPECT_FALSE(kEnv.AddLayer(kLayer));
    EXPECT_EQ(2u, kEnv.GetNumberOfLayers());

    unsigned int uiIndex = 0;
    // Indices follow the order of adding. The screen has index 0, so layer 7 gets 1, and index 2
    // is already out of range.
    EXPECT_TRUE(kEnv.GetLayerIndexForID(7, uiIndex));
    EXPECT_EQ(1u, uiIndex);
    EXPECT_FALSE(kEnv.GetLayerIndexForID(8, uiIndex));
    EXPECT_FALSE(kEnv.GetLayerConfig(2, kLayer));
}

TEST(GfxEnvTest, BytesPerPixelByFormat)
{
    CGfxEnv kEnv(CGfxEnv::SURFACEMODE_SOFTWARE, 0x2000000, 0, 0, 1, nullptr, false);
    // The size cannot be read off the leading digit: 0x2000003 takes 2 bytes, 0x2000004 takes 3,
    // and 0x2000005 is unknown and gives 0.
    const struct
    {
        unsigned int uiFormat;
        unsigned int uiBytes;
    } akCases[] = {{0x1000000, 1}, {0x1000003, 1}, {0x1000004, 0}, {0x2000003, 2}, {0x2000004, 3},
                   {0x2000005, 0}, {0x3000001, 3}, {0x4000004, 4}, {0x4000005, 0}, {0, 0}};
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.uiBytes, kEnv.GetBytesPerPixel(rkCase.uiFormat)) << std::hex << rkCase.uiFormat;
    }
}

TEST(GfxEnvTest, CreateInstanceRefusesASecondEnvironment)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The registry is shared by all tests of the process, and an environment left in it would make
    // the first CreateInstance fail.
    rkRegistry.DeleteGfxEnv();
    EXPECT_TRUE(
        CGfxEnv::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE, 0x4000000, 320, 240, 1, nullptr, false));
    // Kept to show that the refused call neither replaced the environment nor changed its width of
    // 320.
    CGfxEnv* pkFirst = &rkRegistry.GetGfxEnv();
    EXPECT_FALSE(
        CGfxEnv::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE, 0x4000000, 640, 480, 1, nullptr, false));
    EXPECT_EQ(pkFirst, &rkRegistry.GetGfxEnv());
    EXPECT_EQ(320u, pkFirst->GetWidth());
    CGfxEnv::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasGfxEnv());
}

namespace
{
// Records the layer hooks as "Update(id, kind)", "Init(id)" and "Refresh(x1, y1)".
class RecordingGfxEnv : public CGfxEnv
{
public:
    RecordingGfxEnv() : CGfxEnv(CGfxEnv::SURFACEMODE_SOFTWARE, 0x4000000, 800, 480, 1, nullptr, false) {}

    // The kind of change is recorded as a number, which the table of setters below compares as
    // text.
    void UpdateLayer(const LayerConfiguration_t& kLayer, const LayerUpdate_t& eKind) override
    {
        m_kCalls.push_back("Update(" + std::to_string(kLayer.m_uiLayerID) + ", " +
                           std::to_string(static_cast<unsigned int>(eKind)) + ")");
    }
    void InitLayer(const LayerConfiguration_t& kLayer) override
    {
        m_kCalls.push_back("Init(" + std::to_string(kLayer.m_uiLayerID) + ")");
    }
    // Overriding this overload would hide the one that takes a list of rectangles; the using
    // declaration below brings it back.
    bool RefreshScreen(const CGUIRect& kRect) override
    {
        m_kCalls.push_back("Refresh(" + std::to_string(static_cast<int>(kRect.m_fX1)) + ", " +
                           std::to_string(static_cast<int>(kRect.m_fY1)) + ")");
        return false;
    }
    using CGfxEnv::RefreshScreen;

    std::vector<std::string> m_kCalls;
};

// A wrapper that records which layer drawing was sent to.
class LayerTargetGfxWrap : public RecordingGfxWrap
{
public:
    void SetTargetLayer(const unsigned int& uiLayerID) override
    {
        Record("Target", {static_cast<float>(uiLayerID)});
    }
};

// Gives each test an environment with the screen as layer 0 and an extra layer 5 of 800 x 100 in a
// 3-byte format. The wrapper is not deleted through m_pkWrap: CGfxWrap::DeleteInstance removes it
// after the test.
class GfxEnvLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LayerConfiguration_t kLayer;
        kLayer.m_uiLayerID = 5;
        kLayer.m_uiWidth = 800;
        kLayer.m_uiHeight = 100;
        kLayer.m_eColorFormat = 0x2000004;
        ASSERT_TRUE(m_kEnv.AddLayer(kLayer));
        m_pkWrap = new LayerTargetGfxWrap();
    }
    void TearDown() override { CGfxWrap::DeleteInstance(); }

    // Returns a copy, so a result kept in a variable is a snapshot that later setters do not
    // change. EXPECT is used because ASSERT works only in functions that return void.
    LayerConfiguration_t Layer(unsigned int uiID) const
    {
        LayerConfiguration_t kLayer;
        EXPECT_TRUE(m_kEnv.GetLayerConfigForID(uiID, kLayer));
        return kLayer;
    }

    RecordingGfxEnv m_kEnv;
    LayerTargetGfxWrap* m_pkWrap = nullptr;
};
} // namespace

TEST_F(GfxEnvLayerTest, SettersChangeOtherLayersAndReportTheKindOfChange)
{
    // One setter call with its expected answer for layer 5. The result and the update are listed
    // separately because they can differ: setting the same position again gives true without an
    // update, while an unchanged alpha gives false.
    struct Case_t
    {
        const char* m_pcName;
        std::function<bool(CGfxEnv&, unsigned int)> m_kSet;
        bool m_bResult;
        const char* m_pcUpdate; // nullptr: no UpdateLayer call
    };
    // The cases run in this order on one environment, and each "same" or "unchanged" case relies
    // on the one before it having set the value. Moving or removing a case therefore changes what
    // the next one tests.
    const std::vector<Case_t> kCases = {
        {"position", [](CGfxEnv& e, unsigned int id) { return e.SetLayerPosition(id, 10, -20); }, true, "2"},
        {"same position", [](CGfxEnv& e, unsigned int id) { return e.SetLayerPosition(id, 10, -20); }, true,
         nullptr},
        {"visible", [](CGfxEnv& e, unsigned int id) { return e.SetLayerVisible(id, true); }, true, "1"},
        {"visible unchanged", [](CGfxEnv& e, unsigned int id) { return e.SetLayerVisible(id, true); }, false,
         nullptr},
        {"visible size too wide",
         [](CGfxEnv& e, unsigned int id) { return e.SetLayerVisibleSize(id, 2000, 10); }, true, "6"},
        {"visible offset, x negative",
         [](CGfxEnv& e, unsigned int id) { return e.SetLayerVisiblePos(id, -5, 7); }, true, "6"},
        {"alpha", [](CGfxEnv& e, unsigned int id) { return e.SetLayerAlpha(id, 128); }, true, "4"},
        {"alpha unchanged", [](CGfxEnv& e, unsigned int id) { return e.SetLayerAlpha(id, 128); }, false,
         nullptr},
        {"chroma key", [](CGfxEnv& e, unsigned int id) { return e.SetLayerChromaKey(id, true, 0xFF00FF, 3); },
         true, "5"},
        {"chroma key value only",
         [](CGfxEnv& e, unsigned int id) { return e.SetLayerChromaKey(id, true, 0xFF00FF, 4); }, true, "5"},
        {"chroma key unchanged",
         [](CGfxEnv& e, unsigned int id) { return e.SetLayerChromaKey(id, true, 0xFF00FF, 4); }, false,
         nullptr},
    };
    // A snapshot to compare with after all the setters have also been tried on the main layer.
    const LayerConfiguration_t kMainBefore = Layer(0);
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        m_kEnv.m_kCalls.clear();
        EXPECT_EQ(rkCase.m_bResult, rkCase.m_kSet(m_kEnv, 5));
        std::vector<std::string> kExpected;
        if (rkCase.m_pcUpdate != nullptr)
        {
            kExpected.push_back(std::string("Update(5, ") + rkCase.m_pcUpdate + ")");
        }
        EXPECT_EQ(kExpected, m_kEnv.m_kCalls);
        // The main layer and missing IDs are refused.
        m_kEnv.m_kCalls.clear();
        // Runs after the call for layer 5, so a case that succeeds there must still be refused for
        // the main layer and for an ID that does not exist, without reaching the hook.
        EXPECT_FALSE(rkCase.m_kSet(m_kEnv, 0));
        EXPECT_FALSE(rkCase.m_kSet(m_kEnv, 99));
        EXPECT_TRUE(m_kEnv.m_kCalls.empty());
    }
    const LayerConfiguration_t kMainAfter = Layer(0);
    EXPECT_TRUE(kMainAfter.m_bVisible);
    EXPECT_EQ(kMainBefore.m_ucAlpha, kMainAfter.m_ucAlpha);
    EXPECT_EQ(0, kMainAfter.m_iXPos);
    EXPECT_FALSE(kMainAfter.m_bChromaKeyOn);

    int iX = 0;
    int iY = 0;
    ASSERT_TRUE(m_kEnv.GetLayerPosition(5, iX, iY));
    EXPECT_EQ(10, iX);
    EXPECT_EQ(-20, iY);
    EXPECT_TRUE(m_kEnv.IsLayerVisible(5));
    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    // The case with 2000 x 10 was reported as a change although its width was not accepted.
    ASSERT_TRUE(m_kEnv.GetLayerVisibleSize(5, uiWidth, uiHeight));
    // Only the height was taken.
    EXPECT_EQ(0u, uiWidth);
    EXPECT_EQ(10u, uiHeight);
    // Each offset is handled on its own: x was -5 and became 0, while y took its 7.
    EXPECT_EQ(0, Layer(5).m_iVisibleXOffset);
    EXPECT_EQ(7, Layer(5).m_iVisibleYOffset);
    EXPECT_EQ(128, m_kEnv.GetLayerAlpha(5));
    bool bOn = false;
    unsigned int uiColor = 0;
    unsigned char ucValue = 0;
    ASSERT_TRUE(m_kEnv.GetLayerChromaKey(5, bOn, uiColor, ucValue));
    EXPECT_TRUE(bOn);
    EXPECT_EQ(0xFF00FFu, uiColor);
    EXPECT_EQ(4, ucValue);
    unsigned char ucBytes = 0;
    // The width is 0 because the fixture fills m_uiWidth but not m_uiBufferWidth. The 3 bytes come
    // from the format 0x2000004.
    ASSERT_TRUE(m_kEnv.GetLayerBufferSize(5, uiWidth, uiHeight, ucBytes));
    EXPECT_EQ(0u, uiWidth);
    EXPECT_EQ(100u, uiHeight);
    EXPECT_EQ(3, ucBytes);

    // Missing IDs answer false, 0 or null.
    EXPECT_FALSE(m_kEnv.GetLayerPosition(99, iX, iY));
    // A missing layer gives the same answer here as a hidden one, and the alpha of 0 below is just
    // as ambiguous. Callers that must tell them apart need a getter that reports success.
    EXPECT_FALSE(m_kEnv.IsLayerVisible(99));
    EXPECT_FALSE(m_kEnv.GetLayerVisibleSize(99, uiWidth, uiHeight));
    EXPECT_EQ(0, m_kEnv.GetLayerAlpha(99));
    EXPECT_FALSE(m_kEnv.GetLayerChromaKey(99, bOn, uiColor, ucValue));
    EXPECT_FALSE(m_kEnv.GetLayerBufferSize(99, uiWidth, uiHeight, ucBytes));
    EXPECT_EQ(nullptr, m_kEnv.GetRenderBuffer(99));
    EXPECT_FALSE(m_kEnv.IsLayerModified(99));
}

TEST_F(GfxEnvLayerTest, OwnersAreExclusiveAndMoveTheirLayers)
{
    TraceRecorder kTrace;
    // Fractional positions, so that the conversion to whole layer coordinates shows: 30.9 becomes
    // 30 and 40.5 becomes 40.
    CGUIObject kA(nullptr, 30.9f, 40.5f, 10, 10, ObjectHandle_t(3));
    CGUIObject kB(nullptr, 1, 2, 10, 10, ObjectHandle_t(4));
    kA.UpdateInvalidation();
    kB.UpdateInvalidation();

    m_kEnv.SetObjectForLayerID(5, &kA);
    // The second owner is refused with one message that names both objects, and the first one
    // keeps the layer.
    m_kEnv.SetObjectForLayerID(5, &kB);
    EXPECT_EQ(
        std::vector<std::string>(
            {"ERROR: CGfxEnv::SetObjectForLayerID: already registered object for layer-id: 5 (object ID 3 "
             "holds it; object ID 4 is refused)\n"}),
        kTrace.m_kLines);
    EXPECT_EQ(&kA, Layer(5).m_pkOwner);
    // An owned layer follows its owner only.
    EXPECT_FALSE(m_kEnv.SetLayerPosition(5, 3, 3));
    // Takes the position from the owner and cuts off the fraction.
    m_kEnv.UpdateLayerPositions();
    EXPECT_EQ(30, Layer(5).m_iXPos);
    EXPECT_EQ(40, Layer(5).m_iYPos);
    // An owner sent out of sight takes its layer to the edge of the range.
    kA.SetRelXPos(3.4028235e38f);
    kA.SetRelYPos(-3.4028235e38f);
    kA.UpdateInvalidation();
    m_kEnv.UpdateLayerPositions();
    // Converting a float beyond the range of int is undefined in C++, so the value has to be
    // limited before the cast.
    EXPECT_EQ(INT_MAX, Layer(5).m_iXPos);
    EXPECT_EQ(INT_MIN, Layer(5).m_iYPos);

    // The layer must be released with null before another object can take it. After that kB is
    // accepted, and the number of messages stays at one.
    m_kEnv.SetObjectForLayerID(5, nullptr);
    m_kEnv.SetObjectForLayerID(5, &kB);
    EXPECT_EQ(&kB, Layer(5).m_pkOwner);
    EXPECT_EQ(1u, kTrace.m_kLines.size());
    // The main layer takes no owner.
    m_kEnv.SetObjectForLayerID(0, &kA);
    EXPECT_EQ(nullptr, Layer(0).m_pkOwner);
    // The objects are locals and are destroyed before the environment of the fixture, so the layer
    // must not keep a pointer to one of them.
    m_kEnv.SetObjectForLayerID(5, nullptr);
}

TEST_F(GfxEnvLayerTest, SwitchingLayersNeedsAWrapperAndFallsBackToTheMainLayer)
{
    // Without a wrapper the switch fails and the main layer stays active.
    EXPECT_FALSE(m_kEnv.SetActiveLayerID(5, true));
    EXPECT_EQ(0u, m_kEnv.GetActiveLayerID());
    m_kEnv.SetGfxWrap(m_pkWrap);

    // With false as second argument the layer becomes active without being marked as modified.
    EXPECT_TRUE(m_kEnv.SetActiveLayerID(5, false));
    EXPECT_EQ(5u, m_kEnv.GetActiveLayerID());
    EXPECT_EQ(1u, m_kEnv.GetActiveLayerIndex());
    EXPECT_FALSE(m_kEnv.IsLayerModified(5));
    // Layer 5 is active already, so the call gives false and does not mark it, even though true is
    // passed.
    EXPECT_FALSE(m_kEnv.SetActiveLayerID(5, true));
    EXPECT_FALSE(m_kEnv.IsLayerModified(5));

    // An unknown ID also gives false, but this time something happens: the main layer becomes
    // active and is marked as modified.
    EXPECT_FALSE(m_kEnv.SetActiveLayerID(99, true));
    EXPECT_EQ(0u, m_kEnv.GetActiveLayerID());
    EXPECT_EQ(0u, m_kEnv.GetActiveLayerIndex());
    EXPECT_TRUE(m_kEnv.IsLayerModified(0));
    EXPECT_FALSE(m_kEnv.SetActiveLayerID(0, true));
    // Only the two real switches reached the wrapper; repeated requests for the active layer sent
    // nothing.
    EXPECT_EQ(std::vector<std::string>({"Target(5)", "Target(0)"}), m_pkWrap->m_kCalls);

    // Invalidating a layer hands its screen area to the wrapper.
    m_kEnv.SetLayerPosition(5, 10, 20);
    // The area is the layer's position plus its size: 10 + 800 = 810 and 20 + 100 = 120.
    m_kEnv.InvalidateLayer(5);
    EXPECT_TRUE(m_kEnv.IsLayerModified(5));
    ASSERT_EQ(1u, m_pkWrap->GetInvalidatedRects().GetQuantity());
    const CGUIRect& rkRect = *m_pkWrap->GetInvalidatedRects().GetBegin();
    EXPECT_EQ(std::vector<float>({10, 20, 810, 120}),
              std::vector<float>({rkRect.m_fX1, rkRect.m_fY1, rkRect.m_fX2, rkRect.m_fY2}));
    // A missing layer adds no rectangle.
    m_kEnv.InvalidateLayer(99);
    EXPECT_EQ(1u, m_pkWrap->GetInvalidatedRects().GetQuantity());
}

TEST_F(GfxEnvLayerTest, GlobalAlphaScalesLayerAlphas)
{
    EXPECT_EQ(255, m_kEnv.GetGlobalAlpha());
    EXPECT_EQ(128, m_kEnv.ApplyGlobalAlpha(128));
    m_kEnv.SetGlobalAlpha(128);
    // The product is divided by 255 and truncated: 128 x 128 / 255 = 64.25 gives 64, and an alpha
    // of 1 falls to 0.
    EXPECT_EQ(64, m_kEnv.ApplyGlobalAlpha(128));
    EXPECT_EQ(128, m_kEnv.ApplyGlobalAlpha(255));
    EXPECT_EQ(0, m_kEnv.ApplyGlobalAlpha(1));
}

TEST_F(GfxEnvLayerTest, TheMainLayerFollowsTheScreen)
{
    void* apOwn[2] = {reinterpret_cast<void*>(0x1000), reinterpret_cast<void*>(0x2000)};
    // This environment has frame buffers of its own, unlike the one of the fixture, and the two
    // react differently to UpdateMainLayer.
    CGfxEnv kEnv(CGfxEnv::SURFACEMODE_SOFTWARE, 0x4000000, 800, 480, 2, apOwn, false);
    void* apNew[2] = {reinterpret_cast<void*>(0x3000), reinterpret_cast<void*>(0x4000)};
    // Both pointers are taken over, although the buffer count is 1.
    kEnv.UpdateMainLayer(0x2000000, 1024, 600, 1, apNew);
    LayerConfiguration_t kLayer;
    ASSERT_TRUE(kEnv.GetLayerConfigForMainLayer(kLayer));
    EXPECT_EQ(0x2000000u, kLayer.m_eColorFormat);
    EXPECT_EQ(1u, kLayer.m_uiBufferCount);
    EXPECT_EQ(apNew[0], kLayer.m_pBuffer0);
    EXPECT_EQ(apNew[1], kLayer.m_pBuffer1);
    EXPECT_EQ(1024u, kLayer.m_uiBufferWidth);
    EXPECT_EQ(1024u, kLayer.m_uiVisibleWidth);
    EXPECT_EQ(600u, kLayer.m_uiVisibleHeight);
    // Without frame buffers of its own the environment keeps the layer's buffers.
    m_kEnv.UpdateMainLayer(0x4000000, 10, 10, 2, apNew);
    EXPECT_EQ(nullptr, Layer(0).m_pBuffer0);

    // The main layer changes its ID from 0 to 4 and remains protected, so the setter below is
    // refused for the new ID.
    kEnv.SetMainLayerProperties(4, true);
    EXPECT_EQ(4u, kEnv.GetMainLayerID());
    ASSERT_TRUE(kEnv.GetLayerConfigForMainLayer(kLayer));
    EXPECT_EQ(4u, kLayer.m_uiLayerID);
    EXPECT_TRUE(kLayer.m_bMainLayerOption);
    EXPECT_FALSE(kEnv.SetLayerAlpha(4, 1));

    EXPECT_TRUE(m_kEnv.UpdateLayerBuffers(5, apNew[0], apNew[1], 0, 0));
    // With 0 for both of the last arguments, the first pointer is used for rendering and the
    // second for display.
    EXPECT_EQ(apNew[0], m_kEnv.GetRenderBuffer(5));
    EXPECT_EQ(apNew[1], m_kEnv.GetDisplayBuffer(5));
    EXPECT_FALSE(m_kEnv.UpdateLayerBuffers(99, apNew[0], apNew[1], 0, 0));
}

TEST_F(GfxEnvLayerTest, LayersAreInitialisedAndRectanglesRefreshedInOrder)
{
    m_kEnv.InitLayers();
    Zt_TListDoubleLinked<CGUIRect> kRects;
    kRects.AddAtEnd(CGUIRect(1, 2, 3, 4));
    kRects.AddAtEnd(CGUIRect(5, 6, 7, 8));
    // The list version gives true although the recording override returns false for each
    // rectangle, so its result does not come from the hook. Layers are visited in the order of
    // their list and rectangles in the order they were added.
    EXPECT_TRUE(m_kEnv.RefreshScreen(kRects));
    EXPECT_EQ(std::vector<std::string>({"Init(0)", "Init(5)", "Refresh(1, 2)", "Refresh(5, 6)"}),
              m_kEnv.m_kCalls);
}
