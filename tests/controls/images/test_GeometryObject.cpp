/*
 * Checks CGUIGeometryObject mainly by the ordered list of calls that its drawing leaves in the
 * recording graphics wrapper. Shape() builds a control with a fixed rectangle and lets each test
 * choose the shape, thickness and fill, and Drawn() empties the journal, draws once and returns
 * the calls. Other tests cover which setters ask for a redraw, what copies carry over, and how
 * current and older streams are read.
 */
#include "ImageTestSupport.h"

#include "controls/images/CGUIGeometryObject.h"

#include <cmath>
#include <memory>

using namespace imagetest;

namespace
{
// The default fill is green and the default border blue, so the journal shows which of the two
// colours was active for a call.
class GeometryTest : public ImageControlTest
{
protected:
    // The object at (10, 20), 10 x 30.
    static std::unique_ptr<CGUIGeometryObject> Shape(int iShape, float fThickness, bool bFilled,
                                                     unsigned int uiColor = 0xFF00FF00u,
                                                     unsigned int uiBorder = 0xFF0000FFu)
    {
        // Colours are given as alpha, red, green, blue but recorded with alpha last: 0xFF00FF00
        // appears as Color(0, 255, 0, 255). Position and size become edges, so the full rectangle
        // is (10, 20, 20, 50).
        return std::unique_ptr<CGUIGeometryObject>(
            new CGUIGeometryObject(nullptr, 10.0f, 20.0f, 10.0f, 30.0f, uiColor, uiBorder,
                                   static_cast<CGUIGeometryObject::PrimitiveShape_t>(iShape), fThickness,
                                   bFilled, ObjectHandle_t(3)));
    }
};
} // namespace

TEST_F(GeometryTest, DefaultIsBlackOutlineOfWidthOne)
{
    CGUIGeometryObject kObject;
    kObject.SetRelXPos(5.0f);
    kObject.SetWidth(40.0f);
    kObject.SetHeight(20.0f);
    EXPECT_EQ(CGUIGeometryObject::SHAPE_RECTANGLE, kObject.GetShape());
    EXPECT_EQ(0xFF000000u, kObject.GetColor());
    EXPECT_EQ(0xFF000000u, kObject.GetBorderColor());
    EXPECT_FALSE(kObject.GetFilled());
    EXPECT_FALSE(kObject.GetFocussableFlag());
    EXPECT_FALSE(kObject.IsHighlightable());
    // Drawing uses the current rectangle, which the redraw pass brings up to date.
    CGUIGeometryObject kPlaced(nullptr, 5.0f, 0.0f, 40.0f, 20.0f, 0xFF000000u,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, false, ObjectHandle_t(1));
    // This constructor takes a single colour, which serves as fill and border alike, hence the two
    // equal colour calls. The edges are 5 + 40 = 45 and 0 + 20 = 20.
    EXPECT_EQ((std::vector<std::string>{"Color(0, 0, 0, 255)", "Color(0, 0, 0, 255)", "Rect(5, 0, 45, 20)"}),
              Drawn(kPlaced));
}

