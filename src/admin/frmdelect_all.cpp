// Bulk deletion: the screen, the two confirmations and the two workers.

#include "admin/frmdelect_all.h"

#include "base/dbsession.h"
#include "ui/controls.h"
#include "ui/failure.h"
#include "ui/kit.h"
#include "ui/legacyfont.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/screen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace parcelon {
namespace {
// The question shown in the confirmation dialog before each bulk deletion.
const QString kBackupTaken = QStringLiteral("Tn úiska o;a; .nvdfú msgm;la ,nd .;af;a o");
// Shown when owners are to be deleted while any land remains.
const QString kLandsFirst = QStringLiteral("bvï ysñhka bj;a lsßug fmr ish¨u bvñ bj;a ú ;sìh hq;=h");

// How many keys are deleted between two repaints of the list and the progress bar.
constexpr size_t kKeysPerRepaint = 100;
} // namespace

frmdelect_all::frmdelect_all(QWidget *parent)
    : ScreenBase(parent, "frmdelect_all", "cmdexit")
{
    build();
    Form_Load();
}

void frmdelect_all::build()
{
    setFont(parasFont(12));
    setFixedSize(twips(9000), twips(7500));

    labname = titleBand(this, "labname", QStringLiteral("ish¨u bvï yd bvï ysñhka bj;a lsßu"), {0, 0, 9000, 660});
    Label1 = captionLabel(this, "Label1",
        QStringLiteral("ish,qu bvï yd bvñ ysñhka bj;a lsßug fmr o;a; .nvdfú msgm;la ,nd .kak "), {240, 780, 8520, 800});
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);

    cmdland = button(this, "cmdland", QStringLiteral("ish¨u bvñ bj;a lsßu"), {240, 1700, 4140, 500});
    cmdland_owner
        = button(this, "cmdland_owner", QStringLiteral("ish¨u bvñ ysñhka bj;a lsßu"), {4620, 1700, 4140, 500});

    Label2 = captionLabel(this, "Label2", QStringLiteral("mKsúvh -"), {240, 2400, 1400, 400});
    labmassege = valueLabel(this, "labmassege", {1700, 2400, 7060, 400}, colours::normal);
    pb1 = control(this, new QProgressBar, "pb1", 240, 2920, 8520, 300);
    pb1->setTextVisible(false);
    pb1->setValue(0);
    pb1->hide();

    lv = control(this, new ListView, "lv", 240, 3360, 8520, 3200);
    lv->setColumns({{QStringLiteral("srno"), 2000}, {QStringLiteral("landno"), 4000}});
    lv->setFont(latinFont(10));

    cmdexit = button(this, "cmdexit", QStringLiteral("msgúu"), {7160, 6760, 1600, 500});

    // The workers are started by the confirmation only, never by the clerk.
    cmdl = button(this, "cmdl", QStringLiteral("Command1"), {240, 6760, 1200, 400});
    cmdff = button(this, "cmdff", QStringLiteral("Command1"), {1560, 6760, 1200, 400});
    // ll and labch are read by the closing messages of cmdl_Click and cmdff_Click.
    cmdl->hide();
    cmdff->hide();
    ll = hiddenLabel(this, "ll");
    labch = hiddenLabel(this, "labch");

    // Tab moves through the two delete buttons, then exit, then the list.
    setTabOrder(cmdland, cmdland_owner);
    setTabOrder(cmdland_owner, cmdexit);
    setTabOrder(cmdexit, lv);

    connect(cmdland, &QPushButton::clicked, this, &frmdelect_all::cmdland_Click);
    connect(cmdland_owner, &QPushButton::clicked, this, &frmdelect_all::cmdland_owner_Click);
    connect(cmdl, &QPushButton::clicked, this, &frmdelect_all::cmdl_Click);
    connect(cmdff, &QPushButton::clicked, this, &frmdelect_all::cmdff_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmdelect_all::cmdexit_Click);

    captions({{"Label2", "labmassege"}});
}

void frmdelect_all::Form_Load() { center_form(this); }

// Opens frmmessage_y modally with the question and a code in labcc: "2" for lands, "3" for owners.
// This method reads no answer and starts no deletion itself.
void frmdelect_all::confirm(const QString &code)
{
    frmmessage_y ask(this);
    ask.labmessage_y->setText(kBackupTaken);
    ask.labcc->setText(code);
    ask.exec();
}

// Lands are confirmed without being listed first; cmdl_Click builds their list when it runs.
void frmdelect_all::cmdland_Click()
{
    guarded(this, [this] { confirm(QStringLiteral("2")); });
}

void frmdelect_all::cmdland_owner_Click()
{
    guarded(this, [this] {
        // Owners are listed and confirmed only when the land table has no row, and the dialog
        // opens only when at least one owner was listed.
        if (db().first(QStringLiteral("SELECT srno FROM land"))) {
            message(this, kLandsFirst);
        } else {
            lv->clear();
            Query rows = db().select(QStringLiteral("SELECT srno, id FROM landowner ORDER BY srno"));
            std::vector<QStringList> lines;
            while (rows.next())
                lines.push_back({rows.value(0), rows.value(1)});
            lv->addItems(std::move(lines));
            if (lv->count() > 0)
                confirm(QStringLiteral("3"));
        }
        pb1->hide();
    });
}

