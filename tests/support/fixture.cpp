/*
 * Gives each test a fresh register database and helpers to drive it and its screens. The backend
 * comes from PARCELON_TEST_BACKEND: SQLite, SQLite reached through ODBC, or PostgreSQL. At startup
 * it writes an ODBC driver list into a per-process temporary folder. createDatabase then either
 * copies a SQLite template built once from the schema script or clones the parcelon_template
 * PostgreSQL database, and registers the result as the "land" data source; destroyDatabase closes
 * and drops it. ProcessState holds the folder, the cached template, the current database and a
 * serial that keeps each database name unique within the process.
 */
#include "support/fixture.h"

#include "base/passwords.h"
#include "base/sqlscript.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <unistd.h>

namespace parcelon::test {
namespace {

// One instance per process, created on first use by state(); the temporary folder and every file
// in it live as long as it does.
struct ProcessState
{
    QTemporaryDir dir;
    QString sqliteTemplate;
    QString currentDatabase; // file (SQLite) or database name (PostgreSQL)
    // Raised by each createDatabase and never reset, so the third database of a run is land3.db or
    // t_<pid>_3.
    int serial = 0;
    // -1 means no font is loaded; addApplicationFont also returns -1 on failure, so a failed load
    // is tried again on the next call.
    int fontId = -1;
};

ProcessState &state()
{
    static ProcessState s;
    return s;
}

QString pgHost() { return qEnvironmentVariable("PARCELON_PG_HOST", QStringLiteral("127.0.0.1")); }
QString pgPort() { return qEnvironmentVariable("PARCELON_PG_PORT", QStringLiteral("5432")); }

// The ODBC configuration lives in the test's own folder, set before unixODBC reads anything.
void prepareProcess()
{
    ProcessState &s = state();
    // ODBCSYSINI makes unixODBC look for odbcinst.ini in the temporary folder, so the driver list
    // written below is the one it reads.
    qputenv("ODBCSYSINI", s.dir.path().toLocal8Bit());
    qputenv("ODBCINI", (s.dir.path() + QStringLiteral("/odbc.ini")).toLocal8Bit());
    QFile drivers(s.dir.path() + QStringLiteral("/odbcinst.ini"));
    drivers.open(QIODevice::WriteOnly);
    const QString sqliteDriver = odbcDriverLibrary(QStringLiteral("libsqlite3odbc.so"));
    drivers.write(QStringLiteral("[SQLite3]\nDriver=%1\n\n[PostgreSQL Unicode]\nDriver=%2\n")
                      .arg(sqliteDriver, odbcDriverLibrary(QStringLiteral("psqlodbcw.so")))
                      .toLocal8Bit());
    // The generic path: a driver library whose name tells nothing about the engine behind it.
    QFile::link(sqliteDriver, s.dir.path() + QStringLiteral("/libgeneric-odbc.so"));
}
// Runs prepareProcess when the application object is constructed, before any test function and
// before any ODBC call reads the environment.
Q_COREAPP_STARTUP_FUNCTION(prepareProcess)

void runScript(QSqlDatabase database, const QString &path)
{
    QFile file(path);
    // QVERIFY2 returns from runScript on failure, so a missing script marks the test failed and no
    // statement runs.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QStringList statements = splitSqlScript(QString::fromUtf8(file.readAll()));
    // One query serves every statement in order; the first statement that fails stops the rest,
    // and the failure message carries both the error and that statement.
    QSqlQuery query(database);
    for (const QString &statement : statements)
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text() + QStringLiteral(": ") + statement));
}

QString sqliteTemplate()
{
    ProcessState &s = state();
    // Built once per process; every later database starts as a file copy of this template instead
    // of running the schema again.
    if (s.sqliteTemplate.isEmpty()) {
        const QString path = s.dir.path() + QStringLiteral("/template.db");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("template"));
            database.setDatabaseName(path);
            database.open();
            runScript(database, QStringLiteral(PARCELON_SOURCE_DIR "/schema/sqlite.sql"));
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("template"));
        s.sqliteTemplate = path;
    }
    return s.sqliteTemplate;
}

