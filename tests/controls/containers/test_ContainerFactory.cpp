#include "ContainerTestSupport.h"

#include "controls/containers/CGUIBaseMessageBox.h"
#include "controls/containers/CGUICarousel.h"
#include "controls/containers/CGUICenterFocusContainer.h"
#include "controls/containers/CGUIFragmentContainer.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/containers/CGUIPageContainer.h"
#include "controls/containers/CGUISplitContainer.h"
#include "controls/containers/CGUITabClientArea.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUITabItem.h"
#include "controls/containers/CGUIWheelContainer.h"

#include <typeinfo>

using namespace containertest;

namespace
{
typedef ContainerTest ContainerFactoryTest;
}

TEST_F(ContainerFactoryTest, StandardFactoryMakesEveryContainer)
{
    struct Case_t
    {
        int iID;
        const std::type_info& rkType;
        unsigned int uiChildren;
    };
    const Case_t akCases[] = {
        {-51, typeid(CGUITabContainer), 2},
        {-67, typeid(CGUITabClientArea), 0},
        {-53, typeid(CGUITabItem), 0},
        {-7, typeid(CGUIBaseMessageBox), 3},
        {-30, typeid(CGUICenterFocusContainer), 0},
        {-62, typeid(CGUIWheelContainer), 0},
        {-63, typeid(CGUIPageContainer), 0},
        {-42, typeid(CGUICarousel), 0},
        {-55, typeid(CGUIFragmentContainer), 0},
        {-65, typeid(CGUILayerContainer), 0},
        {-52, typeid(CGUISplitContainer), 0},
    };
    CGUIStandardFactory kFactory;
    for (const Case_t& rkCase : akCases)
    {
        std::unique_ptr<CGUIObject> pkObject(
            kFactory.CreateControl(static_cast<ControlClassID_t>(rkCase.iID)));
        ASSERT_NE(nullptr, pkObject) << rkCase.iID;
        const CGUIObject& rkObject = *pkObject;
        EXPECT_EQ(rkCase.rkType, typeid(rkObject)) << rkCase.iID;
        EXPECT_EQ(nullptr, pkObject->GetParent());
        EXPECT_EQ(rkCase.uiChildren, static_cast<CGUICompositeObject*>(pkObject.get())->GetNumberOfChildren())
            << rkCase.iID;
    }
}
