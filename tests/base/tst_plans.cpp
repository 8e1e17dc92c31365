// The query plans that keep the screens fast at office size (100,000 lands): every look-up of a land or an
// owner is an index search, never a pass over the whole table, on both engines.
//
// The register seeded here is small (thousands of rows, built in one statement per table) but large enough
// for the planners to cost it like a real one. SQLite is checked twice: as the schema leaves a register
// (no planner statistics) and after ANALYZE; PostgreSQL after ANALYZE. Reading a whole view (the land
// report's contains-filters, the successor list) passes over every land by nature; what matters there is
// that each land finds its holder through an index: SQLite's nested loop shows it as it runs, and on
// PostgreSQL, whose hash join is the right plan for reading every row, the nested loop is forced to show
// that the index can serve the join. Likewise, a division's villages must come out of the index in their
// stored order: PostgreSQL may sort ten rows instead, so there sorting is switched off to show the index
// delivers the order.

#include "base/dbsession.h"
#include "base/report.h"
#include "support/fixture.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace parcelon;

namespace {
const int kOwners = 3000;
const int kLands = 4000;

// The land report's list filters: the household one typed (a contains-search), the eight others empty
// (only a value is needed there).
const QString kReportFilterSql = QStringLiteral(
    "balapa_no IS NOT NULL AND aythiye_sbawaya IS NOT NULL AND loan_sbawaya IS NOT NULL AND wewe_name IS NOT NULL "
    "AND kottashaya IS NOT NULL AND id IS NOT NULL AND house_no LIKE ? ESCAPE '!' AND balapa_no1 IS NOT NULL AND "
    "gama IS NOT NULL");

QString reportQuery(const QString &view)
{
    return QStringLiteral("SELECT * FROM %1 WHERE ").arg(view) + kReportFilterSql;
}

const QVariantList kReportFilters = {QStringLiteral("%12%")};

// A household's lands as the owner register lists them (by household number or identity number).
QString householdLands(const QString &where)
{
    return QStringLiteral("SELECT o.id, o.house_no, o.land_owner_name, l.balapa_no1, l.balapa_no, l.loan_sbawaya, "
                          "l.pewarima FROM landowner o JOIN land l ON l.guhasth = o.house_no "
                          "WHERE o.srno = (SELECT MIN(srno) FROM landowner WHERE %1 = ?) ORDER BY l.srno")
        .arg(where);
}

void seed()
{
    const QString numbers
        = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // Households of two; one owner in fifty deactivated; 30 divisions of 10 villages.
    test::exec(numbers.arg(kOwners)
        + QStringLiteral(
            "INSERT INTO landowner (id, house_no, land_owner_name, chak, gamiya, gama) "
            "SELECT CAST(100000000 + i AS VARCHAR(20)) || 'v', CAST((i + 1) / 2 AS VARCHAR(20)), "
            "'owner ' || CAST(i AS VARCHAR(20)), CASE WHEN i % 50 = 0 THEN '0' ELSE '1' END, "
            "CAST(i % 30 + 1 AS VARCHAR(20)) || ' - x', CAST(i % 10 + 1 AS VARCHAR(20)) || ' - y' FROM n"));
    // Each land held by one owner and registered to that owner's household; one in ten no longer in force.
    test::exec(numbers.arg(kLands)
        + QStringLiteral(
            "INSERT INTO land (id, guhasth, labn_owner_srno, balapa_no1, balapa_no, loan_sbawaya, aythiye_sbawaya, "
            "wewe_name, pewarima, chack, kottashaya, gama, akkara_only) "
            "SELECT CAST(100000000 + i % %1 + 1 AS VARCHAR(20)) || 'v', CAST((i % %1 + 2) / 2 AS VARCHAR(20)), "
            "CAST(i % %1 + 1 AS VARCHAR(20)), 'wjirm;% wxlh', CAST(10000 + i AS VARCHAR(20)), '2- uv', "
            "'1- Èukd m;%', 'tank ' || CAST(i % 40 AS VARCHAR(20)), "
            "CASE WHEN i % 10 = 0 THEN 'wl%sh' ELSE 'il%sh' END, CASE WHEN i % 10 = 0 THEN '0' ELSE '1' END, "
            "CAST(i % 30 + 1 AS VARCHAR(20)) || ' - x', CAST(i % 10 + 1 AS VARCHAR(20)) || ' - y', '1.5' FROM n")
              .arg(kOwners));
    test::exec(numbers.arg(kLands)
        + QStringLiteral("INSERT INTO hathara_maym (landsrno, landno1, landno, dakuna, uthuru, batahira, naganahira) "
                         "SELECT CAST(i AS VARCHAR(20)), 'wjirm;% wxlh', CAST(10000 + i AS VARCHAR(20)), 'a', 'b', "
                         "'c', 'd' FROM n"));
    test::exec(numbers.arg(kLands)
        + QStringLiteral("INSERT INTO land_pera (land_srno, balapa_no1, balapa_no, chack) "
                         "SELECT CAST(i AS VARCHAR(20)), 'wjirm;% wxlh', CAST(10000 + i AS VARCHAR(20)), '1' FROM n"));
    test::exec(numbers.arg(1000)
        + QStringLiteral("INSERT INTO pasuhimikam (landowner_srno, newcus_srno, land_srno, land_wargaya, landno) "
                         "SELECT CAST(i * 3 AS VARCHAR(20)), CAST(i * 3 - 1 AS VARCHAR(20)), "
                         "CAST(i * 4 AS VARCHAR(20)), 'wjirm;% wxlh', CAST(10000 + i * 4 AS VARCHAR(20)) FROM n"));
    test::exec(numbers.arg(1000)
        + QStringLiteral("INSERT INTO gamasewa_wasama (srno, gama_wasama, gsrno, gama, username, date, time) "
                         "SELECT (i - 1) / 10 + 1, 'division ' || CAST((i - 1) / 10 + 1 AS VARCHAR(20)), "
                         "CAST((i - 1) % 10 + 1 AS VARCHAR(20)), 'village ' || CAST(i AS VARCHAR(20)), 'Chief', "
                         "'2026/01/05', '09:00:00' FROM n"));
}

// A report layout's query as the report engine runs it: restricted by its selection formula's column.
QString reportRead(const QString &file, const QString &where)
{
    const ReportLayout layout = ReportLayout::load(reportFilePath(file));
    return layout.query + QStringLiteral(" WHERE ") + where
        + (layout.order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + layout.order);
}

QStringList sqlitePlan(const QString &sql, const QVariantList &params)
{
    QStringList lines;
    Query rows = db().select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    while (rows.next())
        lines << rows.value(3);
    return lines;
}

void pgRun(const QString &sql)
{
    QSqlQuery query(db().database());
    QVERIFY2(query.exec(sql), qPrintable(query.lastError().text() + QStringLiteral(": ") + sql));
}

// The plan PostgreSQL makes for the statement as the screens send it: prepared, the values bound.
QStringList pgPlan(const QString &sql, const QVariantList &params, const QStringList &switchedOff)
{
    QString numbered = sql;
    QStringList values;
    for (int i = 1; i <= params.size(); ++i) {
        numbered.replace(numbered.indexOf(QLatin1Char('?')), 1, QStringLiteral("$%1").arg(i));
        values << QLatin1Char('\'') + params.at(i - 1).toString() + QLatin1Char('\'');
    }
    for (const QString &setting : switchedOff)
        pgRun(QStringLiteral("SET %1 = off").arg(setting));
    pgRun(QStringLiteral("PREPARE planned AS ") + numbered);
    QStringList lines;
    {
        QSqlQuery query(db().database());
        const QString explain = QStringLiteral("EXPLAIN EXECUTE planned")
            + (values.isEmpty() ? QString()
                                : QStringLiteral("(") + values.join(QLatin1String(", ")) + QStringLiteral(")"));
        if (!query.exec(explain))
            qWarning("%s: %s", qPrintable(explain), qPrintable(query.lastError().text()));
        while (query.next())
            lines << query.value(0).toString();
    }
    pgRun(QStringLiteral("DEALLOCATE planned"));
    for (const QString &setting : switchedOff)
        pgRun(QStringLiteral("RESET %1").arg(setting));
    return lines;
}

// Why a SQLite plan reaches `names` (a table and the alias the query gives it) other than by an index
// search; empty when it does not. A search on the status flag alone counts as reading the whole table:
// nine rows in ten share one value.
QString sqliteFault(const QStringList &plan, const QStringList &names)
{
    static const QRegularExpression statusOnly(QStringLiteral("\\((chack|chak)=\\?\\)"));
    bool searched = false;
    for (const QString &line : plan) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() < 2 || !names.contains(words.at(1)))
            continue;
        if (words.at(0) == QLatin1String("SCAN"))
            return QStringLiteral("reads all of ") + names.constFirst();
        if (line.contains(QLatin1String("AUTOMATIC")))
            return QStringLiteral("builds a throwaway index on ") + names.constFirst();
        if (statusOnly.match(line).hasMatch())
            return QStringLiteral("walks the status index of ") + names.constFirst();
        searched = searched || words.at(0) == QLatin1String("SEARCH");
    }
    return searched ? QString() : QStringLiteral("shows no search of ") + names.constFirst();
}

