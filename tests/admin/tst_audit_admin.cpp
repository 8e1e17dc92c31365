// The audit trail of the administrator's screens, as a clerk uses them: a new account and its permissions,
// a permission change, an account marked inactive, a password change, the office details saved, and the
// bulk deletion runs each leave exactly their trail rows, with the old and new values and the clerk's name;
// passwords never show. Nobody changes or deletes the trail itself, the bulk deletion included.

#include "admin/frmdelect_all.h"
#include "admin/frmdetels.h"
#include "admin/frmlog.h"
#include "admin/frmpramission.h"
#include "admin/frmuser.h"
#include "base/dbsession.h"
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
#include <QMap>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>
#include <utility>

using namespace parcelon;

namespace {
// Every trail row written during a test must carry this clerk name and workstation, because init()
// sets them as the audit identity and checkClerk compares each row against both.
const QString kClerk = QStringLiteral("Chief");
const QString kDesk = QStringLiteral("desk-1");
// Permission choices, compared verbatim with what the trail stores, so each must match its combo
// box entry exactly as test::choose selects it.
const QString kNone = QStringLiteral("1 - wjir ke;");
const QString kViewOnly = QStringLiteral("2 - ne,su muKhs");
const QString kLandsChange = QStringLiteral("3 - we;=,a lsrsu muKs");
const QString kOtherAll = QStringLiteral("3 - ish¨ wjir");
// kHidden is what the trail holds for a password column, on both the before and the after side;
// kAbsent is what before() or after() returns for a side the trail row lacks.
const QString kHidden = QStringLiteral("(hidden)");
const QString kAbsent = QStringLiteral("<absent>");
// Typed as the office name, then expected verbatim as the inserted row's name in the trail.
const QString kOffice = QStringLiteral("m%dfoaYSh f,alï ld¾hd,h");

// A row of the register as it is stored now: each column that is not NULL, with its value as text.
using Stored = QMap<QString, QString>;
// Looks the row up by srno converted to a number, so a non-numeric srno searches for 0. Column
// names are lowercased to match the trail's column names, and NULL columns are left out, so an
// insert's trail must not list them.
Stored storedRow(const QString &table, const QString &srno)
{
    QSqlQuery query(db().database());
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE srno = ?").arg(table));
    query.addBindValue(srno.toLongLong());
    Stored row;
    // A failed query and a missing row both give an empty map. bulkDeletion compares with Stored()
    // to prove a row is gone, and checkInserted and checkDeleted reject an empty map.
    if (!query.exec() || !query.next())
        return row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        if (!query.isNull(i))
            row.insert(record.fieldName(i).toLower(), query.value(i).toString());
    }
    // QMap keeps its keys sorted, so callers compare row.columns() against an alphabetical list of
    // the stored columns.
    return row;
}

