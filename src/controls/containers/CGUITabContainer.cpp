/*
 * Shows one page at a time and a strip of radio buttons for choosing it. The control has two
 * direct children, a button box and a client area, and routes objects added later into the client
 * area as pages. Button i belongs to page i, and that pairing is rebuilt whenever pages or
 * settings change. A change of geometry runs AdjustContainers first and UpdateTabButtons second,
 * since the pages take their size from the client area. Streaming replaces both children and then
 * makes whichever of them the data did not supply.
 */
#include "controls/containers/CGUITabContainer.h"

#include "controls/NeededChildren.h"
#include "controls/buttons/CGUIRadioButton.h"
#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "controls/containers/CGUITabClientArea.h"
#include "controls/containers/CGUITabItem.h"
#include "controls/containers/CGUITabItemBehaviour.h"
#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "resources/CGUILocalisationHandler.h"
#include "zt/Zt_ScopedFlag.h"

#include <algorithm>
#include <cmath>

namespace
{
// These names are written to the children and also serve as search keys in GetOrCreateSubObjects,
// so both uses have to share the same constants.
const char* const cpcButtonBoxName = "GUITabButtonBox";
const char* const cpcClientAreaName = "GUITabClientArea";

// Stream tags of the ten images, in the order of the image table.
const char* const capcImageTags[] = {"NotSelectedStandard", "NotSelectedHighlighted", "NotSelectedPressed",
                                     "NotSelectedFocussed", "NotSelectedGrayedOut",   "SelectedStandard",
                                     "SelectedHighlighted", "SelectedPressed",        "SelectedFocussed",
                                     "SelectedGrayedOut"};
// Same order as m_akTextColors and as the slots in ApplyTextColors: standard, highlighted,
// pressed, grayed out. Reordering one of the three would mix up the colours.
const char* const capcTextColorTags[] = {"TextColorStandard", "TextColorHighlighted", "TextColorPressed",
                                         "TextColorGrayedOut"};

// Positions in the image table.
enum Image_t
{
    // The values index m_aeImages and capcImageTags alike. The five unselected states come first,
    // so Init can tell the halves apart by comparing with SELECTED_STANDARD, which is 5.
    NOT_SELECTED_STANDARD,
    NOT_SELECTED_HIGHLIGHTED,
    NOT_SELECTED_PRESSED,
    NOT_SELECTED_FOCUSSED,
    NOT_SELECTED_GRAYEDOUT,
    SELECTED_STANDARD,
    SELECTED_HIGHLIGHTED,
    SELECTED_PRESSED,
    SELECTED_FOCUSSED,
    SELECTED_GRAYEDOUT
};

// True when the buttons stand side by side, so that their x positions advance and automatic sizing
// works on the width.
bool IsRowPosition(CGUICommonEnums::Alignment_t ePosition)
{
    return ePosition == CGUICommonEnums::ALIGNMENT_TOP || ePosition == CGUICommonEnums::ALIGNMENT_BOTTOM;
}

// True when the buttons are stacked, so that their y positions advance and automatic sizing works
// on the height. An alignment that is neither row nor column gets buttons of zero size in
// UpdateTabButtons.
bool IsColumnPosition(CGUICommonEnums::Alignment_t ePosition)
{
    return ePosition == CGUICommonEnums::ALIGNMENT_LEFT || ePosition == CGUICommonEnums::ALIGNMENT_RIGHT;
}

// Goes through the setters instead of writing a rectangle, so an object that overrides SetWidth or
// SetHeight can lay out its own content again.
void Place(CGUIObject& rkObject, float fX, float fY, float fWidth, float fHeight)
{
    rkObject.SetRelXPos(fX);
    rkObject.SetRelYPos(fY);
    rkObject.SetWidth(fWidth);
    rkObject.SetHeight(fHeight);
}

// The label slots of standard, highlighted, pressed and grayed out. A colour of
// kind 1 follows a global property; any other kind is a literal.
void ApplyTextColors(CGUIText& rkText, const ColorValue_t* pkColors)
{
    // Slot i takes pkColors[i], so the caller must pass at least four colours in this order.
    const unsigned int auiSlots[] = {CGUIText::INDEX_COLOR_STANDARD, CGUIText::INDEX_COLOR_HIGHLIGHTED,
                                     CGUIText::INDEX_COLOR_PRESSED, CGUIText::INDEX_COLOR_GRAYEDOUT};
    for (unsigned int i = 0; i < 4; ++i)
    {
        const bool bProperty = pkColors[i].m_iKind == ColorValue_t::COLOR_PROPERTY;
        rkText.SetColorProperty(
            auiSlots[i], ColorValue_t(bProperty ? ColorValue_t::COLOR_PROPERTY : ColorValue_t::COLOR_LITERAL,
                                      pkColors[i].m_uiValue));
    }
}

// The behaviour carries the page index it was made with. It has to be replaced when pages move, or
// a button would go on standing for the index it had before.
void AttachTabBehaviour(CGUIRadioButton& rkButton, unsigned int uiIndex, CGUICompositeObject* pkClientArea)
{
    CGUITabItemBehaviour* pkBehaviour = new CGUITabItemBehaviour(uiIndex);
    pkBehaviour->SetContainer(pkClientArea);
    // The one it replaces is left without object and deletes itself.
    rkButton.SetBehaviour(pkBehaviour);
}
} // namespace

