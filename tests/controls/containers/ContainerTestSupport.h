#pragma once

#include "../buttons/ButtonTestSupport.h"

#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/containers/CGUIGroupContainer.h"
#include "controls/containers/CGUIRepositionCompositeObject.h"

#include <memory>
#include <string>

namespace containertest
{
// The button fixture (recording wrappers, 10 px per character, lines 10 px high,
// step-mode timer) with the container classes at hand.
class ContainerTest : public buttontest::ButtonTest
{
protected:
    // A plain child of the given geometry.
    static CGUIObject* Child(CGUICompositeObject* pkParent, float fX, float fY, float fW, float fH)
    {
        return new CGUIObject(pkParent, fX, fY, fW, fH, ObjectHandle_t(0));
    }
    // Replaces the text between "<tag>" and "</tag>".
    static void SetElement(std::string& rkText, const std::string& kTag, const std::string& kValue)
    {
        ReplaceElement(rkText, kTag, "<" + kTag + ">" + kValue + "</" + kTag + ">");
    }
};
} // namespace containertest
