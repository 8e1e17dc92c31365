// The audit trail's cost: a land's change as the change mode saves it (every column, in one locked
// change), with its trail row written by the triggers against the same change with the land's triggers
// off, in one process on the same register; and the history screen of a land with 1,000 trail rows,
// opened and painted.

#include "compare.h"
#include "timing.h"

#include "base/audittrail.h"
#include "base/dbsession.h"
#include "reports/frmhistory.h"
#include "ui/listview.h"

#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QTextStream>

#include <memory>

namespace parcelon::bench {
namespace {
QTextStream out(stdout);
constexpr int kChanges = 200;
constexpr int kTrailRows = 1000;
constexpr double kAuditRatio = 1.5;
constexpr double kHistoryMs = 100;

// A land from the middle of the register.
QString middleLand() { return db().scalar(QStringLiteral("SELECT MAX(srno) / 2 FROM land")); }

// The change mode's save: every column of the land written again, some of them changed.
void saveLand(const QString &land, int run)
{
    db().lockedChange([&] {
        db().execute(
            QStringLiteral("UPDATE land SET addre = ?, katti = ?, akkara = ?, rut = ?, parchase = ?, "
                           "akkara_only = ?, wewe_name = ?, othe_land = ?, land_data = ?, p_name = ?, "
                           "p_naya = ?, kottashaya = kottashaya, gama = gama, username = ?, date = ?, time = ? "
                           "WHERE srno = ?"),
            {QStringLiteral("wdrjk %1").arg(run), QString::number(run % 7), QString::number(run % 5 + 1),
                QString::number(run % 4), QString::number(run % 40), QStringLiteral("%1.25").arg(run % 5 + 1),
                QStringLiteral("jej"), QStringLiteral("ke;"), QStringLiteral("2026/01/02"), QStringLiteral("mshd"),
                QStringLiteral("mq;d"), QStringLiteral("Chief"), QStringLiteral("2026/12/12"),
                QStringLiteral("10:00:%1").arg(run % 60, 2, 10, QLatin1Char('0')), land.toLongLong()});
    });
}

double timeSaves(const QString &land, int &run)
{
    return medianMs(
               [&] {
                   for (int i = 0; i < 10; ++i)
                       saveLand(land, run++);
               },
               kChanges / 10)
        / 10;
}

// The land's triggers off (and on SQLite the clerk's name, which only the trail reads): the change alone.
void traceLands(bool on)
{
    const Engine engine = db().dialect().engine;
    if (engine == Engine::PostgreSQL) {
        db().executeUnprepared(on ? QStringLiteral("ALTER TABLE land ENABLE TRIGGER audit_land")
                                  : QStringLiteral("ALTER TABLE land DISABLE TRIGGER audit_land"));
    } else if (on) {
        db().transaction([] {
            for (const QString &statement : auditTrailSchema(Engine::SQLite))
                db().executeUnprepared(statement);
        });
    } else {
        for (const char *action : {"insert", "update", "delete"})
            db().executeUnprepared(QStringLiteral("DROP TRIGGER audit_land_%1").arg(QLatin1String(action)));
    }
    db().setAuditIdentity(on ? QStringLiteral("Chief") : QString(), QSysInfo::machineHostName());
}
} // namespace

void auditTrail()
{
    out << Qt::endl << "Audit trail" << Qt::endl;
    const QString land = middleLand();
    int run = 0;
    traceLands(true);
    saveLand(land, run++); // warm
    const double traced = timeSaves(land, run);
    traceLands(false);
    saveLand(land, run++);
    const double alone = timeSaves(land, run);
    traceLands(true);
    const double traced2 = timeSaves(land, run);
    const double withTrail = std::min(traced, traced2);
    const double r = ratio(withTrail, alone);
    out << QStringLiteral("  land change, saved as the change mode saves it: %1 ms with its trail row, %2 ms alone: "
                          "%3x (bound %4x)")
               .arg(withTrail, 0, 'f', 2)
               .arg(alone, 0, 'f', 2)
               .arg(r, 0, 'f', 2)
               .arg(kAuditRatio)
        << Qt::endl;
    if (r > kAuditRatio)
        over(QStringLiteral("land change with its trail row %1x").arg(r, 0, 'f', 2));

    // A land changed 1,000 times: its history screen, made, filled and painted.
    const QString busy = db().scalar(QStringLiteral("SELECT MAX(srno) / 3 FROM land"));
    const int have = db().scalar(QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE table_name = 'land' AND "
                                                "record_key = ?"),
                             {busy})
                         .toInt();
    for (int i = have; i < kTrailRows; ++i)
        saveLand(busy, i);
    const qsizetype trailRows = db().scalar(QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE table_name = 'land' "
                                                           "AND record_key = ?"),
                                        {busy})
                                    .toLongLong();
    const qsizetype allRows = db().scalar(QStringLiteral("SELECT COUNT(*) FROM audit_log")).toLongLong();
    std::unique_ptr<frmhistory> screen;
    const Felt felt = medianFelt(
        [&] {
            screen = std::make_unique<frmhistory>();
            screen->labtable->setText(QStringLiteral("land"));
            screen->labkey->setText(busy);
            screen->cmdload->click();
            screen->show();
            return screen->lvhistory;
        },
        5);
    out << QStringLiteral("  history of a land with %1 trail rows (%2 in the trail): %3 lines, first screenful %4 ms, "
                          "whole %5 ms, stall %6 ms (bound %7 ms)")
               .arg(trailRows)
               .arg(allRows)
               .arg(screen->lvhistory->count())
               .arg(felt.first, 0, 'f', 1)
               .arg(felt.whole, 0, 'f', 1)
               .arg(felt.stall, 0, 'f', 1)
               .arg(kHistoryMs)
        << Qt::endl;
    if (felt.whole > kHistoryMs)
        over(QStringLiteral("history of a land with %1 trail rows %2 ms").arg(trailRows).arg(felt.whole, 0, 'f', 1));
    screen.reset();
}

} // namespace parcelon::bench
