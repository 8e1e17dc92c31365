/*
 * Lists the land owners held in the table chosen by the checked option, each with two land counts:
 * the lands held under the owner's number and the lands registered to the owner's house number.
 * Each filter runs alone. Typing in a box, choosing a count comparison, a division or a village
 * builds one WHERE clause and restarts the paged list with it, replacing the previous filter. The
 * hidden label labki holds the status code of the last full list, and labshot holds a code for the
 * filter that ran last. Printing reads both labels to fill the report's formulas, after reading
 * every page still to come.
 */
#include "reports/frmlandowner_report.h"

#include "base/dbsession.h"
#include "base/divisions.h"
#include "base/extent.h"
#include "base/identity.h"
#include "base/permissions.h"
#include "reports/reportengine.h"
#include "reports/reportscreens.h"
#include "ui/events.h"
#include "ui/failure.h"
#include "ui/kit.h"
#include "ui/legacyfont.h"
#include "ui/listview.h"
#include "ui/pagedfill.h"
#include "ui/screen.h"
#include "ui/twipsgeometry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <utility>
#include <vector>

namespace parcelon {
namespace {
// The owners of a status with both counts: the lands of the status held under the owner's number, and
// those registered to the owner's house number (none for an owner without one). Each count is an index
// search per owner, so a page of owners costs a page of searches and a village's owners only theirs.
const QString kOwners = QStringLiteral("SELECT o.srno, o.id, o.house_no, o.land_owner_name, %1 AS by_owner, %2 AS "
                                       "by_house FROM %3 o");

// A line of the list, column by column (a width of 0 hides one).
enum Line { Owner, Identity, Household, Name, ByOwner, ByHousehold, IdLetter, kLineColumns };

// The name column takes the width the caller computes, and the other columns have fixed widths;
// the identity letter column has a width of 0, so it is hidden but still carried for printing.
std::vector<ListView::Column> listColumns(int nameWidth)
{
    std::vector<ListView::Column> columns(kLineColumns);
    columns[Owner] = {QStringLiteral("wkq wxlh"), 1300, Qt::AlignLeft, CellKind::Number};
    columns[Identity] = {QStringLiteral("cd'ye wxlh"), 1650, Qt::AlignHCenter, CellKind::Latin};
    columns[Household] = {QStringLiteral(".Dy wxlh"), 1550, Qt::AlignLeft, CellKind::Latin};
    columns[Name] = {QStringLiteral("bvñ ysñhdf.a ku"), nameWidth};
    columns[ByOwner] = {QStringLiteral("bvñ .Kk ^ye'wxlh&"), 2950, Qt::AlignHCenter, CellKind::Number};
    columns[ByHousehold] = {QStringLiteral("bvñ .Kk^.Dy wxlh&"), 3150, Qt::AlignHCenter, CellKind::Number};
    columns[IdLetter] = {QStringLiteral("id"), 0};
    return columns;
}

// The report's scratch rows, from the lines.
const std::vector<ReportEngine::FromLine> kPrinted
    = {{QStringLiteral("srno"), Owner, true}, {QStringLiteral("id"), Identity}, {QStringLiteral("house_no"), Household},
        {QStringLiteral("land_name"), Name}, {QStringLiteral("land_id"), ByOwner},
        {QStringLiteral("land_guha"), ByHousehold}, {QStringLiteral("id1"), IdLetter}};

// The height of a row of fields, in twips, as used by layoutScreen.
constexpr int kRow = 375;
// Holders found by their count of lands that are still few enough to be named in the list's query.
constexpr qsizetype kFewHolders = 1000;

// Maps a status code to its owner table: "2" gives landowner2, "3" gives landowner, and any other
// code, "1" included, gives landowner1. lands() below maps the codes to the land tables the same
// way.
QString owners(const QString &status)
{
    if (status == QLatin1String("2"))
        return QStringLiteral("landowner2");
    if (status == QLatin1String("3"))
        return QStringLiteral("landowner");
    return QStringLiteral("landowner1");
}

QString lands(const QString &status)
{
    if (status == QLatin1String("2"))
        return QStringLiteral("land2");
    if (status == QLatin1String("3"))
        return QStringLiteral("land");
    return QStringLiteral("land1");
}

// Counts the owner's lands with a correlated subquery. The owner's srno is cast to text so it can
// be compared with the land's labn_owner_srno.
QString byOwner(const QString &status)
{
    return QStringLiteral("(SELECT COUNT(*) FROM %1 l WHERE l.labn_owner_srno = CAST(o.srno AS VARCHAR(20)))")
        .arg(lands(status));
}

// An owner whose house number is null or empty counts 0. Without this check, such an owner would
// be matched against every land with an empty guhasth.
QString byHouse(const QString &status)
{
    return QStringLiteral(
        "CASE WHEN COALESCE(o.house_no, '') = '' THEN 0 ELSE (SELECT COUNT(*) FROM %1 l WHERE l.guhasth = o.house_no) "
        "END")
        .arg(lands(status));
}

// Builds the contains-pattern from the trimmed text; the queries that use it declare '!' as the
// LIKE escape.
QString pattern(const QLineEdit *box) { return Dialect::containsPattern(box->text().trimmed()); }

// A count box's number: a text that is not a number counts as 0. It is compared as a number with a
// fraction, so "2.5" keeps the counts above 2 for ">" and matches none for "=".
QVariant typedCount(const QLineEdit *box) { return leadingNumber(box->text().trimmed()); }
} // namespace

// The calls run in this order because wire connects widgets that build creates, and Form_Load
// fills them, lists the owners and may disable printing.
frmlandowner_report::frmlandowner_report(QWidget *opener)
    : ScreenBase(opener, "frmlandowner_report", "cmdexit")
{
    build();
    wire();
    Form_Load();
}

// Creates the widgets with no geometry; layoutScreen places them in twips once the screen's size
// is known.
void frmlandowner_report::build()
{
    setFont(parasFont(12));
    labname = captionLabel(this, "labname", QStringLiteral("bvñ ysñhka f.a kdu f,aLKh"));
    labname->setFont(parasFont(18));
    labname->setAlignment(Qt::AlignCenter);
    optkiyakari = optionButton(this, "optkiyakari", QStringLiteral("l%shdldrs"), 0, 0, 1800);
    optakkiyakari = optionButton(this, "optakkiyakari", QStringLiteral("wl%shldrs"), 0, 0, 1800);
    optsiyalla = optionButton(this, "optsiyalla", QStringLiteral("ish,a,"), 0, 0, 1800);
    labid = captionLabel(this, "labid", QStringLiteral("cd'ye wxlh"));
    txtid = textBox(this, "txtid");
    identityBox(txtid);
    labland_owner = captionLabel(this, "labland_owner", QStringLiteral("bvñ ysñhdf.a ku"));
    txtland_owner = textBox(this, "txtland_owner");
    labguha = captionLabel(this, "labguha", QStringLiteral(".Dy wxlh"));
    txtguha = textBox(this, "txtguha");
    labland_ganana = captionLabel(this, "labland_ganana", QStringLiteral("bvñ .Kk - ye'wxlh"));
    cmbid = dropDown(this, "cmbid");
    cmbid->setFont(latinFont(10)); // the comparisons are Latin signs
    txtland_ganana = textBox(this, "txtland_ganana");
    labland_ganana_guha = captionLabel(this, "labland_ganana_guha", QStringLiteral("bvñ .Kk - .Dy wxlh"));
    cmbguha = dropDown(this, "cmbguha");
    cmbguha->setFont(latinFont(10));
    txtland_ganana_guha = textBox(this, "txtland_ganana_guha");
    labgamiya = captionLabel(this, "labgamiya", QStringLiteral(" .%dush jiu"));
    cmbgamiya = dropDown(this, "cmbgamiya");
    labgama = captionLabel(this, "labgama", QStringLiteral(" .fus ku"));
    cmbgama = dropDown(this, "cmbgama");
    lvland = new ListView(this);
    lvland->setObjectName(QStringLiteral("lvland"));
    // Reads the columns in kOwners' SELECT order: srno, id, house_no, name, the owner count and
    // the house count. The identity is split into its shown form and its hidden letter.
    m_lines = new PagedFill(lvland, this, [](const Query &rows) {
        const QString id = rows.value(1);
        QStringList line(kLineColumns);
        line[Owner] = rows.value(0);
        line[Identity] = identityInList(id);
        line[Household] = rows.value(2);
        line[Name] = rows.value(3);
        line[ByOwner] = rows.value(4);
        line[ByHousehold] = rows.value(5);
        line[IdLetter] = identityLetter(id);
        return line;
    });
    cmdprint = button(this, "cmdprint", QStringLiteral("uqo%Kh"));
    cmdexit = button(this, "cmdexit", QStringLiteral("msgúu"));
    // labki and labshot are never shown. They only carry the status code and the last filter code
    // to cmdprint_Click.
    labki = hiddenLabel(this, "labki");
    labshot = hiddenLabel(this, "labshot");

    captions(
        {{"labid", "txtid"}, {"labland_owner", "txtland_owner"}, {"labguha", "txtguha"}, {"labland_ganana", "cmbid"},
            {"labland_ganana_guha", "cmbguha"}, {"labgamiya", "cmbgamiya"}, {"labgama", "cmbgama"}});
}

// Places three rows of fields under the title and the options, and puts the buttons at the bottom
// right. The list fills the height between them and keeps at least 1000 twips.
void frmlandowner_report::layoutScreen()
{
    fill_screen(this);
    cover_main_menu(this);
    const int width = toTwips(this->width());
    const int height = toTwips(this->height());
    tw::place(labname, 200, 200, width - 400, 500);
    int left = 200;
    for (QRadioButton *option : {optkiyakari, optakkiyakari, optsiyalla}) {
        tw::place(option, left, tw::bottom(labname) + 200, 1800, 400);
        left = tw::right(option) + 200;
    }
    const int row1 = tw::bottom(optkiyakari) + 200;
    tw::place(labid, 200, row1, 1700, kRow);
    tw::place(txtid, tw::right(labid) + 50, row1, 2000, kRow);
    tw::place(labland_owner, tw::right(txtid) + 200, row1, 3100, kRow);
    tw::place(txtland_owner, tw::right(labland_owner) + 50, row1, 5400, kRow);
    // Each row starts kRow plus a gap below the previous one: 200 twips after the first row and
    // 100 after the second.
    const int row2 = row1 + kRow + 200;
    tw::place(labguha, 200, row2, 1700, kRow);
    tw::place(txtguha, tw::right(labguha) + 50, row2, 2000, kRow);
    tw::place(labland_ganana, tw::left(labland_owner), row2, 3100, kRow);
    tw::place(cmbid, tw::right(labland_ganana) + 50, row2, 900, kRow);
    tw::place(txtland_ganana, tw::right(cmbid) + 50, row2, 900, kRow);
    tw::place(labland_ganana_guha, tw::right(txtland_ganana) + 100, row2, 3400, kRow);
    tw::place(cmbguha, tw::right(labland_ganana_guha) + 50, row2, 900, kRow);
    tw::place(txtland_ganana_guha, tw::right(cmbguha) + 50, row2, 900, kRow);
    const int row3 = row2 + kRow + 100;
    tw::place(labgamiya, 200, row3, 1700, kRow);
    tw::place(cmbgamiya, tw::right(labgamiya) + 100, row3, 3000, kRow);
    tw::place(labgama, tw::right(cmbgamiya) + 100, row3, 1500, kRow);
    tw::place(cmbgama, tw::right(labgama) + 100, row3, 3000, kRow);
    tw::place(cmdexit, width - 200 - 1500, height - 200 - 500, 1500, 500);
    tw::place(cmdprint, tw::left(cmdexit) - 200 - 1500, tw::top(cmdexit), 1500, 500);
    const int top = row3 + kRow + 100;
    tw::place(lvland, 200, top, width - 400, std::max(1000, tw::top(cmdexit) - 200 - top));
}

void frmlandowner_report::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    layoutScreen();
}