CGUITabContainer::CGUITabContainer()
    : CGUICompositeObject(), m_eButtonPosition(CGUICommonEnums::ALIGNMENT_TOP), m_uiCurrentTabIndex(0),
      m_fButtonWidth(100.0f), m_fButtonHeight(20.0f), m_fMaxButtonWidth(200.0f), m_fMaxButtonHeight(50.0f),
      m_bAutoSizeButtons(false), m_bCenterButtons(false), m_kNinePatch(5, 5, 5, 5),
      m_eFont(FontResource_t(-1)), m_pkButtonBox(nullptr), m_pkClientArea(nullptr), m_uiNumberOfTabs(0),
      m_bCreatingSubObjects(false)
{
    Init();
}

// Turns a size into the far corner that CGUIRect expects: x 10 with width 200 gives the edges 10
// and 210.
CGUITabContainer::CGUITabContainer(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                   const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUITabContainer(pkParent, CGUIRect(fX, fY, fX + fWidth, fY + fHeight), eID)
{
}

CGUITabContainer::CGUITabContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                   const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_eButtonPosition(CGUICommonEnums::ALIGNMENT_TOP),
      m_uiCurrentTabIndex(0), m_fButtonWidth(100.0f), m_fButtonHeight(20.0f), m_fMaxButtonWidth(200.0f),
      m_fMaxButtonHeight(50.0f), m_bAutoSizeButtons(false), m_bCenterButtons(false), m_kNinePatch(5, 5, 5, 5),
      m_eFont(FontResource_t(-1)), m_pkButtonBox(nullptr), m_pkClientArea(nullptr), m_uiNumberOfTabs(0),
      m_bCreatingSubObjects(false)
{
    Init();
}

CGUITabContainer::~CGUITabContainer()
{
    // The client area can outlive this destructor's body, as the base class still has the
    // children. Without the link cut, a Refresh from there would call into a container already
    // partly destroyed.
    if (m_pkClientArea != nullptr)
    {
        m_pkClientArea->SetContainer(nullptr);
    }
}

// Both constructors end here, after their initialiser lists have set the scalar members. The image
// and colour arrays are filled here because those lists leave them out, and this happens before
// the two children are made.
void CGUITabContainer::Init()
{
    for (unsigned int i = 0; i < NOF_IMAGES; ++i)
    {
        // Entries 0 to 4 get the unselected image and 5 to 9 the selected one, so the states
        // within each half look alike until SetButtonImages or a stream sets others.
        m_aeImages[i] = ImageResource_t(i < SELECTED_STANDARD ? -41 : -44);
    }
    for (ColorValue_t& rkColor : m_akTextColors)
    {
        rkColor = ColorValue_t(ColorValue_t::COLOR_LITERAL, 0xFF000000u);
    }
    SetStreamName(Zt_String("GUITabContainer"));
    GetOrCreateSubObjects();
    AdjustContainers();
}

// Finds or makes the button box and the client area. It can be called repeatedly: with both
// pointers set it returns at once, and otherwise it makes only what is still null after the
// search.
void CGUITabContainer::GetOrCreateSubObjects()
{
    if (m_pkButtonBox != nullptr && m_pkClientArea != nullptr)
    {
        return;
    }
    // Makes AddObject treat the new parts as direct children. Without the flag, a part could be
    // routed into the client area as if it were a page.
    Zt_ScopedFlag kCreating(m_bCreatingSubObjects);
    if (GetNumberOfChildren() >= 2)
    {
        const Zt_String kBoxName(cpcButtonBoxName);
        const Zt_String kAreaName(cpcClientAreaName);
        for (auto kIt = m_kChildren.GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            CGUIObject* pkChild = *kIt;
            CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(pkChild);
            CGUIRadioButtonGroup* pkBox = dynamic_cast<CGUIRadioButtonGroup*>(pkChild);
            // Both type and stream name must match, so another child of the same class is not
            // mistaken for the container's own part.
            if (pkArea != nullptr && pkChild->GetStreamName() == kAreaName)
            {
                m_pkClientArea = pkArea;
                m_pkClientArea->SetContainer(this);
            }
            else if (pkBox != nullptr && pkChild->GetStreamName() == kBoxName)
            {
                m_pkButtonBox = pkBox;
            }
        }
    }
    if (m_pkButtonBox == nullptr)
    {
        // The height is only a starting value. AdjustContainers gives both parts their real
        // rectangles, so it has to run after this method when a part was made.
        m_pkButtonBox =
            new CGUIRadioButtonGroup(this, 0.0f, 0.0f, GetWidth(), m_fButtonHeight, ObjectHandle_t(0));
        m_pkButtonBox->SetStreamName(Zt_String(cpcButtonBoxName));
    }
    if (m_pkClientArea == nullptr)
    {
        m_pkClientArea = new CGUITabClientArea(this, 0.0f, 0.0f, GetWidth(), GetHeight(), ObjectHandle_t(0));
        m_pkClientArea->SetStreamName(Zt_String(cpcClientAreaName));
        m_pkClientArea->SetContainer(this);
    }
}

// Cuts the control's area into a strip for the buttons and the rest for the pages. With a size of
// 300 by 200 and buttons of 100 by 20, the top position puts the client area at y 20 with height
// 180; the right position puts the box at x 200 and leaves the pages a width of 200.
void CGUITabContainer::AdjustContainers()
{
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
    {
        return;
    }
    const float fW = GetWidth();
    const float fH = GetHeight();
    const float fBW = m_fButtonWidth;
    const float fBH = m_fButtonHeight;
    switch (m_eButtonPosition)
    {
    case CGUICommonEnums::ALIGNMENT_TOP:
        Place(*m_pkButtonBox, 0.0f, 0.0f, fW, fBH);
        Place(*m_pkClientArea, 0.0f, fBH, fW, fH - fBH);
        break;
    case CGUICommonEnums::ALIGNMENT_BOTTOM:
        Place(*m_pkButtonBox, 0.0f, fH - fBH, fW, fBH);
        Place(*m_pkClientArea, 0.0f, 0.0f, fW, fH - fBH);
        break;
    case CGUICommonEnums::ALIGNMENT_LEFT:
        Place(*m_pkButtonBox, 0.0f, 0.0f, fBW, fH);
        Place(*m_pkClientArea, fBW, 0.0f, fW - fBW, fH);
        break;
    case CGUICommonEnums::ALIGNMENT_RIGHT:
        Place(*m_pkButtonBox, fW - fBW, 0.0f, fBW, fH);
        Place(*m_pkClientArea, 0.0f, 0.0f, fW - fBW, fH);
        break;
    // For any other alignment both parts keep the rectangles they had.
    default:
        break;
    }
}

// Brings the number of buttons to the number of pages without placing or labelling them;
// UpdateTabButtons has to follow, as new buttons start with zero size.
void CGUITabContainer::AdjustTabButtonCount()
{
    // RemoveObject may have cleared either pointer, so the parts are restored before anything is
    // counted.
    GetOrCreateSubObjects();
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
    {
        return;
    }
    m_uiNumberOfTabs = m_pkClientArea->GetNumberOfChildren();
    while (m_pkButtonBox->GetNumberOfChildren() > m_uiNumberOfTabs)
    {
        // Buttons go from the end, which keeps the index of the remaining ones. The loop relies on
        // the destruction unlinking the button from its box, since otherwise the count would not
        // fall.
        delete m_pkButtonBox->GetChild(m_pkButtonBox->GetNumberOfChildren() - 1);
    }
    while (m_pkButtonBox->GetNumberOfChildren() < m_uiNumberOfTabs)
    {
        // The button is made without a parent and handed over explicitly. The cast fixes the
        // static type by which the AddObject overload is chosen.
        m_pkButtonBox->AddObject(static_cast<CGUIBaseRadioButton*>(
            new CGUIRadioButton(nullptr, 0.0f, 0.0f, 0.0f, 0.0f, false, ObjectHandle_t(0))));
    }
}

// Places every page and gives its button position, images, label, colours, selection and behaviour
// anew. All settings are reapplied on each call, so a setter just stores its value and calls this
// method.
void CGUITabContainer::UpdateTabButtons()
{
    // Having no pages ends the call here, which also keeps the page count from being zero in the
    // divisions below.
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr || m_pkClientArea->GetNumberOfChildren() == 0)
    {
        return;
    }
    const unsigned int uiTabs = m_pkClientArea->GetNumberOfChildren();
    // Counted once before the loop. Buttons made inside it do not change which indices are looked
    // up and which get a new button.
    const unsigned int uiButtons = m_pkButtonBox->GetNumberOfChildren();
    m_uiNumberOfTabs = uiTabs;
    const float fW = GetWidth();
    const float fH = GetHeight();
    const float fTabs = static_cast<float>(uiTabs);
    const bool bRow = IsRowPosition(m_eButtonPosition);
    const bool bColumn = IsColumnPosition(m_eButtonPosition);
    float fBW = m_fButtonWidth;
    float fBH = m_fButtonHeight;
    if (m_bAutoSizeButtons && bRow)
    {
        // Rounds an equal share to a whole number and caps it. At width 500, three tabs get
        // trunc(166.67 + 0.5) = 167, while two would get 250 and are held to the default maximum
        // of 200.
        fBW = std::min(m_fMaxButtonWidth, std::trunc(fW / fTabs + 0.5f));
    }
    else if (m_bAutoSizeButtons && bColumn)
    {
        fBH = std::min(m_fMaxButtonHeight, std::trunc(fH / fTabs + 0.5f));
    }
    // Half the space left over goes before the first button. Two buttons of 200 in a width of 500
    // start at 50. When the buttons are wider than the control in total, the offset is negative
    // and the row sticks out equally at both ends.
    const float fOffsetX = (bRow && m_bCenterButtons) ? (fW - fTabs * fBW) * 0.5f : 0.0f;
    const float fOffsetY = (bColumn && m_bCenterButtons) ? (fH - fTabs * fBH) * 0.5f : 0.0f;

    for (unsigned int i = 0; i < uiTabs; ++i)
    {
        const float fIndex = static_cast<float>(i);
        CGUIRect kRect(0.0f, 0.0f, 0.0f, 0.0f);
        if (bRow)
        {
            // Neighbours share an edge: with width 200 and offset 50, button 0 spans 50 to 250 and
            // button 1 spans 250 to 450.
            kRect = CGUIRect(fIndex * fBW + fOffsetX, 0.0f, (fIndex + 1.0f) * fBW + fOffsetX, fBH);
        }
        else if (bColumn)
        {
            kRect = CGUIRect(0.0f, fIndex * fBH + fOffsetY, fBW, (fIndex + 1.0f) * fBH + fOffsetY);
        }

        CGUITabItem* pkItem = dynamic_cast<CGUITabItem*>(m_pkClientArea->GetChild(i));
        // A child that is no tab item is skipped, but its index stays used, so later buttons still
        // match their pages.
        if (pkItem == nullptr)
        {
            continue;
        }
        // The page fills the client area as it is now, which is why AdjustContainers must come
        // before this method after a change of size or position.
        Place(*pkItem, 0.0f, 0.0f, m_pkClientArea->GetWidth(), m_pkClientArea->GetHeight());

        CGUIRadioButton* pkButton = i < uiButtons ? dynamic_cast<CGUIRadioButton*>(m_pkButtonBox->GetChild(i))
                                                  : new CGUIRadioButton(m_pkButtonBox, 0.0f, 0.0f, 0.0f, 0.0f,
                                                                        false, ObjectHandle_t(0));
        if (pkButton == nullptr)
        {
            continue;
        }
        Place(*pkButton, kRect.m_fX1, kRect.m_fY1, kRect.m_fX2 - kRect.m_fX1, kRect.m_fY2 - kRect.m_fY1);
        pkButton->SetCheckBoxLayout(CGUIBaseCheckBox::LAYOUT_WHOLE);
        // SetImages takes the selected states first and begins with the focussed one, unlike the
        // image table. The named positions bridge the two orders, so the table cannot simply be
        // passed through in sequence.
        pkButton->SetImages(m_aeImages[SELECTED_FOCUSSED], m_aeImages[SELECTED_HIGHLIGHTED],
                            m_aeImages[SELECTED_PRESSED], m_aeImages[SELECTED_STANDARD],
                            m_aeImages[SELECTED_GRAYEDOUT], m_aeImages[NOT_SELECTED_FOCUSSED],
                            m_aeImages[NOT_SELECTED_HIGHLIGHTED], m_aeImages[NOT_SELECTED_PRESSED],
                            m_aeImages[NOT_SELECTED_STANDARD], m_aeImages[NOT_SELECTED_GRAYEDOUT]);
        pkButton->SetNinePatch(m_kNinePatch);
        // A text ID keeps the label in the language chosen.
        const TextResource_t eTextID = pkItem->GetTextID();
        if (eTextID != TextResource_t(-1) &&
            CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID))
        {
            pkButton->SetLabel(eTextID);
        }
        else
        {
            pkButton->SetLabel(pkItem->GetText());
        }
        CGUIText* pkLabel = pkButton->GetLabel();
        if (pkLabel != nullptr)
        {
            // The label and the icon rectangle take the computed button size, not the configured
            // one, so they follow automatic sizing.
            pkLabel->SetTextWidth(fBW);
            pkLabel->SetTextHeight(fBH);
            pkLabel->SetAligned(CGUIText::ALIGNED_VCENTER, CGUIText::ALIGNED_HCENTER);
            pkLabel->SetFont(m_eFont);
            ApplyTextColors(*pkLabel, m_akTextColors);
        }
        pkButton->SetIconRect(CGUIRect(0.0f, 0.0f, fBW, fBH));
        pkButton->SetGrayedOut(pkItem->IsGrayedOut());
        pkButton->SetSelected(i == m_uiCurrentTabIndex);
        // Attached on every pass because index i may now stand for a different page than before.
        AttachTabBehaviour(*pkButton, i, m_pkClientArea);
    }
    // Applies visibility to the pages again, so one just added is hidden unless it is the current
    // one.
    SetCurrentTabIndex(m_uiCurrentTabIndex);
    InvalidateArea();
}