// The same for a PostgreSQL plan: every scan of the table is an index scan (or a bitmap scan fed by one)
// whose index condition is more than the status flag; an index scan without a condition walks it whole.
QString pgFault(const QStringList &plan, const QString &table)
{
    const QRegularExpression scan(QStringLiteral("(Seq Scan|Index Only Scan|Index Scan|Bitmap Heap Scan)"
                                                 "(?: Backward)?(?: using \\S+)? on %1( |$)")
                                      .arg(table));
    static const QRegularExpression condition(QStringLiteral("^\\s*(Index|Recheck) Cond: "));
    static const QRegularExpression statusOnly(QStringLiteral("Cond: \\(\\((chack|chak)\\)::text = '[^']*'::text\\)$"));
    const auto depth = [](const QString &line) {
        qsizetype indent = 0;
        while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
            ++indent;
        return indent;
    };
    bool indexed = false;
    for (int i = 0; i < plan.size(); ++i) {
        const QRegularExpressionMatch match = scan.match(plan.at(i));
        if (!match.hasMatch())
            continue;
        if (match.captured(1).endsWith(QLatin1String("Seq Scan")))
            return QStringLiteral("reads all of ") + table;
        // The node's own details and those of the nodes below it (a bitmap scan's index scan).
        bool conditioned = false;
        for (int j = i + 1; j < plan.size() && depth(plan.at(j)) > depth(plan.at(i)); ++j) {
            if (!condition.match(plan.at(j)).hasMatch())
                continue;
            if (statusOnly.match(plan.at(j)).hasMatch())
                return QStringLiteral("walks the status index of ") + table;
            conditioned = true;
        }
        if (!conditioned)
            return QStringLiteral("walks a whole index of ") + table;
        indexed = true;
    }
    return indexed ? QString() : QStringLiteral("shows no index scan of ") + table;
}

