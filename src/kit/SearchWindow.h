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
// "Cerca" lists the matching cards on panContainer, and a double-click does what the caller
// mode in lblMemory asks.
class SearchWindow : public ListWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchWindow)
public:
    SearchWindow(QWidget *owner, SearchWindowParams params);

public slots:
    void FormShow() override;
    void btnCercaMouseDown();
    void btnCercaClick();
    void btnAnnullaClick();

protected:
    QString callerMode() const override;
    void done(int result) override;

private:
    void buildFilterPanel();

    SearchWindowParams m_search;
    QWidget *m_panAvvio = nullptr;
    QList<QLineEdit *> m_filters;
    QLabel *m_lblMemory = nullptr;
    QLabel *m_lblConta = nullptr;
    QLabel *m_lblAttendere = nullptr;
    QLabel *m_lblTrovate = nullptr;
};

} // namespace velmora