TEST_F(GeometryTest, ShapesAreDrawnOnTheInsetRectangle)
{
    struct Case_t
    {
        int iShape;
        float fThickness;
        bool bFilled;
        std::vector<std::string> kCalls;
    };
    const std::string kFill = "Color(0, 255, 0, 255)";
    const std::string kBorder = "Color(0, 0, 255, 255)";
    // Each row gives shape number, thickness, filled flag and the exact calls in order. The
    // outline is moved in by (thickness - 1) / 2 on each side: 3 gives 1, so (10, 20, 20, 50)
    // becomes (11, 21, 19, 49), and 1 gives 0. The fill keeps the full rectangle. Shapes 2 and 3
    // run through the middle: 10 + (10 - 1) / 2 = 14.5 and 20 + (30 - 1) / 2 = 34.5. Lines use
    // only the fill colour, and a thickness of 0 leaves out the line or border but not the fill.
    const Case_t akCases[] = {
        {0, 3.0f, false, {kFill, "Line(11, 21, 19, 49)"}},
        {1, 3.0f, false, {kFill, "Line(11, 51, 19, 19)"}},
        {2, 1.0f, false, {kFill, "Line(14.5, 20, 14.5, 50)"}},
        {3, 1.0f, false, {kFill, "Line(10, 34.5, 20, 34.5)"}},
        {0, 0.0f, false, {kFill}},
        {5, 3.0f, true, {kFill, "FilledRect(10, 20, 20, 50)", kBorder, "Rect(11, 21, 19, 49)"}},
        {5, 0.0f, true, {kFill, "FilledRect(10, 20, 20, 50)"}},
        {4, 1.0f, false, {kFill, kBorder, "Ellipse(10, 20, 20, 50)"}},
        {4, 1.0f, true, {kFill, "FilledEllipse(10, 20, 20, 50)", kBorder, "Ellipse(10, 20, 20, 50)"}},
        {6,
         1.0f,
         true,
         {kFill, "FilledArc(10, 20, 20, 50, 0, 90, 0)", kBorder, "Arc(10, 20, 20, 50, 0, 90, 0)"}},
        {7, 1.0f, false, {kFill, kBorder, "Ring(10, 20, 20, 50, 20, 0, 90, 0)"}},
    };
    for (const Case_t& rkCase : akCases)
    {
        std::unique_ptr<CGUIGeometryObject> pkObject =
            Shape(rkCase.iShape, rkCase.fThickness, rkCase.bFilled);
        EXPECT_EQ(rkCase.kCalls, Drawn(*pkObject)) << rkCase.iShape << " " << rkCase.fThickness;
    }
}

TEST_F(GeometryTest, AnglesRingWidthAndAlphaReachTheWrapper)
{
    std::unique_ptr<CGUIGeometryObject> pkRing = Shape(7, 1.0f, true, 0x00FF0000u);
    // The four values differ from each other and from the defaults, so swapped arguments would
    // show. The wrapper gets them as ring width, start, end and rotation.
    pkRing->SetStartAngle(30.0f);
    pkRing->SetEndAngle(200.0f);
    pkRing->SetRotationAngle(15.0f);
    pkRing->SetRingWidth(4.0f);
    m_pkGfx->SetDrawingAlpha(128);
    const std::vector<std::string> kCalls = Drawn(*pkRing);
    // The fill of alpha 0 is asked for and draws nothing at the back end's end; the
    // border's alpha follows the drawing alpha.
    ASSERT_EQ(4u, kCalls.size());
    EXPECT_EQ("Color(255, 0, 0, 0)", kCalls[0]);
    EXPECT_EQ("FilledRing(10, 20, 20, 50, 4, 30, 200, 15)", kCalls[1]);
    EXPECT_EQ("Color(0, 0, 255, 128)", kCalls[2]);
    EXPECT_EQ("Ring(10, 20, 20, 50, 4, 30, 200, 15)", kCalls[3]);
}

TEST_F(GeometryTest, IllegalShapeLogsAtEveryRedraw)
{
    TraceRecorder kTrace;
    // No shape has the number 9, so the cast reaches the branch for unknown shapes.
    std::unique_ptr<CGUIGeometryObject> pkObject = Shape(9, 1.0f, true);
    // DoDraw is called directly because its result matters: an unknown shape still counts as
    // drawn. The journal also keeps the calls of both rounds for the check at the end.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(pkObject->DoDraw());
    }
    const std::string kLine = "ERROR: CGUIGeometryObject::DoDraw: Illegal shape. \n";
    unsigned int uiSeen = 0;
    for (const std::string& rkLine : kTrace.m_kLines)
    {
        uiSeen += rkLine.find(kLine) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(2u, uiSeen);
    for (const std::string& rkCall : m_pkGfx->TakeJournal())
    {
        // The search text also matches FilledRect, so neither a fill nor an outline may have been
        // drawn.
        EXPECT_EQ(std::string::npos, rkCall.find("Rect")) << rkCall;
    }
}

