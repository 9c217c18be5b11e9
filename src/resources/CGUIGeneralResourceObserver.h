#pragma once

// Told after new content of an observed general resource was loaded (never on unloading).
class CGUIGeneralResourceObserver
{
public:
    virtual void OnResourceChange() = 0;

protected:
    // Observers are never deleted through this interface; they remove themselves first.
    ~CGUIGeneralResourceObserver() {}
};
