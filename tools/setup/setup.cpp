/*
 * Creates a new register in an open, empty database: the engine's schema from the program's
 * resources, a Chief account and an all-users account, one blank office-details row, and
 * optionally a small demonstration set of divisions, villages, owners, lands and boundaries.
 * buildRegister wraps all of this in one transaction and rolls it back on any exception before
 * rethrowing. Every statement goes through run(), which throws std::runtime_error carrying the
 * driver's message and the SQL text. A row that refers to one just written takes that row's number
 * from lastSrno, the table's highest srno, so the inserts must follow one another on this
 * connection. generatePassword is independent of the database and returns a random
 * twelve-character password.
 */
#include "setup.h"

#include "base/passwords.h"
#include "base/sqlscript.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVariantList>

#include <stdexcept>

namespace parcelon::setup {
namespace {
// With no values, the statement runs unprepared. Otherwise it is prepared and the values are bound
// positionally in list order, so their count must match the "?" marks. Every failure throws with
// the SQL appended.
void run(QSqlDatabase database, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(database);
    // PostgreSQL prepares only queries and changes of rows: the schema's statements run as they are.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            throw std::runtime_error((query.lastError().text() + QStringLiteral(": ") + sql).toStdString());
        return;
    }
    if (!query.prepare(sql))
        throw std::runtime_error((query.lastError().text() + QStringLiteral(": ") + sql).toStdString());
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw std::runtime_error((query.lastError().text() + QStringLiteral(": ") + sql).toStdString());
}

// Returns the highest srno as text, and throws if the query fails. This holds the newest row's
// number only while srno grows with each insert and nothing else writes to the table in between.
QString lastSrno(QSqlDatabase database, const QString &table)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT MAX(srno) FROM ") + table) || !query.next())
        throw std::runtime_error(query.lastError().text().toStdString());
    return query.value(0).toString();
}

// Writes the login row, with both password columns set to the hash of the same password, and then
// the rights row linked to it by the login's new srno. The rights insert has 13 placeholders:
// srno, name and a1 to a11. Exactly eleven flags are therefore needed, or exec fails and throws.
void addAccount(QSqlDatabase database, const QString &name, const QString &password, const QStringList &flags)
{
    run(database,
        QStringLiteral(
            "INSERT INTO user_loging (username, password1, password2, name, chack) VALUES (?, ?, ?, ?, '1')"),
        {name, hashPassword(password), hashPassword(password), name});
    QVariantList values {lastSrno(database, QStringLiteral("user_loging")), name};
    for (const QString &flag : flags)
        values << flag;
    run(database,
        QStringLiteral("INSERT INTO awasara (user_srno, username, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values);
}
} // namespace

// Each statement goes through run() without values, so it executes unprepared. The first failing
// statement throws and stops the rest.
void createSchema(QSqlDatabase database, const QString &engine)
{
    QFile file(QStringLiteral(":/schema/%1.sql").arg(engine));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema not found");
    for (const QString &statement : splitSqlScript(QString::fromUtf8(file.readAll())))
        run(database, statement);
}

void buildRegister(QSqlDatabase database, const QString &engine, const QString &chiefPassword, bool demo)
{
    // Both engines change their schema inside a transaction: a register is made whole or not at all, so
    // a failed run leaves nothing that the next run would refuse as "a register already".
    if (!database.transaction())
        throw std::runtime_error(database.lastError().text().toStdString());
    // Any exception, from run(), lastSrno or the commit, reaches the catch. It rolls back and
    // rethrows the same exception to the caller.
    try {
        createSchema(database, engine);
        // The first accounts (and the demonstration rows) are the set-up's own in the audit trail, not a
        // change from outside; the name is the transaction's alone.
        const QString host = QSysInfo::machineHostName();
        const bool sqlite = engine == QLatin1String("sqlite");
        // On SQLite, the set-up's name and the host go into audit_session and are deleted before
        // the commit. On PostgreSQL, set_config with true as its third argument makes both
        // settings local to the transaction, so they end when it ends.
        if (sqlite)
            run(database, QStringLiteral("INSERT INTO audit_session (user_name, workstation) VALUES (?, ?)"),
                {QStringLiteral("parcelon-setup"), host});
        else
            run(database,
                QStringLiteral("SELECT set_config('parcelon.user', 'parcelon-setup', true), "
                               "set_config('parcelon.workstation', ?, true)"),
                {host});
        seedAccounts(database, chiefPassword);
        if (demo)
            seedDemo(database);
        // The delete happens inside the transaction, so no session row is left once it commits.
        if (sqlite)
            run(database, QStringLiteral("DELETE FROM audit_session"));
        // SQLite keeps planner statistics only when asked.
        if (engine == QLatin1String("sqlite"))
            run(database, QStringLiteral("ANALYZE"));
        // A failed commit is thrown into the catch below, which rolls back.
        if (!database.commit())
            throw std::runtime_error(database.lastError().text().toStdString());
    } catch (...) {
        database.rollback();
        throw;
    }
}

// Adds the two accounts in order, Chief first, and then the single blank details row. seedDemo
// later fills in that row.
void seedAccounts(QSqlDatabase database, const QString &chiefPassword)
{
    // Chief may do everything: level 4 on the two register flags, 3 ("all") on the others.
    QStringList chief(2, QStringLiteral("4 - ish¨ wjir"));
    // This loop adds nine entries after the first two, so Chief gets the eleven flags that
    // addAccount's a1 to a11 need.
    while (chief.size() < 11)
        chief << QStringLiteral("3 - ish¨ wjir");
    addAccount(database, QStringLiteral("Chief"), chiefPassword, chief);
    addAccount(database, QStringLiteral("All User"), QString(QLatin1String("")),
        QStringList(11, QStringLiteral("2 - ne,su muKhs")));
    run(database,
        QStringLiteral("INSERT INTO detels (codeno, name, ad1, ad2, ad3, ad4, teno, faxno, emailno, web, date) "
                       "VALUES ('', '', '', '', '', '', '', '', '', '', '')"));
}

// Draws twelve characters, each from this 55-symbol alphabet. bounded(alphabet.size()) keeps every
// index inside it.
QString generatePassword()
{
    // No look-alike characters: the password is read off a terminal once and typed.
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString password;
    for (int i = 0; i < 12; ++i)
        password += alphabet.at(int(QRandomGenerator::system()->bounded(alphabet.size())));
    return password;
}

} // namespace parcelon::setup

