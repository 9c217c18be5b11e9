#pragma once

#include <initializer_list>

class CGUIObject;

// A child that a control finds by its place among the children and its class: what was found
// there (null: nothing of that class), the child standing in that place whatever its class (null:
// none), its name in the line, where it belongs and what no longer works without it.
struct NeededChild_t
{
    const CGUIObject* pkFound;
    const CGUIObject* pkThere;
    const char* pcName;
    const char* pcPlace;
    const char* pcLoss;
};

// One ERROR line about the object being read, located where its block opens, that names every
// needed child it lacks, with its place and the block that stands there, and what the control
// does without them: pcOutcome, or by default that it draws what it has but without their work.
// Nothing when it lacks none; true then.
bool CheckNeededChildren(const char* pcOperation, std::initializer_list<NeededChild_t> kChildren,
                         const char* pcOutcome = nullptr);
