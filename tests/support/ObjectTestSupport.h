#pragma once

#include "RecordingGfxWrap.h"

#include "core/CGUI.h"
#include "core/CGUIBehaviourDecorator.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUILayouter.h"
#include "core/CGUIObject.h"
#include "wrappers/CGUIBitmapPlane.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace objtest
{
// What the spies saw, in order.
inline std::vector<std::string>& Events()
{
    static std::vector<std::string> s_kEvents;
    return s_kEvents;
}

inline void Record(const std::string& kEvent)
{
    Events().push_back(kEvent);
}

// A float without trailing zeros.
inline std::string Num(float f)
{
    std::string k = std::to_string(f);
    k.erase(k.find_last_not_of('0') + 1);
    if (!k.empty() && k.back() == '.')
    {
        k.pop_back();
    }
    return k;
}

inline std::string Rect(const CGUIRect& kRect)
{
    return "(" + Num(kRect.m_fX1) + ", " + Num(kRect.m_fY1) + ", " + Num(kRect.m_fX2) + ", " +
           Num(kRect.m_fY2) + (kRect.m_bValid ? ")" : ") invalid");
}

// "x,y wxh" of an object's set geometry.
inline std::string Geometry(const CGUIObject& rkObject)
{
    return Num(rkObject.GetRelXPos()) + "," + Num(rkObject.GetRelYPos()) + " " + Num(rkObject.GetWidth()) +
           "x" + Num(rkObject.GetHeight());
}

// The same, "null" for no object.
inline std::string Geometry(const CGUIObject* pkObject)
{
    return pkObject != nullptr ? Geometry(*pkObject) : std::string("null");
}

inline CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

inline CGUIEventHandler& EventHandler()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

// The hooks a test may hang on a spy.
struct Hooks_t
{
    std::string m_kName;
    std::function<void()> m_kOnDraw;
    std::function<void()> m_kOnGetFocus;
    std::function<void()> m_kOnLoseFocus;

    // Records the event under the spy's name, then runs the hook the test hung on it.
    void Fire(const std::string& kEvent, const std::function<void()>& kHook) const
    {
        Record(m_kName + " " + kEvent);
        if (kHook)
        {
            kHook();
        }
    }
};

// An object that records its drawing (with the drawing alpha, and the clip it drew in)
// and its focus changes under its name, then runs the hooks the test hung on them.
template <typename TBase> class CSpyOf : public TBase
{
public:
    CSpyOf(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight, int iID,
           const std::string& kName)
        : TBase(pkParent, fX, fY, fWidth, fHeight, ObjectHandle_t(iID))
    {
        m_kHooks.m_kName = kName;
    }

    bool DoDraw() override
    {
        Gfx().GetCliprect(m_kLastClip);
        m_kHooks.Fire("draw " + std::to_string(Gfx().GetDrawingAlpha()), m_kHooks.m_kOnDraw);
        return true;
    }
    void GetFocus() override { m_kHooks.Fire("get", m_kHooks.m_kOnGetFocus); }
    void LoseFocus() override { m_kHooks.Fire("lose", m_kHooks.m_kOnLoseFocus); }
    void SetBoundary(bool bBoundary) { this->SetFocusBoundary(bBoundary); }

    Hooks_t m_kHooks;
    CGUIRect m_kLastClip;
};

// A leaf spy.
class CSpyObject : public CSpyOf<CGUIObject>
{
public:
    using CSpyOf::CSpyOf;
};

// A composite spy that also records its post-drawing and the children it loses.
class CSpyComposite : public CSpyOf<CGUICompositeObject>
{
public:
    using CSpyOf::CSpyOf;

    void DoPostDraw() override { Record(m_kHooks.m_kName + " postdraw"); }
    void RemoveObject(CGUIObject* pkChild) override
    {
        if (m_kOnRemove)
        {
            m_kOnRemove();
        }
        CGUICompositeObject::RemoveObject(pkChild);
    }

    std::function<void()> m_kOnRemove;
};

// A behaviour that records what happens to it.
class CSpyBehaviour : public CGUIBehaviourDecorator
{
public:
    explicit CSpyBehaviour(const std::string& kName) : m_kName(kName) { ++ms_iAlive; }
    CSpyBehaviour(const CSpyBehaviour& kOther) : CGUIBehaviourDecorator(kOther), m_kName(kOther.m_kName + "'")
    {
        ++ms_iAlive;
    }
    ~CSpyBehaviour() override
    {
        --ms_iAlive;
        Record(m_kName + " deleted");
    }

    CGUIBehaviourDecorator* Clone() const override { return new CSpyBehaviour(*this); }
    void AssociatedObjectChanges(CGUIObject* pkNewObject) override
    {
        Record(m_kName + (pkNewObject != nullptr ? " attached" : " detached"));
    }
    void OnDelete() override { Record(m_kName + " OnDelete"); }
    void OnShow() override { Record(m_kName + " OnShow"); }
    void OnHide() override { Record(m_kName + " OnHide"); }
    void OnCreate() override { Record(m_kName + " OnCreate"); }
    void OnDataPool(const DataPoolResource_t& eID) override
    {
        Record(m_kName + " OnDataPool " + std::to_string(static_cast<int>(eID)));
    }
    void LoseFocus() override { Record(m_kName + " lose"); }
    void GetFocus() override { Record(m_kName + " get"); }

    std::string m_kName;
    static int ms_iAlive;
};

// A layouter that records its calls; counts the living ones.
class CSpyLayouter : public CGUILayouter
{
public:
    explicit CSpyLayouter(const std::string& kName, CGUIObject* pkObject = nullptr, bool bDependent = false)
        : CGUILayouter(pkObject), m_kName(kName), m_bDependent(bDependent)
    {
        ++ms_iAlive;
    }
    ~CSpyLayouter() override
    {
        --ms_iAlive;
        Record(m_kName + " deleted");
    }

    bool IsDependentOnParentSize() override { return m_bDependent; }
    void DoLayout(eMovedEdges_t eEdges) override { Record(m_kName + " DoLayout " + std::to_string(eEdges)); }
    void InitLayouter(eMovedEdges_t eEdges) override
    {
        Record(m_kName + " InitLayouter " + std::to_string(eEdges));
    }

    std::string m_kName;
    bool m_bDependent;
    static int ms_iAlive;
};

inline int CSpyBehaviour::ms_iAlive = 0;
inline int CSpyLayouter::ms_iAlive = 0;

// A root that records which objects tell it of their destruction.
class CSpyRoot : public CGUI
{
public:
    CSpyRoot() : CGUI(0.0f, 0.0f, 800.0f, 600.0f, ObjectHandle_t(0)) {}
    void NotifyOfDestruction(const CGUIObject* pkObject) override
    {
        if (m_kOnNotify)
        {
            m_kOnNotify(pkObject);
        }
    }
    std::function<void(const CGUIObject*)> m_kOnNotify;
};

// A plane that records its drawing, clearing and deletion.
class CRecordingPlane : public CGUIBitmapPlane
{
public:
    using CGUIBitmapPlane::CGUIBitmapPlane;
    ~CRecordingPlane() override { Record("plane deleted"); }
    void DoDraw() override { Record("plane draw"); }
    void Clear(unsigned char ucRed, unsigned char ucGreen, unsigned char ucBlue,
               unsigned char ucAlpha) override
    {
        Record("plane clear " + std::to_string(ucRed) + " " + std::to_string(ucGreen) + " " +
               std::to_string(ucBlue) + " " + std::to_string(ucAlpha));
    }
};

// The recording wrapper with recording planes.
class CPlaneRecordingGfxWrap : public RecordingGfxWrap
{
public:
    CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiID, const CGUIObject& kOwner,
                                              const float& fWidth, const float& fHeight) override
    {
        return new CRecordingPlane(uiID, kOwner, fWidth, fHeight);
    }
};

