/*
 * Asks a CGUIStandardFactory for objects by number and checks the exact class of what it returns,
 * or that it returns null for a number with no row. Results that should exist go into a
 * unique_ptr, are asserted non-null and only then have their dynamic type compared. The two tests
 * share no state: each makes its own factory. Where an ID must lie just past a table, it is worked
 * out from the table's size or lowest ID, so the checks follow the tables when rows are added.
 */
#include "core/CGUICompositeObject.h"
#include "core/CGUIObject.h"
#include "controls/CGUIStandardFactory.h"
#include "controls/StandardClassTables.h"
#include "dynamics/behaviours/CGUICompositeBehaviour.h"

#include <gtest/gtest.h>

#include "dynamics/commands/CGUIQuitCmd.h"

#include <memory>
#include <typeinfo>
#include <vector>

TEST(StandardFactory, ControlTable)
{
    CGUIStandardFactory kFactory;
    // Plain objects: the plain object's own ID and the IDs of the range that no class uses.
    std::vector<int> kPlain = {CGUIObject::CONTROL_CLASS_ID};
    kPlain.insert(kPlain.end(), NStandardClasses::ReservedControls().begin(),
                  NStandardClasses::ReservedControls().end());
    for (int iID : kPlain)
    {
        std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        ASSERT_NE(pkObject, nullptr) << iID;
        {
            // typeid gives the dynamic type when its operand is a reference to a polymorphic
            // class, so an object of a derived class would fail here where a dynamic_cast would
            // accept it.
            const auto& rkDynamic = *pkObject;
            EXPECT_EQ(typeid(rkDynamic), typeid(CGUIObject)) << iID;
        }
    }
    std::unique_ptr<CGUIObject> pkComposite(
        kFactory.CreateControl(static_cast<ControlClassID_t>(CGUICompositeObject::CONTROL_CLASS_ID)));
    ASSERT_NE(pkComposite, nullptr);
    {
        const auto& rkDynamic = *pkComposite;
        EXPECT_EQ(typeid(rkDynamic), typeid(CGUICompositeObject));
    }
    EXPECT_EQ(pkComposite->GetParent(), nullptr);

    // Outside the range, and 0: nothing.
    for (int iID : {0, 1, 7100, NStandardClasses::LowestControlID() - 1, -1000})
    {
        EXPECT_EQ(kFactory.CreateControl(static_cast<ControlClassID_t>(iID)), nullptr) << iID;
    }
}

TEST(StandardFactory, OtherKinds)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(kFactory.CreateBehaviour(
        static_cast<BehaviourClassID_t>(CGUICompositeBehaviour::BEHAVIOUR_CLASS_ID)));
    ASSERT_NE(pkBehaviour, nullptr);
    {
        const auto& rkDynamic = *pkBehaviour;
        EXPECT_EQ(typeid(rkDynamic), typeid(CGUICompositeBehaviour));
    }
    EXPECT_EQ(pkBehaviour->GetAssociatedObject(), nullptr);

    // Past each table, 0 and far off: nothing.
    auto Past = [](size_t uiRows) { return -static_cast<int>(uiRows) - 1; };
    // The IDs run down from -1, so a table of 12 rows ends at -12 and Past(12) is -12 - 1 = -13.
    // The count is cast to int before the minus, because negating a size_t would wrap to a huge
    // positive number.
    for (int iID : {0, 1, Past(NStandardClasses::Behaviours().m_uiCount), 5})
    {
        EXPECT_EQ(kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)), nullptr) << iID;
    }
    for (int iID : {0, 1, Past(NStandardClasses::Layouters().m_uiCount), -100})
    {
        EXPECT_EQ(kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)), nullptr) << iID;
    }
    for (int iID : {0, 1, -100})
    {
        EXPECT_EQ(kFactory.CreateCommand(static_cast<CommandClassID_t>(iID)), nullptr) << iID;
    }
    EXPECT_EQ(
        kFactory.CreateCommand(static_cast<CommandClassID_t>(Past(NStandardClasses::Commands().m_uiCount))),
        nullptr);
    std::unique_ptr<CGUICommand> pkQuit(
        kFactory.CreateCommand(static_cast<CommandClassID_t>(CGUIQuitCmd::COMMAND_CLASS_ID)));
    ASSERT_NE(pkQuit, nullptr);
    {
        const auto& rkDynamic = *pkQuit;
        EXPECT_EQ(typeid(rkDynamic), typeid(CGUIQuitCmd));
    }
    EXPECT_EQ(kFactory.CreateText(static_cast<TextTypeID_t>(Past(NStandardClasses::Texts().m_uiCount))),
              nullptr);
    EXPECT_EQ(kFactory.CreateText(static_cast<TextTypeID_t>(0)), nullptr);
    EXPECT_EQ(kFactory.CreateAnimation(
                  static_cast<AnimationType_t>(Past(NStandardClasses::Animations().m_uiCount))),
              nullptr);
    EXPECT_EQ(kFactory.CreateAnimation(static_cast<AnimationType_t>(0)), nullptr);
}
