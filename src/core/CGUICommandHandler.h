#pragma once

// The command queue: commands handed in from any thread run on the GUI thread.
class CGUICommandHandler
{
public:
    CGUICommandHandler();
    virtual ~CGUICommandHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUICommandHandler(const CGUICommandHandler&) = delete;
    CGUICommandHandler& operator=(const CGUICommandHandler&) = delete;
};