// A recording graphics wrapper and a root of 800 x 600, both gone after each test.
class ObjectTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Events().clear();
        m_pkGfx = new CPlaneRecordingGfxWrap();
        m_pkGfx->m_uiWidth = 800;
        m_pkGfx->m_uiHeight = 600;
        m_pkRoot = new CSpyRoot();
    }
    void TearDown() override
    {
        delete m_pkRoot;
        CGfxWrap::DeleteInstance();
        EXPECT_EQ(0, CSpyBehaviour::ms_iAlive);
        EXPECT_EQ(0, CSpyLayouter::ms_iAlive);
    }

    // Runs the redraw pass over the whole screen.
    void Redraw()
    {
        m_pkRoot->UpdateInvalidation();
        m_pkGfx->ResetInvalidation();
        m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 800.0f, 600.0f);
        m_pkGfx->SetDrawingAlpha(255);
        m_pkRoot->HandleDraw(m_pkGfx->GetInvalidatedRect());
    }

    std::vector<std::string> InvalidatedRects() const
    {
        std::vector<std::string> kRects;
        for (Zt_TIterator<CGUIRect> kIt = m_pkGfx->GetInvalidatedRects().GetBegin(); kIt.IsInsideList();
             ++kIt)
        {
            kRects.push_back(Rect(*kIt));
        }
        return kRects;
    }

    RecordingGfxWrap* m_pkGfx = nullptr;
    CSpyRoot* m_pkRoot = nullptr;
};
} // namespace objtest
