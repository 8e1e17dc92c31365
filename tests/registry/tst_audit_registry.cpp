// The audit trail of the registry's screens: each change a clerk makes on the land register, its
// boundaries, the owner register and the GN divisions leaves exactly its trail rows, with the values
// before and after, in the name of the clerk and workstation the session was given. Loading and typing
// leave nothing.

#include "base/dbsession.h"
#include "registry/frmgamase_wasam.h"
#include "registry/frmhathara.h"
#include "registry/frmland.h"
#include "registry/frmlandoner.h"
#include "shell/frmhome.h"
#include "support/clerk.h"
#include "support/fixture.h"
#include "support/modal.h"
#include "support/records.h"
#include "support/screentest.h"
#include "support/trail.h"
#include "ui/listview.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace parcelon;
using namespace Qt::StringLiterals;

namespace {
// kClerk and kDesk are the identity init gives the session with setAuditIdentity; byTheClerk
// expects them on every trail row, apart from the user "Nimal" whose name the screens stamp into
// username columns.
const QString kClerk = u"Chief"_s;
const QString kDesk = u"desk-1"_s;
// The single entry in the list init passes to addUser for the clerk's login.
const QString kAll = u"4 - ish¨ wjir"_s;

// Entries of the land register's unit drop-down. They are compared and picked by their exact text.
const QString kHectares = u"1 - fylaghd¾"_s;
const QString kAcres = u"2 - wlalr"_s;
// Stored as balapa_no1 by storedLand and as landno1 in the boundary row of
// boundariesOfAStoredLand, so a deletion's old side can be checked against it.
const QString kAnnualPermit = u"wjirm;% wxlh"_s;
// The drop-down entries are numbered by position. The division and village seeded in init come
// first ("1 - "), and the second village is picked as "2 - " plus its name.
const QString kDivisionEntry = u"1 - "_s + test::kDivision;
const QString kVillageEntry = u"1 - "_s + test::kVillage;
const QString kSecondVillage = u"lÿre"_s;
// What labsathara shows once the land has a boundaries row. Both the new-land and the stored-land
// tests wait for it.
const QString kRecorded = u"igyka lr we;"_s;

// Every column of land. An insert row must name exactly these; namesTheWholeRow sorts this list
// before comparing because row.columns() is matched against the sorted form.
const QStringList kLandColumns = {u"srno"_s, u"id"_s, u"guhasth"_s, u"labn_owner_srno"_s, u"balapa_no1"_s,
    u"balapa_no"_s, u"addre"_s, u"loan_sbawaya"_s, u"katti"_s, u"akkara1"_s, u"akkara"_s, u"rut"_s, u"parchase"_s,
    u"aythiye_sbawaya"_s, u"wewe_name"_s, u"othe_land"_s, u"pewarima"_s, u"chack1"_s, u"chack"_s, u"land_data"_s,
    u"akkara_only"_s, u"kottashaya"_s, u"gama"_s, u"p_name"_s, u"p_naya"_s, u"username"_s, u"date"_s, u"time"_s};
// Every column of landowner, the set a new owner's insert row must name.
const QStringList kOwnerColumns = {u"srno"_s, u"id"_s, u"house_no"_s, u"land_owner_name"_s, u"ad1"_s, u"ad2"_s,
    u"ad3"_s, u"ad4"_s, u"samajika_qty"_s, u"job"_s, u"amoun"_s, u"chak"_s, u"gamiya"_s, u"gama"_s, u"username"_s,
    u"date"_s, u"time"_s};
// Every column of hathara_maym. It is used both for the set an insert or delete names and, in this
// order, for a deleted row's old side.
const QStringList kBoundaryColumns
    = {u"srno"_s, u"landsrno"_s, u"landno1"_s, u"landno"_s, u"dakuna"_s, u"uthuru"_s, u"batahira"_s, u"naganahira"_s};
// Every column of gamasewa_wasama; each village row of a division is one row of this table.
const QStringList kDivisionColumns
    = {u"srno"_s, u"gama_wasama"_s, u"gsrno"_s, u"gama"_s, u"username"_s, u"date"_s, u"time"_s};

// The argument is taken by value, so the caller's list is left as it was.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// What a trail row says of each column it names, as "column|before|after" in column order.
QStringList changed(const test::TrailRow &row)
{
    // row.columns() comes back sorted, so every expected list in the data rows is written in
    // alphabetical column order, e.g. "ad2" before "land_owner_name".
    QStringList out;
    for (const QString &column : row.columns())
        out << column + u'|' + row.before(column) + u'|' + row.after(column);
    return out;
}

// One side of the named columns of a row, in the order given ("<absent>" where the row has none).
QStringList sideOf(const test::TrailRow &row, const QStringList &columns, bool after)
{
    // An empty stored value comes back as QString(), unlike "<absent>". This lets the tests tell
    // empty text from a side the row does not carry.
    QStringList out;
    for (const QString &column : columns)
        out << (after ? row.after(column) : row.before(column));
    return out;
}

// An insert names every column of the row as stored (none is NULL: the screens store empty text), the
// new side only; a delete names them all with the old side only.
void namesTheWholeRow(const test::TrailRow &row, const QString &table, const QStringList &columns)
{
    // Any action other than insert or delete fails here, and the row's brief is printed.
    const bool insert = row.action == QLatin1String("insert");
    QVERIFY2(insert || row.action == QLatin1String("delete"), qPrintable(row.brief()));
    // The row must name all of the table's columns, no more and no fewer, as sets compared after
    // sorting.
    QCOMPARE(row.columns(), sorted(columns));
    for (const QString &column : columns) {
        QCOMPARE(insert ? row.before(column) : row.after(column), u"<absent>"_s);
        // Only an insert's new side is checked against the table. It is read back by the trail
        // row's key as srno, so this holds only while the row is unchanged since it was inserted.
        // A delete's old side is left to the caller.
        if (insert)
            QCOMPARE(row.after(column),
                test::value(
                    u"SELECT "_s + column + u" FROM "_s + table + u" WHERE srno = ?"_s, {row.key.toLongLong()}));
    }
}

// Every row names the clerk and the workstation the session was given, not the user stamped on the row.
void byTheClerk(const std::vector<test::TrailRow> &rows)
{
    // An empty list passes, so the "no trail" cases may call this as well.
    for (const test::TrailRow &row : rows) {
        QCOMPARE(row.user, kClerk);
        QCOMPARE(row.workstation, kDesk);
    }
}

// Replaces what a box holds as a clerk does: click, End, Backspace over it, type. A masked box (the
// permit date) keeps its separators: the digits go in from its start. A drop-down's entry is picked.
// `edit` is "objectName=text".
void edit(QWidget *screen, const QString &edit)
{
    // section splits at the first '=' only: the name is what comes before it, and the text is
    // everything after, further '=' included. "cmbakkara=" + kHectares gives the name cmbakkara
    // and the unit entry as text.
    const QString name = edit.section(u'=', 0, 0);
    const QString text = edit.section(u'=', 1);
    // findChild searches the screen's descendants by objectName; a name that is not found fails
    // with that name.
    QWidget *control = screen->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // Drop-downs are picked, not typed into, and then left.
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        test::choose(combo, text);
        return;
    }
    auto *box = qobject_cast<QLineEdit *>(control);
    QVERIFY2(box, qPrintable(name));
    QTest::mouseClick(box, Qt::LeftButton);
    if (box->inputMask().isEmpty()) {
        QTest::keyClick(box, Qt::Key_End);
        // The length is read once, before the loop, so a six-character "uy mdr" takes exactly six
        // Backspaces. The QCOMPARE proves the box was emptied before the new text goes in.
        for (qsizetype i = box->text().size(); i > 0; --i)
            QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString());
    } else {
        // With a mask, typing from Home overwrites the digits and keeps the separators: "14032026"
        // typed into mkbalapath_date is stored as land_data "2026/03/14".
        QTest::keyClick(box, Qt::Key_Home);
    }
    test::type(box, text);
}
} // namespace

