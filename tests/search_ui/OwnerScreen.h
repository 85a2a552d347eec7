#pragma once

#include "support/CardScreens.h"

#include "kit/CardScreen.h"
#include "records/RecordLayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

// A card screen made only of the controls the real screen of its record layout binds (plus
// lblPosizione): the owner the list and search windows fill in these tests. Its archive is the
// register a register list reads.
namespace velmora::test {

class OwnerScreen : public CardScreen
{
public:
    OwnerScreen(const RecordLayout &layout, QString archivePath)
        : CardScreen(bindingOf(layout)), m_path(std::move(archivePath))
    {
        for (int i = 0; i < layout.fieldCount(); ++i) {
            const QString name = binding().control(i);
            QWidget *control = nullptr;
            if (name.startsWith(QLatin1String("chk")))
                control = new QCheckBox(this);
            else if (name.startsWith(QLatin1String("lbl")))
                control = new QLabel(this);
            else
                control = new QLineEdit(this);
            control->setObjectName(name);
        }
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblPosizione"));
        connectProtocol();
    }

    QString archivePath() const override { return m_path; }
    void setArchivePath(QString path) { m_path = std::move(path); }
    void ClearCard() override { clearControls(); }
    QString field(const QString &control) const
    {
        if (auto *edit = findChild<QLineEdit *>(control, Qt::FindDirectChildrenOnly)) return edit->text();
        if (auto *label = findChild<QLabel *>(control, Qt::FindDirectChildrenOnly)) return label->text();
        return {};
    }
    void setField(const QString &control, const QString &text)
    {
        if (auto *edit = findChild<QLineEdit *>(control, Qt::FindDirectChildrenOnly))
            edit->setText(text);
        else if (auto *label = findChild<QLabel *>(control, Qt::FindDirectChildrenOnly))
            label->setText(text);
    }

protected:
    QList<SaveCheck> saveChecks() const override { return {}; }
    QWidget *duplicateFocus() const override { return nullptr; }

private:
    QString m_path;
};

} // namespace velmora::test