// Each option lists its own status and highlights itself. Each text box runs its filter procedure
// on every change.
void frmlandowner_report::wire()
{
    for (QRadioButton *option : {optkiyakari, optakkiyakari, optsiyalla})
        connect(option, &QRadioButton::clicked, this, [this, option] { optionClick(option); });
    // After the filter runs, an emptied box also clears labshot, so printing falls back to the
    // unfiltered wording.
    auto text = [this](QLineEdit *box, void (frmlandowner_report::*procedure)()) {
        connect(box, &QLineEdit::textChanged, this, [this, box, procedure] {
            guarded(this, [&] {
                (this->*procedure)();
                if (box->text().isEmpty())
                    labshot->setText(QString());
            });
        });
    };
    text(txtid, &frmlandowner_report::fchang_id);
    text(txtland_owner, &frmlandowner_report::fmem_name);
    text(txtguha, &frmlandowner_report::fland_mem_guha);
    // The two count boxes share countFilter; the last argument chooses the household count over
    // the owner count.
    connect(txtland_ganana, &QLineEdit::textChanged, this,
        [this] { guarded(this, [this] { countFilter(cmbid, txtland_ganana, false); }); });
    connect(txtland_ganana_guha, &QLineEdit::textChanged, this,
        [this] { guarded(this, [this] { countFilter(cmbguha, txtland_ganana_guha, true); }); });
    // A new comparison sign relists only when a count is already typed, and then focus returns to
    // the count box.
    comboClick(cmbid, [this] {
        guarded(this, [this] {
            if (txtland_ganana->text().isEmpty())
                return;
            countFilter(cmbid, txtland_ganana, false);
            txtland_ganana->setFocus();
        });
    });
    comboClick(cmbguha, [this] {
        guarded(this, [this] {
            if (txtland_ganana_guha->text().isEmpty())
                return;
            countFilter(cmbguha, txtland_ganana_guha, true);
            txtland_ganana_guha->setFocus();
        });
    });
    comboClick(cmbgamiya, [this] { cmbgamiya_Click(); });
    comboClick(cmbgama, [this] { cmbgama_Click(); });
    connect(cmdprint, &QPushButton::clicked, this, &frmlandowner_report::cmdprint_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmlandowner_report::cmdexit_Click);
}

