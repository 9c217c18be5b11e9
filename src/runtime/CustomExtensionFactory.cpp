/*
 * Turns a class ID into a new object by searching the table kept for that kind of class from its
 * start, and reports registrations that such a search can never reach. The six Create methods
 * differ only in their table and share CreateFirst, which gives null for an ID no record holds.
 * LogTakenClassIDs compares the same tables with the built-in ones and only logs, so lookups give
 * the same result whether or not it runs. A class registered after that call is missing from its
 * report.
 */
#include "runtime/CustomExtensionFactory.h"

#include "controls/StandardClassTables.h"
#include "core/CGUIFactoryManager.h"
#include "core/GUIServices.h"

#include <new>

namespace
{
// The kTable[0] in the return type is never evaluated, so an empty table is fine; it only makes
// the result the pointer type of that table's creators.
template <class Descriptor_t, class ID_t>
auto CreateFirst(const Zt_TArray<Descriptor_t>& kTable, const ID_t& eID) -> decltype(kTable[0].m_pfnCreate())
{
    for (unsigned int i = 0; i < kTable.GetQuantity(); ++i)
    {
        if (kTable[i].m_eClassID == eID)
        {
            // The first match ends the search even when it has no creator: the caller gets null,
            // and a later record with the same ID is not tried.
            return kTable[i].m_pfnCreate != nullptr ? kTable[i].m_pfnCreate() : nullptr;
        }
    }
    return nullptr;
}

Zt_String Named(const char* pcName)
{
    return Zt_String("'") + (pcName != nullptr ? pcName : "") + "'";
}

// Names each record of one kind whose ID a built-in class (pfnBuiltIn gives its name, or null) or
// a record before it answers; pfnAsked turns an ID a file holds into the one the factories get.
template <class Descriptor_t>
void LogTaken(const char* pcKind, const Zt_TArray<Descriptor_t>& kRecords, const char* (*pfnBuiltIn)(int),
              int (*pfnAsked)(int) = nullptr)
{
    for (unsigned int i = 0; i < kRecords.GetQuantity(); ++i)
    {
        // IDs of every kind become int here, so that one function can compare and print them.
        const int iID = static_cast<int>(kRecords[i].m_eClassID);
        // Only the built-in lookup gets the converted ID; the records below are compared by the ID
        // they were registered with.
        const char* pcBuiltIn = pfnBuiltIn(pfnAsked != nullptr ? pfnAsked(iID) : iID);
        Zt_String kAnswer;
        if (pcBuiltIn != nullptr)
        {
            kAnswer = Zt_String("the built-in ") + pcKind + " " + pcBuiltIn;
        }
        // Skipped when a built-in class already answers. With three records under ID 7, the second
        // and the third both name the first, as the loop stops once kAnswer is filled.
        for (unsigned int j = 0; j < i && kAnswer.IsEmpty(); ++j)
        {
            if (static_cast<int>(kRecords[j].m_eClassID) == iID)
            {
                kAnswer = Zt_String("the ") + pcKind + " " + Named(kRecords[j].m_pcName) +
                          ", registered before it,";
            }
        }
        if (!kAnswer.IsEmpty())
        {
            GUIServices::LogError(Zt_String("CustomExtensionFactory: The own ") + pcKind + " " +
                                  Named(kRecords[i].m_pcName) + " registered under ID " + Zt_String(iID) +
                                  " is never made: " + kAnswer + " answers that ID.\n");
        }
    }
}

template <class Row_t> const char* NameIn(const NStandardClasses::Table_t<Row_t>& kTable, int iID)
{
    for (const Row_t& rkRow : kTable)
    {
        if (static_cast<int>(rkRow.m_eClassID) == iID)
        {
            return rkRow.m_pcName;
        }
    }
    return nullptr;
}

// Reserved IDs are tested before the table, so they are reported as CGUIObject whatever the table
// holds for them.
const char* BuiltInControl(int iID)
{
    for (const int iReserved : NStandardClasses::ReservedControls())
    {
        if (iID == iReserved)
        {
            return "CGUIObject";
        }
    }
    return NameIn(NStandardClasses::Controls(), iID);
}
} // namespace

void CustomExtensionFactory::LogTakenClassIDs() const
{
    LogTaken("control", m_kControls, &BuiltInControl);
    // A lambda without captures converts to the plain function pointer LogTaken takes; one that
    // captured anything would not compile here.
    LogTaken("behaviour", m_kBehaviours, [](int iID) { return NameIn(NStandardClasses::Behaviours(), iID); });
    LogTaken(
        "command", m_kCommands, [](int iID) { return NameIn(NStandardClasses::Commands(), iID); },
        &CGUIFactoryManager::AskedCommandID);
    LogTaken("layouter", m_kLayouters, [](int iID) { return NameIn(NStandardClasses::Layouters(), iID); });
    LogTaken("text type", m_kTextTypes, [](int iID) { return NameIn(NStandardClasses::Texts(), iID); });
    LogTaken("animation", m_kAnimations, [](int iID) { return NameIn(NStandardClasses::Animations(), iID); });
}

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
