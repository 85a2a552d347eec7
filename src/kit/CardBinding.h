#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace velmora {

class RecordLayout;

// One record field and the control of the card screen that shows and edits it.
struct FieldBinding
{
    const char *field;   // the record's name for it: "Tiratore"
    const char *control; // the screen's: "txtTiratore", "chkSegnala", "lblFile01"
};

// The attachments of a shooter or weapon card: the files' paths and descriptions, kept in hidden
// labels of the card screen while the card is on view.
inline constexpr FieldBinding kAttachmentBinding[] = {
    {"File01", "lblFile01"}, {"File02", "lblFile02"}, {"File03", "lblFile03"},
    {"Desc01", "lblDesc01"}, {"Desc02", "lblDesc02"}, {"Desc03", "lblDesc03"},
};

// Where a card screen shows each field of its record. The tables are the screen's own: a record
// layout knows capacities and offsets, never the controls of a window.
class CardBinding
{
public:
    // The tables together name every field of `layout` exactly once, in any order.
    CardBinding(const RecordLayout &layout, std::initializer_list<std::span<const FieldBinding>> tables);

    const RecordLayout &layout() const { return *m_layout; }
    // The control that shows field `index` of the layout.
    const QString &control(int index) const { return m_controls.at(index); }
    // The layout's index of the field this control shows, or -1.
    int indexOfControl(QStringView control) const;
    // The capacity of the field this control shows: the most the control may take.
    int capacityOf(QStringView control) const;

private:
    const RecordLayout *m_layout;
    QStringList m_controls; // by field index
};

} // namespace velmora
