/*
 * Puts a panel of ten filters in front of a result list and swaps the two after a search. The
 * constructor hides the result panel and builds the filter panel over the same area. The search
 * button first shows a waiting label on press, then on click collects the filter texts, has the
 * list filled and, if that succeeds, shows the results. A cancelled or failed search stays on the
 * filters.
 */
#include "kit/SearchWindow.h"

#include "kit/FieldConventions.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "records/Archive.h"
#include "records/ArchiveMessages.h"
#include "records/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {
namespace {
const QString kCountStart = QStringLiteral("Il presente riepilogo contiene ");
const QString kInstructions =
    QStringLiteral("Inserire nei campi desiderati una o più parole consecutive presenti nelle schede da trovare, "
                   "lasciando vuoti gli altri: si possono usare più campi contemporaneamente.");

ListWindowParams searchList(ListWindowParams params, OpenAction onChosen)
{
    // The list expects a function that makes the open action from a widget; this one ignores the
    // widget and returns the opener's action, even an empty one.
    params.openAction = [onChosen = std::move(onChosen)](QWidget *) { return onChosen; };
    params.doubleClickHint = QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda");
    params.bannerPictures = {QStringLiteral("trova.svg")};
    return params;
}

} // namespace

// The base class is initialised first and copies params.list, so moving params into m_search
// afterwards is in the right order.
SearchWindow::SearchWindow(QWidget *owner, SearchWindowParams params, OpenAction onChosen)
    : ListWindow(owner, searchList(params.list, std::move(onChosen))), m_search(std::move(params))
{
    resultPanel()->setObjectName(QStringLiteral("panContainer"));
    resultPanel()->hide();
    // Between "Chiudi" and the list's own buttons left of "Stampa", on two lines if need be.
    const int right = 691 - 160 * int(m_search.list.buttons.size());
    // Each button of the list takes 160 off the label's right edge: with none the width is 691 -
    // 171 = 520, with two it is 371 - 171 = 200.
    m_lblTrovate =
        look::textLabel(resultPanel(), QStringLiteral("lblTrovate"), kCountStart + QStringLiteral("0 schede"),
                        QRect(171, 426, right - 171, 44), look::verdana(10, true), look::kDarkBlue);
    m_lblTrovate->setAlignment(Qt::AlignCenter);
    m_lblTrovate->setWordWrap(true);
    buildFilterPanel();
}

void SearchWindow::buildFilterPanel()
{
    m_panAvvio = new QWidget(this);
    m_panAvvio->setObjectName(QStringLiteral("panAvvio"));
    m_panAvvio->setGeometry(resultPanel()->geometry());
    instructionBanner(m_panAvvio, QStringLiteral("imgIstruzioni"), kInstructions);

    QList<QWidget *> order;
    for (int i = 0; i < int(m_search.fields.size()); ++i) {
        // Five rows to a column, 62 apart: field 7 goes to the right column in row 2, at x 471 and
        // y 70 + 2 * 62 = 194.
        const SearchField &f = m_search.fields.at(i);
        const int x = i < 5 ? 71 : 471;
        const int y = 70 + (i % 5) * 62;
        // The title's name swaps the control's three-letter prefix for "tit": "txtArma" gives
        // "titArma".
        look::textLabel(m_panAvvio, QStringLiteral("tit") + QString::fromLatin1(f.control).mid(3),
                        QString::fromUtf8(f.label), QRect(x, y, 320, 18), look::verdana(10, true), look::kDarkBlue);
        auto *edit = new QLineEdit(m_panAvvio);
        edit->setObjectName(QString::fromLatin1(f.control));
        edit->setGeometry(x, y + 20, 320, 22);
        edit->setFont(look::verdana(12, true));
        fields::frameHighlight(edit, QString::fromLatin1(f.frame));
        // Filter i must stay paired with field i, since btnCercaClick() matches them by index.
        m_filters.append(edit);
        order.append(edit);
    }
    fields::enterChain(order);

    m_lblAttendere = look::textLabel(m_panAvvio, QStringLiteral("lblAttendere"),
                                     QStringLiteral("Ricerca schede in corso. Attendere..."), QRect(31, 388, 800, 24),
                                     look::verdana(11, true), look::kDarkCyan);
    m_lblAttendere->setAlignment(Qt::AlignCenter);
    m_lblAttendere->hide();
    m_lblConta = look::hiddenLabel(this, QStringLiteral("lblConta"), QStringLiteral("0"));

    auto *btnAnnulla =
        look::button(m_panAvvio, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), QRect(31, 430, 130, 36), 10);
    // Keeps Enter in a filter from pressing this button and closing the window.
    btnAnnulla->setAutoDefault(false);
    connect(btnAnnulla, &QPushButton::clicked, this, &SearchWindow::btnAnnullaClick);
    auto *btnCerca =
        look::button(m_panAvvio, QStringLiteral("btnCerca"), QStringLiteral("Cerca"), QRect(701, 430, 130, 36), 10);
    // The pressed signal comes before clicked, so the waiting label is on screen before the search
    // occupies the thread.
    connect(btnCerca, &QPushButton::pressed, this, &SearchWindow::btnCercaMouseDown);
    connect(btnCerca, &QPushButton::clicked, this, &SearchWindow::btnCercaClick);
}

void SearchWindow::FormShow()
{
    resetFind();
    m_filters.first()->setFocus();
}

void SearchWindow::btnCercaMouseDown()
{
    m_lblAttendere->show();
    // Painted at once, as a plain update would wait for the event loop, which the search may hold
    // up.
    m_lblAttendere->repaint();
}

void SearchWindow::btnCercaClick()
{
    SearchFilters filters(params().layout->record());
    // Filters left empty are handed over too, so all ten fields reach SearchFilters on every
    // search.
    for (int i = 0; i < m_filters.size(); ++i)
        filters.add(QString::fromLatin1(m_search.fields.at(i).field), m_filters.at(i)->text());
    const WorkEnd end = fill(filters.filter(), QStringLiteral("Ricerca schede in corso..."));
    if (end == WorkEnd::Cancelled) {
        // The filters stay on view as they were, to be changed or searched again.
        m_lblAttendere->hide();
        return;
    }
    // Set for a failed search as well as a good one; a cancelled one has already returned and
    // keeps the previous number.
    m_lblConta->setText(QString::number(filters.FilterCount()));
    if (end == WorkEnd::Failed) {
        Messages::plain(this, archiveFailureMessage());
        return;
    }
    // Read after fill(), so the number is that of the new list: 12 lines give the start text, "12"
    // and then countEnd.
    m_lblTrovate->setText(kCountStart + QString::number(lineCount()) + m_search.countEnd);
    resultPanel()->show();
    m_panAvvio->hide();
    resetFind();
    txtTrova()->setFocus();
}

void SearchWindow::searchFor(const QString &control, const QString &text)
{
    // The other filters keep their text and still narrow the search. A control name that matches
    // none changes nothing, and the search runs all the same.
    for (QLineEdit *filter : std::as_const(m_filters))
        if (filter->objectName() == control) filter->setText(text);
    btnCercaClick();
}

void SearchWindow::btnAnnullaClick()
{
    close();
}

void SearchWindow::done(int result)
{
    // Hidden on the way out, so the label does not remain if the same window is shown again.
    m_lblAttendere->hide();
    ListWindow::done(result);
}

} // namespace velmora
