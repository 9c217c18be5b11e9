// Every gesture a control answers, made as a user makes it: SDL events through the main loop and
// the event handler to the control. Each row names the control, the gesture and what it must do.

#include "GesturesSDL2.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIBaseCheckBox.h"
#include "controls/buttons/CGUIBaseRadioButton.h"
#include "controls/buttons/CGUIBlendButton.h"
#include "controls/buttons/CGUIButton.h"
#include "controls/buttons/CGUICheckBox.h"
#include "controls/buttons/CGUIIconButton.h"
#include "controls/buttons/CGUIPrimitiveButton.h"
#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "controls/containers/CGUIComboBox.h"
#include "controls/containers/CGUIComboBoxHeader.h"
#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/display/CGUICalendar.h"
#include "controls/display/CGUIChart.h"
#include "controls/display/CGUIGraph.h"
#include "controls/display/CGUIPlot.h"
#include "controls/keyboards/CGUIKeyboard.h"
#include "controls/keyboards/CGUIOnscreenKeyboard.h"
#include "controls/keyboards/CGUIOnscreenKeyboardLayout.h"
#include "controls/keyboards/KeyboardTestSupport.h"
#include "controls/images/CGUIImageStack.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIInputField.h"
#include "controls/values/CGUIBaseSlider.h"
#include "controls/values/CGUICircularSlider.h"
#include "controls/values/CGUIKnob.h"
#include "controls/values/CGUIRadialSlider.h"
#include "controls/values/CGUIRangeSlider.h"
#include "controls/values/CGUISegmentBar.h"
#include "core/CGUICommand.h"
#include "core/CGUIValue.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "support/StreamTestSupport.h"
#include "support/CountingCmd.h"
#include "wrappers/PngFixture.h"

namespace
{
// Truncates to a whole pixel: 20 and 120 give 70, 20 and 61 give 40.
int Mid(float fA, float fB)
{
    return static_cast<int>((fA + fB) / 2.0f);
}

// Turns a label's text into a std::string, so a row can join it with other results.
std::string Text(const Zt_String& kText)
{
    return streamtest::ToStd(kText);
}

// A row: the control, the gesture, what the gesture must do, and the run that builds the control,
// makes the gesture and says what it did.
struct Row_t
{
    const char* m_pcControl;
    const char* m_pcGesture;
    // Compared with the run's result as a whole string, so wording, commas and order have to match
    // exactly.
    std::string m_kEffect;
    // Called once by RunRows after the root is cleared; the control is therefore built inside the
    // run and not when the table is filled.
    std::function<std::string()> m_kRun;
};

class ControlGesturesSDL2Test : public GesturesSDL2Test
{
protected:
    // Runs the rows one after another on the same window. A row that fails is reported with its
    // control and gesture, and the rows after it still run, because the check is an EXPECT.
    void RunRows(const std::vector<Row_t>& rkRows)
    {
        for (const Row_t& rkRow : rkRows)
        {
            // Takes the previous row's controls away, so they can neither catch this row's clicks
            // nor hold the focus.
            ClearRoot();
            m_iRuns = 0;
            EXPECT_EQ(rkRow.m_kEffect, rkRow.m_kRun()) << rkRow.m_pcControl << ": " << rkRow.m_pcGesture;
        }
    }

    // Each command made here counts into the same m_iRuns, so clicks on two controls of one row
    // would add up. The command refers to the fixture and must not be run after it is gone.
    NSmartPtr::SharedPtr<CGUICommand> Counter()
    {
        return NSmartPtr::SharedPtr<CGUICommand>(new CCountingToCmd(m_iRuns));
    }

    std::string Runs() const { return "runs " + std::to_string(m_iRuns); }

    // The object clicked in its middle, and the runs that gave.
    std::string RunsAfterClick(const CGUIObject& rkObject)
    {
        ClickCentre(rkObject);
        return Runs();
    }

    // A button of the class at (20, 20), 100 x 40, labelled "Go", whose click runs the counter.
    template <class Button_t> Button_t& NewButton()
    {
        // The root is passed as parent and the row does not delete the button. The template fits
        // classes whose constructor takes exactly these arguments; the icon button needs two more
        // and is built by hand.
        return *new Button_t(m_pkRoot, 20, 20, 100, 40, Zt_String("Go"), Counter(), ObjectHandle_t(1));
    }

    void ClickCentre(const CGUIObject& rkObject)
    {
        // Parts are placed as they are drawn.
        DrawAll();
        // Read after drawing, never before, since a part may not have its place until then. A
        // button at (20, 20) of 100 x 40 gives x 20 to 120 and y 20 to 60, so the click goes to
        // (70, 40).
        const CGUIRect kRect = rkObject.GetCurrentScreenRect();
        Click(Mid(kRect.m_fX1, kRect.m_fX2), Mid(kRect.m_fY1, kRect.m_fY2));
    }

    // Set back to 0 before each row; a number read by Runs() belongs to that row alone.
    int m_iRuns = 0;
};
} // namespace

TEST_F(ControlGesturesSDL2Test, ButtonsAnswerClicksAndKeys)
{
    const std::vector<Row_t> kRows = {
        {"base button", "click", "runs 1", [this] { return RunsAfterClick(NewButton<CGUIBaseButton>()); }},
        {"base button", "click, then Enter and Space", "runs 3",
         [this]
         {
             // The click does two jobs: it is the first run, and it gives the button the focus
             // that the keys need. Enter and Space then add one run each, which makes 3.
             ClickCentre(NewButton<CGUIBaseButton>());
             Key(SDLK_RETURN);
             // Space also types a character, so its text is passed along with the key as a
             // keyboard would give it.
             Key(SDLK_SPACE, " ");
             return Runs();
         }},
        {"base button", "press, leave, release outside", "runs 0",
         [this]
         {
             NewButton<CGUIBaseButton>();
             // The button covers x 20 to 120 and y 20 to 60: the press at (60, 40) is on it and
             // the release at (300, 200) is not, so the command must not run.
             Drag(60, 40, 300, 200);
             return Runs();
         }},
        {"image button", "click", "runs 1", [this] { return RunsAfterClick(NewButton<CGUIButton>()); }},
        {"icon button", "click", "runs 1",
         [this]
         {
             return RunsAfterClick(*new CGUIIconButton(m_pkRoot, 20, 20, 100, 40, 4, 4, Zt_String("Go"),
                                                       Counter(), ObjectHandle_t(1)));
         }},
        {"blend button", "click", "runs 1", [this] { return RunsAfterClick(NewButton<CGUIBlendButton>()); }},
        {"primitive button", "click", "runs 1",
         [this] { return RunsAfterClick(NewButton<CGUIPrimitiveButton>()); }},
        {"primitive button", "click on the label it holds", "runs 1",
         [this]
         {
             CGUIPrimitiveButton* pkButton = &NewButton<CGUIPrimitiveButton>();
             // What a layout gives it: a state picture over the whole face.
             new CGUIObject(pkButton, 0, 0, 100, 40, ObjectHandle_t(0));
             // The child covers the whole face and has no command of its own. A count of 1 shows
             // that the click still reaches the button, and that it does so only once.
             ClickCentre(*pkButton);
             return Runs();
         }},
    };
    RunRows(kRows);
}