TEST_F(GeometryTest, ColoursAlwaysInvalidateOtherSettersOnlyOnChange)
{
    std::unique_ptr<CGUIGeometryObject> pkObject = Shape(5, 1.0f, false);
    ForgetInvalidation();
    // Setting the colour to its present value still asks for a redraw; the colour setters do not
    // compare first.
    pkObject->SetColor(pkObject->GetColor());
    EXPECT_TRUE(Invalidated());
    ForgetInvalidation();
    pkObject->SetBorderColor(pkObject->GetBorderColor());
    EXPECT_TRUE(Invalidated());

    ForgetInvalidation();
    // These are the values the object already has, including the defaults of 90 for the end angle
    // and 20 for the ring width, so none of the calls may ask for a redraw.
    pkObject->SetThickness(1.0f);
    pkObject->SetShape(CGUIGeometryObject::SHAPE_RECTANGLE);
    pkObject->SetFilled(false);
    pkObject->SetStartAngle(0.0f);
    pkObject->SetEndAngle(90.0f);
    pkObject->SetRotationAngle(0.0f);
    pkObject->SetRingWidth(20.0f);
    EXPECT_FALSE(Invalidated());

    pkObject->SetThickness(3.0f);
    EXPECT_TRUE(Invalidated());
    ForgetInvalidation();
    pkObject->SetRingWidth(NAN);
    EXPECT_TRUE(Invalidated());
    ForgetInvalidation();
    // NaN is unequal to itself, so setting it a second time counts as a change again.
    pkObject->SetRingWidth(NAN);
    EXPECT_TRUE(Invalidated());
    ForgetInvalidation();
    pkObject->SetShape(CGUIGeometryObject::SHAPE_ARC);
    EXPECT_TRUE(Invalidated());
}

TEST_F(GeometryTest, CopiesKeepEveryAttributeAndTheBinding)
{
    Properties().SetGlobalColorProperty(GlobalProperty_t(-13), 0xFF123456u);
    std::unique_ptr<CGUIGeometryObject> pkObject = Shape(6, 3.0f, true);
    // The fill is bound to a global property instead of a plain colour. A copy must keep the
    // binding as well as the colour it resolves to.
    pkObject->SetColor(GlobalProperty_t(-13));
    pkObject->SetStartAngle(10.0f);
    pkObject->SetRingWidth(7.0f);
    CGUIGeometryObject kCopy(*pkObject);
    CGUIGeometryObject kAssigned;
    kAssigned = *pkObject;
    for (CGUIGeometryObject* pkCopy : {&kCopy, &kAssigned})
    {
        EXPECT_EQ(CGUIGeometryObject::SHAPE_ARC, pkCopy->GetShape());
        EXPECT_FLOAT_EQ(3.0f, pkCopy->GetThickness());
        EXPECT_TRUE(pkCopy->GetFilled());
        EXPECT_FLOAT_EQ(10.0f, pkCopy->GetStartAngle());
        EXPECT_FLOAT_EQ(7.0f, pkCopy->GetRingWidth());
        EXPECT_EQ(0xFF123456u, pkCopy->GetColor());
        EXPECT_EQ(0xFF0000FFu, pkCopy->GetBorderColor());
        EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-13)),
                  pkCopy->GetColorProperty(CGUIGeometryObject::INDEX_COLOR));
        // The inset follows the copied thickness.
        const std::vector<std::string> kCalls = Drawn(*pkCopy);
        // The four calls are fill colour, filled arc, border colour and outline, so the outline is
        // at index 3.
        ASSERT_EQ(4u, kCalls.size());
        EXPECT_EQ("Arc(11, 21, 19, 49, 10, 90, 0)", kCalls[3]);
    }
}

