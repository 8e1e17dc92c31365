/*
 * Reads the register's audit trail back for display and supplies what that needs: a caption for
 * each traced column, whether a column holds legacy text, and the trail's schema statements taken
 * from the engine's embedded schema script. recordTrail reads one record's audit_log rows newest
 * first and parses each row's JSON of changed columns. It orders those columns by the table's own
 * column order and turns each into an AuditLine. shown formats each old and new value, converting
 * legacy text to Unicode when auditHoldsLegacyText, backed by plainColumns, says the column holds
 * it.
 */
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
    // Built once, on the first call, and looked up with lowercased names; it applies to every
    // table except detels, which auditHoldsLegacyText decides on its own.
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

// A string is taken as it is and a whole number as its digits; a null, a boolean or a missing
// value gives "", so NULL shows as an empty cell.
QString shown(const QString &table, const QString &column, const QJsonValue &value)
{
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isDouble())
        text = QString::number(value.toInteger());
    // Empty text is never converted, and a plain column keeps its digits or Latin text untouched.
    if (text.isEmpty() || !auditHoldsLegacyText(table, column))
        return text;
    return legacyToUnicode(text).unicode;
}

// Captions by table ("*" for a column that means the same in every table that has it).
struct Caption
{
    const char *table;
    const char *column;
    const char *caption;
};
// Column names here are lowercase, and every "*" entry comes before the table entries for the same
// column, which auditColumnCaption relies on.
constexpr Caption kCaptions[] = {
    {"*", "srno", "Number"},
    {"*", "id", "Identity number"},
    {"*", "username", "Entered by"},
    {"*", "date", "Date"},
    {"*", "time", "Time"},
    {"*", "gama", "Village"},
    {"*", "kottashaya", "GN division"},
    {"*", "land_srno", "Land number"},
    {"land", "guhasth", "Household number"},
    {"land", "labn_owner_srno", "Holder's number"},
    {"land", "balapa_no1", "Permit kind"},
    {"land", "balapa_no", "Permit number"},
    {"land", "addre", "Address"},
    {"land", "loan_sbawaya", "Land kind"},
    {"land", "katti", "Lot"},
    {"land", "akkara1", "Extent unit"},
    {"land", "akkara", "Acres or hectares"},
    {"land", "rut", "Roods"},
    {"land", "parchase", "Perches"},
    {"land", "aythiye_sbawaya", "Ownership kind"},
    {"land", "wewe_name", "Tank"},
    {"land", "othe_land", "Part of another land"},
    {"land", "pewarima", "Status"},
    {"land", "chack", "In force"},
    {"land", "land_data", "Permit date"},
    {"land", "akkara_only", "Decimal acres"},
    {"land", "p_name", "Successor"},
    {"land", "p_naya", "Successor's relation"},
    {"land_pera", "guhasth", "Household number"},
    {"land_pera", "labn_owner_srno", "Holder's number"},
    {"land_pera", "balapa_no1", "Permit kind"},
    {"land_pera", "balapa_no", "Permit number"},
    {"land_pera", "addre", "Address"},
    {"land_pera", "loan_sbawaya", "Land kind"},
    {"land_pera", "kattti", "Lot"},
    {"land_pera", "akkara1", "Extent unit"},
    {"land_pera", "akkara", "Acres or hectares"},
    {"land_pera", "rut", "Roods"},
    {"land_pera", "parchase", "Perches"},
    {"land_pera", "aythiye_sbawaya", "Ownership kind"},
    {"land_pera", "akkara_only", "Decimal acres"},
    {"land_pera", "wewe_name", "Tank"},
    {"land_pera", "pewarima", "Status"},
    {"land_pera", "chack", "In force"},
    {"land_pera", "land_data", "Permit date"},
    {"landowner", "house_no", "Household number"},
    {"landowner", "land_owner_name", "Name"},
    {"landowner", "ad1", "Address line 1"},
    {"landowner", "ad2", "Address line 2"},
    {"landowner", "ad3", "Address line 3"},
    {"landowner", "ad4", "Address line 4"},
    {"landowner", "samajika_qty", "Family members"},
    {"landowner", "job", "Occupation"},
    {"landowner", "amoun", "Annual income"},
    {"landowner", "chak", "Active"},
    {"landowner", "gamiya", "GN division"},
    {"hathara_maym", "landsrno", "Land number"},
    {"hathara_maym", "landno1", "Permit kind"},
    {"hathara_maym", "landno", "Permit number"},
    {"hathara_maym", "uthuru", "North"},
    {"hathara_maym", "dakuna", "South"},
    {"hathara_maym", "naganahira", "East"},
    {"hathara_maym", "batahira", "West"},
    {"land_pewarima", "land_no1", "Permit kind"},
    {"land_pewarima", "land_no", "Permit number"},
    {"land_pewarima", "land_behera_wargaya", "Event"},
    {"land_pewarima", "land_hethuwa", "Reason"},
    {"land_pewarima", "land_a", "Acres before"},
    {"land_pewarima", "land_r", "Roods before"},
    {"land_pewarima", "land_p", "Perches before"},
    {"land_pewarima", "land_no_2", "Second land's permit number"},
    {"land_pewarima", "land_no_2_1", "Second land's permit kind"},
    {"pasuhimikam", "landowner_srno", "Former holder's number"},
    {"pasuhimikam", "id", "Former holder's identity number"},
    {"pasuhimikam", "newcus_srno", "Successor's number"},
    {"pasuhimikam", "land_wargaya", "Permit kind"},
    {"pasuhimikam", "landno", "Permit number"},
    {"pasuhimikam", "pasuaythiya", "Successor"},
    {"pasuhimikam", "nadakam", "Successor's relation"},
    {"nadayo", "nathisambandaya", "Relationship"},
    {"gamasewa_wasama", "srno", "Division number"},
    {"gamasewa_wasama", "gama_wasama", "Division name"},
    {"gamasewa_wasama", "gsrno", "Village number"},
    {"user_loging", "username", "Log-in name"},
    {"user_loging", "password1", "Password"},
    {"user_loging", "password2", "Password, again"},
    {"user_loging", "name", "Name"},
    {"user_loging", "chack", "Active"},
    {"awasara", "user_srno", "Account number"},
    {"awasara", "username", "Log-in name"},
    {"detels", "codeno", "Office code"},
    {"detels", "name", "Office name"},
    {"detels", "ad1", "Address line 1"},
    {"detels", "ad2", "Address line 2"},
    {"detels", "ad3", "Address line 3"},
    {"detels", "ad4", "Address line 4"},
    {"detels", "teno", "Telephone"},
    {"detels", "faxno", "Fax"},
    {"detels", "emailno", "E-mail"},
    {"detels", "web", "Web site"},
    {"backup_settind", "back1", "First backup folder"},
    {"backup_settind", "back2", "Second backup folder"},
    {"backup_settind", "auto_aw", "Scheduled backup"},
    {"backup_settind", "auto_time", "Backup time"},
    {"backup_settind", "auto_backku2", "Copy to the second folder"},
    {"backup_settind", "auto_backp_pamanaya", "Backups kept"},
    {"backup_settind", "database_path", "Register folder"},
};

} // namespace

