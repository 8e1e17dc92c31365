// The audit trail of a land's life events as the clerk stores them on their screens: a permit change, a
// transfer, a division and a succession each leave exactly their trail rows (the history row written, the
// land's columns that changed with their values before and after) in the name of the session's clerk and
// workstation; a store that fails half-way leaves none.

#include "base/dbsession.h"
#include "lifecycle/frmland_change.h"
#include "lifecycle/frmland_pewarima.h"
#include "lifecycle/frmpasuhimika_change.h"
#include "shell/frmhome.h"
#include "support/clerk.h"
#include "support/fixture.h"
#include "support/modal.h"
#include "support/records.h"
#include "support/screentest.h"
#include "support/trail.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace parcelon;
using namespace Qt::StringLiterals;

namespace {
const QString kClerk = u"Chief"_s;
const QString kDesk = u"desk-1"_s;
const QString kAll = u"4 - ish¨ wjir"_s;

const QString kAcres = u"2 - wlalr"_s;
const QString kTitle = u"fkd;drsia Tmamq wxlh"_s;
const QString kDeed = u"wjirm;% wxlh"_s;
const QString kGrant = u"osukdm;% wxlh"_s;
const QString kTransfer = u"bvï mejßu"_s;
const QString kDivision = u"bvï neyer lsÍu"_s;
const QString kDefaultReason = u"rchg mejÍu"_s;

const QStringList kHistoryColumns = {u"srno"_s, u"land_srno"_s, u"id"_s, u"guhasth"_s, u"labn_owner_srno"_s,
    u"balapa_no1"_s, u"balapa_no"_s, u"addre"_s, u"loan_sbawaya"_s, u"kattti"_s, u"akkara1"_s, u"akkara"_s, u"rut"_s,
    u"parchase"_s, u"aythiye_sbawaya"_s, u"akkara_only"_s, u"wewe_name"_s, u"othe_land"_s, u"chack1"_s, u"pewarima"_s,
    u"chack"_s, u"land_data"_s, u"kottashaya"_s, u"gama"_s, u"p_name"_s, u"p_naya"_s};
const QStringList kEventColumns = {u"srno"_s, u"land_srno"_s, u"land_no1"_s, u"land_no"_s, u"land_behera_wargaya"_s,
    u"land_hethuwa"_s, u"land_a"_s, u"land_r"_s, u"land_p"_s, u"land_no_2"_s, u"land_no_2_1"_s};
const QStringList kSuccessionColumns = {u"srno"_s, u"landowner_srno"_s, u"id"_s, u"newcus_srno"_s, u"land_srno"_s,
    u"land_wargaya"_s, u"pasuaythiya"_s, u"nadakam"_s, u"landno"_s};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// What a trail row says of each column it names, as "column|before|after" in column order.
QStringList changed(const test::TrailRow &row)
{
    QStringList out;
    for (const QString &column : row.columns())
        out << column + u'|' + row.before(column) + u'|' + row.after(column);
    return out;
}

// The new values of an insert in the order of `columns`; checks first that it names every column (none
// is NULL: the screens store empty text) with no old side, each value as stored.
QStringList inserted(const test::TrailRow &row, const QString &table, const QStringList &columns)
{
    [&] {
        QCOMPARE(row.action, u"insert"_s);
        QCOMPARE(row.columns(), sorted(columns));
        for (const QString &column : columns) {
            QCOMPARE(row.before(column), u"<absent>"_s);
            QCOMPARE(row.after(column),
                test::value(
                    u"SELECT "_s + column + u" FROM "_s + table + u" WHERE srno = ?"_s, {row.key.toLongLong()}));
        }
    }();
    QStringList out;
    for (const QString &column : columns)
        out << row.after(column);
    return out;
}

// Every row names the clerk and the workstation the session was given.
void byTheClerk(const std::vector<test::TrailRow> &rows)
{
    for (const test::TrailRow &row : rows) {
        QCOMPARE(row.user, kClerk);
        QCOMPARE(row.workstation, kDesk);
    }
}

QString brief(const QString &table, const QString &key, const QString &action)
{
    return table + u' ' + key + u' ' + action;
}

// Replaces what a box holds as a clerk does: click, End, Backspace over it, then the new text.
void retype(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    for (qsizetype i = box->text().size(); i > 0; --i)
        QTest::keyClick(box, Qt::Key_Backspace);
    test::type(box, text);
}

void execRaw(const QString &sql)
{
    QSqlQuery query(db().database());
    QVERIFY2(query.exec(sql), qPrintable(sql));
}

// The register refuses every change of a land row from now on, as a fault inside a store.
void refuseLandUpdates()
{
    if (test::backend() == test::Backend::PostgreSQL) {
        execRaw(u"CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                "LANGUAGE plpgsql"_s);
        execRaw(u"CREATE TRIGGER refuse BEFORE UPDATE ON land FOR EACH ROW EXECUTE FUNCTION refuse()"_s);
    } else {
        execRaw(u"CREATE TRIGGER refuse BEFORE UPDATE ON land BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    }
}
} // namespace

class tst_audit_lifecycle : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;
    frmhome *m_home = nullptr;
    std::unique_ptr<frmland_change> m_permit;
    std::unique_ptr<frmland_pewarima> m_transfer;
    std::unique_ptr<frmpasuhimika_change> m_succession;
    QString m_holder;

    template <typename Screen> Screen *open(std::unique_ptr<Screen> &screen)
    {
        screen = std::make_unique<Screen>(m_home);
        test::showScreen(screen.get());
        return screen.get();
    }

    // A land in force of the holder, under a permit of the given kind, with its extent in acres.
    QString land(const QString &kind, const QString &permit, const QString &akkara, const QString &rut,
        const QString &parchase, const QString &akkaraOnly)
    {
        return test::addLand({.id = u"111111111v"_s,
            .guhasth = u"H-1"_s,
            .labn_owner_srno = m_holder,
            .balapa_no1 = kind,
            .balapa_no = permit,
            .addre = u"uy mdr"_s,
            .akkara1 = kAcres,
            .akkara = akkara,
            .rut = rut,
            .parchase = parchase,
            .pewarima = u"il%sh"_s,
            .chack1 = u"0"_s,
            .akkara_only = akkaraOnly,
            .p_name = u"mshd"_s,
            .p_naya = u"1- mq;d"_s});
    }

    // The permit change typed: the land by its old number, the new number and kind.
    frmland_change *typePermitChange(const QString &kind)
    {
        frmland_change *s = open(m_permit);
        test::typeInto(s->txtlandno1, u"125"_s);
        test::typeInto(s->txtlandno, u"300"_s);
        test::choose(s->cmblandno1, kind);
        return s;
    }

    // The succession typed: the land by its permit number, the successor by identity number.
    frmpasuhimika_change *typeSuccession()
    {
        frmpasuhimika_change *s = open(m_succession);
        test::typeInto(s->txtlandno, u"125"_s);
        test::typeInto(s->txtid_c, u"123456789v"_s);
        QTest::keyClick(s->txtid_c, Qt::Key_Tab);
        return s;
    }

    // The transfer typed: the first land 301 (3 a 2 r 0 p) keeps 2 a 1 r, the second land is 302.
    frmland_pewarima *typeTransfer()
    {
        frmland_pewarima *s = open(m_transfer);
        test::typeInto(s->txtlandno_h, u"301"_s);
        test::enter(s->txtlandno_h);
        test::typeInto(s->txtlandno, u"302"_s);
        test::enter(s->txtlandno);
        retype(s->txtakkara_h, u"2"_s);
        retype(s->txtrud_h, u"1"_s);
        return s;
    }

private slots:
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    void init()
    {
        m_base.init();
        db().setAuditIdentity(kClerk, kDesk);
        test::addDivision(test::kDivision, {test::kVillage});
        m_home = m_base.home(test::addUser(u"Nimal"_s, u"p"_s, {kAll}));
        m_holder = test::addOwner({.id = u"111111111v"_s, .house_no = u"H-1"_s, .land_owner_name = u"mshd"_s});
    }

    void cleanup()
    {
        m_permit.reset();
        m_transfer.reset();
        m_succession.reset();
        m_home = nullptr;
        m_base.cleanup();
    }

    // The land kept as it stood in its history, its boundaries moved to the new number, the land renumbered.
    void aPermitChange_data()
    {
        QTest::addColumn<bool>("withBoundaries");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("landChanges");
        QTest::newRow("kind and number, with boundaries")
            << true << kDeed << QStringList {u"balapa_no|125|300"_s, u"balapa_no1|"_s + kTitle + u'|' + kDeed};
        QTest::newRow("number only, no boundaries") << false << kTitle << QStringList {u"balapa_no|125|300"_s};
    }
    void aPermitChange()
    {
        QFETCH(bool, withBoundaries);
        QFETCH(QString, kind);
        QFETCH(QStringList, landChanges);
        const QString land125 = land(kTitle, u"125"_s, u"1"_s, u"2"_s, u"10"_s, u"1.5625"_s);
        // Another land and its boundaries, untouched by the change.
        const QString other = land(kGrant, u"500"_s, u"1"_s, QString(), QString(), u"1."_s);
        test::exec(u"INSERT INTO hathara_maym (landsrno, landno, uthuru) VALUES (?, '500', 'other')"_s, {other});
        if (withBoundaries)
            test::exec(u"INSERT INTO hathara_maym (landsrno, landno1, landno, dakuna, uthuru, batahira, naganahira) "
                       "VALUES (?, ?, '125', 'ol=K', 'W;=r', 'ngysr', 'kef.kysr')"_s,
                {land125, kTitle});
        const qlonglong mark = test::trailMark();
        frmland_change *s = typePermitChange(kind);
        QCOMPARE(s->labno->text(), land125);
        QCOMPARE(test::briefs(test::trailSince(mark)), QStringList());
        QTest::mouseClick(s->cmdenter, Qt::LeftButton);
        QCOMPARE(s->txtlandno1->text(), QString()); // stored: ready for the next land

        const QString history = test::value(u"SELECT srno FROM land_pera"_s);
        QStringList expected {brief(u"land_pera"_s, history, u"insert"_s)};
        if (withBoundaries)
            expected << brief(
                u"hathara_maym"_s, test::value(u"SELECT srno FROM hathara_maym WHERE landno = '300'"_s), u"update"_s);
        expected << brief(u"land"_s, land125, u"update"_s);
        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows), expected);
        byTheClerk(rows);

        // The history row is the land as it stood before the change.
        const QStringList kept = inserted(rows.front(), u"land_pera"_s, kHistoryColumns);
        QCOMPARE(kept.mid(1, 8),
            QStringList({land125, u"111111111v"_s, u"H-1"_s, m_holder, kTitle, u"125"_s, u"uy mdr"_s, u"il%sh"_s}));
        QCOMPARE(kept.mid(10, 6), QStringList({kAcres, u"1"_s, u"2"_s, u"10"_s, QString(), u"1.5625"_s}));
        if (withBoundaries)
            QCOMPARE(changed(rows[1]), QStringList {u"landno|125|300"_s});
        QCOMPARE(changed(rows.back()), landChanges);
    }

