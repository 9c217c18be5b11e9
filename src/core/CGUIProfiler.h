#pragma once

// Measures loop, processing and redraw times.
class CGUIProfiler
{
public:
    CGUIProfiler();
    virtual ~CGUIProfiler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUIProfiler(const CGUIProfiler&) = delete;
    CGUIProfiler& operator=(const CGUIProfiler&) = delete;
};