// Shows lines from index from to the end and selects the first one; when from equals the size, the
// list is left empty.
void frmdelect_all::keepFrom(const std::vector<QStringList> &lines, size_t from)
{
    // Rebuilt from what is left rather than removed line by line from the front, which would move the
    // whole list once per key.
    lv->clear();
    lv->addItems(std::vector<QStringList>(lines.begin() + qsizetype(from), lines.end()));
    if (lv->count() > 0)
        lv->selectRow(0);
}

// Copies the listed lines, sets the bar's maximum to their count and deletes by the first column,
// one bar step per key. It returns false when deleteKey refuses a key, and that key and the ones
// after it stay listed. For example, 250 keys are trimmed and repainted after 100 and 200, and the
// final clear empties the list.
bool frmdelect_all::deleteListed(const std::function<bool(const QString &key)> &deleteKey)
{
    std::vector<QStringList> lines;
    lines.reserve(size_t(lv->count()));
    for (int row = 0; row < lv->count(); ++row)
        lines.push_back(lv->line(row));
    pb1->setMaximum(int(lines.size()));
    pb1->show();
    size_t done = 0;
    try {
        for (; done < lines.size(); ++done) {
            if (!deleteKey(lines[done].value(0))) {
                keepFrom(lines, done);
                return false;
            }
            pb1->setValue(pb1->value() + 1);
            if ((done + 1) % kKeysPerRepaint == 0) {
                keepFrom(lines, done + 1);
                // User input is excluded, so clicks cannot start a second run while keys are still
                // being deleted.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        }
    } catch (...) {
        // The failed key's change was undone: it stays listed with the keys after it.
        keepFrom(lines, done);
        throw;
    }
    lv->clear();
    return true;
}

// Lists every land and deletes it; an empty land table returns without any message.
void frmdelect_all::cmdl_Click()
{
    guarded(this, [this] {
        lv->clear();
        Query rows = db().select(QStringLiteral("SELECT srno, balapa_no FROM land ORDER BY srno"));
        std::vector<QStringList> lines;
        while (rows.next())
            lines.push_back({rows.value(0), rows.value(1)});
        if (lines.empty())
            return;
        lv->addItems(std::move(lines));
        pb1->setValue(0);
        lv->selectRow(0);
        labmassege->setText(QStringLiteral("bvï bj;a úu ioyd wrïN úh"));
        // A land goes with its boundaries, its prior versions and its transfers, all or nothing.
        deleteListed([](const QString &key) {
            db().lockedChange([&] {
                // The land's own srno is matched through Dialect::key, while the three dependent
                // tables are matched on the raw key text.
                db().execute(QStringLiteral("DELETE FROM land WHERE srno = ?"), {Dialect::key(key)});
                db().execute(QStringLiteral("DELETE FROM hathara_maym WHERE landsrno = ?"), {key});
                db().execute(QStringLiteral("DELETE FROM land_pera WHERE land_srno = ?"), {key});
                db().execute(QStringLiteral("DELETE FROM land_pewarima WHERE land_srno = ?"), {key});
            });
            // Always true, so the land run goes to the end unless a change throws; deleteListed
            // trims the list and then passes the exception on.
            return true;
        });
        labmassege->setText(ll->text() + QStringLiteral("  bvñ bj;a fjk ,È"));
        pb1->hide();
    });
}

// Works on the owner list that cmdland_owner_Click built; nothing is re-read here.
void frmdelect_all::cmdff_Click()
{
    guarded(this, [this] {
        pb1->setValue(0);
        labmassege->setText(QStringLiteral("bvï ysñhka bj;a úu ioyd wrïN úh"));
        // An owner goes with the successor registrations made from them. Another workstation may have
        // registered a land since the list was made: each owner's change checks again, under the lock,
        // that no land is left, and the run stops with the refusal when one is.
        const bool completed = deleteListed([](const QString &key) {
            bool landLeft = false;
            db().lockedChange([&] {
                // The check runs inside the same locked change as the deletes, so no land can be
                // added between the check and the deletion.
                landLeft = db().first(QStringLiteral("SELECT srno FROM land")).has_value();
                if (landLeft)
                    return;
                db().execute(QStringLiteral("DELETE FROM landowner WHERE srno = ?"), {Dialect::key(key)});
                db().execute(QStringLiteral("DELETE FROM pasuhimikam WHERE landowner_srno = ?"), {key});
            });
            return !landLeft;
        });
        // The refused owner and all owners after it stay listed, and the clerk sees kLandsFirst.
        if (!completed) {
            message(this, kLandsFirst);
            return;
        }
        // The success message appears only after every listed owner has been deleted.
        labmassege->setText(labch->text() + QStringLiteral("  bvñ ysñhka bj;a fjk ,È"));
    });
}

void frmdelect_all::cmdexit_Click() { close(); }

} // namespace parcelon
