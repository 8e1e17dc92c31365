#pragma once
// The register's audit trail as a test reads it: the rows written since a mark, their changes parsed.
//
//     const qlonglong mark = test::trailMark();
//     ... the clerk saves ...
//     const auto rows = test::trailSince(mark);
//     QCOMPARE(rows.size(), 1);
//     QCOMPARE(rows[0].after(QStringLiteral("akkara")), QStringLiteral("2"));

#include <QJsonObject>
#include <QString>

#include <vector>

namespace parcelon::test {

struct TrailRow
{
    qlonglong srno = 0;
    QString user;
    QString workstation;
    QString table;
    QString key;
    QString action; // insert, update, delete
    QJsonObject changes; // column -> {"old": .., "new": ..}

    // The columns the row names, sorted.
    QStringList columns() const;
    // A column's value before and after the change as text (a number as its digits); "<null>" for NULL,
    // "<absent>" when the row does not name that side of the column.
    QString before(const QString &column) const;
    QString after(const QString &column) const;
    // "table key action", e.g. "land 7 update": a row's identity for QCOMPARE on lists.
    QString brief() const;
};

// The highest srno of the trail now (0 when empty).
qlonglong trailMark();
// The trail rows written after the mark, oldest first.
std::vector<TrailRow> trailSince(qlonglong mark);
// brief() of each, oldest first.
QStringList briefs(const std::vector<TrailRow> &rows);

} // namespace parcelon::test