TEST_F(ControlGesturesSDL2Test, ChoicesAnswerClicksAndKeys)
{
    const std::vector<Row_t> kRows = {
        {"check box", "click, click, Space", "selected, not selected, selected",
         [this]
         {
             CGUIBaseCheckBox* pkBox =
                 new CGUIBaseCheckBox(m_pkRoot, 20, 20, 120, 30, false, ObjectHandle_t(1));
             // Collects the state after each step, so the row also fails when the final state is
             // right but a step before it was not.
             std::string kSeen;
             ClickCentre(*pkBox);
             kSeen += pkBox->IsSelected() ? "selected" : "not selected";
             ClickCentre(*pkBox);
             kSeen += pkBox->IsSelected() ? ", selected" : ", not selected";
             // No click is needed here: the box still has the focus from the two before.
             Key(SDLK_SPACE, " ");
             kSeen += pkBox->IsSelected() ? ", selected" : ", not selected";
             return kSeen;
         }},
        {"image check box", "click", "selected",
         [this]
         {
             CGUICheckBox* pkBox = new CGUICheckBox(m_pkRoot, 20, 20, 120, 30, false, ObjectHandle_t(1));
             ClickCentre(*pkBox);
             return std::string(pkBox->IsSelected() ? "selected" : "not selected");
         }},
        {"radio button group", "click the second, then the third", "second, third",
         [this]
         {
             CGUIRadioButtonGroup* pkGroup =
                 new CGUIRadioButtonGroup(m_pkRoot, 20, 20, 120, 120, ObjectHandle_t(1));
             CGUIBaseRadioButton* apkButtons[3];
             for (int i = 0; i < 3; ++i)
             {
                 // The first button starts selected, so clicking the second is a real change. The
                 // tops are 40 px apart with buttons 30 px high, which leaves gaps and no overlap
                 // between them.
                 apkButtons[i] =
                     new CGUIBaseRadioButton(pkGroup, 0, 40.0f * i, 120, 30, i == 0, ObjectHandle_t(10 + i));
             }
             std::string kSeen;
             ClickCentre(*apkButtons[1]);
             // Asks the group, not the button, because the group has to follow the change of
             // selection.
             kSeen += pkGroup->GetSelectedRadioButton() == apkButtons[1] ? "second" : "other";
             ClickCentre(*apkButtons[2]);
             kSeen += pkGroup->GetSelectedRadioButton() == apkButtons[2] ? ", third" : ", other";
             return kSeen;
         }},
        {"expanding section", "click the headline twice", "collapsed, expanded",
         [this]
         {
             CGUIExpandingComposite* pkSection = new CGUIExpandingComposite(
                 m_pkRoot, 20, 20, 200, 160, Zt_String("Section"), ObjectHandle_t(1));
             std::string kSeen;
             // A new section is expanded, so the first click collapses it. ClickCentre draws and
             // looks up the headline's place again for each click, which keeps the second one on
             // target if the layout has changed.
             ClickCentre(*pkSection->GetExpandButton());
             kSeen += pkSection->IsExpanded() ? "expanded" : "collapsed";
             ClickCentre(*pkSection->GetExpandButton());
             kSeen += pkSection->IsExpanded() ? ", expanded" : ", collapsed";
             return kSeen;
         }},
    };
    RunRows(kRows);
}

