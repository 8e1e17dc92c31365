#pragma once
// A list as a file for a spreadsheet: the columns as shown (hidden ones left out), every line in the
// order shown, under the captions. Sinhala (legacy text) is written as Unicode, numbers as numbers and
// Latin texts (identity and household numbers) as text. An .xlsx workbook (libxlsxwriter) or UTF-8 CSV,
// by the file's suffix; the file is replaced only once it is written whole.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace parcelon {

// What a list's column holds, for export.
enum class CellKind {
    Sinhala, // legacy text
    Latin, // text as it is: identity and household numbers
    Number, // a number (the lists draw a decimal point as "'")
};

struct ExportTable
{
    QStringList headers; // legacy text, as the list shows them
    std::vector<CellKind> kinds;
    std::vector<int> columns; // the columns written, in order
    const std::vector<QStringList> *lines = nullptr;
};

// Writes the table; `progress` is told the lines written so far and may return false to stop. Returns
// "" when the file is written, or what went wrong.
QString writeExport(const QString &path, const ExportTable &table, const std::function<bool(size_t)> &progress = {});

// A cell's value as exported: Unicode for Sinhala, the text for Latin; for a number, the number when
// `number` is given and the text reads as one.
QString exportedText(const QString &cell, CellKind kind);
bool exportedNumber(const QString &cell, double *number);

} // namespace parcelon