bool sorts(const QStringList &plan, bool sqlite)
{
    static const QRegularExpression pgSort(QStringLiteral("(^|->\\s+)(Incremental )?Sort\\s+\\("));
    for (const QString &line : plan) {
        if (sqlite ? line.contains(QLatin1String("TEMP B-TREE FOR ORDER BY")) : pgSort.match(line).hasMatch())
            return true;
    }
    return false;
}
} // namespace

class tst_plans : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::openDatabase();
        seed();
        QCOMPARE(test::count(QStringLiteral("landowner")), kOwners);
        QCOMPARE(test::count(QStringLiteral("land")), kLands);
        QCOMPARE(test::count(QStringLiteral("land1")), kLands - kLands / 10);
        QCOMPARE(test::count(QStringLiteral("gamasewa_wasama"), QStringLiteral("srno = ?"), {QStringLiteral("7")}), 10);
    }
    void cleanupTestCase() { test::destroyDatabase(); }

    // SQLite as the schema leaves a register: no planner statistics, so the plans rest on the indexes alone.
    void plansWithoutStatistics_data()
    {
        if (test::backend() != test::Backend::SQLite)
            QSKIP("PostgreSQL plans are checked with statistics");
        plans_data();
    }
    void plansWithoutStatistics()
    {
        QCOMPARE(test::value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")),
            QStringLiteral("0"));
        checkPlan();
    }

    void plansWithStatistics_data() { plans_data(); }
    void plansWithStatistics()
    {
        if (!m_analyzed) {
            // Run as it stands: PostgreSQL cannot prepare ANALYZE.
            QSqlQuery analyze(db().database());
            QVERIFY2(analyze.exec(QStringLiteral("ANALYZE")), qPrintable(analyze.lastError().text()));
            m_analyzed = true;
        }
        checkPlan();
    }

