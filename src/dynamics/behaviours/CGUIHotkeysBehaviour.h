#pragma once

#include "core/CGUIBehaviourDecorator.h"
#include "core/CGUICommand.h"
#include "core/NSmartPtr.h"
#include "zt/Zt_TListDoubleLinked.h"

// The name of the hotkeys behaviour's stream block.
extern const char* const HOTKEY_BHVR_XMLTAG;

// Sits on a composite object and maps keys, with or without modifiers, to children
// of that composite, which it clicks, or to commands.
class CGUIHotkeysBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -3;

    enum CallSlot
    {
        CALLSLOT_KEYDOWN = 0,
        CALLSLOT_KEYUP = 1
    };

    struct HotKeyMap_t
    {
        GUIKeyIdentifier_t m_eKey = static_cast<GUIKeyIdentifier_t>(0);
        // Modifier bits: 1 shift, 2 control, 4 alt, 8 system key.
        unsigned int m_uiModifiers = 0;
        bool m_bCheckForModifiers = false;
        ObjectHandle_t m_eMappedObjectID = static_cast<ObjectHandle_t>(0);
        // Called directly, not only when clickable and not through its behaviour.
        bool m_bObjectIsAbstract = false;
        NSmartPtr::SharedPtr<CGUICommand> m_spCommand;
        bool m_bIsActivated = false;
    };

    explicit CGUIHotkeysBehaviour(bool bMarkEventAlwaysHandled);
    CGUIHotkeysBehaviour(const CGUIHotkeysBehaviour& kOther);
    CGUIHotkeysBehaviour& operator=(const CGUIHotkeysBehaviour& kOther);

    // Empties the own mappings, then copies the flag and the other's mappings
    // (commands shared).
    void CopyAttributes(const CGUIHotkeysBehaviour& kOther);

    // Several mappings may share a key.
    void AddHotKeyMap(GUIKeyIdentifier_t eKey, unsigned int uiModifiers, bool bCheckForModifiers,
                      ObjectHandle_t eMappedObjectID, bool bObjectIsAbstract,
                      NSmartPtr::SharedPtr<CGUICommand> spCommand, bool bIsActivated);
    // On the first mapping of the key.
    void SetModifiers(GUIKeyIdentifier_t eKey, unsigned int uiModifiers, bool bCheckForModifiers);
    // On the first mapping of the key whose modifiers match.
    void SetActivated(GUIKeyIdentifier_t eKey, unsigned int uiModifiers, bool bIsActivated);
    void SetMarkAlwaysAsHandled(bool bMark) { m_bMarkEventAlwaysHandled = bMark; }
    bool GetMarkAlwaysAsHandled() const { return m_bMarkEventAlwaysHandled; }
    // Key and modifiers of the first mapping of the object; false when none.
    bool GetHotKey(GUIKeyIdentifier_t& reKey, unsigned int& ruiModifiers,
                   ObjectHandle_t eMappedObjectID) const;
    unsigned int GetNOFHotKeyMaps() const { return m_kHotKeyMaps.GetQuantity(); }

    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    CGUIBehaviourDecorator* Clone() const override;

    // Appends the mappings read to those present; mappings read have no command.
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

protected:
    bool HandleHotKeyContent(GUIKeyIdentifier_t eKey, unsigned int uiModifiers, CallSlot eSlot);

private:
    static bool Matches(const HotKeyMap_t& kMap, GUIKeyIdentifier_t eKey, unsigned int uiModifiers);

    bool m_bMarkEventAlwaysHandled;
    Zt_TListDoubleLinked<HotKeyMap_t> m_kHotKeyMaps;
};
