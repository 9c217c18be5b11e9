/*
 * Checks a polygon control by building it from points, drawing it and reading the coordinates back
 * from the recorded calls. The points pass through the optional relative mode and the optional
 * transform before the control's position is added, and the tests compare the result with numbers
 * worked out by hand. The rest covers how many points a fill or an outline needs, which setters
 * ask for a repaint, and how the point list is read from a file whose count does not match.
 */
#include "DisplayTestSupport.h"

#include "controls/display/CGUIShape.h"
#include "zt/CGUIException.h"

#include <memory>

using namespace displaytest;

namespace
{
class ShapeTest : public DisplayControlTest
{
protected:
    // At (5, 7), 100 x 100.
    static std::unique_ptr<CGUIShape> Shape(std::initializer_list<CGUIPoint> kPoints)
    {
        std::unique_ptr<CGUIShape> pkShape(
            new CGUIShape(nullptr, 5.0f, 7.0f, 100.0f, 100.0f, ObjectHandle_t(2)));
        for (const CGUIPoint& rkPoint : kPoints)
        {
            pkShape->AddPoint(rkPoint);
        }
        return pkShape;
    }

    // The coordinates of the one outline or fill polygon drawn.
    std::vector<float> Polygon(CGUIShape& rkShape, const std::string& kKind)
    {
        std::vector<float> kResult;
        // The bracket is part of the search text, so an outline is looked up as "Polygon(" and a
        // fill as "FilledPolygon(".
        const std::vector<std::string> kCalls = Only(Drawn(rkShape), kKind + "(");
        EXPECT_EQ(1u, kCalls.size());
        // EXPECT_EQ does not leave the function, and the ASSERT macros cannot be used where a
        // value is returned, so the empty case needs its own way out.
        if (kCalls.empty())
        {
            return kResult;
        }
        std::string kRest = kCalls[0].substr(kCalls[0].find(':') + 1);
        float fValue = 0.0f;
        int iUsed = 0;
        // %n stores how many characters were read but does not add to the result of sscanf, so 1
        // means one number was found. That many characters are cut off, then the comma, until no
        // number is left.
        while (std::sscanf(kRest.c_str(), " %f%n", &fValue, &iUsed) == 1)
        {
            kResult.push_back(fValue);
            kRest = kRest.substr(static_cast<size_t>(iUsed));
            if (!kRest.empty() && kRest[0] == ',')
            {
                kRest = kRest.substr(1);
            }
        }
        return kResult;
    }
};
} // namespace

TEST_F(ShapeTest, AbsoluteAndRelativePoints)
{
    std::unique_ptr<CGUIShape> pkShape =
        Shape({CGUIPoint(0.0f, 0.0f), CGUIPoint(10.0f, 0.0f), CGUIPoint(0.0f, 10.0f)});
    EXPECT_EQ((std::vector<float>{5, 7, 15, 7, 5, 17}), Polygon(*pkShape, "Polygon"));
    // In relative mode a point is an offset from the one before it: (0, 10) after (10, 0) becomes
    // (10, 10), drawn at (15, 17) with the control at (5, 7).
    pkShape->SetRelative(true);
    EXPECT_EQ((std::vector<float>{5, 7, 15, 7, 15, 17}), Polygon(*pkShape, "Polygon"));
    // The defaults are an opaque black outline and an opaque white fill.
    EXPECT_EQ(0xFF000000u, pkShape->GetBorderColor());
    EXPECT_EQ(0xFFFFFFFFu, pkShape->GetColor());
}

