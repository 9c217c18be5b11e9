#pragma once

#include "controls/containers/CGUITabItemBehaviour.h"
#include "core/CGUICompositeObject.h"
#include "zt/Zt_String.h"

// One page of a tab container; its headline labels the page's tab button.
class CGUITabItem : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -53;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUITabItem();
    CGUITabItem(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
                const Zt_String& kText, const ObjectHandle_t& eID);
    CGUITabItem(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
                const TextResource_t& eTextID, const ObjectHandle_t& eID);
    CGUITabItem(const CGUIRect& kRect, const Zt_String& kText, const ObjectHandle_t& eID);
    CGUITabItem(const CGUIRect& kRect, const TextResource_t& eTextID, const ObjectHandle_t& eID);
    ~CGUITabItem() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

    // The tab button follows at the container's next button update.
    void SetText(const Zt_String& kText);
    void SetText(const TextResource_t& eTextID);
    // The literal headline, or the localised text of the text ID.
    Zt_String GetText() const;
    TextResource_t GetTextID() const { return m_eTextID; }

private:
    Zt_String m_kText;
    TextResource_t m_eTextID;
};
