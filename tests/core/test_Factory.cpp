/*
 * Checks the base factory's record tables, which hold one list of descriptors for each kind of
 * class: controls, behaviours, commands, layouters, texts and animations. Records go in through
 * the Register methods, leave through the Unregister methods or Clear, and are copied out by the
 * Get methods. The tests compare whole lists of IDs, so order and duplicates matter as much as
 * presence. Each test makes its own factory on the stack, so the tests can run in any sequence.
 */
#include "core/CGUIFactory.h"
#include "core/CGUIObject.h"
#include "controls/text/CGUIText.h"
#include "dynamics/animations/CGUIAnimationMove.h"
#include "dynamics/behaviours/CGUIMultiCmdBehaviour.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "dynamics/layouters/CGUILayouterAnchor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
CGUIObject* CreateNothing()
{
    return nullptr;
}

// The ID is cast from a plain int, so a test can pick small numbers freely. Callers pass string
// literals as the name, which outlive the factory, whatever it does with the pointer.
ControlDescriptor Control(int iID, const char* pcName)
{
    return ControlDescriptor{static_cast<ControlClassID_t>(iID), pcName, &CreateNothing};
}

std::vector<int> IDs(const Zt_TArray<ControlDescriptor>& kRecords)
{
    std::vector<int> kIDs;
    for (unsigned int i = 0; i < kRecords.GetQuantity(); ++i)
    {
        kIDs.push_back(static_cast<int>(kRecords[i].m_eClassID));
    }
    return kIDs;
}

std::vector<int> ControlIDs(const CGUIFactory& kFactory)
{
    // Get methods append, so a fresh array for each call makes the result exactly the table's
    // present content.
    Zt_TArray<ControlDescriptor> kRecords;
    kFactory.GetControls(kRecords);
    return IDs(kRecords);
}
} // namespace

TEST(Factory, BaseCreatesNothingAndIgnoresItsRecords)
{
    CGUIFactory kFactory;
    // Asserted first, so that the null for ID 5 below means that the base class does not use its
    // records, and not that the record was refused.
    ASSERT_TRUE(kFactory.RegisterControl(Control(5, "Five")));
    EXPECT_EQ(kFactory.CreateControl(static_cast<ControlClassID_t>(5)), nullptr);
    // The IDs of real classes give null as well: making objects is left to derived factories that
    // override the Create methods.
    EXPECT_EQ(kFactory.CreateControl(static_cast<ControlClassID_t>(CGUIObject::CONTROL_CLASS_ID)), nullptr);
    EXPECT_EQ(kFactory.CreateLayouter(static_cast<LayouterClassID_t>(CGUILayouterAnchor::LAYOUTER_CLASS_ID)),
              nullptr);
    EXPECT_EQ(
        kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(CGUIMultiCmdBehaviour::BEHAVIOUR_CLASS_ID)),
        nullptr);
    EXPECT_EQ(kFactory.CreateCommand(static_cast<CommandClassID_t>(CGUIQuitCmd::COMMAND_CLASS_ID)), nullptr);
    EXPECT_EQ(kFactory.CreateText(static_cast<TextTypeID_t>(CGUIText::ciTextTypeID)), nullptr);
    EXPECT_EQ(kFactory.CreateAnimation(static_cast<AnimationType_t>(CGUIAnimationMove::ms_iClassID)),
              nullptr);
}

TEST(Factory, DuplicatesAreKeptAndUnregisterMovesTheLastRecordIntoTheGap)
{
    CGUIFactory kFactory;
    for (int iID : {7, 8, 7, 9, 10})
    {
        EXPECT_TRUE(kFactory.RegisterControl(Control(iID, "C")));
    }
    // Registration order is kept, and the second 7 neither replaces the first nor is turned away.
    EXPECT_EQ(ControlIDs(kFactory), (std::vector<int>{7, 8, 7, 9, 10}));

    kFactory.UnregisterControl(7); // the first 7 goes, 10 takes its place
    EXPECT_EQ(ControlIDs(kFactory), (std::vector<int>{10, 8, 7, 9}));
    kFactory.UnregisterControl(42); // unknown: nothing changes
    EXPECT_EQ(ControlIDs(kFactory), (std::vector<int>{10, 8, 7, 9}));
    kFactory.UnregisterControl(9); // the last record itself
    EXPECT_EQ(ControlIDs(kFactory), (std::vector<int>{10, 8, 7}));
    // From {10, 8, 7}, taking out 10 moves 7 to the front and leaves {7, 8}; taking out 7 leaves
    // {8}; taking out 8 empties the table.
    kFactory.UnregisterControl(10);
    kFactory.UnregisterControl(7);
    kFactory.UnregisterControl(8);
    EXPECT_TRUE(ControlIDs(kFactory).empty());
    // With no record left there is no last one to move, and the call must still change nothing.
    kFactory.UnregisterControl(8);
    EXPECT_TRUE(ControlIDs(kFactory).empty());
}

