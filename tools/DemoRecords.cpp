#include "DemoRecords.h"

#include "records/Dates.h"

#include <QFile>

#include <algorithm>

namespace velmora::demo {
namespace {

struct Town
{
    const char *name;
    const char *cap;
    const char *belfiore;
    const char *prefix; // telephone area code
};

const Town kTowns[] = {
    {"Roma", "00185", "H501", "06"},     {"Milano", "20121", "F205", "02"},   {"Torino", "10121", "L219", "011"},
    {"Napoli", "80133", "F839", "081"},  {"Bologna", "40121", "A944", "051"}, {"Firenze", "50122", "D612", "055"},
    {"Genova", "16121", "D969", "010"},  {"Palermo", "90133", "G273", "091"}, {"Bari", "70121", "A662", "080"},
    {"Verona", "37121", "L781", "045"},  {"Padova", "35121", "G224", "049"},  {"Brescia", "25121", "B157", "030"},
    {"Bergamo", "24121", "A794", "035"}, {"Perugia", "06121", "G478", "075"}, {"Ancona", "60121", "A271", "071"},
    {"Trieste", "34121", "L424", "040"}, {"Venezia", "30121", "L736", "041"}, {"Cagliari", "09124", "B354", "070"},
};

const char *const kSurnames[] = {
    "Rossi",     "Russo",    "Ferrari",   "Esposito", "Bianchi",    "Romano",     "Colombo", "Ricci",    "Marino",
    "Greco",     "Bruno",    "Gallo",     "Conti",    "De Luca",    "Mancini",    "Costa",   "Giordano", "Rizzo",
    "Lombardi",  "Moretti",  "Barbieri",  "Fontana",  "Santoro",    "Mariani",    "Rinaldi", "Caruso",   "Ferrara",
    "Galli",     "Martini",  "Leone",     "Longo",    "Gentile",    "Martinelli", "Vitale",  "Serra",    "Coppola",
    "De Santis", "D'Angelo", "Marchetti", "Parisi",   "Villa",      "Ferraro",    "Fabbri",  "Marini",   "Grasso",
    "Valentini", "Messina",  "Sala",      "Gatti",    "Pellegrini", "Palumbo",    "Sanna",   "Farina",   "Monti",
};
const char *const kMaleNames[] = {
    "Marco",      "Giuseppe", "Giovanni", "Antonio",  "Francesco", "Mario",   "Luigi",    "Andrea",
    "Alessandro", "Luca",     "Stefano",  "Paolo",    "Roberto",   "Davide",  "Matteo",   "Simone",
    "Federico",   "Lorenzo",  "Riccardo", "Fabio",    "Massimo",   "Claudio", "Gianluca", "Emanuele",
    "Nicola",     "Daniele",  "Sergio",   "Vincenzo", "Salvatore", "Pietro",  "Niccolò",
};
const char *const kFemaleNames[] = {
    "Maria",  "Anna",    "Giulia",   "Francesca", "Chiara",  "Sara",    "Laura", "Valentina", "Elena",
    "Silvia", "Martina", "Federica", "Paola",     "Roberta", "Giorgia", "Elisa", "Cristina",  "Simona",
};
const char *const kStreets[] = {
    "Via Roma",
    "Via Garibaldi",
    "Corso Italia",
    "Via Mazzini",
    "Via Cavour",
    "Via Dante Alighieri",
    "Viale dei Mille",
    "Via XX Settembre",
    "Via Verdi",
    "Via Manzoni",
    "Corso Vittorio Emanuele II",
    "Via Marconi",
    "Piazza della Repubblica",
    "Via Leopardi",
    "Via San Francesco",
};
const char *const kProfessions[] = {
    "Impiegato",  "Commerciante",    "Libero professionista",
    "Insegnante", "Medico",          "Avvocato",
    "Ingegnere",  "Artigiano",       "Pensionato",
    "Geometra",   "Guardia giurata", "Agricoltore",
};
const char *const kBloodGroups[] = {"0 Rh+", "0 Rh-", "A Rh+", "A Rh-", "B Rh+", "AB Rh+"};
const char *const kBodies[] = {"UITS", "FITAV", "FIDASC", "FITDS"};
const char *const kLicences[] = {"Uso sportivo", "Uso caccia", "Uso tiro a volo", "Difesa personale"};
const char *const kMobilePrefixes[] = {"320", "328", "333", "335", "338", "340", "347", "349", "366", "380", "392"};
const char *const kMailDomains[] = {"libero.it", "gmail.com", "alice.it", "virgilio.it", "tiscali.it", "outlook.it"};
const char *const kShooterNotes[] = {"Socio fondatore", "Istruttore di tiro", "Preferisce la linea 3",
                                     "Certificato medico in rinnovo", "Partecipa alle gare regionali"};

struct Model
{
    const char *type; // `Munizioni` holds the kind of weapon
    const char *name;
    const char *calibre;
    const char *weight;
    const char *size;
    int lowestPrice, highestPrice;
};

const Model kModels[] = {
    {"Pistola", "Beretta 92FS", "9x21", "0,95", "217 x 137 x 38 mm", 550, 900},
    {"Pistola", "Glock 17", "9x21", "0,71", "202 x 139 x 32 mm", 500, 750},
    {"Pistola", "CZ 75", "9x21", "1,00", "206 x 138 x 35 mm", 450, 700},
    {"Pistola", "Tanfoglio Stock II", "9x21", "1,09", "220 x 145 x 38 mm", 700, 1100},
    {"Pistola", "Sig Sauer P226", "9x21", "0,96", "196 x 140 x 38 mm", 800, 1200},
    {"Pistola", "Pardini SP", ".22 LR", "1,10", "290 x 150 x 50 mm", 1200, 1700},
    {"Revolver", "Smith & Wesson 686", ".357 Magnum", "1,16", "244 x 150 x 38 mm", 750, 1100},
    {"Revolver", "Ruger GP100", ".357 Magnum", "1,13", "241 x 140 x 38 mm", 650, 950},
    {"Carabina", "Sako 85", ".308 Win", "3,40", "1080 x 170 x 75 mm", 1500, 2500},
    {"Carabina", "Tikka T3x", ".308 Win", "3,10", "1090 x 160 x 70 mm", 800, 1300},
    {"Carabina", "Anschutz 1907", ".22 LR", "5,00", "1120 x 200 x 80 mm", 2000, 3200},
    {"Carabina", "CZ 457", ".22 LR", "2,80", "1000 x 160 x 65 mm", 450, 700},
    {"Fucile", "Benelli M4", "12", "3,82", "1010 x 170 x 60 mm", 1400, 2000},
    {"Fucile", "Beretta 692", "12", "3,60", "1180 x 160 x 60 mm", 2500, 3800},
    {"Fucile", "Browning B525", "12", "3,40", "1150 x 160 x 60 mm", 1700, 2600},
    {"Fucile", "Perazzi MX8", "12", "3,70", "1200 x 160 x 60 mm", 6000, 12000},
};
const char *const kAccessories[] = {"",
                                    "Valigetta rigida, due caricatori",
                                    "Ottica 3-12x50, bipiede",
                                    "Fondina in cuoio",
                                    "Kit di pulizia",
                                    "Strozzatori intercambiabili",
                                    "Mire regolabili, impugnatura anatomica"};
const char *const kPlaces[] = {"Armadio blindato dell'abitazione", "Cassaforte dell'abitazione",
                               "Armeria del poligono"};
const char *const kWeaponNotes[] = {"", "", "Revisionata nel 2024", "Acquistata usata", "Scatto alleggerito"};
// The stands where each kind of weapon is fired.
QString standFor(const QString &type, bool second)
{
    if (type == QLatin1String("Carabina"))
        return second ? QStringLiteral("Carabina 100 m") : QStringLiteral("Carabina 50 m");
    if (type == QLatin1String("Fucile")) return second ? QStringLiteral("Skeet") : QStringLiteral("Fossa olimpica");
    return second ? QStringLiteral("Pistola 50 m") : QStringLiteral("Pistola 25 m");
}

QString str(const char *text)
{
    return QString::fromUtf8(text);
}

// The letters A-Z of a name, accents dropped, for the codice fiscale and e-mail addresses.
QString plainLetters(const QString &text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D).toUpper())
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) out += c;
    return out;
}

