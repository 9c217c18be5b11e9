#pragma once

#include "core/CGUILayouter.h"

// Example of an application layouter: centres its object in the parent.
class ExampleLayouter : public CGUILayouter
{
public:
    ExampleLayouter(bool bCenterHorizontally, bool bCenterVertically, CGUIObject* pkObject);
    ~ExampleLayouter() override;

    static CGUILayouter* Create();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool IsDependentOnParentSize() override { return true; }
    // The set geometry of object and parent counts; the moved edges do not.
    void DoLayout(eMovedEdges_t eEdges) override;

    bool IsCenteringHorizontally() const { return m_bCenterHorizontally; }
    bool IsCenteringVertically() const { return m_bCenterVertically; }

    static bool ms_bInitialized;

private:
    bool m_bCenterHorizontally;
    bool m_bCenterVertically;
};

const int LYT_EXAMPLE_UID = 0x1C15B893;
