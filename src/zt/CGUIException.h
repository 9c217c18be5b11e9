#pragma once

// The framework's exceptions, thrown by value and caught by reference. The
// streaming exceptions derive from CGUIException and join this header.
class CGUIException
{
public:
    CGUIException() {}
    virtual ~CGUIException() {}

    // Report() is the hook the streaming exceptions override to describe the
    // failure; it yields a plain text until the string class takes its place.
    virtual char const* Report() const { return "A CGUIException is thrown: "; }
};

// Top or Pop on an empty Zt_TArrayStack.
class CGUIStackUnderflowException : public CGUIException
{
public:
    CGUIStackUnderflowException() {}
};
