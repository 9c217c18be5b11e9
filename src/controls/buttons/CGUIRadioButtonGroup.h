#pragma once

#include "core/CGUICompositeObject.h"
#include "core/CGUISubject.h"
#include "zt/CGUIException.h"

class CGUIBaseRadioButton;
class CGUIObserver;

// A child that a composite does not accept.
class CGUIIllegalChildException : public CGUIException
{
public:
    ~CGUIIllegalChildException() override {}
};

// Holds radio buttons only and keeps at most one of them selected.
class CGUIRadioButtonGroup : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -24;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUIRadioButtonGroup();
    CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                         const float& fHeight, const ObjectHandle_t& eID);
    CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIRadioButtonGroup(const CGUIRadioButtonGroup& kSource);
    CGUIRadioButtonGroup& operator=(const CGUIRadioButtonGroup& kSource);
    ~CGUIRadioButtonGroup() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    using CGUICompositeObject::SetValue;
    bool SetValue(const CGUIValue& kValue) override;
    // Radio buttons only, without touching any selection; anything else throws
    // CGUIIllegalChildException.
    bool AddObject(CGUIObject* pkObject) override;
    // Deselects the current selection when the new button comes selected.
    virtual bool AddObject(CGUIBaseRadioButton* pkButton);

    CGUIBaseRadioButton* GetSelectedRadioButton() const;
    void SetSelectedRadioButton(CGUIBaseRadioButton& rkButton);
    // Observers are told with the group after every change of the selection.
    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSubject.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver) { m_kSubject.RemoveObserver(pkObserver); }

private:
    CGUISubject m_kSubject;
    // Set while children come from a stream: refused ones are deleted here, as
    // nobody else holds them.
    bool m_bReading;
};