bool isVowel(QChar c)
{
    return QStringLiteral("AEIOU").contains(c);
}

QString nameCode(const QString &text, bool isFirstName)
{
    QString consonants, vowels;
    for (QChar c : plainLetters(text))
        (isVowel(c) ? vowels : consonants) += c;
    if (isFirstName && consonants.size() >= 4) return QString(consonants.at(0)) + consonants.at(2) + consonants.at(3);
    return (consonants + vowels + QStringLiteral("XXX")).left(3);
}

int checkValue(QChar c, bool oddPosition)
{
    // Odd positions: the published table, indexed by digit or letter (0 and A, 1 and B... share it).
    static const int odd[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    const int index = c.isDigit() ? c.digitValue() : c.unicode() - 'A';
    return oddPosition ? odd[index] : index;
}

// As the register's import writes a weapon: make and model, calibre, serial number.
QString weaponLine(const Model &m, const QString &serial)
{
    return QStringLiteral("%1 cal. %2 matr. %3").arg(str(m.name), str(m.calibre), serial);
}

QString amount(int cents)
{
    return QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString codiceFiscale(const QString &surname, const QString &name, const QDate &birth, QChar sex,
                      const QString &belfiore)
{
    static const char months[] = "ABCDEHLMPRST";
    const int day = birth.day() + (sex == QLatin1Char('F') ? 40 : 0);
    QString code = nameCode(surname, false) + nameCode(name, true) +
                   QStringLiteral("%1").arg(birth.year() % 100, 2, 10, QLatin1Char('0')) +
                   QLatin1Char(months[birth.month() - 1]) + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')) +
                   belfiore;
    int sum = 0;
    for (int i = 0; i < 15; ++i)
        sum += checkValue(code.at(i), i % 2 == 0); // positions count from 1: index 0 is odd
    return code + QLatin1Char(char('A' + sum % 26));
}

DemoRecords::DemoRecords(quint32 seed, const QDateTime &now) : m_rng(seed), m_now(now) {}

QDate DemoRecords::daysFromToday(int from, int to)
{
    return m_now.date().addDays(from + pick(to - from + 1));
}

DemoRecords::Person DemoRecords::makePerson(Record *card)
{
    const bool female = pick(5) == 0;
    const QString surname = str(pickFrom(kSurnames));
    const QString first = str(female ? pickFrom(kFemaleNames) : pickFrom(kMaleNames));
    const QDate birth = QDate(1950, 1, 1).addDays(pick(365 * 55));
    const Town &born = pickFrom(kTowns);
    const Town &home = pick(3) == 0 ? born : pickFrom(kTowns);

    Person p;
    p.name = surname + QLatin1Char(' ') + first;
    p.codFisc = codiceFiscale(surname, first, birth, female ? QLatin1Char('F') : QLatin1Char('M'),
                              QLatin1String(born.belfiore));
    p.cel = QStringLiteral("%1 %2")
                .arg(QLatin1String(pickFrom(kMobilePrefixes)))
                .arg(pick(10000000), 7, 10, QLatin1Char('0'));
    const QDate cardIssued = daysFromToday(-540, 0); // a third of the cards have expired
    p.tessera = QStringLiteral("%1/%2").arg(++m_cardNumber).arg(cardIssued.year());
    p.fineTes = formatDate(cardIssued.addYears(1).addDays(-1));
    QDate licenceIssued;
    if (pick(4) != 0) {
        const QString kind = str(pickFrom(kLicences));
        licenceIssued = daysFromToday(-6 * 365, -30);
        p.porto = QStringLiteral("%1 n. %2").arg(kind).arg(100000 + pick(900000));
        p.finePor = formatDate(licenceIssued.addYears(kind == QLatin1String("Difesa personale") ? 1 : 5));
    }
    if (!card) return p;

    Record &r = *card;
    r.setText(u"Tiratore", p.name);
    r.setText(u"Sesso", female ? QStringLiteral("F") : QStringLiteral("M"));
    r.setText(u"DataNasc", formatDate(birth));
    r.setText(u"Cittadinanza", QStringLiteral("Italiana"));
    r.setText(u"LuogoNasc", str(born.name));
    r.setText(u"Indirizzo", QStringLiteral("%1 %2").arg(str(pickFrom(kStreets))).arg(1 + pick(180)));
    r.setText(u"Citta", str(home.name));
    r.setText(u"Cap", str(home.cap));
    r.setText(u"Nazione", QStringLiteral("Italia"));
    r.setText(u"CodFisc", p.codFisc);
    r.setText(u"Gruppo", str(pickFrom(kBloodGroups)));
    r.setText(u"Professione", str(pickFrom(kProfessions)));
    r.setText(u"Studio", formatDate(daysFromToday(-200, 330)));
    r.setText(u"Ente", str(pickFrom(kBodies)));
    if (pick(5) != 0)
        r.setText(u"Email", QStringLiteral("%1.%2%3@%4")
                                .arg(plainLetters(first).toLower(), plainLetters(surname).toLower(),
                                     pick(3) == 0 ? QString::number(birth.year() % 100) : QString(),
                                     str(pickFrom(kMailDomains))));
    if (pick(3) != 0)
        r.setText(u"Tel", QStringLiteral("%1 %2").arg(str(home.prefix)).arg(pick(10000000), 7, 10, QLatin1Char('0')));
    r.setText(u"Cel", p.cel);
    r.setText(u"Tessera", p.tessera);
    r.setText(u"Quota", pick(4) == 0 ? QStringLiteral("80,00") : QStringLiteral("50,00"));
    r.setText(u"InizioTes", formatDate(cardIssued));
    r.setText(u"FineTes", p.fineTes);
    const Model &usual = pickFrom(kModels), &other = pickFrom(kModels);
    r.setText(u"Armi", &usual == &other ? str(usual.name) : str(usual.name) + QStringLiteral(", ") + str(other.name));
    r.setText(u"Porto", p.porto);
    if (licenceIssued.isValid()) r.setText(u"InizioPor", formatDate(licenceIssued));
    r.setText(u"FinePor", p.finePor);
    if (pick(4) == 0) r.setText(u"Note", str(pickFrom(kShooterNotes)));
    return p;
}

int DemoRecords::anyPerson()
{
    // Visits and weapons need people even when no shooter card is made in this run.
    if (m_people.isEmpty())
        for (int i = 0; i < 40; ++i)
            m_people.append(makePerson(nullptr));
    return pick(int(m_people.size()));
}

QString DemoRecords::randomSerial()
{
    QString serial;
    for (int i = 0; i < 2; ++i)
        serial += QChar(u'A' + pick(26));
    return serial + QStringLiteral("%1").arg(pick(1000000), 6, 10, QLatin1Char('0'));
}

Record DemoRecords::nextShooter()
{
    Record card(shooterLayout());
    m_people.append(makePerson(&card));
    return card;
}

Record DemoRecords::nextWeapon()
{
    const int ownerIndex = anyPerson();
    const Person &owner = m_people.at(ownerIndex);
    const Model &m = pickFrom(kModels);
    const QString serial = randomSerial();
    Record r(weaponLayout());
    r.setText(u"Arma", str(m.name));
    r.setText(u"Accessori", str(pickFrom(kAccessories)));
    r.setText(u"Calibro", str(m.calibre));
    r.setText(u"Anno", QString::number(1985 + pick(40)));
    r.setText(u"Matricola", serial);
    r.setText(u"Peso", str(m.weight));
    r.setText(u"Componenti", QStringLiteral("Arma completa di caricatore e manuale"));
    r.setText(u"Dimensioni", str(m.size));
    r.setText(u"Munizioni", str(m.type));
    r.setText(u"Luogo", str(pickFrom(kPlaces)));
    r.setText(u"Proprietario", owner.name);
    r.setText(u"CodFisc", owner.codFisc);
    r.setText(u"Recapito", owner.cel);
    r.setText(u"Note", str(pickFrom(kWeaponNotes)));
    r.setText(u"Prezzo", amount(100 * (m.lowestPrice + 10 * pick((m.highestPrice - m.lowestPrice) / 10 + 1))));
    r.setText(u"Segnala", pick(7) == 0 ? kYes : kNo);
    m_weapons.append({weaponLine(m, serial), str(m.type)});
    m_ownedWeapons[ownerIndex].append(m_weapons.last());
    return r;
}

bool DemoRecords::visits(int count, int year, qint64 firstPosition, const std::function<bool(const Record &)> &write)
{
    const QDate first(year, 1, 1);
    const QDate today = m_now.date();
    const QDate last = today.year() == year ? today : QDate(year, 12, 31);
    const int nowMinute = m_now.time().hour() * 60 + m_now.time().minute();
    constexpr int opening = 9 * 60, closing = 19 * 60;

    // Entry moments first, so that the cards follow each other as they were filled in.
    QList<QDateTime> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QDate day = first.addDays(pick(int(first.daysTo(last)) + 1));
        const int latest = day == today ? qMin(closing, nowMinute) : closing;
        const int earliest = qMin(opening, latest);
        const int minute = earliest + pick(latest - earliest + 1);
        entries.append(QDateTime(day, QTime(minute / 60, minute % 60)));
    }
    std::sort(entries.begin(), entries.end());

    Record r(accessLayout());
    for (int i = 0; i < count; ++i) {
        const QDateTime &in = entries.at(i);
        const int who = anyPerson();
        const Person &p = m_people.at(who);
        r.setText(u"DataEnt", formatDate(in.date()));
        r.setText(u"OraEnt", formatTime(in.time()));
        r.setText(u"NumScheda", QStringLiteral("%1/%2").arg(firstPosition + i).arg(year));
        r.setText(u"Linea", QString::number(1 + pick(12)));
        r.setText(u"Tiratore", p.name);
        r.setText(u"Cel", p.cel);
        r.setText(u"CodFisc", p.codFisc);
        r.setText(u"Porto", p.porto);
        r.setText(u"FinePor", p.finePor);
        r.setText(u"Tessera", p.tessera);
        r.setText(u"FineTes", p.fineTes);

        // Own weapons first, then others of the card file or of the range.
        QList<WeaponUse> used = m_ownedWeapons.value(who).mid(0, 3);
        const int wanted = qMax(int(used.size()), 1 + pick(3));
        while (used.size() < wanted) {
            WeaponUse use;
            if (!m_weapons.isEmpty() && pick(2)) {
                use = m_weapons.at(pick(int(m_weapons.size())));
            } else {
                const Model &m = pickFrom(kModels);
                use = {weaponLine(m, randomSerial()), str(m.type)};
            }
            if (std::none_of(used.cbegin(), used.cend(), [&](const WeaponUse &u) { return u.line == use.line; }))
                used.append(use);
        }
        r.setText(u"Stand", standFor(used.first().type, pick(2)));
        int rounds = 0;
        for (int w = 0; w < 6; ++w) {
            const int fired = w < used.size() ? 25 * (1 + pick(8)) : 0;
            rounds += fired;
            r.setText(QStringLiteral("Arma%1").arg(w + 1, 2, 10, QLatin1Char('0')),
                      w < used.size() ? used.at(w).line : QString());
            r.setText(QStringLiteral("Colpi%1").arg(w + 1, 2, 10, QLatin1Char('0')), QString::number(fired));
        }

        const int stay = 60 + pick(181);
        const int outMinute = in.time().hour() * 60 + in.time().minute() + stay;
        const bool inside = in.date() == today && outMinute > nowMinute;
        const bool paid = !inside && pick(10) != 0;
        const int due = 1000 + 500 * int(used.size()) + rounds * 10;
        r.setText(u"DataUsc", inside ? QString() : formatDate(in.date()));
        const int out = qMin(outMinute, 23 * 60 + 59);
        r.setText(u"OraUsc", inside ? QString() : formatTime(QTime(out / 60, out % 60)));
        r.setText(u"Importo", inside ? QStringLiteral("0,00") : amount(due));
        r.setText(u"Pagamento", paid ? (pick(3) ? QStringLiteral("Contanti") : QStringLiteral("Bancomat")) : QString());
        r.setText(u"Pagato", paid ? kYes : kNo);
        if (!write(r)) return false;
    }
    return true;
}

bool writeRegister(const QString &path, int records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The same cards velmora-demodata appends, written in one stream: card-by-card saves flush
    // each record and would take minutes here.
    DemoRecords demo(20260101u, QDateTime(QDate(2026, 12, 31), QTime(20, 0)));
    for (int i = 0; i < 500; ++i)
        demo.nextShooter();
    for (int i = 0; i < 800; ++i)
        demo.nextWeapon();
    QByteArray buffer;
    const bool ok = demo.visits(records, 2026, 1, [&](const Record &r) {
        buffer += r.bytes();
        if (buffer.size() < (8 << 20)) return true;
        const bool written = file.write(buffer) == buffer.size();
        buffer.clear();
        return written;
    });
    return ok && file.write(buffer) == buffer.size() && file.flush();
}

} // namespace velmora::demo