void frmlandowner_report::Form_Load()
{
    guarded(this, [this] {
        layoutScreen();
        // The name column gets whatever the list width leaves after the fixed columns (10600
        // twips) and a 400 twip margin, with a floor of 1500. For example, a list 14000 twips wide
        // gives 14000 − 10600 − 400 = 3000.
        const int rest = std::max(1500, toTwips(lvland->width()) - 1300 - 1650 - 1550 - 2950 - 3150 - 400);
        lvland->setColumns(listColumns(rest));
        optkiyakari->setChecked(true);
        optionClick(optkiyakari);
        // The blockers keep the combo handlers from firing while the combos are filled by code.
        const QSignalBlocker b1(cmbid), b2(cmbguha), b3(cmbgamiya);
        for (QComboBox *op : {cmbid, cmbguha}) {
            // The item order =, >, < is the order countFilter's index relies on to choose its
            // procedure.
            op->addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")});
            op->setCurrentIndex(0);
        }
        for (const NumberedName &division : divisions())
            cmbgamiya->addItem(numberedEntry(division.number, division.name));
        // Index -1 leaves no division chosen, so no village list or division filter starts until
        // the clerk picks one.
        cmbgamiya->setCurrentIndex(-1);
        if (permissionLevel(session::userSrno(), Flag::OwnerReport) == ViewOnly)
            cmdprint->setEnabled(false);
        // Lists status "1" again with labki set to "1" and labshot cleared, the same as the first
        // option's list.
        all_mem();
    });
}