namespace parcelon::setup {
namespace {
// Points at string literals. An empty id marks an owner with no identity number, who is never
// given lands.
struct DemoOwner
{
    const char *id;
    const char *name;
    const char *address;
};
} // namespace

// Runs inside buildRegister's transaction, after seedAccounts, whose details row it updates.
void seedDemo(QSqlDatabase database)
{
    // Names and places in legacy text, as a clerk would have typed them in PARAS-N.
    const QString user = QStringLiteral("Chief");
    const QString date = QStringLiteral("2026/01/05");
    const QString time = QStringLiteral("09:30:00");
    // With no WHERE, the update changes every row of detels, which here is only the row
    // seedAccounts inserted.
    run(database, QStringLiteral("UPDATE detels SET codeno = ?, name = ?, ad1 = ?, teno = ?"),
        {QStringLiteral("NCP/07"), QStringLiteral("m%dfoaYSh f,alï ld¾hd,h - uyje,"), QStringLiteral("uyje,"),
            QStringLiteral("025-2222222")});

    struct Division
    {
        const char *name;
        std::vector<const char *> villages;
    };
    const std::vector<Division> divisions = {
        {"wkqrdOmqr", {"uyje,", "r;akmqr", "ud;f,a"}},
        {"fmdf,dkakrej", {"fld;auf,a", "uykqjr"}},
    };
    // Each entry pairs the "number - name" forms of a division and a village, as the landowner and
    // land rows store them. For example, the first division's second village gives "1 - " plus the
    // division and "2 - " plus the village.
    std::vector<std::pair<QString, QString>> places; // division entry, village entry
    int divisionNo = 0;
    for (const Division &division : divisions) {
        ++divisionNo;
        // Villages are numbered within their division: 1 to 3 under division 1, then 1 to 2 under
        // division 2.
        int villageNo = 0;
        for (const char *village : division.villages) {
            ++villageNo;
            run(database,
                QStringLiteral("INSERT INTO gamasewa_wasama (srno, gama_wasama, gsrno, gama, username, date, time) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {QString::number(divisionNo), QString::fromUtf8(division.name), QString::number(villageNo),
                    QString::fromUtf8(village), user, date, time});
            places.emplace_back(QStringLiteral("%1 - %2").arg(divisionNo).arg(QString::fromUtf8(division.name)),
                QStringLiteral("%1 - %2").arg(villageNo).arg(QString::fromUtf8(village)));
        }
    }

    // Each inner list is one household. Its size is stored as samajika_qty for every member, for
    // example 3 for the first household.
    const std::vector<std::vector<DemoOwner>> households = {
        {{"671234567v", "tÉ' tï' rKisxy", "uyje,"}, {"702345678v", "ksu,d rKisxy", "uyje,"},
            {"", "iqks,a rKisxy", "uyje,"}},
        {{"583456789v", "ví' lreKdr;ak", "r;akmqr"}, {"614567890x", "tia' fmfrard", "r;akmqr"}},
        {{"795678901v", "iqks,a ch;s,l", "fld;auf,a"}},
    };
    const QStringList boundaries
        = {QStringLiteral("mdr"), QStringLiteral("we,"), QStringLiteral("ysia bvu"), QStringLiteral("uy jej")};
    // Both counters are incremented before use, so the first household is house 101 and the first
    // permit is 1001.
    int house = 100;
    int permit = 1000;
    size_t place = 0;
    for (const auto &household : households) {
        ++house;
        // Households take the places in turn, wrapping with the modulo. With five places and three
        // households, they get the first three villages in order.
        const auto &[division, village] = places[place++ % places.size()];
        bool first = true;
        for (const DemoOwner &owner : household) {
            run(database,
                QStringLiteral(
                    "INSERT INTO landowner (id, house_no, land_owner_name, ad1, ad2, ad3, ad4, samajika_qty, "
                    "job, amoun, chak, gamiya, gama, username, date, time) "
                    "VALUES (?, ?, ?, ?, '', '', '', ?, '', '', '1', ?, ?, ?, ?, ?)"),
                {QString::fromUtf8(owner.id), QString::number(house), QString::fromUtf8(owner.name),
                    QString::fromUtf8(owner.address), QString::number(household.size()), division, village, user, date,
                    time});
            // The lands go to the first member with a non-empty id. Until one is met, first stays
            // true, so an id-less first member would pass the lands on to the next member.
            if (!first || !*owner.id)
                continue;
            first = false;
            // The head of each household holds two lands.
            const QString ownerSrno = lastSrno(database, QStringLiteral("landowner"));
            for (int l = 0; l < 2; ++l) {
                // Each head takes two permits in a row: 1001 and 1002, then 1003 and 1004, up to
                // 1006 for the three heads.
                const QString permitNo = QString::number(++permit);
                const QString kind = l == 0 ? QStringLiteral("osukdm;% wxlh") : QStringLiteral("wjirm;% wxlh");
                run(database,
                    QStringLiteral("INSERT INTO land (id, guhasth, labn_owner_srno, balapa_no1, balapa_no, addre, "
                                   "loan_sbawaya, katti, akkara1, akkara, rut, parchase, aythiye_sbawaya, wewe_name, "
                                   "othe_land, pewarima, chack1, chack, land_data, akkara_only, kottashaya, gama, "
                                   "p_name, p_naya, username, date, time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, '2- ke;', 'il%sh', '0', '1', ?, ?, ?, ?, '', ' ', ?, ?, ?)"),
                    {QString::fromUtf8(owner.id), QString::number(house), ownerSrno, kind, permitNo,
                        QString::fromUtf8(owner.address), l == 0 ? QStringLiteral("2- uv") : QStringLiteral("3- f.dv"),
                        QString::number(l + 1), QStringLiteral("2 - wlalr"), QString::number(l + 1),
                        QStringLiteral("2"), QStringLiteral("20"),
                        l == 0 ? QStringLiteral("1- Èukd m;%") : QStringLiteral("2- wjir m;%"),
                        QStringLiteral("uy jej"), QStringLiteral("2015/03/1%1").arg(l),
                        l == 0 ? QStringLiteral("1.625") : QStringLiteral("2.625"), division, village, user, date,
                        time});
                // The boundary row is keyed by the new land's srno and repeats that land's kind
                // and permit number.
                const QString landSrno = lastSrno(database, QStringLiteral("land"));
                run(database,
                    QStringLiteral("INSERT INTO hathara_maym (landsrno, landno1, landno, dakuna, uthuru, batahira, "
                                   "naganahira) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {landSrno, kind, permitNo, boundaries[0], boundaries[1], boundaries[2], boundaries[3]});
            }
        }
    }
    // Two rows for nadayo, inserted one statement at a time.
    run(database, QStringLiteral("INSERT INTO nadayo (nathisambandaya) VALUES (?)"), {QStringLiteral("mq;d")});
    run(database, QStringLiteral("INSERT INTO nadayo (nathisambandaya) VALUES (?)"), {QStringLiteral("ÿj")});
}

} // namespace parcelon::setup