// The count has to be right before the update, which matches buttons to pages by index. The client
// area calls this after each page added or removed.
void CGUITabContainer::RefreshButtons()
{
    AdjustTabButtonCount();
    UpdateTabButtons();
}

// Shows the page at this index and hides its siblings. An index outside the pages changes nothing:
// with three pages, 3 is ignored. The buttons' selected state is not set here but in
// UpdateTabButtons.
void CGUITabContainer::SetCurrentTabIndex(const unsigned int& uiIndex)
{
    if (m_pkClientArea == nullptr || uiIndex >= m_pkClientArea->GetNumberOfChildren())
    {
        return;
    }
    const unsigned int uiCount = m_pkClientArea->GetNumberOfChildren();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        m_pkClientArea->GetChild(i)->SetInvisible(i != uiIndex);
    }
    m_uiCurrentTabIndex = uiIndex;
    m_pkClientArea->InvalidateArea();
}

// The page becomes a child of the client area, not of this object. The client area then calls
// RefreshButtons through its Refresh, so no update is needed here.
bool CGUITabContainer::AddObject(CGUITabItem* pkItem)
{
    if (pkItem == nullptr)
    {
        return false;
    }
    if (m_pkClientArea != nullptr)
    {
        m_pkClientArea->AddObject(pkItem);
    }
    return true;
}

