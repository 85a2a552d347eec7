#include "kit/ListWindow.h"

#include "kit/Controls.h"
#include "kit/Dialogs.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/CardScreen.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"
#include "search/ListFill.h"
#include "search/ListReport.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>

namespace velmora {

// The lines as the list shows them: every item as wide as the item width, so that long lines
// scroll sideways instead of being cut, and uniform sizes so that 100,000 lines cost nothing to
// lay out.
class LineModel : public QStringListModel
{
public:
    LineModel(QSize itemSize, QObject *parent) : QStringListModel(parent), m_itemSize(itemSize) {}

    void setLines(const QStringList &lines, int itemWidth)
    {
        m_itemSize.setWidth(itemWidth);
        setStringList(lines);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::SizeHintRole) return m_itemSize;
        if (role == Qt::ForegroundRole) return QColor::fromRgba(0xFF000000);
        return QStringListModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

private:
    QSize m_itemSize;
};

namespace {
const QString kEmptyList = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
const QString kPrintFailure = QStringLiteral("Attenzione: la stampa non \u00E8 stata eseguita.\n\r\n\r"
                                             "Controllare la stampante scelta e ripetere la stampa.");
const QString kInstructions =
    QStringLiteral("Digitare una o pi\u00F9 parole consecutive della riga da trovare e premere Trova; "
                   "premere ancora Trova per passare alla riga successiva che contiene le stesse parole.");
const QColor kCrimson = QColor(0xDC, 0x14, 0x3C);

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(look::verdana(10, true));
    return b;
}

QFont listFont()
{
    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}
// Draws each badge picture in a white disc at the right end of a banner of `size`, the last one
// outermost; returns where the badges begin.
int drawBadges(QPainter &painter, const QSize &size, const QStringList &badges, qreal ratio)
{
    const int diameter = size.height() - 8;
    int right = size.width() - 12;
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = badges.size() - 1; i >= 0; --i) {
        const QRect disc(right - diameter, (size.height() - diameter) / 2, diameter, diameter);
        painter.setPen(QPen(look::kDarkBlue, 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(disc);
        const int inset = diameter / 7;
        const QRect icon = disc.adjusted(inset, inset, -inset, -inset);
        const QPixmap picture = look::pixmap(badges.at(i), icon.size(), ratio);
        const QSizeF drawn = picture.deviceIndependentSize();
        painter.drawPixmap(
            QPointF(icon.x() + (icon.width() - drawn.width()) / 2, icon.y() + (icon.height() - drawn.height()) / 2),
            picture);
        right = disc.left() - 6;
    }
    return right;
}

// A label showing `picture` drawn to the label's size with `text` written over it, from `textLeft`
// to the right edge or to the badges (only the text when the program lacks the picture). An edged
// text is one line with a white edge round its letters.
QLabel *textOnPicture(QWidget *parent, const QString &objectName, const QString &picture, const QRect &geometry,
                      const QString &text, int textLeft, const QFont &font, const QColor &colour, bool edged,
                      const QStringList &badges = {})
{
    const qreal ratio = parent->devicePixelRatioF();
    QPixmap canvas(geometry.size() * ratio);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, look::pixmap(picture, geometry.size(), ratio));
    const int textRight = badges.isEmpty() ? geometry.width() - 8 : drawBadges(painter, geometry.size(), badges, ratio);
    const QRect textArea(textLeft, 0, textRight - textLeft, geometry.height());
    if (edged) {
        // A white edge keeps a coloured one-line title readable on the blue of the banner.
        const QFontMetrics metrics(font);
        QPainterPath path;
        path.addText(textArea.center().x() - metrics.horizontalAdvance(text) / 2.0,
                     textArea.center().y() + (metrics.ascent() - metrics.descent()) / 2.0, font, text);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(path, QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, colour);
    } else {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text);
    }
    painter.end();

    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setPixmap(canvas);
    label->setToolTip(text);
    return label;
}

} // namespace

QLabel *instructionBanner(QWidget *parent, const QString &objectName, const QString &text)
{
    // The banner's light bulb takes its first 48 of 640 units.
    return textOnPicture(parent, objectName, QStringLiteral("banner_istruzioni.svg"), QRect(31, 0, 800, 60), text, 62,
                         look::verdana(9, true), look::kDarkBlue, false);
}

