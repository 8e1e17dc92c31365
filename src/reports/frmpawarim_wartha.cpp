/*
 * Shows a fixed-size successor report screen with a list and two buttons. The constructor builds
 * the widgets, connects the buttons, then calls Form_Load, which fills the list once in srno order
 * and may disable printing. Both handlers run inside guarded. cmdok_Click takes the hidden first
 * column of the selected line and passes it to ReportEngine::run, which reads the report and
 * presents it.
 */
#include "reports/frmpawarim_wartha.h"

#include "base/dbsession.h"
#include "base/identity.h"
#include "base/permissions.h"
#include "base/report.h"
#include "reports/reportengine.h"
#include "ui/failure.h"
#include "ui/kit.h"
#include "ui/legacyfont.h"
#include "ui/listview.h"
#include "ui/screen.h"

#include <QLabel>
#include <QPushButton>

#include <utility>
#include <vector>

namespace parcelon {
namespace {
// Sizes and positions are in the units that twips() converts when geometry is set.
constexpr int kWidth = 9600;
constexpr int kHeight = 6600;
constexpr int kListWidth = 9120;
} // namespace

frmpawarim_wartha::frmpawarim_wartha(QWidget *opener)
    : ScreenBase(opener, "frmpawarim_wartha", "cmdexit")
{
    build();
    connect(cmdok, &QPushButton::clicked, this, &frmpawarim_wartha::cmdok_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmpawarim_wartha::cmdexit_Click);
    // Runs last because it fills lv and may disable cmdok, both of which build creates.
    Form_Load();
}

void frmpawarim_wartha::build()
{
    setFont(parasFont(12));
    setFixedSize(twips(kWidth), twips(kHeight));

    labname = captionLabel(this, "labname", QStringLiteral("miq ysñlï mejeßfñ j¾:d"), {120, 120, kWidth - 240, 600});
    labname->setFont(parasFont(18));
    labname->setAlignment(Qt::AlignCenter);
    lv = new ListView(this);
    lv->setObjectName(QStringLiteral("lv"));
    lv->setGeometry(twips(240), twips(900), twips(kListWidth), twips(4900));
    // Buttons sit 200 apart at the right edge: exit spans 7560–9360 and the print button spans
    // 5560–7360.
    cmdok = button(this, "cmdok", QStringLiteral("j¾:d"), {kWidth - 240 - 3800, 5960, 1800, 420});
    cmdexit = button(this, "cmdexit", QStringLiteral("msgúu"), {kWidth - 240 - 1800, 5960, 1800, 420});
}

void frmpawarim_wartha::Form_Load()
{
    guarded(this, [this] {
        center_form(this);
        // The number column is as wide as its caption needs in the PARAS-N font; the name takes the rest.
        lv->setColumns({{QStringLiteral("landno"), 0},
            {QStringLiteral("wkq wxlh"), 1400, Qt::AlignLeft, CellKind::Number}, {QStringLiteral("bvï wxlh"), 3000},
            {QStringLiteral("cd ye wxlh"), 1600, Qt::AlignHCenter, CellKind::Latin},
            {QStringLiteral("ku"), kListWidth - 1400 - 3000 - 1600 - 300}});
        Query rows = db().select(
            QStringLiteral("SELECT lno, srno, land_wargaya, landno, id, land_owner_name FROM pasuhimika_report "
                           "ORDER BY srno"));
        std::vector<QStringList> lines;
        while (rows.next())
            lines.push_back({rows.value(0), rows.value(1), rows.value(2) + QStringLiteral("  ") + rows.value(3),
                identityInList(rows.value(4)), rows.value(5)});
        lv->addItems(std::move(lines));
        // View-only users still see the list but cannot print.
        if (permissionLevel(session::userSrno(), Flag::SuccessorReport) == ViewOnly)
            cmdok->setEnabled(false);
    });
}

void frmpawarim_wartha::cmdok_Click()
{
    guarded(this, [this] {
        // With no line selected there is no land to print.
        const int row = lv->selectedRow();
        if (row < 0)
            return;
        ReportRequest cr4;
        cr4.file = QStringLiteral("D:\\Parcelon\\Report\\pasuhimikam.rpt");
        // A hidden value of 42 gives the selection formula {land.srno}=42.
        cr4.selectionFormula = QStringLiteral("{land.srno}=") + lv->text(row, 0);
        cr4.setFormula(0, QStringLiteral("fname ='") + officeName() + QStringLiteral("'"));
        ReportEngine::run(cr4, this);
    });
}

void frmpawarim_wartha::cmdexit_Click() { close(); }

} // namespace parcelon