    // A transfer: the first land keeps the extent the clerk typed, its decimal acres follow; one history row.
    void aTransfer()
    {
        const QString first = land(kGrant, u"301"_s, u"3"_s, u"2"_s, u"0"_s, u"3.5"_s);
        test::addLand({.balapa_no1 = kTitle, .balapa_no = u"302"_s, .akkara_only = u"1.25"_s});
        const qlonglong mark = test::trailMark();
        frmland_pewarima *s = typeTransfer();
        QCOMPARE(s->txtakkara_only_h->text(), u"2.25"_s);
        QCOMPARE(test::briefs(test::trailSince(mark)), QStringList());
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        QCOMPARE(s->txtlandno_h->text(), QString()); // stored: ready for the next land

        const QString event = test::value(u"SELECT srno FROM land_pewarima"_s);
        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows),
            QStringList({brief(u"land"_s, first, u"update"_s), brief(u"land_pewarima"_s, event, u"insert"_s)}));
        byTheClerk(rows);
        // The holder stays; only the extent changes. The second land is not written.
        QCOMPARE(changed(rows[0]), QStringList({u"akkara|3|2"_s, u"akkara_only|3.5|2.25"_s, u"rut|2|1"_s}));
        QCOMPARE(inserted(rows[1], u"land_pewarima"_s, kEventColumns),
            QStringList(
                {event, first, kGrant, u"301"_s, kTransfer, u"ke;a"_s, u"3"_s, u"2"_s, u"0"_s, u"302"_s, kTitle}));
    }

    // A division takes the land out of force with its reason and the decimal acres of its stored numbers,
    // only after the clerk's yes.
    void aDivision_data()
    {
        QTest::addColumn<QString>("storedAcres");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("landChanges");
        const QStringList outOfForce {u"chack|1|0"_s, u"pewarima|il%sh|"_s + kDefaultReason};
        QTest::newRow("yes") << u"2.25"_s << u"cmdyes"_s << outOfForce;
        QTest::newRow("yes, stale decimal acres recomputed")
            << u"9."_s << u"cmdyes"_s << (QStringList {u"akkara_only|9.|2.25"_s} + outOfForce);
        QTest::newRow("no: nothing stored") << u"2.25"_s << u"cmdexit"_s << QStringList {};
    }
    void aDivision()
    {
        QFETCH(QString, storedAcres);
        QFETCH(QString, answer);
        QFETCH(QStringList, landChanges);
        const QString divided = land(kGrant, u"501"_s, u"2"_s, u"1"_s, u"0"_s, storedAcres);
        const qlonglong mark = test::trailMark();
        frmland_pewarima *s = open(m_transfer);
        QTest::mouseClick(s->optland_behera, Qt::LeftButton);
        test::typeInto(s->txtlandno_h, u"501"_s);
        test::enter(s->txtlandno_h);
        QCOMPARE(s->cmbrajaya->currentText(), kDefaultReason);
        test::ModalAnswers answers;
        answers.press(answer);
        QTest::mouseClick(s->cmdenter, Qt::LeftButton);
        QCOMPARE(answers.answered(), 1);
        QCOMPARE(answers.name(), u"frmmessage_y"_s);
        test::backTo(s);

        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        if (landChanges.isEmpty()) {
            QCOMPARE(test::briefs(rows), QStringList());
            return;
        }
        const QString event = test::value(u"SELECT srno FROM land_pewarima"_s);
        QCOMPARE(test::briefs(rows),
            QStringList({brief(u"land"_s, divided, u"update"_s), brief(u"land_pewarima"_s, event, u"insert"_s)}));
        byTheClerk(rows);
        QCOMPARE(changed(rows[0]), landChanges);
        QCOMPARE(inserted(rows[1], u"land_pewarima"_s, kEventColumns),
            QStringList(
                {event, divided, kGrant, u"501"_s, kDivision, kDefaultReason, u"2"_s, u"1"_s, u"0"_s, u"0"_s, kTitle}));
    }

    // A succession records the land and its holder as they stood, and makes the successor the holder:
    // the land's holder columns that change, old and new.
    void aSuccession_data()
    {
        QTest::addColumn<QString>("household");
        QTest::addColumn<bool>("householdChanges");
        QTest::newRow("successor of another household") << u"H-40"_s << true;
        QTest::newRow("successor of the same household") << u"H-1"_s << false;
    }
    void aSuccession()
    {
        QFETCH(QString, household);
        QFETCH(bool, householdChanges);
        const QString successor
            = test::addOwner({.id = u"123456789v"_s, .house_no = household, .land_owner_name = u"iqks,a"_s});
        const QString land125 = land(kTitle, u"125"_s, u"1"_s, QString(), QString(), u"1."_s);
        const qlonglong mark = test::trailMark();
        frmpasuhimika_change *s = typeSuccession();
        QCOMPARE(s->labsrno->text(), land125);
        QCOMPARE(s->lablandowner_srno->text(), successor);
        QCOMPARE(test::briefs(test::trailSince(mark)), QStringList());
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        QCOMPARE(s->labsrno->text(), QString()); // stored: ready for the next land

        const QString succession = test::value(u"SELECT srno FROM pasuhimikam"_s);
        const std::vector<test::TrailRow> rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows),
            QStringList({brief(u"pasuhimikam"_s, succession, u"insert"_s), brief(u"land"_s, land125, u"update"_s)}));
        byTheClerk(rows);
        QCOMPARE(inserted(rows[0], u"pasuhimikam"_s, kSuccessionColumns),
            QStringList({succession, m_holder, u"111111111v"_s, successor, land125, kTitle, u"mshd"_s, u"1- mq;d"_s,
                u"125"_s}));
        QStringList holder;
        if (householdChanges)
            holder << u"guhasth|H-1|"_s + household;
        holder << u"id|111111111v|123456789v"_s << u"labn_owner_srno|"_s + m_holder + u'|' + successor;
        QCOMPARE(changed(rows[1]), holder);
    }

    // The trail is written with the change: a store that fails after its first statements leaves no row.
    void aStoreThatFailsLeavesNoTrail_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("permit change, its land update refused") << u"permit"_s;
        QTest::newRow("succession, its land update refused") << u"succession"_s;
        QTest::newRow("transfer, its history table gone") << u"transfer"_s;
    }
    void aStoreThatFailsLeavesNoTrail()
    {
        QFETCH(QString, event);
        const QString successor = test::addOwner({.id = u"123456789v"_s, .house_no = u"H-40"_s});
        const QString land125 = land(kTitle, u"125"_s, u"1"_s, QString(), QString(), u"1."_s);
        test::exec(u"INSERT INTO hathara_maym (landsrno, landno, uthuru) VALUES (?, '125', 'W;=r')"_s, {land125});
        land(kGrant, u"301"_s, u"3"_s, u"2"_s, u"0"_s, u"3.5"_s);
        test::addLand({.balapa_no1 = kTitle, .balapa_no = u"302"_s, .akkara_only = u"1.25"_s});
        const qlonglong mark = test::trailMark();
        QPushButton *store = nullptr;
        if (event == QLatin1String("permit")) {
            store = typePermitChange(kDeed)->cmdenter;
            refuseLandUpdates();
        } else if (event == QLatin1String("succession")) {
            store = typeSuccession()->cmdok;
            QCOMPARE(m_succession->lablandowner_srno->text(), successor);
            refuseLandUpdates();
        } else {
            store = typeTransfer()->cmdok;
            execRaw(u"DROP TABLE land_pewarima"_s);
        }
        test::ModalAnswers answers;
        answers.press(u"OK"_s);
        QTest::mouseClick(store, Qt::LeftButton);
        QCOMPARE(answers.answered(), 1);
        QCOMPARE(answers.name(), u"failure"_s);
        QCOMPARE(test::briefs(test::trailSince(mark)), QStringList());
        QCOMPARE(test::value(u"SELECT balapa_no || '/' || id FROM land WHERE srno = ?"_s, {land125.toInt()}),
            u"125/111111111v"_s);
    }
};

QTEST_MAIN(tst_audit_lifecycle)
#include "tst_audit_lifecycle.moc"
