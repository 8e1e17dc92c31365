#pragma once
// The register's audit trail: every row written, changed or deleted in the register's tables leaves a
// row in audit_log, written by triggers in the same transaction as the change (schema/, "Audit trail"),
// so changes made by other clients through the data source are traced too. The application only names
// its clerk (DbSession::setAuditIdentity) and reads the trail back here. Nobody changes or deletes the
// trail's rows: the triggers refuse it.

#include "base/datasource.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace parcelon {

// The statements that add the trail to a register of version 4: the end of the engine's schema file,
// from its line "-- Audit trail". Each may run again on a register that has them.
QStringList auditTrailSchema(Engine engine);

// Whether a traced column holds LegacyText (shown in Unicode Sinhala in the history); numbers, keys,
// identity numbers, dates and account names do not.
bool auditHoldsLegacyText(const QString &table, const QString &column);

// What a clerk calls a traced column ("Permit number" for land.balapa_no); the column's own name for one
// without a caption here.
QString auditColumnCaption(const QString &table, const QString &column);

// One changed column of one trail row, as the history of a record shows it: values of LegacyText
// columns in Unicode Sinhala, NULL as "".
struct AuditLine
{
    qlonglong entry = 0; // the trail row's srno
    QString when;
    QString user;
    QString workstation;
    QString action; // "insert", "update", "delete"
    QString column;
    QString before;
    QString after;
};

// The trail of one record (a table's row by its srno), newest change first; within a change, the
// columns in the table's order.
std::vector<AuditLine> recordTrail(const QString &table, const QString &key);

} // namespace parcelon
