#pragma once

// A dialog of one control of each class ID asked for, placed on a grid of 80 x 80
// cells (70 x 60 each, object IDs 100 on in the order asked), under a composite of
// 800 x 600 with object ID 1. Each control is default-made by the standard factory,
// except those whose parts a saved file always holds (an input field's edit, the
// clipper, container and bars of a scroll view or list box, a scroll bar's slider and
// buttons, a combo box header's field and button): these come complete, as a designer
// saves them. An ID the factory does not know is left out.

#include "controls/containers/CGUIComboBoxHeader.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIScrollBar.h"
#include "controls/containers/CGUIScrollView.h"
#include "controls/containers/CGUITouchScrollView.h"
#include "controls/text/CGUIBaseInputField.h"
#include "controls/text/CGUIInputField.h"
#include "core/CGUICompositeObject.h"
#include "controls/CGUIStandardFactory.h"
#include "controls/StandardClassTables.h"

#include <memory>
#include <vector>

namespace everycontrol
{
inline CGUIObject* MakeControl(CGUIStandardFactory& rkFactory, int iID)
{
    switch (iID)
    {
    case CGUIBaseInputField::CONTROL_CLASS_ID:
        return new CGUIBaseInputField(nullptr, 0.0f, 0.0f, 70.0f, 60.0f, Zt_String("base"),
                                      CGUIEdit::ACCEPT_ALL, ObjectHandle_t(0));
    case CGUIInputField::CONTROL_CLASS_ID:
        return new CGUIInputField(nullptr, 0.0f, 0.0f, 70.0f, 60.0f, Zt_String("field"), CGUIEdit::ACCEPT_ALL,
                                  ObjectHandle_t(0));
    case CGUIScrollView::CONTROL_CLASS_ID:
        return new CGUIScrollView(nullptr, 0.0f, 0.0f, 70.0f, 60.0f, ObjectHandle_t(0));
    case CGUITouchScrollView::CONTROL_CLASS_ID:
        return new CGUITouchScrollView(nullptr, 0.0f, 0.0f, 70.0f, 60.0f, ObjectHandle_t(0));
    case CGUIListBox::CONTROL_CLASS_ID:
        return new CGUIListBox(nullptr, 0.0f, 0.0f, 70.0f, 60.0f, CGUIListBox::MODE_ROWS, false,
                               ObjectHandle_t(0));
    case CGUIScrollBar::CONTROL_CLASS_ID:
        return new CGUIScrollBar(nullptr, nullptr, 100u, CGUIRange::BASE_MIN,
                                 CGUICommonEnums::ORIENTATION_VERTICAL, ObjectHandle_t(0));
    case CGUIComboBoxHeader::CONTROL_CLASS_ID:
        return new CGUIComboBoxHeader(nullptr, 0.0f, 0.0f, 70.0f, 60.0f, Zt_String("header"), 20.0f,
                                      ObjectHandle_t(0));
    default:
        return rkFactory.CreateControl(static_cast<ControlClassID_t>(iID));
    }
}

// Every ID of the built-in control range, from -1 down.
inline std::vector<int> RangeIDs()
{
    std::vector<int> kIDs;
    for (int iID = -1; iID >= NStandardClasses::LowestControlID(); --iID)
    {
        kIDs.push_back(iID);
    }
    return kIDs;
}

inline std::unique_ptr<CGUICompositeObject> Dialog(const std::vector<int>& kIDs)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUICompositeObject> pkRoot(new CGUICompositeObject());
    pkRoot->SetWidth(800.0f);
    pkRoot->SetHeight(600.0f);
    pkRoot->SetObjectID(ObjectHandle_t(1));
    int iIndex = 0;
    for (const int iID : kIDs)
    {
        CGUIObject* pkControl = MakeControl(kFactory, iID);
        if (pkControl == nullptr)
        {
            continue;
        }
        pkControl->SetRelXPos(static_cast<float>(iIndex % 10 * 80));
        pkControl->SetRelYPos(static_cast<float>(iIndex / 10 * 80));
        pkControl->SetWidth(70.0f);
        pkControl->SetHeight(60.0f);
        pkControl->SetObjectID(ObjectHandle_t(100 + iIndex));
        pkRoot->AddObject(pkControl);
        ++iIndex;
    }
    return pkRoot;
}
} // namespace everycontrol
