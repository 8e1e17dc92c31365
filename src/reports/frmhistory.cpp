/*
 * Shows and prints the audit trail of one record. The opener sets the hidden labtable and labkey
 * and presses the hidden cmdload. cmdload_Click reads the trail through recordTrail, turns each
 * entry into a seven-column line, sums up the distinct changes in labrecord, and enables Print
 * only when there are lines. cmdprint_Click copies the listed lines, with their own print widths,
 * into a landscape report. recordKind and actionWord turn table and action names into clerk words
 * and pass unknown ones through unchanged.
 */
#include "reports/frmhistory.h"

#include "base/audittrail.h"
#include "base/report.h"
#include "reports/reportengine.h"
#include "ui/failure.h"
#include "ui/kit.h"
#include "ui/legacyfont.h"
#include "ui/listview.h"
#include "ui/screen.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include <utility>
#include <vector>

namespace parcelon {
namespace {
constexpr int kWidth = 14400;
constexpr int kHeight = 7800;
// The list is inset 240 twips on each side: 14400 - 480 = 13920.
constexpr int kListWidth = kWidth - 480;

// What a clerk calls the row of each traced table.
QString recordKind(const QString &table)
{
    // Searched in order; a table not in the twelve pairs is shown under its own name.
    static const std::pair<const char *, const char *> kinds[]
        = {{"land", "Land"}, {"landowner", "Owner"}, {"hathara_maym", "Boundaries"}, {"land_pera", "Earlier permit"},
            {"land_pewarima", "Transfer or division"}, {"pasuhimikam", "Succession"}, {"nadayo", "Relationship"},
            {"gamasewa_wasama", "Division"}, {"user_loging", "Account"}, {"awasara", "Permissions"},
            {"detels", "Office details"}, {"backup_settind", "Backup settings"}};
    for (const auto &[name, kind] : kinds)
        if (table == QLatin1String(name))
            return QLatin1String(kind);
    return table;
}

QString actionWord(const QString &action)
{
    if (action == QLatin1String("insert"))
        return QStringLiteral("added");
    if (action == QLatin1String("update"))
        return QStringLiteral("changed");
    if (action == QLatin1String("delete"))
        return QStringLiteral("deleted");
    // Any other action word is shown as it is.
    return action;
}

// Widths in twips: on screen and on the printed page (landscape A4 holds 16,300).
constexpr int kWidths[frmhistory::kLineColumns] = {1900, 1500, 1500, 1000, 2200, 2900, 2900};
// The print widths add up to 2000 + 1600 + 1600 + 1000 + 2300 + 3900 + 3900 = 16300.
constexpr int kPrintWidths[frmhistory::kLineColumns] = {2000, 1600, 1600, 1000, 2300, 3900, 3900};
// Screen and print share these captions, so both follow the Line enum's column order.
const char *const kCaptions[frmhistory::kLineColumns]
    = {"When", "Clerk", "Workstation", "Action", "Column", "Before", "After"};
} // namespace

frmhistory::frmhistory(QWidget *opener)
    : ScreenBase(opener, "frmhistory", "cmdexit")
{
    build();
    connect(cmdload, &QPushButton::clicked, this, &frmhistory::cmdload_Click);
    connect(cmdprint, &QPushButton::clicked, this, &frmhistory::cmdprint_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmhistory::cmdexit_Click);
    guarded(this, [this] { center_form(this); });
}

void frmhistory::build()
{
    setWindowTitle(QStringLiteral("History of a record"));
    setFont(latinFont(10));
    setFixedSize(twips(kWidth), twips(kHeight));
    labname = titleBand(this, "labname", QStringLiteral("History of a record"), {120, 120, kWidth - 240, 520});
    labname->setFont(latinFont(14, true));
    labtable = hiddenLabel(this, "labtable");
    labkey = hiddenLabel(this, "labkey");
    labrecord = valueLabel(this, "labrecord", {240, 780, kListWidth, 380});
    labrecord->setFont(latinFont(10, true));
    lvhistory = new ListView(this);
    lvhistory->setObjectName(QStringLiteral("lvhistory"));
    lvhistory->setGeometry(twips(240), twips(1260), twips(kListWidth), twips(5700));
    // The values are Unicode Sinhala and Latin: the system's fonts draw them, not PARAS-N.
    QFont values = latinFont(10);
    // Qt tries the families in order for each character, so Latin text takes the first and Sinhala
    // falls back to the second.
    values.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans Sinhala")});
    lvhistory->setFont(values);
    std::vector<ListView::Column> columns;
    for (int column = 0; column < kLineColumns; ++column)
        columns.push_back({QLatin1String(kCaptions[column]), kWidths[column], Qt::AlignLeft, CellKind::Latin});
    // Before and After split what the five fixed columns leave, less 300: (13920 - 300 - 1900 -
    // 1500 - 1500 - 1000 - 2200) / 2 = 2760 each. This replaces their kWidths values on screen.
    columns[Before].widthTwips = columns[After].widthTwips
        = (kListWidth - 300 - kWidths[When] - kWidths[User] - kWidths[Workstation] - kWidths[Action] - kWidths[Column])
        / 2;
    lvhistory->setColumns(columns);
    cmdprint = button(this, "cmdprint", QStringLiteral("Print"), {kWidth - 240 - 3800, 7140, 1800, 420});
    cmdexit = button(this, "cmdexit", QStringLiteral("Exit"), {kWidth - 240 - 1800, 7140, 1800, 420});
    for (QPushButton *b : {cmdprint, cmdexit})
        b->setFont(latinFont(10, true));
    // Created last and hidden, so it takes no space in the layout and runs only when pressed from
    // code.
    cmdload = button(this, "cmdload", QString());
    cmdload->hide();
}

// For example, table land and key 12 give "Land 12".
QString frmhistory::recordName() const { return recordKind(labtable->text()) + QLatin1Char(' ') + labkey->text(); }

void frmhistory::cmdload_Click()
{
    guarded(this, [this] {
        // Cleared first, so a second press does not append to the earlier lines.
        lvhistory->clear();
        const std::vector<AuditLine> trail = recordTrail(labtable->text(), labkey->text());
        std::vector<QStringList> lines;
        lines.reserve(trail.size());
        // Counts distinct entry ids: one change that touches three columns yields three entries
        // with the same id but counts once.
        QSet<qlonglong> changes;
        for (const AuditLine &entry : trail) {
            // Inserted before the skip below, so an add or delete whose lines are all empty is
            // still counted.
            changes.insert(entry.entry);
            // A row added or deleted names every column; the empty ones say nothing to the clerk.
            if (entry.action != QLatin1String("update") && entry.before.isEmpty() && entry.after.isEmpty())
                continue;
            lines.push_back({entry.when, entry.user, entry.workstation, actionWord(entry.action),
                auditColumnCaption(labtable->text(), entry.column), entry.before, entry.after});
        }
        // For example, three entries with id 7 and one with id 9 give "2 change(s)".
        labrecord->setText(changes.isEmpty()
                ? QStringLiteral("%1: no change is recorded").arg(recordName())
                : QStringLiteral("%1: %2 change(s), newest first").arg(recordName()).arg(changes.size()));
        lvhistory->addItems(std::move(lines));
        // The first line is selected only when at least one line exists.
        if (lvhistory->count() > 0)
            lvhistory->selectRow(0);
        // Print follows the list, so an empty trail leaves it disabled.
        cmdprint->setEnabled(lvhistory->count() > 0);
    });
}

void frmhistory::cmdprint_Click()
{
    guarded(this, [this] {
        ReportData data;
        data.file = QStringLiteral("history");
        data.landscape = true;
        data.header = {officeName()};
        data.title = QStringLiteral("History of a record: ") + recordName();
        for (int column = 0; column < kLineColumns; ++column) {
            data.captions << QLatin1String(kCaptions[column]);
            data.widths.push_back(kPrintWidths[column]);
            data.aligns.push_back(Qt::AlignLeft);
        }
        // Rows are taken from the list as shown, each with an empty first field, so a print before
        // any load has no rows.
        for (const QStringList &line : lvhistory->lines())
            data.rows.push_back({QString(), line});
        ReportEngine::presentData(std::move(data), this);
    });
}

void frmhistory::cmdexit_Click() { close(); }

} // namespace parcelon
