/*
 * Asks a CGUIStandardFactory for one object per container class ID and checks what comes back. A
 * table pairs each ID with the exact class expected and the number of children a fresh object
 * holds. One loop drives the table: it creates the object, owns it through a unique_ptr for that
 * pass, and compares its dynamic type, its parent and its child count. A further container class
 * is covered by adding a row.
 */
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
        // Held by reference because std::type_info cannot be copied; the objects typeid names live
        // until the program ends.
        const std::type_info& rkType;
        unsigned int uiChildren;
    };
    const Case_t akCases[] = {
        {CGUITabContainer::CONTROL_CLASS_ID, typeid(CGUITabContainer), 2},
        {CGUITabClientArea::CONTROL_CLASS_ID, typeid(CGUITabClientArea), 0},
        {CGUITabItem::CONTROL_CLASS_ID, typeid(CGUITabItem), 0},
        {CGUIBaseMessageBox::CONTROL_CLASS_ID, typeid(CGUIBaseMessageBox), 3},
        {CGUICenterFocusContainer::CONTROL_CLASS_ID, typeid(CGUICenterFocusContainer), 0},
        {CGUIWheelContainer::CONTROL_CLASS_ID, typeid(CGUIWheelContainer), 0},
        {CGUIPageContainer::CONTROL_CLASS_ID, typeid(CGUIPageContainer), 0},
        {CGUICarousel::CONTROL_CLASS_ID, typeid(CGUICarousel), 0},
        {CGUIFragmentContainer::CONTROL_CLASS_ID, typeid(CGUIFragmentContainer), 0},
        {CGUILayerContainer::CONTROL_CLASS_ID, typeid(CGUILayerContainer), 0},
        {CGUISplitContainer::CONTROL_CLASS_ID, typeid(CGUISplitContainer), 0},
    };
    CGUIStandardFactory kFactory;
    for (const Case_t& rkCase : akCases)
    {
        std::unique_ptr<CGUIObject> pkObject(
            kFactory.CreateControl(static_cast<ControlClassID_t>(rkCase.iID)));
        ASSERT_NE(nullptr, pkObject) << rkCase.iID;
        // typeid on a reference to a polymorphic class gives the class of the object itself, so a
        // base class made in its place fails.
        const CGUIObject& rkObject = *pkObject;
        EXPECT_EQ(rkCase.rkType, typeid(rkObject)) << rkCase.iID;
        EXPECT_EQ(nullptr, pkObject->GetParent());
        // The cast is unchecked, so a class may join the table only if it derives from
        // CGUICompositeObject.
        EXPECT_EQ(rkCase.uiChildren, static_cast<CGUICompositeObject*>(pkObject.get())->GetNumberOfChildren())
            << rkCase.iID;
    }
}
