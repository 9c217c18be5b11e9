#pragma once

#include "zt/Zt_String.h"

// Checks and mends the text of an input field when its editing ends; written by
// the application.
class CGUIValidator
{
public:
    virtual ~CGUIValidator() {}
    virtual bool IsValid(Zt_String& rkText) = 0;
    virtual void Correct(Zt_String& rkText) = 0;
};
