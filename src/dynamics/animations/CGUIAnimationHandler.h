#pragma once

// Runs the animations and animation chains.
class CGUIAnimationHandler
{
public:
    CGUIAnimationHandler();
    virtual ~CGUIAnimationHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUIAnimationHandler(const CGUIAnimationHandler&) = delete;
    CGUIAnimationHandler& operator=(const CGUIAnimationHandler&) = delete;
};
