#pragma once
// Splits a schema file into its statements: they end with ";" at the end of a line; "--" comments and
// blank lines between statements are dropped. A PostgreSQL function's $$ ... $$ body and a SQLite
// trigger's BEGIN ... END (ending at a line "END;") are kept whole, their inner ";" included.

#include <QStringList>

namespace parcelon {

QStringList splitSqlScript(const QString &script);

} // namespace parcelon
