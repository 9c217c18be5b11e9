/*
 * Keeps the state of a handle that splits one area between two child objects: its position and
 * size along the chosen axis, its images and colours, and whether it is highlighted or pressed.
 * Mouse, size and child changes arrive through overrides of the composite base. The class also
 * observes colour properties, so that a change of one repaints the control. The accessors defined
 * here merely read or store a field, while everything that involves layout is declared for the
 * source file.
 */
#pragma once

#include "core/CGUIColorPropertyObserver.h"
#include "resources/CGUICommonEnums.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIRect.h"

// Two panes divided by a draggable handle; the handle is drawn over them.
class CGUISplitContainer : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -52;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int INDEX_COLOR = 0;
    static constexpr unsigned int INDEX_COLORHIGHLIGHTED = 1;

    CGUISplitContainer();
    CGUISplitContainer(CGUICompositeObject* pkParent, float const& fX, float const& fY, float const& fWidth,
                       float const& fHeight, ObjectHandle_t const& eID);
    CGUISplitContainer(CGUICompositeObject* pkParent, CGUIRect const& kRect, ObjectHandle_t const& eID);
    ~CGUISplitContainer() override;

    void Init();
    void DeInit();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDoubleClick(float const& fX, float const& fY) override;
    bool DoButtonDown(float const& fX, float const& fY) override;
    bool DoButtonUp(float const& fX, float const& fY) override;
    bool DoDrag(float const& fDX, float const& fDY, float const& fX, float const& fY) override;
    bool DoDragEnd(float const& fX, float const& fY) override;
    bool DoMouseEnter(float const& fX, float const& fY) override;
    bool DoMouseLeave(float const& fX, float const& fY) override;
    bool DoMouseMove(float const& fX, float const& fY) override;
    void SetWidth(float const& fWidth) override;
    void SetHeight(float const& fHeight) override;
    bool AddObject(CGUIObject* pkChild) override;
    // Not marked override, unlike the form above. Declaring both forms here also hides any further
    // AddObject overload of the base from calls made through this class.
    bool AddObject(CGUIObject* pkChild, unsigned int const& uiIndex);
    void RemoveObject(CGUIObject* pkChild) override;
    void DoPostDraw() override;

    void SetHandlePosition(float const& fPosition);
    void SetHandlePosition(float const& fX, float const& fY);
    float GetHandlePosition() const { return m_fHandlePosition; }
    void SetHandleSize(float const& fSize);
    float GetHandleSize() const { return m_fHandleSize; }
    void SetHandleOrientation(CGUICommonEnums::Orientation_t const& eOrientation);
    CGUICommonEnums::Orientation_t GetHandleOrientation() const { return m_eOrientation; }
    // Stores the value and does nothing else: no repaint and no new layout follow from this call.
    void SetHandleEnlarge(unsigned int const& uiEnlarge) { m_uiHandleEnlarge = uiEnlarge; }
    unsigned int GetHandleEnlarge() const { return m_uiHandleEnlarge; }
    void SetHandleImage(ImageResource_t const& eNormal, ImageResource_t const& eHighlighted);
    // Both images come back through the reference parameters, so the caller supplies two variables
    // to be overwritten.
    void GetHandleImage(ImageResource_t& reNormal, ImageResource_t& reHighlighted) const;
    void SetHandleColor(unsigned int const& uiNormal, unsigned int const& uiHighlighted);
    void SetHandleColor(GlobalProperty_t const& eNormal, GlobalProperty_t const& eHighlighted);
    void GetHandleColor(unsigned int& ruiNormal, unsigned int& ruiHighlighted) const;

    void CenterSplitterHandle();
    bool IsInsideSplitter(float const& fX, float const& fY) const;
    void AdjustContainers();

    CGUIObject* GetFirstChild() const { return m_pkFirst; }
    CGUIObject* GetSecondChild() const { return m_pkSecond; }
    bool IsHighlighted() const { return m_bHighlighted; }

    // A changed colour property alters how the control looks but not where anything lies, so a
    // repaint is enough and AdjustContainers is not called.
    void OnColorPropertyChange() override { InvalidateArea(); }

private:
    // The handle's axis length: width for a vertical handle, height otherwise.
    float GetAxisLength() const;
    // The numbers are taken by value, so they stay fixed during the call even if setting up the
    // child changes the member they were computed from.
    void SetChildArea(CGUIObject* pkChild, float fX, float fY, float fWidth, float fHeight);
    void SetHighlighted(bool bHighlighted);

    CGUICommonEnums::Orientation_t m_eOrientation;
    float m_fHandlePosition;
    float m_fHandleSize;
    ImageResource_t m_eHandleImage;
    ImageResource_t m_eHandleImageHighlighted;
    unsigned int m_uiHandleEnlarge;
    CGUIObject* m_pkFirst;
    CGUIObject* m_pkSecond;
    CGUIRect m_kHandleRect;
    bool m_bHighlighted;
    bool m_bPressed;
};
