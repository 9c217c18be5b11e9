/*
 * Opens and closes a section by changing its own height while the container inside keeps its full
 * height. Init takes over two children read from a stream or makes a button and a container, and
 * UpdateElements places them when the size or the measured headline changes. A click goes from the
 * button's behaviour to Expand, which sets the height at once or lets the timer drive DoAnimate;
 * TellParent then has the parent lay out again. m_bExpanded is the state the button's selection
 * follows, and it keeps its old value until an animation ends. Either part can be missing, so its
 * pointer is tested before use.
 */
#include "controls/containers/CGUIExpandingComposite.h"

#include "controls/NeededChildren.h"

#include "controls/buttons/CGUICheckBox.h"
#include "controls/containers/CGUIRepositionCompositeObject.h"
#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/GUIServices.h"
#include "wrappers/CGfxWrap.h"

#include <string>

using GUIServices::Timer;

namespace
{
const char* const cpcStreamName = "GUIExpandingComposite";
const char* const cpcAnimation = "Animation";

} // namespace

CGUIExpandingComposite::CGUIExpandingComposite() : CGUICompositeObject()
{
    // The defaults come before Init, which reads the headline, the font and the expanded state.
    // There are no children yet, so Init makes both parts.
    SetDefaults(Zt_String("Headline"));
    Init();
}

CGUIExpandingComposite::CGUIExpandingComposite(CGUICompositeObject* pkParent, const float& fX,
                                               const float& fY, const float& fWidth, const float& fHeight,
                                               const Zt_String& kHeadline, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID)
{
    SetDefaults(kHeadline);
    Init();
}

CGUIExpandingComposite::CGUIExpandingComposite(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const Zt_String& kHeadline, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    SetDefaults(kHeadline);
    Init();
}

CGUIExpandingComposite::~CGUIExpandingComposite() {}

// m_pkClickBehaviour has to be null from here on, because Init does not clear it and
// AttachClickBehaviour compares it with what the button holds.
void CGUIExpandingComposite::SetDefaults(const Zt_String& kHeadline)
{
    m_kHeadline = kHeadline;
    m_eFont = FontResource_t(0);
    m_eImageCollapsed = ImageResource_t(0);
    m_eImageExpanded = ImageResource_t(0);
    m_bAnimated = false;
    m_uiDurationCollapse = 500;
    m_uiDurationExpand = 500;
    m_pkExpandButton = nullptr;
    m_pkContainer = nullptr;
    m_pkClickBehaviour = nullptr;
    m_bExpanded = true;
    m_fElapsed = 0.0f;
    m_fDuration = 0.0f;
    m_fFromHeight = 0.0f;
    m_fToHeight = 0.0f;
    m_fHeadlineHeight = 0.0f;
}

// Runs after construction and again after a stream read, so children may be there already. Exactly
// two are taken as button and container, in that order; with any other number, none included, a
// new pair is made.
void CGUIExpandingComposite::Init()
{
    SetStreamName(Zt_String(cpcStreamName));
    // Comes first because GetButtonHeight depends on the measured height.
    MeasureHeadline();

    m_pkExpandButton = nullptr;
    m_pkContainer = nullptr;
    if (GetNumberOfChildren() == 2)
    {
        // A child of another class casts to null, and the composite then works without that part.
        m_pkExpandButton = dynamic_cast<CGUICheckBox*>(GetChild(0));
        m_pkContainer = dynamic_cast<CGUIRepositionCompositeObject*>(GetChild(1));
    }
    else
    {
        // A headline 12 high gives a button of 16, the minimum, so in a composite 200 high the
        // container starts at 16 and is 184 high. A headline 20 high gives 20 and 180.
        const float fButtonHeight = GetButtonHeight();
        CGUICheckBox* pkButton =
            new CGUICheckBox(this, 0.0f, 0.0f, GetWidth(), fButtonHeight, true, ObjectHandle_t(0));
        pkButton->SetStreamName(Zt_String("ExpandButton"));
        CGUIRepositionCompositeObject* pkContainer = new CGUIRepositionCompositeObject(
            this, 0.0f, fButtonHeight, GetWidth(), GetHeight() - fButtonHeight,
            CGUILayoutHelper::REPOSITION_TOP, 0.0f, ObjectHandle_t(0));
        pkContainer->SetStreamName(Zt_String("Container"));
        // The members are filled once both parts exist. Until then AddObject finds a null pointer
        // and puts children into the composite itself, where the two parts belong.
        m_pkExpandButton = pkButton;
        m_pkContainer = pkContainer;
    }
    if (m_pkExpandButton != nullptr)
    {
        m_pkExpandButton->SetLabel(m_kHeadline);
        if (m_pkExpandButton->GetLabel() != nullptr)
        {
            m_pkExpandButton->GetLabel()->SetFont(m_eFont);
        }
        GiveButtonImages();
        AttachClickBehaviour();
        m_pkExpandButton->SetSelected(m_bExpanded);
    }
    UpdateElements();
}