// Each option's list is chosen by comparing the clicked button's pointer. The boxes are emptied
// first, so no stale filter text remains beside the new list.
void frmlandowner_report::optionClick(QRadioButton *option)
{
    guarded(this, [this, option] {
        for (QRadioButton *o : {optkiyakari, optakkiyakari, optsiyalla})
            setBackground(o, o == option ? colours::attention : colours::field);
        txtziro();
        if (option == optkiyakari)
            all_mem();
        else if (option == optakkiyakari)
            all_mema();
        else
            all_mems();
    });
}

// Only the five text boxes are emptied; the comparison signs, the division and the village keep
// their choices.
void frmlandowner_report::txtziro()
{
    // Emptying the boxes lists nothing by itself: the option's own list follows.
    for (QLineEdit *box : {txtguha, txtid, txtland_ganana, txtland_ganana_guha, txtland_owner}) {
        const QSignalBlocker block(box);
        box->clear();
    }
}

// With neither of the other two options checked, the status is "1".
QString frmlandowner_report::selectedStatus() const
{
    if (optakkiyakari->isChecked())
        return QStringLiteral("2");
    if (optsiyalla->isChecked())
        return QStringLiteral("3");
    return QStringLiteral("1");
}

// Each call replaces the list with a new query of the status's tables, ordered by o.srno. An empty
// where lists every owner.
void frmlandowner_report::list(const QString &status, const QString &where, const QVariantList &params)
{
    m_lines->start(
        {kOwners.arg(byOwner(status), byHouse(status), owners(status)), where, params, QStringLiteral("o.srno"), 0});
}

