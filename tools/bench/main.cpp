// parcelon-bench: builds a synthetic register of office size and times, in one run, the screens' list
// fills against the way of filling the same list one query per line, and against the bare native fetch
// of the same rows. Claims about speed come from here. See compare.h for what is compared.

#include "base/datasource.h"
#include "base/dbsession.h"
#include "base/sqlscript.h"
#include "buildconfig.h"
#include "compare.h"
#include "register.h"
#include "timing.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

using namespace parcelon;

namespace {
QTextStream out(stdout);
QTextStream err(stderr);

// Reads the engine's script from the source tree (schema/sqlite.sql or schema/postgresql.sql),
// splits it with splitSqlScript and runs each statement in order on the given connection. A
// missing file or any failed statement ends the process through qFatal, so no timing ever runs
// against a half-made schema.
void runSchema(QSqlDatabase database, const QString &engine)
{
    QFile file(QStringLiteral(PARCELON_SOURCE_DIR "/schema/%1.sql").arg(engine));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no schema");
    QSqlQuery query(database);
    for (const QString &statement : splitSqlScript(QString::fromUtf8(file.readAll())))
        if (!query.exec(statement))
            qFatal("%s", qPrintable(query.lastError().text()));
}

// Parses the option's value as a whole number of at least 1, or else prints the option's first
// name with the rejected text and exits with status 2. For example, "--lands 0" and "--lands ten"
// both stop the run. It is also called for options left unset, where the default strings such as
// "100000" always parse.
int positive(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    bool ok = false;
    const int n = parser.value(option).toInt(&ok);
    if (!ok || n < 1) {
        err << "parcelon-bench: --" << option.names().constFirst() << " needs a positive number, not \""
            << parser.value(option) << "\"" << Qt::endl;
        std::exit(2);
    }
    return n;
}
} // namespace

