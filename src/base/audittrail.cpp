#include "base/audittrail.h"

#include "base/dbsession.h"
#include "base/legacyconvert.h"
#include "base/sqlscript.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlField>

namespace parcelon {
namespace {

// Columns that hold digits, keys, dates or Latin text wherever they appear.
const QSet<QString> &plainColumns()
{
    static const QSet<QString> columns = {QStringLiteral("srno"), QStringLiteral("id"), QStringLiteral("guhasth"),
        QStringLiteral("house_no"), QStringLiteral("labn_owner_srno"), QStringLiteral("balapa_no"),
        QStringLiteral("akkara"), QStringLiteral("rut"), QStringLiteral("parchase"), QStringLiteral("akkara_only"),
        QStringLiteral("chack"), QStringLiteral("chack1"), QStringLiteral("chak"), QStringLiteral("date"),
        QStringLiteral("time"), QStringLiteral("username"), QStringLiteral("land_srno"), QStringLiteral("landsrno"),
        QStringLiteral("landowner_srno"), QStringLiteral("newcus_srno"), QStringLiteral("user_srno"),
        QStringLiteral("land_no"), QStringLiteral("landno"), QStringLiteral("land_no_2"), QStringLiteral("land_a"),
        QStringLiteral("land_r"), QStringLiteral("land_p"), QStringLiteral("land_data"), QStringLiteral("samajika_qty"),
        QStringLiteral("amoun"), QStringLiteral("gsrno"), QStringLiteral("password1"), QStringLiteral("password2"),
        QStringLiteral("back1"), QStringLiteral("back2"), QStringLiteral("auto_aw"), QStringLiteral("auto_time"),
        QStringLiteral("database_path")};
    return columns;
}

QString shown(const QString &table, const QString &column, const QJsonValue &value)
{
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isDouble())
        text = QString::number(value.toInteger());
    if (text.isEmpty() || !auditHoldsLegacyText(table, column))
        return text;
    return legacyToUnicode(text).unicode;
}

} // namespace

QStringList auditTrailSchema(Engine engine)
{
    QFile file(engine == Engine::PostgreSQL ? QStringLiteral(":/schema/postgresql.sql")
                                            : QStringLiteral(":/schema/sqlite.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("The register's schema is missing from the program."), file.fileName());
    const QString script = QString::fromUtf8(file.readAll());
    const qsizetype from = script.indexOf(QLatin1String("\n-- Audit trail"));
    if (from < 0)
        throw DbError(QStringLiteral("The register's schema has no audit trail."), file.fileName());
    return splitSqlScript(script.mid(from + 1));
}

bool auditHoldsLegacyText(const QString &table, const QString &column)
{
    const QString name = column.toLower();
    if (table == QLatin1String("detels")) // the office's details are all typed in PARAS-N
        return name != QLatin1String("srno") && name != QLatin1String("date");
    return !plainColumns().contains(name);
}

std::vector<AuditLine> recordTrail(const QString &table, const QString &key) { return recordTrail(db(), table, key); }

std::vector<AuditLine> recordTrail(DbSession &session, const QString &table, const QString &key)
{
    // The table's columns in their order; the JSON object keeps none.
    QStringList order;
    const QSqlRecord fields = session.database().record(table);
    for (int i = 0; i < fields.count(); ++i)
        order << fields.fieldName(i).toLower();
    Query rows = session.select(QStringLiteral("SELECT srno, changed_at, user_name, workstation, action, changes "
                                               "FROM audit_log WHERE table_name = ? AND record_key = ? "
                                               "ORDER BY srno DESC"),
        {table, key});
    std::vector<AuditLine> lines;
    while (rows.next()) {
        const QJsonObject changes = QJsonDocument::fromJson(rows.value(5).toUtf8()).object();
        QStringList columns;
        for (const QString &column : std::as_const(order))
            if (changes.contains(column))
                columns << column;
        for (auto it = changes.begin(); it != changes.end(); ++it)
            if (!columns.contains(it.key()))
                columns << it.key(); // a column dropped since, or named in another letter case
        for (const QString &column : std::as_const(columns)) {
            const QJsonObject change = changes.value(column).toObject();
            AuditLine line;
            line.entry = rows.value(0).toLongLong();
            line.when = rows.value(1);
            line.user = rows.value(2);
            line.workstation = rows.value(3);
            line.action = rows.value(4);
            line.column = column;
            line.before = shown(table, column, change.value(QLatin1String("old")));
            line.after = shown(table, column, change.value(QLatin1String("new")));
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace parcelon
