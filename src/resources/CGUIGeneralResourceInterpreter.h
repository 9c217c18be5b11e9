#pragma once

class Zt_File;

// Reads what it needs from a loaded general resource (a keyboard layout, a movie).
class CGUIGeneralResourceInterpreter
{
public:
    virtual ~CGUIGeneralResourceInterpreter() {}

    // The file is read-only, starts at its first byte and is released after the call.
    virtual void Interpret(Zt_File* pkFile) = 0;
};
