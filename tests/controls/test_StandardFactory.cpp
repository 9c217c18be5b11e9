#include "core/CGUICompositeObject.h"
#include "core/CGUIObject.h"
#include "controls/CGUIStandardFactory.h"
#include "dynamics/behaviours/CGUICompositeBehaviour.h"

#include <gtest/gtest.h>

#include "dynamics/commands/CGUIQuitCmd.h"

#include <memory>
#include <typeinfo>

TEST(StandardFactory, ControlTable)
{
    CGUIStandardFactory kFactory;
    // Plain objects: -22 itself and the IDs of the range that no class uses.
    for (int iID : {-22, -31, -36, -37, -38, -39, -44, -45, -71, -80, -86})
    {
        std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        ASSERT_NE(pkObject, nullptr) << iID;
        {
            const auto& rkDynamic = *pkObject;
            EXPECT_EQ(typeid(rkDynamic), typeid(CGUIObject)) << iID;
        }
    }
    std::unique_ptr<CGUIObject> pkComposite(kFactory.CreateControl(static_cast<ControlClassID_t>(-21)));
    ASSERT_NE(pkComposite, nullptr);
    {
        const auto& rkDynamic = *pkComposite;
        EXPECT_EQ(typeid(rkDynamic), typeid(CGUICompositeObject));
    }
    EXPECT_EQ(pkComposite->GetParent(), nullptr);

    // Outside the range, and 0: nothing.
    for (int iID : {0, 1, 7100, -87, -1000})
    {
        EXPECT_EQ(kFactory.CreateControl(static_cast<ControlClassID_t>(iID)), nullptr) << iID;
    }
}

TEST(StandardFactory, OtherKinds)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(
        kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(-4)));
    ASSERT_NE(pkBehaviour, nullptr);
    {
        const auto& rkDynamic = *pkBehaviour;
        EXPECT_EQ(typeid(rkDynamic), typeid(CGUICompositeBehaviour));
    }
    EXPECT_EQ(pkBehaviour->GetAssociatedObject(), nullptr);

    for (int iID : {0, 1, -13, 5})
    {
        EXPECT_EQ(kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)), nullptr) << iID;
    }
    for (int iID : {0, 1, -7, -100})
    {
        EXPECT_EQ(kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)), nullptr) << iID;
    }
    for (int iID : {0, 1, -100})
    {
        EXPECT_EQ(kFactory.CreateCommand(static_cast<CommandClassID_t>(iID)), nullptr) << iID;
    }
    EXPECT_EQ(kFactory.CreateCommand(static_cast<CommandClassID_t>(-14)), nullptr);
    std::unique_ptr<CGUICommand> pkQuit(kFactory.CreateCommand(static_cast<CommandClassID_t>(-1)));
    ASSERT_NE(pkQuit, nullptr);
    {
        const auto& rkDynamic = *pkQuit;
        EXPECT_EQ(typeid(rkDynamic), typeid(CGUIQuitCmd));
    }
    EXPECT_EQ(kFactory.CreateText(static_cast<TextTypeID_t>(-5)), nullptr);
    EXPECT_EQ(kFactory.CreateText(static_cast<TextTypeID_t>(0)), nullptr);
    EXPECT_EQ(kFactory.CreateAnimation(static_cast<AnimationType_t>(-8)), nullptr);
    EXPECT_EQ(kFactory.CreateAnimation(static_cast<AnimationType_t>(0)), nullptr);
}
