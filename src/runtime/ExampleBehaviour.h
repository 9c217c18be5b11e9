#pragma once

#include "core/CGUIBehaviourDecorator.h"

// Example of an application behaviour: dragging moves or resizes its object.
class ExampleBehaviour : public CGUIBehaviourDecorator
{
public:
    enum DragAction : int
    {
        DRAG_MOVE = 0,
        DRAG_RESIZE = 1
    };

    ExampleBehaviour(DragAction eAction, CGUIObject* pkObject);
    ExampleBehaviour(const ExampleBehaviour& kOther);
    ~ExampleBehaviour() override;

    static CGUIBehaviourDecorator* Create();

    CGUIBehaviourDecorator* Clone() const override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    // The movement of the drag is applied; the pointer position is not used.
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;

    DragAction GetDragAction() const { return m_eDragAction; }
    void SetDragAction(DragAction eAction) { m_eDragAction = eAction; }

    static bool ms_bInitialized;

private:
    ExampleBehaviour& operator=(const ExampleBehaviour&) = delete;

    DragAction m_eDragAction;
};

const int BHV_EXAMPLE_UID = 0x624AF795;
