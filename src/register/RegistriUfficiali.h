#pragma once

#include <QDialog>

#include <QDate>
#include <QList>
#include <QPair>

#include <optional>
#include <utility>

class QLineEdit;
class QRadioButton;

namespace velmora {

struct OfficialHeading;
struct PrintLog;
class ReportPage;

// The registers an inspecting officer is shown, for one year: which register (the attendance
// register of an interval, the inventory of the range's weapons), and the number of the first page, proposed as the
// last page printed before + 1, so that the pages can go on pre-numbered, stamped sheets. A print (not a preview) is
// logged in Stampe_Registri.txt.
class TfrmRegistriUfficiali final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmRegistriUfficiali)
public:
    TfrmRegistriUfficiali(QWidget *owner, int year);

    void btnStampaClick();
    void btnAnteprimaClick();
    void btnAnnullaClick();
    // Prints the day's attendance and ammunition pages with the close's value at their foot, and
    // appends the close to <year>.chi.
    void btnChiusuraClick();
    // Lists the closed days whose records or close line changed after the close.
    void btnVerificaChiusureClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // What a print is about to put on paper.
    struct Prepared;

    void print(bool preview);
    std::optional<Prepared> prepareAttendance(const PrintLog &log, const OfficialHeading &heading);
    std::optional<Prepared> prepareInventory(const OfficialHeading &heading);
    std::optional<Prepared> prepareAmmunition(const PrintLog &log, const OfficialHeading &heading);
    // The interval typed, in the year; nothing after saying what is wrong with it.
    std::optional<std::pair<QDate, QDate>> typedInterval();
    OfficialHeading headingOf(const QString &registerName, const QDate &from, const QDate &to, int firstPage) const;
    // Prints or previews the pages; true only once they are printed.
    bool printPages(const ReportPage &page, bool preview);
    void buildClose(QList<QPair<QWidget *, QString>> &hints);
    QString chosenRegister() const;
    void registerChosen();
    // Proposes the page after the last one printed; false when the log cannot be read.
    bool proposeFirstPage();

    int m_year;
    QRadioButton *m_optPresenze;
    QRadioButton *m_optMunizioni;
    QRadioButton *m_optInventario;
    QLineEdit *m_txtDal;
    QLineEdit *m_txtAl;
    QLineEdit *m_txtPagina;
    QLineEdit *m_txtProprietario;
    QLineEdit *m_txtChiusura = nullptr;
};

} // namespace velmora
