#include "controls/containers/CGUILayerContainer.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "dynamics/transitions/CGUITransitionBase.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/CGfxWrap.h"

#include <vector>

using GUIServices::Gfx;

namespace
{
// The environment when one was set up; containers never make one themselves.
CGfxEnv* Env()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    return rkRegistry.HasGfxEnv() ? &rkRegistry.GetGfxEnv() : nullptr;
}

// The whole-pixel part of a size, never below 0.
unsigned int PixelSize(float fValue)
{
    return fValue > 0.0f ? static_cast<unsigned int>(fValue) : 0u;
}

// Where user content has no layer to be drawn into: a grey box, crossed in red.
const unsigned int cuiNoLayerFill = 0xFF888888u;
const unsigned int cuiNoLayerCross = 0xFFFF0000u;
// What a layer of an opaque colour format shows where its content draws nothing: it has no alpha to
// let what lies under it through.
const unsigned int cuiEmptyOpaqueLayer = 0xFF000000u;

// The layer keeps its pixels from frame to frame, and holds whatever its memory held
// before the first: what the content leaves uncovered would show an earlier picture, or
// memory never drawn. Black at ucAlpha, over what the layer holds.
void EmptyLayerArea(CGfxWrap& rkGfx, const CGUIRect& kArea, unsigned char ucAlpha)
{
    // The clip was set before the layer became the target: the layer still has the clip of
    // its last drawing, which may reach beyond what is drawn now.
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    rkGfx.SetCliprect(kClip);
    const unsigned char ucDrawingAlpha = rkGfx.GetDrawingAlpha();
    rkGfx.SetDrawingAlpha(ucAlpha);
    rkGfx.SetForegroundColor(cuiEmptyOpaqueLayer);
    rkGfx.FilledRect(kArea);
    rkGfx.SetDrawingAlpha(ucDrawingAlpha);
}

// Why a layer container has no layer of the ID, after its number: the layers it could have.
Zt_String WhyNoLayer(const CGfxEnv& rkEnv, unsigned int uiLayerID)
{
    if (rkEnv.IsMainLayer(uiLayerID))
    {
        return Zt_String(", the main layer, which is no layer of its own");
    }
    LayerConfiguration_t kNamed;
    if (rkEnv.GetLayerConfigForID(uiLayerID, kNamed))
    {
        return Zt_String(", whose screen could not be created (colour format ") +
               Zt_String(static_cast<unsigned int>(kNamed.m_eColorFormat)) + ")";
    }
    Zt_String kGiven;
    LayerConfiguration_t kLayer;
    for (unsigned int ui = 0; rkEnv.GetLayerConfig(ui, kLayer); ++ui)
    {
        if (!rkEnv.IsMainLayer(kLayer.m_uiLayerID))
        {
            kGiven += (kGiven.IsEmpty() ? Zt_String() : Zt_String(", ")) + Zt_String(kLayer.m_uiLayerID);
        }
    }
    return Zt_String(", which the configuration does not give (") +
           (kGiven.IsEmpty() ? Zt_String("it gives no layer") : Zt_String("it gives layer IDs ") + kGiven) +
           ")";
}
} // namespace

CGUILayerContainer::CGUILayerContainer()
    : CGUICompositeObject(), m_bRegistered(false), m_uiLayerID(0), m_bUserContent(false),
      m_bApplyClipping(false), m_fSavedOffsetX(0.0f), m_fSavedOffsetY(0.0f), m_uiSavedLayerID(0)
{
    Init();
}