bool frmlandowner_report::listFilling() const { return m_lines->filling(); }

// These three methods are the only ones that set labki, so it follows the option through
// optionClick, while the filters take their status from selectedStatus().
void frmlandowner_report::all_mem()
{
    labki->setText(QStringLiteral("1"));
    labshot->setText(QString());
    list(QStringLiteral("1"), {}, {});
}

void frmlandowner_report::all_mema()
{
    labki->setText(QStringLiteral("2"));
    labshot->setText(QString());
    list(QStringLiteral("2"), {}, {});
}

void frmlandowner_report::all_mems()
{
    labki->setText(QStringLiteral("3"));
    labshot->setText(QString());
    list(QStringLiteral("3"), {}, {});
}

// Codes 1 to 3 in labshot tell printing that the identity, name or household box was the last
// filter.
void frmlandowner_report::fchang_id()
{
    labshot->setText(QStringLiteral("1"));
    const SqlCondition identity = identityContains(QStringLiteral("o.id"), txtid->text().trimmed());
    list(selectedStatus(), identity.sql, identity.values);
}

void frmlandowner_report::fmem_name()
{
    labshot->setText(QStringLiteral("2"));
    list(selectedStatus(), QStringLiteral("o.land_owner_name LIKE ? ESCAPE '!'"), {pattern(txtland_owner)});
}

void frmlandowner_report::fland_mem_guha()
{
    labshot->setText(QStringLiteral("3"));
    list(selectedStatus(), QStringLiteral("o.house_no LIKE ? ESCAPE '!'"), {pattern(txtguha)});
}

// An empty count box lists the whole status again instead of comparing against 0.
void frmlandowner_report::countFilter(QComboBox *op, QLineEdit *box, bool byHouse)
{
    if (box->text().isEmpty()) {
        const QString status = selectedStatus();
        status == QLatin1String("2") ? all_mema() : status == QLatin1String("3") ? all_mems() : all_mem();
        return;
    }
    // A currentIndex of -1 is clamped to 0, the "=" sign. The combos hold only three items, so the
    // index stays between 0 and 2.
    const int index = std::max(0, op->currentIndex());
    using Procedure = void (frmlandowner_report::*)();
    const Procedure owner[]
        = {&frmlandowner_report::land_id_s, &frmlandowner_report::land_id_w, &frmlandowner_report::land_id_a};
    const Procedure house[]
        = {&frmlandowner_report::land_guha_s, &frmlandowner_report::land_guha_w, &frmlandowner_report::land_guha_a};
    (this->*(byHouse ? house : owner)[index])();
}

