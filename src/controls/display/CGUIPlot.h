/*
 * Declares the plot control with its fixed limits, ring state and drawing settings. Callers add
 * values per source and either let the timer scroll the plot or call Refresh themselves. Line
 * widths, font and line colour count are not declared here but come from a base class. The sample
 * buffers are raw pointers owned by the plot, which is why it has its own copy operations and
 * destructor.
 */
#pragma once

#include "controls/display/DisplayControlSupport.h"
#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"
#include "core/ResourceIDs.h"

// A live line plot of up to ten ring buffers of samples, scrolled one sample per timer
// tick or per Refresh; the newest samples are at the right, the zero line can be dragged.
class CGUIPlot : public CGUIObject,
                 public CGUIColorPropertyObserver,
                 public displaycontrol::CAxisAndLines<CGUIPlot>
{
public:
    enum ColorIndex_t : unsigned int
    {
        INDEX_AXISCOLOR = 0,
        INDEX_LINECOLOR = 10
    };

    static constexpr int CONTROL_CLASS_ID = -9;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;
    // Also the length of the pointer array, so a source index must be tested against the current
    // count before use.
    static constexpr unsigned int MAX_NUMBER_OF_DATA_SOURCES = 10;
    static constexpr unsigned char MAX_NUMBER_OF_DECIMALS = 7;

    CGUIPlot();
    CGUIPlot(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
             const float& fHeight, const ObjectHandle_t& eID);
    // Copies every setting; the copy has its own cleared buffers and colour slots.
    CGUIPlot(const CGUIPlot& kSource);
    CGUIPlot& operator=(const CGUIPlot& kSource);
    ~CGUIPlot() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDoubleClick(const float& fX, const float& fY) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool IsHighlightable() const override { return false; }
    // Called by the timer; the factor is not used, so each call scrolls by exactly one sample.
    void DoAnimate(const float& fFactor) override;

    void AddData(const unsigned int& uiSource, const float& fValue);
    void Refresh();
    void SetRefresh(const bool& bAutomatic, const unsigned int& uiInterval);
    void GetRefresh(bool& rbAutomatic, unsigned int& ruiInterval) const;
    void SetNumberOfDataSources(const unsigned int& uiNumber);
    unsigned int GetNumberOfDataSources() const { return m_uiNumberOfDataSources; }
    void SetBufferSize(const unsigned int& uiSize);
    unsigned int GetBufferSize() const { return m_uiBufferSize; }
    // Number of line segments drawn per source, not of samples: 35 segments join 36 samples.
    unsigned int GetWindow() const { return m_uiWindow; }
    unsigned int GetDisplayPosition() const { return m_uiDisplayPosition; }
    unsigned int GetWritePosition() const { return m_uiWritePosition; }

    // Takes effect at the next tick: true repeats the last value in the new slot, false puts 0
    // there.
    void SetRetainValues(const bool& bRetain) { m_bRetainValues = bRetain; }
    bool GetRetainValues() const { return m_bRetainValues; }
    // In pixels, positive moves the zero line down. It stores the value without asking for a
    // repaint, unlike a drag.
    void SetOffset(const float& fOffset) { m_fOffset = fOffset; }
    float GetOffset() const { return m_fOffset; }
    void SetInteractive(const bool& bInteractive) { m_bInteractive = bInteractive; }
    bool GetInteractive() const { return m_bInteractive; }
    void SetScaling(const float& fX, const float& fY);
    void GetScaling(float& rfX, float& rfY) const;
    void SetPadding(const float& fX, const float& fY);
    void GetPadding(float& rfX, float& rfY) const;
    void SetLabelSpacingY(const unsigned int& uiSpacing);
    unsigned int GetLabelSpacingY() const { return m_uiLabelSpacingY; }
    unsigned char GetDecimalsY() const { return m_ucDecimalsY; }

    void UpdateWindow();

private:
    void Init();
    void DeInit();
    void CopySettings(const CGUIPlot& kSource);
    void CalcDecimals();
    // Makes every source's buffer anew, cleared; keeps one sample when memory is short.
    void AllocateBuffers();
    void FreeBuffers();
    void DrawAxis();
    void DrawData(const unsigned int& uiSource);

    // Owned here. Entries from the current source count upwards are null, and a lower one can be
    // null after a failed allocation.
    float* m_apfData[MAX_NUMBER_OF_DATA_SOURCES];
    // Samples per source, at least 1 once Init has run.
    unsigned int m_uiBufferSize;
    unsigned int m_uiWindow;
    // Both positions are below the buffer size; whatever changes the size must bring them back
    // into range.
    unsigned int m_uiDisplayPosition;
    unsigned int m_uiWritePosition;
    // This and the interval must agree with the registration at the timer, as SetRefresh compares
    // against them to decide whether to act.
    bool m_bAutomaticRefresh;
    unsigned int m_uiRefreshInterval;
    bool m_bRetainValues;
    float m_fScalingX;
    float m_fScalingY;
    float m_fOffset;
    float m_fPaddingX;
    float m_fPaddingY;
    unsigned int m_uiLabelSpacingY;
    unsigned int m_uiNumberOfDataSources;
    bool m_bInteractive;
    // Derived with the decimals by CalcDecimals from label spacing and y scaling.
    bool m_bFractionalY;
    unsigned char m_ucDecimalsY;
};
