#pragma once

#include "core/CGUICompositeObject.h"

class CGUITabContainer;
class CGUITabItem;

// The part of a tab container that holds the pages; it accepts tab items only.
class CGUITabClientArea : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -67;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUITabClientArea();
    // The container is the parent when that is a tab container.
    CGUITabClientArea(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                      const float& fHeight, const ObjectHandle_t& eID);
    ~CGUITabClientArea() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    // Anything but a tab item throws CGUIIllegalChildException.
    bool AddObject(CGUIObject* pkObject) override;
    virtual bool AddObject(CGUITabItem* pkItem);
    void RemoveObject(CGUIObject* pkObject) override;

    void SetContainer(CGUITabContainer* pkContainer) { m_pkContainer = pkContainer; }
    CGUITabContainer* GetContainer() const { return m_pkContainer; }
    // The container regenerates its buttons.
    void Refresh();

    bool KeepsVisibilityOf(const CGUIObject& rkChild) const override;

private:
    CGUITabContainer* m_pkContainer;
    // Set while children come from a stream: refused ones are deleted here, as
    // nobody else holds them.
    bool m_bReading;
};