// Codes 4 to 6 are the owner count with =, > and <, and codes 7 to 9 are the household count.
// cmdprint_Click recovers the sign as ops[code − 4] or ops[code − 7], so these codes must stay in
// the sign order.
void frmlandowner_report::land_id_s()
{
    labshot->setText(QStringLiteral("4"));
    countList(QStringLiteral("="), false);
}

void frmlandowner_report::land_id_w()
{
    labshot->setText(QStringLiteral("5"));
    countList(QStringLiteral(">"), false);
}

void frmlandowner_report::land_id_a()
{
    labshot->setText(QStringLiteral("6"));
    countList(QStringLiteral("<"), false);
}

void frmlandowner_report::land_guha_s()
{
    labshot->setText(QStringLiteral("7"));
    countList(QStringLiteral("="), true);
}

void frmlandowner_report::land_guha_w()
{
    labshot->setText(QStringLiteral("8"));
    countList(QStringLiteral(">"), true);
}

void frmlandowner_report::land_guha_a()
{
    labshot->setText(QStringLiteral("9"));
    countList(QStringLiteral("<"), true);
}

// The owner's own count subquery is compared with the typed number cast to double. For example,
// ">" with "3" keeps owners whose count is 4 or more.
void frmlandowner_report::countList(const QString &op, bool house)
{
    const QString status = selectedStatus();
    const QVariant wanted = typedCount(house ? txtland_ganana_guha : txtland_ganana);
    QString where
        = (house ? byHouse(status) : byOwner(status)) + QStringLiteral(" %1 CAST(? AS DOUBLE PRECISION)").arg(op);
    QVariantList params {wanted};
    // Owners with more than some lands, or exactly some of one or more, are often few, and finding the
    // first of them then counts the lands of every owner in turn. So every land is first counted once
    // by its holder (or its household) along that index; when few holders have such a count, only
    // those owners are looked at. Each owner's own count above still decides.
    const double n = wanted.toDouble();
    // Narrowing first is done only when every owner that matches must hold at least one land. Such
    // an owner shows up in the GROUP BY over lands. Owners with no lands form no group there, so
    // "<", "= 0" and ">" with a negative number are left to the count alone. The Other engine
    // always skips this step.
    if (db().dialect().engine != Engine::Other
        && ((op == QLatin1String(">") && n >= 0) || (op == QLatin1String("=") && n > 0))) {
        const QString column = house ? QStringLiteral("guhasth") : QStringLiteral("labn_owner_srno");
        // The LIMIT of kFewHolders + 1 tells whether more than 1000 holders qualify without
        // reading them all. When 1001 rows come back, no IN list is added.
        Query holders = db().select(QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) %3 CAST(? AS DOUBLE "
                                                   "PRECISION) LIMIT %4")
                                        .arg(column, lands(status), op)
                                        .arg(kFewHolders + 1),
            {wanted});
        QVariantList found;
        while (holders.next())
            found << holders.value(0);
        // When no holder qualifies, no owner can match, and 1 = 0 empties the list without
        // counting each owner.
        if (found.isEmpty()) {
            where += QStringLiteral(" AND 1 = 0");
        } else if (found.size() <= kFewHolders) {
            // One placeholder is added per holder; 3 holders give IN (?,?,?). House holders are
            // matched on o.house_no, and number holders on srno cast to text, the same form
            // labn_owner_srno is compared in.
            QStringList marks(found.size(), QStringLiteral("?"));
            where += QStringLiteral(" AND %1 IN (%2)")
                         .arg(house ? QStringLiteral("o.house_no") : QStringLiteral("CAST(o.srno AS VARCHAR(20))"),
                             marks.join(QLatin1Char(',')));
            params << found;
        }
    }
    list(status, where, params);
}

// The village list is refilled with its signals blocked, so cmbgama_Click does not run for the
// items added by code.
void frmlandowner_report::cmbgamiya_Click()
{
    guarded(this, [this] {
        {
            const QSignalBlocker block(cmbgama);
            cmbgama->clear();
            // The division's number is what stands before " - ": division 100 offers its own villages,
            // not those of division 10.
            for (const NumberedName &village : villagesOf(entryNumber(cmbgamiya->currentText())))
                cmbgama->addItem(numberedEntry(village.number, village.name));
            cmbgama->setCurrentIndex(-1);
        }
        // The owners are filtered by gamiya against the division entry's whole shown text.
        labshot->setText(QStringLiteral("10"));
        list(selectedStatus(), QStringLiteral("o.gamiya = ?"), {cmbgamiya->currentText()});
    });
}