TEST_F(ControlGesturesSDL2Test, ValueControlsAnswerDragsClicksAndKeys)
{
    // Makes a fresh slider at (20, 20), 200 x 30, standing at 50 of 0 to 100, so a gesture has
    // room to move it either way. Each call puts another one under the root; call it once per row.
    const auto Slider = [this]
    {
        return new CGUIBaseSlider(m_pkRoot, 20, 20, 200, 30, 50, 0, 100, 1, CGUIRange::BASE_MIN,
                                  CGUICommonEnums::ORIENTATION_HORIZONTAL, ObjectHandle_t(1));
    };
    // Gives the current value as text, used as the result or, where a row expects words, to show
    // the wrong value in the failure.
    const auto Value = [](const CGUIAbstractBar& rkBar)
    { return std::to_string(rkBar.GetRange().GetValue()); };
    const std::vector<Row_t> kRows = {
        {"linear slider", "drag the knob right", "raised",
         [this, Slider]
         {
             CGUIBaseSlider* pkSlider = Slider();
             DrawAll();
             // The slider has been drawn just before, so the knob has its place. This rectangle is
             // already in screen coordinates and goes to Drag unchanged, unlike the range slider's
             // handle below.
             const CGUIRect kKnob = pkSlider->GetKnobRect();
             const int iX = Mid(kKnob.m_fX1, kKnob.m_fX2);
             const int iY = Mid(kKnob.m_fY1, kKnob.m_fY2);
             // Moves 60 px along the track at constant height. Only the direction of the change is
             // checked, since the exact value depends on the knob's width.
             Drag(iX, iY, iX + 60, iY);
             return std::string(pkSlider->GetRange().GetValue() > 50
                                    ? "raised"
                                    : "not raised " + std::to_string(pkSlider->GetRange().GetValue()));
         }},
        {"linear slider", "click the track left of the knob", "lowered",
         [this, Slider]
         {
             CGUIBaseSlider* pkSlider = Slider();
             // 10 px from the slider's left edge and half way down (20 + 15). With the value at 50
             // the knob is near the middle, so this point is on the bare track.
             Click(30, 35);
             return std::string(pkSlider->GetRange().GetValue() < 50 ? "lowered" : "not lowered");
         }},
        {"linear slider", "click, then PageUp, PageUp, PageDown", "one step up",
         [this, Slider, Value]
         {
             CGUIBaseSlider* pkSlider = Slider();
             // A step other than 1 tells a key step apart from a change by one unit.
             pkSlider->GetRange().SetStepSize(5);
             DrawAll();
             const CGUIRect kKnob = pkSlider->GetKnobRect();
             Click(Mid(kKnob.m_fX1, kKnob.m_fX2), Mid(kKnob.m_fY1, kKnob.m_fY2));
             // Taken after the click, because pressing the knob may itself shift the value a
             // little. Two steps up and one down must then leave exactly +5.
             const int iBefore = pkSlider->GetRange().GetValue();
             Key(SDLK_PAGEUP);
             Key(SDLK_PAGEUP);
             Key(SDLK_PAGEDOWN);
             return std::string(pkSlider->GetRange().GetValue() - iBefore == 5 ? "one step up"
                                                                               : Value(*pkSlider));
         }},
        {"range slider", "drag the first handle right", "raised",
         [this]
         {
             CGUIRangeSlider* pkSlider = new CGUIRangeSlider(m_pkRoot, 20, 20, 200, 30, ObjectHandle_t(1));
             pkSlider->GetRange().SetRange(0, 100);
             // The handles stand far apart, at 10 and 90, so the first can move 40 px without
             // meeting the second.
             pkSlider->GetRange().SetValue(10);
             pkSlider->SetValue2(CGUIValue(90));
             DrawAll();
             const CGUIRect kHandle = pkSlider->GetFirstHandle();
             // GetFirstHandle() is relative to the slider, so its screen position is added before
             // the mouse is sent there. Without it the press would land 20 px too far left and, in
             // the line below, too high.
             const int iX =
                 Mid(kHandle.m_fX1, kHandle.m_fX2) + static_cast<int>(pkSlider->GetCurrentAbsXPos());
             const int iY =
                 Mid(kHandle.m_fY1, kHandle.m_fY2) + static_cast<int>(pkSlider->GetCurrentAbsYPos());
             Drag(iX, iY, iX + 40, iY);
             return std::string(pkSlider->GetRange().GetValue() > 10 ? "raised" : "not raised");
         }},
        {"circular slider", "drag along the circle", "changed",
         [this]
         {
             CGUICircularSlider* pkSlider =
                 new CGUICircularSlider(m_pkRoot, 20, 20, 160, 160, 60, 0, 360, 0, 0, 100, 1,
                                        CGUIRange::BASE_MIN, ObjectHandle_t(1));
             DrawAll();
             const int iBefore = pkSlider->GetRange().GetValue();
             // The slider's centre is (100, 100). The drag starts 70 px below it and ends 60 px to
             // its right, a quarter of the way round, which is far more than one step.
             Drag(100, 170, 160, 100);
             return std::string(pkSlider->GetRange().GetValue() != iBefore ? "changed" : "unchanged");
         }},
        {"radial slider", "drag", "changed",
         [this]
         {
             CGUIRadialSlider* pkSlider = new CGUIRadialSlider(m_pkRoot, 20, 20, 160, 160, ObjectHandle_t(1));
             pkSlider->GetRange().SetRange(0, 100);
             DrawAll();
             const int iBefore = pkSlider->GetRange().GetValue();
             // Both ends are 70 px from the centre (100, 100), below it and to its right, so the
             // angle changes and the distance does not.
             Drag(100, 170, 170, 100);
             return std::string(pkSlider->GetRange().GetValue() != iBefore ? "changed" : "unchanged");
         }},
        {"knob", "drag round", "changed",
         [this]
         {
             // Starts at 40 of 0 to 100, away from both limits, so a turn in either direction can
             // change the value.
             CGUIKnob* pkKnob = new CGUIKnob(m_pkRoot, 20, 20, 160, 160, -135.0f, 135.0f, 40, 0, 100, 1,
                                             CGUIRange::BASE_MIN, ObjectHandle_t(1));
             DrawAll();
             const int iBefore = pkKnob->GetRange().GetValue();
             Drag(100, 170, 160, 100);
             return std::string(pkKnob->GetRange().GetValue() != iBefore ? "changed" : "unchanged");
         }},
        {"circular slider", "click, then PageUp", "one step up",
         [this, Value]
         {
             CGUICircularSlider* pkSlider =
                 new CGUICircularSlider(m_pkRoot, 20, 20, 160, 160, 60, 0, 360, 0, 0, 100, 5,
                                        CGUIRange::BASE_MIN, ObjectHandle_t(1));
             ClickCentre(*pkSlider);
             // Read after the click, which gives the focus but may also set a value. The step of 5
             // comes from the constructor here.
             const int iBefore = pkSlider->GetRange().GetValue();
             Key(SDLK_PAGEUP);
             return std::string(pkSlider->GetRange().GetValue() - iBefore == 5 ? "one step up"
                                                                               : Value(*pkSlider));
         }},
        {"knob", "click, then PageDown", "one step down",
         [this, Value]
         {
             CGUIKnob* pkKnob = new CGUIKnob(m_pkRoot, 20, 20, 160, 160, -135.0f, 135.0f, 40, 0, 100, 5,
                                             CGUIRange::BASE_MIN, ObjectHandle_t(1));
             ClickCentre(*pkKnob);
             const int iBefore = pkKnob->GetRange().GetValue();
             Key(SDLK_PAGEDOWN);
             // Old minus new, so only a step downwards passes; a step upwards would give -5 and
             // show the value.
             return std::string(iBefore - pkKnob->GetRange().GetValue() == 5 ? "one step down"
                                                                             : Value(*pkKnob));
         }},
        {"segment bar", "click the third segment, drag to the eighth", "3, 8",
         [this, Value]
         {
             CGUISegmentBar* pkBar = new CGUISegmentBar(m_pkRoot, 20, 20, 200, 30, ObjectHandle_t(1));
             pkBar->GetRange().SetRange(0, 10);
             DrawAll();
             // Ten segments of 20 pixels: the third ends at 60, the eighth at 160.
             Click(70, 35);
             // Stored before the drag, which changes the same value. On the screen the third
             // segment covers x 60 to 80, so 70 is its middle.
             const std::string kFirst = Value(*pkBar);
             // Presses on the third segment again and releases at 170, the middle of the eighth
             // (160 to 180), so the value has to follow the pointer while the button is held.
             Drag(70, 35, 170, 35);
             return kFirst + ", " + Value(*pkBar);
         }},
        {"linear slider", "a wheel notch over it", "50",
         [this, Slider, Value]
         {
             // No value control takes the wheel: the notch goes on to what holds it.
             CGUIBaseSlider* pkSlider = Slider();
             // Sent to the slider's centre, (120, 35). The start value 50 coming back shows that
             // the notch changed nothing.
             Wheel(120, 35, 1);
             return Value(*pkSlider);
         }},
    };
    RunRows(kRows);
}

