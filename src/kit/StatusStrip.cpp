/*
 * Paints a coloured strip for a desk::Status, with the level's word on the left and the reasons
 * beside it. The two texts are child labels, while paintEvent draws the ground behind them from
 * the stored m_status. setStatus and clear therefore change the labels and the stored status
 * together, then ask for a repaint. The fit of the reasons depends on both text and size, so
 * setStatus and resizeEvent each end in fitReasons.
 */
#include "kit/StatusStrip.h"

#include "kit/Look.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace velmora {
namespace {
// Used by resizeEvent to place the labels and by paintEvent to draw the darker band, so word and
// band stay aligned.
constexpr int kWordWidth = 96;
constexpr int kMargin = 8;

QColor groundOf(desk::Level level)
{
    switch (level) {
    case desk::Level::Verde:
        return palette::kStatusGreen;
    case desk::Level::Giallo:
        return palette::kStatusAmber;
    case desk::Level::Rosso:
        return palette::kStatusRed;
    }
    // Reached only by a value outside the three levels, since each case returns.
    return palette::kWhite;
}

// White reads best on green and red; amber is too light for it.
QColor inkOf(desk::Level level)
{
    return level == desk::Level::Giallo ? palette::kStatusInk : palette::kWhite;
}

void setInk(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}
} // namespace

StatusStrip::StatusStrip(QWidget *parent, const QRect &geometry) : QWidget(parent)
{
    setObjectName(QStringLiteral("panStato"));
    // The widget is still hidden here, so Qt delivers the resize event when it is first shown, by
    // which time both labels exist.
    setGeometry(geometry);

    m_word = new QLabel(this);
    m_word->setObjectName(QStringLiteral("lblStatoLivello"));
    m_word->setFont(look::verdana(12, true));
    m_word->setAlignment(Qt::AlignCenter);

    m_reasons = new QLabel(this);
    m_reasons->setObjectName(QStringLiteral("lblStatoMotivi"));
    m_reasons->setWordWrap(true);
    m_reasons->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    clear();
}

void StatusStrip::setStatus(const desk::Status &status)
{
    m_status = status;
    QStringList reasons;
    for (const desk::Reason &reason : status.reasons)
        reasons.append(reason.text);
    m_word->setText(status.word());
    // A green shooter has nothing to be told about: the strip says so in words as well.
    m_reasons->setText(reasons.isEmpty() ? QStringLiteral("Documenti in regola, nessun accesso da pagare")
                                         : reasons.join(QStringLiteral("; ")));
    setToolTip(reasons.join(QLatin1Char('\n')));
    setInk(m_word, inkOf(status.level));
    setInk(m_reasons, inkOf(status.level));
    fitReasons();
    update();
}

void StatusStrip::clear()
{
    m_status.reset();
    m_word->clear();
    m_reasons->clear();
    setToolTip(QString());
    update();
}

void StatusStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_word->setGeometry(0, 0, kWordWidth, height());
    // A strip 600 wide and 40 high gives the reasons x 96, width 600 - 96 - 8 = 496 and height 36.
    m_reasons->setGeometry(kWordWidth, 2, width() - kWordWidth - kMargin, height() - 4);
    fitReasons();
}

// Tries 10, 9, 8 and 7 points, the first two in bold, and stops at the first whose wrapped text is
// no higher than the label. If none fits, the 7 point font stays set.
void StatusStrip::fitReasons()
{
    const QRect room(0, 0, m_reasons->width(), m_reasons->height());
    for (int points = 10; points >= 7; --points) {
        m_reasons->setFont(look::verdana(points, points >= 9));
        const QRect needed = QFontMetrics(m_reasons->font()).boundingRect(room, Qt::TextWordWrap, m_reasons->text());
        if (needed.height() <= room.height()) return;
    }
}

void StatusStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 pixel outline on whole pixels, inside the widget's edge.
    const QRectF ground = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!m_status) {
        painter.setPen(QPen(palette::kBoxBorder, 1));
        painter.setBrush(palette::kWhite);
        painter.drawRoundedRect(ground, 6, 6);
        return;
    }
    const QColor fill = groundOf(m_status->level);
    QPainterPath outline;
    outline.addRoundedRect(ground, 6, 6);
    painter.fillPath(outline, fill);
    // The word on a darker band of the same colour, set apart from the reasons.
    painter.setClipPath(outline);
    // The band is a plain rectangle; the clip set above cuts its left corners to the rounded
    // outline.
    painter.fillRect(QRectF(0, 0, kWordWidth, height()), fill.darker(118));
    painter.setClipping(false);
    painter.strokePath(outline, QPen(fill.darker(135), 1));
}

} // namespace velmora
