// The gallery's Data page as a user meets it: opened from the start page, its chart
// dragged, a calendar day clicked and the plot's zero line dragged through XTest; the
// screenshots must show what each control is there to show. Places and colours come
// from the page files, so that the generator can move or recolour a control.

#include "X11Play.h"

#include <map>

using namespace demotest;

namespace
{
// One object of a page file: its rectangle and, in file order, the values of the tags
// of its own block (up to the next object).
struct PageObject_t
{
    int m_aiRect[4] = {0, 0, 0, 0}; // x, y, width, height
    std::vector<std::pair<std::string, std::string>> m_kValues;

    int X1() const { return m_aiRect[0] + m_aiRect[2]; }
    int Y1() const { return m_aiRect[1] + m_aiRect[3]; }
    // The n-th value of a tag, or empty.
    std::string Value(const std::string& kTag, int n = 0) const
    {
        for (const auto& rkValue : m_kValues)
        {
            if (rkValue.first == kTag && n-- == 0)
            {
                return rkValue.second;
            }
        }
        return std::string();
    }
    uint32_t Color(const std::string& kTag, int n = 0) const
    {
        return static_cast<uint32_t>(std::strtoul(Value(kTag, n).c_str(), nullptr, 16)) & 0xFFFFFFu;
    }
};

// The object with the ID; its place is the rectangle just before its ID.
PageObject_t ReadObject(const std::string& kPath, int iObjectID)
{
    std::ifstream kFile(kPath);
    std::vector<std::pair<std::string, std::string>> kLines;
    std::string kLine;
    while (std::getline(kFile, kLine))
    {
        const size_t uiClose = kLine.find('>');
        if (kLine.size() > 2 && kLine[0] == '<' && uiClose != std::string::npos && uiClose + 1 < kLine.size())
        {
            kLines.emplace_back(kLine.substr(1, uiClose - 1),
                                kLine.substr(uiClose + 1, kLine.find('<', uiClose) - uiClose - 1));
        }
    }
    PageObject_t kObject;
    const char* const apcRect[4] = {"XPos", "YPos", "Width", "Height"};
    for (size_t i = 0; i < kLines.size(); ++i)
    {
        if (kLines[i].first != "ObjectID" || std::atoi(kLines[i].second.c_str()) != iObjectID)
        {
            continue;
        }
        for (size_t j = i >= 4 ? i - 4 : 0; j < i; ++j)
        {
            for (int r = 0; r < 4; ++r)
            {
                if (kLines[j].first == apcRect[r])
                {
                    kObject.m_aiRect[r] = static_cast<int>(std::atof(kLines[j].second.c_str()));
                }
            }
        }
        for (size_t j = i + 1; j < kLines.size() && kLines[j].first != "ControlClassID"; ++j)
        {
            kObject.m_kValues.push_back(kLines[j]);
        }
        break;
    }
    return kObject;
}

int ChannelDistance(uint32_t uiA, uint32_t uiB)
{
    int iSum = 0;
    for (int iShift : {0, 8, 16})
    {
        iSum +=
            std::abs(static_cast<int>((uiA >> iShift) & 0xFFu) - static_cast<int>((uiB >> iShift) & 0xFFu));
    }
    return iSum;
}

// The most frequent colour of the box.
uint32_t DominantColor(const Screenshot_t& kShot, int x0, int y0, int x1, int y1)
{
    std::map<uint32_t, int> kCounts;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            ++kCounts[kShot.At(x, y)];
        }
    }
    uint32_t uiBest = 0;
    int iBest = -1;
    for (const auto& rkCount : kCounts)
    {
        if (rkCount.second > iBest)
        {
            uiBest = rkCount.first;
            iBest = rkCount.second;
        }
    }
    return uiBest;
}