bool CGUITabContainer::AddObject(CGUIObject* pkObject)
{
    // Sub-objects being made or streamed are plain children, whatever else holds.
    if (m_bCreatingSubObjects)
    {
        return CGUICompositeObject::AddObject(pkObject);
    }
    // With no client area known, an incoming one is adopted; any other object first causes the
    // missing parts to be made, so that it can become a page.
    if (m_pkClientArea == nullptr)
    {
        CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(pkObject);
        if (pkArea != nullptr)
        {
            m_pkClientArea = pkArea;
            m_pkClientArea->SetContainer(this);
        }
        else
        {
            GetOrCreateSubObjects();
            if (m_pkClientArea == nullptr)
            {
                return CGUICompositeObject::AddObject(pkObject);
            }
        }
    }
    // Two direct children mean that the box and the client area are both in place. From then on an
    // object is handed to the client area, which throws for anything but a tab item.
    if (GetNumberOfChildren() == 2)
    {
        if (pkObject == m_pkClientArea)
        {
            // Refused: a client area that is no child must not stay referred to.
            if (m_pkClientArea->GetParent() != this)
            {
                m_pkClientArea->SetContainer(nullptr);
                m_pkClientArea = nullptr;
            }
            return false;
        }
        const bool bResult = m_pkClientArea->AddObject(pkObject);
        UpdateTabButtons();
        return bResult;
    }
    return CGUICompositeObject::AddObject(pkObject);
}