TEST_F(ShapeTest, TransformScalesAboutTheCornerAndRotatesAboutTheCentre)
{
    std::unique_ptr<CGUIShape> pkShape =
        Shape({CGUIPoint(10.0f, 0.0f), CGUIPoint(0.0f, 0.0f), CGUIPoint(50.0f, 50.0f)});
    pkShape->SetTransformActive(true);
    pkShape->SetScale(CGUIPoint(2.0f, 2.0f));
    pkShape->SetRotation(90.0f);
    std::vector<float> kPoints = Polygon(*pkShape, "Polygon");
    ASSERT_EQ(6u, kPoints.size());
    // Scaling by 2 takes (10, 0) to (20, 0). Turning that by 90 degrees about the centre (50, 50)
    // maps the offset (-30, -50) to (50, -30), which gives (100, 20). Scaling about the centre
    // instead would give other points.
    const float afExpected[] = {100.0f, 20.0f, 100.0f, 0.0f, 0.0f, 100.0f};
    for (unsigned int i = 0; i < 6; ++i)
    {
        // Even indices are x and odd ones y, so the control's position adds 5 or 7. The tolerance
        // allows for rounding in the rotation.
        EXPECT_NEAR(afExpected[i] + (i % 2 == 0 ? 5.0f : 7.0f), kPoints[i], 1e-3f) << i;
    }
    pkShape->SetRotation(0.0f);
    pkShape->SetScale(CGUIPoint(1.0f, 1.0f));
    // Translation is added to the position: (10, 0) becomes 10 + 5 + 3 = 18 and 0 + 7 - 4 = 3.
    pkShape->SetTranslate(CGUIPoint(3.0f, -4.0f));
    EXPECT_EQ((std::vector<float>{18, 3, 8, 3, 58, 53}), Polygon(*pkShape, "Polygon"));
}

TEST_F(ShapeTest, FillNeedsOnePointOutlineThree)
{
    struct Case_t
    {
        unsigned int uiPoints;
        bool bFilled;
        unsigned int uiFills;
        unsigned int uiOutlines;
    };
    // The rows sit on both sides of the two limits: a fill appears from one point on, an outline
    // from three, and two points without a fill draw neither.
    const Case_t akCases[] = {{0, true, 0, 0},  {1, true, 1, 0},  {2, true, 1, 0},
                              {2, false, 0, 0}, {3, false, 0, 1}, {3, true, 1, 1}};
    for (const Case_t& c : akCases)
    {
        std::unique_ptr<CGUIShape> pkShape = Shape({});
        for (unsigned int i = 0; i < c.uiPoints; ++i)
        {
            pkShape->AddPoint(CGUIPoint(static_cast<float>(i * 10), static_cast<float>(i * i)));
        }
        pkShape->SetFilled(c.bFilled);
        pkShape->SetColor(0xFF00FF00u);
        const std::vector<std::string> kCalls = Drawn(*pkShape);
        EXPECT_EQ(c.uiFills, Only(kCalls, "FilledPolygon").size()) << c.uiPoints << c.bFilled;
        EXPECT_EQ(c.uiOutlines, Only(kCalls, "Polygon").size()) << c.uiPoints << c.bFilled;
        if (c.uiPoints == 0)
        {
            // Without points not even a colour is set.
            EXPECT_TRUE(kCalls.empty());
        }
        if (c.uiFills == 1)
        {
            // The fill colour is the first call, so the fill lies under the outline.
            EXPECT_EQ("Color(0, 255, 0, 255)", kCalls[0]);
        }
    }
    std::unique_ptr<CGUIShape> pkCleared = Shape({CGUIPoint(), CGUIPoint(1.0f, 1.0f), CGUIPoint(2.0f, 0.0f)});
    pkCleared->ClearPoints();
    EXPECT_TRUE(Drawn(*pkCleared).empty());
}

TEST_F(ShapeTest, SettersWaitForTheNextRepaint)
{
    std::unique_ptr<CGUIShape> pkShape = Shape({CGUIPoint(), CGUIPoint(10.0f, 0.0f), CGUIPoint(0.0f, 10.0f)});
    // Building the shape may have asked for a repaint; that is forgotten so the checks see only
    // the setters below.
    ForgetInvalidation();
    pkShape->SetRotation(45.0f);
    pkShape->SetScale(CGUIPoint(3.0f, 3.0f));
    pkShape->SetTranslate(CGUIPoint(1.0f, 1.0f));
    pkShape->SetLineWidth(4.0f);
    pkShape->SetRelative(true);
    pkShape->SetTransformActive(true);
    EXPECT_FALSE(Invalidated());
    // A colour change asks for a repaint at once, unlike the geometry and line width setters
    // above.
    pkShape->SetBorderColor(0xFF0000FFu);
    EXPECT_TRUE(Invalidated());
    // Drawn for its effect on the graphics wrapper: the line width reaches it when the shape is
    // painted.
    Drawn(*pkShape);
    EXPECT_FLOAT_EQ(4.0f, m_pkGfx->GetLineWidth());
}

