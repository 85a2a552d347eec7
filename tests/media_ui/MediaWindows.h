#pragma once

// The photo, webcam and attachment tests drive the real card screens: the program started on a
// temporary folder, logged in, a tile of the start menu clicked. The windows they open are modal
// and are answered from inside their own event loop.

#include "register/WorkArea.h"

#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "records/PhotoFrame.h"
#include "records/RecordLayout.h"

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <functional>

namespace velmora::test {

// The two card screens, by the name a _data row gives them.
struct CardScreenInfo
{
    QString tile;
    QString screen;
    QString archive;
    QString photo; // the photo file of card 1
    const RecordLayout *layout;
    QList<QPair<QString, QString>> required;
};

inline CardScreenInfo cardScreen(const QString &which)
{
    if (which == QLatin1String("weapon"))
        return {QStringLiteral("02"),
                QStringLiteral("TfrmArmi"),
                QStringLiteral("Schedario_Armi.pro"),
                QStringLiteral("Schedario/Arma_1.jpg"),
                &weaponLayout(),
                {{"txtMunizioni", "Pistola"},
                 {"txtArma", "Beretta 92 FS"},
                 {"txtCalibro", "9x21"},
                 {"txtProprietario", "Rossi Mario"},
                 {"txtPrezzo", "450,00"}}};
    return {QStringLiteral("01"),
            QStringLiteral("TfrmTiratori"),
            QStringLiteral("Archivio_Tiratori.pro"),
            QStringLiteral("Anagrafica/Scheda_Tiratore_1.jpg"),
            &shooterLayout(),
            {{"txtTiratore", "Rossi Mario"},
             {"txtSesso", "M"},
             {"txtStudio", "31/12/2026"},
             {"txtTessera", "T-0042"},
             {"txtQuota", "35,00"},
             {"txtInizioTes", "01/01/2026"},
             {"txtFineTes", "31/12/2026"}}};
}

// A program on a temporary folder, on one of the two card screens, every seam in test mode.
class CardDesk
{
public:
    explicit CardDesk(const QString &which) : m_info(cardScreen(which))
    {
        Dialogs::setTestMode(true);
        m_ready = m_area.loggedIn() && WorkArea::openTile(m_info.tile, m_info.screen);
        Messages::takeShown();
    }
    ~CardDesk() { Dialogs::setTestMode(false); }

    bool ready() const { return m_ready; }
    const CardScreenInfo &info() const { return m_info; }
    QWidget *screen() const { return WorkArea::screen(m_info.screen); }
    QString path(const QString &name) const { return m_area.path(name); }
    QByteArray bytes(const QString &name) const { return m_area.bytes(name); }

    template <class T = QWidget> T *control(const QString &name) const { return screenControl<T>(screen(), name); }
    QString label(const QString &name) const
    {
        auto *l = control<QLabel>(name);
        return l ? l->text() : QStringLiteral("<no %1>").arg(name);
    }
    PhotoFrame *photo() const { return control<PhotoFrame>(QStringLiteral("imgFoto")); }
    void click(const QString &name) const { WorkArea::click(screen(), name); }

    void fillRequired() const
    {
        for (const auto &[name, text] : m_info.required)
            control<QLineEdit>(name)->setText(text);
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
    QMap<QString, QString> requiredRecord() const
    {
        QMap<QString, QString> record;
        for (const auto &[name, text] : m_info.required)
            record.insert(QString::fromLatin1(m_info.layout->field(m_info.layout->indexOfControl(name)).name), text);
        return record;
    }

    bool append(const QList<QMap<QString, QString>> &records) const
    {
        return m_area.append(m_info.archive, *m_info.layout, records);
    }
    // Card `position` as stored, field by field.
    QMap<QString, QString> stored(qint64 position) const
    {
        Archive archive(path(m_info.archive), *m_info.layout);
        Record record(*m_info.layout);
        QMap<QString, QString> fields;
        if (archive.OpenArchive() && archive.ReadRecord(position, record))
            for (int i = 0; i < m_info.layout->fieldCount(); ++i)
                fields.insert(QString::fromLatin1(m_info.layout->field(i).name), record.text(i));
        archive.CloseArchive();
        return fields;
    }

private:
    CardScreenInfo m_info;
    WorkArea m_area;
    bool m_ready = false;
};

// Runs `drive` on the next modal window from inside its event loop (the windows are shown with
// exec), then closes the window if `drive` left it open, so that a failing test cannot hang.
inline void whenModalOpens(std::function<void(QWidget *)> drive)
{
    QTimer::singleShot(0, qApp, [drive = std::move(drive)] {
        QWidget *window = QApplication::activeModalWidget();
        drive(window);
        if (window && window->isVisible()) window->close();
    });
}

// A part of an open window, by objectName.
template <class T = QWidget> T *part(QWidget *window, const QString &name)
{
    return window ? window->findChild<T *>(name) : nullptr;
}

// Clicks an enabled button of an open window.
inline void press(QWidget *window, const QString &name)
{
    auto *button = part<QAbstractButton>(window, name);
    QVERIFY2(button, qPrintable(name));
    QVERIFY2(button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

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
