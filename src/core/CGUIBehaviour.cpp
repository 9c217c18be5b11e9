/*
 * Gives the two behaviour stream tags their text, in one place.
 */
#include "core/CGUIBehaviour.h"

const char* const CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID = "BehaviourClassID";
const char* const CGUIBehaviour::XMLTAG_BEHAVIOURCOUNT = "BehaviourCount";
