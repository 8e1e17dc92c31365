/*
 * Writes a list to CSV or to an xlsx workbook; writeExport picks the format by the suffix and
 * refuses a table without lines. Both writers run the headers through exportedText as Sinhala,
 * write only the columns in table.columns in their order, and call report after each line, so
 * progress sees the count every kProgressEvery lines and can stop the export. The target changes
 * only on success: CSV goes through QSaveFile, and the workbook is built in a temporary directory
 * beside the target and then copied in through QSaveFile.
 */
#include "ui/listexport.h"

#include "base/legacyconvert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace parcelon {
namespace {
constexpr size_t kProgressEvery = 2000;

bool report(const std::function<bool(size_t)> &progress, size_t written)
{
    // Reports only at multiples of kProgressEvery: with 4500 lines, progress hears 2000 and 4000.
    // With no callback, or at any other count, writing goes on.
    return !progress || written % kProgressEvery != 0 || progress(written);
}

QString csvField(const QString &text)
{
    // A field is quoted only when it holds a comma, a quote or a line break, and its inner quotes
    // are doubled: a"b becomes "a""b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString writeCsv(const QString &path, const ExportTable &table, const std::function<bool(size_t)> &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The byte order mark tells spreadsheets the file is UTF-8.
    file.write("\xEF\xBB\xBF");
    const auto writeRow = [&file](const QStringList &fields) {
        file.write(fields.join(QLatin1Char(',')).toUtf8());
        file.write("\r\n");
    };
    QStringList fields;
    for (const int column : table.columns)
        fields << csvField(exportedText(table.headers.value(column), CellKind::Sinhala));
    writeRow(fields);
    size_t written = 0;
    for (const QStringList &line : *table.lines) {
        fields.clear();
        for (const int column : table.columns)
            fields << csvField(exportedText(line.value(column), table.kinds[size_t(column)]));
        writeRow(fields);
        if (!report(progress, ++written)) {
            // Cancelling discards what was written, so an existing target is left as it was.
            file.cancelWriting();
            return QStringLiteral("Stopped.");
        }
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString writeXlsx(const QString &path, const ExportTable &table, const std::function<bool(size_t)> &progress)
{
    // The workbook is written beside the target and takes its place only when complete.
    QTemporaryDir scratch(QFileInfo(path).absolutePath() + QStringLiteral("/.export-XXXXXX"));
    if (!scratch.isValid())
        return scratch.errorString();
    const QByteArray workbookPath = QFile::encodeName(scratch.filePath(QStringLiteral("list.xlsx")));
    const QByteArray tmpdir = QFile::encodeName(scratch.path());
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE; // rows go straight to disk: a register-sized list stays small
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *workbook = workbook_new_opt(workbookPath.constData(), &options);
    if (!workbook)
        return QStringLiteral("The workbook could not be started.");
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    bool stopped = false;
    lxw_col_t out = 0;
    for (const int column : table.columns) {
        const QByteArray caption = exportedText(table.headers.value(column), CellKind::Sinhala).toUtf8();
        // The headers fill row 0 in bold, and the lines start at row 1.
        worksheet_write_string(sheet, 0, out++, caption.constData(), bold);
    }
    lxw_row_t row = 1;
    for (const QStringList &line : *table.lines) {
        out = 0;
        for (const int column : table.columns) {
            const QString &cell = line.value(column);
            const CellKind kind = table.kinds[size_t(column)];
            double number = 0;
            // A Number cell that reads as a number is stored as a number. One that does not is
            // written as text, and an empty cell stays blank.
            if (kind == CellKind::Number && exportedNumber(cell, &number)) {
                worksheet_write_number(sheet, row, out, number, nullptr);
            } else if (!cell.isEmpty()) {
                const QByteArray text = exportedText(cell, kind).toUtf8();
                worksheet_write_string(sheet, row, out, text.constData(), nullptr);
            }
            ++out;
        }
        // report gets row before its increment. That is 1 after the first line, because the header
        // takes row 0.
        if (!report(progress, size_t(row++))) {
            stopped = true;
            break;
        }
    }
    // The workbook is closed even when stopped, so libxlsxwriter can free it. The scratch
    // directory and its partial file are removed when scratch goes out of scope.
    const lxw_error closed = workbook_close(workbook);
    if (stopped)
        return QStringLiteral("Stopped.");
    if (closed != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(closed));

    QFile written(QFile::decodeName(workbookPath));
    QSaveFile file(path);
    if (!written.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly))
        return written.isOpen() ? file.errorString() : written.errorString();
    while (!written.atEnd()) {
        // Copies the workbook in chunks of 1 MiB.
        if (file.write(written.read(1 << 20)) < 0)
            return file.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
} // namespace

QString exportedText(const QString &cell, CellKind kind)
{
    // Sinhala cells turn from legacy text into Unicode. Number cells have the list's apostrophe
    // put back as a decimal point, so 12'5 becomes 12.5.
    if (kind == CellKind::Sinhala)
        return legacyToUnicode(cell).unicode;
    if (kind == CellKind::Number)
        return QString(cell).replace(QLatin1Char('\''), QLatin1Char('.'));
    return cell;
}

bool exportedNumber(const QString &cell, double *number)
{
    bool ok = false;
    *number = QString(cell).replace(QLatin1Char('\''), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok;
}

QString writeExport(const QString &path, const ExportTable &table, const std::function<bool(size_t)> &progress)
{
    if (!table.lines)
        return QStringLiteral("No list to export.");
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return writeCsv(path, table, progress);
    return writeXlsx(path, table, progress);
}

} // namespace parcelon
