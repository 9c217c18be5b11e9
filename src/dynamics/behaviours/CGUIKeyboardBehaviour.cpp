/*
 * Acts as one key of an on-screen keyboard, sending a fixed key code to another object. A click or
 * a button release leads to HandleKey, which picks the target with FindTarget and delivers the
 * code with SendKeyCode. Both handlers return false, so the event is not consumed here.
 */
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_KEYCODE = "KeyCode";

struct KeyCodeMapping_t
{
    unsigned int m_uiCode;
    GUIKeyIdentifier_t m_eKey;
};

// Codes sent as key presses rather than characters.
const KeyCodeMapping_t akKeyCodeMappings[] = {
    {8, static_cast<GUIKeyIdentifier_t>(11)},     // backspace
    {13, static_cast<GUIKeyIdentifier_t>(1)},     // return
    {127, static_cast<GUIKeyIdentifier_t>(10)},   // delete
    {0x2190, static_cast<GUIKeyIdentifier_t>(4)}, // leftwards arrow: cursor left
    {0x2192, static_cast<GUIKeyIdentifier_t>(5)}, // rightwards arrow: cursor right
};
} // namespace

CGUIKeyboardBehaviour::CGUIKeyboardBehaviour(unsigned int uiKeyCode, ObjectHandle_t eTargetObjectID)
    : m_eTargetObjectID(eTargetObjectID), m_uiKeyCode(uiKeyCode)
{
    SetStreamName(Zt_String("GUIKeyboardBehaviour"));
}

void CGUIKeyboardBehaviour::HandleKey(unsigned int uiKeyCode)
{
    SendKeyCode(FindTarget(m_eTargetObjectID), uiKeyCode);
}

// ID 0 stands for the object that has the focus at the moment of the call. A named object that is
// not found does not fall back to the focus.
CGUIObject* CGUIKeyboardBehaviour::FindTarget(ObjectHandle_t eTargetObjectID)
{
    if (static_cast<int>(eTargetObjectID) != 0)
    {
        return CGUI::GetInstance().GetObjectByID(eTargetObjectID, false);
    }
    return CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
}

// Code 13 is in the table and arrives as DoKeyDown with key 1; code 65 is not, and arrives as
// DoChar(65) with key 0. A null target drops the key silently.
void CGUIKeyboardBehaviour::SendKeyCode(CGUIObject* pkTarget, unsigned int uiKeyCode)
{
    if (pkTarget == nullptr)
    {
        return;
    }
    const unsigned int uiNoModifiers = 0;
    for (const KeyCodeMapping_t& rkMapping : akKeyCodeMappings)
    {
        if (rkMapping.m_uiCode == uiKeyCode)
        {
            pkTarget->DoKeyDown(rkMapping.m_eKey, uiNoModifiers);
            return;
        }
    }
    pkTarget->DoChar(uiKeyCode, static_cast<GUIKeyIdentifier_t>(0), uiNoModifiers);
}

bool CGUIKeyboardBehaviour::DoClick(const float&, const float&)
{
    HandleKey(m_uiKeyCode);
    return false;
}

bool CGUIKeyboardBehaviour::DoButtonUp(const float&, const float&)
{
    // When this object is itself the pressed one, sending is left to DoClick; otherwise one tap
    // could send the code twice.
    if (CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject() != GetAssociatedObject())
    {
        HandleKey(m_uiKeyCode);
    }
    return false;
}

// Only the key code is streamed; the target ID keeps its present value.
void CGUIKeyboardBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    m_uiKeyCode = CGUIStreamReader::GetInstance().ReadHex(XMLTAG_KEYCODE);
}

void CGUIKeyboardBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteHex(m_uiKeyCode, XMLTAG_KEYCODE);
    WriteStreamingFooter(bWriteClassID);
}
