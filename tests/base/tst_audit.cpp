// The register's audit trail on every backend: each traced table's triggers write one row per changed
// row, in the change's own transaction, naming the clerk the application set or "outside" for any other
// client; the trail itself cannot be changed; a record's trail reads back newest first, in Unicode.

#include "base/audittrail.h"
#include "base/dbsession.h"
#include "base/legacyconvert.h"
#include "support/fixture.h"
#include "support/records.h"
#include "support/trail.h"
#include "support/workstation.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace parcelon;

namespace {

// The identity that init gives the test's own session. Every trail row it writes must carry these
// two values.
const QString kClerk = QStringLiteral("Nimal");
const QString kDesk = QStringLiteral("desk-2");

// Some expectations differ on PostgreSQL: how an outside client is named, and whether
// audit_session can be counted.
bool postgres() { return test::backend() == test::Backend::PostgreSQL; }

// The tables whose rows the trail follows.
const QStringList kTraced = {QStringLiteral("landowner"), QStringLiteral("land"), QStringLiteral("hathara_maym"),
    QStringLiteral("land_pera"), QStringLiteral("land_pewarima"), QStringLiteral("pasuhimikam"),
    QStringLiteral("nadayo"), QStringLiteral("gamasewa_wasama"), QStringLiteral("user_loging"),
    QStringLiteral("awasara"), QStringLiteral("detels"), QStringLiteral("backup_settind")};

// The table's column names as the driver reports them, lowered so they compare directly with the
// column names in trail rows.
QStringList columnsOf(const QString &table)
{
    QStringList names;
    const QSqlRecord record = db().database().record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i).toLower();
    return names;
}

} // namespace

class tst_audit : public QObject
{
    Q_OBJECT
private slots:
    // The identity is set right after opening, so every change in a test is made as Nimal at
    // desk-2.
    void init()
    {
        test::openDatabase();
        db().setAuditIdentity(kClerk, kDesk);
    }
    // The register is destroyed after each test, so trail marks and counts never carry over
    // between tests.
    void cleanup() { test::destroyDatabase(); }

    // Every column of every traced table is followed: a column added to a table but not to its SQLite
    // triggers (tools/audit-triggers.py) fails here.
    void everyColumnOfEveryTableIsTraced_data()
    {
        QTest::addColumn<QString>("table");
        for (const QString &table : kTraced)
            QTest::newRow(qPrintable(table)) << table;
    }
    // Inserts every column as "a", then updates all of them to "b'ï" to test quoting and a
    // non-ASCII letter. It follows with an update that changes nothing and then a delete. Exactly
    // three rows must result: insert, update and delete.
    void everyColumnOfEveryTableIsTraced()
    {
        QFETCH(QString, table);
        QStringList columns = columnsOf(table);
        // srno is left out of the written columns because the table numbers it itself. It is added
        // back where the insert and delete rows list it.
        columns.removeAll(QStringLiteral("srno"));
        columns.sort();
        QVERIFY(!columns.isEmpty());
        const bool keyed = table != QLatin1String("gamasewa_wasama"); // its srno is the division's number
        QStringList names;
        QVariantList first;
        QVariantList second;
        QStringList sets;
        for (const QString &column : std::as_const(columns)) {
            names << column;
            first << QStringLiteral("a");
            second << QStringLiteral("b'ï");
            sets << column + QStringLiteral(" = ?");
        }
        // One ? per written column; for gamasewa_wasama, srno gets its own ? below.
        QStringList marks(columns.size(), QStringLiteral("?"));
        if (!keyed) {
            names << QStringLiteral("srno");
            marks << QStringLiteral("?");
            first << 7;
        }
        const qlonglong mark = test::trailMark();
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
        // A keyed table yields the srno returned by insert. Otherwise the comma expression runs
        // the insert and then yields the 7 that was written explicitly.
        const QString key = keyed ? QString::number(db().insert(table, insert, first))
                                  : (db().execute(insert, first), QStringLiteral("7"));
        db().execute(QStringLiteral("UPDATE %1 SET %2 WHERE srno = ?").arg(table, sets.join(QLatin1String(", "))),
            second << key.toInt());
        // Setting a column to its own value leaves the row unchanged, so it must leave no trail
        // row.
        db().execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE srno = ?").arg(table, columns.first()), {key.toInt()});
        db().execute(QStringLiteral("DELETE FROM %1 WHERE srno = ?").arg(table), {key.toInt()});

        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        // The update that changed nothing left no row.
        QCOMPARE(test::briefs(rows),
            (QStringList {table + QLatin1Char(' ') + key + QStringLiteral(" insert"),
                table + QLatin1Char(' ') + key + QStringLiteral(" update"),
                table + QLatin1Char(' ') + key + QStringLiteral(" delete")}));
        for (const test::TrailRow &row : rows) {
            QCOMPARE(row.user, kClerk);
            QCOMPARE(row.workstation, kDesk);
        }
        QStringList withKey = columns;
        withKey << QStringLiteral("srno");
        withKey.sort();
        // Insert and delete rows name every column including srno. The update names only what
        // changed, which is every column except srno.
        QCOMPARE(rows[0].columns(), withKey);
        QCOMPARE(rows[1].columns(), columns);
        QCOMPARE(rows[2].columns(), withKey);
        // In user_loging, the password columns show "(hidden)" on both sides of every row, in
        // place of their values.
        const bool hidden = table == QLatin1String("user_loging");
        for (const QString &column : std::as_const(columns)) {
            const bool password = hidden && column.startsWith(QLatin1String("password"));
            QCOMPARE(rows[0].after(column), password ? QStringLiteral("(hidden)") : QStringLiteral("a"));
            QCOMPARE(rows[0].before(column), QStringLiteral("<absent>"));
            QCOMPARE(rows[1].before(column), password ? QStringLiteral("(hidden)") : QStringLiteral("a"));
            QCOMPARE(rows[1].after(column), password ? QStringLiteral("(hidden)") : QStringLiteral("b'ï"));
            QCOMPARE(rows[2].before(column), password ? QStringLiteral("(hidden)") : QStringLiteral("b'ï"));
        }
    }

