/*
 * Lists a land's permit history by permit number and prints it. The number is typed into txtlandno
 * and checked when the box loses focus, or it arrives from the land search, which presses the
 * hidden cmdlv. Both paths call flv, which runs the history query once with the number bound twice
 * and fills lv. cmdenter picks one of two report files by how many lines lv holds. Users with
 * view-only rights on the permit report cannot print.
 */
#include "reports/frmland_balapath_report.h"

#include "base/dbsession.h"
#include "base/identity.h"
#include "base/permissions.h"
#include "base/report.h"
#include "reports/reportengine.h"
#include "ui/events.h"
#include "ui/failure.h"
#include "ui/handback.h"
#include "ui/kit.h"
#include "ui/legacyfont.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/screenregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>
#include <vector>

namespace parcelon {
namespace {
constexpr int kWidth = 9000;
constexpr int kHeight = 6700;
// 8520 = 9000 - 480, the list inset 240 twips on each side.
constexpr int kListWidth = 8520;

const QString kNotFound = QStringLiteral("we;=,;a lr wxlh bvï wxlhla fkdfú");
// Shown in place of the identity number when the holder's row is gone.
const QString kNoHolder = QStringLiteral("fkdue;");

// The land of a permit number (the first, should the number be held twice) and then its earlier
// versions, each with its holder looked up by its own owner number; `holder` is empty when that row is
// gone.
const QString kHistory
    = QStringLiteral("SELECT 0 AS kind, l.srno AS srno, l.balapa_no1, l.balapa_no, o.srno AS holder, o.id FROM land l "
                     "LEFT JOIN landowner o ON l.labn_owner_srno = CAST(o.srno AS VARCHAR(20)) "
                     "WHERE l.srno = (SELECT MIN(srno) FROM land WHERE balapa_no = ?) "
                     "UNION ALL "
                     "SELECT 1 AS kind, p.srno AS srno, p.balapa_no1, p.balapa_no, o.srno AS holder, o.id FROM land l "
                     "JOIN land_pera p ON p.land_srno = CAST(l.srno AS VARCHAR(20)) "
                     "LEFT JOIN landowner o ON p.labn_owner_srno = CAST(o.srno AS VARCHAR(20)) "
                     "WHERE l.srno = (SELECT MIN(srno) FROM land WHERE balapa_no = ?) "
                     "ORDER BY kind, srno");
} // namespace

frmland_balapath_report::frmland_balapath_report(QWidget *opener)
    : ScreenBase(opener, "frmland_balapath_report", "cmdexit")
{
    build();
    wire();
    Form_Load();
}

void frmland_balapath_report::build()
{
    setFont(parasFont(12));
    setFixedSize(twips(kWidth), twips(kHeight));

    labhname = captionLabel(
        this, "labhname", QStringLiteral("bvfñ n,m;%h fjkia lsßu jd¾;dj"), {120, 120, kWidth - 240, 600});
    labhname->setFont(parasFont(18));
    labhname->setAlignment(Qt::AlignCenter);
    labhname->setAutoFillBackground(false);
    titleBand(labhname);
    Label1 = captionLabel(this, "Label1", QStringLiteral("n,m;% wxlh"), {240, 960, 1800, 375});
    txtlandno = textBox(this, "txtlandno", {2100, 960, 2600, 375});
    cmdfind = button(this, "cmdfind", QStringLiteral("f;drd"), {4900, 930, 1400, 420});
    // Pressed by the land search when it hands a permit number back.
    cmdlv = button(this, "cmdlv", QStringLiteral("Command1"));
    cmdlv->hide();

    lv = new ListView(this);
    lv->setObjectName(QStringLiteral("lv"));
    lv->setGeometry(twips(240), twips(1560), twips(kListWidth), twips(4200));

    cmdenter = button(this, "cmdenter", QStringLiteral("jd¾;dj"), {kWidth - 240 - 3800, 5960, 1800, 420});
    cmdexit = button(this, "cmdexit", QStringLiteral("msgúu"), {kWidth - 240 - 1800, 5960, 1800, 420});

    setTabOrder(txtlandno, cmdfind);
    setTabOrder(cmdfind, lv);
    setTabOrder(lv, cmdenter);
    setTabOrder(cmdenter, cmdexit);

    captions({{"Label1", "txtlandno"}});
}

void frmland_balapath_report::wire()
{
    connect(txtlandno, &QLineEdit::textChanged, this, &frmland_balapath_report::txtlandno_Change);
    Events::of(txtlandno).lostFocus([this] { txtlandno_LostFocus(); });
    connect(cmdlv, &QPushButton::clicked, this, &frmland_balapath_report::cmdlv_Click);
    connect(cmdfind, &QPushButton::clicked, this, &frmland_balapath_report::cmdfind_Click);
    connect(cmdenter, &QPushButton::clicked, this, &frmland_balapath_report::cmdenter_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmland_balapath_report::cmdexit_Click);
}

void frmland_balapath_report::Form_Load()
{
    guarded(this, [this] {
        center_form(this);
        // The number column is as wide as its caption needs in the PARAS-N font; the permit kind takes the rest.
        lv->setColumns({{QStringLiteral("wkq wxlh"), 1400, Qt::AlignLeft, CellKind::Number},
            {QStringLiteral("ye wxlh"), 1400, Qt::AlignLeft, CellKind::Latin},
            {QStringLiteral("n,m;% j¾.h"), kListWidth - 1400 - 1400 - 1800 - 300}, {QStringLiteral("bvï wxlh"), 1800}});
        // Only ViewOnly disables printing; every other level leaves cmdenter as built.
        if (permissionLevel(session::userSrno(), Flag::PermitReport) == ViewOnly)
            cmdenter->setEnabled(false);
        txtlandno->setFocus();
    });
}

// Any edit clears the red mark that cmdenter puts on an empty box.
void frmland_balapath_report::txtlandno_Change() { markNormal(txtlandno); }

void frmland_balapath_report::txtlandno_LostFocus()
{
    guarded(this, [this] {
        // An empty box is left alone, so tabbing past it raises no message.
        if (txtlandno->text().isEmpty())
            return;
        // Checks only that some land has the number; flv reads the rows itself. On a miss the old
        // list stays and the focus returns to the box.
        if (!db().first(QStringLiteral("SELECT srno FROM land WHERE balapa_no = ?"), {txtlandno->text()})) {
            message(this, kNotFound);
            txtlandno->setFocus();
            return;
        }
        flv();
    });
}

void frmland_balapath_report::flv()
{
    // Cleared before reading, so a number with no rows leaves the list empty.
    lv->clear();
    const QString number = txtlandno->text();
    // The number is bound once for each half of the UNION ALL. The ordering by kind, then srno,
    // puts the current land (kind 0) before its earlier versions (kind 1).
    Query rows = db().select(kHistory, {number, number});
    std::vector<QStringList> lines;
    while (rows.next()) {
        // An empty holder means the LEFT JOIN found no owner row, so kNoHolder takes the identity
        // number's place.
        const QString holder = rows.value(QStringLiteral("holder")).isEmpty()
            ? kNoHolder
            : identityInList(rows.value(QStringLiteral("id")));
        // Fields follow the order of the four columns set in Form_Load.
        lines.push_back({rows.value(QStringLiteral("srno")), holder, rows.value(QStringLiteral("balapa_no1")),
            rows.value(QStringLiteral("balapa_no"))});
    }
    lv->addItems(std::move(lines));
}

void frmland_balapath_report::cmdlv_Click()
{
    // Runs flv without the existence check that txtlandno_LostFocus makes.
    guarded(this, [this] { flv(); });
}

void frmland_balapath_report::cmdfind_Click()
{
    guarded(this, [this] {
        // The callback sets the search screen's labch before that screen is shown.
        Screens::open(ScreenId::frmland_search, this,
            [](QDialog *search) { HandBack(search).set("labch", QStringLiteral("4")); });
    });
}

void frmland_balapath_report::cmdenter_Click()
{
    guarded(this, [this] {
        // An empty number is marked red and nothing prints; txtlandno_Change clears the mark on
        // the next edit.
        if (txtlandno->text().isEmpty()) {
            markRed(txtlandno);
            return;
        }
        ReportRequest request;
        // One line means the current land with no earlier version. Zero lines, as when the list
        // was never filled, also takes the second file.
        request.file = lv->count() == 1 ? QStringLiteral("D:\\Parcelon\\Report\\old_land1.rpt")
                                        : QStringLiteral("D:\\Parcelon\\Report\\old_land.rpt");
        request.selectionFormula
            = selectionFormula(QStringLiteral("land"), QStringLiteral("balapa_no"), txtlandno->text());
        request.setFormula(0, QStringLiteral("fname ='") + officeName() + QStringLiteral("'"));
        // The second formula carries the form's title caption, as shown in labhname.
        request.setFormula(1, QStringLiteral("fanuname ='") + labhname->text() + QStringLiteral("'"));
        // The report reads the register itself; land_report is emptied with the read, in one change.
        ReportEngine::runWithScratch(
            QStringLiteral("land_report"), QStringList(), std::vector<QVariantList>(), request, this);
    });
}

void frmland_balapath_report::cmdexit_Click() { close(); }

} // namespace parcelon