// Forgets or cleans up whatever refers to the object before the base class unlinks it. The
// comparisons use plain pointers, because an object being destroyed no longer has its full dynamic
// type.
void CGUITabContainer::RemoveObject(CGUIObject* pkObject)
{
    if (pkObject != nullptr && pkObject == m_pkButtonBox)
    {
        m_pkButtonBox = nullptr;
    }
    else if (pkObject != nullptr && pkObject == m_pkClientArea)
    {
        // Null while the area is being destroyed, which unlinks it anyway.
        CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(pkObject);
        if (pkArea != nullptr)
        {
            pkArea->SetContainer(nullptr);
        }
        m_pkClientArea = nullptr;
        // The buttons' behaviours must not switch pages of an area that may be gone.
        for (unsigned int i = 0; m_pkButtonBox != nullptr && i < m_pkButtonBox->GetNumberOfChildren(); ++i)
        {
            CGUITabItemBehaviour* pkBehaviour =
                dynamic_cast<CGUITabItemBehaviour*>(m_pkButtonBox->GetChild(i)->GetBehaviour());
            if (pkBehaviour != nullptr)
            {
                pkBehaviour->SetContainer(nullptr);
            }
        }
    }
    else if (m_pkClientArea != nullptr && m_pkButtonBox != nullptr)
    {
        // The object may be a page, in which case the button with the same index goes too. The
        // index has to be taken while the page is still in the client area.
        const unsigned int uiIndex = m_pkClientArea->GetIndexOfChild(pkObject);
        if (uiIndex < m_pkButtonBox->GetNumberOfChildren())
        {
            // Buttons are regenerated; one left in nobody's hands would leak.
            CGUIObject* pkButton = m_pkButtonBox->GetChild(uiIndex);
            // The qualified call bypasses the radio group's own virtual RemoveObject and only
            // unlinks the button, which is then deleted here.
            m_pkButtonBox->CGUICompositeObject::RemoveObject(pkButton);
            delete pkButton;
        }
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

void CGUITabContainer::SetButtonPosition(const CGUICommonEnums::Alignment_t& ePosition)
{
    if (ePosition != m_eButtonPosition)
    {
        m_eButtonPosition = ePosition;
        // Moving the strip changes the size of the client area, so the parts are placed before the
        // pages and buttons are fitted to them.
        AdjustContainers();
        UpdateTabButtons();
    }
}

// The height sets the strip's depth in the top and bottom positions, the width does so at the left
// and right. Both parts are therefore placed again, not just the buttons.
void CGUITabContainer::SetButtonSize(const float& fWidth, const float& fHeight)
{
    m_fButtonWidth = fWidth;
    m_fButtonHeight = fHeight;
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonSize(float& rfWidth, float& rfHeight) const
{
    rfWidth = m_fButtonWidth;
    rfHeight = m_fButtonHeight;
}

// The limits matter only while automatic sizing is on, and they do not enter the split between
// strip and pages, so AdjustContainers is not needed.
void CGUITabContainer::SetButtonMaxSize(const float& fWidth, const float& fHeight)
{
    m_fMaxButtonWidth = fWidth;
    m_fMaxButtonHeight = fHeight;
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonMaxSize(float& rfWidth, float& rfHeight) const
{
    rfWidth = m_fMaxButtonWidth;
    rfHeight = m_fMaxButtonHeight;
}

void CGUITabContainer::SetButtonAutoSize(const bool& bAutoSize)
{
    m_bAutoSizeButtons = bAutoSize;
    UpdateTabButtons();
}

// Centring shifts the buttons inside their box, and the box itself stays where it is.
void CGUITabContainer::SetCenterButtons(const bool& bCenter)
{
    m_bCenterButtons = bCenter;
    UpdateTabButtons();
}

void CGUITabContainer::SetButtonImages(
    const ImageResource_t& eNotSelectedStandard, const ImageResource_t& eNotSelectedHighlighted,
    const ImageResource_t& eNotSelectedPressed, const ImageResource_t& eNotSelectedFocussed,
    const ImageResource_t& eNotSelectedGrayedOut, const ImageResource_t& eSelectedStandard,
    const ImageResource_t& eSelectedHighlighted, const ImageResource_t& eSelectedPressed,
    const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedGrayedOut)
{
    // Gathers the arguments in the order of Image_t. The initialiser must keep that order, since
    // the table is later read by position.
    const ImageResource_t aeImages[NOF_IMAGES] = {
        eNotSelectedStandard,  eNotSelectedHighlighted, eNotSelectedPressed,  eNotSelectedFocussed,
        eNotSelectedGrayedOut, eSelectedStandard,       eSelectedHighlighted, eSelectedPressed,
        eSelectedFocussed,     eSelectedGrayedOut};
    std::copy(aeImages, aeImages + NOF_IMAGES, m_aeImages);
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonImages(
    ImageResource_t& reNotSelectedStandard, ImageResource_t& reNotSelectedHighlighted,
    ImageResource_t& reNotSelectedPressed, ImageResource_t& reNotSelectedFocussed,
    ImageResource_t& reNotSelectedGrayedOut, ImageResource_t& reSelectedStandard,
    ImageResource_t& reSelectedHighlighted, ImageResource_t& reSelectedPressed,
    ImageResource_t& reSelectedFocussed, ImageResource_t& reSelectedGrayedOut) const
{
    // A table of addresses in the same order as m_aeImages, so that one loop can fill all the
    // output parameters.
    ImageResource_t* apeImages[NOF_IMAGES] = {
        &reNotSelectedStandard,  &reNotSelectedHighlighted, &reNotSelectedPressed,  &reNotSelectedFocussed,
        &reNotSelectedGrayedOut, &reSelectedStandard,       &reSelectedHighlighted, &reSelectedPressed,
        &reSelectedFocussed,     &reSelectedGrayedOut};
    for (unsigned int i = 0; i < NOF_IMAGES; ++i)
    {
        *apeImages[i] = m_aeImages[i];
    }
}

void CGUITabContainer::SetFontID(const FontResource_t& eFont)
{
    if (eFont != m_eFont)
    {
        m_eFont = eFont;
        UpdateTabButtons();
    }
}

void CGUITabContainer::SetButtonTextColor(const ColorValue_t& kStandard, const ColorValue_t& kHighlighted,
                                          const ColorValue_t& kPressed, const ColorValue_t& kGrayedOut)
{
    // Positions 0 to 3 are the ones ApplyTextColors and the stream tags rely on.
    m_akTextColors[0] = kStandard;
    m_akTextColors[1] = kHighlighted;
    m_akTextColors[2] = kPressed;
    m_akTextColors[3] = kGrayedOut;
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonTextColor(ColorValue_t& rkStandard, ColorValue_t& rkHighlighted,
                                          ColorValue_t& rkPressed, ColorValue_t& rkGrayedOut) const
{
    rkStandard = m_akTextColors[0];
    rkHighlighted = m_akTextColors[1];
    rkPressed = m_akTextColors[2];
    rkGrayedOut = m_akTextColors[3];
}

void CGUITabContainer::SetWidth(const float& fWidth)
{
    if (fWidth != GetWidth())
    {
        // The base stores the new width first, because AdjustContainers and UpdateTabButtons read
        // it back through GetWidth. An unchanged width skips the whole layout.
        CGUICompositeObject::SetWidth(fWidth);
        AdjustContainers();
        UpdateTabButtons();
    }
}

void CGUITabContainer::SetHeight(const float& fHeight)
{
    if (fHeight != GetHeight())
    {
        // As with the width, the new height must be stored before the layout reads it.
        CGUICompositeObject::SetHeight(fHeight);
        AdjustContainers();
        UpdateTabButtons();
    }
}

// Writes the children first and then the container's own settings. The order of the fields and
// tags is the one ReadFromStream follows, so a change here needs the same change there, and a new
// field needs a version check.
void CGUITabContainer::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The file holds no tab behaviours; the live buttons get theirs back below.
    if (m_pkButtonBox != nullptr)
    {
        for (unsigned int i = 0; i < m_pkButtonBox->GetNumberOfChildren(); ++i)
        {
            m_pkButtonBox->GetChild(i)->SetBehaviour(nullptr);
        }
    }
    // The buttons have lost their behaviours by now. Both ways out put them back, so a failed
    // write does not leave tabs that no longer react; the exception still reaches the caller.
    try
    {
        // False because the header above has already dealt with the class ID of this object.
        CGUICompositeObject::WriteToStream(false);
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        rkWriter.WriteCommentTag("GUITabContainer");
        rkWriter.WriteInt(static_cast<int>(m_eButtonPosition), "Alignment");
        rkWriter.WriteInt(static_cast<int>(m_uiCurrentTabIndex), "ActiveTabIndex");
        rkWriter.WriteCommentTag("ButtonBox");
        rkWriter.WriteFloat(m_fButtonWidth, "ButtonWidth");
        rkWriter.WriteFloat(m_fButtonHeight, "ButtonHeight");
        rkWriter.WriteFloat(m_fMaxButtonWidth, "MaxButtonWidth");
        rkWriter.WriteFloat(m_fMaxButtonHeight, "MaxButtonHeight");
        rkWriter.WriteBool(m_bAutoSizeButtons, "AutoSizeButtons");
        rkWriter.WriteBool(m_bCenterButtons, "CenterButtons");
        rkWriter.WriteCommentTag("/ButtonBox");
        rkWriter.WriteCommentTag("Images");
        for (unsigned int i = 0; i < NOF_IMAGES; ++i)
        {
            rkWriter.WriteImageID(m_aeImages[i], capcImageTags[i]);
        }
        m_kNinePatch.WriteToStream();
        rkWriter.WriteCommentTag("/Images");
        rkWriter.WriteFontID(m_eFont, "FontID");
        for (unsigned int i = 0; i < NOF_TEXT_COLORS; ++i)
        {
            rkWriter.WriteColor(m_akTextColors[i], capcTextColorTags[i]);
        }
        rkWriter.WriteCommentTag("/GUITabContainer");
        WriteStreamingFooter(bWriteClassID);
    }
    catch (...)
    {
        ReattachTabBehaviours();
        throw;
    }
    ReattachTabBehaviours();
}

// Restores just the behaviours after writing, without the layout and restyling that
// UpdateTabButtons would do.
void CGUITabContainer::ReattachTabBehaviours()
{
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
    {
        return;
    }
    // The smaller count keeps both lookups in range when buttons and pages differ in number.
    const unsigned int uiCount =
        std::min(m_pkButtonBox->GetNumberOfChildren(), m_pkClientArea->GetNumberOfChildren());
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        CGUIRadioButton* pkButton = dynamic_cast<CGUIRadioButton*>(m_pkButtonBox->GetChild(i));
        if (pkButton != nullptr && dynamic_cast<CGUITabItem*>(m_pkClientArea->GetChild(i)) != nullptr)
        {
            AttachTabBehaviour(*pkButton, i, m_pkClientArea);
        }
    }
}

// Replaces the parts and settings with those of the stream. The old parts go first, then children
// and fields are read, then missing parts are made, and at the end the buttons are matched to the
// pages and laid out.
void CGUITabContainer::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    {
        // While this is set, AddObject takes the children read as direct ones, in stream order,
        // instead of routing them into a client area.
        Zt_ScopedFlag kCreating(m_bCreatingSubObjects);
        // Each one's destruction makes RemoveObject forget it.
        delete m_pkButtonBox;
        // The button box is gone by this point and its pointer null, so RemoveObject has no button
        // behaviours to detach for the client area.
        delete m_pkClientArea;
        CGUICompositeObject::ReadFromStream();

        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
        rkReader.DeleteCommentTag("GUITabContainer");
        // Accepts the range from top to right, which bounds the value before it becomes the button
        // position.
        m_eButtonPosition = rkReader.ReadChoice("Alignment", CGUICommonEnums::ALIGNMENT_TOP,
                                                CGUICommonEnums::ALIGNMENT_RIGHT);
        m_uiCurrentTabIndex = rkReader.ReadIntAs<unsigned int>("ActiveTabIndex");
        rkReader.DeleteCommentTag("ButtonBox");
        m_fButtonWidth = rkReader.ReadSize("CGUITabContainer::ReadFromStream:", "ButtonWidth",
                                           "no tab button is drawn, and the tabs cannot be changed");
        m_fButtonHeight = rkReader.ReadSize("CGUITabContainer::ReadFromStream:", "ButtonHeight",
                                            "no tab button is drawn, and the tabs cannot be changed");
        m_fMaxButtonWidth = rkReader.ReadSize("CGUITabContainer::ReadFromStream:", "MaxButtonWidth",
                                              "no tab button is drawn, and the tabs cannot be changed");
        m_fMaxButtonHeight = rkReader.ReadSize("CGUITabContainer::ReadFromStream:", "MaxButtonHeight",
                                               "no tab button is drawn, and the tabs cannot be changed");
        m_bAutoSizeButtons = rkReader.ReadBool("AutoSizeButtons");
        // Data older than version 2 has no such field. Reading it regardless would take the next
        // entry for it, so the default is used instead; the font below is handled in the same way.
        m_bCenterButtons = uiVersion >= 2 ? rkReader.ReadBool("CenterButtons") : false;
        rkReader.DeleteCommentTag("/ButtonBox");
        rkReader.DeleteCommentTag("Images");
        for (unsigned int i = 0; i < NOF_IMAGES; ++i)
        {
            m_aeImages[i] = rkReader.ReadImageID(capcImageTags[i]);
        }
        m_kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag("/Images");
        m_eFont = uiVersion >= 2 ? rkReader.ReadFontID("FontID") : FontResource_t(-1);
        for (unsigned int i = 0; i < NOF_TEXT_COLORS; ++i)
        {
            const ColorValue_t kColor = rkReader.ReadColor(capcTextColorTags[i]);
            // A refused colour leaves the one already held, so a single bad entry does not disturb
            // the others.
            if (kColor.m_iKind != ColorValue_t::COLOR_REFUSED)
            {
                m_akTextColors[i] = kColor;
            }
        }
        rkReader.DeleteCommentTag("/GUITabContainer");

        // The parts are recognised by position and type: the box is child 0, the client area child
        // 1. A child of another type gives null, and a replacement is made below.
        m_pkButtonBox = dynamic_cast<CGUIRadioButtonGroup*>(GetChild(0));
        if (m_pkButtonBox != nullptr)
        {
            // Set again whatever name was read, as GetOrCreateSubObjects searches by it.
            m_pkButtonBox->SetStreamName(Zt_String(cpcButtonBoxName));
        }
        m_pkClientArea = dynamic_cast<CGUITabClientArea*>(GetChild(1));
        if (m_pkClientArea != nullptr)
        {
            m_pkClientArea->SetContainer(this);
            m_pkClientArea->SetStreamName(Zt_String(cpcClientAreaName));
        }
    }
    // Taken before missing parts are made, so that it counts just the children that came from the
    // stream.
    const unsigned int uiRead = GetNumberOfChildren();
    GetOrCreateSubObjects();
    // A part made just now comes after the children read.
    const auto Read = [this, uiRead](const CGUIObject* pkPart) -> const CGUIObject*
    {
        // Looks through the first uiRead children only. If the stream gave a box but no client
        // area, uiRead is 1 and the new area at index 1 yields null.
        for (unsigned int i = 0; i < uiRead; ++i)
        {
            if (GetChild(i) == pkPart)
            {
                return pkPart;
            }
        }
        return nullptr;
    };
    // Each entry pairs the part found in the stream, or null, with the child that stood in its
    // place, so a child of the wrong type can be told from an absent one.
    CheckNeededChildren("CGUITabContainer::ReadFromStream():",
                        {{Read(m_pkButtonBox), uiRead > 0 ? GetChild(0) : nullptr, "button box",
                          "its first child, a GUIRadioButtonGroup", ""},
                         {Read(m_pkClientArea), uiRead > 1 ? GetChild(1) : nullptr, "client area",
                          "its second child, a GUITabClientArea", ""}},
                        "it makes an empty one in place of each.");
    // The order matters: the count first, then the rectangles of the two parts from the sizes just
    // read, and last the buttons and pages, which depend on both.
    AdjustTabButtonCount();
    AdjustContainers();
    UpdateTabButtons();
}
