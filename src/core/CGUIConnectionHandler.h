#pragma once

// Gives the registered communication devices a turn on every pass of the main loop.
class CGUIConnectionHandler
{
public:
    CGUIConnectionHandler();
    virtual ~CGUIConnectionHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUIConnectionHandler(const CGUIConnectionHandler&) = delete;
    CGUIConnectionHandler& operator=(const CGUIConnectionHandler&) = delete;
};
