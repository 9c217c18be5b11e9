#include "controls/buttons/CGUIRadioButtonGroup.h"

#include "controls/buttons/CGUIBaseRadioButton.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIValue.h"
#include "resources/CDataPoolConnector.h"
#include "zt/Zt_ScopedFlag.h"

CGUIRadioButtonGroup::CGUIRadioButtonGroup() : CGUICompositeObject(), m_kSubject(), m_bReading(false)
{
    SetStreamName(Zt_String("GUIRadioButtonGroup"));
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                           const float& fWidth, const float& fHeight,
                                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_kSubject(), m_bReading(false)
{
    SetStreamName(Zt_String("GUIRadioButtonGroup"));
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_kSubject(), m_bReading(false)
{
    SetStreamName(Zt_String("GUIRadioButtonGroup"));
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(const CGUIRadioButtonGroup& kSource)
    : CGUICompositeObject(kSource), m_kSubject(), m_bReading(false)
{
    SetStreamName(Zt_String("GUIRadioButtonGroup"));
}

CGUIRadioButtonGroup& CGUIRadioButtonGroup::operator=(const CGUIRadioButtonGroup& kSource)
{
    if (this != &kSource)
    {
        CGUIObject::operator=(kSource);
    }
    return *this;
}

CGUIRadioButtonGroup::~CGUIRadioButtonGroup() {}

bool CGUIRadioButtonGroup::AddObject(CGUIBaseRadioButton* pkButton)
{
    if (pkButton == nullptr)
    {
        return false;
    }
    pkButton->SetGroup(this);
    if (pkButton->IsSelected())
    {
        CGUIBaseRadioButton* pkCurrent = GetSelectedRadioButton();
        if (pkCurrent != nullptr && pkCurrent != pkButton)
        {
            pkCurrent->SetSelected(false);
        }
    }
    return CGUICompositeObject::AddObject(pkButton);
}

bool CGUIRadioButtonGroup::AddObject(CGUIObject* pkObject)
{
    CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkObject);
    if (pkButton == nullptr)
    {
        if (m_bReading)
        {
            delete pkObject;
        }
        throw CGUIIllegalChildException();
    }
    pkButton->SetGroup(this);
    return CGUICompositeObject::AddObject(pkObject);
}

CGUIBaseRadioButton* CGUIRadioButtonGroup::GetSelectedRadioButton() const
{
    for (auto kIt = m_kChildren.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(*kIt);
        if (pkButton != nullptr && pkButton->IsSelected())
        {
            return pkButton;
        }
    }
    return nullptr;
}

void CGUIRadioButtonGroup::SetSelectedRadioButton(CGUIBaseRadioButton& rkButton)
{
    unsigned int uiIndex = 0;
    bool bFound = false;
    for (auto kIt = m_kChildren.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (*kIt == &rkButton)
        {
            bFound = true;
            break;
        }
        if (dynamic_cast<CGUIBaseRadioButton*>(*kIt) != nullptr)
        {
            ++uiIndex;
        }
    }
    CGUIBaseRadioButton* pkCurrent = GetSelectedRadioButton();
    if (!bFound || pkCurrent == &rkButton)
    {
        return;
    }
    if (pkCurrent != nullptr)
    {
        pkCurrent->SetSelected(false);
    }
    rkButton.SetSelected(true);
    m_kSubject.NotifyObservers(this);
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(CGUIValue(uiIndex), this, 0, 0);
    }
}

bool CGUIRadioButtonGroup::SetValue(const CGUIValue& kValue)
{
    bool bResult = false;
    const int iIndex = kValue.ToInt();
    CGUIBaseRadioButton* pkButton =
        iIndex < 0 ? nullptr
                   : dynamic_cast<CGUIBaseRadioButton*>(GetChild(static_cast<unsigned int>(iIndex)));
    if (pkButton != nullptr)
    {
        SetSelectedRadioButton(*pkButton);
        bResult = true;
    }
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(kValue, this, 0, 0);
    }
    return bResult;
}

bool CGUIRadioButtonGroup::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIObject* pkPressed =
        rkRegistry.HasEventHandler() ? rkRegistry.GetEventHandler().GetPressedObject() : nullptr;
    // Only a button of this group is selected: a click run from code, or one
    // pressed elsewhere, is consumed without change.
    CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkPressed);
    if (pkButton != nullptr && pkButton->GetParent() == this)
    {
        SetSelectedRadioButton(*pkButton);
    }
    return true;
}

void CGUIRadioButtonGroup::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIRadioButtonGroup::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    Zt_ScopedFlag kReading(m_bReading);
    CGUICompositeObject::ReadFromStream();
    bool bSeen = false;
    for (auto kIt = m_kChildren.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(*kIt);
        if (pkButton != nullptr && pkButton->IsSelected())
        {
            if (bSeen)
            {
                pkButton->SetSelected(false);
            }
            bSeen = true;
        }
    }
}