TEST_F(ControlGesturesSDL2Test, DisplaysAnswerClicksAndDrags)
{
    const auto Chart = [this]
    {
        CGUIChart* pkChart = new CGUIChart(m_pkRoot, 20, 20, 300, 200, ObjectHandle_t(1));
        pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_POINTS);
        pkChart->SetPointSize(8.0f);
        // Three of the eight points in view: there is room to pan.
        pkChart->SetRangeX(0, 3);
        pkChart->SetRangeY(0.0f, 100.0f);
        for (float fValue : {10.0f, 80.0f, 35.0f, 60.0f, 20.0f, 95.0f, 5.0f, 50.0f})
        {
            pkChart->AddData(fValue, 0);
        }
        // The chart area and the data-to-screen transformation are asked for by the rows before
        // they send events, so the chart is drawn here first.
        DrawAll();
        return pkChart;
    };
    const std::vector<Row_t> kRows = {
        {"calendar", "click the 20th", "day 20",
         [this]
         {
             CGUICalendar* pkCalendar = new CGUICalendar(m_pkRoot, 20, 20, 280, 240, ObjectHandle_t(1));
             pkCalendar->SetDate(1, 3, 2024);
             // Seven columns of 40 px fill the width of 280 exactly.
             pkCalendar->SetDaySize(40.0f, 25.0f);
             DrawAll();
             // March 2024 starts on a Friday: with the grid's offset the 20th is cell offset + 19.
             float fCellW = 0.0f;
             float fCellH = 0.0f;
             // Reads back the size in use, so the click still fits if the calendar adjusts what it
             // was given.
             pkCalendar->GetDaySize(fCellW, fCellH);
             // Cells are counted from 0, row by row, and the first of the month sits at the
             // offset. With an offset of 4, for example, the 20th is cell 23: column 23 % 7 = 2,
             // row 23 / 7 = 3.
             const unsigned int uiCell = pkCalendar->GetGridOffset() + 19u;
             float fTop = pkCalendar->GetCurrentAbsYPos();
             // The headline and the row of weekday names each take one headline height, but only
             // when shown. The day grid begins below them.
             fTop += (pkCalendar->GetShowHeadLine() ? pkCalendar->GetHeadlineHeight() : 0.0f) +
                     (pkCalendar->GetShowWeekDays() ? pkCalendar->GetHeadlineHeight() : 0.0f);
             // Half a cell is added in both directions to hit its middle. Column 2 and row 3 with
             // 40 x 25 cells give 100 px right of the calendar's edge and 87.5 px below the grid's
             // top.
             Click(static_cast<int>(pkCalendar->GetCurrentAbsXPos() + fCellW * (uiCell % 7 + 0.5f)),
                   static_cast<int>(fTop + fCellH * (uiCell / 7 + 0.5f)));
             unsigned char ucDay = 0;
             unsigned char ucMonth = 0;
             unsigned int uiYear = 0;
             pkCalendar->GetDate(ucDay, ucMonth, uiYear);
             return "day " + std::to_string(ucDay);
         }},
        {"calendar, touch control", "swipe left, swipe up", "2025-3, 2025-4",
         [this]
         {
             CGUICalendar* pkCalendar = new CGUICalendar(m_pkRoot, 20, 20, 280, 240, ObjectHandle_t(1));
             pkCalendar->SetDate(1, 3, 2024);
             pkCalendar->SetTouchControl(true);
             DrawAll();
             unsigned char ucDay = 0;
             unsigned char ucMonth = 0;
             unsigned int uiYear = 0;
             // 150 px to the left turns the year on, from 2024 to 2025, and leaves the month at 3.
             Drag(250, 150, 100, 150);
             pkCalendar->GetDate(ucDay, ucMonth, uiYear);
             std::string kSeen = std::to_string(uiYear) + "-" + std::to_string(ucMonth);
             // 130 px upwards turns the month on, from 3 to 4. It builds on the first swipe, so
             // the expected text keeps 2025.
             Drag(150, 230, 150, 100);
             pkCalendar->GetDate(ucDay, ucMonth, uiYear);
             return kSeen + ", " + std::to_string(uiYear) + "-" + std::to_string(ucMonth);
         }},
        {"chart", "drag the chart area left", "panned right",
         [this, Chart]
         {
             CGUIChart* pkChart = Chart();
             // A copy from before the drag, to compare the view's left edge with.
             const CGUIRect kBefore = pkChart->GetFocusArea();
             const CGUIRect kArea = pkChart->GetChartArea();
             const int iY = Mid(kArea.m_fY1, kArea.m_fY2);
             // Drags 80 px to the left across the middle of the area. The content follows the
             // hand, so the part in view moves to higher x values.
             Drag(Mid(kArea.m_fX1, kArea.m_fX2) + 40, iY, Mid(kArea.m_fX1, kArea.m_fX2) - 40, iY);
             return std::string(pkChart->GetFocusArea().m_fX1 > kBefore.m_fX1 ? "panned right"
                                                                              : "not panned");
         }},
        {"chart", "click a point", "selected 0/3",
         [this, Chart]
         {
             CGUIChart* pkChart = Chart();
             // Position 3 holds the value 60, the fourth one added, and is the last point in view.
             // Asking the chart for the pixel avoids repeating its offsets and scale here.
             Click(static_cast<int>(pkChart->TranslateDataPosToAbsXPos(3.0f)),
                   static_cast<int>(pkChart->TranslateDataPosToAbsYPos(60.0f)));
             // The series and index are read only when the selection is valid; otherwise the row
             // reports that nothing was selected.
             return pkChart->IsSelectionValid() ? "selected " + std::to_string(pkChart->GetSelectedSeries()) +
                                                      "/" + std::to_string(pkChart->GetSelectedIndex())
                                                : std::string("nothing selected");
         }},
        {"image stack", "click, PageUp; drag up past half its height", "next, next",
         [this]
         {
             const auto Stack = [this]
             {
                 CGUIImageStack* pkStack =
                     new CGUIImageStack(m_pkRoot, 20, 20, 100, 100, 700, ObjectHandle_t(1));
                 Zt_TArray<ImageResource_t> kFrames;
                 // At least two frames are needed, or there would be no next one to change to.
                 kFrames.AddElement(ImageResource_t(-41), true);
                 kFrames.AddElement(ImageResource_t(-43), true);
                 pkStack->SetImages(kFrames);
                 return pkStack;
             };
             // Names the transition the stack reports, so the row checks the direction of the
             // change and not which picture is on the screen.
             const auto Seen = [](const CGUIImageStack& rkStack)
             {
                 return std::string(rkStack.GetTransition() == CGUIImageStack::TRANSITION_NEXT ? "next"
                                    : rkStack.GetTransition() == CGUIImageStack::TRANSITION_PREVIOUS
                                        ? "previous"
                                        : "none");
             };
             CGUIImageStack* pkStack = Stack();
             // Gives the stack the focus, so that PageUp reaches it.
             ClickCentre(*pkStack);
             Key(SDLK_PAGEUP);
             const std::string kKey = Seen(*pkStack);
             // The drag gets a new stack: on the old one the transition started by PageUp could
             // pass for its result. The old pointer must not be used from here on, which is why
             // the answer was stored first.
             ClearRoot();
             pkStack = Stack();
             DrawAll();
             // The stack covers y 20 to 120. From 110 to 40 is 70 px, more than half its height of
             // 100.
             Drag(70, 110, 70, 40);
             return kKey + ", " + Seen(*pkStack);
         }},
        {"graph", "drag, then double click", "moved, back",
         [this]
         {
             CGUIGraph* pkGraph = new CGUIGraph(m_pkRoot, 20, 20, 300, 200, ObjectHandle_t(1));
             pkGraph->SetInteractive(true);
             float fX = 0.0f;
             float fY = 0.0f;
             Drag(150, 100, 190, 130);
             pkGraph->GetOffset(fX, fY);
             // The drag goes 40 px right and 30 px down, so both offsets must have changed; a
             // graph that moved along one axis only counts as not moved.
             std::string kSeen = fX != 0.0f && fY != 0.0f ? "moved" : "not moved";
             // Two clicks at one point, sent one after the other, make the double click. It has to
             // bring both offsets back to exactly 0.
             Click(150, 100);
             Click(150, 100);
             pkGraph->GetOffset(fX, fY);
             return kSeen + (fX == 0.0f && fY == 0.0f ? ", back" : ", not back");
         }},
        {"plot", "drag, then double click", "moved, back",
         [this]
         {
             CGUIPlot* pkPlot = new CGUIPlot(m_pkRoot, 20, 20, 300, 200, ObjectHandle_t(1));
             pkPlot->SetInteractive(true);
             // Straight down by 40 px, because the plot has a single offset and the row checks the
             // vertical drag.
             Drag(150, 100, 150, 140);
             std::string kSeen = pkPlot->GetOffset() != 0.0f ? "moved" : "not moved";
             Click(150, 100);
             Click(150, 100);
             // The offset is compared with exactly 0, so a view that is only nearly back fails.
             return kSeen + (pkPlot->GetOffset() == 0.0f ? ", back" : ", not back");
         }},
    };
    RunRows(kRows);
}