// Each open screen is held in a unique_ptr, so opening it again destroys the previous one. m_home
// is only nulled in cleanup and is never deleted here.
class tst_audit_registry : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;
    frmhome *m_home = nullptr;
    std::unique_ptr<frmland> m_land;
    std::unique_ptr<frmlandoner> m_owners;
    std::unique_ptr<frmgamase_wasam> m_divisions;

    frmland *openLandRegister()
    {
        // The land and owner registers are built with the home screen as their argument; the
        // divisions screen is built without one.
        m_land = std::make_unique<frmland>(m_home);
        test::showScreen(m_land.get());
        return m_land.get();
    }
    frmlandoner *openOwnerRegister()
    {
        m_owners = std::make_unique<frmlandoner>(m_home);
        test::showScreen(m_owners.get());
        return m_owners.get();
    }
    frmgamase_wasam *openDivisions()
    {
        m_divisions = std::make_unique<frmgamase_wasam>();
        test::showScreen(m_divisions.get());
        return m_divisions.get();
    }

    // Change mode on the land register, and the land typed into labno and left.
    static void loadLand(frmland *s, const QString &srno)
    {
        // cmdedit has to come first: labno is checked to be enabled only after it. The Tab that
        // leaves labno is what loads the land, and an enabled cmdupdate is the proof that it did.
        QTest::mouseClick(s->cmdedit, Qt::LeftButton);
        QVERIFY(s->labno->isEnabled());
        test::typeInto(s->labno, srno);
        QTest::keyClick(s->labno, Qt::Key_Tab);
        QVERIFY(s->cmdupdate->isEnabled());
    }

    // A land of the first owner as the land register stores it: every list's value one the list offers,
    // the decimal acres those of its extent (1 acre).
    static QString storedLand(const QString &owner, bool active = true)
    {
        // Returns the new row's srno as text, which loadLand types into labno. The inactive
        // variant sets chack and pewarima to the very values deletingALandLeavesAnUpdate sees a
        // deletion write, and akkara_only "1." is the stored form the update tests change.
        return test::addLand({.id = u"111111111v"_s,
            .guhasth = u"H-1"_s,
            .labn_owner_srno = owner,
            .balapa_no1 = kAnnualPermit,
            .balapa_no = u"44"_s,
            .addre = u"uy mdr"_s,
            .loan_sbawaya = u"1- fkdoks"_s,
            .katti = u"7"_s,
            .akkara1 = kAcres,
            .akkara = u"1"_s,
            .aythiye_sbawaya = u"2- wjir m;%"_s,
            .wewe_name = u"jej"_s,
            .othe_land = u"2- ke;"_s,
            .pewarima = active ? u"il%sh"_s : u"wl%sh"_s,
            .chack1 = u"0"_s,
            .chack = active ? u"1"_s : u"0"_s,
            .akkara_only = u"1."_s,
            .kottashaya = kDivisionEntry,
            .gama = kVillageEntry,
            .p_naya = u" "_s});
    }

    // Opens the boundaries from the land register and lets the clerk work in them.
    void inBoundaries(frmland *s, const std::function<void(frmhathara *)> &clerk)
    {
        // The answer is registered before the click because the boundaries dialog opens modally
        // inside mouseClick; the clerk's lambda runs while it is open. allAnswered proves the
        // dialog appeared, and backTo returns to the land register.
        test::ModalAnswers answers;
        answers.with([&clerk](QWidget *dialog) {
            auto *boundaries = qobject_cast<frmhathara *>(dialog);
            QVERIFY(boundaries);
            clerk(boundaries);
        });
        QVERIFY(s->cmdsathara->isEnabled());
        QTest::mouseClick(s->cmdsathara, Qt::LeftButton);
        QVERIFY(answers.allAnswered());
        test::backTo(s);
    }

