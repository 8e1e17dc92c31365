/*
 * Shows one household's members in a three-column list and hands the chosen member back to the
 * opener, reading the opener's kind from cmdok's caption. The constructor builds the controls and
 * lays them out through Form_Resize, which runs again on each resize and places everything in
 * twips from the current size. The opener fills lv with memberLine rows before showing the form.
 * cmdok reads the selected row and either sets labno and presses cmdselect, or sets three controls
 * and calls land_lv. cmdnew puts a frmlandoner opener into new-owner mode.
 */
#include "registry/frmselect.h"

#include "registry/frmlandoner.h"
#include "ui/controls.h"
#include "ui/failure.h"
#include "ui/handback.h"
#include "ui/kit.h"
#include "ui/legacyfont.h"
#include "ui/listview.h"
#include "ui/screen.h"
#include "ui/twipsgeometry.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace parcelon {
namespace {
constexpr int kWidth = 7200;
constexpr int kHeight = 5400;

} // namespace

frmselect::frmselect(QWidget *opener)
    : ScreenBase(opener, "frmselect", "cmdexit")
    , m_opener(opener)
{
    setWindowTitle(applicationTitle());
    setFont(parasFont(12));
    setBackground(this, colours::work);
    resize(twips(kWidth), twips(kHeight));

    Label1 = titleBand(this, "Label1", QStringLiteral("mjqf,a idudcsl f;dr;=re"), {}, 16);
    Label3 = captionLabel(this, "Label3", QStringLiteral(".Dy uq,sl wxlh"));
    labguhano = captionLabel(this, "labguhano", QString());
    labguhano->setFont(latinFont(11, true));
    lv = named(this, "lv", new ListView);
    // Columns are indexed by the Column enum, so the vector is sized kColumns up front and filled
    // by name rather than in push order.
    std::vector<ListView::Column> columns(kColumns);
    columns[OwnerNumber] = {QStringLiteral("wkq wxlh"), 1000};
    columns[Identity] = {QStringLiteral("ye oq wxlh"), 0};
    columns[Name] = {QStringLiteral("ku"), 4000};
    lv->setColumns(columns);
    cmdnew = button(this, "cmdnew", QStringLiteral("kj idudcsl"));
    cmdok = button(this, "cmdok", QStringLiteral("fjkia lsrsu"));
    cmdexit = button(this, "cmdexit", QStringLiteral("msgjsu"));

    setTabOrder(lv, cmdok);
    setTabOrder(cmdok, cmdnew);
    setTabOrder(cmdnew, cmdexit);
    connect(cmdok, &QPushButton::clicked, this, &frmselect::cmdok_Click);
    connect(cmdnew, &QPushButton::clicked, this, &frmselect::cmdnew_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmselect::cmdexit_Click);
    captions({{"Label3", "labguhano"}});
    // Places the controls right away, so the first layout does not wait for a resize event.
    Form_Resize();
}

void frmselect::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmselect::Form_Resize()
{
    const int width = toTwips(this->width());
    const int height = toTwips(this->height());
    tw::place(Label1, 120, 120, width - 240, 500);
    tw::place(Label3, 120, 760, 2200, 400);
    tw::place(labguhano, 2400, 760, width - 2520, 400);
    // Buttons sit 120 twips above the bottom edge; for example, a height of 5400 gives buttonTop
    // 5400 - 120 - 495 = 4785.
    const int buttonTop = height - 120 - 495;
    // The list fills the space from 1300 down to 160 twips above the buttons, and is never less
    // than 600 high; at height 5400 that is 4785 - 160 - 1300 = 3325.
    tw::place(lv, 120, 1300, width - 240, std::max(600, buttonTop - 160 - 1300));
    int right = width - 120;
    // Placed right to left: cmdexit at the right edge, then cmdok and cmdnew, each moved a further
    // 1700 + 120 to the left.
    for (QPushButton *b : {cmdexit, cmdok, cmdnew}) {
        tw::place(b, right - 1700, buttonTop, 1700, 495);
        right -= 1700 + 120;
    }
    // The owner number takes a seventh, the name the rest; the identity number is carried, not shown.
    const int listWidth = tw::width(lv);
    lv->setColumnWidth(OwnerNumber, twips(listWidth / 7));
    lv->setColumnWidth(Identity, 0);
    lv->setColumnHidden(Identity, true);
    // With a list 6960 wide (7200 - 240), the owner number gets 6960 / 7 = 994 and the name gets
    // 41760 / 7 - 200 = 5765.
    lv->setColumnWidth(Name, twips(listWidth * 6 / 7 - 200));
}

QStringList frmselect::memberLine(const QString &ownerNumber, const QString &identity, const QString &name)
{
    // QStringList(kColumns) starts with three empty strings, so each field can be set by its
    // index.
    QStringList line(kColumns);
    line[OwnerNumber] = ownerNumber;
    line[Identity] = identity;
    line[Name] = name;
    return line;
}

void frmselect::cmdok_Click()
{
    guarded(this, [this] {
        const int row = lv->selectedRow();
        // With no selection or a null opener, the click does nothing and the chooser stays open.
        if (row < 0 || !m_opener)
            return;
        if (cmdok->text() == QLatin1String("fjkia lsrsu")) {
            // labno is set before cmdselect is pressed, so the owner register reads the new owner
            // number when the press runs.
            HandBack(m_opener).set("labno", lv->text(row, OwnerNumber)).press("cmdselect");
            close();
            return;
        }
        // The land register: its owner controls, then its land list.
        HandBack(m_opener)
            .set("txtid", lv->text(row, Identity))
            .set("labsrno_customr", lv->text(row, OwnerNumber))
            .set("labname", lv->text(row, Name))
            .call("land_lv");
        close();
    });
}

void frmselect::cmdnew_Click()
{
    guarded(this, [this] {
        // The person is a new member of the household on the owner register; the household number stays.
        // Its writing buttons go through the register's permission gate.
        if (auto *owners = qobject_cast<frmlandoner *>(m_opener))
            owners->newOwnerMode();
        close();
    });
}

void frmselect::cmdexit_Click() { close(); }

} // namespace parcelon
