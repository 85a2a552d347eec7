#pragma once

#include "kit/ListWindow.h"

#include <array>

class QLabel;

namespace velmora {

// One filter field of a search window and the record field it looks into.
struct SearchField
{
    const char *control; // e.g. "txtArma"
    const char *label;
    const char *field; // record field
    const char *frame; // its highlight frame is "eff" + frame
};

struct SearchWindowParams
{
    ListWindowParams list;
    std::array<SearchField, 10> fields; // in Enter order: the first five left, the others right
    QString countEnd;                   // what follows the number in lblTrovate
};

// A result list window with a filter panel in front of it: the filters are filled on panAvvio,
// "Cerca" lists the matching cards on panContainer, and a double-click hands the chosen card to
// the action its opener gave (none: the double-click only closes the window).
class SearchWindow : public ListWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchWindow)
public:
    SearchWindow(QWidget *owner, SearchWindowParams params, OpenAction onChosen);

public slots:
    void FormShow() override;
    void btnCercaMouseDown();
    void btnCercaClick();
    void btnAnnullaClick();
    // Fills the filter `control` with `text` and runs the search, as the operator would.
    void searchFor(const QString &control, const QString &text);

protected:
    // A search window opens on its filters: it reads nothing before "Cerca".
    WorkEnd openingFill() override { return WorkEnd::Done; }
    void done(int result) override;

private:
    void buildFilterPanel();

    SearchWindowParams m_search;
    QWidget *m_panAvvio = nullptr;
    QList<QLineEdit *> m_filters;
    QLabel *m_lblConta = nullptr;
    QLabel *m_lblAttendere = nullptr;
    QLabel *m_lblTrovate = nullptr;
};

// A fresh search window over `owner`, shown modally; a double-click hands the chosen card to
// `onChosen`.
template <class Window> void openSearch(QWidget *owner, OpenAction onChosen)
{
    Window window(owner, std::move(onChosen));
    window.exec();
}

} // namespace velmora
