#pragma once

#include "platform/Palette.h"

#include <QLabel>

namespace velmora {

// The link texts of the help, information and splash windows: underlined, dark blue, hand
// cursor. Pressing the mouse on a link turns it orange, releasing it turns it dark blue again;
// a release over the link is a click.
class LinkLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkLabel)
public:
    static constexpr QColor kDarkBlue = palette::kLinkBlue;
    static constexpr QColor kOrange = palette::kLinkOrange;

    LinkLabel(const QString &objectName, const QString &text, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_colour;
};

} // namespace velmora
