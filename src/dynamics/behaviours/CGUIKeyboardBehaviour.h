#pragma once

#include "core/CGUIBehaviourDecorator.h"

// Sits on a key of an on-screen keyboard: a click sends its key code to a target
// object as a key or character event.
class CGUIKeyboardBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -6;

    // A target ID of 0 means the focussed object.
    CGUIKeyboardBehaviour(unsigned int uiKeyCode, ObjectHandle_t eTargetObjectID);

    unsigned int GetKeyCode() const { return m_uiKeyCode; }
    ObjectHandle_t GetTargetObjectID() const { return m_eTargetObjectID; }

    // Editing codes (backspace, return, delete, the two arrows) go out as key
    // presses, every other code as a character.
    void HandleKey(unsigned int uiKeyCode);

    // The object with that ID from the root (invisible ones too), or for 0 the focussed one.
    static CGUIObject* FindTarget(ObjectHandle_t eTargetObjectID);
    // The receiver's own handlers are called, not its behaviour; null sends nothing.
    static void SendKeyCode(CGUIObject* pkTarget, unsigned int uiKeyCode);

    bool DoClick(const float& fX, const float& fY) override;
    // Sends only for a press that started elsewhere: one on the key is sent by the click.
    bool DoButtonUp(const float& fX, const float& fY) override;

    // The target is not streamed: a streamed key always targets the focussed object.
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

private:
    ObjectHandle_t m_eTargetObjectID;
    unsigned int m_uiKeyCode;
};
