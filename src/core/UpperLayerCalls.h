#pragma once

// The few calls the core makes into classes of the layer above it, which the core
// knows by name only. Each is defined in the source file of the class it reaches,
// so that nothing in the core includes a header from above.
class CGUIAnimation;
class CGUIAnimationHandler;
class CGUIBehaviourDecorator;
class CGUICommand;
class CGUICompositeBehaviour;
class CGUIObject;
class CGUIStreamableObject;
class CGUIText;

namespace NUpperLayer
{
// Texts: the streams and the factory manager read, write and delete them through
// their streamable side; the root resets the truncation marks at start-up.
CGUIStreamableObject* Streamable(CGUIText* pkText);
const char* TextTypeIDTag();
void ResetTextMarks();

// Animations, streamed like texts.
CGUIStreamableObject* Streamable(CGUIAnimation* pkAnimation);
const char* AnimationClassIDTag();

// The registry's animation handler service; a dying object leaves it.
void CreateAnimationHandler();
void Delete(CGUIAnimationHandler* pkHandler);
void NotifyOfDestruction(CGUIAnimationHandler& rkHandler, CGUIObject* pkObject);

// A behaviour knows the composite behaviour it sits in.
const CGUIBehaviourDecorator* AsDecorator(const CGUICompositeBehaviour* pkComposite);
void AddBehaviour(CGUICompositeBehaviour* pkComposite, CGUIBehaviourDecorator* pkMember);
void RemoveBehaviour(CGUICompositeBehaviour* pkComposite, CGUIBehaviourDecorator* pkMember);

// The calibration ends its main loop through the quit command; null when out of memory.
CGUICommand* CreateQuitCommand();
} // namespace NUpperLayer
