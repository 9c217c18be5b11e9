/*
 * Keeps six tables of class descriptors, one for each kind of streamed object, and supplies create
 * operations that answer null for every ID. Registering, unregistering and listing run through
 * three shared templates, so the six kinds follow the same rules. The tables hold plain records
 * only; no object made from them is tracked here.
 */
#include "core/CGUIFactory.h"

namespace
{
template <class Descriptor_t>
bool AppendRecord(Zt_TArray<Descriptor_t>& kTable, const Descriptor_t& kDescriptor)
{
    // The old count is also the index of the new slot: with 3 records the table grows to 4 and the
    // copy goes to index 3.
    const unsigned int uiQuantity = kTable.GetQuantity();
    if (!kTable.SetQuantity(uiQuantity + 1, true))
    {
        return false;
    }
    kTable[uiQuantity] = kDescriptor;
    return true;
}

// Takes out one record per call, so an ID registered twice is still found once afterwards. An
// unknown ID changes nothing.
template <class Descriptor_t> void RemoveRecord(Zt_TArray<Descriptor_t>& kTable, int iID)
{
    const unsigned int uiQuantity = kTable.GetQuantity();
    for (unsigned int i = 0; i < uiQuantity; ++i)
    {
        // The cast to int lets one template compare the six different ID enums.
        if (static_cast<int>(kTable[i].m_eClassID) == iID)
        {
            // The order of the others is not kept.
            kTable[i] = kTable[uiQuantity - 1];
            // With IDs 5, 7, 9, removing 5 leaves 9, 7. The subtraction cannot wrap, since a match
            // means at least one record.
            kTable.SetQuantity(uiQuantity - 1, true);
            return;
        }
    }
}

template <class Descriptor_t>
void AppendAll(const Zt_TArray<Descriptor_t>& kTable, Zt_TArray<Descriptor_t>& kOut)
{
    // New records start behind the caller's own: with 2 in kOut and 3 in the table, indices 2 to 4
    // are written.
    const unsigned int uiStart = kOut.GetQuantity();
    if (kTable.GetQuantity() == 0 || !kOut.SetQuantity(uiStart + kTable.GetQuantity(), true))
    {
        return;
    }
    for (unsigned int i = 0; i < kTable.GetQuantity(); ++i)
    {
        kOut[uiStart + i] = kTable[i];
    }
}
} // namespace

CGUIFactory::CGUIFactory() {}

CGUIFactory::~CGUIFactory()
{
    Clear();
}

// Null means "not mine": the manager's loader then asks the next factory, so an override must
// return it for foreign IDs.
CGUIObject* CGUIFactory::CreateControl(const ControlClassID_t& /*eID*/)
{
    return nullptr;
}

// The loader handles ID 0 as a missing object before it asks a factory.
CGUILayouter* CGUIFactory::CreateLayouter(const LayouterClassID_t& /*eID*/)
{
    return nullptr;
}

CGUIBehaviourDecorator* CGUIFactory::CreateBehaviour(const BehaviourClassID_t& /*eID*/)
{
    return nullptr;
}

// The loader maps the ID through AskedCommandID first, so an override receives the mapped value.
CGUICommand* CGUIFactory::CreateCommand(const CommandClassID_t& /*eID*/)
{
    return nullptr;
}

CGUIText* CGUIFactory::CreateText(const TextTypeID_t& /*eID*/)
{
    return nullptr;
}

CGUIAnimation* CGUIFactory::CreateAnimation(const AnimationType_t& /*eID*/)
{
    return nullptr;
}

// Only the name's pointer is copied, so the string must outlive the record.
bool CGUIFactory::RegisterControl(ControlDescriptor kDescriptor)
{
    return AppendRecord(m_kControls, kDescriptor);
}

bool CGUIFactory::RegisterBehaviour(BehaviourDescriptor kDescriptor)
{
    return AppendRecord(m_kBehaviours, kDescriptor);
}

bool CGUIFactory::RegisterCommand(CommandDescriptor kDescriptor)
{
    return AppendRecord(m_kCommands, kDescriptor);
}

bool CGUIFactory::RegisterLayouter(LayouterDescriptor kDescriptor)
{
    return AppendRecord(m_kLayouters, kDescriptor);
}

bool CGUIFactory::RegisterText(TextTypeDescriptor kDescriptor)
{
    return AppendRecord(m_kTextTypes, kDescriptor);
}

bool CGUIFactory::RegisterAnimation(AnimationDescriptor kDescriptor)
{
    return AppendRecord(m_kAnimations, kDescriptor);
}

void CGUIFactory::UnregisterControl(const int& iID)
{
    RemoveRecord(m_kControls, iID);
}

void CGUIFactory::UnregisterBehaviour(const int& iID)
{
    RemoveRecord(m_kBehaviours, iID);
}

void CGUIFactory::UnregisterCommand(const int& iID)
{
    RemoveRecord(m_kCommands, iID);
}

void CGUIFactory::UnregisterLayouter(const int& iID)
{
    RemoveRecord(m_kLayouters, iID);
}

void CGUIFactory::UnregisterText(const int& iID)
{
    RemoveRecord(m_kTextTypes, iID);
}

void CGUIFactory::UnregisterAnimation(const int& iID)
{
    RemoveRecord(m_kAnimations, iID);
}

void CGUIFactory::GetControls(Zt_TArray<ControlDescriptor>& kOut) const
{
    AppendAll(m_kControls, kOut);
}

void CGUIFactory::GetBehaviours(Zt_TArray<BehaviourDescriptor>& kOut) const
{
    AppendAll(m_kBehaviours, kOut);
}

void CGUIFactory::GetCommands(Zt_TArray<CommandDescriptor>& kOut) const
{
    AppendAll(m_kCommands, kOut);
}

void CGUIFactory::GetLayouters(Zt_TArray<LayouterDescriptor>& kOut) const
{
    AppendAll(m_kLayouters, kOut);
}

void CGUIFactory::GetTextTypes(Zt_TArray<TextTypeDescriptor>& kOut) const
{
    AppendAll(m_kTextTypes, kOut);
}

void CGUIFactory::GetAnimations(Zt_TArray<AnimationDescriptor>& kOut) const
{
    AppendAll(m_kAnimations, kOut);
}

void CGUIFactory::Clear()
{
    m_kControls.SetQuantity(0, false);
    m_kBehaviours.SetQuantity(0, false);
    m_kCommands.SetQuantity(0, false);
    m_kLayouters.SetQuantity(0, false);
    m_kTextTypes.SetQuantity(0, false);
    m_kAnimations.SetQuantity(0, false);
}