// Every row of the trail with every column, oldest first.
QStringList wholeTrail()
{
    QStringList rows;
    // Each row becomes one string of all eight columns joined by '|'. Two snapshots then compare
    // as plain lists, and a change to any column of any row shows up as a differing string.
    Query row = db().select(QStringLiteral("SELECT srno, changed_at, user_name, workstation, table_name, record_key, "
                                           "action, changes FROM audit_log ORDER BY srno"));
    while (row.next()) {
        QStringList cells;
        // The bound of 8 matches the eight columns selected above.
        for (int i = 0; i < 8; ++i)
            cells << row.value(i);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The changes of the trail since a mark, as stored.
QString changesSince(qlonglong mark)
{
    QStringList all;
    // Only rows with srno above the mark, that is, those written after test::trailMark() was
    // taken. They are joined so one contains() search covers all of them.
    Query row = db().select(QStringLiteral("SELECT changes FROM audit_log WHERE srno > ? ORDER BY srno"), {mark});
    while (row.next())
        all << row.value(0);
    return all.join(QLatin1Char('\n'));
}

// Passes trivially on an empty list, so callers compare test::briefs first to pin the expected
// number of rows.
void checkClerk(const std::vector<test::TrailRow> &rows)
{
    for (const test::TrailRow &row : rows) {
        QCOMPARE(row.user, kClerk);
        QCOMPARE(row.workstation, kDesk);
    }
}

// An insert names each column the new row holds, with its new value only.
void checkInserted(const test::TrailRow &row, const Stored &now)
{
    // Without this guard an empty map would skip the loop and only demand an empty column list, so
    // a missing row could pass.
    QVERIFY(!now.isEmpty());
    QCOMPARE(row.action, QStringLiteral("insert"));
    // The trail must name exactly the stored non-NULL columns, no more and no fewer, in the same
    // order.
    QCOMPARE(row.columns(), QStringList(now.keys()));
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        QCOMPARE(row.after(it.key()), it.value());
        QCOMPARE(row.before(it.key()), kAbsent);
    }
}

// A delete names each column the row held, with its old value only.
void checkDeleted(const test::TrailRow &row, const Stored &was)
{
    // Same guard as in checkInserted: the old row must have been read before the deletion, or
    // nothing would be checked.
    QVERIFY(!was.isEmpty());
    QCOMPARE(row.action, QStringLiteral("delete"));
    QCOMPARE(row.columns(), QStringList(was.keys()));
    for (auto it = was.cbegin(); it != was.cend(); ++it) {
        QCOMPARE(row.before(it.key()), it.value());
        QCOMPARE(row.after(it.key()), kAbsent);
    }
}

// Table and condition are spliced into the SQL text; only params are bound. Callers check the
// result is not empty before relying on it.
QString srnoWhere(const QString &table, const QString &where, const QVariantList &params)
{
    return test::value(QStringLiteral("SELECT srno FROM %1 WHERE %2").arg(table, where), params);
}
} // namespace

// Each test opens at most one screen through open(). m_screen owns it until the next open() or
// cleanup().
class tst_audit_admin : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;
    // Replacing this pointer destroys the screen it held before.
    std::unique_ptr<QWidget> m_screen;
    // Home screen built for Chief in init(); officeDetailsSaved hands it to FRMDETELS.
    frmhome *m_home = nullptr;
    // Record numbers returned by test::addUser, used as the expected record_key of the accounts'
    // trail rows.
    QString m_chief;
    QString m_nimal;

    // Builds the screen, moves ownership into m_screen (destroying any earlier screen), shows it,
    // and returns a raw pointer valid until the next open() or cleanup().
    template <typename Screen, typename... Args> Screen *open(Args &&...args)
    {
        auto screen = std::make_unique<Screen>(std::forward<Args>(args)...);
        Screen *shown = screen.get();
        m_screen = std::move(screen);
        test::showScreen(shown);
        return shown;
    }

    // Types a name into the user box and leaves it, as a clerk does with Tab.
    static void enterName(frmuser *s, const QString &name)
    {
        // permissionChangeAddsARow and accountMarkedInactiveNamesOnlyItsFlag then click buttons
        // that act on the account named here, so the name is entered and left first.
        QTest::mouseClick(s->txtuser, Qt::LeftButton);
        test::type(s->txtuser, name);
        QTest::keyClick(s->txtuser, Qt::Key_Tab);
    }

    // Replaces what a box holds, as a clerk does: select all, then type.
    static void retype(QLineEdit *box, const QString &text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        // Ctrl+A then Delete clears whatever the screen loaded, such as the seeded "old office",
        // so the typed text replaces it instead of being appended.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        test::type(box, text);
    }