CGUILayerContainer::CGUILayerContainer(CGUICompositeObject* pkParent, float const& fX, float const& fY,
                                       float const& fWidth, float const& fHeight, ObjectHandle_t const& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_bRegistered(false), m_uiLayerID(0),
      m_bUserContent(false), m_bApplyClipping(false), m_fSavedOffsetX(0.0f), m_fSavedOffsetY(0.0f),
      m_uiSavedLayerID(0)
{
    Init();
}

CGUILayerContainer::CGUILayerContainer(CGUICompositeObject* pkParent, CGUIRect const& kRect,
                                       ObjectHandle_t const& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_bRegistered(false), m_uiLayerID(0), m_bUserContent(false),
      m_bApplyClipping(false), m_fSavedOffsetX(0.0f), m_fSavedOffsetY(0.0f), m_uiSavedLayerID(0)
{
    Init();
}

CGUILayerContainer::~CGUILayerContainer()
{
    if (Env() != nullptr)
    {
        Env()->SetLayerVisible(m_uiLayerID, false);
        ReleaseLayer();
    }
}

void CGUILayerContainer::Init()
{
    SetStreamName(Zt_String("GUILayerContainer"));
    m_fSavedOffsetX = 0.0f;
    m_fSavedOffsetY = 0.0f;
    CheckLayerID();
}

void CGUILayerContainer::ReleaseLayer()
{
    if (Env() != nullptr && Env()->GetObjectForLayerID(m_uiLayerID) == this)
    {
        Env()->SetObjectForLayerID(m_uiLayerID, nullptr);
    }
}

bool CGUILayerContainer::HasOwnLayer(const CGfxEnv& rkEnv) const
{
    LayerConfiguration_t kLayer;
    // Switched to a layer without a screen, the drawing would stay on the target it had, moved to
    // the layer's origin: over whatever lies at the window's top left.
    return rkEnv.GetLayerConfigForID(m_uiLayerID, kLayer) && !rkEnv.IsMainLayer(m_uiLayerID) &&
           (rkEnv.GetGfxWrap() == nullptr || rkEnv.GetGfxWrap()->CanTargetLayer(m_uiLayerID));
}

void CGUILayerContainer::CheckLayerID()
{
    CGfxEnv* pkEnv = Env();
    if (pkEnv == nullptr || pkEnv->IsNull())
    {
        return;
    }
    if (HasOwnLayer(*pkEnv))
    {
        m_bRegistered = true;
        // A layer another container holds is asked for when this one draws into it: the
        // other may be on a page that is being left.
        if (pkEnv->GetObjectForLayerID(m_uiLayerID) == nullptr)
        {
            pkEnv->SetObjectForLayerID(m_uiLayerID, this);
        }
    }
}

CGUILayerContainer* CGUILayerContainer::EnclosingOnTheLayer() const
{
    for (CGUICompositeObject* pkAncestor = GetParent(); pkAncestor != nullptr;
         pkAncestor = pkAncestor->GetParent())
    {
        CGUILayerContainer* pkOuter = dynamic_cast<CGUILayerContainer*>(pkAncestor);
        if (pkOuter != nullptr && pkOuter->m_uiLayerID == m_uiLayerID)
        {
            return pkOuter;
        }
    }
    return nullptr;
}

Zt_String CGUILayerContainer::Named(const CGUIObject& kObject)
{
    const CGUILayerContainer* pkContainer = dynamic_cast<const CGUILayerContainer*>(&kObject);
    return pkContainer != nullptr && !pkContainer->m_kReadAt.IsEmpty()
               ? pkContainer->m_kReadAt
               : Zt_String("object ID ") + Zt_String(static_cast<int>(kObject.GetObjectID()));
}

bool CGUILayerContainer::TakeLayer(CGfxEnv& rkEnv)
{
    m_bRefused = false;
    if (!HasOwnLayer(rkEnv))
    {
        // Named when read: drawn in place, into the layer it is in.
        return false;
    }
    CGUILayerContainer* pkHolder = EnclosingOnTheLayer();
    CGUIObject* pkOwner = rkEnv.GetObjectForLayerID(m_uiLayerID);
    if (pkHolder == nullptr)
    {
        // A container inside this one is read first and took the free layer then: the layer
        // is this one's, which draws around it.
        if (pkOwner != nullptr && pkOwner != this && pkOwner->IsDescendantOf(this))
        {
            rkEnv.SetObjectForLayerID(m_uiLayerID, nullptr);
            pkOwner = nullptr;
        }
        if (pkOwner == this)
        {
            return true;
        }
        // A free layer is taken (its owner went with the page left).
        if (pkOwner == nullptr)
        {
            m_bRefusalLogged = false;
            rkEnv.SetObjectForLayerID(m_uiLayerID, this);
            rkEnv.UpdateLayerPositions();
            return true;
        }
    }
    else if (pkOwner == this)
    {
        rkEnv.SetObjectForLayerID(m_uiLayerID, nullptr);
        rkEnv.SetObjectForLayerID(m_uiLayerID, pkHolder);
        rkEnv.UpdateLayerPositions();
    }
    // Held by another container shown, or by the one around this: drawing into the layer here
    // would move, cover or black out what the holder shows.
    m_bRefused = true;
    if (!m_bRefusalLogged)
    {
        m_bRefusalLogged = true;
        rkEnv.SetObjectForLayerID(m_uiLayerID, this, Named);
    }
    return false;
}

void CGUILayerContainer::SetLayerID(unsigned int const& uiLayerID)
{
    if (uiLayerID == m_uiLayerID)
    {
        return;
    }
    ReleaseLayer();
    m_uiLayerID = uiLayerID;
    CheckLayerID();
}

void CGUILayerContainer::SetInvisible(bool const& bInvisible)
{
    CGUICompositeObject::SetInvisible(bInvisible);
    if (Env() != nullptr)
    {
        Env()->SetLayerVisible(m_uiLayerID, !bInvisible);
    }
}

void CGUILayerContainer::SetInvisible(bool const& bOwn, bool const& bChildren)
{
    CGUICompositeObject::SetInvisible(bOwn, bChildren);
    if (Env() != nullptr)
    {
        Env()->SetLayerVisible(m_uiLayerID, !bOwn);
    }
}

CGUIRect CGUILayerContainer::ShownArea() const
{
    CGUIRect kShown = GetCurrentScreenRect();
    for (const CGUICompositeObject* pkAncestor = GetParent(); m_bApplyClipping && pkAncestor != nullptr;
         pkAncestor = pkAncestor->GetParent())
    {
        kShown.InterSect(pkAncestor->GetCurrentScreenRect());
    }
    return kShown;
}

void CGUILayerContainer::TakeWhatLiesUnder(CGfxWrap& rkGfx, const CGUIRect& kArea) const
{
    // The containers around this one drawing into layers of their own, the innermost first.
    std::vector<const CGUILayerContainer*> kAround;
    for (const CGUICompositeObject* pkAncestor = GetParent(); pkAncestor != nullptr;
         pkAncestor = pkAncestor->GetParent())
    {
        const CGUILayerContainer* pkOuter = dynamic_cast<const CGUILayerContainer*>(pkAncestor);
        if (pkOuter != nullptr && pkOuter->m_bDrawingIntoLayer)
        {
            kAround.push_back(pkOuter);
        }
    }
    // Beyond where a layer around it shows, what lies under is what lies under that one.
    const CGUILayerContainer* pkBottom = kAround.empty() ? this : kAround.back();
    rkGfx.CopyFromLayer(pkBottom->m_uiSavedLayerID, pkBottom->m_fSavedOffsetX, pkBottom->m_fSavedOffsetY,
                        kArea);
    for (auto kIt = kAround.rbegin(); kIt != kAround.rend(); ++kIt)
    {
        CGUIRect kShown = kArea;
        kShown.InterSect((*kIt)->ShownArea());
        if (kShown.m_bValid)
        {
            rkGfx.CopyFromLayer((*kIt)->m_uiLayerID, -(*kIt)->GetCurrentAbsXPos(),
                                -(*kIt)->GetCurrentAbsYPos(), kShown);
        }
    }
}

void CGUILayerContainer::HandleDraw(CGUIRect const& kRect)
{
    if (IsInvisible())
    {
        return;
    }
    if (Env() == nullptr)
    {
        CGUICompositeObject::HandleDraw(kRect);
        return;
    }
    CGfxEnv& rkEnv = *Env();
    if (!m_bApplyClipping)
    {
        CGUICompositeObject::HandleDraw(GetCurrentScreenRect());
        if (!rkEnv.IsMainLayer(m_uiLayerID) && !m_bRefused)
        {
            rkEnv.SetLayerVisibleSize(m_uiLayerID, PixelSize(GetWidth()), PixelSize(GetHeight()));
            rkEnv.SetLayerVisiblePos(m_uiLayerID, 0, 0);
        }
        return;
    }
    CGUICompositeObject::HandleDraw(kRect);
    if (m_bRefused)
    {
        return;
    }
    const CGUIRect kOwn = GetCurrentScreenRect();
    const CGUIRect kVisible = ShownArea();
    if (kVisible.m_bValid)
    {
        rkEnv.SetLayerVisibleSize(m_uiLayerID, PixelSize(kVisible.m_fX2 - kVisible.m_fX1),
                                  PixelSize(kVisible.m_fY2 - kVisible.m_fY1));
        rkEnv.SetLayerVisiblePos(m_uiLayerID, static_cast<int>(kVisible.m_fX1 - kOwn.m_fX1),
                                 static_cast<int>(kVisible.m_fY1 - kOwn.m_fY1));
    }
    else
    {
        rkEnv.SetLayerVisibleSize(m_uiLayerID, 0, 0);
    }
}

bool CGUILayerContainer::DoDraw()
{
    CGfxEnv* pkEnv = Env();
    CGfxWrap& rkGfx = Gfx();
    m_uiSavedLayerID = 0;
    rkGfx.GetRenderingOffset(m_fSavedOffsetX, m_fSavedOffsetY);
    m_ucSavedAlpha = rkGfx.GetDrawingAlpha();
    if (pkEnv != nullptr)
    {
        m_uiSavedLayerID = pkEnv->GetActiveLayerID();
    }
    // A snapshot (a screenshot, a transition's picture) holds the subtree in its own bitmap: a layer without
    // alpha is drawn there as on the screen and laid onto it, so that the picture shows the layer as the
    // window does; one with alpha is drawn in place, as the page under it is. A page in a transition is drawn
    // in place, so that the other page covers, moves and fades its content with it.
    const bool bPicture = rkGfx.GetTargetBitmapID() != 0;
    if (pkEnv != nullptr && !CGUITransitionBase::TakesPart(this) &&
        (!bPicture || !pkEnv->LayerHasAlpha(m_uiLayerID)) && TakeLayer(*pkEnv) &&
        (bPicture ? rkGfx.TargetLayerInPlane(m_uiLayerID) : pkEnv->SetActiveLayerID(m_uiLayerID, true)))
    {
        if (!bPicture)
        {
            pkEnv->SetLayerVisible(m_uiLayerID, true);
            // The content is drawn onto the layer at the drawing alpha, over what lies under it: the layer
            // is the page's picture already, and merged at the alpha again it would show faded twice.
            pkEnv->SetGlobalAlpha(255);
            rkGfx.SetLayerFade(m_uiLayerID, LayerFade());
        }
        rkGfx.SetRenderingOffset(-GetCurrentAbsXPos(), -GetCurrentAbsYPos());
        const CGUIRect kArea = GetCurrentScreenRect();
        EmptyLayerArea(rkGfx, kArea, 255);
        // A layer with alpha shows what lies under it through what its content leaves, a translucent
        // one without alpha through its black too: the content is drawn onto it as onto the page itself.
        const bool bOpaque = !pkEnv->LayerHasAlpha(m_uiLayerID);
        if (!bOpaque || m_ucSavedAlpha < 255)
        {
            TakeWhatLiesUnder(rkGfx, kArea);
        }
        if (bOpaque && m_ucSavedAlpha < 255)
        {
            EmptyLayerArea(rkGfx, kArea, m_ucSavedAlpha);
        }
        m_bDrawingIntoLayer = true;
        m_bLayerOnPicture = bPicture;
    }
    else
    {
        // Drawn in place (a picture of the page, a page in a transition), the content shows what
        // the screen shows where it draws nothing: what lies under a layer with alpha, which is
        // drawn already, and an opaque layer's black, at the alpha the layer is merged with.
        if (pkEnv != nullptr && !pkEnv->IsNull() && !m_bRefused && HasOwnLayer(*pkEnv) &&
            !pkEnv->LayerHasAlpha(m_uiLayerID))
        {
            rkGfx.SetForegroundColor(cuiEmptyOpaqueLayer);
            rkGfx.FilledRect(GetCurrentScreenRect());
        }
        HideLayerUnderPicture();
    }
    if (m_bUserContent && (pkEnv == nullptr || pkEnv->IsNull() || !m_bRegistered))
    {
        const CGUIRect kArea = GetCurrentScreenRect();
        // The setter scales the alpha by the drawing alpha factor, once.
        rkGfx.SetForegroundColor(cuiNoLayerFill);
        rkGfx.FilledRect(kArea);
        rkGfx.SetForegroundColor(cuiNoLayerCross);
        rkGfx.Line(kArea);
    }
    return CGUIObject::DoDraw();
}

unsigned char CGUILayerContainer::LayerFade() const
{
    // At alpha 0 nothing of it shows: a layer without alpha would show the page under it in its own format.
    return m_ucSavedAlpha == 0 ? 0 : 255;
}

void CGUILayerContainer::HideLayerUnderPicture()
{
    CGfxEnv* pkEnv = Env();
    if (pkEnv != nullptr && pkEnv->GetObjectForLayerID(m_uiLayerID) == this &&
        pkEnv->IsLayerVisible(m_uiLayerID))
    {
        // The picture carries the content; the layer would stay on the screen over it
        // while a transition fades or moves the picture. The area is drawn again, which
        // shows the layer once the container is drawn on the screen, not as a picture.
        pkEnv->SetLayerVisible(m_uiLayerID, false);
        pkEnv->InvalidateLayer(m_uiLayerID);
    }
}

void CGUILayerContainer::DoPostDraw()
{
    const bool bOnPicture = m_bLayerOnPicture;
    m_bDrawingIntoLayer = false;
    m_bLayerOnPicture = false;
    CGfxWrap& rkGfx = Gfx();
    if (Env() != nullptr)
    {
        Env()->SetActiveLayerID(m_uiSavedLayerID, false);
    }
    rkGfx.SetRenderingOffset(m_fSavedOffsetX, m_fSavedOffsetY);
    if (bOnPicture)
    {
        rkGfx.LayLayerOnPlane(m_uiLayerID, -GetCurrentAbsXPos(), -GetCurrentAbsYPos(), GetCurrentScreenRect(),
                              LayerFade());
        HideLayerUnderPicture();
    }
    CGUICompositeObject::DoPostDraw();
}

void CGUILayerContainer::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, 0);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag("GUILayerContainer");
    }
    const int iLayerID = rkReader.ReadInt("LayerID");
    SetLayerID(static_cast<unsigned int>(iLayerID));
    m_kReadAt = rkReader.Located(rkReader.ObjectName());
    const CGfxEnv* pkEnv = Env();
    if (pkEnv != nullptr && !pkEnv->IsNull() && !HasOwnLayer(*pkEnv))
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "),
            rkReader.AboutObject(Zt_String("CGUILayerContainer::ReadFromStream:"),
                                 Zt_String("names layer ID ") + Zt_String(iLayerID) +
                                     WhyNoLayer(*pkEnv, m_uiLayerID) +
                                     ": its children are drawn in place, into the layer it is in.\n"));
    }
    m_bUserContent = rkReader.ReadBool("UserContent");
    if (uiVersion >= 2)
    {
        m_bApplyClipping = rkReader.ReadBool("ApplyClipping");
    }
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag("/GUILayerContainer");
    }
    if (Env() != nullptr)
    {
        Env()->SetLayerVisible(m_uiLayerID, false);
    }
}

void CGUILayerContainer::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUILayerContainer");
    rkWriter.WriteInt(static_cast<int>(m_uiLayerID), "LayerID");
    rkWriter.WriteBool(m_bUserContent, "UserContent");
    rkWriter.WriteBool(m_bApplyClipping, "ApplyClipping");
    rkWriter.WriteCommentTag("/GUILayerContainer");
    WriteStreamingFooter(bWriteClassID);
}