// Renewing the font mark here keeps DoDraw from measuring again until the fonts next change. The
// width is not used, and the graphics wrapper is left with the headline's font set.
void CGUIExpandingComposite::MeasureHeadline()
{
    m_kHeadlineFonts.Renew();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    float fWidth = 0.0f;
    rkGfx.SetFont(m_eFont);
    rkGfx.RequiredSpace(&m_kHeadline, fWidth, m_fHeadlineHeight);
}

bool CGUIExpandingComposite::DoDraw()
{
    // Fonts switched since: the headline and the content below it are placed as a page opened
    // now places them, in this very frame, which the switch has drawn anew whole.
    if (m_kHeadlineFonts.Renew())
    {
        // The button's height is derived from the measured one, so measuring has to precede
        // placing.
        MeasureHeadline();
        UpdateElements();
        UpdateInvalidation();
    }
    return CGUICompositeObject::DoDraw();
}

float CGUIExpandingComposite::GetButtonHeight() const
{
    return m_fHeadlineHeight > MINIMUM_BUTTON_HEIGHT ? m_fHeadlineHeight : MINIMUM_BUTTON_HEIGHT;
}

// Gives the full content height even while collapsed, because collapsing shrinks the composite and
// leaves the container's own height alone. A missing container counts as zero.
float CGUIExpandingComposite::GetContainerHeight() const
{
    return m_pkContainer != nullptr ? m_pkContainer->GetHeight() : 0.0f;
}

// Does nothing while the button still holds the behaviour made here, so repeated calls create no
// further objects. The button owns the new behaviour; the member serves for comparison.
void CGUIExpandingComposite::AttachClickBehaviour()
{
    if (m_pkExpandButton == nullptr ||
        (m_pkClickBehaviour != nullptr && m_pkExpandButton->GetBehaviour() == m_pkClickBehaviour))
    {
        return;
    }
    m_pkClickBehaviour = new CGUIExpandingCompositeBehaviour();
    m_pkExpandButton->SetBehaviour(m_pkClickBehaviour);
}

// Takes the behaviour off only if it is the one made here; a different one set on the button
// stays. The member is cleared either way, so the next AttachClickBehaviour makes a new object and
// compares with no deleted one.
void CGUIExpandingComposite::DetachClickBehaviour()
{
    // Setting none deletes it, as the button owns its behaviour.
    if (m_pkExpandButton != nullptr && m_pkClickBehaviour != nullptr &&
        m_pkExpandButton->GetBehaviour() == m_pkClickBehaviour)
    {
        m_pkExpandButton->SetBehaviour(nullptr);
    }
    m_pkClickBehaviour = nullptr;
}

// The first five places take the expanded image and the last five the collapsed one, so the
// picture follows the button's selection, which ShowState ties to m_bExpanded. The button is not
// tested here: callers must have done so.
void CGUIExpandingComposite::GiveButtonImages()
{
    const ImageResource_t eOn = m_eImageExpanded;
    const ImageResource_t eOff = m_eImageCollapsed;
    m_pkExpandButton->SetImages(eOn, eOn, eOn, eOn, eOn, eOff, eOff, eOff, eOff, eOff);
    m_pkExpandButton->InvalidateArea();
}

