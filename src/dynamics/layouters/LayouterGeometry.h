#pragma once

#include "core/CGUICompositeObject.h"

#include <cmath>

namespace layouter
{
typedef void (CGUIObject::*Setter_t)(const float&);

// A value computed from a file's numbers may be infinite or NaN: it moves nothing.
inline void SetIfFinite(CGUIObject* pkObject, Setter_t pfnSetter, float fValue)
{
    if (std::isfinite(fValue))
    {
        (pkObject->*pfnSetter)(fValue);
    }
}

// One axis of an object inside its parent, so that both axes share one code path.
struct Axis_t
{
    Setter_t m_pfnSetPosition;
    Setter_t m_pfnSetSize;
    float m_fParent;
    float m_fPosition;
    float m_fSize;
};

inline Axis_t Horizontal(const CGUIObject* pkObject)
{
    return Axis_t{&CGUIObject::SetRelXPos, &CGUIObject::SetWidth, pkObject->GetParent()->GetWidth(),
                  pkObject->GetRelXPos(), pkObject->GetWidth()};
}

inline Axis_t Vertical(const CGUIObject* pkObject)
{
    return Axis_t{&CGUIObject::SetRelYPos, &CGUIObject::SetHeight, pkObject->GetParent()->GetHeight(),
                  pkObject->GetRelYPos(), pkObject->GetHeight()};
}

inline bool HasParent(const CGUIObject* pkObject)
{
    return pkObject != nullptr && pkObject->GetParent() != nullptr;
}
} // namespace layouter
