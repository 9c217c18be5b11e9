#include "runtime/CustomExtensionFactory.h"

#include <new>

namespace
{
template <class Descriptor_t, class ID_t>
auto CreateFirst(const Zt_TArray<Descriptor_t>& kTable, const ID_t& eID) -> decltype(kTable[0].m_pfnCreate())
{
    for (unsigned int i = 0; i < kTable.GetQuantity(); ++i)
    {
        if (kTable[i].m_eClassID == eID)
        {
            return kTable[i].m_pfnCreate != nullptr ? kTable[i].m_pfnCreate() : nullptr;
        }
    }
    return nullptr;
}
} // namespace

CustomExtensionFactory& CustomExtensionFactory::GetInstance()
{
    // Static initialisers of other files call this before main: made on demand, and
    // never destroyed, since the factory manager may ask it until the very end.
    static CustomExtensionFactory* s_pkInstance = new CustomExtensionFactory();
    return *s_pkInstance;
}

CGUIObject* CustomExtensionFactory::CreateControl(const ControlClassID_t& eID)
{
    return CreateFirst(m_kControls, eID);
}

CGUILayouter* CustomExtensionFactory::CreateLayouter(const LayouterClassID_t& eID)
{
    return CreateFirst(m_kLayouters, eID);
}

CGUIBehaviourDecorator* CustomExtensionFactory::CreateBehaviour(const BehaviourClassID_t& eID)
{
    return CreateFirst(m_kBehaviours, eID);
}

CGUICommand* CustomExtensionFactory::CreateCommand(const CommandClassID_t& eID)
{
    return CreateFirst(m_kCommands, eID);
}

CGUIText* CustomExtensionFactory::CreateText(const TextTypeID_t& eID)
{
    return CreateFirst(m_kTextTypes, eID);
}

CGUIAnimation* CustomExtensionFactory::CreateAnimation(const AnimationType_t& eID)
{
    return CreateFirst(m_kAnimations, eID);
}
