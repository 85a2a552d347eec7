#pragma once

#include "desk/DeskStatus.h"

#include <QWidget>

class QLabel;

namespace velmora {

// panStato: whether the shooter on view may shoot, as a coloured strip that starts with the
// level's word ("VERDE", "GIALLO", "ROSSO"), so colour is never the only signal, followed by the
// reasons, worst first. Empty (white, no text) while there is nothing to judge.
class StatusStrip final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusStrip)
public:
    StatusStrip(QWidget *parent, const QRect &geometry);

    void setStatus(const desk::Status &status);
    void clear();

    bool isEmpty() const { return !m_status.has_value(); }
    // The status shown; a green one when the strip is empty.
    desk::Status status() const { return m_status.value_or(desk::Status()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The reasons in the largest font that fits the strip.
    void fitReasons();

    std::optional<desk::Status> m_status;
    QLabel *m_word = nullptr;
    QLabel *m_reasons = nullptr;
};

} // namespace velmora