TEST_F(ControlGesturesSDL2Test, TextControlsAnswerClicksAndTyping)
{
    const std::vector<Row_t> kRows = {
        {"input field", "click, type", "Hello",
         [this]
         {
             CGUIInputField* pkField = new CGUIInputField(m_pkRoot, 20, 20, 200, 40, Zt_String(""),
                                                          CGUIEdit::ACCEPT_ALL, ObjectHandle_t(1));
             ClickCentre(*pkField);
             // Typed text goes to whatever has the focus, which is why the click comes first.
             Type("Hello");
             return Text(pkField->GetText());
         }},
        {"input field", "click, type, Backspace, Enter", "Hel",
         [this]
         {
             CGUIInputField* pkField = new CGUIInputField(m_pkRoot, 20, 20, 200, 40, Zt_String(""),
                                                          CGUIEdit::ACCEPT_ALL, ObjectHandle_t(1));
             ClickCentre(*pkField);
             Type("Help");
             // Removes the last character, so "Help" becomes "Hel".
             Key(SDLK_BACKSPACE);
             // Enter must leave the text as it is, with no character added and nothing taken back.
             Key(SDLK_RETURN);
             return Text(pkField->GetText());
         }},
        {"input field", "Tab to it, type", "ok",
         [this]
         {
             CGUIInputField* pkField = new CGUIInputField(m_pkRoot, 20, 20, 200, 40, Zt_String(""),
                                                          CGUIEdit::ACCEPT_ALL, ObjectHandle_t(1));
             // Nothing has the focus yet and the field is the sole control under the root, so one
             // Tab has to reach it.
             Key(SDLK_TAB);
             Type("ok");
             return Text(pkField->GetText());
         }},
        {"edit", "click, type", "xy",
         [this]
         {
             CGUIEdit* pkEdit = new CGUIEdit(m_pkRoot, 20, 20, 200, 30, Zt_String(""), CGUIEdit::ACCEPT_ALL,
                                             ObjectHandle_t(1));
             ClickCentre(*pkEdit);
             Type("xy");
             // The edit is used without an input field round it, so the text is read from its
             // label.
             return Text(*pkEdit->GetLabel()->GetText());
         }},
    };
    RunRows(kRows);
}

