#include "kit/SearchWindow.h"

#include "kit/Look.h"
#include "kit/Messages.h"
#include "records/Archive.h"
#include "kit/FieldConventions.h"
#include "records/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {
namespace {
const QColor kDarkCyan = QColor(0x00, 0x8B, 0x8B);
const QString kCountStart = QStringLiteral("Il presente riepilogo contiene ");
const QString kInstructions =
    QStringLiteral("Inserire nei campi desiderati una o pi\u00F9 parole consecutive presenti nelle schede da trovare, "
                   "lasciando vuoti gli altri: si possono usare pi\u00F9 campi contemporaneamente.");

ListWindowSpec searchList(ListWindowSpec params)
{
    params.rigo03 = QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda");
    params.bannerPictures = {QStringLiteral("trova.svg")};
    return params;
}

QLabel *textLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, const QFont &font,
                  const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLabel *hiddenLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->hide();
    return label;
}
} // namespace

SearchWindow::SearchWindow(QWidget *owner, SearchWindowSpec params)
    : ListWindow(owner, searchList(params.list)), m_search(std::move(params))
{
    resultPanel()->setObjectName(QStringLiteral("panContainer"));
    resultPanel()->hide();
    m_lblTrovate = textLabel(resultPanel(), QStringLiteral("lblTrovate"), kCountStart + QStringLiteral("0 schede"),
                             QRect(171, 436, 520, 24), look::verdana(10, true), look::kDarkBlue);
    m_lblTrovate->setAlignment(Qt::AlignCenter);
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
        const SearchField &f = m_search.fields.at(i);
        const int x = i < 5 ? 71 : 471;
        const int y = 70 + (i % 5) * 62;
        textLabel(m_panAvvio, QStringLiteral("tit") + QString::fromLatin1(f.control).mid(3), QString::fromUtf8(f.label),
                  QRect(x, y, 320, 18), look::verdana(10, true), look::kDarkBlue);
        auto *edit = new QLineEdit(m_panAvvio);
        edit->setObjectName(QString::fromLatin1(f.control));
        edit->setGeometry(x, y + 20, 320, 22);
        edit->setFont(look::verdana(12, true));
        fields::frameHighlight(edit, QString::fromLatin1(f.frame));
        m_filters.append(edit);
        order.append(edit);
    }
    fields::enterChain(order);

    m_lblAttendere =
        textLabel(m_panAvvio, QStringLiteral("lblAttendere"), QStringLiteral("Ricerca schede in corso. Attendere..."),
                  QRect(31, 388, 800, 24), look::verdana(11, true), kDarkCyan);
    m_lblAttendere->setAlignment(Qt::AlignCenter);
    m_lblAttendere->hide();
    m_lblMemory = hiddenLabel(this, QStringLiteral("lblMemory"), QStringLiteral("lblMemory"));
    m_lblConta = hiddenLabel(this, QStringLiteral("lblConta"), QStringLiteral("0"));

    auto *btnAnnulla = new QPushButton(QStringLiteral("Chiudi"), m_panAvvio);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(31, 430, 130, 36);
    btnAnnulla->setFont(look::verdana(10, true));
    btnAnnulla->setAutoDefault(false);
    connect(btnAnnulla, &QPushButton::clicked, this, &SearchWindow::btnAnnullaClick);
    auto *btnCerca = new QPushButton(QStringLiteral("Cerca"), m_panAvvio);
    btnCerca->setObjectName(QStringLiteral("btnCerca"));
    btnCerca->setGeometry(701, 430, 130, 36);
    btnCerca->setFont(look::verdana(10, true));
    connect(btnCerca, &QPushButton::pressed, this, &SearchWindow::btnCercaMouseDown);
    connect(btnCerca, &QPushButton::clicked, this, &SearchWindow::btnCercaClick);
}

QString SearchWindow::callerMode() const
{
    return trimControl(m_lblMemory->text());
}

void SearchWindow::FormShow()
{
    resetFind();
    m_filters.first()->setFocus();
}

void SearchWindow::btnCercaMouseDown()
{
    m_lblAttendere->show();
    m_lblAttendere->repaint();
}

void SearchWindow::btnCercaClick()
{
    SearchFilters filters(params().layout->record());
    for (int i = 0; i < m_filters.size(); ++i)
        filters.add(QString::fromLatin1(m_search.fields.at(i).field), m_filters.at(i)->text());
    m_lblConta->setText(QString::number(filters.FilterCount()));
    if (!fill(filters.filter())) {
        Messages::plain(this, archiveFailureMessage());
        return;
    }
    m_lblTrovate->setText(kCountStart + QString::number(lines().size()) + m_search.countEnd);
    resultPanel()->show();
    m_panAvvio->hide();
    resetFind();
    txtTrova()->setFocus();
}

void SearchWindow::btnAnnullaClick()
{
    close();
}

void SearchWindow::done(int result)
{
    m_lblAttendere->hide();
    ListWindow::done(result);
}

} // namespace velmora
