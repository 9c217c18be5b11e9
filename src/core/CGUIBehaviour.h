#pragma once

#include "core/CGUIEvent.h"
#include "core/CGUIStreamableObject.h"
#include "core/ResourceIDs.h"

class CGUIObject;

// The event interface shared by GUI objects and behaviours. Handlers returning bool
// report whether they consumed the input; every default ignores it, so an event
// passes on to the next receiver.
class CGUIBehaviour : public CGUIStreamableObject
{
public:
    static const char* const XMLTAG_BEHAVIOURCLASSID;
    static const char* const XMLTAG_BEHAVIOURCOUNT;

    CGUIBehaviour() {}
    CGUIBehaviour(const CGUIBehaviour&) = default;
    CGUIBehaviour& operator=(const CGUIBehaviour&) = default;
    ~CGUIBehaviour() override {}

    virtual bool DoClick(const float& /*fX*/, const float& /*fY*/) { return false; }
    virtual bool DoLongClick(const float& /*fX*/, const float& /*fY*/) { return false; }
    virtual bool DoDoubleClick(const float& /*fX*/, const float& /*fY*/) { return false; }
    virtual bool DoButtonDown(const float& /*fX*/, const float& /*fY*/) { return false; }
    virtual bool DoButtonUp(const float& /*fX*/, const float& /*fY*/) { return false; }
    virtual bool DoDrag(const float& /*fDX*/, const float& /*fDY*/, const float& /*fX*/, const float& /*fY*/)
    {
        return false;
    }
    virtual bool DoDragEnd(const float& /*fX*/, const float& /*fY*/) { return false; }
    virtual bool DoMouseEnter(const float& /*fX*/, const float& /*fY*/) { return false; }
    virtual bool DoMouseLeave(const float& /*fX*/, const float& /*fY*/) { return false; }
    virtual bool DoMouseMove(const float& /*fX*/, const float& /*fY*/) { return false; }
    virtual bool FocusPrevious(CGUIObject* /*pkRequester*/, const bool& /*bDescend*/) { return false; }
    virtual bool FocusNext(CGUIObject* /*pkRequester*/, const bool& /*bDescend*/) { return false; }
    virtual void GetFocus() {}
    virtual void LoseFocus() {}
    virtual bool Decrease() { return false; }
    virtual bool Increase() { return false; }
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& /*eKey*/, const unsigned int& /*uiModifiers*/)
    {
        return false;
    }
    virtual bool DoKeyUp(const GUIKeyIdentifier_t& /*eKey*/, const unsigned int& /*uiModifiers*/)
    {
        return false;
    }
    virtual bool DoChar(const unsigned int& /*uiCharacter*/, const GUIKeyIdentifier_t& /*eKey*/,
                        const unsigned int& /*uiModifiers*/)
    {
        return false;
    }
    virtual bool DoScroll(const float& /*fX*/, const float& /*fY*/, const float& /*fDelta*/,
                          const bool& /*bAlternate*/)
    {
        return false;
    }
    virtual bool DoUserEvent(CGUIEvent* /*pkEvent*/) { return false; }
    virtual bool DoScale(const float& /*fScale*/) { return false; }
    virtual void OnCreate() {}
    virtual void OnDelete() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnDataPool(const DataPoolResource_t& /*eID*/) {}
};
