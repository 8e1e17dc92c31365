// The successor change as a clerk meets it: the land loaded by its permit number with its holder, the
// successor by identity number, both also through their choosers, the store that records the succession
// and makes the successor the holder, all or nothing and against the land as it is when stored.

#include "base/dbsession.h"
#include "lifecycle/frmfind_land_onew.h"
#include "lifecycle/frmland_search.h"
#include "lifecycle/frmpasuhimika_change.h"
#include "shell/frmhome.h"
#include "support/clerk.h"
#include "support/fixture.h"
#include "support/modal.h"
#include "support/records.h"
#include "support/screentest.h"
#include "ui/listview.h"
#include "ui/screenregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace parcelon;

namespace {
// The text of the user level granting everything, and the exact texts of the two refusal messages
// the tests expect.
const QString kAll = QStringLiteral("4 - ish¨ wjir");
const QString kTitle = QStringLiteral("fkd;drsia Tmamq wxlh");
const QString kNoSuchLand = QStringLiteral("we;=,;a l< bvï wxlh jerÈh");
const QString kNoSuchOwner = QStringLiteral("we;=,;a l< cd;sl yeÿkqïm;a wxlhg o;a; fkdue;");
// The column order matches the joined expectations. With no ORDER BY, it is compared only where at
// most one row exists.
const QString kSuccessions = QStringLiteral(
    "SELECT landowner_srno, id, newcus_srno, land_srno, land_wargaya, pasuaythiya, nadakam, landno FROM pasuhimikam");
// Reads the land's stored identity, house number and holder srno by srno, after each store or
// refusal.
const QString kHolder = QStringLiteral("SELECT id, guhasth, labn_owner_srno FROM land WHERE srno = ?");

// Returns one string per result row, its columns joined with "|", in the order the query yields
// them.
QStringList rows(const QString &sql, const QVariantList &params = {})
{
    QStringList lines;
    Query q = db().select(sql, params);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.columnCount(); ++i)
            cells << q.value(i);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

QString joined(const QStringList &cells) { return cells.join(QLatin1Char('|')); }
// The register refuses every change of a land row from now on, as a fault inside a store.
void refuseLandUpdates()
{
    // PostgreSQL needs a trigger function and a trigger; the other backend takes a single
    // SQLite-style trigger that aborts the statement.
    const bool postgres = test::backend() == test::Backend::PostgreSQL;
    const QStringList statements = postgres
        ? QStringList {QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                      "'refused'; END $$ LANGUAGE plpgsql"),
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON land FOR EACH ROW EXECUTE FUNCTION refuse()")}
        : QStringList {QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON land BEGIN SELECT RAISE(ABORT, "
                                      "'refused'); END")};
    for (const QString &sql : statements) {
        // Runs each statement straight on the connection; a failing statement is printed with the
        // verification.
        QSqlQuery query(db().database());
        QVERIFY2(query.exec(sql), qPrintable(sql));
    }
}
} // namespace

class tst_succession : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;
    // The home screen the change screen opens under; readOnlyLevel changes its user before
    // opening.
    frmhome *m_home = nullptr;
    std::unique_ptr<frmpasuhimika_change> m_screen;
    QString m_holder, m_successor, m_third, m_land;

    // Each call builds and shows a fresh screen, replacing any screen opened earlier in the test.
    frmpasuhimika_change *openScreen()
    {
        m_screen = std::make_unique<frmpasuhimika_change>(m_home);
        test::showScreen(m_screen.get());
        return m_screen.get();
    }

    // Types the permit number and the successor's identity number, leaving each box as a clerk does.
    static void typeSuccession(frmpasuhimika_change *s, const QString &landno, const QString &id)
    {
        // Moving focus on leaves each box as a clerk would; focusing cmd_l_thora leaves the
        // identity box last, which loads the successor.
        test::typeInto(s->txtlandno, landno);
        test::typeInto(s->txtid_c, id);
        s->cmd_l_thora->setFocus();
    }

    // Returns the two boxes and then 19 labels, 21 texts in all. The last three are the hidden
    // serials of the holder, the land and the successor.
    static QStringList everyField(const frmpasuhimika_change *s)
    {
        QStringList texts {s->txtlandno->text(), s->txtid_c->text()};
        for (const QLabel *l : {s->labland_wargaya, s->labland_sbawaya, s->labaythiye_sbawaya, s->labbalapa_date,
                 s->labpasuaythiya, s->labnakama, s->labother, s->labid_l, s->labguha_l, s->labname_l, s->labgamiya_l,
                 s->labgama_l, s->labguha_c, s->labname_c, s->labgamiya_c, s->labgama_c, s->labownerno, s->labsrno,
                 s->lablandowner_srno})
            texts << l->text();
        return texts;
    }