QSqlDatabase pgAdmin()
{
    const QString name = QStringLiteral("pgadmin");
    // The admin connection is opened once and then reused by name for every create and drop.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    database.setHostName(pgHost());
    database.setPort(pgPort().toInt());
    database.setDatabaseName(QStringLiteral("postgres"));
    // qFatal ends the whole process, since no PostgreSQL test can run without the server.
    if (!database.open())
        qFatal("PostgreSQL test server not reachable at %s:%s: %s", qPrintable(pgHost()), qPrintable(pgPort()),
            qPrintable(database.lastError().text()));
    return database;
}
} // namespace

Backend backend()
{
    // Any unrecognised value falls back to SQLite: "mysql" gives Backend::SQLite, while
    // backendName still returns "mysql".
    const QString name = qEnvironmentVariable("PARCELON_TEST_BACKEND", QStringLiteral("sqlite"));
    if (name == QLatin1String("postgresql"))
        return Backend::PostgreSQL;
    if (name == QLatin1String("odbc-sqlite"))
        return Backend::OdbcSQLite;
    return Backend::SQLite;
}

QString backendName() { return qEnvironmentVariable("PARCELON_TEST_BACKEND", QStringLiteral("sqlite")); }

void createDatabase()
{
    ProcessState &s = state();
    const int serial = ++s.serial;
    if (backend() == Backend::PostgreSQL) {
        // For example, pid 4321 and serial 2 give t_4321_2; the name is pasted into the statement
        // unquoted, so it has to stay a plain identifier.
        const QString name = QStringLiteral("t_%1_%2").arg(getpid()).arg(serial);
        QSqlQuery query(pgAdmin());
        QVERIFY2(query.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE parcelon_template").arg(name)),
            qPrintable(query.lastError().text()));
        s.currentDatabase = name;
        QVERIFY(writeDataSource(QStringLiteral("land"),
            {{QStringLiteral("Driver"), QStringLiteral("PostgreSQL Unicode")}, {QStringLiteral("Servername"), pgHost()},
                {QStringLiteral("Port"), pgPort()}, {QStringLiteral("Database"), name}}));
        return;
    }
    const QString file = s.dir.path() + QStringLiteral("/land%1.db").arg(serial);
    QVERIFY(QFile::copy(sqliteTemplate(), file));
    s.currentDatabase = file;
    // The ODBC-SQLite backend names its driver by the symlinked library path rather than the
    // SQLite3 section, so nothing in the driver name reveals the engine.
    const QString driver = backend() == Backend::OdbcSQLite ? s.dir.path() + QStringLiteral("/libgeneric-odbc.so")
                                                            : QStringLiteral("SQLite3");
    QVERIFY(writeDataSource(QStringLiteral("land"),
        {{QStringLiteral("Driver"), driver}, {QStringLiteral("Database"), file},
            {QStringLiteral("Timeout"), QStringLiteral("5000")}, {QStringLiteral("LongNames"), QStringLiteral("0")},
            {QStringLiteral("NoCreat"), QStringLiteral("1")}}));
}

void openDatabase()
{
    createDatabase();
    // Runs only after createDatabase has registered a new, empty register under "land".
    QVERIFY2(db().connect_db(), "connect_db on a fresh register");
}

void destroyDatabase()
{
    db().close();
    // Clears the audit identity so that a clerk named by one test does not carry over into the
    // next.
    db().setAuditIdentity(QString(), QString()); // the next test names its own clerk, if any
    ProcessState &s = state();
    // Empty when no database was created or it was already destroyed; only the close and identity
    // reset above apply.
    if (s.currentDatabase.isEmpty())
        return;
    if (backend() == Backend::PostgreSQL) {
        QSqlQuery query(pgAdmin());
        // The drop's result is not checked, and IF EXISTS keeps a database that is already gone
        // from raising an error.
        query.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(s.currentDatabase));
    } else {
        QFile::remove(s.currentDatabase);
    }
    s.currentDatabase.clear();
}

