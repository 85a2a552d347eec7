#pragma once

// The photo, webcam and attachment tests drive the real card screens: the program started on a
// temporary folder, logged in, a tile of the start menu clicked. The windows they open are modal
// and are answered from inside their own event loop.

#include "support/CardScreens.h"
#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Dialogs.h"
#include "kit/Messages.h"
#include "kit/PhotoFrame.h"
#include "kit/Shell.h"
#include "records/RecordLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace velmora::test {

// A program on a temporary folder, on one of the two card screens, every seam in test mode.
class CardDesk
{
public:
    // `which` is "shooter" or "weapon", as the _data rows name them.
    explicit CardDesk(const QString &which)
        : m_case(cardScreen(which == QLatin1String("weapon") ? QStringLiteral("weapons") : QStringLiteral("shooters")))
    {
        m_required = m_case.complete;
        // A value of its own, so that a saved weapon card shows it was written whole.
        if (which == QLatin1String("weapon")) m_required.insert(QStringLiteral("txtPrezzo"), QStringLiteral("450,00"));
        m_ready = ProgramFixture::logIn() && openCardScreen(m_case);
        Messages::takeShown();
    }

    bool ready() const { return m_ready; }
    QWidget *screen() const { return ProgramFixture::screen(m_case.window); }
    // The photo file of card 1.
    QString photoPath() const
    {
        return path(QString::fromLatin1(m_case.photo->folder) + QLatin1Char('/') +
                    QString::fromLatin1(m_case.photo->prefix) + QStringLiteral("1.jpg"));
    }
    QString folder() const { return m_program.folder(); }
    QString path(const QString &name) const { return m_program.path(name); }
    QByteArray bytes(const QString &name) const { return m_program.bytes(name); }

    template <class T = QWidget> T *control(const QString &name) const { return test::control<T>(screen(), name); }
    QString label(const QString &name) const { return textOf(screen(), name); }
    PhotoFrame *photo() const { return control<PhotoFrame>(QStringLiteral("imgFoto")); }
    void click(const QString &name) const { test::click(screen(), name); }

    void fillRequired() const
    {
        for (auto it = m_required.cbegin(); it != m_required.cend(); ++it)
            control<QLineEdit>(it.key())->setText(it.value());
    }
    // Saves the card on screen; true when the save said it was done.
    bool save() const
    {
        click(QStringLiteral("cmdSalva"));
        const QList<ShownMessage> shown = Messages::takeShown();
        for (const ShownMessage &message : shown)
            if (message.kind != MessageKind::Information) qWarning("%s", qPrintable(message.text));
        return shown.size() == 1 && shown.first().kind == MessageKind::Information;
    }

    // A stored card that passes the save checks, by record field names.
    Fields requiredRecord() const
    {
        Fields record;
        for (auto it = m_required.cbegin(); it != m_required.cend(); ++it)
            record.insert(QString::fromLatin1(m_case.layout->field(m_case.binding->indexOfControl(it.key())).name),
                          it.value());
        return record;
    }

    bool append(const QList<Fields> &records) const
    {
        return m_program.append(m_case.archive, *m_case.layout, records);
    }
    // Card `position` as stored, field by field.
    Fields stored(qint64 position) const
    {
        const QStringList texts = storedTexts(path(m_case.archive), *m_case.layout, position);
        Fields fields;
        for (int i = 0; i < texts.size(); ++i)
            fields.insert(QString::fromLatin1(m_case.layout->field(i).name), texts.at(i));
        return fields;
    }

private:
    const CardScreenCase &m_case;
    Fields m_required;
    ProgramFixture m_program;
    bool m_ready = false;
};

// A picture with four coloured quarters, so that a picture turned, mirrored or swapped shows.
inline QImage quarters(const QSize &size, const QColor &a, const QColor &b)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(a);
    for (int y = 0; y < size.height() / 2; ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixelColor(x, y, b);
    for (int y = size.height() / 2; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixelColor(x, y, b);
    return image;
}

// Two pictures alike up to JPEG's losses: same size, and the same colours at the middles of a
// 4 x 4 grid (away from the quarters' edges, where JPEG blurs).
inline bool alike(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size()) return false;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const QPoint at((2 * i + 1) * a.width() / 8, (2 * j + 1) * a.height() / 8);
            const QColor p = a.pixelColor(at), q = b.pixelColor(at);
            if (qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue()) > 96) return false;
        }
    return true;
}

} // namespace velmora::test