private slots:
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    void init()
    {
        // Each test starts from a fresh register with one division and village, three owners, and
        // one land held by the first owner.
        m_base.init();
        test::addDivision(test::kDivision, {test::kVillage});
        // The first user holds the level granting everything, so cmdok is enabled.
        m_home = m_base.home(test::addUser(QStringLiteral("Nimal"), QStringLiteral("p"), {kAll}));
        m_holder = test::addOwner({.id = QStringLiteral("111111111v"),
            .house_no = QStringLiteral("H-1"),
            .land_owner_name = QStringLiteral("mshd")});
        m_successor = test::addOwner({.id = QStringLiteral("123456789v"),
            .house_no = QStringLiteral("H-40"),
            .land_owner_name = QStringLiteral("iqks,a")});
        // The third owner becomes the land's holder in the "holder changed" row below.
        m_third = test::addOwner({.id = QStringLiteral("333333333x"), .house_no = QStringLiteral("H-3")});
        // The land's stored identity and house number match its holder, so kHolder reads the
        // holder's values before any store.
        m_land = test::addLand({.id = QStringLiteral("111111111v"),
            .guhasth = QStringLiteral("H-1"),
            .labn_owner_srno = m_holder,
            .balapa_no1 = kTitle,
            .balapa_no = QStringLiteral("125"),
            .loan_sbawaya = QStringLiteral("2- uv"),
            .aythiye_sbawaya = QStringLiteral("1- Èukd m;%"),
            .othe_land = QStringLiteral("2- ke;"),
            .land_data = QStringLiteral("2019/05/14"),
            .p_name = QStringLiteral("mshd"),
            .p_naya = QStringLiteral("1- mq;d")});
    }

    void cleanup()
    {
        m_screen.reset();
        m_base.cleanup();
    }

    void storesTheSuccessionAndTheNewHolder()
    {
        frmpasuhimika_change *s = openScreen();
        typeSuccession(s, QStringLiteral("125"), QStringLiteral("123456789v"));
        // The _l labels come from the holder's owner row and the _c labels from the successor's.
        // Division and village show with "1 - " before their names.
        QCOMPARE(everyField(s),
            QStringList({QStringLiteral("125"), QStringLiteral("123456789v"), kTitle, QStringLiteral("2- uv"),
                QStringLiteral("1- Èukd m;%"), QStringLiteral("2019/05/14"), QStringLiteral("mshd"),
                QStringLiteral("1- mq;d"), QStringLiteral("2- ke;"), QStringLiteral("111111111v"),
                QStringLiteral("H-1"), QStringLiteral("mshd"), QStringLiteral("1 - ") + test::kDivision,
                QStringLiteral("1 - ") + test::kVillage, QStringLiteral("H-40"), QStringLiteral("iqks,a"),
                QStringLiteral("1 - ") + test::kDivision, QStringLiteral("1 - ") + test::kVillage, m_holder, m_land,
                m_successor}));

        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        // One row: the previous holder's srno and identity, the successor's srno, the land srno,
        // the permit kind, p_name, p_naya and the permit number.
        QCOMPARE(rows(kSuccessions),
            QStringList({joined({m_holder, QStringLiteral("111111111v"), m_successor, m_land, kTitle,
                QStringLiteral("mshd"), QStringLiteral("1- mq;d"), QStringLiteral("125")})}));
        // The land now carries the successor's identity, house number and srno.
        QCOMPARE(rows(kHolder, {m_land.toInt()}),
            QStringList({joined({QStringLiteral("123456789v"), QStringLiteral("H-40"), m_successor})}));
        // Every field is empty again, the hidden serial numbers too.
        QCOMPARE(everyField(s), QStringList(21, QString()));
        // Stored again with nothing typed, nothing happens.
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        // A store with nothing typed adds no second row.
        QCOMPARE(test::count(QStringLiteral("pasuhimikam")), 1);
    }

    void unknownNumbersAreRefused_data()
    {
        QTest::addColumn<QString>("landno");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("said");
        QTest::newRow("permit number") << QStringLiteral("999") << QStringLiteral("123456789v") << kNoSuchLand;
        QTest::newRow("identity number") << QStringLiteral("125") << QStringLiteral("987654321v") << kNoSuchOwner;
    }
    // A number the register does not know brings one message when its box is left. The box is
    // emptied, and a store afterwards writes nothing and keeps the holder.
    void unknownNumbersAreRefused()
    {
        QFETCH(QString, landno);
        QFETCH(QString, id);
        QFETCH(QString, said);
        frmpasuhimika_change *s = openScreen();
        test::ModalAnswers answers;
        answers.press(QStringLiteral("cmdexit"));
        // Each box is left with Tab; after a message the screen is the active window again.
        test::typeInto(s->txtlandno, landno);
        QTest::keyClick(s->txtlandno, Qt::Key_Tab);
        test::backTo(s);
        test::typeInto(s->txtid_c, id);
        QTest::keyClick(s->txtid_c, Qt::Key_Tab);
        test::backTo(s);
        // Only the unknown one of the two numbers raises a message.
        QCOMPARE(answers.answered(), 1);
        QCOMPARE(answers.text(), said);
        QCOMPARE((said == kNoSuchLand ? s->txtlandno : s->txtid_c)->text(), QString());
        // The store runs with the refused box now empty.
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        QCOMPARE(test::count(QStringLiteral("pasuhimikam")), 0);
        QCOMPARE(rows(kHolder, {m_land.toInt()}),
            QStringList({joined({QStringLiteral("111111111v"), QStringLiteral("H-1"), m_holder})}));
    }

    void identityBoxTakesOnlyItsCharacters()
    {
        frmpasuhimika_change *s = openScreen();
        s->txtid_c->setFocus();
        // Digits, "v" and "x", twelve at most (the new card's number).
        QTest::keyClicks(s->txtid_c, QStringLiteral("12a3V45 6789vx001"));
        // "12a3V45 6789vx001" loses the a, the V and the space, then stops at twelve characters,
        // dropping the final "01".
        QCOMPARE(s->txtid_c->text(), QStringLiteral("123456789vx0"));
    }

    // The land or the successor changed on another workstation after they were loaded here.
    void storesAgainstTheRegisterAsItIsNow_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("stored");
        // Changing the holder meanwhile still stores, with the holder the land has now.
        // Renumbering the land or changing the successor's identity refuses the store with the
        // matching message.
        QTest::newRow("holder changed") << QStringLiteral(
            "UPDATE land SET labn_owner_srno = '{owner}' WHERE srno = {land}")
                                        << QString() << 1;
        QTest::newRow("land renumbered") << QStringLiteral("UPDATE land SET balapa_no = '126' WHERE srno = {land}")
                                         << kNoSuchLand << 0;
        QTest::newRow("successor's identity changed")
            << QStringLiteral("UPDATE landowner SET id = '999999999v' WHERE id = '123456789v'") << kNoSuchOwner << 0;
    }
    void storesAgainstTheRegisterAsItIsNow()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, said);
        QFETCH(int, stored);
        frmpasuhimika_change *s = openScreen();
        typeSuccession(s, QStringLiteral("125"), QStringLiteral("123456789v"));
        // The change is made after loading, so the screen still shows the old values.
        test::exec(
            QString(meanwhile).replace(QStringLiteral("{owner}"), m_third).replace(QStringLiteral("{land}"), m_land));
        test::ModalAnswers answers;
        if (!said.isEmpty())
            answers.press(QStringLiteral("cmdexit"));
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        // When the store succeeds no message appears, which matches the empty expected text.
        QCOMPARE(answers.text(), said);
        QCOMPARE(test::count(QStringLiteral("pasuhimikam")), stored);
        if (stored) {
            // The holder recorded is the one the land had when the succession was stored.
            QCOMPARE(test::value(QStringLiteral("SELECT landowner_srno FROM pasuhimikam")), m_third);
            // The recorded identity is also the new holder's, not the one the screen shows.
            QCOMPARE(test::value(QStringLiteral("SELECT id FROM pasuhimikam")), QStringLiteral("333333333x"));
        } else {
            // A refused store leaves the land with its first holder.
            QCOMPARE(test::value(QStringLiteral("SELECT labn_owner_srno FROM land WHERE srno = ?"), {m_land.toInt()}),
                m_holder);
        }
    }

    void failureInsideTheStoreLeavesNothingChanged()
    {
        frmpasuhimika_change *s = openScreen();
        typeSuccession(s, QStringLiteral("125"), QStringLiteral("123456789v"));
        // From here on, every update of a land row fails inside the store.
        refuseLandUpdates();
        test::ModalAnswers answers;
        answers.press(QStringLiteral("OK"));
        // The store shows the modal named failure, answered with OK.
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        QCOMPARE(answers.name(), QStringLiteral("failure"));
        // Neither the succession row nor the land's new holder is kept; the store is all or
        // nothing.
        QCOMPARE(test::count(QStringLiteral("pasuhimikam")), 0);
        QCOMPARE(rows(kHolder, {m_land.toInt()}),
            QStringList({joined({QStringLiteral("111111111v"), QStringLiteral("H-1"), m_holder})}));
        // The fields stay loaded after the failure.
        QCOMPARE(s->labsrno->text(), m_land);
    }

    void choosersLoadWhatTheyHandBack()
    {
        frmpasuhimika_change *s = openScreen();
        QString searchCode, finderCode;
        {
            test::ModalAnswers answers;
            answers.with([&](QWidget *dialog) {
                auto *search = qobject_cast<frmland_search *>(dialog);
                QVERIFY(search);
                searchCode = search->labch->text();
                // The row is looked up by srno, so the test does not depend on list order.
                const int row = int(test::listLines(search->lvland, {0}).indexOf(m_land));
                QVERIFY(row >= 0);
                test::clickRow(search->lvland, row);
                QTest::mouseClick(search->cmdadd, Qt::LeftButton);
                if (search->isVisible())
                    search->close();
            });
            // cmd_l_thora opens the land search with code 6.
            QTest::mouseClick(s->cmd_l_thora, Qt::LeftButton);
            QVERIFY(answers.allAnswered());
        }
        test::backTo(s);
        QCOMPARE(searchCode, QStringLiteral("6"));
        // The number handed back loads the land and its holder, just as typing it would.
        QCOMPARE(s->txtlandno->text(), QStringLiteral("125"));
        QCOMPARE(s->labsrno->text(), m_land);
        QCOMPARE(s->labname_l->text(), QStringLiteral("mshd"));
        {
            test::ModalAnswers answers;
            answers.with([&](QWidget *dialog) {
                auto *finder = qobject_cast<frmfind_land_onew *>(dialog);
                QVERIFY(finder);
                finderCode = finder->labch->text();
                const int row = int(test::listLines(finder->lvfind, {0}).indexOf(m_successor));
                QVERIFY(row >= 0);
                test::clickRow(finder->lvfind, row);
                if (finder->isVisible())
                    finder->cmdexit->click();
            });
            // cmdfind_c opens the owner finder with code 3. A click on a row alone hands the
            // successor back, and cmdexit closes the finder only if it is still open.
            QTest::mouseClick(s->cmdfind_c, Qt::LeftButton);
            QVERIFY(answers.allAnswered());
        }
        QCOMPARE(finderCode, QStringLiteral("3"));
        QCOMPARE(s->txtid_c->text(), QStringLiteral("123456789v"));
        QCOMPARE(s->lablandowner_srno->text(), m_successor);
        QCOMPARE(s->labname_c->text(), QStringLiteral("iqks,a"));
        // Once the successor is loaded, focus rests on cmdok.
        QVERIFY(s->cmdok->hasFocus());
    }

    void readOnlyLevel_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("mayStore");
        // Only the view-only level disables cmdok.
        QTest::newRow("2 view only") << QStringLiteral("2 - ne,su muKhs") << false;
        QTest::newRow("3 entry") << QStringLiteral("3 - we;=,a lsrsu muKs") << true;
        QTest::newRow("4 all") << kAll << true;
    }
    void readOnlyLevel()
    {
        QFETCH(QString, level);
        QFETCH(bool, mayStore);
        // The new user's srno is written into the home screen before the change screen opens, and
        // the screen reads its level from there.
        m_home->labuser_srno->setText(test::addUser(QStringLiteral("Kamal"), QStringLiteral("p"), {level}));
        frmpasuhimika_change *s = openScreen();
        QCOMPARE(s->cmdok->isEnabled(), mayStore);
        // Loading works at every level; only storing depends on the level.
        typeSuccession(s, QStringLiteral("125"), QStringLiteral("123456789v"));
        QCOMPARE(s->labsrno->text(), m_land);
        QCOMPARE(s->lablandowner_srno->text(), m_successor);
    }
};

QTEST_MAIN(tst_succession)
#include "tst_succession.moc"
