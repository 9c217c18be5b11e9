#pragma once

// Drives the periodic callbacks of the animatables.
class CGUITimer
{
public:
    CGUITimer();
    virtual ~CGUITimer();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUITimer(const CGUITimer&) = delete;
    CGUITimer& operator=(const CGUITimer&) = delete;
};
