/*
 * Builds the start menu on one fixed-size panel and answers its clicks. The two text lines stay
 * empty until showEvent calls refreshDay, which fills m_day and then both lines; lblOggiClick
 * later reads the same m_day to choose where the reminders open. Clicks arrive as PictureButton
 * signals or, for the two labels, through eventFilter. The exit icon and the window's own close
 * both end in leave, which runs the backup before it ends the program.
 */
#include "app/Avvio.h"

#include "app/Impostazioni.h"
#include "backup/Backup.h"
#include "backup/BackupPlace.h"
#include "backup/BackupWork.h"
#include "checks/Guida.h"
#include "checks/Info.h"
#include "desk/DayAtAGlance.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/Routing.h"
#include "kit/Shell.h"
#include "platform/Clock.h"
#include "platform/Installation.h"
#include "register/MenuRegistro.h"
#include "shooters/InScadenza.h"
#include "shooters/Tiratori.h"
#include "statistics/MenuRiepilogo.h"
#include "weapons/Armi.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>

namespace velmora {
namespace {
constexpr QSize kPanelSize(995, 738);
constexpr QSize kTileSize(466, 232);
// The field leaves 14 pixels on both sides of the panel: 14 + 967 + 14 = 995. A change of width
// here has to go with kPanelSize and with the tile sizes that fill the field.
constexpr QRect kField(14, 116, 967, 500);
constexpr int kGap = 12;
// The day's line sits between the tiles and the banner, which keeps its place above the corners.
constexpr QRect kDayLine(kField.left(), kField.bottom() + 6, kField.width(), 40);

// The work area's screen, looked up when its tile is clicked: the start menu is created first.
template <class Screen> QWidget *areaScreen()
{
    return Routing::screen<Screen>();
}

// The number becomes part of the object names (panApp01, imgApp01, btnApp01). The target is a
// plain function pointer, so the table can be constexpr and no screen is looked up until a click
// calls it.
struct AreaDefinition
{
    const char *number;
    const char *picture;
    const char *caption;
    QWidget *(*target)();
};

// Top left, top right, bottom left, bottom right.
constexpr AreaDefinition kAreas[] = {
    {"01", "app01_tiratori.svg", "app01_caption.svg", &areaScreen<TfrmTiratori>},
    {"02", "app02_armi.svg", "app02_caption.svg", &areaScreen<TfrmArmi>},
    {"03", "app03_registro.svg", "app03_caption.svg", &areaScreen<TfrmMenuRegistro>},
    {"04", "app04_riepilogo.svg", "app04_caption.svg", &areaScreen<TfrmMenuRiepilogo>},
};
} // namespace

TfrmAvvio::TfrmAvvio(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TfrmAvvio"));
    setWindowTitle(QStringLiteral(" Velmora"));
    look::applyGradient(this);
    // The whole screen also where no window manager maximises it.
    if (QScreen *screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size());
    setWindowState(Qt::WindowMaximized);

    // The resize above comes before this panel exists. Qt holds back the resize event of a widget
    // that is not yet shown, so resizeEvent first runs when m_panel is set.
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panAvvio"));
    m_panel->setFixedSize(kPanelSize);
    look::pictureLabel(m_panel, QStringLiteral("imgTitolo"), QStringLiteral("titolo.svg"), QRect(217, 4, 560, 72));
    look::pictureLabel(m_panel, QStringLiteral("imgSottotitolo"), QStringLiteral("sottotitolo.svg"),
                       QRect(57, 80, 880, 28));
    buildTiles();
    buildDayLine();
    buildCorners();
}

void TfrmAvvio::buildDayLine()
{
    m_lblOggi = look::textLabel(m_panel, QStringLiteral("lblOggi"), QString(), kDayLine, look::verdana(9, true),
                                look::kDarkBlue, Qt::AlignCenter);
    // A busy range's line runs to two rows: every count is read, none is cut.
    m_lblOggi->setWordWrap(true);
    m_lblOggi->setCursor(Qt::PointingHandCursor);
    m_lblOggi->setToolTip(QStringLiteral("Apre l'elenco delle scadenze"));
    // A QLabel has no clicked signal, so its mouse events are caught in eventFilter.
    m_lblOggi->installEventFilter(this);

    // At the foot, between the corner icons.
    m_lblBackup = look::textLabel(m_panel, QStringLiteral("lblBackup"), QString(),
                                  QRect(42, kPanelSize.height() - 30, kPanelSize.width() - 84, 22),
                                  look::verdana(9, true), look::kDarkBlue, Qt::AlignCenter);
    m_lblBackup->setCursor(Qt::PointingHandCursor);
    m_lblBackup->setToolTip(QStringLiteral("Apre la finestra dei backup"));
    m_lblBackup->installEventFilter(this);
}

// Reads the settings file again at each call, so a backup folder or interval changed in another
// window counts at once.
void TfrmAvvio::refreshBackup()
{
    const SettingsFile file = SettingsFile::inProgramFolder();
    const OfficeSettings settings = file.load().settings;
    const backup::BackupLine line =
        backup::backupLine(QDateTime(Clock::today(), Clock::now()), settings.backupDays,
                           backup::lastGoodBackup(backup::backupFolderPath(settings)), file.backupSkipped());
    m_lblBackup->setText(line.text);
    QPalette palette = m_lblBackup->palette();
    // Both colours are set explicitly: after a good backup the line has to turn from red back to
    // blue.
    palette.setColor(QPalette::WindowText, line.warning ? look::kExpiredRed : look::kDarkBlue);
    m_lblBackup->setPalette(palette);
}

void TfrmAvvio::refreshDay()
{
    const SettingsFile::Loaded settings = SettingsFile::inProgramFolder().load();
    // Said once a run: the line then counts over the default horizon, not over the office's own.
    if (settings.state == SettingsFile::State::Unreadable && !m_settingsWarned) {
        // The flag is set before the message appears, so a refresh that happens while the warning
        // is up cannot raise a second one.
        m_settingsWarned = true;
        Messages::warning(this, kSettingsUnreadable);
    }
    // The counts are kept as well as shown, because a click on the line needs them to open the
    // list on the right document.
    m_day = desk::countDay(Clock::today(), settings.settings.horizonDays);
    m_lblOggi->setText(desk::dayLine(m_day));
    refreshBackup();
}

bool TfrmAvvio::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before the cast: only a mouse event may be read as a QMouseEvent.
    // Returning true ends the event here, so the label itself does not get the release.
    if (watched == m_lblOggi && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lblOggiClick();
        return true;
    }
    if (watched == m_lblBackup && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lblBackupClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmAvvio::buildTiles()
{
    auto *field = new look::RoundedBox(m_panel, look::kLightBlue, look::kLightBlue.darker(112), 10);
    field->setObjectName(QStringLiteral("panAree"));
    field->setGeometry(kField);
    for (int i = 0; i < 4; ++i) {
        const AreaDefinition &area = kAreas[i];
        // Column is i % 2 and row is i / 2. For i = 3 the tile sits at x = 12 + 477 = 489 and y =
        // 12 + 244 = 256, which leaves 12 pixels at the right (967 - 489 - 466) and at the bottom
        // (500 - 256 - 232). The -1 makes the middle gap 11 wide, so that the right margin comes
        // out equal to the left.
        const QPoint at(kGap + (i % 2) * (kTileSize.width() + kGap - 1), kGap + (i / 2) * (kTileSize.height() + kGap));
        auto *tile = new look::RoundedBox(field, Qt::white, look::kBoxBorder, 8);
        tile->setObjectName(QStringLiteral("panApp") + QString::fromLatin1(area.number));
        tile->setGeometry(QRect(at, kTileSize));
        const QString number = QString::fromLatin1(area.number);
        auto *img = new PictureButton(QStringLiteral("imgApp") + number, QString::fromLatin1(area.picture), tile,
                                      QRect(16, 16, 200, 200));
        auto *btn = new PictureButton(QStringLiteral("btnApp") + number, QString::fromLatin1(area.caption), tile,
                                      QRect(226, 36, 224, 160));
        for (PictureButton *button : {img, btn}) {
            button->setHoverHighlight(false);
            // Picture and caption open the same area. The function pointer is copied into the
            // lambda, and target() runs at the click, not while the menu is being built.
            connect(button, &PictureButton::clicked, this, [this, target = area.target] { openArea(target()); });
        }
    }
}

void TfrmAvvio::buildCorners()
{
    // These are the left and top edges of 30-pixel icons: right is 959, which leaves 6 pixels to
    // the panel's edge, and bottom is 704, which leaves 4.
    const int right = kPanelSize.width() - 36;
    const int bottom = kPanelSize.height() - 34;
    auto *imgInfo =
        new PictureButton(QStringLiteral("imgInfo"), QStringLiteral("info.svg"), m_panel, QRect(6, 6, 30, 30));
    connect(imgInfo, &PictureButton::clicked, this, &TfrmAvvio::imgInfoClick);
    auto *imgGuida =
        new PictureButton(QStringLiteral("imgGuida"), QStringLiteral("guida.svg"), m_panel, QRect(right, 6, 30, 30));
    connect(imgGuida, &PictureButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    auto *imgImpostazioni = new PictureButton(QStringLiteral("imgImpostazioni"), QStringLiteral("impostazioni.svg"),
                                              m_panel, QRect(right - 36, 6, 30, 30));
    imgImpostazioni->setToolTip(QStringLiteral("Impostazioni del poligono"));
    connect(imgImpostazioni, &PictureButton::clicked, this, &TfrmAvvio::imgImpostazioniClick);
    auto *imgCopyright = new PictureButton(QStringLiteral("imgCopyright"), QStringLiteral("copyright.svg"), m_panel,
                                           QRect(6, bottom, 30, 30));
    connect(imgCopyright, &PictureButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    auto *imgEsci =
        new PictureButton(QStringLiteral("imgEsci"), QStringLiteral("esci.svg"), m_panel, QRect(right, bottom, 30, 30));
    connect(imgEsci, &PictureButton::clicked, this, &TfrmAvvio::imgEsciClick);

    // The banner runs from y = 669 to 698, just above the corner icons at 704. It follows
    // kDayLine, so a taller day's line would push it into them.
    auto *icoSito = new PictureButton(QStringLiteral("icoSito"), QStringLiteral("banner_sito.svg"), m_panel,
                                      QRect(kField.left(), kDayLine.bottom() + 9, kField.width(), 30));
    icoSito->setHoverHighlight(false);
    // QUrl finds no host in an address written without a scheme; the caption then shows the whole
    // address instead of a blank.
    const QString host = QUrl(installation::makerWebsite()).host();
    icoSito->setCaption(QStringLiteral("%1  –  informazioni, assistenza e aggiornamenti del software")
                            .arg(host.isEmpty() ? installation::makerWebsite() : host),
                        PictureButton::CaptionPlace::Over);
    icoSito->setCaptionStyle(look::verdana(9, true), Qt::white);
    connect(icoSito, &PictureButton::clicked, this, &TfrmAvvio::icoSitoClick);
}

void TfrmAvvio::openArea(QWidget *target)
{
    Routing::handOver(this, target);
}

void TfrmAvvio::leave()
{
    // A second close while the backup's progress window is up must not start another backup.
    if (m_leaving) return;
    m_leaving = true;
    runBackup(this, BackupOccasion::Exit);
    m_leaving = false;
    Routing::EndProgram();
}

void TfrmAvvio::imgEsciClick()
{
    leave();
}

void TfrmAvvio::imgInfoClick()
{
    OpenModal<TfrmInfo>(this);
}

void TfrmAvvio::imgGuidaClick()
{
    openGuida(this, help::HelpTopic::Avvio);
}

void TfrmAvvio::imgImpostazioniClick()
{
    TfrmImpostazioni window(this);
    window.exec();
    // A save can change the horizon that the day's line counts over, so the counts are taken
    // again.
    if (window.saved()) refreshDay();
    // A backup made from the settings' backup window shows here even without a save.
    refreshBackup();
}

void TfrmAvvio::lblOggiClick()
{
    // The reminders belong to the shooter archive: the operator goes there, and the list's
    // double-click shows the card on that screen. They open on the first document counted.
    auto *shooters = Routing::screen<TfrmTiratori>();
    if (!shooters) return;
    // The menu hands over to the shooter screen first, so the list opens on a screen that is
    // already in front.
    openArea(shooters);
    openInScadenza(shooters, m_day.firstDocument());
}

void TfrmAvvio::lblBackupClick()
{
    TfrmBackup window(this);
    window.exec();
    // Closing a dialog does not show the menu again, so showEvent will not renew the line here.
    refreshBackup();
}

void TfrmAvvio::imgCopyrightClick()
{
    OpenModal<TfrmSplash>(this);
}

void TfrmAvvio::icoSitoClick()
{
    Shell::OpenDocument(installation::makerWebsite());
}

void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    // The close is accepted before the backup starts, so nothing the backup meets can turn it
    // down.
    event->accept();
    leave();
}

void TfrmAvvio::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Counted again each time the operator comes back here: a save elsewhere may change it.
    if (!event->spontaneous()) refreshDay();
}

void TfrmAvvio::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centres the panel, but never at a negative position. In a window of 1366 x 728 it goes to x
    // = 185, while y would be -5 and becomes 0, so the title stays visible and the foot is cut
    // instead.
    m_panel->move(qMax(0, (width() - kPanelSize.width()) / 2), qMax(0, (height() - kPanelSize.height()) / 2));
}

} // namespace velmora