private slots:
    // If loadParasFont reports failure, the whole run fails here before any test.
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    void init()
    {
        // The audit identity is set before any data is added. The seeded division becomes division
        // 1 with two villages, which the division tests rely on when they expect labsrno 1 and
        // then 2.
        m_base.init();
        db().setAuditIdentity(kClerk, kDesk);
        test::addDivision(test::kDivision, {test::kVillage, kSecondVillage});
        // The home screen is opened for the user "Nimal", the name every screen then stamps into
        // username.
        m_home = m_base.home(test::addUser(u"Nimal"_s, u"p"_s, {kAll}));
    }

    void cleanup()
    {
        // The screens are destroyed before m_base.cleanup, while what they were built on still
        // exists.
        m_land.reset();
        m_owners.reset();
        m_divisions.reset();
        m_home = nullptr;
        m_base.cleanup();
    }

    void aNewLandLeavesItsInsert_data()
    {
        QTest::addColumn<bool>("withBoundaries");
        QTest::newRow("without boundaries") << false;
        QTest::newRow("with its boundaries") << true;
    }
    void aNewLandLeavesItsInsert()
    {
        QFETCH(bool, withBoundaries);
        // This owner must have the id 111111111v, because typing that id below has to show this
        // owner's srno.
        const QString owner = test::addOwner();
        // The mark is taken before the screen opens, so the check further down covers opening and
        // typing as well.
        const qlonglong mark = test::trailMark();
        frmland *s = openLandRegister();
        test::typeInto(s->txtid, u"111111111v"_s);
        test::enter(s->txtid);
        QCOMPARE(s->labsrno_customr->text(), owner);
        test::typeInto(s->txtlandno, u"A/12"_s);
        test::enter(s->txtlandno);
        QVERIFY(s->txtadd->hasFocus());
        test::type(s->txtadd, u"uy mdr"_s);
        test::choose(s->cmbakkara, kAcres);
        test::typeInto(s->txtakkara, u"2"_s);
        test::typeInto(s->txtrud, u"1"_s);
        // The screen derives the decimal acres as it is typed: 2 acres plus 1 rood, a quarter
        // acre, gives 2.25.
        QCOMPARE(s->txtakkara_only->text(), u"2.25"_s);
        QTest::mouseClick(s->txtkottasaya, Qt::LeftButton);
        // Clicking the division box shows its list. Picking the first row sets the division and
        // fills the village box, whose first entry then shows.
        test::clickRow(s->lvkottashya, 0);
        QCOMPARE(s->cmbgama->currentText(), kVillageEntry);
        if (withBoundaries) {
            inBoundaries(s, [](frmhathara *b) {
                test::typeInto(b->txtuthura, u"we,"_s);
                test::typeInto(b->txtdakuna, u"mdr"_s);
                QTest::mouseClick(b->cmdok, Qt::LeftButton);
            });
            QCOMPARE(s->labsathara->text(), kRecorded);
        }
        // Looking the owner up and typing, the boundaries included, wrote nothing yet.
        QCOMPARE(test::briefs(test::trailSince(mark)), QStringList());

        QTest::mouseClick(s->cmdenter, Qt::LeftButton);
        // The new land's srno is found by the permit number just typed.
        const QString land = test::value(u"SELECT srno FROM land WHERE balapa_no = 'A/12'"_s);
        QVERIFY(!land.isEmpty());
        QStringList expected {u"land "_s + land + u" insert"_s};
        if (withBoundaries)
            expected << u"hathara_maym "_s + test::value(u"SELECT srno FROM hathara_maym"_s) + u" insert"_s;
        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        // The land row is written before its boundaries row, which carries the new land's srno in
        // landsrno.
        QCOMPARE(test::briefs(rows), expected);
        byTheClerk(rows);

        namesTheWholeRow(rows[0], u"land"_s, kLandColumns);
        // parchase was never typed and shows as empty text, not as absent. chack "1" is stored for
        // a new land. balapa_no1 holds the entry the screen had without a pick, which is not
        // kAnnualPermit.
        QCOMPARE(sideOf(rows[0],
                     {u"srno"_s, u"balapa_no"_s, u"balapa_no1"_s, u"labn_owner_srno"_s, u"id"_s, u"guhasth"_s,
                         u"addre"_s, u"akkara1"_s, u"akkara"_s, u"rut"_s, u"parchase"_s, u"akkara_only"_s,
                         u"kottashaya"_s, u"gama"_s, u"chack"_s, u"username"_s},
                     true),
            QStringList({land, u"A/12"_s, u"fkd;drsia Tmamq wxlh"_s, owner, u"111111111v"_s, u"H-1"_s, u"uy mdr"_s,
                kAcres, u"2"_s, u"1"_s, QString(), u"2.25"_s, kDivisionEntry, kVillageEntry, u"1"_s, u"Nimal"_s}));
        if (withBoundaries) {
            namesTheWholeRow(rows[1], u"hathara_maym"_s, kBoundaryColumns);
            // batahira was not typed, so it is stored as empty text.
            QCOMPARE(sideOf(rows[1], {u"landsrno"_s, u"landno"_s, u"uthuru"_s, u"dakuna"_s, u"batahira"_s}, true),
                QStringList({land, u"A/12"_s, u"we,"_s, u"mdr"_s, QString()}));
        }
    }

    // Change mode stores every field it shows; the trail names only the columns whose value changed.
    void aChangeModeUpdateNamesOnlyWhatChanged_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("address retyped") << QStringList {u"txtadd=kj mdr"_s} << true
                                         << QStringList {u"addre|uy mdr|kj mdr"_s};
        // 1 acre plus 2 roods gives 1 + 2/4 = 1.5. rut was stored empty by storedLand, so its old
        // side is empty.
        QTest::newRow("roods added: the decimal acres follow")
            << QStringList {u"txtrud=2"_s} << true << QStringList {u"akkara_only|1.|1.5"_s, u"rut||2"_s};
        // akkara is retyped as the same 1 and drops out of the trail; only the unit and the
        // derived decimal acres (2.4752) change.
        QTest::newRow("unit changed, acres retyped as they were")
            << QStringList {u"cmbakkara="_s + kHectares, u"txtakkara=1"_s} << true
            << QStringList {u"akkara1|"_s + kAcres + u'|' + kHectares, u"akkara_only|1.|2.4752"_s};
        QTest::newRow("permit date typed")
            << QStringList {u"mkbalapath_date=14032026"_s} << true << QStringList {u"land_data||2026/03/14"_s};
        QTest::newRow("nature and tank") << QStringList {u"cmbland_sabawaya=3- f.dv"_s, u"txtwawa=uy jej"_s} << true
                                         << QStringList {
                                                u"loan_sbawaya|1- fkdoks|3- f.dv"_s, u"wewe_name|jej|uy jej"_s};
        // Storing an inactive land again sets chack from 0 to 1. pewarima keeps the value
        // storedLand gave it and is not named.
        QTest::newRow("a deactivated land stored again") << QStringList {} << false << QStringList {u"chack|0|1"_s};
        QTest::newRow("stored as loaded: no trail") << QStringList {} << true << QStringList {};
    }
    void aChangeModeUpdateNamesOnlyWhatChanged()
    {
        QFETCH(QStringList, edits);
        QFETCH(bool, active);
        QFETCH(QStringList, expected);
        const QString land = storedLand(test::addOwner(), active);
        const qlonglong mark = test::trailMark();
        frmland *s = openLandRegister();
        loadLand(s, land);
        for (const QString &e : edits)
            edit(s, e);
        // Loading the land and the edits alone must write nothing.
        QCOMPARE(test::briefs(test::trailSince(mark)), QStringList());

        QTest::mouseClick(s->cmdupdate, Qt::LeftButton);
        QCOMPARE(s->labno->text(), QString()); // stored: the form is ready for the next number
        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(
            test::briefs(rows), expected.isEmpty() ? QStringList() : QStringList {u"land "_s + land + u" update"_s});
        byTheClerk(rows);
        // When nothing is expected, rows is empty and this is skipped.
        if (!rows.empty())
            QCOMPARE(changed(rows[0]), expected);
    }

    // A value its list no longer offers (an older list, another program's row) shows as no pick and is
    // kept when the land is stored again: the trail names neither column, and the register holds both.
    void valuesTheListsDoNotOfferAreKept()
    {
        const QString owner = test::addOwner();
        const QString land = storedLand(owner);
        // Written straight into the row after storedLand, with values outside what the land
        // register's lists hold.
        test::exec(
            u"UPDATE land SET loan_sbawaya = '9- wfkla', aythiye_sbawaya = '8- kï' WHERE srno = ?"_s, {land.toInt()});
        const qlonglong mark = test::trailMark();
        frmland *s = openLandRegister();
        loadLand(s, land);
        // Stored with no edits, so any trail row here would mean the screen changed those two
        // columns.
        QTest::mouseClick(s->cmdupdate, Qt::LeftButton);
        QCOMPARE(s->labno->text(), QString());
        QCOMPARE(test::briefs(test::trailSince(mark)), QStringList());
        QCOMPARE(
            test::value(u"SELECT loan_sbawaya || '|' || aythiye_sbawaya FROM land WHERE srno = ?"_s, {land.toInt()}),
            u"9- wfkla|8- kï"_s);
    }

    // A land is never removed: its deletion is an update that takes it out of force, and a second
    // deletion changes nothing and leaves nothing.
    void deletingALandLeavesAnUpdate()
    {
        const QString land = storedLand(test::addOwner());
        const qlonglong mark = test::trailMark();
        frmland *s = openLandRegister();
        loadLand(s, land);
        // The first deletion yields one update that names both chack (1 to 0) and pewarima.
        QTest::mouseClick(s->cmddeleter, Qt::LeftButton);
        std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows), QStringList {u"land "_s + land + u" update"_s});
        QCOMPARE(changed(rows[0]), QStringList({u"chack|1|0"_s, u"pewarima|il%sh|wl%sh"_s}));
        byTheClerk(rows);

        QTest::mouseClick(s->cmddeleter, Qt::LeftButton);
        // The second deletion adds no trail row, and the land row is still the only one.
        QCOMPARE(test::trailSince(mark).size(), size_t(1));
        QCOMPARE(test::count(u"land"_s), 1);
    }

    // A stored land's boundaries, opened from the land register: retyped in place, or deleted (this
    // land's row only, not another land's under the same permit number).
    void boundariesOfAStoredLand_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("south retyped") << false;
        QTest::newRow("deleted") << true;
    }
    void boundariesOfAStoredLand()
    {
        QFETCH(bool, deleted);
        const QString land = storedLand(test::addOwner());
        // Two boundary rows share the permit number '44'. The first belongs to this land; the
        // second names land srno 99, which has no land row.
        test::exec(u"INSERT INTO hathara_maym (landsrno, landno1, landno, dakuna, uthuru, batahira, naganahira) "
                   "VALUES (?, ?, '44', 'mdr', 'we,', 'ysia bvu', 'uy jej')"_s,
            {land, kAnnualPermit});
        // MAX is read before the second insert, so it is the srno of this land's row.
        const QString row = test::value(u"SELECT MAX(srno) FROM hathara_maym"_s);
        test::exec(u"INSERT INTO hathara_maym (landsrno, landno, uthuru) VALUES ('99', '44', 'wka')"_s);
        const qlonglong mark = test::trailMark();
        frmland *s = openLandRegister();
        loadLand(s, land);
        QCOMPARE(s->labsathara->text(), kRecorded);
        inBoundaries(s, [deleted](frmhathara *b) {
            if (deleted) {
                // Deleting is only a click; no values are checked first.
                QTest::mouseClick(b->cmddelect, Qt::LeftButton);
                return;
            }
            // The stored value must be loaded into the box before it is retyped.
            QCOMPARE(b->txtdakuna->text(), u"mdr"_s);
            edit(b, u"txtdakuna=mdr 2"_s);
            QTest::mouseClick(b->cmdok, Qt::LeftButton);
        });

        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        // Exactly one row is named, this land's, so the row for land 99 under the same number was
        // left alone.
        QCOMPARE(test::briefs(rows), QStringList {u"hathara_maym "_s + row + (deleted ? u" delete"_s : u" update"_s)});
        byTheClerk(rows);
        if (!deleted) {
            QCOMPARE(changed(rows[0]), QStringList {u"dakuna|mdr|mdr 2"_s});
            return;
        }
        namesTheWholeRow(rows[0], u"hathara_maym"_s, kBoundaryColumns);
        // A deletion's old side, in kBoundaryColumns order, must be exactly the row inserted
        // above.
        QCOMPARE(sideOf(rows[0], kBoundaryColumns, false),
            QStringList({row, land, kAnnualPermit, u"44"_s, u"mdr"_s, u"we,"_s, u"ysia bvu"_s, u"uy jej"_s}));
    }

    void aNewOwnerLeavesItsInsert()
    {
        const qlonglong mark = test::trailMark();
        frmlandoner *s = openOwnerRegister();
        test::typeInto(s->txtid, u"100000001v"_s);
        test::typeInto(s->txtlandname, u"wkH"_s);
        test::typeInto(s->txtad1, u"mdr"_s);
        test::choose(s->cmbgamiya, kDivisionEntry);
        // Picking the division fills the village box, so the second village can only be picked
        // after it.
        test::choose(s->cmbgama, u"2 - "_s + kSecondVillage);
        QTest::mouseClick(s->cmdok, Qt::LeftButton);

        const QString owner = test::value(u"SELECT srno FROM landowner WHERE id = '100000001v'"_s);
        QVERIFY(!owner.isEmpty());
        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows), QStringList {u"landowner "_s + owner + u" insert"_s});
        byTheClerk(rows);
        namesTheWholeRow(rows[0], u"landowner"_s, kOwnerColumns);
        // ad2 was not typed and is stored as empty text. chak "1" is stored for a new owner, and
        // date must equal test::kStampDate.
        QCOMPARE(sideOf(rows[0],
                     {u"id"_s, u"land_owner_name"_s, u"ad1"_s, u"ad2"_s, u"chak"_s, u"gamiya"_s, u"gama"_s,
                         u"username"_s, u"date"_s},
                     true),
            QStringList({u"100000001v"_s, u"wkH"_s, u"mdr"_s, QString(), u"1"_s, kDivisionEntry,
                u"2 - "_s + kSecondVillage, u"Nimal"_s, test::kStampDate}));
    }

    // An owner looked up by identity number, changed and stored, or deactivated: one update naming the
    // columns that changed. Storing an owner makes him active again.
    void anOwnerChangeNamesTheOldAndNewValues_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("expected");
        // The owner register's store button is named cmdupdata; each row gives the button to press
        // by its objectName.
        const QString update = u"cmdupdata"_s;
        QTest::newRow("renamed") << QStringList {u"txtlandname=ksu,a"_s} << update << u"1"_s
                                 << QStringList {u"land_owner_name|mshd|ksu,a"_s};
        // addOwner's default ad2 is "ad2" and its default name is "mshd", as the old sides show.
        QTest::newRow("renamed, an address line changed") << QStringList {u"txtlandname=ksu,a"_s,
            u"txtad2=kjmdr"_s} << update << u"1"_s << QStringList {u"ad2|ad2|kjmdr"_s, u"land_owner_name|mshd|ksu,a"_s};
        QTest::newRow("moved to another village")
            << QStringList {u"cmbgama=2 - "_s + kSecondVillage} << update << u"1"_s
            << QStringList {u"gama|"_s + kVillageEntry + u"|2 - "_s + kSecondVillage};
        // An owner stored with chak "0" becomes active again: chak goes from 0 to 1 with no edits.
        QTest::newRow("a former owner stored again")
            << QStringList {} << update << u"0"_s << QStringList {u"chak|0|1"_s};
        QTest::newRow("deactivated") << QStringList {} << u"cmddelete"_s << u"1"_s << QStringList {u"chak|1|0"_s};
        QTest::newRow("stored as loaded: no trail") << QStringList {} << update << u"1"_s << QStringList {};
    }
    void anOwnerChangeNamesTheOldAndNewValues()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, button);
        QFETCH(QString, status);
        QFETCH(QStringList, expected);
        // The status column decides the owner's starting chak. The id is what the lookup below
        // types.
        const QString owner = test::addOwner({.id = u"222222222v"_s, .house_no = u"H-2"_s, .chak = status});
        const qlonglong mark = test::trailMark();
        frmlandoner *s = openOwnerRegister();
        test::typeInto(s->txtid, u"222222222v"_s);
        // Leaving the id box with Tab loads the owner. labno must then show its srno, and the name
        // box the stored name.
        QTest::keyClick(s->txtid, Qt::Key_Tab);
        QCOMPARE(s->labno->text(), owner);
        QCOMPARE(s->txtlandname->text(), u"mshd"_s);
        for (const QString &e : edits)
            edit(s, e);
        auto *press = s->findChild<QPushButton *>(button);
        QVERIFY(press && press->isEnabled());
        QTest::mouseClick(press, Qt::LeftButton);
        // Both store and deactivate empty the form, which shows that the button's action finished.
        QCOMPARE(s->txtlandname->text(), QString()); // stored: the form is empty again

        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows),
            expected.isEmpty() ? QStringList() : QStringList {u"landowner "_s + owner + u" update"_s});
        byTheClerk(rows);
        if (!rows.empty())
            QCOMPARE(changed(rows[0]), expected);
    }

    // A session that names no clerk (another program on the register) is recorded as from outside.
    void aChangeWithoutANamedClerkIsFromOutside()
    {
        // The identity is cleared before the owner is added and the screen opens, so the whole
        // session runs without a named clerk.
        db().setAuditIdentity(QString(), QString());
        const QString owner = test::addOwner({.id = u"222222222v"_s});
        const qlonglong mark = test::trailMark();
        frmlandoner *s = openOwnerRegister();
        test::typeInto(s->txtid, u"222222222v"_s);
        QTest::keyClick(s->txtid, Qt::Key_Tab);
        edit(s, u"txtlandname=ksu,a"_s);
        QTest::mouseClick(s->cmdupdata, Qt::LeftButton);
        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows), QStringList {u"landowner "_s + owner + u" update"_s});
        // PostgreSQL gives a user that begins with "outside (", followed by more text; the other
        // backend gives exactly "outside".
        if (test::backend() == test::Backend::PostgreSQL)
            QVERIFY2(rows[0].user.startsWith(u"outside ("_s), qPrintable(rows[0].user));
        else
            QCOMPARE(rows[0].user, u"outside"_s);
        QVERIFY(rows[0].user != kClerk && rows[0].workstation != kDesk);
    }

    void aNewDivisionInsertsOneRowPerVillage()
    {
        const qlonglong mark = test::trailMark();
        frmgamase_wasam *s = openDivisions();
        // Division 1 was seeded in init, so the screen offers 2 as the next number.
        QCOMPARE(s->labsrno->text(), u"2"_s);
        test::type(s->txtgama, u"ks,"_s);
        test::enter(s->txtgama);
        // Each village is typed and entered into the list in turn; its position in the list
        // becomes its gsrno (1, 2).
        for (const QString &village : {u"p"_s, u"q"_s}) {
            test::type(s->txtgam, village);
            test::enter(s->txtgam);
        }
        QTest::mouseClick(s->cmdok, Qt::LeftButton);

        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        // Both inserts carry key 2: the trail's key here is the division number, one row per
        // village.
        QCOMPARE(test::briefs(rows), QStringList(2, u"gamasewa_wasama 2 insert"_s));
        byTheClerk(rows);
        // time is left out of the comparison; the other columns are checked on both sides.
        const QStringList shown {u"srno"_s, u"gama_wasama"_s, u"gsrno"_s, u"gama"_s, u"username"_s, u"date"_s};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(rows[size_t(i)].columns(), sorted(kDivisionColumns));
            QCOMPARE(sideOf(rows[size_t(i)], shown, false), QStringList(shown.size(), u"<absent>"_s));
        }
        QCOMPARE(sideOf(rows[0], shown, true),
            QStringList({u"2"_s, u"ks,"_s, u"1"_s, u"p"_s, u"Nimal"_s, test::kStampDate}));
        QCOMPARE(sideOf(rows[1], shown, true),
            QStringList({u"2"_s, u"ks,"_s, u"2"_s, u"q"_s, u"Nimal"_s, test::kStampDate}));
    }

    // A division opened and saved again is replaced as a whole: its stored rows are deleted, its list
    // written anew.
    void aChangedDivisionIsReplacedRowByRow()
    {
        const qlonglong mark = test::trailMark();
        frmgamase_wasam *s = openDivisions();
        // A double click on the first row loads division 1 with its two villages. Entering a third
        // makes the three that lvgam counts.
        test::doubleClickRow(s->lvgama_wasama, 0);
        QCOMPARE(s->labsrno->text(), u"1"_s);
        test::typeInto(s->txtgam, u"ud;r"_s);
        test::enter(s->txtgam);
        QCOMPARE(s->lvgam->count(), 3);
        QTest::mouseClick(s->cmdok, Qt::LeftButton);

        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows),
            QStringList({u"gamasewa_wasama 1 delete"_s, u"gamasewa_wasama 1 delete"_s, u"gamasewa_wasama 1 insert"_s,
                u"gamasewa_wasama 1 insert"_s, u"gamasewa_wasama 1 insert"_s}));
        byTheClerk(rows);
        const QStringList village {u"gsrno"_s, u"gama"_s, u"gama_wasama"_s, u"username"_s};
        QStringList gone, written;
        for (size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].columns(), sorted(kDivisionColumns));
            if (i < 2)
                gone << sideOf(rows[i], village, false).join(u'/');
            else
                written << sideOf(rows[i], village, true).join(u'/');
        }
        // Only the deleted rows are sorted before comparing; the written rows are compared in the
        // order they were written.
        gone.sort();
        QCOMPARE(gone,
            QStringList({u"1/"_s + test::kVillage + u'/' + test::kDivision + u'/' + test::kSeedUser,
                u"2/"_s + kSecondVillage + u'/' + test::kDivision + u'/' + test::kSeedUser}));
        QCOMPARE(written,
            QStringList({u"1/"_s + test::kVillage + u'/' + test::kDivision + u"/Nimal"_s,
                u"2/"_s + kSecondVillage + u'/' + test::kDivision + u"/Nimal"_s,
                u"3/ud;r/"_s + test::kDivision + u"/Nimal"_s}));
    }

    // A rename changes the name on every village row of the division; a rename to its own name changes
    // nothing and leaves nothing.
    void aDivisionRename_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("updates");
        QTest::newRow("another name") << u"kq.r"_s << 2;
        // Renaming to the same name changes no row, so the trail stays empty.
        QTest::newRow("its own name") << test::kDivision << 0;
    }
    void aDivisionRename()
    {
        QFETCH(QString, name);
        QFETCH(int, updates);
        // This second division must not be touched; only division 1's two village rows may be
        // updated.
        test::addDivision(u"uy;a"_s, {u"a"_s}); // another division: not touched
        const qlonglong mark = test::trailMark();
        frmgamase_wasam *s = openDivisions();
        test::doubleClickRow(s->lvgama_wasama, 0);
        QVERIFY(s->txtgamiya_change->hasFocus());
        // The double click puts focus in the rename box with the current name selected, so typing
        // replaces it.
        QCOMPARE(s->txtgamiya_change->selectedText(), test::kDivision);
        test::type(s->txtgamiya_change, name);
        QTest::mouseClick(s->cmdgamiya_change, Qt::LeftButton);
        // The box is hidden once the rename is applied.
        QVERIFY(s->txtgamiya_change->isHidden()); // renamed

        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        // Two updates for a new name, one per village row of division 1; none for its own name.
        QCOMPARE(test::briefs(rows), QStringList(updates, u"gamasewa_wasama 1 update"_s));
        byTheClerk(rows);
        for (const test::TrailRow &row : rows)
            QCOMPARE(changed(row), QStringList {u"gama_wasama|"_s + test::kDivision + u'|' + name});
    }
};

// QTEST_MAIN runs initTestCase once. For each private slot, and each data row where there is one,
// it then runs init, the test and cleanup in that order.
QTEST_MAIN(tst_audit_registry)
#include "tst_audit_registry.moc"
