/*
 * Turns a class ID into a new object by handing it, with the table for that kind of class, to one
 * shared lookup. The factory keeps no record of what it makes.
 */
#include "controls/CGUIStandardFactory.h"

#include "controls/StandardClassTables.h"
#include "core/CGUIObject.h"

#include <new>

CGUIStandardFactory::CGUIStandardFactory() {}

CGUIStandardFactory::~CGUIStandardFactory() {}

CGUIObject* CGUIStandardFactory::CreateControl(const ControlClassID_t& eID)
{
    // Reserved IDs are tested before the table, so one listed in both places yields a plain
    // CGUIObject.
    for (const int iReserved : NStandardClasses::ReservedControls())
    {
        if (static_cast<int>(eID) == iReserved)
        {
            // A failed allocation returns null instead of throwing, so callers must check the
            // result.
            return new (std::nothrow) CGUIObject();
        }
    }
    return NStandardClasses::Create(NStandardClasses::Controls(), eID);
}

CGUILayouter* CGUIStandardFactory::CreateLayouter(const LayouterClassID_t& eID)
{
    return NStandardClasses::Create(NStandardClasses::Layouters(), eID);
}

CGUIBehaviourDecorator* CGUIStandardFactory::CreateBehaviour(const BehaviourClassID_t& eID)
{
    return NStandardClasses::Create(NStandardClasses::Behaviours(), eID);
}

CGUICommand* CGUIStandardFactory::CreateCommand(const CommandClassID_t& eID)
{
    return NStandardClasses::Create(NStandardClasses::Commands(), eID);
}

CGUIText* CGUIStandardFactory::CreateText(const TextTypeID_t& eID)
{
    return NStandardClasses::Create(NStandardClasses::Texts(), eID);
}

CGUIAnimation* CGUIStandardFactory::CreateAnimation(const AnimationType_t& eID)
{
    // As with the other non-control kinds, no reserved list is consulted first.
    return NStandardClasses::Create(NStandardClasses::Animations(), eID);
}
