#pragma once

#include "records/Record.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::demo {

// The codice fiscale of a person born in Italy, check character included. `belfiore` is the
// four-character code of the comune of birth.
QString codiceFiscale(const QString &surname, const QString &name, const QDate &birth, QChar sex,
                      const QString &belfiore);

// Plausible cards for the three archives, drawn from a fixed seed so that two runs on the same day
// give the same files. Weapons are owned by the shooters made before them and visits are paid by
// them, so the data hang together the way an office's archives do.
class DemoRecords
{
public:
    DemoRecords(quint32 seed, const QDateTime &now);

    Record nextShooter();
    Record nextWeapon();

    // `count` visits of `year` in entry order, numbered from `firstPosition` ("n/year"). Visits
    // of today whose shooter has not left yet have no exit. `write` may return false to stop.
    bool visits(int count, int year, qint64 firstPosition, const std::function<bool(const Record &)> &write);

private:
    struct Person
    {
        QString name, codFisc, cel, porto, finePor, tessera, fineTes;
    };
    Person makePerson(Record *card);
    int anyPerson(); // index into m_people
    QString randomSerial();
    int pick(int size) { return int(m_rng.bounded(size)); }
    template <typename T, size_t N> const T &pickFrom(const T (&items)[N]) { return items[pick(int(N))]; }
    QDate daysFromToday(int from, int to);

    QRandomGenerator m_rng;
    QDateTime m_now;
    QList<Person> m_people;
    struct WeaponUse
    {
        QString line; // as a register card names it
        QString type;
    };
    QList<WeaponUse> m_weapons;                  // every weapon card made
    QHash<int, QList<WeaponUse>> m_ownedWeapons; // the same, by owner
    int m_cardNumber = 0;
};

// A register of `records` visits of 2026 written straight into a new file at `path`, for the
// benchmarks (the same cards every time).
bool writeRegister(const QString &path, int records);

} // namespace velmora::demo