// Only the column is lowercased; the table must match exactly. For example, ("land", "BALAPA_NO")
// finds {"land", "balapa_no"} and gives "Permit number", while ("landowner", "land_srno") matches
// only the "*" entry and gives "Land number".
QString auditColumnCaption(const QString &table, const QString &column)
{
    const QString name = column.toLower();
    const char *common = nullptr;
    for (const Caption &caption : kCaptions) {
        if (name != QLatin1String(caption.column))
            continue;
        if (table == QLatin1String(caption.table))
            return QLatin1String(caption.caption);
        // A "*" entry is only remembered and the loop goes on, so a later table entry still wins:
        // gamasewa_wasama.srno first meets "Number", then returns "Division number".
        if (qstrcmp(caption.table, "*") == 0)
            common = caption.caption;
    }
    // Reached only when no entry matched, so awasara.username keeps "Log-in name". "a3" becomes
    // "Permission a3", but a bare "a" does not.
    if (table == QLatin1String("awasara") && name.size() > 1 && name.startsWith(QLatin1Char('a')))
        return QStringLiteral("Permission ") + name; // a1 .. a11, the permission flags
    // The fallback is the column exactly as passed, not the lowercased name.
    return common ? QLatin1String(common) : column;
}

// Throws DbError when the resource is missing or has no audit trail marker; the statements run
// from the marker to the end of the file.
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
    // The + 1 skips the newline, so the first statement's text begins at the "-- Audit trail"
    // comment line itself.
    return splitSqlScript(script.mid(from + 1));
}

// Every column that is not listed as plain counts as legacy text, so a column added to a table
// later is converted unless it is added to plainColumns.
bool auditHoldsLegacyText(const QString &table, const QString &column)
{
    const QString name = column.toLower();
    if (table == QLatin1String("detels")) // the office's details are all typed in PARAS-N
        return name != QLatin1String("srno") && name != QLatin1String("date");
    return !plainColumns().contains(name);
}

std::vector<AuditLine> recordTrail(const QString &table, const QString &key)
{
    // The table's columns in their order; the JSON object keeps none.
    QStringList order;
    // For a table the database does not know, the record is empty, so every column falls to the
    // second loop below, in the JSON object's own key order.
    const QSqlRecord fields = db().database().record(table);
    for (int i = 0; i < fields.count(); ++i)
        order << fields.fieldName(i).toLower();
    // The key is bound as text and compared with record_key; srno DESC puts the newest trail row
    // first.
    Query rows = db().select(QStringLiteral("SELECT srno, changed_at, user_name, workstation, action, changes "
                                            "FROM audit_log WHERE table_name = ? AND record_key = ? "
                                            "ORDER BY srno DESC"),
        {table, key});
    std::vector<AuditLine> lines;
    while (rows.next()) {
        // Text that is not a JSON object parses to an empty object, so that trail row yields no
        // lines at all.
        const QJsonObject changes = QJsonDocument::fromJson(rows.value(5).toUtf8()).object();
        QStringList columns;
        // The order holds lowercased names, so a key stored in another letter case fails this test
        // and is appended after the table's columns.
        for (const QString &column : std::as_const(order))
            if (changes.contains(column))
                columns << column;
        for (auto it = changes.begin(); it != changes.end(); ++it)
            if (!columns.contains(it.key()))
                columns << it.key(); // a column dropped since, or named in another letter case
        for (const QString &column : std::as_const(columns)) {
            // Each changed column holds an object with "old" and "new"; a side that is missing
            // shows as "".
            const QJsonObject change = changes.value(column).toObject();
            AuditLine line;
            // One trail row gives one line per changed column, each repeating the row's entry,
            // time, clerk, workstation and action.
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
