#pragma once

#include "zt/Zt_String.h"

#include <typeinfo>

// Names for the line that reports an exception an application's code threw.
namespace NCaught
{
// A class as the platform's type information spells it, demangled: "CGUICallAPICmd".
Zt_String ClassName(const std::type_info& kType);
// Inside a catch block, what it caught: a standard exception's what() or a framework exception's
// report in quotes, on one line and bounded as outside data is; otherwise "an exception of unknown
// type".
Zt_String Text();
// The same without the quotes, for a line that puts it in parentheses.
Zt_String Plain();
// Inside a catch block: whether it caught a bare CGUIException, which the framework throws once it
// has logged the cause (an application's own report comes in a subclass).
bool IsLogged();
} // namespace NCaught