TEST_F(ControlGesturesSDL2Test, ComboBoxOpensChoosesSearchesAddsAndAnswersKeys)
{
    // Builds a closed combo box with Amber 0, Blue 1, Crimson 2 and Green 3. It is drawn once
    // before it is returned, so the header's parts have their places.
    const auto Combo = [this](CGUIComboBox::InputActionType_t eAction, bool bEditable)
    {
        CGUIComboBox* pkCombo = new CGUIComboBox(m_pkRoot, 20, 20, 200, 30, 30, ObjectHandle_t(1));
        for (const char* pcItem : {"Amber", "Blue", "Crimson", "Green"})
        {
            pkCombo->AddItem(Zt_String(pcItem), true);
        }
        // Blue is chosen from the start. A row that expects Blue at its end therefore says that
        // the gesture left the choice alone.
        pkCombo->SetSelection(1);
        pkCombo->SetInputActionType(eAction);
        pkCombo->SetHeaderEditable(bEditable);
        DrawAll();
        return pkCombo;
    };
    // A searching combo box opened by a click on its arrow button.
    const auto Opened = [this, Combo]
    {
        CGUIComboBox* pkCombo = Combo(CGUIComboBox::INPUT_SEARCH, false);
        // The button is used because this header is not editable; rows that type open the list
        // through the field instead.
        ClickCentre(*pkCombo->GetHeader()->GetButton());
        return pkCombo;
    };
    // Open or closed, and the chosen text.
    const auto State = [](const CGUIComboBox& rkCombo)
    { return std::string(rkCombo.IsOpen() ? "open, " : "closed, ") + Text(rkCombo.GetSelectedItemStr()); };
    // A searching combo box with "Gr" typed into its field (Green marked, the list open), then the key.
    const auto TypedThen = [this, Combo, State](SDL_Keycode iKey)
    {
        CGUIComboBox* pkCombo = Combo(CGUIComboBox::INPUT_SEARCH, true);
        // Child 0 of the header is the text field, the part that takes the typing.
        ClickCentre(*pkCombo->GetHeader()->GetChild(0));
        Type("Gr");
        // Checks the state half way. Without this a search that failed would look like a fault in
        // the key that follows, so the row returns a text of its own.
        if (!pkCombo->IsOpen() || pkCombo->GetListBox()->GetSelection() != 3)
        {
            return std::string("not open on Green after typing");
        }
        Key(iKey);
        // The chosen item and the header's text are reported separately, since they can differ.
        // After Escape the typed "Gr" has to give way to Blue in the header as well.
        return State(*pkCombo) + ", header " + Text(pkCombo->GetHeader()->GetText());
    };
    const std::vector<Row_t> kRows = {
        {"combo box", "click the arrow button", "open, Blue", [Opened, State] { return State(*Opened()); }},
        {"combo box", "click the arrow button twice", "closed, Blue",
         [this, Opened, State]
         {
             CGUIComboBox* pkCombo = Opened();
             // The same button closes the list again, and no item is chosen by that.
             ClickCentre(*pkCombo->GetHeader()->GetButton());
             return State(*pkCombo);
         }},
        {"combo box", "open, click Crimson", "closed, Crimson",
         [this, Opened, State]
         {
             CGUIComboBox* pkCombo = Opened();
             // The item can be hit only because the list is open; ClickCentre draws it first,
             // which places its rows.
             ClickCentre(*pkCombo->GetItem(2));
             return State(*pkCombo);
         }},
        {"combo box", "open, click outside", "closed, Blue",
         [this, Opened, State]
         {
             CGUIComboBox* pkCombo = Opened();
             // The combo box ends at x 220, so this point is to the right of both header and list.
             // Such a click closes the list and keeps the old choice.
             Click(350, 250);
             return State(*pkCombo);
         }},
        {"combo box", "open, Escape", "closed, Blue",
         [this, Opened, State]
         {
             CGUIComboBox* pkCombo = Opened();
             Key(SDLK_ESCAPE);
             return State(*pkCombo);
         }},
        {"combo box", "open, Down, Enter", "closed, Crimson",
         [this, Opened, State]
         {
             CGUIComboBox* pkCombo = Opened();
             // Moves the mark from Blue to the next item, Crimson; Enter then takes it and closes
             // the list.
             Key(SDLK_DOWN);
             Key(SDLK_RETURN);
             return State(*pkCombo);
         }},
        {"combo box, search", "click the field, type Gr", "open, Green",
         [this, Combo]
         {
             CGUIComboBox* pkCombo = Combo(CGUIComboBox::INPUT_SEARCH, true);
             ClickCentre(*pkCombo->GetHeader()->GetChild(0));
             Type("Gr");
             // Asks the list for its marked row, because nothing has been confirmed yet and the
             // row is about the search. Another row number is shown as it is.
             const std::string kListed = pkCombo->GetListBox()->GetSelection() == 3
                                             ? "Green"
                                             : std::to_string(pkCombo->GetListBox()->GetSelection());
             return std::string(pkCombo->IsOpen() ? "open, " : "closed, ") + kListed;
         }},
        {"combo box, search", "click the field, type Gr, Enter", "closed, Green, header Green",
         [TypedThen] { return TypedThen(SDLK_RETURN); }},
        {"combo box, search", "click the field, type Gr, Escape", "closed, Blue, header Blue",
         [TypedThen] { return TypedThen(SDLK_ESCAPE); }},
        {"combo box, add", "click the field, type Pink, Enter", "closed, Pink, 5 items",
         [this, Combo, State]
         {
             CGUIComboBox* pkCombo = Combo(CGUIComboBox::INPUT_ADD_ITEM, true);
             ClickCentre(*pkCombo->GetHeader()->GetChild(0));
             Type("Pink");
             Key(SDLK_RETURN);
             // Pink is in none of the four items, so Enter has to append it and choose it. The
             // count of 5 shows that it was added once.
             return State(*pkCombo) + ", " + std::to_string(pkCombo->GetItemCount()) + " items";
         }},
    };
    RunRows(kRows);
}

