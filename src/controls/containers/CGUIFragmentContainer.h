#pragma once

#include "core/CGUICompositeObject.h"
#include "core/CGUIRect.h"
#include "core/CSafeGUIObjectPtr.h"
#include "zt/Zt_String.h"

class CGUIStreamReader;

// Shows a dialog file, loaded lazily, as its only child; a fragment may not
// contain itself.
class CGUIFragmentContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -55;
    static constexpr unsigned int CLASS_VERSION = 1;
    // Fragments loading fragments deeper than this are taken for a recursion.
    static constexpr unsigned int MAX_NESTING = 16;
    static const char* const XMLTAG_FRAGMENTFILENAME;

    CGUIFragmentContainer();
    CGUIFragmentContainer(CGUICompositeObject* pkParent, float const& fX, float const& fY,
                          float const& fWidth, float const& fHeight, ObjectHandle_t const& eID);
    CGUIFragmentContainer(CGUICompositeObject* pkParent, CGUIRect const& kRect, ObjectHandle_t const& eID);
    ~CGUIFragmentContainer() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void SetWidth(float const& fWidth) override;
    void SetHeight(float const& fHeight) override;
    bool DoDraw() override;
    void DoPostDraw() override;

    void SetFragmentName(Zt_String const& kName);
    Zt_String const& GetFragmentName() const { return m_kFragmentFileName; }
    void SetAutoSize(bool const& bAutoSize) { m_bAutoSize = bAutoSize; }
    bool GetAutoSize() const { return m_bAutoSize; }
    CGUIObject* GetFragment() const { return m_kFragment.Get(); }
    void LoadFragment();
    void DeInit();

private:
    void Init();
    void DrawPlaceholder() const;
    void DrawSnapshot() const;
    // True when an ancestor has the fragment's (non-zero) ID.
    bool HasAncestorID(const CGUIObject& kFragment) const;
    // Why the file may not be loaded here, as a sentence after a leading blank: an enclosing
    // container shows it, it is being read already, or fragments nest too deep. Empty otherwise.
    Zt_String WhyFileIsInUse() const;
    // pkReader, when the container is being read, places the line in its file.
    void RefuseRecursion(const Zt_String& kWhy, const CGUIStreamReader* pkReader);
    // The sentence that names the container, placed in its file while it is being read.
    Zt_String Named(const Zt_String& kSentence, const CGUIStreamReader* pkReader) const;
    void LoadFragment(const CGUIStreamReader* pkReader);

    Zt_String m_kFragmentFileName;
    // Where the file being read gives the name, as GetPlace() gave it: the lines about the name stand there.
    unsigned int m_uiNamePlace = 0;
    bool m_bAutoSize;
    CSafeGUIObjectPtr m_kFragment;
    bool m_bSnapshot;
    unsigned int m_uiSnapshotPlane;
    bool m_bReload;
    // The loaded tree was adopted as a child: once a page change has deleted it, the page that took its
    // place is what the container shows.
    bool m_bAdopted;

    // Fragments being loaded, one inside the other.
    static unsigned int ms_uiNesting;
};
