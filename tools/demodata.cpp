// Fills a program folder with demonstration cards: shooters, weapons and a year of register visits.
// Usage: velmora-demodata <program folder> <shooters> <weapons> <visits> [year]
// Cards are appended, so running it again on the same folder adds more.
#include "DemoRecords.h"
#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <functional>

using namespace velmora;

namespace {
// Appends what `make` gives to an archive of the program folder, card after card as the card
// screens save them. Returns false after reporting a failure.
bool append(const QString &fileName, const RecordLayout &layout, int count,
            const std::function<bool(qint64 firstPosition, const std::function<bool(const Record &)> &write)> &make)
{
    if (count == 0) return true;
    const QString path = ArchivePath(fileName);
    Archive archive(path, layout);
    const auto before = archive.OpenArchive(Archive::ForWriting) ? archive.RecordCount() : std::nullopt;
    bool ok = before.has_value();
    if (ok) {
        qint64 position = *before;
        ok = make(*before + 1, [&](const Record &r) { return archive.WriteRecord(++position, r); });
    }
    const auto after = archive.RecordCount();
    ok = archive.CloseArchive() && ok;
    if (!ok) {
        std::fprintf(stderr, "impossibile scrivere %s\n", qPrintable(QDir::toNativeSeparators(path)));
        return false;
    }
    std::printf("%s: %d schede aggiunte, %lld in tutto\n", qPrintable(fileName), count, static_cast<long long>(*after));
    return true;
}

bool readCount(const QString &text, int *count)
{
    bool ok = false;
    *count = text.toInt(&ok);
    return ok && *count >= 0;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int shooters = 0, weapons = 0, visits = 0;
    int year = Clock::today().year();
    const auto registerFile = registerFileName(args.size() == 6 ? args.at(5) : QString::number(year));
    if (args.size() < 5 || args.size() > 6 || !readCount(args.at(2), &shooters) || !readCount(args.at(3), &weapons) ||
        !readCount(args.at(4), &visits) || !registerFile || (args.size() == 6 && !readCount(args.at(5), &year))) {
        std::fprintf(stderr, "uso: velmora-demodata <cartella del programma> <tiratori> <armi> <visite> [anno]\n");
        return 2;
    }
    if (!QDir().mkpath(args.at(1))) {
        std::fprintf(stderr, "impossibile creare la cartella %s\n", qPrintable(args.at(1)));
        return 1;
    }
    setProgramFolder(args.at(1));

    demo::DemoRecords demo(20260101u, QDateTime(Clock::today(), Clock::now()));
    const auto each = [](int count, const std::function<Record()> &next) {
        return [count, next](qint64, const std::function<bool(const Record &)> &write) {
            for (int i = 0; i < count; ++i)
                if (!write(next())) return false;
            return true;
        };
    };
    const bool ok =
        append(kShooterArchive, shooterLayout(), shooters, each(shooters, [&] { return demo.nextShooter(); })) &&
        append(kWeaponArchive, weaponLayout(), weapons, each(weapons, [&] { return demo.nextWeapon(); })) &&
        append(*registerFile, accessLayout(), visits,
               [&](qint64 first, const std::function<bool(const Record &)> &write) {
                   return demo.visits(visits, year, first, write);
               });
    return ok ? 0 : 1;
}