ListWindow::ListWindow(QWidget *owner, ListWindowSpec params) : QDialog(owner), m_spec(std::move(params))
{
    Q_ASSERT(m_spec.layout && m_spec.source && m_spec.printTitle);
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(862, 560);
    look::applyGradient(this);

    textOnPicture(this, QStringLiteral("imgLogo"), QStringLiteral("banner_lista.svg"), QRect(31, 12, 800, 50),
                  m_spec.bannerTitle, 60, look::verdana(16, true), m_spec.bannerColour,
                  m_spec.bannerColour != Qt::white, m_spec.bannerPictures);
    m_results = new QWidget(this);
    m_results->setGeometry(0, 70, 862, 490);
    buildResultPanel();
}

void ListWindow::buildResultPanel()
{
    instructionBanner(m_results, QStringLiteral("icoIstruzioni"), kInstructions);
    look::pictureLabel(m_results, QStringLiteral("imgLente"), QStringLiteral("lente.svg"), QRect(31, 72, 28, 28));

    m_txtTrova = new QLineEdit(m_results);
    m_txtTrova->setObjectName(QStringLiteral("txtTrova"));
    m_txtTrova->setGeometry(65, 73, 600, 26);
    m_txtTrova->setFont(look::verdana(12, true));
    m_txtTrova->installEventFilter(this);

    QPushButton *btnTrova =
        button(m_results, QStringLiteral("btnTrova"), QStringLiteral("Trova"), QRect(681, 71, 150, 30));
    connect(btnTrova, &QPushButton::clicked, this, &ListWindow::btnTrovaClick);

    m_lstRecords = new QListView(m_results);
    m_lstRecords->setObjectName(QStringLiteral("lstRecords"));
    m_lstRecords->setGeometry(31, 110, 801, 273);
    m_lstRecords->setFont(listFont());
    m_lstRecords->setUniformItemSizes(true);
    m_lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstRecords->setTextElideMode(Qt::ElideNone);
    m_lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstRecords->viewport()->installEventFilter(this);
    const int rowHeight = QFontMetrics(m_lstRecords->font()).height() + 2;
    m_model = new LineModel(QSize(m_spec.itemWidth, rowHeight), this);
    m_lstRecords->setModel(m_model);

    auto *lblRigo03 = new QLabel(m_spec.rigo03, m_results);
    lblRigo03->setObjectName(QStringLiteral("lblRigo03"));
    lblRigo03->setGeometry(31, 388, 801, 22);
    lblRigo03->setAlignment(Qt::AlignCenter);
    lblRigo03->setFont(look::verdana(10, true));
    QPalette palette = lblRigo03->palette();
    palette.setColor(QPalette::WindowText, kCrimson);
    lblRigo03->setPalette(palette);

    QPushButton *btnChiudi =
        button(m_results, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(31, 430, 130, 36));
    btnChiudi->setAutoDefault(false); // Enter never closes the window by itself
    connect(btnChiudi, &QPushButton::clicked, this, &ListWindow::btnChiudiClick);
    QPushButton *btnStampa =
        button(m_results, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), QRect(701, 430, 130, 36));
    connect(btnStampa, &QPushButton::clicked, this, &ListWindow::btnStampaClick);
}

QStringList ListWindow::lines() const
{
    return m_model->stringList();
}

QString ListWindow::sourcePath() const
{
    return m_spec.source(parentWidget());
}

void ListWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnScreen(this);
    FormShow();
}

void ListWindow::resetFind()
{
    m_lastFind.clear();
    m_txtTrova->clear();
}

void ListWindow::FormShow()
{
    resetFind();
    // A list whose fill fails shows the lines read until then and leaves the focus where it is.
    if (fill(m_spec.filter ? m_spec.filter() : RecordFilter())) m_txtTrova->setFocus();
}

bool ListWindow::fill(const RecordFilter &filter)
{
    m_model->setStringList({});
    ListFill result = fillList(sourcePath(), *m_spec.layout, filter, m_spec.sorted);
    m_model->setLines(result.lines, itemWidthFor(result.lines));
    return result.ok;
}

