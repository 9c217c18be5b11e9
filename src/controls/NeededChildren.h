#pragma once

#include <initializer_list>

class CGUIObject;

// A child that a control finds by its place among the children and its class: what was found
// there (null: nothing of that class), its name in the line and where it belongs.
struct NeededChild_t
{
    const CGUIObject* pkFound;
    const char* pcName;
    const char* pcPlace;
};

// One ERROR line about the object being read that names every needed child it lacks, with its
// place, and what the control does without them (by default it draws what it has). Nothing when
// it lacks none; true then.
bool CheckNeededChildren(const char* pcOperation, std::initializer_list<NeededChild_t> kChildren,
                         const char* pcOutcome = "it is drawn without them.");