TEST_F(ShapeTest, RoundTripsAndRefusesNegativeCounts)
{
    std::unique_ptr<CGUIShape> pkShape =
        Shape({CGUIPoint(1.5f, 2.0f), CGUIPoint(-3.0f, 4.0f), CGUIPoint(9.0f, 0.0f)});
    pkShape->SetRelative(true);
    pkShape->SetFilled(true);
    pkShape->SetTransformActive(true);
    pkShape->SetScale(CGUIPoint(2.0f, 0.5f));
    pkShape->SetRotation(30.0f);
    pkShape->SetTranslate(CGUIPoint(-1.0f, 6.0f));
    pkShape->SetColor(GlobalProperty_t(-12));
    pkShape->SetLineWidth(3.0f);
    // Taken before streaming, so that equal coordinates afterwards show the points, the relative
    // mode and the transform all took effect in the loaded shape.
    const std::vector<float> kExpected = Polygon(*pkShape, "Polygon");
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkShape, bBinary);
        CGUIShape* pkRead = dynamic_cast<CGUIShape*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(3u, pkRead->GetPointCount());
        EXPECT_TRUE(pkRead->GetRelative() && pkRead->GetFilled() && pkRead->GetTransformActive());
        EXPECT_FLOAT_EQ(30.0f, pkRead->GetRotation());
        EXPECT_FLOAT_EQ(0.5f, pkRead->GetScale().m_fY);
        EXPECT_FLOAT_EQ(6.0f, pkRead->GetTranslate().m_fY);
        EXPECT_FLOAT_EQ(3.0f, pkRead->GetLineWidth());
        EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)),
                  pkRead->GetColorProperty(CGUIShape::INDEX_COLOR));
        EXPECT_EQ(kExpected, Polygon(*pkRead, "Polygon"));
    }

    const std::string kWritten = WriteXML(*pkShape);
    // A negative count, or one past the points, reads the points the file holds, and one line says so.
    for (const auto& rkCase :
         {std::make_pair("-1", "the negative PointCount -1; it reads the 3 points the file holds."),
          std::make_pair("1000000000", "PointCount 1000000000, but the file holds 3 points; it "
                                       "reads the 3.")})
    {
        std::string kText = kWritten;
        ReplaceElement(kText, "PointCount", std::string("<PointCount>") + rkCase.first + "</PointCount>");
        CGUIShape kRead;
        streamtest::CLogCapture kLog;
        ReadXML(kRead, kText);
        // The points in the file decide, not the count: neither value may lead to a different
        // number of points or pass without a message.
        EXPECT_EQ(3u, kRead.GetPointCount());
        const std::vector<std::string> kErrors = kLog.With("ERROR: ");
        ASSERT_EQ(1u, kErrors.size()) << ::testing::PrintToString(kErrors);
        EXPECT_NE(std::string::npos, kErrors[0].find(rkCase.second)) << kErrors[0];
    }
    // Fewer points than before: the drawn points are made anew.
    std::string kOne = kWritten;
    const std::string::size_type uiFirstX = kOne.find("<X>");
    // Cuts from the second X element to the end of the list, which leaves the first point alone.
    kOne.erase(kOne.find("<X>", uiFirstX + 1), kOne.find("</Points>") - kOne.find("<X>", uiFirstX + 1));
    ReplaceElement(kOne, "PointCount", "<PointCount>1</PointCount>");
    // Read into the shape that still holds three points, so a leftover drawn point would show as
    // extra coordinates. One point gives two numbers, and they are read from the fill, as an
    // outline needs three points.
    ReadXML(*pkShape, kOne);
    EXPECT_EQ(1u, pkShape->GetPointCount());
    EXPECT_EQ(2u, Polygon(*pkShape, "FilledPolygon").size());
}
