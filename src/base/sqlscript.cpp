/*
 * Gathers lines into one statement until a line ends it, then trims the statement and drops its
 * final ";". Two flags carried from line to line keep a $$ body or a trigger's BEGIN ... END
 * whole. Text left after the last ";" still becomes a statement.
 */
#include "base/sqlscript.h"

namespace parcelon {

QStringList splitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    bool quoted = false; // inside a $$ ... $$ body (a PostgreSQL function)
    bool block = false; // inside a trigger's BEGIN ... END (SQLite)
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (!quoted && !block && (trimmed.startsWith(QLatin1String("--")) || (trimmed.isEmpty() && current.isEmpty())))
            continue;
        current += line + QLatin1Char('\n');
        // An odd count of "$$" on a line opens or closes a body; "$$ ... $$" on one line leaves
        // the state as it was.
        if (line.count(QLatin1String("$$")) % 2 == 1)
            quoted = !quoted;
        if (!quoted && trimmed.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0
            && current.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive))
            block = true;
        // Inside a trigger, inner lines ending with ";" do not end it; only a line "END;" does.
        const bool ends = block ? trimmed.compare(QLatin1String("END;"), Qt::CaseInsensitive) == 0
                                : !quoted && trimmed.endsWith(QLatin1Char(';'));
        if (ends) {
            current = current.trimmed();
            current.chop(1);
            statements << current;
            current.clear();
            block = false;
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

} // namespace parcelon
