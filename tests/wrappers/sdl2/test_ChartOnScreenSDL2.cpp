#include "PixelScreenSDL2.h"

#include "controls/display/CGUIChart.h"

#include <cmath>

namespace
{
using ChartOnScreenSDL2Test = FreeTypeScreenSDL2Test;

const uint32_t cuiPoint = 0xFF20E040u;
const uint32_t cuiAxis = 0xFFFFFFFFu;

TEST_F(ChartOnScreenSDL2Test, PointsLandWhereTheTransformationPutsThem)
{
    // Labels in the real font, points 8 px wide, no helper lines to cross them.
    CGUIChart* pkChart = new CGUIChart(m_pkRoot, 0.0f, 0.0f, 240.0f, 120.0f, ObjectHandle_t(1));
    pkChart->SetFont(FontResource_t(1));
    pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_POINTS);
    pkChart->SetHelperLineRepresentation(0);
    pkChart->SetAxisColor(cuiAxis);
    pkChart->SetPointColor(0, cuiPoint);
    pkChart->SetPointSize(8.0f);
    pkChart->SetRangeX(0, 10);
    pkChart->SetRangeY(0.0f, 100.0f);
    const float afValues[] = {10.0f, 80.0f, 35.0f, 60.0f, 20.0f, 95.0f, 5.0f, 50.0f};
    for (float fValue : afValues)
    {
        pkChart->AddData(fValue, 0);
    }
    DrawRoot();
    const CGUIRect kArea = pkChart->GetChartArea();
    ASSERT_TRUE(kArea.m_bValid);
    // The labels of the real font widen the left and bottom offsets.
    EXPECT_GT(kArea.m_fX1, 20.0f);
    EXPECT_LT(kArea.m_fY2, 100.0f);
    // The axes in the axis colour along the area's left and bottom edges.
    const unsigned int uiLeft = static_cast<unsigned int>(kArea.m_fX1);
    const unsigned int uiBottom = static_cast<unsigned int>(kArea.m_fY2);
    EXPECT_TRUE(PixelNear(uiLeft, static_cast<unsigned int>(kArea.m_fY1 + 5.0f), cuiAxis, 8));
    EXPECT_TRUE(PixelNear(static_cast<unsigned int>(kArea.m_fX2 - 5.0f), uiBottom, cuiAxis, 8));

    for (unsigned int j = 1; j < sizeof(afValues) / sizeof(afValues[0]); ++j)
    {
        SCOPED_TRACE(j);
        const float fX = pkChart->TranslateDataPosToAbsXPos(static_cast<float>(j));
        const float fY = pkChart->TranslateDataPosToAbsYPos(afValues[j]);
        const unsigned int uiX = static_cast<unsigned int>(std::floor(fX));
        const unsigned int uiY = static_cast<unsigned int>(std::floor(fY));
        EXPECT_TRUE(PixelNear(uiX, uiY, cuiPoint, 8));
        // Half way to the next position, at the same height, is background.
        const unsigned int uiGap =
            static_cast<unsigned int>(std::floor(fX + (kArea.m_fX2 - kArea.m_fX1) / 20.0f));
        EXPECT_TRUE(PixelNear(uiGap, uiY, cuiBackground, 0));
    }
}
} // namespace