TEST_F(ControlGesturesSDL2Test, KeyboardsTypeIntoTheFieldBeingEdited)
{
    // Makes the input field with ID 5 and clicks it, so that it is being edited when the keys are
    // pressed. The keyboards have to type into it without ending that.
    const auto Field = [this]
    {
        CGUIInputField* pkField = new CGUIInputField(m_pkRoot, 20, 10, 200, 30, Zt_String(""),
                                                     CGUIEdit::ACCEPT_ALL, ObjectHandle_t(5));
        ClickCentre(*pkField);
        return pkField;
    };
    // An on-screen keyboard 60 high at y, typing into the field.
    const auto Onscreen = [this](float fY = 200.0f)
    {
        CGUIOnscreenKeyboard* pkKeys = new CGUIOnscreenKeyboard(m_pkRoot, 20, fY, 360, 60, ObjectHandle_t(1));
        // The target is found by its ID, so this number has to stay the same as the one Field
        // gives its input field.
        pkKeys->SetTargetObject(ObjectHandle_t(5));
        // Without it a long press would have no sub-keys to show, and two of the rows below depend
        // on them.
        pkKeys->SetAllowSubChars(true);
        CGUIOnscreenKeyboardLayout* pkLayout = new CGUIOnscreenKeyboardLayout();
        kbtest::Build(*pkLayout, kbtest::StandardPages());
        // The layout is handed over as a bare pointer and is not deleted here. The rows reach it
        // again through GetLayout().
        pkKeys->SetLayout(pkLayout);
        DrawAll();
        return pkKeys;
    };
    // The centre of a key of the page shown, on the screen.
    // The middle of a key of the page shown, on the screen.
    const auto KeyAt = [](const CGUIOnscreenKeyboard& rkKeys, unsigned int uiLine, unsigned int uiKey)
    {
        // Takes the page shown at the moment of the call. After a change of page the same line and
        // key numbers therefore mean another key, and a position kept from before is out of date.
        const KeyboardPage_t* pkPage = rkKeys.GetLayout()->GetPage(rkKeys.GetPageIndex());
        // Key rectangles are relative to the keyboard, so its screen position is added to their
        // middle. A key from 0 to 40 on a keyboard at x 20 gives 20 + 20 = 40.
        const CGUIRect kRect = pkPage->m_kLines[uiLine]->m_kKeys[uiKey]->m_kRect;
        return std::make_pair(static_cast<int>(rkKeys.GetCurrentAbsXPos()) + Mid(kRect.m_fX1, kRect.m_fX2),
                              static_cast<int>(rkKeys.GetCurrentAbsYPos()) + Mid(kRect.m_fY1, kRect.m_fY2));
    };
    const auto ClickKey =
        [this, KeyAt](const CGUIOnscreenKeyboard& rkKeys, unsigned int uiLine, unsigned int uiKey)
    {
        const std::pair<int, int> kAt = KeyAt(rkKeys, uiLine, uiKey);
        Click(kAt.first, kAt.second);
    };
    const std::vector<Row_t> kRows = {
        {"keyboard", "click the field, click keys A and B", "AB",
         [this, Field]
         {
             CGUIInputField* pkField = Field();
             CGUIKeyboard* pkKeys =
                 new CGUIKeyboard(m_pkRoot, 20, 60, 360, 180, ObjectHandle_t(0), ObjectHandle_t(1));
             streamtest::CMemoryStream kStream(kbtest::Version1File(true, kbtest::StandardGroups()));
             // The layout comes from a file image in memory; the second argument names its format.
             // The stream is a local of the row and has to exist while the layout is loaded.
             pkKeys->LoadLayout(kStream.File(), Zt_String("xml"));
             // The pages of this keyboard are child objects found by ID, and their keys are the
             // children in turn: 0 is A and 1 is B.
             CGUICompositeObject* pkPage = static_cast<CGUICompositeObject*>(
                 pkKeys->GetObjectByID(CGUIKeyboard::ms_aePageIDs[0], false));
             ClickCentre(*pkPage->GetChild(0));
             ClickCentre(*pkPage->GetChild(1));
             return Text(pkField->GetText());
         }},
        {"keyboard", "click the page key abc", "small page shown",
         [this, Field]
         {
             // The returned pointer is not needed: the field is there only so that something is
             // being edited, as in the other rows.
             Field();
             CGUIKeyboard* pkKeys =
                 new CGUIKeyboard(m_pkRoot, 20, 60, 360, 180, ObjectHandle_t(0), ObjectHandle_t(1));
             streamtest::CMemoryStream kStream(kbtest::Version1File(true, kbtest::StandardGroups()));
             pkKeys->LoadLayout(kStream.File(), Zt_String("xml"));
             CGUICompositeObject* pkPage = static_cast<CGUICompositeObject*>(
                 pkKeys->GetObjectByID(CGUIKeyboard::ms_aePageIDs[0], false));
             // Child 8 of the first page is the key labelled abc, which changes the page.
             ClickCentre(*pkPage->GetChild(8));
             const CGUIObject* pkSmall = pkKeys->GetObjectByID(CGUIKeyboard::ms_aePageIDs[1], false);
             // Both halves count: the small page has to appear and the first one has to go. A
             // missing page gives the other text and not a crash.
             return std::string(pkSmall != nullptr && !pkSmall->IsInvisible() && pkPage->IsInvisible()
                                    ? "small page shown"
                                    : "pages unchanged");
         }},
        {"on-screen keyboard", "click the field, click keys A and C", "AC",
         [Field, Onscreen, ClickKey]
         {
             CGUIInputField* pkField = Field();
             CGUIOnscreenKeyboard* pkKeys = Onscreen();
             ClickKey(*pkKeys, 0, 0);
             ClickKey(*pkKeys, 0, 2);
             return Text(pkField->GetText());
         }},
        {"on-screen keyboard", "click the page key abc, then key a", "page 1, a",
         [Field, Onscreen, ClickKey]
         {
             CGUIInputField* pkField = Field();
             CGUIOnscreenKeyboard* pkKeys = Onscreen();
             ClickKey(*pkKeys, 2, 0);
             // Stored before the next click, so the text tells whether the page had changed by
             // then.
             const std::string kPage = "page " + std::to_string(pkKeys->GetPageIndex());
             // The same place as A on page 0. The lower case letter shows that the key is looked
             // up on the new page.
             ClickKey(*pkKeys, 0, 0);
             return kPage + ", " + Text(pkField->GetText());
         }},
        {"on-screen keyboard", "long press a, slide to its sub-key c, release", "sub-keys shown, c",
         [this, Field, Onscreen, KeyAt, ClickKey]
         {
             CGUIInputField* pkField = Field();
             CGUIOnscreenKeyboard* pkKeys = Onscreen();
             // Changes to the small page first, because the row needs the key a there with its
             // sub-keys.
             ClickKey(*pkKeys, 2, 0);
             const std::pair<int, int> kA = KeyAt(*pkKeys, 0, 0);
             const int iX = kA.first;
             const int iY = kA.second;
             // The last argument leaves the mouse button held. The sub-keys stay up and the row
             // makes the release itself.
             LongPress(iX, iY, false);
             const std::string kShown = pkKeys->AreSubKeysShown() ? "sub-keys shown" : "no sub-keys";
             // The sub-keys are placed as they are drawn.
             DrawAll();
             const KeyboardKey_t* pkKey =
                 pkKeys->GetLayout()->GetPage(pkKeys->GetPageIndex())->m_kLines[0]->m_kKeys[0];
             // Sub-key 1 is c. Unlike the keys of a page, this rectangle is used without adding
             // the keyboard's position, so it is taken as screen coordinates.
             const CGUIRect kSub = pkKey->m_pkSubKeys->m_kKeys[1]->m_kRect;
             const int iSubX = Mid(kSub.m_fX1, kSub.m_fX2);
             const int iSubY = Mid(kSub.m_fY1, kSub.m_fY2);
             // The pointer goes by way of the half-way point with the button down, as a hand would
             // slide, and lets go over c. The release chooses the sub-key, so a itself must not be
             // typed.
             Run({Motion((iX + iSubX) / 2, (iY + iSubY) / 2, true), Motion(iSubX, iSubY, true),
                  Button(false, iSubX, iSubY)});
             return kShown + ", " + Text(pkField->GetText());
         }},
        {"on-screen keyboard near the window's top", "long press a, release, click a; slide to its sub-key c",
         "sub-keys at y 0 and below, a, aa, aac",
         [this, Field, Onscreen, KeyAt, ClickKey]
         {
             CGUIInputField* pkField = Field();
             // One line of keys 60 high, 45 below the window's top: no room above for its sub-keys.
             CGUIOnscreenKeyboard* pkKeys = Onscreen(45.0f);
             // Sets the page directly, without a click on the page key, since changing pages is
             // not what this row is about.
             pkKeys->SetPageIndex(1);
             DrawAll();
             // Taken after the page has been set and drawn, and used for both long presses, so the
             // keyboard has to stay where it is in between.
             const std::pair<int, int> kA = KeyAt(*pkKeys, 0, 0);
             const KeyboardKey_t* pkKey = pkKeys->GetLayout()->GetPage(1u)->m_kLines[0]->m_kKeys[0];
             // The sub-key c, placed as it is drawn.
             const auto Box = [this, pkKey]
             {
                 DrawAll();
                 return pkKey->m_pkSubKeys->m_kKeys[1]->m_kRect;
             };
             LongPress(kA.first, kA.second, false);
             const CGUIRect kShown = Box();
             // The keyboard's own top is checked too: making room by pushing the keyboard out of
             // the window would not do.
             const std::string kPlace = kShown.m_fY1 >= 0.0f && pkKeys->GetCurrentAbsYPos() >= 0.0f
                                            ? "sub-keys at y 0 and below"
                                            : "sub-keys from y " + std::to_string(kShown.m_fY1);
             // Let go where it was pressed, without sliding, so the key itself is typed: "a".
             Run({Button(false, kA.first, kA.second)});
             const std::string kAfterRelease = Text(pkField->GetText());
             // An ordinary click has to work again after the sub-keys have closed, which gives
             // "aa".
             ClickKey(*pkKeys, 0, 0);
             const std::string kAfterClick = Text(pkField->GetText());
             LongPress(kA.first, kA.second, false);
             const CGUIRect kSub = Box();
             const int iSubX = Mid(kSub.m_fX1, kSub.m_fX2);
             const int iSubY = Mid(kSub.m_fY1, kSub.m_fY2);
             // This time the pointer goes to c in one move. Only c is added, so the text ends as
             // "aac", with no further a from the press.
             Run({Motion(iSubX, iSubY, true), Button(false, iSubX, iSubY)});
             return kPlace + ", " + kAfterRelease + ", " + kAfterClick + ", " + Text(pkField->GetText());
         }},
    };
    RunRows(kRows);
}

