#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QRadioButton;

namespace velmora {

struct OfficialHeading;
struct PrintLog;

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
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // What a print is about to put on paper.
    struct Prepared;

    void print(bool preview);
    std::optional<Prepared> prepareAttendance(const PrintLog &log, const OfficialHeading &heading);
    std::optional<Prepared> prepareInventory(const OfficialHeading &heading);
    QString chosenRegister() const;
    void registerChosen();
    // Proposes the page after the last one printed; false when the log cannot be read.
    bool proposeFirstPage();

    int m_year;
    QRadioButton *m_optPresenze;
    QRadioButton *m_optInventario;
    QLineEdit *m_txtDal;
    QLineEdit *m_txtAl;
    QLineEdit *m_txtPagina;
    QLineEdit *m_txtProprietario;
};

} // namespace velmora