// The row of the box with the most pixels near the colour.
int RowRichestIn(const Screenshot_t& kShot, const PageObject_t& kBox, uint32_t uiColor)
{
    int iRow = -1;
    int iBest = 0;
    for (int y = kBox.m_aiRect[1]; y < kBox.Y1(); ++y)
    {
        const int iCount = CountNear(kShot, kBox.m_aiRect[0], y, kBox.X1(), y + 1, uiColor, 24);
        if (iCount > iBest)
        {
            iBest = iCount;
            iRow = y;
        }
    }
    return iRow;
}

// The calendar's day cells, row by row: the grid under the headline and weekday rows.
struct DayGrid_t
{
    int m_iX = 0;
    int m_iY = 0;
    float m_fCellWidth = 0.0f;
    float m_fCellHeight = 0.0f;

    explicit DayGrid_t(const PageObject_t& kCalendar)
    {
        const float fHeadline = static_cast<float>(std::atof(kCalendar.Value("HeadlineHeight").c_str()));
        const float fHeader = (kCalendar.Value("ShowHeadLine") == "true" ? fHeadline : 0.0f) +
                              (kCalendar.Value("ShowWeekDays") == "true" ? fHeadline : 0.0f);
        m_iX = kCalendar.m_aiRect[0];
        m_iY = kCalendar.m_aiRect[1] + static_cast<int>(fHeader);
        m_fCellWidth = static_cast<float>(kCalendar.m_aiRect[2]) / 7.0f;
        m_fCellHeight = (static_cast<float>(kCalendar.m_aiRect[3]) - fHeader) / 6.0f;
    }
    int CellX(int iColumn) const
    {
        return m_iX + static_cast<int>(static_cast<float>(iColumn) * m_fCellWidth);
    }
    int CellY(int iRow) const { return m_iY + static_cast<int>(static_cast<float>(iRow) * m_fCellHeight); }
    // The cells more than half covered by something other than the page: marked days.
    std::vector<int> MarkedCells(const Screenshot_t& kShot, uint32_t uiBackground) const
    {
        std::vector<int> kMarked;
        for (int iCell = 0; iCell < 42; ++iCell)
        {
            const int x0 = CellX(iCell % 7) + 1;
            const int y0 = CellY(iCell / 7) + 1;
            const int x1 = CellX(iCell % 7 + 1) - 1;
            const int y1 = CellY(iCell / 7 + 1) - 1;
            if (CountOtherThan(kShot, x0, y0, x1, y1, uiBackground) * 2 > (x1 - x0) * (y1 - y0))
            {
                kMarked.push_back(iCell);
            }
        }
        return kMarked;
    }
};
} // namespace

