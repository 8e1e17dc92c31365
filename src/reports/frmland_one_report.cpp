/*
 * Prints the full details of one land or of one owner, each from its own framed group. The land
 * group takes a permit number and the owner group an identity number. Each box can be typed into,
 * which is checked on focus loss against a view picked by that group's option buttons, or filled
 * through a search screen opened with a caller code. Each print button runs one report restricted
 * to its own box. View-only users of the one-land report lose both print buttons.
 */
#include "reports/frmland_one_report.h"

#include "base/dbsession.h"
#include "base/identity.h"
#include "base/permissions.h"
#include "base/report.h"
#include "reports/reportengine.h"
#include "reports/reportscreens.h"
#include "ui/events.h"
#include "ui/failure.h"
#include "ui/handback.h"
#include "ui/kit.h"
#include "ui/legacyfont.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/screenregistry.h"
#include "ui/twipsgeometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace parcelon {
namespace {
constexpr int kWidth = 9000;
constexpr int kHeight = 6400;
constexpr int kFrameWidth = 8520;
constexpr int kFrameHeight = 2200;

const QString kLandNotFound = QStringLiteral("we;=,;a l< bvï wxlh jerÈh");
const QString kOwnerNotFound = QStringLiteral("we;=,;a l< cd;sl yeÿkqïm;a wxlhg o;a; fkdue;");

// Every frame sits at left 240 with the full frame size; only its top differs.
QGroupBox *frame(QWidget *form, const char *name, const QString &caption, int top)
{
    auto *box = new QGroupBox(caption, form);
    box->setObjectName(QLatin1String(name));
    box->setFont(parasFont(12));
    tw::place(box, 240, top, kFrameWidth, kFrameHeight);
    return box;
}
} // namespace

frmland_one_report::frmland_one_report(QWidget *opener)
    : ScreenBase(opener, "frmland_one_report", "cmdexit")
{
    build();
    wire();
    Form_Load();
}

void frmland_one_report::build()
{
    setFont(parasFont(12));
    setFixedSize(twips(kWidth), twips(kHeight));

    labname = captionLabel(
        this, "labname", QStringLiteral("bvï yd bvñ yssñhd f.a ish¨ úia;r"), {120, 120, kWidth - 240, 600});
    labname->setFont(parasFont(18));
    labname->setAlignment(Qt::AlignCenter);

    Frame1 = frame(this, "Frame1", QStringLiteral("bvu ms<sno úia;r"), 900);
    Label4 = captionLabel(Frame1, "Label4", QStringLiteral(" bvï wxlh"), {240, 480, 1900, 375});
    txtlandno = textBox(Frame1, "txtlandno", {2200, 480, 2600, 375});
    cmdfind_l = button(Frame1, "cmdfind_l", QStringLiteral("f;drd"), {5000, 450, 1400, 420});
    optkiyakari = optionButton(Frame1, "optkiyakari", QStringLiteral("l%shdldrs"), 2200, 1000, 1900);
    optakkiyakari = optionButton(Frame1, "optakkiyakari", QStringLiteral("wl%shldrs"), 4300, 1000, 1900);
    cmdprint = button(Frame1, "cmdprint", QStringLiteral("uqo%Kh"), {kFrameWidth - 240 - 1600, 1600, 1600, 420});

    // The second frame's top is 900 + 2200 + 200 = 3300, so it ends at 5500.
    Frame2 = frame(this, "Frame2", QStringLiteral("bvï ysñhd ms<sno úia;r"), 900 + kFrameHeight + 200);
    labid = captionLabel(Frame2, "labid", QStringLiteral(" cd ye wxlh"), {240, 480, 1900, 375});
    txtid = textBox(Frame2, "txtid", {2200, 480, 2600, 375});
    identityBox(txtid);
    cmdfind = button(Frame2, "cmdfind", QStringLiteral("f;drd"), {5000, 450, 1400, 420});
    optkiyakari1 = optionButton(Frame2, "optkiyakari1", QStringLiteral("l%shdldrs"), 2200, 1000, 1900);
    optakkiyakari1 = optionButton(Frame2, "optakkiyakari1", QStringLiteral("wl%shldrs"), 4300, 1000, 1900);
    cmdprint1 = button(Frame2, "cmdprint1", QStringLiteral("uqo%Kh"), {kFrameWidth - 240 - 1600, 1600, 1600, 420});

    // Top at 6400 - 620 = 5780, below the second frame's bottom at 5500.
    cmdexit = button(this, "cmdexit", QStringLiteral("msgúu"), {kWidth - 240 - 1600, kHeight - 620, 1600, 420});

    setTabOrder(txtlandno, cmdfind_l);
    setTabOrder(cmdfind_l, optkiyakari);
    setTabOrder(optkiyakari, optakkiyakari);
    setTabOrder(optakkiyakari, cmdprint);
    setTabOrder(cmdprint, txtid);
    setTabOrder(txtid, cmdfind);
    setTabOrder(cmdfind, optkiyakari1);
    setTabOrder(optkiyakari1, optakkiyakari1);
    setTabOrder(optakkiyakari1, cmdprint1);
    setTabOrder(cmdprint1, cmdexit);

    captions({{"Label4", "txtlandno"}, {"labid", "txtid"}});
}