// Builds the register on its own "build" connection and closes it, then reaches the same database
// again through a generated ODBC entry, so the timed code uses the program's own data source path.
// It exits with 2 for bad arguments and 1 when the backup or the list comparison failed.
int main(int argc, char *argv[])
{
    // With no display, the offscreen platform lets the QApplication-based bench run headless. A
    // platform the user has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The temporary directory and everything in it, including odbc.ini and the default bench.db,
    // are removed when main returns.
    QTemporaryDir dir;
    // A private ODBC configuration: the bench never touches the user's data source.
    qputenv("ODBCINI", (dir.path() + QStringLiteral("/odbc.ini")).toLocal8Bit());
    // Both environment variables must be set before this line, because the platform plugin is
    // chosen when the application object is constructed.
    bench::BenchApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(PARCELON_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds a synthetic land register of office size and times each list fill of the screens against "
        "filling the same list one query per line and against the bare native fetch of the same rows; the "
        "two ways must give the same lines, otherwise the run fails.\n"
        "SQLite: the register is built in a temporary file (or the new file --sqlite-file names).\n"
        "PostgreSQL: the database parcelon_bench on the given server is DROPPED and created anew; "
        "everything in it is lost."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption backend(QStringLiteral("backend"),
        QStringLiteral(
            "sqlite or postgresql (default sqlite); postgresql drops and recreates the database parcelon_bench."),
        QStringLiteral("name"), QStringLiteral("sqlite"));
    const QCommandLineOption lands(QStringLiteral("lands"), QStringLiteral("Lands (default 100000)."),
        QStringLiteral("n"), QStringLiteral("100000"));
    const QCommandLineOption owners(QStringLiteral("owners"), QStringLiteral("Owners (default 60000)."),
        QStringLiteral("n"), QStringLiteral("60000"));
    const QCommandLineOption divisions(QStringLiteral("divisions"),
        QStringLiteral("GN divisions of 10 villages (default 300)."), QStringLiteral("n"), QStringLiteral("300"));
    const QCommandLineOption pgHost(QStringLiteral("pg-host"), QStringLiteral("PostgreSQL host (default 127.0.0.1)."),
        QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption pgPort(QStringLiteral("pg-port"), QStringLiteral("PostgreSQL port (default 5432)."),
        QStringLiteral("port"), QStringLiteral("5432"));
    const QCommandLineOption sqliteFile(QStringLiteral("sqlite-file"),
        QStringLiteral("SQLite: build the register in this new file and keep it (to read query plans)."),
        QStringLiteral("file"));
    const QCommandLineOption noPdf(QStringLiteral("no-pdf"),
        QStringLiteral("Skip printing the land report of every land through the preview (half a minute at office "
                       "size)."));
    const QCommandLineOption million(QStringLiteral("million"),
        QStringLiteral("A register of ten offices: 1,000,000 lands, 600,000 owners, 3,000 divisions (unless "
                       "given), timed without the per-line ways, which would take hours, and without the print."));
    const QCommandLineOption only(QStringLiteral("only"),
        QStringLiteral("Time only these parts, separated by commas: owners, register, search, reports, stores, audit."),
        QStringLiteral("parts"));
    parser.addOptions({backend, lands, owners, divisions, pgHost, pgPort, sqliteFile, noPdf, million, only});
    // process() handles --help and --version itself, and it ends the process on an unknown option.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty()) {
        err << "parcelon-bench: unexpected argument \"" << parser.positionalArguments().constFirst() << "\""
            << Qt::endl;
        return 2;
    }

    const QString engine = parser.value(backend);
    if (engine != QLatin1String("sqlite") && engine != QLatin1String("postgresql")) {
        err << "parcelon-bench: unknown backend \"" << engine << "\" (sqlite or postgresql)" << Qt::endl;
        return 2;
    }
    const bool postgres = engine == QLatin1String("postgresql");
    bench::Size size;
    size.million = parser.isSet(million);
    // With --million, each size option left unset takes the ten-office figure. Any option that is
    // given, and every option without --million, goes through positive(). For example, "--million
    // --lands 5000" gives 5000 lands, 600000 owners and 3000 divisions.
    size.lands = parser.isSet(lands) || !size.million ? positive(parser, lands) : 1000000;
    size.owners = parser.isSet(owners) || !size.million ? positive(parser, owners) : 600000;
    size.divisions = parser.isSet(divisions) || !size.million ? positive(parser, divisions) : 3000;
    size.pdf = !parser.isSet(noPdf) && !size.million;
    if (parser.isSet(only))
        size.only = parser.value(only).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString file = parser.isSet(sqliteFile) ? QFileInfo(parser.value(sqliteFile)).absoluteFilePath()
                                                  : dir.path() + QStringLiteral("/bench.db");
    // An existing file is refused only when the user named it. The default path is always new,
    // because it lies in the fresh temporary directory.
    if (!postgres && parser.isSet(sqliteFile) && QFileInfo::exists(file)) {
        err << "parcelon-bench: " << file << " exists; name a new file" << Qt::endl;
        return 2;
    }

    // This time covers dropping and creating the database, running the schema, the fill, the
    // sequence resets and the statistics. It is reported in the Register line.
    QElapsedTimer building;
    building.start();
    // These pairs are written as the "land" ODBC entry after the build. The entry names the same
    // database the build connection used.
    QList<std::pair<QString, QString>> dsn;
    {
        // This scope makes sure the QSqlDatabase handle is destroyed before
        // removeDatabase("build"), which would otherwise warn that the connection is still in use.
        QSqlDatabase database;
        if (postgres) {
            {
                QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
                admin.setHostName(parser.value(pgHost));
                admin.setPort(parser.value(pgPort).toInt());
                // The connection goes to the maintenance database, because PostgreSQL cannot drop
                // a database while connected to it.
                admin.setDatabaseName(QStringLiteral("postgres"));
                if (!admin.open())
                    qFatal("%s", qPrintable(admin.lastError().text()));
                QSqlQuery q(admin);
                // The DROP's result is not checked. If the old database is still there, the CREATE
                // that follows fails and ends the run.
                q.exec(QStringLiteral("DROP DATABASE IF EXISTS parcelon_bench"));
                // Building from template0 lets the UTF8 encoding be chosen whatever encoding
                // template1 has.
                if (!q.exec(QStringLiteral("CREATE DATABASE parcelon_bench ENCODING 'UTF8' TEMPLATE template0")))
                    qFatal("%s", qPrintable(q.lastError().text()));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("admin"));
            database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("build"));
            database.setHostName(parser.value(pgHost));
            database.setPort(parser.value(pgPort).toInt());
            database.setDatabaseName(QStringLiteral("parcelon_bench"));
            dsn = {{QStringLiteral("Driver"), odbcDriverLibrary(QStringLiteral("psqlodbcw.so"))},
                {QStringLiteral("Servername"), parser.value(pgHost)}, {QStringLiteral("Port"), parser.value(pgPort)},
                {QStringLiteral("Database"), QStringLiteral("parcelon_bench")}};
        } else {
            database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("build"));
            database.setDatabaseName(file);
            dsn = {{QStringLiteral("Driver"), odbcDriverLibrary(QStringLiteral("libsqlite3odbc.so"))},
                {QStringLiteral("Database"), file}};
        }
        if (!database.open())
            qFatal("%s", qPrintable(database.lastError().text()));
        runSchema(database, engine);
        // Writes every row of the register, with the counts taken from size.
        bench::fillRegister(database, size);
        if (engine == QLatin1String("postgresql")) {
            // The register was written with its numbers given; the identities go on after the highest, as
            // a register the screens filled would, so the screens' own saves get new numbers.
            for (const char *table : {"land", "landowner", "hathara_maym", "land_pera", "land_pewarima", "pasuhimikam",
                     "nadayo", "user_loging", "awasara"}) {
                // Passing false as the third argument makes the next nextval return exactly MAX+1.
                // For example, a land table with MAX(srno) = 100000 hands out 100001 next, and an
                // empty table hands out 1.
                QSqlQuery(database).exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'srno'), "
                                                        "COALESCE((SELECT MAX(srno) FROM %1), 0) + 1, false)")
                                             .arg(QLatin1String(table)));
            }
        }
        // Planner statistics, as the office's set-up leaves them on either engine. PostgreSQL's autovacuum
        // also marks the pages of a register written this way all-visible within a minute, which lets index
        // searches answer from the index alone; the bench does that at once.
        QSqlQuery(database).exec(
            engine == QLatin1String("postgresql") ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
        // The build connection is closed before the data source opens the same database under its
        // own connection.
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("build"));
    // The entry is named "land", the data source that db().connect_db() opens just below.
    writeDataSource(QStringLiteral("land"), dsn);
    if (!db().connect_db())
        qFatal("cannot open the data source land");
    out << QStringLiteral("Register: %1 lands, %2 owners, %3 divisions of %4 villages on %5, built in %6 s")
               .arg(size.lands)
               .arg(size.owners)
               .arg(size.divisions)
               .arg(size.villagesPerDivision)
               .arg(engine)
               .arg(building.elapsed() / 1000.0, 0, 'f', 1)
        << Qt::endl;

    // The comparison's outcome is held until after the other parts, the backup and the close. This
    // way a mismatch is reported only once every selected part has run.
    const bool same = bench::compareLists(size);
    // The transfer and division, the lifecycle stores and the backup all run only when "stores" is
    // selected.
    const bool stores = size.only.isEmpty() || size.only.contains(QLatin1String("stores"));
    if (stores) {
        bench::transferAndDivision(size);
        bench::lifecycleStores();
    }
    if (size.only.isEmpty() || size.only.contains(QLatin1String("audit")))
        bench::auditTrail();
    // When the stores part is skipped, no backup is taken and the run counts as backed up.
    const bool backedUp = !stores || bench::backupRegister();
    // The connection is closed before any return, so every exit path below leaves it closed.
    db().close();
    if (!backedUp) {
        err << "parcelon-bench: FAILED: the backup of the register failed" << Qt::endl;
        return 1;
    }
    if (!same) {
        err << "parcelon-bench: FAILED: the screen and the per-line way gave different lines" << Qt::endl;
        return 1;
    }
    // overBounds lists each figure that went over its bound, one description per entry.
    const QStringList beyond = bench::overBounds();
    out << Qt::endl
        << QStringLiteral("Bounds: first screenful %1 ms after an opening, %2 ms after a key or a pick; stall %3 ms; "
                          "whole list %4x its native fetch; print %5 pages a second in %6 MB")
               .arg(bench::kFirstPaintMs)
               .arg(bench::kKeyMs)
               .arg(bench::kStallMs)
               .arg(bench::kWholeRatio)
               .arg(bench::kPagesPerSecond)
               .arg(bench::kPrintPeakMb)
        << Qt::endl;
    if (beyond.isEmpty())
        out << "Every figure within its bound." << Qt::endl;
    else
        out << beyond.size() << " figure(s) over their bound:" << Qt::endl
            << "  " << beyond.join(QStringLiteral("\n  ")) << Qt::endl;
    // Figures over their bound are only reported; the exit status stays 0. Only a failed backup or
    // differing lines return 1.
    return 0;
}