private:
    bool m_analyzed = false;

    void plans_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        // Tables that must be reached by an index search: "table alias" as the query names them.
        QTest::addColumn<QStringList>("searched");
        QTest::addColumn<bool>("ordered"); // the index delivers the ORDER BY
        QTest::addColumn<bool>("wholeView"); // a read of every row of a view (see above)

        const QString owner = QStringLiteral("100000077v");
        const QStringList bothInJoin = {QStringLiteral("landowner o"), QStringLiteral("land l")};
        const QStringList landowner = {QStringLiteral("landowner")};
        const QStringList land = {QStringLiteral("land")};
        const QStringList holder = {QStringLiteral("landowner o")};
        const QStringList villages = {QStringLiteral("gamasewa_wasama")};

        QTest::newRow("household lands by household number")
            << householdLands(QStringLiteral("house_no")) << QVariantList {QStringLiteral("39")} << bothInJoin << false
            << false;
        QTest::newRow("household lands by identity number")
            << householdLands(QStringLiteral("id")) << QVariantList {owner} << bothInJoin << false << false;
        QTest::newRow("owner by identity number")
            << QStringLiteral("SELECT srno, id, house_no, land_owner_name FROM landowner WHERE id = ? ORDER BY srno")
            << QVariantList {owner} << landowner << false << false;
        QTest::newRow("active owner by identity number") << QStringLiteral("SELECT * FROM landowner1 WHERE id = ?")
                                                         << QVariantList {owner} << landowner << false << false;
        QTest::newRow("owners of a household")
            << QStringLiteral("SELECT srno, id, land_owner_name FROM landowner WHERE house_no = ? ORDER BY srno")
            << QVariantList {QStringLiteral("39")} << landowner << false << false;
        QTest::newRow("owner by number") << QStringLiteral("SELECT id FROM landowner WHERE srno = ?")
                                         << QVariantList {QStringLiteral("77")} << landowner << false << false;
        QTest::newRow("active owners of a village")
            << QStringLiteral("SELECT * FROM landowner1 WHERE gama = ? AND gamiya = ?")
            << QVariantList {QStringLiteral("5 - y"), QStringLiteral("15 - x")} << landowner << false << false;
        QTest::newRow("active land of an owner") << QStringLiteral("SELECT srno FROM land1 WHERE labn_owner_srno = ?")
                                                 << QVariantList {QStringLiteral("77")} << land << false << false;
        QTest::newRow("count of an owner's lands in force")
            << QStringLiteral("SELECT COUNT(*) FROM land1 WHERE labn_owner_srno = ?")
            << QVariantList {QStringLiteral("77")} << land << false << false;
        QTest::newRow("count of a household's lands in force")
            << QStringLiteral("SELECT COUNT(*) FROM land1 WHERE guhasth = ?") << QVariantList {QStringLiteral("39")}
            << land << false << false;
        QTest::newRow("land in force by permit number")
            << QStringLiteral("SELECT * FROM land1 WHERE balapa_no = ?") << QVariantList {QStringLiteral("10077")}
            << land << false << false;
        QTest::newRow("land by permit number") << QStringLiteral("SELECT * FROM land WHERE balapa_no = ?")
                                               << QVariantList {QStringLiteral("10077")} << land << false << false;
        QTest::newRow("boundaries by permit number")
            << QStringLiteral("SELECT * FROM hathara_maym WHERE landno = ?") << QVariantList {QStringLiteral("10077")}
            << QStringList {QStringLiteral("hathara_maym")} << false << false;
        QTest::newRow("boundaries by land number")
            << QStringLiteral("SELECT * FROM hathara_maym WHERE landsrno = ?") << QVariantList {QStringLiteral("77")}
            << QStringList {QStringLiteral("hathara_maym")} << false << false;
        QTest::newRow("history of a land")
            << QStringLiteral("SELECT * FROM land_pera WHERE land_srno = ?") << QVariantList {QStringLiteral("77")}
            << QStringList {QStringLiteral("land_pera")} << false << false;
        QTest::newRow("audit trail of a land, newest first")
            << QStringLiteral("SELECT srno, changed_at, user_name, workstation, action, changes FROM audit_log "
                              "WHERE table_name = ? AND record_key = ? ORDER BY srno DESC")
            << QVariantList {QStringLiteral("land"), QStringLiteral("77")} << QStringList {QStringLiteral("audit_log")}
            << true << false;
        QTest::newRow("successions of a deleted owner")
            << QStringLiteral("SELECT srno FROM pasuhimikam WHERE landowner_srno = ?")
            << QVariantList {QStringLiteral("300")} << QStringList {QStringLiteral("pasuhimikam")} << false << false;
        QTest::newRow("villages of a division by number, in order")
            << QStringLiteral("SELECT gsrno, gama FROM gamasewa_wasama WHERE srno = ? ORDER BY LENGTH(gsrno), gsrno")
            << QVariantList {QStringLiteral("7")} << villages << true << false;
        QTest::newRow("villages of a division by name, in order")
            << QStringLiteral(
                   "SELECT gsrno, gama FROM gamasewa_wasama WHERE gama_wasama = ? ORDER BY LENGTH(gsrno), gsrno")
            << QVariantList {QStringLiteral("division 7")} << villages << true << false;
        const QString landRegisterList
            = QStringLiteral("SELECT o.house_no, l.balapa_no, l.pewarima, l.srno FROM land l LEFT JOIN landowner o "
                             "ON l.labn_owner_srno = CAST(o.srno AS VARCHAR(20))");
        QTest::newRow("land register: a page of all lands, in order")
            << landRegisterList + QStringLiteral(" WHERE l.srno > ? ORDER BY l.srno LIMIT ?")
            << QVariantList {qlonglong(77), 200} << bothInJoin << true << false;
        QTest::newRow("land register: a range of lands, in order")
            << landRegisterList + QStringLiteral(" WHERE l.srno > ? AND l.srno <= ? ORDER BY l.srno")
            << QVariantList {qlonglong(200), qlonglong(25200)} << bothInJoin << true << true;
        QTest::newRow("land register: a household's lands")
            << landRegisterList + QStringLiteral(" WHERE l.guhasth = ? ORDER BY l.srno")
            << QVariantList {QStringLiteral("39")} << bothInJoin << false << false;
        // The land search: owners found by a part of their number, each with its first land; lands found
        // by a part of a kind, each with its owner. Each list comes a page at a time: the first page in
        // key order (LIMIT), the others ranges of the key.
        const QString searchLands
            = QStringLiteral("SELECT l.srno, l.balapa_no1, l.balapa_no, o.id, o.house_no, l.loan_sbawaya, "
                             "l.aythiye_sbawaya FROM land l LEFT JOIN landowner o ON l.labn_owner_srno = CAST(o.srno "
                             "AS VARCHAR(20))");
        const QString searchOwners = QStringLiteral(
            "SELECT l.srno, l.balapa_no1, l.balapa_no, o.id, o.house_no, l.loan_sbawaya, l.aythiye_sbawaya, o.srno "
            "FROM landowner o JOIN land l ON l.labn_owner_srno = CAST(o.srno AS VARCHAR(20)) WHERE o.srno > ? %1 AND "
            "(o.id LIKE ? ESCAPE '!' AND NOT EXISTS (SELECT 1 FROM land f WHERE f.labn_owner_srno = "
            "l.labn_owner_srno AND f.srno < l.srno)) ORDER BY o.srno %2");
        QTest::newRow("land search: owners by part of the identity number, first page")
            << searchOwners.arg(QString(), QStringLiteral("LIMIT 200"))
            << QVariantList {qlonglong(0), QStringLiteral("%00077%")}
            << QStringList {QStringLiteral("land l"), QStringLiteral("land f")} << true << false;
        QTest::newRow("land search: owners by part of the identity number, a range")
            << searchOwners.arg(QStringLiteral("AND o.srno <= ?"), QString())
            << QVariantList {qlonglong(200), qlonglong(25200), QStringLiteral("%00077%")}
            << QStringList {QStringLiteral("land l"), QStringLiteral("land f")} << true << false;
        QTest::newRow("land search: lands by part of the permit kind, first page")
            << searchLands
                + QStringLiteral(" WHERE l.srno > ? AND (l.balapa_no1 LIKE ? ESCAPE '!') ORDER BY l.srno LIMIT 200")
            << QVariantList {qlonglong(0), QStringLiteral("%ysñ%")} << bothInJoin << true << false;
        QTest::newRow("land search: lands by part of the permit kind, a range") << searchLands
                + QStringLiteral(" WHERE l.srno > ? AND l.srno <= ? AND (l.balapa_no1 LIKE ? ESCAPE '!') ORDER BY "
                                 "l.srno") << QVariantList {qlonglong(200), qlonglong(25200), QStringLiteral("%ysñ%")}
                                                                                << bothInJoin << true << true;
        // The owner finder: its four boxes together, a page at a time.
        const QString finder = QStringLiteral(
            "SELECT srno, id, house_no, land_owner_name FROM landowner WHERE srno > ? %1 AND (CAST(srno AS "
            "VARCHAR(20)) LIKE ? ESCAPE '!' AND id LIKE ? ESCAPE '!' AND house_no LIKE ? ESCAPE '!' AND "
            "land_owner_name LIKE ? ESCAPE '!') ORDER BY srno %2");
        const QVariantList finderBoxes {
            QStringLiteral("%%"), QStringLiteral("%857%"), QStringLiteral("%%"), QStringLiteral("%%")};
        QTest::newRow("owner finder: four boxes, first page")
            << finder.arg(QString(), QStringLiteral("LIMIT 200")) << (QVariantList {qlonglong(0)} << finderBoxes)
            << landowner << true << false;
        QTest::newRow("owner finder: four boxes, a range")
            << finder.arg(QStringLiteral("AND srno <= ?"), QString())
            << (QVariantList {qlonglong(200), qlonglong(25200)} << finderBoxes) << landowner << true << false;
        QTest::newRow("land by number") << QStringLiteral("SELECT * FROM land WHERE srno = ?") << QVariantList {77}
                                        << land << false << false;
        QTest::newRow("active owner by number")
            << QStringLiteral("SELECT id, house_no, land_owner_name FROM landowner1 WHERE srno = ?")
            << QVariantList {77} << landowner << false << false;
        QTest::newRow("land report view for one owner")
            << QStringLiteral("SELECT * FROM land_re_1 WHERE labn_owner_srno = ?")
            << QVariantList {QStringLiteral("77")} << bothInJoin << false << false;
        QTest::newRow("land report, in force, by household")
            << reportQuery(QStringLiteral("land_re_1")) << kReportFilters << holder << false << true;
        QTest::newRow("land report, no longer in force, by household")
            << reportQuery(QStringLiteral("land_re_2")) << kReportFilters << holder << false << true;
        QTest::newRow("land report, all lands, by household")
            << reportQuery(QStringLiteral("land_re_0")) << kReportFilters << holder << false << true;
        // The land report screen reads only the columns its list shows, a page at a time: the first page
        // in land order, the others ranges of land numbers.
        const QString reportScreen
            = QStringLiteral("SELECT balapa_no, labn_owner_srno, balapa_no1, id, house_no, aythiye_sbawaya, "
                             "loan_sbawaya, wewe_name, "
                             "kottashaya, pewarima, akkara_only, srno FROM land_re_1 WHERE srno > ? %1 AND (")
            + kReportFilterSql + QStringLiteral(") ORDER BY srno %2");
        QTest::newRow("land report screen, in force, by household, first page")
            << reportScreen.arg(QString(), QStringLiteral("LIMIT 200"))
            << (QVariantList {qlonglong(0)} << kReportFilters) << bothInJoin << true << false;
        QTest::newRow("land report screen, in force, by household, a range")
            << reportScreen.arg(QStringLiteral("AND srno <= ?"), QString())
            << (QVariantList {qlonglong(200), qlonglong(25200)} << kReportFilters) << bothInJoin << true << true;
        // The land owner report, a page at a time: each owner with the lands in force held under its
        // number and those of its household, each counted by an index search; the first page of every
        // active owner, and a range of a village's owners.
        const QString ownerReport = QStringLiteral(
            "SELECT o.srno, o.id, o.house_no, o.land_owner_name, (SELECT COUNT(*) FROM land1 l WHERE "
            "l.labn_owner_srno = CAST(o.srno AS VARCHAR(20))) AS by_owner, CASE WHEN COALESCE(o.house_no, '') = '' "
            "THEN 0 ELSE (SELECT COUNT(*) FROM land1 l WHERE l.guhasth = o.house_no) END AS by_house FROM landowner1 "
            "o WHERE o.srno > ? %1 ORDER BY o.srno %2");
        QTest::newRow("owner report: active owners with both counts, first page")
            << ownerReport.arg(QString(), QStringLiteral("LIMIT 200")) << QVariantList {qlonglong(0)} << bothInJoin
            << true << false;
        QTest::newRow("owner report: a village's owners with both counts, a range")
            << ownerReport.arg(QStringLiteral("AND o.srno <= ? AND (o.gama = ? AND o.gamiya = ?)"), QString())
            << QVariantList {qlonglong(200), qlonglong(25200), QStringLiteral("5 - y"), QStringLiteral("15 - x")}
            << bothInJoin << true << false;
        QTest::newRow("successor list") << QStringLiteral("SELECT * FROM pasuhimika_report") << QVariantList {}
                                        << holder << false << true;
        // The permit report: a land by its permit number and its earlier versions, each with its holder.
        const QStringList history
            = {QStringLiteral("land l"), QStringLiteral("land_pera p"), QStringLiteral("landowner o")};
        QTest::newRow("permit report: a land and its earlier versions with their holders") << QStringLiteral(
            "SELECT 0 AS kind, l.srno AS srno, l.balapa_no1, l.balapa_no, o.srno AS holder, o.id FROM land l "
            "LEFT JOIN landowner o ON l.labn_owner_srno = CAST(o.srno AS VARCHAR(20)) "
            "WHERE l.srno = (SELECT MIN(srno) FROM land WHERE balapa_no = ?) "
            "UNION ALL "
            "SELECT 1 AS kind, p.srno AS srno, p.balapa_no1, p.balapa_no, o.srno AS holder, o.id FROM land l "
            "JOIN land_pera p ON p.land_srno = CAST(l.srno AS VARCHAR(20)) "
            "LEFT JOIN landowner o ON p.labn_owner_srno = CAST(o.srno AS VARCHAR(20)) "
            "WHERE l.srno = (SELECT MIN(srno) FROM land WHERE balapa_no = ?) "
            "ORDER BY kind, srno") << QVariantList {QStringLiteral("10077"), QStringLiteral("10077")}
                                                                                           << history << false << false;
        // The reports that read the register through their selection formula.
        QTest::newRow("report old_land.rpt: a land's permit history")
            << reportRead(QStringLiteral("old_land.rpt"), QStringLiteral("h.balapa_no = ?"))
            << QVariantList {QStringLiteral("10077")} << history << false << false;
        QTest::newRow("report old_land1.rpt: a land never changed")
            << reportRead(QStringLiteral("old_land1.rpt"), QStringLiteral("l.balapa_no = ?"))
            << QVariantList {QStringLiteral("10077")} << bothInJoin << false << false;
        QTest::newRow("report land_all_detels.rpt: one land with its holder and boundaries")
            << reportRead(QStringLiteral("land_all_detels.rpt"), QStringLiteral("l.balapa_no = ?"))
            << QVariantList {QStringLiteral("10077")}
            << QStringList {QStringLiteral("land l"), QStringLiteral("landowner o"), QStringLiteral("hathara_maym b")}
            << false << false;
        QTest::newRow("report land_owner_all.rpt: one owner with every land")
            << reportRead(QStringLiteral("land_owner_all.rpt"), QStringLiteral("o.id = ?")) << QVariantList {owner}
            << bothInJoin << false << false;
        // The successions are few: the report reads them all and finds both holders by index.
        QTest::newRow("successor report screen list") << QStringLiteral(
            "SELECT lno, srno, land_wargaya, landno, id, land_owner_name FROM pasuhimika_report ORDER BY srno")
                                                      << QVariantList {} << holder << false << true;
        QTest::newRow("report pasuhimikam.rpt: a land's successions")
            << reportRead(QStringLiteral("pasuhimikam.rpt"), QStringLiteral("CAST(h.srno AS VARCHAR(20)) = ?"))
            << QVariantList {QStringLiteral("4")}
            << QStringList {QStringLiteral("landowner n"), QStringLiteral("landowner f")} << false << true;
    }

    void checkPlan()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QStringList, searched);
        QFETCH(bool, ordered);
        QFETCH(bool, wholeView);
        const bool sqlite = test::backend() != test::Backend::PostgreSQL;
        QStringList switchedOff;
        if (ordered)
            switchedOff << QStringLiteral("enable_sort");
        if (wholeView)
            switchedOff << QStringLiteral("enable_hashjoin") << QStringLiteral("enable_mergejoin");
        const QStringList plan = sqlite ? sqlitePlan(sql, params) : pgPlan(sql, params, switchedOff);
        QVERIFY2(!plan.isEmpty(), qPrintable(sql));
        const QString shown = QStringLiteral("\n") + plan.join(QLatin1Char('\n'));
        for (const QString &table : searched) {
            const QStringList names = table.split(QLatin1Char(' '));
            const QString fault = sqlite ? sqliteFault(plan, names) : pgFault(plan, names.constFirst());
            QVERIFY2(fault.isEmpty(), qPrintable(fault + shown));
        }
        if (ordered)
            QVERIFY2(
                !sorts(plan, sqlite), qPrintable(QStringLiteral("sorts instead of reading in index order") + shown));
        // The land search's owners come with their first lands in one join: a look-up per joined land (a
        // correlated subquery) made a single key of the clerk's take half a second on PostgreSQL.
        if (!sqlite && QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("land search: owners")))
            QVERIFY2(
                !shown.contains(QLatin1String("SubPlan")), qPrintable(QStringLiteral("a look-up per line") + shown));
    }
};

QTEST_MAIN(tst_plans)
#include "tst_plans.moc"
