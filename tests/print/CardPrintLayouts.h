#pragma once

#include "support/PdfWords.h"

#include <QHash>

// Where the three card prints place their texts, in millimetres inside the 10 mm margins, as the
// office's paper forms have them, and sample cards that exercise them: non-ASCII text, square
// brackets, values longer than their box.
namespace velmora::test {

struct Placed
{
    QString text;
    QRectF box;
    Qt::Alignment alignment = Qt::AlignLeft;
};

using Values = QHash<QString, QString>;

// The first placed text missing from its box or off its alignment; empty when all are in place.
inline QString misplaced(const QList<PdfWord> &words, const QList<Placed> &placed)
{
    constexpr qreal margin = 10;
    for (const Placed &p : placed) {
        if (p.text.isEmpty()) continue;
        const QRectF box = p.box.translated(margin, margin);
        const QList<QRectF> found = phraseBoxes(words, p.text);
        bool ok = false;
        for (const QRectF &b : found) {
            const bool inside = box.adjusted(-0.6, -0.8, 0.6, 0.8).contains(b);
            const bool aligned = p.alignment & Qt::AlignHCenter ? qAbs(b.center().x() - box.center().x()) < 1.0
                                 : p.alignment & Qt::AlignRight ? qAbs(b.right() - box.right()) < 1.0
                                                                : b.left() - box.left() < 1.6;
            const bool middle = qAbs(b.center().y() - box.center().y()) < 1.3;
            ok = ok || (inside && aligned && middle);
        }
        if (!ok)
            return QStringLiteral("\"%1\" not in (%2, %3; %4 x %5), found %6 time(s)")
                .arg(p.text)
                .arg(p.box.left())
                .arg(p.box.top())
                .arg(p.box.width())
                .arg(p.box.height())
                .arg(found.size());
    }
    return {};
}

// Values of the card used by the print tests; each long value is cut on paper.
inline Values shooterSample()
{
    return {
        {QStringLiteral("txtTiratore"), QStringLiteral("Zoë [DATE] Bianchi")},
        {QStringLiteral("txtLuogoNasc"), QStringLiteral("Città di Castello")},
        {QStringLiteral("txtDataNasc"), QStringLiteral("05/03/1980")},
        {QStringLiteral("txtSesso"), QStringLiteral("F")},
        {QStringLiteral("txtIndirizzo"), QStringLiteral("Via Roma 12")},
        {QStringLiteral("txtCitta"), QStringLiteral("Perugia")},
        {QStringLiteral("txtCap"), QStringLiteral("06100")},
        {QStringLiteral("txtNazione"), QStringLiteral("Italia")},
        {QStringLiteral("txtCodFisc"), QStringLiteral("BNCZOE80C45G478X")},
        {QStringLiteral("txtStudio"), QStringLiteral("31/12/2027")},
        {QStringLiteral("txtEnte"), QStringLiteral("FITDS")},
        {QStringLiteral("txtProfessione"), QStringLiteral("Armaiola")},
        {QStringLiteral("txtGruppo"), QStringLiteral("0+")},
        {QStringLiteral("txtCittadinanza"), QStringLiteral("Italiana")},
        {QStringLiteral("txtTessera"), QStringLiteral("T-0042")},
        {QStringLiteral("txtQuota"), QStringLiteral("120,00")},
        {QStringLiteral("txtInizioTes"), QStringLiteral("01/01/2026")},
        {QStringLiteral("txtFineTes"), QStringLiteral("31/12/2026")},
        {QStringLiteral("txtEmail"), QStringLiteral("zoe@example.it")},
        {QStringLiteral("txtTel"), QStringLiteral("075123456")},
        {QStringLiteral("txtCel"), QStringLiteral("3331234567")},
        {QStringLiteral("txtPorto"), QStringLiteral("PA-778899")},
        {QStringLiteral("txtInizioPor"), QStringLiteral("02/02/2024")},
        {QStringLiteral("txtFinePor"), QStringLiteral("02/02/2030")},
        {QStringLiteral("txtArmi"), QStringLiteral("Pistola [cal. 9] € 850")},
        {QStringLiteral("txtNote"), QStringLiteral("Nota lunga che non entra nella sua casella: ") +
                                        QStringLiteral("parola ").repeated(25) + QStringLiteral("FINE")},
    };
}

inline QList<Placed> shooterCardLayout(const Values &values)
{
    struct Field
    {
        qreal top, left, width;
        const char *caption, *field;
    };
    static const Field fields[] = {
        {153, 1, 58, "LUOGO DI NASCITA", "LuogoNasc"},
        {153, 61, 32, "DATA DI NASCITA", "DataNasc"},
        {153, 95, 16, "SESSO", "Sesso"},
        {153, 113, 76, "INDIRIZZO", "Indirizzo"},
        {167, 1, 58, "CITTA'", "Citta"},
        {167, 61, 32, "CAP", "Cap"},
        {167, 95, 45, "NAZIONE", "Nazione"},
        {167, 142, 47, "CODICE FISCALE", "CodFisc"},
        {181, 1, 92, "DATA SCADENZA CERTIFICATO MEDICO", "Studio"},
        {181, 95, 94, "ENTE SPORTIVO DI AFFILIAZIONE", "Ente"},
        {195, 1, 92, "PROFESSIONE", "Professione"},
        {195, 95, 45, "GRUPPO SANGUIGNO", "Gruppo"},
        {195, 142, 47, "CITTADINANZA", "Cittadinanza"},
        {209, 1, 62, "TESSERA N.", "Tessera"},
        {209, 65, 28, "QUOTA: €", "Quota"},
        {209, 95, 45, "DATA RILASCIO", "InizioTes"},
        {209, 142, 47, "DATA SCADENZA", "FineTes"},
        {223, 1, 92, "E-MAIL", "Email"},
        {223, 95, 45, "TEL. CASA", "Tel"},
        {223, 142, 47, "TEL. CELLULARE", "Cel"},
        {237, 1, 92, "PORTO D'ARMI", "Porto"},
        {237, 95, 45, "DATA RILASCIO", "InizioPor"},
        {237, 142, 47, "DATA SCADENZA", "FinePor"},
        {251, 1, 188, "ARMI UTILIZZATE", "Armi"},
        {265, 1, 188, "NOTE", "Note"},
    };
    QList<Placed> placed = {{values.value(QStringLiteral("txtTiratore")), QRectF(2, 2.2, 186, 6), Qt::AlignHCenter}};
    for (const Field &f : fields) {
        placed.append({QString::fromUtf8(f.caption), QRectF(f.left, f.top, f.width, 4.8)});
        const QString name = QStringLiteral("txt") + QLatin1String(f.field);
        QString value = values.value(name);
        if (name == QLatin1String("txtNote")) value = value.section(QLatin1Char(' '), 0, 4); // the part that fits
        placed.append({value, QRectF(f.left, f.top + 5, f.width, 6),
                       name == QLatin1String("txtSesso") ? Qt::AlignHCenter : Qt::AlignLeft});
    }
    return placed;
}

inline Values weaponSample()
{
    return {
        {QStringLiteral("txtArma"), QStringLiteral("Beretta [92] FS Zoë")},
        {QStringLiteral("txtCalibro"), QStringLiteral("9x21 IMI")},
        {QStringLiteral("txtAnno"), QStringLiteral("1998")},
        {QStringLiteral("txtAccessori"), QStringLiteral("Due caricatori, valigetta")},
        {QStringLiteral("txtMatricola"), QStringLiteral("BER-55120Z")},
        {QStringLiteral("txtPeso"), QStringLiteral("0,95")},
        {QStringLiteral("txtComponenti"), QStringLiteral("Canna, carrello, fusto")},
        {QStringLiteral("txtDimensioni"), QStringLiteral("217 x 137 mm")},
        {QStringLiteral("txtMunizioni"), QStringLiteral("Pistola semiautomatica")},
        {QStringLiteral("txtLuogo"), QStringLiteral("Armadio blindato, Città alta")},
        {QStringLiteral("txtProprietario"), QStringLiteral("Zoë Bianchi")},
        {QStringLiteral("txtCodFisc"), QStringLiteral("BNCZOE80C45G478X")},
        {QStringLiteral("txtRecapito"), QStringLiteral("3331234567")},
        {QStringLiteral("txtPrezzo"), QStringLiteral("850,00")},
        {QStringLiteral("txtNote"), QStringLiteral("Nota lunga che non entra nella sua casella: ") +
                                        QStringLiteral("parola ").repeated(25) + QStringLiteral("FINE")},
    };
}

inline QList<Placed> weaponCardLayout(const Values &values, const QString &printedAt)
{
    const auto v = [&](const char *name) { return values.value(QLatin1String(name)); };
    return {
        {v("txtArma"), QRectF(3, 3.2, 184, 6), Qt::AlignHCenter},
        {QStringLiteral("Valore:"), QRectF(68, 132.8, 20.8, 5)},
        {v("txtPrezzo"), QRectF(98, 132.8, 40.8, 5)},
        {QStringLiteral("TIPO ARMA:"), QRectF(1, 145, 74, 4)},
        {QStringLiteral("ANNO:"), QRectF(97, 145, 86, 4)},
        {v("txtMunizioni"), QRectF(2, 151, 89.6, 4)},
        {v("txtAnno"), QRectF(98, 151, 89.6, 4)},
        {QStringLiteral("ACCESSORI:"), QRectF(1, 159, 188, 4)},
        {v("txtAccessori"), QRectF(2, 165, 185.6, 4)},
        {QStringLiteral("MATRICOLA N."), QRectF(1, 173, 74, 4)},
        {QStringLiteral("PESO IN KG:"), QRectF(97, 173, 86, 4)},
        {v("txtMatricola"), QRectF(2, 179, 89.6, 4)},
        {v("txtPeso"), QRectF(98, 179, 89.6, 4)},
        {QStringLiteral("CALIBRO:"), QRectF(1, 187, 74, 4)},
        {QStringLiteral("DIMENSIONI:"), QRectF(97, 187, 86, 4)},
        {v("txtCalibro"), QRectF(2, 193, 89.6, 4)},
        {v("txtDimensioni"), QRectF(98, 193, 89.6, 4)},
        {QStringLiteral("COMPONENTI:"), QRectF(1, 201, 188, 4)},
        {v("txtComponenti"), QRectF(2, 207, 185.6, 4)},
        {QStringLiteral("LUOGO CONSERVAZIONE:"), QRectF(1, 215, 188, 4)},
        {v("txtLuogo"), QRectF(2, 221, 185.6, 4)},
        {QStringLiteral("PROPRIETARIO:"), QRectF(1, 229, 188, 4)},
        {v("txtProprietario"), QRectF(2, 235, 185.6, 4)},
        {QStringLiteral("CODICE FISCALE:"), QRectF(1, 243, 74, 4)},
        {QStringLiteral("TEL. CELLULARE:"), QRectF(97, 243, 86, 4)},
        {v("txtCodFisc"), QRectF(2, 249, 89.6, 4)},
        {v("txtRecapito"), QRectF(98, 249, 89.6, 4)},
        {QStringLiteral("NOTE:"), QRectF(2, 258, 185.8, 4.2), Qt::AlignHCenter},
        {v("txtNote").section(QLatin1Char(' '), 0, 4), QRectF(2, 264, 185.9, 4)},
        {printedAt, QRectF(2, 271, 185.8, 4.2), Qt::AlignHCenter},
    };
}

inline Values registerSample()
{
    Values values = {
        {QStringLiteral("lblAnno"), QStringLiteral(" 2026 ")},
        {QStringLiteral("txtNumScheda"), QStringLiteral("12/2026")},
        {QStringLiteral("txtStand"), QStringLiteral("Stand [A]")},
        {QStringLiteral("txtLinea"), QStringLiteral("Linea 4")},
        {QStringLiteral("txtDataEnt"), QStringLiteral("30/12/2025")},
        {QStringLiteral("txtOraEnt"), QStringLiteral("09:15")},
        {QStringLiteral("txtTiratore"), QStringLiteral("Zoë [DATE] Bianchi")},
        {QStringLiteral("txtCodFisc"), QStringLiteral("BNCZOE80C45G478X")},
        {QStringLiteral("txtCel"), QStringLiteral("3331234567")},
        {QStringLiteral("txtTessera"), QStringLiteral("T-0042")},
        {QStringLiteral("txtFineTes"), QStringLiteral("31/12/2026")},
        {QStringLiteral("txtPorto"), QStringLiteral("PA-778899")},
        {QStringLiteral("txtFinePor"), QStringLiteral("02/02/2030")},
        {QStringLiteral("txtImporto"), QStringLiteral("25,50")},
        {QStringLiteral("txtPagamento"), QStringLiteral("Contanti in €")},
        {QStringLiteral("txtDataUsc"), QStringLiteral("30/12/2025")},
        {QStringLiteral("txtOraUsc"), QStringLiteral("11:40")},
        {QStringLiteral("txtArma01"), QStringLiteral("Beretta 92 FS cal. 9x21")},
        {QStringLiteral("txtColpi01"), QStringLiteral("150")},
        {QStringLiteral("txtArma02"),
         QStringLiteral("Arma lunghissima ") + QStringLiteral("descritta ").repeated(20) + QStringLiteral("FINE")},
        {QStringLiteral("txtColpi02"), QStringLiteral("30")},
    };
    for (int i = 3; i <= 6; ++i) {
        values.insert(QStringLiteral("txtArma0%1").arg(i), QString());
        values.insert(QStringLiteral("txtColpi0%1").arg(i), QStringLiteral("0"));
    }
    return values;
}

// Where the register sheet prints the rounds of the weapon row at `top`.
inline QRectF registerRoundsSlot(qreal top)
{
    return QRectF(158, top, 30, 6);
}

inline QList<Placed> registerSheetLayout(const Values &values)
{
    const auto v = [&](const QString &name) { return values.value(name); };
    QList<Placed> placed = {
        {QStringLiteral("REGISTRO FREQUENZE TIRATORI ANNO ") + v(QStringLiteral("lblAnno")).trimmed(),
         QRectF(1, 1, 188, 8), Qt::AlignHCenter},
        {QStringLiteral("SCHEDA N."), QRectF(1, 12, 58, 4.8), Qt::AlignHCenter},
        {QStringLiteral("STAND DI TIRO:"), QRectF(61, 12, 62, 4.8), Qt::AlignHCenter},
        {QStringLiteral("LINEA DI TIRO"), QRectF(125, 12, 64, 4.8), Qt::AlignHCenter},
        {v(QStringLiteral("txtNumScheda")), QRectF(1, 17, 58, 6), Qt::AlignHCenter},
        {v(QStringLiteral("txtStand")), QRectF(61, 17, 62, 6), Qt::AlignHCenter},
        {v(QStringLiteral("txtLinea")), QRectF(125, 17, 64, 6), Qt::AlignHCenter},
        {QStringLiteral("DISPOSIZIONI"), QRectF(1, 180, 188, 4.8), Qt::AlignHCenter},
        {QStringLiteral("IL DIRETTORE DI TIRO"), QRectF(0, 245, 56, 6), Qt::AlignHCenter},
        {QStringLiteral("IL TIRATORE"), QRectF(134, 245, 56, 6), Qt::AlignHCenter},
        {QStringLiteral("(firma per esteso e leggibile)"), QRectF(0, 263, 56, 4), Qt::AlignHCenter},
        {QStringLiteral("(firma per esteso e leggibile)"), QRectF(134, 263, 56, 4), Qt::AlignHCenter},
    };
    struct Section
    {
        const char *heading;
        qreal top;
        QList<std::pair<const char *, const char *>> rows;
    };
    const Section sections[] = {
        {"INGRESSO", 26, {{"Data:", "txtDataEnt"}, {"Ora:", "txtOraEnt"}}},
        {"TIRATORE",
         46,
         {{"Cognome e nome:", "txtTiratore"},
          {"Codice Fiscale:", "txtCodFisc"},
          {"Tel. cellulare:", "txtCel"},
          {"Tessera n.", "txtTessera"},
          {"Data scadenza:", "txtFineTes"},
          {"Porto d'armi:", "txtPorto"},
          {"Data scadenza:", "txtFinePor"},
          {"Importo: €", "txtImporto"},
          {"Modalità di pagamento:", "txtPagamento"}}},
        {"ARMI IMPIEGATE",
         108,
         {{"Arma 1:", "01"},
          {"Arma 2:", "02"},
          {"Arma 3:", "03"},
          {"Arma 4:", "04"},
          {"Arma 5:", "05"},
          {"Arma 6:", "06"}}},
        {"USCITA", 152, {{"Data:", "txtDataUsc"}, {"Ora:", "txtOraUsc"}}},
    };
    for (const Section &s : sections) {
        placed.append({QLatin1String(s.heading), QRectF(1, s.top, 188, 4.8), Qt::AlignHCenter});
        qreal top = s.top + 5;
        for (const auto &[label, field] : s.rows) {
            placed.append({QString::fromUtf8(label), QRectF(2, top, 38, 6)});
            if (qstrlen(field) == 2) {
                // The weapon, its long text cut before the rounds; the rounds whole at the row's end.
                const QString weapon = v(QStringLiteral("txtArma") + QLatin1String(field));
                placed.append(
                    {weapon.size() > 60 ? weapon.section(QLatin1Char(' '), 0, 3) : weapon, QRectF(44, top, 114, 6)});
                placed.append({QStringLiteral("- N. colpi: ") + v(QStringLiteral("txtColpi") + QLatin1String(field)),
                               registerRoundsSlot(top), Qt::AlignRight});
            } else {
                placed.append({v(QLatin1String(field)), QRectF(44, top, 144, 6)});
            }
            top += 6;
        }
    }
    return placed;
}

} // namespace velmora::test
