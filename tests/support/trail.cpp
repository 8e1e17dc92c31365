/*
 * Reads the audit_log table back for tests. trailMark takes the current highest srno, and
 * trailSince returns every later row in srno order, with each row's changes JSON parsed into a
 * TrailRow. before and after turn one side of a column's change into comparable text. brief and
 * briefs reduce rows to "table key action" strings, so a whole trail can be compared as one list.
 */
#include "support/trail.h"

#include "base/dbsession.h"

#include <QJsonDocument>
#include <QStringList>

namespace parcelon::test {
namespace {

// A column missing from changes gives an empty object, so it reads "<absent>" just like a missing
// side.
QString side(const QJsonObject &changes, const QString &column, const char *which)
{
    const QJsonObject change = changes.value(column).toObject();
    if (!change.contains(QLatin1String(which)))
        return QStringLiteral("<absent>");
    const QJsonValue value = change.value(QLatin1String(which));
    if (value.isNull())
        return QStringLiteral("<null>");
    // JSON keeps numbers as doubles, so a whole number such as 2 is printed from its integer value
    // as "2", not "2.0".
    if (value.isDouble())
        return QString::number(value.toInteger());
    return value.toString();
}

} // namespace

QStringList TrailRow::columns() const
{
    QStringList names = changes.keys();
    names.sort();
    return names;
}

QString TrailRow::before(const QString &column) const { return side(changes, column, "old"); }
QString TrailRow::after(const QString &column) const { return side(changes, column, "new"); }
QString TrailRow::brief() const { return table + QLatin1Char(' ') + key + QLatin1Char(' ') + action; }

// MAX over an empty trail is NULL, which toLongLong turns into 0, so trailSince(0) then returns
// every row whose srno is above 0.
qlonglong trailMark() { return db().scalar(QStringLiteral("SELECT MAX(srno) FROM audit_log")).toLongLong(); }

std::vector<TrailRow> trailSince(qlonglong mark)
{
    std::vector<TrailRow> rows;
    Query query = db().select(QStringLiteral("SELECT srno, user_name, workstation, table_name, record_key, action, "
                                             "changes FROM audit_log WHERE srno > ? ORDER BY srno"),
        {mark});
    while (query.next()) {
        TrailRow row;
        row.srno = query.value(0).toLongLong();
        row.user = query.value(1);
        row.workstation = query.value(2);
        row.table = query.value(3);
        row.key = query.value(4);
        row.action = query.value(5);
        // Text that is not a JSON object parses to an empty object, so columns() is empty and
        // before() and after() say "<absent>".
        row.changes = QJsonDocument::fromJson(query.value(6).toUtf8()).object();
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList briefs(const std::vector<TrailRow> &rows)
{
    QStringList list;
    for (const TrailRow &row : rows)
        list << row.brief();
    return list;
}

} // namespace parcelon::test