// Leaves the container's height as it is, since Expand and DoAnimate read it to know how far to
// open. The container goes right under the button, at the height the button reports after being
// set.
void CGUIExpandingComposite::UpdateElements()
{
    if (m_pkExpandButton == nullptr || m_pkContainer == nullptr)
    {
        return;
    }
    m_pkExpandButton->SetRelXPos(0.0f);
    m_pkExpandButton->SetRelYPos(0.0f);
    m_pkExpandButton->SetWidth(GetWidth());
    m_pkExpandButton->SetHeight(GetButtonHeight());
    m_pkContainer->SetRelXPos(0.0f);
    m_pkContainer->SetRelYPos(m_pkExpandButton->GetHeight());
}

// The content is stacked before the height is read, so the sum uses the container's height after
// stacking. With a button of 16 and content of 184 the composite becomes 200 high when expanded
// and 16 when collapsed.
void CGUIExpandingComposite::AdjustContainer()
{
    if (m_pkContainer != nullptr)
    {
        m_pkContainer->RepositionChildren();
    }
    SetHeight(m_bExpanded ? GetButtonHeight() + GetContainerHeight() : GetButtonHeight());
}

void CGUIExpandingComposite::SetWidth(const float& fWidth)
{
    if (fWidth != GetWidth())
    {
        CGUICompositeObject::SetWidth(fWidth);
        UpdateElements();
    }
}

// An unchanged height is ignored. Expand and each animation step come through here, so the parts
// are placed again as the section grows or shrinks.
void CGUIExpandingComposite::SetHeight(const float& fHeight)
{
    if (fHeight != GetHeight())
    {
        CGUICompositeObject::SetHeight(fHeight);
        UpdateElements();
    }
}

// Lets callers add content to the composite as if it were the container. A third direct child ends
// this: the count is no longer two, and further children go into the composite itself.
bool CGUIExpandingComposite::AddObject(CGUIObject* pkChild)
{
    if (m_pkExpandButton != nullptr && m_pkContainer != nullptr && GetNumberOfChildren() == 2)
    {
        return m_pkContainer->AddObject(pkChild);
    }
    return CGUICompositeObject::AddObject(pkChild);
}

// The pointers are cleared before the base class takes the child out, so nothing that runs during
// the removal reaches the part through them. The click behaviour is forgotten along with the
// button that owns it.
void CGUIExpandingComposite::RemoveObject(CGUIObject* pkChild)
{
    if (pkChild != nullptr && pkChild == m_pkExpandButton)
    {
        m_pkExpandButton = nullptr;
        m_pkClickBehaviour = nullptr;
    }
    if (pkChild != nullptr && pkChild == m_pkContainer)
    {
        m_pkContainer = nullptr;
    }
    CGUICompositeObject::RemoveObject(pkChild);
}

void CGUIExpandingComposite::SetHeadline(const Zt_String& kHeadline)
{
    m_kHeadline = kHeadline;
    if (m_pkExpandButton != nullptr && m_pkExpandButton->GetLabel() != nullptr)
    {
        m_pkExpandButton->GetLabel()->SetTextString(kHeadline);
        m_pkExpandButton->InvalidateArea();
    }
}

// The font is stored even without a label, so that a later Init can apply it. With a label,
// measuring has to follow the storing, as MeasureHeadline reads m_eFont, and placing comes last
// because it needs the new height.
void CGUIExpandingComposite::SetFontID(const FontResource_t& eFont)
{
    m_eFont = eFont;
    if (m_pkExpandButton == nullptr || m_pkExpandButton->GetLabel() == nullptr)
    {
        return;
    }
    m_pkExpandButton->GetLabel()->SetFont(eFont);
    MeasureHeadline();
    m_pkExpandButton->InvalidateArea();
    UpdateElements();
}

// The images are kept even when there is no button, for Init to hand to the next one.
void CGUIExpandingComposite::SetImages(const ImageResource_t& eCollapsed, const ImageResource_t& eExpanded)
{
    m_eImageCollapsed = eCollapsed;
    m_eImageExpanded = eExpanded;
    if (m_pkExpandButton != nullptr)
    {
        GiveButtonImages();
    }
}

void CGUIExpandingComposite::GetImages(ImageResource_t& reCollapsed, ImageResource_t& reExpanded) const
{
    reCollapsed = m_eImageCollapsed;
    reExpanded = m_eImageExpanded;
}

