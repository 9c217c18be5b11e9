#pragma once

#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUICommand.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUISubject.h"
#include "core/CSafeGUIObjectPtr.h"
#include "core/NSmartPtr.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"

class CGUIComboBoxHeader;
class CGUIEditableText;
class CGUIEvent;
class CGUIListBox;
class CGUIListItem;
class CGUIObserver;
class CGUIValue;

// A drop-down selection: a header (input field and open button) with a list box that
// opens below or above it, on the side with more room. The chosen text goes to the
// header, the selection observers, an optional command and the data pool. With force
// visible the open combo box climbs the tree so that no parent cuts its list off.
class CGUIComboBox : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -32;
    static constexpr unsigned int CLASS_VERSION = 4;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;
    static constexpr unsigned int INDEX_FRAMECOLOR = 0;

    enum InputActionType_t : int
    {
        // A typed text that no item has becomes a new item when the input ends.
        INPUT_ADD_ITEM = 0,
        // Typing selects the best match and opens the list.
        INPUT_SEARCH = 1
    };

    CGUIComboBox();
    CGUIComboBox(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                 const float& fHeight, const float& fButtonWidth, const ObjectHandle_t& eID);
    CGUIComboBox(const CGUIComboBox&) = delete;
    CGUIComboBox& operator=(const CGUIComboBox&) = delete;
    ~CGUIComboBox() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    void LoseFocus() override;
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKey,
                const unsigned int& uiModifiers) override;
    bool DoUserEvent(CGUIEvent* pkEvent) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool FocusAny() override;
    bool DoDraw() override;
    void SetGrayedOut(const bool& bGrayedOut) override;
    void SetDisabled(const bool& bDisabled) override;
    void SetInvisible(const bool& bInvisible) override;
    void SetInvisible(const bool& bOwn, const bool& bChildren) override;
    using CGUICompositeObject::SetDisabled;
    using CGUICompositeObject::SetGrayedOut;
    bool SetValue(const CGUIValue& kValue) override;
    bool SetValue(CDataPoolEntry& rkEntry) override;
    // A removed header or list is forgotten.
    void RemoveObject(CGUIObject* pkChild) override;
    void OnColorPropertyChange() override { InvalidateArea(); }

    virtual void Open();
    virtual void Close();
    // An open list that lost the focus as it was hidden takes it back; queued by the show, so
    // that it runs once the ancestors shown with it show too.
    void RetakeFocus();
    using CGUIColorPropertyObserver::OnNotification;
    // The header's input field starts or ends editing.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkSource, unsigned int uiX,
                        unsigned int uiY) override;

    void Init(const float& fButtonWidth);

    bool IsOpen() const;
    void AdjustComboBox();
    void DetermineListDirection();

    // Items
    bool AddItem(CGUIListItem* pkItem, bool bAdjust);
    bool AddItem(const Zt_String& kText, bool bAdjust);
    bool RemoveItem(CGUIListItem* pkItem, bool bAdjust);
    bool RemoveItem(const Zt_String& kText, bool bAdjust);
    void Reset();
    unsigned int GetItemCount() const;
    CGUIListItem* GetItem(unsigned int uiIndex) const;
    int FindItem(const Zt_String& kText) const;
    Zt_String GetSelectedItemStr() const;

    // Selection
    void SetSelection(int iIndex);
    int GetSelection() const { return m_iSelection; }
    const Zt_String& GetPreviousSelection() const { return m_kPreviousSelection; }
    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionObservers.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver)
    {
        m_kSelectionObservers.RemoveObserver(pkObserver);
    }
    void UpdateHeaderString();
    bool FocusSelectedItem();

    // Settings
    void SetInputActionType(const InputActionType_t& eType) { m_eInputActionType = eType; }
    InputActionType_t GetInputActionType() const { return m_eInputActionType; }
    void SetForceVisible(const bool& bForceVisible) { m_bForceVisible = bForceVisible; }
    bool GetForceVisible() const { return m_bForceVisible; }
    void SetCommand(NSmartPtr::SharedPtr<CGUICommand> spCommand) { m_spCommand = spCommand; }
    NSmartPtr::SharedPtr<CGUICommand> GetCommand() const { return m_spCommand; }
    void SetFrameBorderColor(const unsigned int& uiColor);
    void SetFrameBorderColor(const GlobalProperty_t& eProperty);
    unsigned int GetFrameBorderColor() const;
    void SetFrameBorderWidth(const float& fWidth);
    float GetFrameBorderWidth() const { return m_fFrameBorderWidth; }

    // Forwarded to the header; nothing without one.
    void SetHeaderButtonWidth(const float& fWidth);
    void SetHeaderButtonImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                               const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                               const ImageResource_t& eFocused);
    void SetHeaderEditable(const bool& bEditable);
    void SetHeaderText(const Zt_String& kText);
    Zt_String GetHeaderText() const;
    CGUIComboBoxHeader* GetHeader() const { return m_pkHeader; }
    void SetHeaderSelectedTextColor(unsigned int uiColor);
    unsigned int GetSelectedTextColor() const;
    CGUIEditableText* GetHeaderLabel() const;
    void SetLabel(CGUIEditableText* pkLabel);

    // Forwarded to the list.
    CGUIListBox* GetListBox() const { return m_pkList; }
    void SetItemSelectedColor(unsigned int uiColor);

    bool KeepsVisibilityOf(const CGUIObject& rkChild) const override;

private:
    // True with header and list; logs the operation's message otherwise.
    bool HasParts(const char* pcMessage) const;
    void ObserveHeader();
    // Leaves both input subjects of the header's input field, while it lives.
    void LeaveHeader();
    // Puts the combo box back under the parent it had before a force-visible move.
    void ReturnToSavedParent();
    void SetItemWidths(float fWidth);

    CGUIComboBoxHeader* m_pkHeader;
    CGUIListBox* m_pkList;
    NSmartPtr::SharedPtr<CGUICommand> m_spCommand;
    Zt_String m_kPreviousSelection;
    InputActionType_t m_eInputActionType;
    bool m_bEditing;
    CGUISubject m_kSelectionObservers;
    float m_fFrameBorderWidth;
    // Cleared when that parent dies.
    CSafeGUIObjectPtr m_kSavedParent;
    float m_fSavedX;
    float m_fSavedY;
    bool m_bForceVisible;
    int m_iSelection;
    // A force-visible move waits for Close.
    bool m_bMoved;
    // The input field whose subjects the combo box observes; cleared when it dies.
    CSafeGUIObjectPtr m_kObservedField;
    // The open list lost the focus to nothing, as when it is hidden: shown again, it takes
    // it back, so that keys and a press outside reach it as before.
    bool m_bRetakeFocus = false;
};