int ListWindow::itemWidthFor(const QStringList &lines) const
{
    // The window's item width, unless the font makes a line longer than that: the last column
    // (the amount, the fee, the value) must never be cut off at the right.
    const QString *longest = nullptr;
    for (const QString &line : lines)
        if (!longest || line.size() > longest->size()) longest = &line;
    if (!longest) return m_spec.itemWidth;
    const QFontMetrics metrics(m_lstRecords->font());
    const int margin = m_lstRecords->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_lstRecords) +
                       metrics.horizontalAdvance(QLatin1Char(' '));
    return qMax(m_spec.itemWidth, metrics.horizontalAdvance(*longest) + 2 * margin);
}

int ListWindow::selectedRow() const
{
    const QModelIndexList selected = m_lstRecords->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListWindow::txtTrovaKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        findChild<QPushButton *>(QStringLiteral("btnTrova"))->setFocus();
}

bool ListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtTrova && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        txtTrovaKeyDown(key);
        // Enter only moves the focus: the find runs when the button is pressed.
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    }
    if (watched == m_lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // After the view has selected the line under the mouse.
        QMetaObject::invokeMethod(this, &ListWindow::lstRecordsDblClick, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void ListWindow::btnTrovaClick()
{
    const QStringList all = lines();
    if (all.isEmpty()) {
        Messages::plain(this, kEmptyList);
        return;
    }
    const FindState found = findInList(all, {selectedRow(), m_lastFind}, m_txtTrova->text());
    m_lastFind = found.LastFind;
    const QModelIndex index = m_model->index(found.selected);
    m_lstRecords->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_lstRecords->scrollTo(index);
}

void ListWindow::btnStampaClick()
{
    const ReportPage report = listReport(m_spec.printTitle(), lines());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.pageLayout);
    if (!Dialogs::choosePrinter(this, printer)) return;
    // The window leaves printer failures to the program's general error report: here, an error box.
    if (report.print(printer) == 0) Messages::error(this, kPrintFailure);
}

void ListWindow::lstRecordsDblClick()
{
    const int row = selectedRow();
    if (row >= 0) {
        const OpenAction action = m_spec.openAction ? m_spec.openAction(parentWidget(), callerMode()) : OpenAction();
        // A failure of the re-scan closes the window like a success: what was already filled stays.
        openMatchingRecords(sourcePath(), *m_spec.layout, lines().at(row), [&](qint64 position, const Record &record) {
            if (action) action(position, record);
        });
    }
    close();
}

void ListWindow::btnChiudiClick()
{
    close();
}

void ListWindow::done(int result)
{
    m_model->setStringList({});
    QDialog::done(result);
}

OpenAction loadCardOn(QWidget *owner)
{
    auto *screen = qobject_cast<CardScreen *>(owner);
    if (!screen) return {};
    return [screen](qint64 position, const Record &record) { screen->LoadCard(position, record); };
}

OpenAction writeInto(QWidget *owner, const QString &control, std::function<QString(const RecordView &)> text)
{
    if (!owner) return {};
    // Only the owner's own controls: the window itself has fields of the same names.
    return [owner, control, text = std::move(text)](qint64, const Record &record) {
        if (auto *edit = screenControl<QLineEdit>(owner, control)) edit->setText(text(record.view()));
    };
}

OpenAction copyInto(QWidget *owner, const QList<QPair<QString, QString>> &controlFields)
{
    QList<OpenAction> writes;
    for (const auto &[control, field] : controlFields)
        writes.append(writeInto(owner, control, [field](const RecordView &record) { return record.text(field); }));
    return [writes](qint64 position, const Record &record) {
        for (const OpenAction &write : writes)
            if (write) write(position, record);
    };
}

QString registerFileOf(QWidget *owner)
{
    const QLabel *lblFile = owner ? screenControl<QLabel>(owner, QStringLiteral("lblFile")) : nullptr;
    return lblFile ? trimControl(lblFile->text()) : QString();
}

std::function<QString(QWidget *)> programArchive(const QString &fileName)
{
    return [fileName](QWidget *) { return ArchivePath(fileName); };
}

ListWindowSpec cardList(ListWindowSpec params, std::function<QString(QWidget *)> source)
{
    params.source = std::move(source);
    params.openAction = [](QWidget *owner, const QString &) { return loadCardOn(owner); };
    return params;
}

} // namespace velmora