private slots:
    // Every test fails up front if test::loadParasFont() does not succeed.
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    // The audit identity is set before the two accounts are added, so their rows already sit in
    // the trail. trailCannotBeChanged counts on at least two rows being there.
    void init()
    {
        m_base.init();
        db().setAuditIdentity(kClerk, kDesk);
        m_chief = test::addUser(kClerk, QStringLiteral("c-pass"), {QStringLiteral("4 - ish¨ wjir")});
        // Nimal starts with kViewOnly; permissionChangeAddsARow still expects a2 to read kViewOnly
        // after only cmb1 and cmb5 are changed.
        m_nimal = test::addUser(QStringLiteral("Nimal"), QStringLiteral("n-pass"), {kViewOnly});
        m_home = m_base.home(m_chief, kClerk);
    }

    void cleanup()
    {
        // Destroys the open screen before m_base tears down the rest, so no screen outlives what
        // m_base.cleanup() removes.
        m_screen.reset();
        m_home = nullptr;
        m_base.cleanup();
    }

    // Saving a new account opens the permission dialog. The save must leave exactly two trail
    // rows: the account insert, then its permissions insert.
    void newAccountAndItsFirstPermissions()
    {
        frmuser *s = open<frmuser>();
        enterName(s, QStringLiteral("Kamal"));
        test::type(s->txtpassword1, QStringLiteral("k-pass"));
        QTest::mouseClick(s->txtpassword2, Qt::LeftButton);
        test::type(s->txtpassword2, QStringLiteral("k-pass"));
        QTest::mouseClick(s->txtname, Qt::LeftButton);
        test::type(s->txtname, QStringLiteral("Kamal Perera"));

        // Marked after the typing and before the save, so only rows written by the save and the
        // dialog are counted.
        const qlonglong mark = test::trailMark();
        test::ModalAnswers answers;
        // Answers the modal permission dialog by setting cmb2, entering and exiting. allAnswered()
        // then proves the dialog actually appeared.
        answers.with([](QWidget *dialog) {
            auto *p = qobject_cast<frmpramission *>(dialog);
            QVERIFY(p);
            test::choose(p->cmb2, kLandsChange);
            QTest::mouseClick(p->cmdenter, Qt::LeftButton);
            QTest::mouseClick(p->cmdexit, Qt::LeftButton);
        });
        QTest::mouseClick(s->cmdsave, Qt::LeftButton);
        QVERIFY(answers.allAnswered());

        // The new account's srno can only be found after the save, so the expected keys are built
        // from database lookups.
        const QString kamal
            = srnoWhere(QStringLiteral("user_loging"), QStringLiteral("username = ?"), {QStringLiteral("Kamal")});
        const QString rights = srnoWhere(QStringLiteral("awasara"), QStringLiteral("user_srno = ?"), {kamal});
        QVERIFY(!kamal.isEmpty() && !rights.isEmpty());
        const auto rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows),
            (QStringList {
                QStringLiteral("user_loging %1 insert").arg(kamal), QStringLiteral("awasara %1 insert").arg(rights)}));
        checkClerk(rows);

        // The account as stored, its passwords shown only as hidden.
        Stored account = storedRow(QStringLiteral("user_loging"), kamal);
        const QString hash1 = account.value(QStringLiteral("password1"));
        const QString hash2 = account.value(QStringLiteral("password2"));
        account[QStringLiteral("password1")] = kHidden;
        account[QStringLiteral("password2")] = kHidden;
        checkInserted(rows[0], account);
        // The trail row's record_key must equal the srno the new row was given.
        QCOMPARE(rows[0].key, rows[0].after(QStringLiteral("srno")));
        QCOMPARE(rows[0].after(QStringLiteral("username")), QStringLiteral("Kamal"));
        QCOMPARE(rows[0].after(QStringLiteral("name")), QStringLiteral("Kamal Perera"));
        // A new account is stored with chack = 1; accountMarkedInactiveNamesOnlyItsFlag traces
        // that flag going from 1 to 0.
        QCOMPARE(rows[0].after(QStringLiteral("chack")), QStringLiteral("1"));
        QCOMPARE(rows[0].after(QStringLiteral("password1")), kHidden);
        QCOMPARE(rows[0].after(QStringLiteral("password2")), kHidden);
        // The raw changes text of every new trail row is searched, not only the password columns.
        // Neither the typed password nor either stored value may appear anywhere.
        const QString written = changesSince(mark);
        // Both stored values must be non-empty for the search below to test anything.
        QVERIFY(!hash1.isEmpty() && !hash2.isEmpty());
        for (const QString &secret : {QStringLiteral("k-pass"), hash1, hash2})
            QVERIFY2(!written.contains(secret), qPrintable(written));

        // Flags left unchosen in the dialog, such as a1 and a11, must be written as kNone.
        checkInserted(rows[1], storedRow(QStringLiteral("awasara"), rights));
        QCOMPARE(rows[1].after(QStringLiteral("user_srno")), kamal);
        QCOMPARE(rows[1].after(QStringLiteral("username")), QStringLiteral("Kamal"));
        QCOMPARE(rows[1].after(QStringLiteral("a1")), kNone);
        QCOMPARE(rows[1].after(QStringLiteral("a2")), kLandsChange);
        QCOMPARE(rows[1].after(QStringLiteral("a11")), kNone);
    }

    // Permissions are kept as history: a change is a new row naming every flag, the old row untouched.
    void permissionChangeAddsARow()
    {
        frmuser *s = open<frmuser>();
        enterName(s, QStringLiteral("Nimal"));
        // Nimal's latest rights row before the change. After the change the newest row must
        // differ, showing a new row was added, and the trail must show only that insert, with no
        // update or delete of the old row.
        const QString before = srnoWhere(QStringLiteral("awasara"), QStringLiteral("user_srno = ?"), {m_nimal});
        const qlonglong mark = test::trailMark();
        test::ModalAnswers answers;
        answers.with([](QWidget *dialog) {
            auto *p = qobject_cast<frmpramission *>(dialog);
            QVERIFY(p);
            test::choose(p->cmb1, kNone);
            test::choose(p->cmb5, kOtherAll);
            QTest::mouseClick(p->cmdenter, Qt::LeftButton);
            QTest::mouseClick(p->cmdexit, Qt::LeftButton);
        });
        QTest::mouseClick(s->cmdpermission, Qt::LeftButton);
        QVERIFY(answers.allAnswered());

        // MAX(srno) picks the newest rights row for Nimal.
        const QString rights
            = test::value(QStringLiteral("SELECT MAX(srno) FROM awasara WHERE user_srno = ?"), {m_nimal});
        QVERIFY(rights != before);
        const auto rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows), QStringList {QStringLiteral("awasara %1 insert").arg(rights)});
        checkClerk(rows);
        checkInserted(rows[0], storedRow(QStringLiteral("awasara"), rights));
        QCOMPARE(rows[0].after(QStringLiteral("user_srno")), m_nimal);
        QCOMPARE(rows[0].after(QStringLiteral("username")), QStringLiteral("Nimal"));
        QCOMPARE(rows[0].after(QStringLiteral("a1")), kNone);
        QCOMPARE(rows[0].after(QStringLiteral("a2")), kViewOnly);
        QCOMPARE(rows[0].after(QStringLiteral("a5")), kOtherAll);
    }

    // Marking an account inactive via cmddelect must trace as an update, not a delete, naming
    // chack alone.
    void accountMarkedInactiveNamesOnlyItsFlag()
    {
        frmuser *s = open<frmuser>();
        enterName(s, QStringLiteral("Nimal"));
        const qlonglong mark = test::trailMark();
        QTest::mouseClick(s->cmddelect, Qt::LeftButton);
        const auto rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows), QStringList {QStringLiteral("user_loging %1 update").arg(m_nimal)});
        checkClerk(rows);
        // An update names only the columns whose values changed.
        QCOMPARE(rows[0].columns(), QStringList {QStringLiteral("chack")});
        QCOMPARE(rows[0].before(QStringLiteral("chack")), QStringLiteral("1"));
        QCOMPARE(rows[0].after(QStringLiteral("chack")), QStringLiteral("0"));
    }

    // columns lists the columns the update must name, and message is the text of the box expected
    // after pressing CMDADD.
    void passwordChange_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("columns"); // empty: nothing changed, no trail row
        QTest::addColumn<QString>("message");

        QTest::newRow("password and name")
            << "n-pass"
            << "Nimal Silva"
            << QStringList {QStringLiteral("name"), QStringLiteral("password1"), QStringLiteral("password2")} << "";
        // Typing the same name leaves name out of the columns. The passwords still count as
        // changed even though both sides read kHidden.
        QTest::newRow("password, name as it was")
            << "n-pass"
            << "Nimal" << QStringList {QStringLiteral("password1"), QStringLiteral("password2")} << "";
        // The old password differs only by the case of its first letter and must be rejected with
        // a message and no trail row.
        QTest::newRow("wrong old password") << "N-pass"
                                            << "Nimal Silva" << QStringList {} << "Invalid Old Password";
    }
    void passwordChange()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, name);
        QFETCH(QStringList, columns);
        QFETCH(QString, message);

        auto *s = open<frmlog>();
        // Filled and disabled directly instead of typed into.
        s->txtusername->setText(QStringLiteral("Nimal")); // as the login hands it over
        s->txtusername->setEnabled(false);
        QTest::mouseClick(s->txtoldpw, Qt::LeftButton);
        test::type(s->txtoldpw, oldPassword);
        QTest::keyClick(s->txtoldpw, Qt::Key_Tab);
        test::type(s->TXTPW, QStringLiteral("new-pw"));
        QTest::keyClick(s->TXTPW, Qt::Key_Tab);
        test::type(s->TXTPW1, QStringLiteral("new-pw"));
        QTest::keyClick(s->TXTPW1, Qt::Key_Tab);
        test::type(s->txtname, name);

        const qlonglong mark = test::trailMark();
        test::ModalAnswers answers;
        // A box is answered with OK only when one is expected. allAnswered() fails if it never
        // appears, and text() must equal message, which is empty when no box is expected.
        if (!message.isEmpty())
            answers.press(QStringLiteral("OK"));
        QTest::mouseClick(s->CMDADD, Qt::LeftButton);
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.text(), message);

        const auto rows = test::trailSince(mark);
        // A rejected change must write no trail row at all.
        if (columns.isEmpty()) {
            QCOMPARE(test::briefs(rows), QStringList());
            return;
        }
        QCOMPARE(test::briefs(rows), QStringList {QStringLiteral("user_loging %1 update").arg(m_nimal)});
        checkClerk(rows);
        QCOMPARE(rows[0].columns(), columns);
        // Both password columns show kHidden before and after, so the trail holds no password
        // value on either side.
        for (const char *password : {"password1", "password2"}) {
            QCOMPARE(rows[0].before(QLatin1String(password)), kHidden);
            QCOMPARE(rows[0].after(QLatin1String(password)), kHidden);
        }
        if (columns.contains(QStringLiteral("name"))) {
            QCOMPARE(rows[0].before(QStringLiteral("name")), QStringLiteral("Nimal"));
            QCOMPARE(rows[0].after(QStringLiteral("name")), name);
        }
        // Both typed passwords and both values now stored are searched for in every changes text
        // written since the mark.
        const Stored account = storedRow(QStringLiteral("user_loging"), m_nimal);
        const QString written = changesSince(mark);
        for (const QString &secret : {QStringLiteral("new-pw"), QStringLiteral("n-pass"),
                 account.value(QStringLiteral("password1")), account.value(QStringLiteral("password2"))})
            QVERIFY2(!written.contains(secret), qPrintable(written));
    }

    // The office keeps one row, replaced whole on every save: the old row's delete and the new row's insert.
    void officeDetailsSaved_data()
    {
        // earlier decides whether an office row already exists when the screen opens.
        QTest::addColumn<bool>("earlier");
        QTest::newRow("first details") << false;
        QTest::newRow("details replaced") << true;
    }
    void officeDetailsSaved()
    {
        QFETCH(bool, earlier);
        QString oldSrno;
        Stored was;
        if (earlier) {
            // The seed row is inserted before the mark, so its own trail row is not counted. Its
            // srno and stored values are kept for checkDeleted.
            test::exec(
                QStringLiteral("INSERT INTO detels (codeno, name, ad1, ad2, ad3, ad4, teno, faxno, emailno, web, "
                               "date) VALUES ('7', 'old office', 'a1', 'a2', 'a3', 'a4', '011', '012', 'o@x', "
                               "'w', '2025/01/01')"));
            oldSrno = test::value(QStringLiteral("SELECT srno FROM detels"));
            was = storedRow(QStringLiteral("detels"), oldSrno);
        }
        auto *s = open<FRMDETELS>(m_home);
        // The screen shows an existing row's name when it opens, and an empty box when there is
        // none.
        QCOMPARE(s->txtNAME->text(), earlier ? QStringLiteral("old office") : QString());
        if (!earlier) {
            // Each box gets its own lowercased object name, so CODENO gets "codeno" and EMAIL gets
            // "email", as the checks below expect. With an earlier row these boxes keep the loaded
            // 7 and o@x.
            for (QLineEdit *box : {s->CODENO, s->AD1, s->AD2, s->AD3, s->AD4, s->FAXNO, s->EMAIL, s->WEB}) {
                QTest::mouseClick(box, Qt::LeftButton);
                test::type(box, box->objectName().toLower());
            }
        }
        retype(s->txtNAME, kOffice);
        retype(s->TENO, QStringLiteral("034 22"));

        const qlonglong mark = test::trailMark();
        QTest::mouseClick(s->OK, Qt::LeftButton);
        // A successful OK closes the screen.
        QVERIFY(!s->isVisible());

        const QString newSrno = test::value(QStringLiteral("SELECT srno FROM detels"));
        // After the save the table holds exactly one row in both cases.
        QCOMPARE(test::count(QStringLiteral("detels")), 1);
        QStringList expected;
        // A replacement traces the old row's delete before the new row's insert.
        if (earlier)
            expected << QStringLiteral("detels %1 delete").arg(oldSrno);
        expected << QStringLiteral("detels %1 insert").arg(newSrno);
        const auto rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows), expected);
        checkClerk(rows);
        if (earlier) {
            checkDeleted(rows[0], was);
            QCOMPARE(rows[0].before(QStringLiteral("name")), QStringLiteral("old office"));
            QCOMPARE(rows[0].before(QStringLiteral("teno")), QStringLiteral("011"));
            QCOMPARE(rows[0].before(QStringLiteral("date")), QStringLiteral("2025/01/01"));
        }
        // The insert is the last trail row whether or not a delete came before it.
        const test::TrailRow &inserted = rows.back();
        checkInserted(inserted, storedRow(QStringLiteral("detels"), newSrno));
        QCOMPARE(inserted.after(QStringLiteral("name")), kOffice);
        QCOMPARE(inserted.after(QStringLiteral("teno")), QStringLiteral("034 22"));
        QCOMPARE(inserted.after(QStringLiteral("codeno")), earlier ? QStringLiteral("7") : QStringLiteral("codeno"));
        QCOMPARE(inserted.after(QStringLiteral("emailno")), earlier ? QStringLiteral("o@x") : QStringLiteral("email"));
        // The inserted date must equal test::kStampDate, not the seeded 2025/01/01.
        QCOMPARE(inserted.after(QStringLiteral("date")), test::kStampDate);
    }

    // Each row a run deletes leaves a delete row with its old values; the trail's earlier rows stay as
    // they were.
    void bulkDeletion_data()
    {
        // lands picks which button is clicked, cmdland or cmdland_owner, and which rows are
        // seeded.
        QTest::addColumn<bool>("lands");
        QTest::newRow("every land with its rows") << true;
        QTest::newRow("every owner with its successions") << false;
    }
    void bulkDeletion()
    {
        QFETCH(bool, lands);
        // The run must trace its deletes in exactly this order, since the list becomes the
        // expected briefs and is paired index by index with the trail rows.
        std::vector<std::pair<QString, QString>> deleted; // table and srno, in the order the run deletes
        QStringList kept; // "table srno" of rows the run leaves
        // Pairs a table with the srno of the row matching the condition there.
        auto row = [](const QString &table, const QString &where, const QVariantList &params) {
            return std::pair {table, srnoWhere(table, where, params)};
        };
        const QString owner1 = test::addOwner();
        const QString owner2 = test::addOwner({.id = QStringLiteral("222222222v")});
        if (lands) {
            // Three lands with balapa_no 101 to 103. Each land is followed in the expected order
            // by its hathara_maym, land_pera and land_pewarima rows.
            for (int number = 1; number <= 3; ++number) {
                const QString land
                    = test::addLand({.labn_owner_srno = owner1, .balapa_no = QString::number(100 + number)});
                const QString no = QString::number(100 + number);
                test::exec(QStringLiteral("INSERT INTO hathara_maym (landsrno, landno, dakuna) VALUES (?, ?, 'ud¾.h')"),
                    {land, no});
                test::exec(QStringLiteral("INSERT INTO land_pera (land_srno, balapa_no) VALUES (?, ?)"), {land, no});
                test::exec(QStringLiteral("INSERT INTO land_pewarima (land_srno, land_no) VALUES (?, ?)"), {land, no});
                deleted.emplace_back(QStringLiteral("land"), land);
                deleted.push_back(row(QStringLiteral("hathara_maym"), QStringLiteral("landsrno = ?"), {land}));
                deleted.push_back(row(QStringLiteral("land_pera"), QStringLiteral("land_srno = ?"), {land}));
                deleted.push_back(row(QStringLiteral("land_pewarima"), QStringLiteral("land_srno = ?"), {land}));
            }
            // Owners and successions belong to the owner run.
            test::exec(QStringLiteral("INSERT INTO pasuhimikam (landowner_srno, land_srno) VALUES (?, ?)"),
                {owner1, deleted.front().second});
            // The succession seeded above is in neither list. Because the trail must match deleted
            // exactly, the land run must not delete it; both owners must survive.
            kept << QStringLiteral("landowner ") + owner1 << QStringLiteral("landowner ") + owner2;
        } else {
            // In the owner run, owner1 and its succession to owner2 are deleted, then owner2. The
            // row from owner '999' must survive.
            test::exec(QStringLiteral("INSERT INTO pasuhimikam (landowner_srno, newcus_srno, nadakam) VALUES (?, ?, "
                                      "'mq;d')"),
                {owner1, owner2});
            // A succession from no owner of the register is not the owner run's to delete.
            test::exec(
                QStringLiteral("INSERT INTO pasuhimikam (landowner_srno, newcus_srno) VALUES ('999', ?)"), {owner2});
            // Expected order: owner1, then its succession, then owner2.
            deleted.emplace_back(QStringLiteral("landowner"), owner1);
            deleted.push_back(row(QStringLiteral("pasuhimikam"), QStringLiteral("landowner_srno = ?"), {owner1}));
            deleted.emplace_back(QStringLiteral("landowner"), owner2);
            // The '999' condition is written into the SQL itself, so no parameters are passed.
            kept << QStringLiteral("pasuhimikam ")
                    + srnoWhere(QStringLiteral("pasuhimikam"), QStringLiteral("landowner_srno = '999'"), {});
        }
        QStringList expected;
        std::vector<Stored> was;
        // Every expected row must exist before the run; its stored values are taken now, because
        // afterwards storedRow returns an empty map.
        for (const auto &[table, srno] : deleted) {
            QVERIFY(!srno.isEmpty());
            expected << QStringLiteral("%1 %2 delete").arg(table, srno);
            was.push_back(storedRow(table, srno));
        }

        // The full trail before the run, already holding the seeding's rows, is compared later as
        // a prefix.
        const QStringList trailBefore = wholeTrail();
        QVERIFY(!trailBefore.isEmpty()); // the seeding's own rows
        const qlonglong mark = test::trailMark();
        auto *s = open<frmdelect_all>();
        test::ModalAnswers answers;
        // The confirmation must be the frmmessage_y box and is answered with cmdyes.
        answers.press(QStringLiteral("cmdyes"));
        QTest::mouseClick(lands ? s->cmdland : s->cmdland_owner, Qt::LeftButton);
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.name(), QStringLiteral("frmmessage_y"));

        // Each deleted row must now read as an empty map.
        for (const auto &[table, srno] : deleted)
            QCOMPARE(storedRow(table, srno), Stored());
        for (const QString &left : kept)
            QVERIFY2(!storedRow(left.section(QLatin1Char(' '), 0, 0), left.section(QLatin1Char(' '), 1)).isEmpty(),
                qPrintable(left));
        const auto rows = test::trailSince(mark);
        QCOMPARE(test::briefs(rows), expected);
        checkClerk(rows);
        // was[i] lines up with rows[i] because the briefs were just compared in order.
        for (size_t i = 0; i < rows.size(); ++i)
            checkDeleted(rows[i], was[i]);
        if (lands) {
            // In the land run rows[0] is land 101 and rows[1] its hathara_maym row; in the owner
            // run rows[0] is owner1 and rows[1] its succession.
            QCOMPARE(rows[0].before(QStringLiteral("balapa_no")), QStringLiteral("101"));
            QCOMPARE(rows[1].before(QStringLiteral("dakuna")), QStringLiteral("ud¾.h"));
        } else {
            QCOMPARE(rows[0].before(QStringLiteral("id")), QStringLiteral("111111111v"));
            QCOMPARE(rows[1].before(QStringLiteral("nadakam")), QStringLiteral("mq;d"));
        }

        const QStringList trailAfter = wholeTrail();
        // The trail grew by exactly the expected rows, and every earlier row is unchanged, so the
        // run neither rewrote nor removed any trail row.
        QCOMPARE(trailAfter.size(), trailBefore.size() + expected.size());
        QCOMPARE(trailAfter.mid(0, trailBefore.size()), trailBefore);
    }

    void trailCannotBeChanged_data()
    {
        // Each statement, whether it deletes or updates trail rows, must throw DbError and leave
        // the trail identical.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("delete every row") << "DELETE FROM audit_log" << QVariantList {};
        QTest::newRow("delete one row") << "DELETE FROM audit_log WHERE srno = ?" << QVariantList {1};
        QTest::newRow("rename the clerk")
            << "UPDATE audit_log SET user_name = ?" << QVariantList {QStringLiteral("Nobody")};
        QTest::newRow("rewrite one row's changes")
            << "UPDATE audit_log SET changes = ?, action = 'update' WHERE srno = ?"
            << QVariantList {QStringLiteral("{}"), 1};
    }
    void trailCannotBeChanged()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        const QStringList before = wholeTrail();
        // init() always leaves at least the two account inserts to protect.
        QVERIFY(before.size() >= 2); // the accounts of init()
        // The rejection must surface as a DbError thrown from execute(), and the trail must
        // compare equal row by row afterwards.
        QVERIFY_THROWS_EXCEPTION(DbError, db().execute(sql, params));
        QCOMPARE(wholeTrail(), before);
        // The session goes on working and tracing.
        const qlonglong mark = test::trailMark();
        // After the rejected statement an ordinary update must still succeed and be traced exactly
        // once under Nimal's key.
        test::exec(QStringLiteral("UPDATE user_loging SET name = 'N' WHERE srno = ?"), {m_nimal.toInt()});
        QCOMPARE(
            test::briefs(test::trailSince(mark)), QStringList {QStringLiteral("user_loging %1 update").arg(m_nimal)});
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this file.
QTEST_MAIN(tst_audit_admin)
#include "tst_audit_admin.moc"