    // Only the columns a change touched, with NULL as null and apart from empty text.
    void anUpdateNamesWhatItChanged()
    {
        const QString land = test::addLand({.balapa_no = QStringLiteral("10"), .akkara = QStringLiteral("1")});
        const qlonglong mark = test::trailMark();
        // Sets akkara from 1 to 2 and katti from empty text to NULL, and writes balapa_no with the
        // value it already had. So only akkara and katti appear in the first row.
        db().execute(QStringLiteral("UPDATE land SET akkara = ?, katti = NULL, balapa_no = '10' WHERE srno = ?"),
            {QStringLiteral("2"), land.toInt()});
        db().execute(QStringLiteral("UPDATE land SET katti = ? WHERE srno = ?"), {QStringLiteral("7"), land.toInt()});
        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows),
            (QStringList {QStringLiteral("land %1 update").arg(land), QStringLiteral("land %1 update").arg(land)}));
        QCOMPARE(rows[0].columns(), (QStringList {QStringLiteral("akkara"), QStringLiteral("katti")}));
        QCOMPARE(rows[0].before(QStringLiteral("akkara")), QStringLiteral("1"));
        QCOMPARE(rows[0].after(QStringLiteral("akkara")), QStringLiteral("2"));
        QCOMPARE(rows[0].before(QStringLiteral("katti")), QString()); // empty text is not NULL
        QCOMPARE(rows[0].after(QStringLiteral("katti")), QStringLiteral("<null>"));
        QCOMPARE(rows[1].before(QStringLiteral("katti")), QStringLiteral("<null>"));
        QCOMPARE(rows[1].after(QStringLiteral("katti")), QStringLiteral("7"));
    }

    // A change undone leaves no trail; one kept always has its rows, all of them or none.
    void theTrailIsPartOfTheChange()
    {
        const QString owner = test::addOwner();
        const qlonglong mark = test::trailMark();
        // The third statement fails, so transaction throws DbError. The update, the insert and
        // their trail rows must all be undone together.
        try {
            db().transaction([&] {
                db().execute(
                    QStringLiteral("UPDATE landowner SET land_owner_name = 'x' WHERE srno = ?"), {owner.toInt()});
                db().execute(QStringLiteral("INSERT INTO nadayo (nathisambandaya) VALUES ('mq;d')"));
                db().execute(QStringLiteral("INSERT INTO no_such_table (x) VALUES (1)")); // the injected failure
            });
            QFAIL("the change went through");
        } catch (const DbError &) {
        }
        QCOMPARE(test::trailSince(mark).size(), size_t(0));
        QCOMPARE(test::value(QStringLiteral("SELECT land_owner_name FROM landowner WHERE srno = ?"), {owner.toInt()}),
            QStringLiteral("mshd"));
        // The same two changes, committed this time, give exactly two trail rows in statement
        // order.
        db().lockedChange([&] {
            db().execute(QStringLiteral("UPDATE landowner SET land_owner_name = 'x' WHERE srno = ?"), {owner.toInt()});
            db().execute(QStringLiteral("INSERT INTO nadayo (nathisambandaya) VALUES ('mq;d')"));
        });
        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].brief(), QStringLiteral("landowner %1 update").arg(owner));
        QCOMPARE(rows[1].table, QStringLiteral("nadayo"));
        // The clerk's name was only in the change: nobody reads it afterwards.
        if (!postgres())
            QCOMPARE(test::count(QStringLiteral("audit_session")), 0);
    }

    // Nobody changes or deletes the trail, the application included.
    void theTrailIsKeptAsWritten_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("update") << QStringLiteral("UPDATE audit_log SET user_name = 'someone else'");
        QTest::newRow("delete one") << QStringLiteral(
            "DELETE FROM audit_log WHERE srno = (SELECT MIN(srno) FROM audit_log)");
        QTest::newRow("delete all") << QStringLiteral("DELETE FROM audit_log");
    }
    void theTrailIsKeptAsWritten()
    {
        QFETCH(QString, statement);
        test::addOwner();
        // Counted after addOwner, so the trail is known to be non-empty before each statement is
        // tried.
        const int before = test::count(QStringLiteral("audit_log"));
        QVERIFY(before > 0);
        const QString first = test::value(QStringLiteral("SELECT user_name FROM audit_log ORDER BY srno"));
        // Each statement must be refused with DbError, leaving the count and the oldest row's user
        // exactly as before.
        QVERIFY_THROWS_EXCEPTION(DbError, db().execute(statement));
        QCOMPARE(test::count(QStringLiteral("audit_log")), before);
        QCOMPARE(test::value(QStringLiteral("SELECT user_name FROM audit_log ORDER BY srno")), first);
        // The session goes on working.
        test::addOwner();
        // The refusal does not break the session: the next owner adds exactly one trail row.
        QCOMPARE(test::count(QStringLiteral("audit_log")), before + 1);
    }

    // Another client through the data source (an office suite, isql) is recorded as from outside, even
    // while the application's clerk is named on its own connection.
    void anOutsideClientIsRecordedAsOutside()
    {
        const QString land = test::addLand({.balapa_no = QStringLiteral("5")});
        const qlonglong mark = test::trailMark();
        {
            // Opened through the ODBC data source "land" in a scope of its own. That way the query
            // and the connection are gone before removeDatabase is called.
            QSqlDatabase outside = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("outside"));
            outside.setDatabaseName(QStringLiteral("land"));
            QVERIFY2(outside.open(), qPrintable(outside.lastError().text()));
            QSqlQuery query(outside);
            QVERIFY2(query.exec(QStringLiteral("UPDATE land SET balapa_no = '6' WHERE srno = %1").arg(land.toInt())),
                qPrintable(query.lastError().text()));
            query.finish();
            outside.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outside"));
        db().execute(QStringLiteral("UPDATE land SET balapa_no = '7' WHERE srno = ?"), {land.toInt()});
        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(rows.size(), size_t(2));
        // On PostgreSQL an outside row reads "outside (…)" with a workstation filled in. On the
        // other backends it reads plain "outside".
        if (postgres()) {
            QVERIFY2(rows[0].user.startsWith(QLatin1String("outside (")) && rows[0].user.endsWith(QLatin1Char(')')),
                qPrintable(rows[0].user));
            QVERIFY(!rows[0].workstation.isEmpty());
        } else {
            QCOMPARE(rows[0].user, QStringLiteral("outside"));
        }
        QCOMPARE(rows[0].before(QStringLiteral("balapa_no")), QStringLiteral("5"));
        QCOMPARE(rows[0].after(QStringLiteral("balapa_no")), QStringLiteral("6"));
        // Straight after the outside change, the test's own session is still recorded under its
        // own clerk and desk.
        QCOMPARE(rows[1].user, kClerk);
        QCOMPARE(rows[1].workstation, kDesk);
    }

    // Two workstations at once: each change names its own clerk.
    void eachWorkstationNamesItsOwnClerk()
    {
        const QString land = test::addLand({});
        const qlonglong mark = test::trailMark();
        QString error;
        // The lambda runs on another session with its own identity, and join waits for it to
        // finish. Any failure text lands in error, which must stay empty.
        test::otherWorkstation(error, [&](DbSession &other) {
            other.setAuditIdentity(QStringLiteral("Kamal"), QStringLiteral("desk-9"));
            other.execute(QStringLiteral("UPDATE land SET katti = 'k' WHERE srno = ?"), {land.toInt()});
        }).join();
        QCOMPARE(error, QString());
        // Made after the join, so the rows come in the order Kamal then Nimal.
        db().execute(QStringLiteral("UPDATE land SET katti = 'n' WHERE srno = ?"), {land.toInt()});
        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].user + QLatin1Char('@') + rows[0].workstation, QStringLiteral("Kamal@desk-9"));
        QCOMPARE(rows[1].user + QLatin1Char('@') + rows[1].workstation, kClerk + QLatin1Char('@') + kDesk);
    }

    // What the history calls a column: the table's own caption, the common one, or the name itself.
    void columnCaptions_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("caption");
        // Cases: a caption for this table only, the same column name in another table, a caption
        // common to every table, a name matched in its stored letter case, a permission flag, and
        // the fallback to the column name itself.
        QTest::newRow("land's permit number") << "land"
                                              << "balapa_no"
                                              << "Permit number";
        QTest::newRow("a boundary") << "hathara_maym"
                                    << "naganahira"
                                    << "East";
        QTest::newRow("the same name in another table") << "pasuhimikam"
                                                        << "id"
                                                        << "Former holder's identity number";
        QTest::newRow("common to every table") << "landowner"
                                               << "srno"
                                               << "Number";
        QTest::newRow("in its stored letter case") << "backup_settind"
                                                   << "Auto_backku2"
                                                   << "Copy to the second folder";
        QTest::newRow("a permission flag") << "awasara"
                                           << "a10"
                                           << "Permission a10";
        QTest::newRow("without a caption") << "land"
                                           << "chack1"
                                           << "chack1";
    }
    void columnCaptions()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, caption);
        QCOMPARE(auditColumnCaption(table, column), caption);
    }

    // A record's history: newest change first, the columns in the table's order, legacy text in Unicode
    // Sinhala, numbers and identity numbers as they are; other records' rows left out.
    void aRecordsHistoryReadsBack()
    {
        const QString legacy = QStringLiteral("mshd");
        const QString owner = test::addOwner({.land_owner_name = legacy});
        // A second owner with a different id, whose trail rows must not show up in the first
        // owner's history.
        test::addOwner({.id = QStringLiteral("222222222v")});
        // One update changing two columns gives two history lines, one for each column.
        db().execute(QStringLiteral("UPDATE landowner SET land_owner_name = ?, id = ? WHERE srno = ?"),
            {QStringLiteral("ksu,a"), QStringLiteral("199012345678"), owner.toInt()});
        const std::vector<AuditLine> lines = recordTrail(QStringLiteral("landowner"), owner);
        QVERIFY(lines.size() > 2);
        QCOMPARE(lines[0].action, QStringLiteral("update"));
        QCOMPARE(lines[0].user, kClerk);
        QCOMPARE(lines[0].workstation, kDesk);
        // id comes before land_owner_name because that is the table's column order, not the order
        // used in the UPDATE.
        QCOMPARE(lines[0].column, QStringLiteral("id"));
        QCOMPARE(lines[0].before, QStringLiteral("111111111v"));
        QCOMPARE(lines[0].after, QStringLiteral("199012345678"));
        QCOMPARE(lines[1].column, QStringLiteral("land_owner_name"));
        // Both sides are compared with legacyToUnicode's conversion of the stored legacy text.
        QCOMPARE(lines[1].before, legacyToUnicode(legacy).unicode);
        QCOMPARE(lines[1].after, legacyToUnicode(QStringLiteral("ksu,a")).unicode);
        // The first character must fall in the Unicode Sinhala block, U+0D80 to U+0DFF.
        QVERIFY(lines[1].after.front().unicode() >= 0x0D80 && lines[1].after.front().unicode() <= 0x0DFF);
        // Then the insert, every column it wrote, in the table's order.
        QStringList inserted;
        // Every line after the update belongs to the insert, which has no before value.
        for (size_t i = 2; i < lines.size(); ++i) {
            QCOMPARE(lines[i].action, QStringLiteral("insert"));
            QCOMPARE(lines[i].before, QString());
            inserted << lines[i].column;
        }
        QCOMPARE(inserted.first(), QStringLiteral("srno"));
        QCOMPARE(inserted.mid(1, 3),
            (QStringList {QStringLiteral("id"), QStringLiteral("house_no"), QStringLiteral("land_owner_name")}));
        // A record number with no trail rows gives an empty history.
        QVERIFY(recordTrail(QStringLiteral("landowner"), QStringLiteral("999")).empty());
    }
};

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_audit)
#include "tst_audit.moc"
