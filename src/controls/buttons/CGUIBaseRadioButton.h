#pragma once

#include "controls/buttons/CGUIBaseCheckBox.h"

class CGUIRadioButtonGroup;

// A check box drawn as a circle that belongs to a group; the group, not its own
// click, changes its selection.
class CGUIBaseRadioButton : public CGUIBaseCheckBox
{
public:
    static constexpr int CONTROL_CLASS_ID = -15;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUIBaseRadioButton();
    CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const float& fX, const float& fY, const float& fWidth,
                        const float& fHeight, const bool& bSelected, const ObjectHandle_t& eID);
    CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, const bool& bSelected,
                        const ObjectHandle_t& eID);
    CGUIBaseRadioButton(const CGUIBaseRadioButton& kSource);
    CGUIBaseRadioButton& operator=(const CGUIBaseRadioButton& kSource);
    ~CGUIBaseRadioButton() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoDraw() override;

    // Selects this button through its group; nothing when it is not in one.
    void Select();
    CGUIRadioButtonGroup* GetGroup() const { return m_pkGroup; }
    void SetGroup(CGUIRadioButtonGroup* pkGroup) { m_pkGroup = pkGroup; }

protected:
    void Init();
    void CopyAttributes(const CGUIBaseRadioButton& kSource);

    CGUIRadioButtonGroup* m_pkGroup;
};
