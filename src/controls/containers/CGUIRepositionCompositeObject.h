#pragma once

#include "core/CGUICompositeObject.h"
#include "core/CGUILayoutHelper.h"

// Stacks its visible children in one column or row from a base point and takes
// the size of the stack. It lays out after being read and when its owner asks,
// never by itself when children change.
class CGUIRepositionCompositeObject : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -3;
    static constexpr unsigned int CLASS_VERSION = 3;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    // Base point 4: nothing moves until a stream sets one.
    CGUIRepositionCompositeObject();
    CGUIRepositionCompositeObject(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                  const float& fWidth, const float& fHeight,
                                  const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                                  const float& fGapBetweenChildren, const ObjectHandle_t& eID);
    CGUIRepositionCompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                  const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                                  const float& fGapBetweenChildren, const ObjectHandle_t& eID);
    ~CGUIRepositionCompositeObject() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

    void RepositionChildren();

    CGUILayoutHelper::RepositionAlignment_t GetBasePoint() const { return m_eBasePoint; }
    float GetGapBetweenChildren() const { return m_fGapBetweenChildren; }
    float GetBorderSpace() const { return m_fBorderSpace; }

private:
    void ReadOwnAttributes();

    CGUILayoutHelper::RepositionAlignment_t m_eBasePoint;
    float m_fGapBetweenChildren;
    float m_fBorderSpace;
};