// Code 11 filters on both the village and its division, each compared with the combo's whole shown
// text.
void frmlandowner_report::cmbgama_Click()
{
    guarded(this, [this] {
        labshot->setText(QStringLiteral("11"));
        list(selectedStatus(), QStringLiteral("o.gama = ? AND o.gamiya = ?"),
            {cmbgama->currentText(), cmbgamiya->currentText()});
    });
}

void frmlandowner_report::cmdprint_Click()
{
    guarded(this, [this] {
        // Every line of the list is printed: the pages still to come are read first.
        m_lines->finish();
        ReportRequest request;
        request.file = QStringLiteral("D:\\Parcelon\\Report\\member.rpt");
        request.setFormula(0, QStringLiteral("hedname ='") + officeName() + QStringLiteral("'"));
        // labki gives the option whose caption becomes formula 1. A code other than 1, 2 or 3
        // leaves formula 1 unset.
        const QString ki = labki->text();
        QRadioButton *status = ki == QLatin1String("1") ? optkiyakari
            : ki == QLatin1String("2")                  ? optakkiyakari
            : ki == QLatin1String("3")                  ? optsiyalla
                                                        : nullptr;
        if (status)
            request.setFormula(1, QStringLiteral("fkiyakari='") + status->text() + QStringLiteral("'"));
        const QString shot = labshot->text();
        // An empty labshot becomes code 0, which keeps the defaults set just below.
        const int code = shot.isEmpty() ? 0 : shot.toInt();
        QString value = QStringLiteral(" ish,a, ");
        QString ddf = QStringLiteral("=");
        QString field = QStringLiteral("bvï ysñhkaf.a");
        const QString ops[] = {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")};
        // Codes 1 to 3 print the typed text with "<>". Codes 4 to 9 print the typed count with its
        // sign; for example, code 5 gives ops[1], ">".
        switch (code) {
        case 1:
            value = txtid->text(), ddf = QStringLiteral("<>"), field = QStringLiteral("c ye wxlh");
            break;
        case 2:
            value = txtland_owner->text(), ddf = QStringLiteral("<>"), field = labland_owner->text();
            break;
        case 3:
            value = txtguha->text(), ddf = QStringLiteral("<>"), field = labguha->text();
            break;
        case 4:
        case 5:
        case 6:
            value = txtland_ganana->text(), ddf = ops[code - 4], field = QStringLiteral("bvñ .Kk - ye wxlh");
            break;
        case 7:
        case 8:
        case 9:
            value = txtland_ganana_guha->text(), ddf = ops[code - 7], field = labland_ganana_guha->text();
            break;
        // entryName takes only the name from the "number - name" entry, and the sign stays "=".
        case 10:
            value = entryName(cmbgamiya->currentText()), field = labgamiya->text();
            break;
        case 11:
            value = entryName(cmbgama->currentText()), field = labgama->text();
            break;
        default:
            break;
        }
        // Formulas 2 to 4 carry the value, the sign and the field's caption for whatever code was
        // chosen.
        request.setFormula(2, QStringLiteral("anuname='") + value + QStringLiteral("'"));
        request.setFormula(3, QStringLiteral("ddf='") + ddf + QStringLiteral("'"));
        request.setFormula(4, QStringLiteral("fshot1='") + field + QStringLiteral("'"));
        // kPrinted copies each line's columns into the scratch rows the report reads. The hidden
        // identity letter is copied too.
        ReportEngine::runWithScratch(QStringLiteral("member_report"), kPrinted, lvland->lines(), request, this);
    });
}

// Closes the screen without changing any data.
void frmlandowner_report::cmdexit_Click() { close(); }

} // namespace parcelon