// The input field shows its focussed picture while it or its edit holds the focus: after a click,
// after Tab and while typing; its normal one before and once the focus has gone.
TEST_F(ControlGesturesSDL2Test, InputFieldShowsItsFocussedPictureWhileEdited)
{
    // One plain colour per state picture, under the built-in IDs the field takes by default.
    const struct
    {
        // The ID, the colour its picture is filled with and the word a row reports for it. The
        // colours differ from one another, so one pixel is enough to tell the states apart.
        ImageResource_t m_eImage;
        uint32_t m_uiColor;
        const char* m_pcName;
    } akPictures[] = {{ImageResource_t(-40), 0xFF2040A0u, "normal"},
                      {ImageResource_t(-39), 0xFF20A040u, "highlighted"},
                      {ImageResource_t(-38), 0xFFE0A020u, "focussed"},
                      {ImageResource_t(-37), 0xFF808080u, "greyed out"}};
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    for (const auto& rkPicture : akPictures)
    {
        const uint32_t uiColor = rkPicture.m_uiColor;
        std::vector<unsigned char> kFile =
            pngfixture::EncodeOpaque(24, 24, [uiColor](unsigned int, unsigned int) { return uiColor; });
        // The same name serves for all four pictures in turn, so each one has to be loaded and
        // removed before the next is added.
        ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("state.png"), static_cast<unsigned int>(kFile.size()),
                                              kFile.data()));
        CGUIComponentManager::GetInstance().GetGfxWrap().LoadImg(Zt_String("state.png"), rkPicture.m_eImage);
        // Frees the name and drops the entry before kFile, which holds the bytes, ends with this
        // pass of the loop.
        rkFiles.RemoveMemoryResource(Zt_String("state.png"));
        // Held by the test, so that the field's releases leave it loaded.
        CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(rkPicture.m_eImage);
    }
    // The picture the field shows at its top left corner, which its edit leaves to it.
    const auto Shown = [this, &akPictures](const CGUIInputField& rkField)
    {
        // Draws first, so the pixel shows the state after the gesture and not an earlier frame.
        DrawAll();
        // One pixel inside the corner: (21, 21) for the field at (20, 20). The pictures are of one
        // colour, so stretching them to the field's size does not change what is read.
        const uint32_t uiPixel =
            FramePixel(*m_pkEnv, static_cast<unsigned int>(rkField.GetCurrentAbsXPos()) + 1,
                       static_cast<unsigned int>(rkField.GetCurrentAbsYPos()) + 1);
        for (const auto& rkPicture : akPictures)
        {
            if (uiPixel == rkPicture.m_uiColor)
            {
                return std::string(rkPicture.m_pcName);
            }
        }
        // No picture matches, for instance when something else covers the corner. The number then
        // appears in the failure message.
        return std::to_string(uiPixel);
    };
    const auto Field = [this]
    {
        CGUIInputField* pkField = new CGUIInputField(m_pkRoot, 20, 20, 200, 40, Zt_String(""),
                                                     CGUIEdit::ACCEPT_ALL, ObjectHandle_t(1));
        // In the order normal, highlighted, focussed, greyed out, the same as in akPictures;
        // swapping two here would make the rows report the wrong word.
        pkField->SetImages(ImageResource_t(-40), ImageResource_t(-39), ImageResource_t(-38),
                           ImageResource_t(-37));
        // Where the focus goes after it.
        new CGUIBaseButton(m_pkRoot, 20, 200, 100, 40, Zt_String("Next"), Counter(), ObjectHandle_t(2));
        return pkField;
    };
    const std::vector<Row_t> kRows = {
        {"input field", "none", "normal", [Field, Shown] { return Shown(*Field()); }},
        {"input field", "click", "focussed",
         [this, Field, Shown]
         {
             CGUIInputField* pkField = Field();
             ClickCentre(*pkField);
             // The pointer away, so that nothing is highlighted.
             Run({Motion(cuiWidth - 1, cuiHeight - 1)});
             return Shown(*pkField);
         }},
        {"input field", "Tab", "focussed",
         [this, Field, Shown]
         {
             CGUIInputField* pkField = Field();
             // The mouse is not used at all, so there is no pointer over the field that would have
             // to be moved away.
             Key(SDLK_TAB);
             return Shown(*pkField);
         }},
        {"input field", "click, type", "focussed, focussed",
         [this, Field, Shown]
         {
             CGUIInputField* pkField = Field();
             ClickCentre(*pkField);
             Run({Motion(cuiWidth - 1, cuiHeight - 1)});
             // A single key with its text comes first and the rest through Type; the picture is
             // checked after each, since the first character is where the edit takes over.
             Key(SDLK_a, "a");
             // Drawn and stored before more is typed, so a picture that changes only after the
             // first character is noticed.
             const std::string kFirst = Shown(*pkField);
             Type("bc");
             return kFirst + ", " + Shown(*pkField);
         }},
        {"input field", "click, type, click the button", "normal",
         [this, Field, Shown]
         {
             CGUIInputField* pkField = Field();
             ClickCentre(*pkField);
             Type("abc");
             // The middle of the second button's left part: it covers x 20 to 120 and y 200 to
             // 240. The click takes the focus from the field and leaves the pointer off it, so
             // neither focussed nor highlighted may show.
             Click(60, 220);
             return Shown(*pkField);
         }},
    };
    RunRows(kRows);
}