TEST_F(GeometryTest, RoundTripsAndReadsOlderVersions)
{
    Properties().SetGlobalColorProperty(GlobalProperty_t(-12), 0xFF654321u);
    std::unique_ptr<CGUIGeometryObject> pkObject = Shape(7, 2.0f, true, 0x80112233u);
    // The border is bound to a property while the fill stays a plain colour, so both kinds of
    // colour pass through each format.
    pkObject->SetBorderColor(GlobalProperty_t(-12));
    pkObject->SetStartAngle(45.0f);
    pkObject->SetEndAngle(135.0f);
    pkObject->SetRotationAngle(5.0f);
    pkObject->SetRingWidth(6.0f);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(*pkObject, bBinary);
        CGUIGeometryObject* pkRead = dynamic_cast<CGUIGeometryObject*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(CGUIGeometryObject::SHAPE_RING, pkRead->GetShape());
        EXPECT_FLOAT_EQ(2.0f, pkRead->GetThickness());
        EXPECT_TRUE(pkRead->GetFilled());
        EXPECT_EQ(0x80112233u, pkRead->GetColor());
        EXPECT_EQ(pkObject->GetColorProperty(CGUIGeometryObject::INDEX_BORDERCOLOR),
                  pkRead->GetColorProperty(CGUIGeometryObject::INDEX_BORDERCOLOR));
        EXPECT_EQ(0xFF654321u, pkRead->GetBorderColor());
        EXPECT_FLOAT_EQ(45.0f, pkRead->GetStartAngle());
        EXPECT_FLOAT_EQ(135.0f, pkRead->GetEndAngle());
        EXPECT_FLOAT_EQ(5.0f, pkRead->GetRotationAngle());
        EXPECT_FLOAT_EQ(6.0f, pkRead->GetRingWidth());
        EXPECT_FLOAT_EQ(30.0f, pkRead->GetHeight());
    }

    const std::string kObject = ObjectBlock(WriteXML(*pkObject));
    ASSERT_FALSE(kObject.empty());
    {
        CGUIGeometryObject kOld;
        // Version 1 puts its own fields before the object block and has no border colour. The
        // border keeps the black it was constructed with, and the width of 10 comes from the
        // object block.
        ReadXML(kOld,
                "<ClassVersion>1</ClassVersion><Color>0xFFFF0000</Color><PrimitiveShape>4</PrimitiveShape>"
                "<Thickness>2.0</Thickness><Filled>true</Filled>" +
                    kObject);
        EXPECT_EQ(0xFFFF0000u, kOld.GetColor());
        EXPECT_EQ(0xFF000000u, kOld.GetBorderColor());
        EXPECT_EQ(CGUIGeometryObject::SHAPE_ELLIPSE, kOld.GetShape());
        EXPECT_FLOAT_EQ(10.0f, kOld.GetWidth());
    }
    {
        CGUIGeometryObject kOld;
        // Version 2 data has no ring width, so this value has to survive the read.
        kOld.SetRingWidth(9.0f);
        ReadXML(kOld, "<ClassVersion>2</ClassVersion>" + kObject +
                          "<GUIGeometryObject><Color>0xFFFF0000</Color><PrimitiveShape>3</PrimitiveShape>"
                          "<Thickness>0.0</Thickness><Filled>false</Filled></GUIGeometryObject>");
        EXPECT_EQ(0xFFFF0000u, kOld.GetColor());
        // Unlike version 1, version 2 uses the fill colour for the border, which it does not store
        // either.
        EXPECT_EQ(0xFFFF0000u, kOld.GetBorderColor());
        EXPECT_EQ(CGUIGeometryObject::SHAPE_HORIZONTAL_LINE, kOld.GetShape());
        EXPECT_FLOAT_EQ(9.0f, kOld.GetRingWidth());
    }
}