TEST_F(CX11Run, TourDataPageShowsValuesAndAnswersDragsAndClicks)
{
    const std::string kDir = TAMSEL_GALLERY_DIR;
    std::ifstream kConfigFile(kDir + "/TamselConfig.xml");
    const std::string kConfigText((std::istreambuf_iterator<char>(kConfigFile)),
                                  std::istreambuf_iterator<char>());
    const size_t uiAt = kConfigText.find("<BackgroundColor>");
    ASSERT_NE(uiAt, std::string::npos);
    const uint32_t uiBackground =
        static_cast<uint32_t>(std::strtoul(kConfigText.c_str() + uiAt + 17, nullptr, 16)) & 0xFFFFFFu;
    // The start page's sixth family button (IDs from 20) opens the Data page.
    const PageObject_t kOpen = ReadObject(kDir + "/G.xml", 25);
    const PageObject_t kChart = ReadObject(kDir + "/PD.xml", 601);
    const PageObject_t kGraph = ReadObject(kDir + "/PD.xml", 602);
    const PageObject_t kPlot = ReadObject(kDir + "/PD.xml", 603);
    const PageObject_t kCalendar = ReadObject(kDir + "/PD.xml", 604);
    const PageObject_t kClock = ReadObject(kDir + "/PD.xml", 605);
    for (const PageObject_t* pkObject : {&kOpen, &kChart, &kGraph, &kPlot, &kCalendar, &kClock})
    {
        ASSERT_GT(pkObject->m_aiRect[2], 0);
        ASSERT_GT(pkObject->m_aiRect[3], 0);
    }
    const DayGrid_t kDays(kCalendar);
    // A cell of the fourth row holds a day of the shown month in every month.
    const int iClickedCell = 3 * 7 + 3;

    std::string kFirst, kAfterChart, kAfterClicks;
    // After the wobbly drag sideways and back; after each vertical drag.
    std::vector<std::string> kWobbled, kUpright;
    Play(TAMSEL_GALLERY_RES,
         [&](CXTestPlayer& kPlayer)
         {
             kPlayer.MoveTo(400, 470);
             // A screenshot first: the start page is up and takes input.
             if (!Handled(kPlayer))
             {
                 return false;
             }
             kPlayer.Click(kOpen.m_aiRect[0] + kOpen.m_aiRect[2] / 2,
                           kOpen.m_aiRect[1] + kOpen.m_aiRect[3] / 2);
             kPlayer.MoveTo(400, 470);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             kFirst = Shoot(kPlayer, 300);
             // Drag the chart's data to the left, from the middle of its plotting area.
             const int iChartX = kChart.m_aiRect[0] + kChart.m_aiRect[2] * 2 / 3;
             const int iChartY = kChart.m_aiRect[1] + kChart.m_aiRect[3] / 3;
             kPlayer.Drag(iChartX, iChartY, iChartX - kChart.m_aiRect[2] / 3, iChartY);
             kPlayer.MoveTo(400, 470);
             kAfterChart = Shoot(kPlayer, 300);
             // As a hand drags sideways: a pixel or two off the row, down on the way left,
             // up on the way back, ending on the row it started on.
             for (const int iWay : {-1, 1})
             {
                 const int iFromX = iWay < 0 ? iChartX : iChartX - kChart.m_aiRect[2] / 3;
                 std::vector<std::pair<int, int>> kPath = {{iFromX, iChartY}};
                 for (const int iWobble : {1, 2, 1, 2, 2, 1, 1, 0})
                 {
                     kPath.emplace_back(kPath.back().first + iWay * kChart.m_aiRect[2] / 24,
                                        iChartY - iWay * iWobble);
                 }
                 kPlayer.DragAlong(kPath);
                 kPlayer.MoveTo(400, 470);
                 kWobbled.push_back(Shoot(kPlayer, 300));
             }
             // Straight down twice, each farther than the data reaches, then up past the
             // other edge (more than a click's 40 pixels each time).
             for (const auto& rkDrag :
                  {std::make_pair(iChartY, iChartY + 50), std::make_pair(iChartY, iChartY + 50),
                   std::make_pair(iChartY + 50, iChartY - 40)})
             {
                 kPlayer.Drag(iChartX, rkDrag.first, iChartX, rkDrag.second);
                 kPlayer.MoveTo(400, 470);
                 kUpright.push_back(Shoot(kPlayer, 300));
             }
             kPlayer.Click((kDays.CellX(iClickedCell % 7) + kDays.CellX(iClickedCell % 7 + 1)) / 2,
                           (kDays.CellY(iClickedCell / 7) + kDays.CellY(iClickedCell / 7 + 1)) / 2);
             const int iPlotX = kPlot.m_aiRect[0] + kPlot.m_aiRect[2] * 2 / 3;
             const int iPlotY = kPlot.m_aiRect[1] + kPlot.m_aiRect[3] / 2;
             kPlayer.Drag(iPlotX, iPlotY, iPlotX, iPlotY + 30);
             kPlayer.MoveTo(400, 470);
             kAfterClicks = Shoot(kPlayer, 300);
             const PageObject_t kQuit = ReadObject(kDir + "/G.xml", 14);
             const PageObject_t kHome = ReadObject(kDir + "/PD.xml", 12);
             kPlayer.Click(kHome.m_aiRect[0] + kHome.m_aiRect[2] / 2,
                           kHome.m_aiRect[1] + kHome.m_aiRect[3] / 2);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             kPlayer.Click(kQuit.m_aiRect[0] + kQuit.m_aiRect[2] / 2,
                           kQuit.m_aiRect[1] + kQuit.m_aiRect[3] / 2);
             return !kAfterClicks.empty();
         });
    Screenshot_t kShot, kDragged, kClicked;
    ASSERT_TRUE(kShot.Load(kFirst));
    ASSERT_TRUE(kDragged.Load(kAfterChart));
    ASSERT_TRUE(kClicked.Load(kAfterClicks));

    // The chart draws each of its series in the series' own line colour.
    const int iLineColors = std::atoi(kChart.Value("LineColors").c_str());
    EXPECT_GE(iLineColors, 1);
    for (int s = 0; s < iLineColors; ++s)
    {
        EXPECT_GE(CountNear(kShot, kChart.m_aiRect[0], kChart.m_aiRect[1], kChart.X1(), kChart.Y1(),
                            kChart.Color("Color", s), 24),
                  60)
            << "chart series " << s << " is not drawn";
    }
    // A drag pans the chart: its series lie elsewhere afterwards.
    int iMoved = 0;
    for (int y = kChart.m_aiRect[1]; y < kChart.Y1(); ++y)
    {
        for (int x = kChart.m_aiRect[0]; x < kChart.X1(); ++x)
        {
            iMoved += Near(kShot.At(x, y), kChart.Color("Color", 0), 24) !=
                              Near(kDragged.At(x, y), kChart.Color("Color", 0), 24)
                          ? 1
                          : 0;
        }
    }
    EXPECT_GE(iMoved, 60) << "dragging the chart changed nothing";
    // The drag was horizontal: the value axis stays, so the horizontal helper lines
    // keep their rows.
    const auto HelperRows = [&kChart](const Screenshot_t& kImage)
    {
        std::vector<int> kRows;
        for (int y = kChart.m_aiRect[1]; y < kChart.Y1(); ++y)
        {
            const int iCount = CountNear(kImage, kChart.m_aiRect[0], y, kChart.X1(), y + 1,
                                         kChart.Color("HorizontalColor"), 12);
            if (iCount * 2 > kChart.m_aiRect[2])
            {
                kRows.push_back(y);
            }
        }
        return kRows;
    };
    const std::vector<int> kHelperRows = HelperRows(kShot);
    EXPECT_GE(kHelperRows.size(), 3u) << "the chart draws no horizontal helper lines";
    EXPECT_EQ(HelperRows(kDragged), kHelperRows) << "a horizontal drag moved the chart's value axis";

    // The chart area: right of the value axis (the column richest in the axis colour), below
    // the 10-pixel margin, above the time axis, which the lowest helper line (0) covers.
    int iAxisX = kChart.m_aiRect[0];
    for (int x = kChart.m_aiRect[0]; x < kChart.X1(); ++x)
    {
        if (CountNear(kShot, x, kChart.m_aiRect[1], x + 1, kChart.Y1(), kChart.Color("AxisColor"), 24) >
            CountNear(kShot, iAxisX, kChart.m_aiRect[1], iAxisX + 1, kChart.Y1(), kChart.Color("AxisColor"),
                      24))
        {
            iAxisX = x;
        }
    }
    const int iAreaTop = kChart.m_aiRect[1] + 10;
    const int iAreaBottom = kHelperRows.back();
    ASSERT_GT(iAreaBottom - iAreaTop, 50);
    // The value labels and their ticks left of the axis, "100" at the top included.
    const auto LabelsAlike = [&](const Screenshot_t& kA, const Screenshot_t& kB)
    {
        int iDiffering = 0;
        for (int y = kChart.m_aiRect[1]; y < iAreaBottom + 10; ++y)
        {
            for (int x = kChart.m_aiRect[0]; x < iAxisX - 1; ++x)
            {
                iDiffering += kA.At(x, y) != kB.At(x, y) ? 1 : 0;
            }
        }
        return iDiffering == 0;
    };
    EXPECT_GE(CountNear(kShot, kChart.m_aiRect[0], kHelperRows.front() - 6, iAxisX - 11,
                        kHelperRows.front() + 6, kChart.Color("TextColor"), 60),
              10)
        << "the top line of values has no label";
    // A wobbly hand sideways and back: the values follow the wobble and come back with it,
    // so 0 stays on the time axis and every label stays.
    ASSERT_EQ(kWobbled.size(), 2u);
    for (size_t i = 0; i < kWobbled.size(); ++i)
    {
        Screenshot_t kWobbledShot;
        ASSERT_TRUE(kWobbledShot.Load(kWobbled[i]));
        EXPECT_EQ(HelperRows(kWobbledShot), kHelperRows) << "a wobbly drag moved the value axis, drag " << i;
        EXPECT_TRUE(LabelsAlike(kShot, kWobbledShot)) << "a wobbly drag changed the value labels, drag " << i;
    }
    // Vertical drags pan the values until the edge of the data area comes in: the values'
    // extent, 0 included, with a tenth more above the highest and below that (the range
    // shown at first lies inside it).
    std::ifstream kPoolFile(kDir + "/datapool.xml");
    float fLow = 0.0f;
    float fHigh = 0.0f;
    for (std::string kLine; std::getline(kPoolFile, kLine);)
    {
        if (kLine.rfind("<PropertyValue>", 0) == 0)
        {
            const float fValue = std::strtof(kLine.c_str() + 15, nullptr);
            fLow = std::min(fLow, fValue);
            fHigh = std::max(fHigh, fValue);
        }
    }
    const float fDataTop = 1.1f * fHigh;
    const float fDataBottom = fDataTop - (fDataTop - fLow) * 1.1f;
    const float fShownBottom = std::strtof(kChart.Value("MinValueY").c_str(), nullptr);
    const float fShownTop = std::strtof(kChart.Value("MaxValueY").c_str(), nullptr);
    EXPECT_LE(fDataBottom, fShownBottom) << "the range shown reaches below the data area";
    EXPECT_GE(fDataTop, fShownTop) << "the range shown reaches above the data area";
    const float fPixelsPerValue = static_cast<float>(iAreaBottom - iAreaTop) / (fShownTop - fShownBottom);
    ASSERT_EQ(kUpright.size(), 3u);
    Screenshot_t kBeforeUpright;
    std::vector<Screenshot_t> kUprightShots(kUpright.size());
    ASSERT_TRUE(kBeforeUpright.Load(kWobbled.back()));
    for (size_t i = 0; i < kUpright.size(); ++i)
    {
        ASSERT_TRUE(kUprightShots[i].Load(kUpright[i]));
    }
    const auto Shift = [&](const Screenshot_t& kA, const Screenshot_t& kB)
    { return VerticalShift(kA, kB, iAxisX + 2, iAreaTop, kChart.X1() - 11, iAreaBottom - 2); };
    // Down shows larger values, the content moving down (a negative shift) to the top edge.
    EXPECT_NEAR(Shift(kBeforeUpright, kUprightShots[0]), -(fDataTop - fShownTop) * fPixelsPerValue, 2.0f)
        << "a drag down did not stop at the data's top";
    EXPECT_EQ(Shift(kUprightShots[0], kUprightShots[1]), 0) << "a drag down moved past the data's top";
    EXPECT_NEAR(Shift(kBeforeUpright, kUprightShots[2]), (fShownBottom - fDataBottom) * fPixelsPerValue, 2.0f)
        << "a drag up did not stop at the data's bottom";

    // The graph's axes and labels stand out from the page.
    const uint32_t uiGraphAxis = kGraph.Color("AxisColor");
    EXPECT_GE(ChannelDistance(uiGraphAxis, uiBackground), 150) << "graph axes are hardly visible";
    EXPECT_GE(
        CountNear(kShot, kGraph.m_aiRect[0], kGraph.m_aiRect[1], kGraph.X1(), kGraph.Y1(), uiGraphAxis, 24),
        80);
    // No label is cut by the graph's left or right edge: the outermost columns show
    // only the axis line and helper lines, no label glyphs in the axis colour.
    for (int x : {kGraph.m_aiRect[0], kGraph.m_aiRect[0] + 1, kGraph.X1() - 2, kGraph.X1() - 1})
    {
        EXPECT_LE(CountNear(kShot, x, kGraph.m_aiRect[1], x + 1, kGraph.Y1(), uiGraphAxis, 60), 6)
            << "a graph label is cut at column " << x;
    }

    // The plot's zero line follows a drag downwards.
    const uint32_t uiPlotAxis = kPlot.Color("AxisColor");
    EXPECT_GE(ChannelDistance(uiPlotAxis, uiBackground), 150) << "plot axes are hardly visible";
    const int iZeroBefore = RowRichestIn(kShot, kPlot, uiPlotAxis);
    const int iZeroAfter = RowRichestIn(kClicked, kPlot, uiPlotAxis);
    EXPECT_GE(iZeroBefore, 0);
    EXPECT_NEAR(iZeroAfter - iZeroBefore, 30, 4) << "the plot's zero line did not follow the drag";

    // The calendar's headline is readable: its colour differs from the page and its text is there.
    const int iHeadline = static_cast<int>(std::atof(kCalendar.Value("HeadlineHeight").c_str()));
    const uint32_t uiHeadline = kCalendar.Color("HeadLineColor");
    EXPECT_GE(ChannelDistance(uiHeadline, uiBackground), 150) << "the calendar's headline is hardly readable";
    EXPECT_GE(CountNear(kShot, kCalendar.m_aiRect[0], kCalendar.m_aiRect[1], kCalendar.X1(),
                        kCalendar.m_aiRect[1] + iHeadline, uiHeadline, 40),
              40);
    // The set date is marked; a click on another day moves the mark there.
    const std::vector<int> kMarked = kDays.MarkedCells(kShot, uiBackground);
    EXPECT_EQ(kMarked.size(), 1u) << "the set date is not marked";
    EXPECT_EQ(std::count(kMarked.begin(), kMarked.end(), iClickedCell), 0)
        << "the clicked day was marked before";
    EXPECT_EQ(kDays.MarkedCells(kClicked, uiBackground), std::vector<int>{iClickedCell})
        << "a click on a day changed nothing visible";

    // The clock has a face and its hands stand out from it.
    const int iClockX = kClock.m_aiRect[0] + kClock.m_aiRect[2] / 2;
    const int iClockY = kClock.m_aiRect[1] + kClock.m_aiRect[3] / 2;
    const int iInner = std::min(kClock.m_aiRect[2], kClock.m_aiRect[3]) / 3;
    const uint32_t uiFace =
        DominantColor(kShot, iClockX - iInner, iClockY - iInner, iClockX + iInner, iClockY + iInner);
    EXPECT_NE(uiFace, uiBackground) << "the clock has no face";
    for (const char* pcNeedle : {"HourNeedleColor", "MinuteNeedleColor"})
    {
        const uint32_t uiNeedle = kClock.Color(pcNeedle);
        EXPECT_GE(ChannelDistance(uiNeedle, uiFace), 150) << pcNeedle << " is hardly visible on the face";
        EXPECT_GE(CountNear(kShot, iClockX - iInner, iClockY - iInner, iClockX + iInner, iClockY + iInner,
                            uiNeedle, 24),
                  30)
            << pcNeedle;
    }
}