// Durations use the same unit as ANIMATION_INTERVAL, which DoAnimate adds up. Expand copies the
// value when it starts, so a change leaves a running animation alone. Zero makes the first step
// jump to the end height.
void CGUIExpandingComposite::SetAnimationDuration(const unsigned int& uiCollapse,
                                                  const unsigned int& uiExpand)
{
    m_uiDurationCollapse = uiCollapse;
    m_uiDurationExpand = uiExpand;
}

void CGUIExpandingComposite::GetAnimationDuration(unsigned int& ruiCollapse, unsigned int& ruiExpand) const
{
    ruiCollapse = m_uiDurationCollapse;
    ruiExpand = m_uiDurationExpand;
}

void CGUIExpandingComposite::ShowState()
{
    if (m_pkExpandButton != nullptr)
    {
        m_pkExpandButton->SetSelected(m_bExpanded);
    }
}

// Has to run after SetHeight, so that the layouter works with the new height. A sibling moved from
// 200 to 16 differs from its current position and is invalidated; one whose position and size are
// unchanged is skipped.
void CGUIExpandingComposite::TellParent()
{
    CGUICompositeObject* pkParent = GetParent();
    if (pkParent == nullptr)
    {
        return;
    }
    if (pkParent->GetLayouter() != nullptr)
    {
        pkParent->GetLayouter()->DoLayout(CGUILayouter::HEIGHT);
    }
    // What the change moved shows anew, at both places; a ground under the page stays as it is.
    for (Zt_TIterator<CGUIObject*> kIt = pkParent->GetChildren().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        CGUIObject* pkChild = *kIt;
        if (pkChild->GetRelXPos() != pkChild->GetCurrentRelXPos() ||
            pkChild->GetRelYPos() != pkChild->GetCurrentRelYPos() ||
            pkChild->GetWidth() != pkChild->GetCurrentWidth() ||
            pkChild->GetHeight() != pkChild->GetCurrentHeight())
        {
            pkChild->InvalidateArea();
        }
    }
}

// m_bExpanded still holds the old state while the new height is chosen: with a button of 16 and a
// container of 184, an expanded composite goes to 16 and a collapsed one to 200. The flag and the
// button's selection follow after that. When animated, both wait for the last step of DoAnimate.
void CGUIExpandingComposite::Expand()
{
    // Without a container there is nothing to animate: the state flips at once.
    if (!m_bAnimated || m_pkContainer == nullptr)
    {
        if (m_pkContainer != nullptr)
        {
            SetHeight(m_bExpanded ? GetButtonHeight() : GetButtonHeight() + GetContainerHeight());
        }
        TellParent();
        m_bExpanded = !m_bExpanded;
        ShowState();
        return;
    }
    // Both heights are the container's share alone; DoAnimate adds the button's height to them.
    if (m_bExpanded)
    {
        m_fDuration = static_cast<float>(m_uiDurationCollapse);
        m_fFromHeight = GetContainerHeight();
        m_fToHeight = 0.0f;
    }
    else
    {
        m_fDuration = static_cast<float>(m_uiDurationExpand);
        m_fFromHeight = 0.0f;
        m_fToHeight = GetContainerHeight();
    }
    m_fElapsed = 0.0f;
    Timer().AddAnimationCallback(ANIMATION_INTERVAL, this);
}

// Each call advances the time by 25 times the factor. Collapsing from 184 in 500, an elapsed time
// of 250 gives 92, so with a button of 16 the composite is 108 high at that moment.
void CGUIExpandingComposite::DoAnimate(const float& fFactor)
{
    m_fElapsed += static_cast<float>(ANIMATION_INTERVAL) * fFactor;
    // A curve of no length never reaches its end value: it is taken at once.
    const float fValue = m_fDuration > 0.0f
                             ? m_kEasing.Ease(CGUIEasing::EASING_LINEAR, m_fElapsed, m_fFromHeight,
                                              m_fToHeight - m_fFromHeight, m_fDuration)
                             : m_fToHeight;
    SetHeight(fValue + GetButtonHeight());
    InvalidateArea();
    TellParent();
    // The end is recognised by exact equality with the target height. Then the callback is removed
    // and the state set: a final value of 0 means collapsed, another value expanded.
    if (fValue == m_fToHeight)
    {
        Timer().RemoveAnimationCallback(this);
        m_bExpanded = fValue != 0.0f;
        ShowState();
    }
}