TEST(Factory, GetAppendsToWhatTheArrayHolds)
{
    CGUIFactory kFactory;
    LayouterDescriptor kFirst{static_cast<LayouterClassID_t>(11), "LAYOUTER_CUSTOM", nullptr};
    LayouterDescriptor kSecond{static_cast<LayouterClassID_t>(12), "Other", nullptr};
    kFactory.RegisterLayouter(kFirst);
    kFactory.RegisterLayouter(kSecond);

    // Two slots are filled beforehand, so a quantity of 4 with 1 and 2 still in front proves that
    // the records were added behind them and not written over them.
    Zt_TArray<LayouterDescriptor> kOut(2);
    kOut[0] = LayouterDescriptor{static_cast<LayouterClassID_t>(1), "a", nullptr};
    kOut[1] = LayouterDescriptor{static_cast<LayouterClassID_t>(2), "b", nullptr};
    kFactory.GetLayouters(kOut);
    ASSERT_EQ(kOut.GetQuantity(), 4U);
    EXPECT_EQ(kOut[0].m_eClassID, 1);
    EXPECT_EQ(kOut[1].m_eClassID, 2);
    EXPECT_EQ(kOut[2].m_eClassID, 11);
    EXPECT_STREQ(kOut[2].m_pcName, "LAYOUTER_CUSTOM");
    EXPECT_EQ(kOut[3].m_eClassID, 12);

    // An empty table appends nothing.
    Zt_TArray<AnimationDescriptor> kAnimations;
    kFactory.GetAnimations(kAnimations);
    EXPECT_EQ(kAnimations.GetQuantity(), 0U);
}

TEST(Factory, EachKindHasItsOwnTableAndClearEmptiesAll)
{
    CGUIFactory kFactory;
    kFactory.RegisterControl(Control(1, "c"));
    kFactory.RegisterBehaviour(BehaviourDescriptor{static_cast<BehaviourClassID_t>(2), "b", nullptr});
    kFactory.RegisterCommand(CommandDescriptor{static_cast<CommandClassID_t>(3), "m", nullptr});
    kFactory.RegisterLayouter(LayouterDescriptor{static_cast<LayouterClassID_t>(4), "l", nullptr});
    kFactory.RegisterText(TextTypeDescriptor{static_cast<TextTypeID_t>(5), "t", nullptr});
    kFactory.RegisterAnimation(AnimationDescriptor{static_cast<AnimationType_t>(6), "a", nullptr});
    // Unregistering in one kind leaves the others alone.
    kFactory.UnregisterBehaviour(1);
    kFactory.UnregisterCommand(2);

    // Returns the first ID of each table in a fixed order, with 0 for an empty table. This works
    // because no record here has the ID 0. The factory is captured by reference, so each call sees
    // its current state.
    auto kCounts = [&kFactory]()
    {
        Zt_TArray<ControlDescriptor> kC;
        Zt_TArray<BehaviourDescriptor> kB;
        Zt_TArray<CommandDescriptor> kM;
        Zt_TArray<LayouterDescriptor> kL;
        Zt_TArray<TextTypeDescriptor> kT;
        Zt_TArray<AnimationDescriptor> kA;
        kFactory.GetControls(kC);
        kFactory.GetBehaviours(kB);
        kFactory.GetCommands(kM);
        kFactory.GetLayouters(kL);
        kFactory.GetTextTypes(kT);
        kFactory.GetAnimations(kA);
        std::vector<int> kIDs;
        for (int iID : {kC.GetQuantity() ? static_cast<int>(kC[0].m_eClassID) : 0,
                        kB.GetQuantity() ? static_cast<int>(kB[0].m_eClassID) : 0,
                        kM.GetQuantity() ? static_cast<int>(kM[0].m_eClassID) : 0,
                        kL.GetQuantity() ? static_cast<int>(kL[0].m_eClassID) : 0,
                        kT.GetQuantity() ? static_cast<int>(kT[0].m_eClassID) : 0,
                        kA.GetQuantity() ? static_cast<int>(kA[0].m_eClassID) : 0})
        {
            kIDs.push_back(iID);
        }
        return kIDs;
    };
    EXPECT_EQ(kCounts(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    kFactory.UnregisterText(5);
    kFactory.UnregisterAnimation(6);
    // Just the fifth and sixth places, text and animation, turn to 0.
    EXPECT_EQ(kCounts(), (std::vector<int>{1, 2, 3, 4, 0, 0}));
    kFactory.Clear();
    EXPECT_EQ(kCounts(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}
