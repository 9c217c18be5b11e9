#pragma once

#include "core/CGUIFactory.h"

#include <cstddef>

// The built-in classes of each kind, one row per class: the ID it streams (its class's
// own constant), its name and how to make it with its default construction. The
// standard factory makes objects from these rows; a new built-in class is one row here.
namespace NStandardClasses
{
template <class Row_t> struct Table_t
{
    const Row_t* m_pkRows;
    size_t m_uiCount;

    const Row_t* begin() const { return m_pkRows; }
    const Row_t* end() const { return m_pkRows + m_uiCount; }
};

Table_t<ControlDescriptor> Controls();
Table_t<LayouterDescriptor> Layouters();
Table_t<BehaviourDescriptor> Behaviours();
Table_t<CommandDescriptor> Commands();
Table_t<TextTypeDescriptor> Texts();
Table_t<AnimationDescriptor> Animations();
// Control IDs of the built-in range that no class uses: they make plain objects, as
// -22 does.
Table_t<int> ReservedControls();
// The last ID of the built-in control range, which runs from -1 down to it: the lowest
// of the rows and the reserved IDs.
int LowestControlID();

// The new object of the row with the ID, or null when no row has it.
template <class Row_t, class ID_t>
auto Create(const Table_t<Row_t>& kTable, ID_t eID) -> decltype(kTable.m_pkRows->m_pfnCreate())
{
    for (const Row_t& rkRow : kTable)
    {
        if (rkRow.m_eClassID == eID)
        {
            return rkRow.m_pfnCreate();
        }
    }
    return nullptr;
}
} // namespace NStandardClasses
