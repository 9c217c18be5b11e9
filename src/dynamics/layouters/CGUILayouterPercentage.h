/*
 * Declares a layouter that keeps four fractions, for x, y, width and height, and saves and loads
 * them through its stream methods. It reports itself dependent on the parent's size, because the
 * same fraction stands for another length once the parent is resized.
 */
#pragma once

#include "core/CGUILayouter.h"

// Places and sizes an object as fractions of its parent's size (0.5 is half); a
// negative fraction leaves that value alone.
class CGUILayouterPercentage : public CGUILayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -6;
    static constexpr unsigned int CLASS_VERSION = 1;

    CGUILayouterPercentage(CGUIObject* pkObject, float fXPercentage, float fYPercentage,
                           float fWidthPercentage, float fHeightPercentage);
    ~CGUILayouterPercentage() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool IsDependentOnParentSize() override { return true; }
    void DoLayout(eMovedEdges_t eEdges) override;

    // Runs no layout.
    void SetLayoutParameters(const float& fXPercentage, const float& fYPercentage,
                             const float& fWidthPercentage, const float& fHeightPercentage);
    // The getters hand back the stored fractions, not pixels.
    float GetXPercentage() const { return m_fXPercentage; }
    float GetYPercentage() const { return m_fYPercentage; }
    float GetWidthPercentage() const { return m_fWidthPercentage; }
    float GetHeightPercentage() const { return m_fHeightPercentage; }

private:
    // A value below zero switches off its own axis or size only; the other three still apply.
    float m_fXPercentage;
    float m_fYPercentage;
    float m_fWidthPercentage;
    float m_fHeightPercentage;
};