// The fields and comment tags must keep the order in which ReadFromStream takes them. The expanded
// state is not among the fields written here.
void CGUIExpandingComposite::WriteToStream(bool bWriteClassID)
{
    // The click behaviour is no part of the file; the live button gets a new one
    // afterwards, even when the writer fails.
    DetachClickBehaviour();
    // Its destructor runs on each way out of the function, an exception included, and so after the
    // footer on the normal way.
    struct Reattach_t
    {
        CGUIExpandingComposite& m_rkComposite;
        ~Reattach_t() { m_rkComposite.AttachClickBehaviour(); }
    } kReattach{*this};
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcStreamName);
    rkWriter.WriteString(m_kHeadline, "Headline");
    rkWriter.WriteFontID(m_eFont, "FontID");
    rkWriter.WriteImageID(m_eImageCollapsed, "ImageCollapsed");
    rkWriter.WriteImageID(m_eImageExpanded, "ImageExpanded");
    rkWriter.WriteCommentTag(cpcAnimation);
    rkWriter.WriteBool(m_bAnimated, "Animated");
    rkWriter.WriteUInt(m_uiDurationCollapse, "DurationCollapse");
    rkWriter.WriteUInt(m_uiDurationExpand, "DurationExpand");
    rkWriter.WriteCommentTag(Zt_String("/") + cpcAnimation);
    rkWriter.WriteCommentTag(Zt_String("/") + cpcStreamName);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIExpandingComposite::ReadFromStream()
{
    // Must come before the pointers are cleared, as it reaches the behaviour through the button.
    DetachClickBehaviour();
    // The base block replaces the children: every child read lands here, not in
    // the old container.
    m_pkExpandButton = nullptr;
    m_pkContainer = nullptr;
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcStreamName);
    m_kHeadline = rkReader.ReadString("Headline");
    // In version 1 this block holds just the headline; the font, images and animation settings
    // then keep the values the object already has.
    if (uiVersion >= 2)
    {
        m_eFont = rkReader.ReadFontID("FontID");
        m_eImageCollapsed = rkReader.ReadImageID("ImageCollapsed");
        m_eImageExpanded = rkReader.ReadImageID("ImageExpanded");
        rkReader.DeleteCommentTag(cpcAnimation);
        m_bAnimated = rkReader.ReadBool("Animated");
        m_uiDurationCollapse = rkReader.ReadUInt("DurationCollapse");
        m_uiDurationExpand = rkReader.ReadUInt("DurationExpand");
        rkReader.DeleteCommentTag(Zt_String("/") + cpcAnimation);
    }
    rkReader.DeleteCommentTag(Zt_String("/") + cpcStreamName);
    // Children other than its two parts are kept beside the parts it makes in their place, where
    // its headline neither shows nor hides them: named with the parts as they were read.
    const unsigned int uiRead = GetNumberOfChildren();
    // A composite read without children gets no message, since Init simply makes both parts.
    if (uiRead != 0 && uiRead != 2)
    {
        const std::string kOutcome = "it makes both itself, and keeps the " + std::to_string(uiRead) +
                                     (uiRead == 1 ? " child" : " children") +
                                     " it holds beside them, which its headline neither shows nor hides.";
        CheckNeededChildren("CGUIExpandingComposite::ReadFromStream():",
                            {{dynamic_cast<CGUICheckBox*>(GetChild(0)), GetChild(0), "ExpandButton",
                              "its first child, a GUICheckBox", ""},
                             {dynamic_cast<CGUIRepositionCompositeObject*>(GetChild(1)), GetChild(1),
                              "Container", "its second child, a GUIRepositionCompositeObject", ""}},
                            kOutcome.c_str());
    }
    Init();
    // Two children of other classes leave it without its parts.
    if (uiRead == 2)
    {
        // Init has filled the members from its casts, so a null one here marks a child of the
        // wrong class.
        CheckNeededChildren(
            "CGUIExpandingComposite::ReadFromStream():",
            {{m_pkExpandButton, GetChild(0), "ExpandButton", "its first child, a GUICheckBox", ""},
             {m_pkContainer, GetChild(1), "Container", "its second child, a GUIRepositionCompositeObject",
              ""}},
            "it neither expands nor collapses.");
    }
    UpdateElements();
}