void removeDataSource() { QVERIFY(parcelon::removeDataSource(QStringLiteral("land"))); }

void exec(const QString &sql, const QVariantList &params) { db().execute(sql, params); }

QString value(const QString &sql, const QVariantList &params) { return db().scalar(sql, params); }

int count(const QString &table, const QString &where, const QVariantList &params)
{
    // The table and the where clause go into the SQL as text; only the params are bound.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return db().scalar(sql, params).toInt();
}

QString addUser(const QString &name, const QString &password, const QStringList &flags)
{
    const qlonglong srno = db().insert(QStringLiteral("user_loging"),
        QStringLiteral(
            "INSERT INTO user_loging (username, password1, password2, name, chack) VALUES (?, ?, ?, ?, '1')"),
        {name, hashPassword(password), hashPassword(password), name});
    const QString id = QString::number(srno);
    if (!flags.isEmpty()) {
        QVariantList values {id, name};
        // Pads the flags to a1..a11 by repeating the last one: {"1","0"} gives a1 = "1" and a2
        // through a11 = "0".
        for (int i = 0; i < 11; ++i)
            values << flags.value(i, flags.last());
        db().execute(QStringLiteral("INSERT INTO awasara (user_srno, username, a1, a2, a3, a4, a5, a6, a7, a8, a9, "
                                    "a10, a11) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    }
    return id;
}

bool loadParasFont()
{
    ProcessState &s = state();
    // Loads the font only once while it stays registered.
    if (s.fontId < 0)
        s.fontId = QFontDatabase::addApplicationFont(QStringLiteral(PARCELON_SOURCE_DIR "/fonts/PARAS-N.ttf"));
    return s.fontId >= 0;
}

void unloadParasFont()
{
    ProcessState &s = state();
    if (s.fontId >= 0)
        QFontDatabase::removeApplicationFont(s.fontId);
    s.fontId = -1;
}

void showScreen(QWidget *screen)
{
    screen->show();
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));
}

void type(QWidget *box, const QString &text)
{
    for (const QChar ch : text) {
        // Printable ASCII goes through keyClick; anything else, such as Devanagari, is sent as a
        // text-only event with Key_unknown.
        if (ch.unicode() < 128 && ch.isPrint())
            QTest::keyClick(box, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

QStringList unaddressable(QWidget *screen)
{
    QStringList missing;
    const QList<QWidget *> controls = screen->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QString name = control->objectName();
        // Skips unnamed widgets and Qt's own qt_ children; any other control whose accessible
        // description differs from its object name is reported.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && control->accessibleDescription() != name)
            missing << name;
    }
    return missing;
}

void backTo(QWidget *screen)
{
    // The closing dialog's own deactivation can arrive after the request on a busy machine: ask again.
    for (int attempt = 0; attempt < 5 && !screen->isActiveWindow(); ++attempt) {
        screen->activateWindow();
        if (QTest::qWaitForWindowActive(screen, 1000))
            break;
    }
    // On failure, the message names the window that is active and the active modal widget, or
    // "none".
    QVERIFY2(screen->isActiveWindow(),
        qPrintable(
            QStringLiteral("active: %1, modal: %2")
                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QStringLiteral("none"),
                    QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName()
                                                      : QStringLiteral("none"))));
}

QStringList closeAllWindows()
{
    QStringList open;
    // The visible windows are listed before anything is closed, because closing hides them.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible())
            open << window->objectName();
    }
    // Close only: a screen the test owns is deleted by the test; the main menu deletes itself.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->close();
    // Flushes pending deleteLater calls so that windows which delete themselves on close are gone
    // before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return open;
}

} // namespace parcelon::test