void frmland_one_report::wire()
{
    Events::of(txtlandno).lostFocus([this] { txtlandno_LostFocus(); });
    Events::of(txtid).lostFocus([this] { txtid_LostFocus(); });
    connect(cmdfind_l, &QPushButton::clicked, this, &frmland_one_report::cmdfind_l_Click);
    connect(cmdfind, &QPushButton::clicked, this, &frmland_one_report::cmdfind_Click);
    connect(cmdprint, &QPushButton::clicked, this, &frmland_one_report::cmdprint_Click);
    connect(cmdprint1, &QPushButton::clicked, this, &frmland_one_report::cmdprint1_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmland_one_report::cmdexit_Click);
}

void frmland_one_report::Form_Load()
{
    guarded(this, [this] {
        center_form(this);
        // One option in each frame starts checked, so both focus checks have a view to read from.
        optkiyakari->setChecked(true);
        optkiyakari1->setChecked(true);
        // Only ViewOnly disables printing, and it disables both print buttons together.
        if (permissionLevel(session::userSrno(), Flag::OneLandReport) == ViewOnly) {
            cmdprint->setEnabled(false);
            cmdprint1->setEnabled(false);
        }
    });
}

void frmland_one_report::txtlandno_LostFocus()
{
    guarded(this, [this] {
        // An empty box is skipped, so leaving it blank raises no message.
        if (txtlandno->text().isEmpty())
            return;
        // The checked option picks the view searched: land1 when optkiyakari is checked, otherwise
        // land2.
        const QString view = optkiyakari->isChecked() ? QStringLiteral("land1") : QStringLiteral("land2");
        // A found row ends the check silently. Only a miss shows the message and sends the focus
        // back to the box.
        if (db().first(QStringLiteral("SELECT srno FROM %1 WHERE balapa_no = ?").arg(view), {txtlandno->text()}))
            return;
        message(this, kLandNotFound);
        txtlandno->setFocus();
    });
}

void frmland_one_report::txtid_LostFocus()
{
    guarded(this, [this] {
        if (txtid->text().isEmpty())
            return;
        const QString view = optkiyakari1->isChecked() ? QStringLiteral("landowner1") : QStringLiteral("landowner2");
        // sameIdentity supplies both the condition text placed into the query and the values bound
        // to it.
        const SqlCondition same = sameIdentity(QStringLiteral("id"), txtid->text());
        if (db().first(QStringLiteral("SELECT srno FROM %1 WHERE %2").arg(view, same.sql), same.values))
            return;
        message(this, kOwnerNotFound);
        txtid->setFocus();
    });
}

void frmland_one_report::cmdfind_l_Click()
{
    guarded(this, [this] {
        Screens::open(ScreenId::frmland_search, this,
            [](QDialog *search) { HandBack(search).set("labch", QStringLiteral("5")); });
    });
}

void frmland_one_report::cmdfind_Click()
{
    guarded(this, [this] {
        Screens::open(ScreenId::frmfind_land_onew, this,
            [](QDialog *finder) { HandBack(finder).set("labch", QStringLiteral("2")); });
    });
}

void frmland_one_report::cmdprint_Click()
{
    guarded(this, [this] {
        // An empty box prints nothing and shows no message.
        if (txtlandno->text().isEmpty())
            return;
        ReportRequest cr4;
        cr4.file = QStringLiteral("D:\\Parcelon\\Report\\land_all_detels.rpt");
        // The filter uses land.balapa_no alone; the option buttons play no part in what prints.
        cr4.selectionFormula = selectionFormula(QStringLiteral("land"), QStringLiteral("balapa_no"), txtlandno->text());
        cr4.setFormula(0, QStringLiteral("fname ='") + officeName() + QStringLiteral("'"));
        ReportEngine::run(cr4, this);
    });
}

void frmland_one_report::cmdprint1_Click()
{
    guarded(this, [this] {
        if (txtid->text().isEmpty())
            return;
        ReportRequest cr5;
        cr5.file = QStringLiteral("D:\\Parcelon\\Report\\land_owner_all.rpt");
        // The owner may be registered under the other form of the number typed: the report selects the
        // number as stored.
        const SqlCondition same = sameIdentity(QStringLiteral("id"), txtid->text());
        // ORDER BY srno makes the lowest-numbered match win when several owners match.
        const std::optional<Query> stored
            = db().first(QStringLiteral("SELECT id FROM landowner WHERE %1 ORDER BY srno").arg(same.sql), same.values);
        // With no match, the typed text goes into the filter unchanged.
        cr5.selectionFormula = selectionFormula(
            QStringLiteral("landowner"), QStringLiteral("id"), stored ? stored->value(0) : txtid->text());
        cr5.setFormula(0, QStringLiteral("fname ='") + officeName() + QStringLiteral("'"));
        ReportEngine::run(cr5, this);
    });
}

// Closing touches neither the database nor the opener.
void frmland_one_report::cmdexit_Click() { close(); }

} // namespace parcelon
