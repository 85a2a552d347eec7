/*
 * Turns the tables of name pairs into a list of control names in layout order, so that field to
 * control is an index lookup and control to field a linear search. The layout is kept by pointer
 * and must outlive the binding.
 */
#include "kit/CardBinding.h"

#include "records/RecordLayout.h"

namespace velmora {

CardBinding::CardBinding(const RecordLayout &layout, std::initializer_list<std::span<const FieldBinding>> tables)
    : m_layout(&layout), m_controls(layout.fieldCount())
{
    for (std::span<const FieldBinding> table : tables)
        for (const FieldBinding &binding : table) {
            const int index = layout.indexOf(QString::fromLatin1(binding.field));
            Q_ASSERT_X(index >= 0, "CardBinding", binding.field);
            Q_ASSERT_X(m_controls.at(index).isEmpty(), "CardBinding: bound twice", binding.field);
            m_controls[index] = QString::fromLatin1(binding.control);
        }
    // An entry still empty here is a field that no table named; like the checks above, this runs
    // only where Qt asserts are enabled.
    Q_ASSERT_X(!m_controls.contains(QString()), "CardBinding: a field without control",
               qPrintable(layout.recordName()));
}

int CardBinding::indexOfControl(QStringView control) const
{
    return int(m_controls.indexOf(control));
}

int CardBinding::capacityOf(QStringView control) const
{
    const int index = indexOfControl(control);
    Q_ASSERT_X(index >= 0, "CardBinding::capacityOf", qPrintable(control.toString()));
    return m_layout->capacity(index);
}

} // namespace velmora
