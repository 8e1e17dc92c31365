// The land search as a clerk meets it: the list it opens with, each field's filter on its own, the
// identity box's keys, and the hand-back of the chosen permit number to each screen that opens it, with
// that screen's own look-up run and the transfer screen restored. The openers not built yet are stand-ins
// with the controls the hand-back names.

#include "lifecycle/frmland_search.h"
#include "support/clerk.h"
#include "support/fixture.h"
#include "support/modal.h"
#include "support/records.h"
#include "support/screentest.h"
#include "ui/events.h"
#include "ui/listview.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

using namespace parcelon;

namespace {
// Permit kinds, land kinds and ownership kinds the fixture stores and the tests pick from the
// search's combos. The list lines are compared as whole strings, so these must match the stored
// text exactly.
const QString kTitle = QStringLiteral("fkd;drsia Tmamq wxlh");
const QString kDeed = QStringLiteral("wjirm;% wxlh");
const QString kGrant = QStringLiteral("osukdm;% wxlh");
const QString kLowland = QStringLiteral("2- uv");
const QString kHighland = QStringLiteral("3- f.dv");
const QString kOwnGrant = QStringLiteral("1- Èukd m;%");
const QString kOwnDeed = QStringLiteral("2- wjir m;%");

// An opener with every control a hand-back may name, and the search button the clerk pressed: it counts the buttons
// pressed and the boxes left (leaving a box is how the real openers start their look-ups), and records the order of
// both.
class StandIn final : public QDialog
{
public:
    // Each name in `missing` leaves that box out, so a test can open the search over a caller that
    // lacks a box the hand-back writes to. The combos and buttons are made in every case.
    explicit StandIn(const QStringList &missing = {})
    {
        setObjectName(QStringLiteral("standin"));
        for (const char *name : {"txtlandno1", "txtlandno", "txtlandno_h"}) {
            if (missing.contains(QLatin1String(name)))
                continue;
            auto *box = new QLineEdit(this);
            box->setObjectName(QLatin1String(name));
            boxes[QLatin1String(name)] = box;
            // The lambda keeps the name's pointer, which points at a string literal and so
            // outlives the box. The "left <box>" text it records is what handBack compares
            // against.
            Events::of(box).lostFocus([this, name] { events << QLatin1String("left ") + QLatin1String(name); });
        }
        cmblandno = new QComboBox(this);
        cmblandno->setObjectName(QStringLiteral("cmblandno"));
        // Editable, so the code-1 hand-back can set a permit kind as currentText although no items
        // are ever added to this combo.
        cmblandno->setEditable(true);
        cmbrajaya = new QComboBox(this);
        cmbrajaya->setObjectName(QStringLiteral("cmbrajaya"));
        for (const char *name : {"cmdfind", "cmdtra", "cmdok", "cmdlv", "cmdff"}) {
            auto *b = new QPushButton(QLatin1String(name), this);
            b->setObjectName(QLatin1String(name));
            // The suffix shows whether the search was still visible when the button ran. In the
            // tests, the hand-back for codes 4 and 6 presses while it is, the hand-back for codes
            // 2 and 3 presses after it closed, and exiting under codes 2 and 3 presses while it
            // still is.
            connect(b, &QPushButton::clicked, this, [this, name] {
                // What the search shows at the moment the opener's button runs.
                events << QLatin1String("pressed ") + QLatin1String(name)
                        + (searchOpen && searchOpen() ? QStringLiteral(" (search open)") : QString());
            });
        }
        resize(400, 300);
    }
    // Holds only the boxes actually made, so at() on a name left out through `missing` throws.
    std::map<QString, QLineEdit *> boxes;
    QComboBox *cmblandno;
    QComboBox *cmbrajaya;
    // Entries in the order they happened. Tests clear it once inside the search, so only what the
    // clerk's own actions cause is compared.
    QStringList events;
    // Set by inSearch only while a search is open and emptied after, which is why the press
    // handler tests it before calling it.
    std::function<bool()> searchOpen;
};
} // namespace

class tst_landsearch : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;
    // Rebuilt by each inSearch call and reset in cleanup; tests read its boxes and events after
    // the search has returned.
    std::unique_ptr<StandIn> m_opener;
    QString m_seen; // the text of the message met in the search
    // Serial numbers the fixture gets back in init; tests compare list lines against these instead
    // of fixed numbers.
    QString m_owner1, m_owner2, m_owner3;
    QString m_land1, m_land2, m_land3, m_land4, m_orphan, m_retired;

    // Opens the search through the registry over a stand-in opener, with the caller code set as the
    // openers set it, and lets `clerk` work in it; a search the clerk leaves open is closed after. A
    // message the clerk meets in it is answered with `messageButton`.
    void inSearch(const QString &code, const std::function<void(frmland_search *)> &clerk,
        const QStringList &missing = {}, const QString &messageButton = {})
    {
        // A fresh opener per call, so events and box texts from an earlier search are dropped.
        m_opener = std::make_unique<StandIn>(missing);
        test::showScreen(m_opener.get());
        // The clerk opens the search with the opener's search button.
        auto *find = m_opener->findChild<QPushButton *>(QStringLiteral("cmdfind"));
        // Focus is put on the button the clerk would have pressed; the check stops the test if it
        // did not land there.
        find->setFocus();
        QVERIFY(find->hasFocus());
        test::ModalAnswers answers;
        // A QVERIFY failing in this handler returns from the handler only; the failure is still
        // recorded for the test.
        answers.with([&](QWidget *dialog) {
            auto *s = qobject_cast<frmland_search *>(dialog);
            QVERIFY(s);
            // QPointer turns null once the search is deleted, so a press after that reports no
            // open search instead of reading a freed dialog.
            QPointer<frmland_search> open(s);
            m_opener->searchOpen = [open] { return open && open->isVisible(); };
            clerk(s);
            if (s->isVisible())
                s->close();
        });
        // A message inside the search is a second modal; it is answered with this button only when
        // the caller names one.
        if (!messageButton.isEmpty())
            answers.press(messageButton);
        // The setup callback writes the caller code into labch before the search is shown. The
        // hand-back tests show that this code picks the box that is written and what runs after.
        QVERIFY(Screens::open(ScreenId::frmland_search, m_opener.get(),
            [&code](QDialog *screen) { screen->findChild<QLabel *>(QStringLiteral("labch"))->setText(code); }));
        // Every answer set up above must have been used: the handler, and the message button if
        // one was given.
        QVERIFY(answers.allAnswered());
        m_opener->searchOpen = {};
        // The first modal seen is the search itself, so a message met in it is the second; with
        // none, m_seen is empty.
        m_seen = answers.seen().size() > 1 ? answers.text(1) : QString();
    }

    // The land numbers (srno) the list shows, in order.
    static QStringList shown(const frmland_search *s) { return test::listLines(s->lvland, {0}); }

private slots:
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    void init()
    {
        m_base.init();
        // The identity numbers are chosen for the identity filter: "3456" is only in the first,
        // "5" is in the first two, and "99999" is only in the third.
        m_owner1 = test::addOwner({.id = QStringLiteral("123456789v"), .house_no = QStringLiteral("A-12")});
        m_owner2 = test::addOwner({.id = QStringLiteral("555123000x"), .house_no = QStringLiteral("B-7")});
        m_owner3 = test::addOwner({.id = QStringLiteral("999999999v"), .house_no = QStringLiteral("C-1")});
        // The first owner holds three lands, the second one, the third none.
        m_land1 = test::addLand({.labn_owner_srno = m_owner1,
            .balapa_no1 = kTitle,
            .balapa_no = QStringLiteral("125"),
            .loan_sbawaya = kLowland,
            .aythiye_sbawaya = kOwnGrant});
        m_land2 = test::addLand({.labn_owner_srno = m_owner1,
            .balapa_no1 = kDeed,
            .balapa_no = QStringLiteral("300"),
            .loan_sbawaya = kHighland,
            .aythiye_sbawaya = kOwnDeed});
        m_land3 = test::addLand({.labn_owner_srno = m_owner1,
            .balapa_no1 = kTitle,
            .balapa_no = QStringLiteral("1250"),
            .loan_sbawaya = kHighland,
            .aythiye_sbawaya = kOwnGrant});
        m_land4 = test::addLand({.labn_owner_srno = m_owner2,
            .balapa_no1 = kGrant,
            .balapa_no = QStringLiteral("12"),
            .loan_sbawaya = kLowland,
            .aythiye_sbawaya = kOwnDeed});
        // A land whose owner row is gone, and a land no longer active.
        m_orphan = test::addLand({.labn_owner_srno = QStringLiteral("9999"),
            .balapa_no1 = kTitle,
            .balapa_no = QStringLiteral("77"),
            .loan_sbawaya = kLowland,
            .aythiye_sbawaya = kOwnGrant});
        // It has the same permit kind and number as the first land but chack "0". The opening list
        // leaves it out, while the permit kind, permit number and land kind filters still list it.
        m_retired = test::addLand({.labn_owner_srno = m_owner2,
            .balapa_no1 = kTitle,
            .balapa_no = QStringLiteral("125"),
            .loan_sbawaya = kLowland,
            .aythiye_sbawaya = kOwnGrant,
            .chack = QStringLiteral("0")});
    }

    void cleanup()
    {
        m_opener.reset();
        m_base.cleanup();
    }

    // The opening list holds the five active lands in the order they were added, with the retired
    // one left out. labcc stays empty because no filter has run.
    void opensWithEveryActiveLand()
    {
        QStringList lines;
        QList<int> counts;
        QString code = QStringLiteral("unset");
        inSearch(QStringLiteral("5"), [&](frmland_search *s) {
            // Columns 0 to 7, joined by "|" on each line.
            lines = test::listLines(s->lvland, {0, 1, 2, 3, 4, 5, 6, 7});
            counts = {s->cmblandno->count(), s->cmbaythiy_sbawaya->count(), s->cmbland_sabawaya->count()};
            code = s->labcc->text();
        });
        // Each line holds the srno, then the permit kind and number joined by two spaces, then the
        // owner's identity without its final letter ("123456789v" shows as "123456789"). The house
        // number, land kind and ownership kind follow, then the permit kind and number again as
        // two separate columns.
        QCOMPARE(lines,
            QStringList({m_land1 + QStringLiteral("|") + kTitle + QStringLiteral("  125|123456789|A-12|") + kLowland
                    + QStringLiteral("|") + kOwnGrant + QStringLiteral("|") + kTitle + QStringLiteral("|125"),
                m_land2 + QStringLiteral("|") + kDeed + QStringLiteral("  300|123456789|A-12|") + kHighland
                    + QStringLiteral("|") + kOwnDeed + QStringLiteral("|") + kDeed + QStringLiteral("|300"),
                m_land3 + QStringLiteral("|") + kTitle + QStringLiteral("  1250|123456789|A-12|") + kHighland
                    + QStringLiteral("|") + kOwnGrant + QStringLiteral("|") + kTitle + QStringLiteral("|1250"),
                m_land4 + QStringLiteral("|") + kGrant + QStringLiteral("  12|555123000|B-7|") + kLowland
                    + QStringLiteral("|") + kOwnDeed + QStringLiteral("|") + kGrant + QStringLiteral("|12"),
                // The owner row is gone: the owner columns stay empty.
                m_orphan + QStringLiteral("|") + kTitle + QStringLiteral("  77|||") + kLowland + QStringLiteral("|")
                    + kOwnGrant + QStringLiteral("|") + kTitle + QStringLiteral("|77")}));
        // Item counts of the permit kind, ownership kind and land kind combos as the search fills
        // them.
        QCOMPARE(counts, QList<int>({4, 7, 3}));
        QCOMPARE(code, QString());
    }

    void filters_data()
    {
        QTest::addColumn<std::function<void(frmland_search *)>>("act");
        QTest::addColumn<QString>("code");
        // Each row gives the clerk's action, the code labcc must show after it, and the lands
        // listed. In the first row, "3456" is only in "123456789v", and that owner's three lands
        // give one line, that owner's first land.
        QTest::addColumn<QStringList>("expected");
        using Act = std::function<void(frmland_search *)>;
        // Lines are named by land srno once the fixture has run; placeholders are resolved in the test.
        QTest::newRow("identity: an owner with three lands is listed once")
            << Act([](frmland_search *s) { test::typeInto(s->txtid, QStringLiteral("3456")); }) << QStringLiteral("1")
            << QStringList {QStringLiteral("land1")};
        // "99999" matches only the third owner's "999999999v", and that owner holds no land, so
        // the list is empty.
        QTest::newRow("identity: an owner without land adds nothing")
            << Act([](frmland_search *s) { test::typeInto(s->txtid, QStringLiteral("99999")); }) << QStringLiteral("1")
            << QStringList {};
        // "5" is in "123456789v" and "555123000x" but not in "999999999v", giving one line for
        // each of the first two owners.
        QTest::newRow("identity: two owners")
            << Act([](frmland_search *s) { test::typeInto(s->txtid, QStringLiteral("5")); }) << QStringLiteral("1")
            << QStringList {QStringLiteral("land1"), QStringLiteral("land4")};
        // The twelve-digit number typed finds the owner stored as "123456789v", so both card forms
        // reach the same lands.
        QTest::newRow("identity: the new card's number finds the old one's owner")
            << Act([](frmland_search *s) { test::typeInto(s->txtid, QStringLiteral("191234506789")); })
            << QStringLiteral("1") << QStringList {QStringLiteral("land1")};
        // "B-" is only in the second owner's "B-7". That owner's retired land is not listed, only
        // land4.
        QTest::newRow("house number") << Act([](frmland_search *s) {
            test::typeInto(s->txtguha, QStringLiteral("B-"));
        }) << QStringLiteral("2") << QStringList {QStringLiteral("land4")};
        // Unlike the opening list, the permit kind filter lists retired and orphaned lands too.
        QTest::newRow("permit kind, retired lands included")
            << Act([](frmland_search *s) { test::choose(s->cmblandno, kTitle); }) << QStringLiteral("3")
            << QStringList {QStringLiteral("land1"), QStringLiteral("land3"), QStringLiteral("orphan"),
                   QStringLiteral("retired")};
        // "125" also finds "1250", so the number is not matched exactly. The retired land,
        // numbered 125, is listed as well.
        QTest::newRow("permit kind and number")
            << Act([](frmland_search *s) {
                   test::choose(s->cmblandno, kTitle);
                   test::typeInto(s->txtlandno, QStringLiteral("125"));
               })
            << QStringLiteral("4")
            << QStringList {QStringLiteral("land1"), QStringLiteral("land3"), QStringLiteral("retired")};
        // Typing "1250" key by key narrows the list on each release; after the last key only land3
        // remains.
        QTest::newRow("permit number narrows as keys are released") << Act([](frmland_search *s) {
            test::choose(s->cmblandno, kTitle);
            test::typeInto(s->txtlandno, QStringLiteral("1250"));
        }) << QStringLiteral("4") << QStringList {QStringLiteral("land3")};
        // Code 6 lists only the lands with that ownership kind, here the second and fourth.
        QTest::newRow("ownership kind") << Act([](frmland_search *s) { test::choose(s->cmbaythiy_sbawaya, kOwnDeed); })
                                        << QStringLiteral("6")
                                        << QStringList {QStringLiteral("land2"), QStringLiteral("land4")};
        // Code 7 lists only the active and retired lands of that land kind; the orphan is lowland
        // and stays out.
        QTest::newRow("land kind") << Act([](frmland_search *s) { test::choose(s->cmbland_sabawaya, kHighland); })
                                   << QStringLiteral("7")
                                   << QStringList {QStringLiteral("land2"), QStringLiteral("land3")};
        // The land kind filter replaces the identity filter instead of narrowing it. The list
        // shows all four lowland lands, the retired and orphaned included, though "555" alone
        // would give only land4.
        QTest::newRow("filters do not combine: identity, then land kind")
            << Act([](frmland_search *s) {
                   test::typeInto(s->txtid, QStringLiteral("555"));
                   test::choose(s->cmbland_sabawaya, kLowland);
               })
            << QStringLiteral("7")
            << QStringList {QStringLiteral("land1"), QStringLiteral("land4"), QStringLiteral("orphan"),
                   QStringLiteral("retired")};
        // The house filter replaces the permit kind one: "A" finds "A-12" and the list shows
        // land1, though kGrant alone would give only land4.
        QTest::newRow("filters do not combine: permit kind, then house number") << Act([](frmland_search *s) {
            test::choose(s->cmblandno, kGrant);
            test::typeInto(s->txtguha, QStringLiteral("A"));
        }) << QStringLiteral("2") << QStringList {QStringLiteral("land1")};
        // The % is matched as a character, not as a wildcard; no house number holds it, so nothing
        // is listed.
        QTest::newRow("a typed % matches itself")
            << Act([](frmland_search *s) { test::typeInto(s->txtguha, QStringLiteral("%")); }) << QStringLiteral("2")
            << QStringList {};
    }

    void filters()
    {
        QFETCH(std::function<void(frmland_search *)>, act);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        // Row data names lands, since their srnos only exist after init; at() throws on a name
        // missing here.
        const std::map<QString, QString> srnos {{QStringLiteral("land1"), m_land1}, {QStringLiteral("land2"), m_land2},
            {QStringLiteral("land3"), m_land3}, {QStringLiteral("land4"), m_land4},
            {QStringLiteral("orphan"), m_orphan}, {QStringLiteral("retired"), m_retired}};
        QStringList want;
        for (const QString &name : expected)
            want << srnos.at(name);
        QString ran;
        QStringList lines;
        inSearch(QStringLiteral("5"), [&](frmland_search *s) {
            act(s);
            ran = s->labcc->text();
            lines = shown(s);
        });
        // labcc shows the code of the last filter run, which tells which filter produced the list.
        QCOMPARE(ran, code);
        QCOMPARE(lines, want);
    }

    // A register longer than a page: the list opens with its first page, fills the rest from the event
    // loop, and a filter the clerk picks meanwhile replaces it without the old list's later pages.
    void aLongListFillsByPagesAndAFilterEndsTheFillUnderWay()
    {
        // More than two pages of 200, so the list cannot fill in one go.
        const int bulk = 450;
        // Adds 450 active highland lands for the third owner, numbered 5001 to 5450, in one
        // statement with a recursive counter. The four values bind to the placeholders in order.
        test::exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO land (labn_owner_srno, balapa_no1, balapa_no, loan_sbawaya, "
                           "aythiye_sbawaya, chack) SELECT ?, ?, CAST(5000 + i AS VARCHAR(20)), ?, ?, '1' FROM n")
                .arg(bulk),
            {m_owner3, kGrant, kHighland, kOwnGrant});
        int firstPage = 0;
        bool filling = false;
        int whole = 0;
        QStringList highland;
        inSearch(QStringLiteral("5"), [&](frmland_search *s) {
            // The list the search opens with, as it stands before the event loop runs again.
            s->fland();
            // Read before control returns to the event loop, so this counts the first page only.
            firstPage = s->lvland->count();
            filling = s->listFilling();
            // Waits while the event loop adds the remaining pages.
            QTRY_VERIFY(!s->listFilling());
            whole = s->lvland->count();
            // A second fill is started so that the filter below arrives while pages are still
            // pending.
            s->fland();
            QVERIFY(s->listFilling());
            test::choose(s->cmbland_sabawaya, kHighland);
            QTRY_VERIFY(!s->listFilling());
            // Gives any page left from the dropped fill time to appear, so the duplicate check
            // below would catch it.
            QTest::qWait(50);
            highland = shown(s);
        });
        QCOMPARE(firstPage, 200);
        QVERIFY(filling);
        // 450 added plus the five active fixture lands, giving 455; the retired one is not
        // counted.
        QCOMPARE(whole, bulk + 5);
        // Every highland land once, in order: the opening list's later pages never came.
        QCOMPARE(highland.size(), bulk + 2);
        // The fixture's two highland lands come before the 450 added later.
        QCOMPARE(highland.mid(0, 2), QStringList({m_land2, m_land3}));
        // No srno appears twice, so no page of the replaced fill got mixed into the filtered list.
        QCOMPARE(QSet<QString>(highland.cbegin(), highland.cend()).size(), highland.size());
    }

    void identityBoxTakesDigitsVAndXOnly()
    {
        QStringList texts;
        inSearch(QStringLiteral("5"), [&](frmland_search *s) {
            // Only digits and lowercase v and x are kept: "12V3a4vXx" becomes "1234vx", with V, a
            // and X refused. Backspace then removes the last x.
            test::typeInto(s->txtid, QStringLiteral("12V3a4vXx"));
            texts << s->txtid->text();
            QTest::keyClick(s->txtid, Qt::Key_Backspace);
            texts << s->txtid->text();
        });
        QCOMPARE(texts, QStringList({QStringLiteral("1234vx"), QStringLiteral("1234v")}));
    }

    void clearingAFieldShowsTheInitialListAgain_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("identity") << QStringLiteral("txtid");
        QTest::newRow("house number") << QStringLiteral("txtguha");
    }

    void clearingAFieldShowsTheInitialListAgain()
    {
        QFETCH(QString, box);
        QStringList initial, narrowed, cleared;
        inSearch(QStringLiteral("5"), [&](frmland_search *s) {
            initial = shown(s);
            auto *field = s->findChild<QLineEdit *>(box);
            // In txtid, "55" is only in "555123000x", which gives land4; in txtguha no house
            // number holds it, which gives an empty list.
            test::typeInto(field, QStringLiteral("55"));
            narrowed = shown(s);
            // Two Backspaces empty the box, and an empty box brings back the full opening list,
            // not the list shown before the last key.
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClick(field, Qt::Key_Backspace);
            QCOMPARE(field->text(), QString());
            cleared = shown(s);
        });
        QCOMPARE(initial.size(), 5);
        QCOMPARE(narrowed, box == QLatin1String("txtid") ? QStringList {m_land4} : QStringList {});
        QCOMPARE(cleared, initial);
    }

    void handBack_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("focus");
        // The columns are the caller code, the box the permit number lands in, the opener events
        // the hand-back causes, and the widget focused after. An empty focus is not checked.
        QTest::newRow("1 permit change") << QStringLiteral("1") << QStringLiteral("txtlandno1")
                                         << QStringList {QStringLiteral("left txtlandno1")}
                                         << QStringLiteral("txtlandno");
        // Code 2 presses cmdtra and then leaves txtlandno_h, both after the search has closed, and
        // puts focus on cmbrajaya.
        QTest::newRow("2 transfer, first land")
            << QStringLiteral("2") << QStringLiteral("txtlandno_h")
            << QStringList {QStringLiteral("pressed cmdtra"), QStringLiteral("left txtlandno_h")}
            << QStringLiteral("cmbrajaya");
        // Code 3 writes the second land's box, txtlandno, and ends with focus on cmdok.
        QTest::newRow("3 transfer, second land")
            << QStringLiteral("3") << QStringLiteral("txtlandno")
            << QStringList {QStringLiteral("pressed cmdtra"), QStringLiteral("left txtlandno")}
            << QStringLiteral("cmdok");
        // Codes 4 and 6 press their button while the search is still visible; code 5 only writes
        // the box and runs nothing.
        QTest::newRow("4 permit report") << QStringLiteral("4") << QStringLiteral("txtlandno")
                                         << QStringList {QStringLiteral("pressed cmdlv (search open)")} << QString();
        QTest::newRow("5 single land report")
            << QStringLiteral("5") << QStringLiteral("txtlandno") << QStringList {} << QString();
        QTest::newRow("6 successor change") << QStringLiteral("6") << QStringLiteral("txtlandno")
                                            << QStringList {QStringLiteral("pressed cmdff (search open)")} << QString();
    }

    void handBack()
    {
        QFETCH(QString, code);
        QFETCH(QString, box);
        QFETCH(QStringList, events);
        QFETCH(QString, focus);
        bool closed = false;
        inSearch(code, [&](frmland_search *s) {
            m_opener->events.clear();
            test::clickRow(s->lvland, 1); // the deed 300
            QTest::mouseClick(s->cmdadd, Qt::LeftButton);
            closed = !s->isVisible();
        });
        QVERIFY(closed);
        // Every code hands back the number alone, 300, without the permit kind.
        QCOMPARE(m_opener->boxes.at(box)->text(), QStringLiteral("300"));
        QCOMPARE(m_opener->events.join(QLatin1Char(',')), events.join(QLatin1Char(',')));
        // Only code 1 also sets the permit kind, into the opener's cmblandno.
        if (code == QLatin1String("1"))
            QCOMPARE(m_opener->cmblandno->currentText(), kDeed);
        else
            QCOMPARE(m_opener->cmblandno->currentText(), QString());
        if (!focus.isEmpty())
            QCOMPARE(m_opener->focusWidget()->objectName(), focus);
    }

    void handBackOnDoubleClick()
    {
        bool closed = false;
        inSearch(QStringLiteral("5"), [&](frmland_search *s) {
            // Row 3 is land4, numbered 12; a double-click hands it back without cmdadd.
            test::doubleClickRow(s->lvland, 3);
            closed = !s->isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(m_opener->boxes.at(QStringLiteral("txtlandno"))->text(), QStringLiteral("12"));
    }

    // With cmbrajaya disabled, code 2 still writes the first land's box but moves focus to
    // txtlandno instead.
    void transferSecondChoiceWhenTheReasonListIsDisabled()
    {
        inSearch(QStringLiteral("2"), [&](frmland_search *s) {
            m_opener->cmbrajaya->setEnabled(false);
            // Row 0 is land1, numbered 125.
            test::clickRow(s->lvland, 0);
            QTest::mouseClick(s->cmdadd, Qt::LeftButton);
        });
        QCOMPARE(m_opener->boxes.at(QStringLiteral("txtlandno_h"))->text(), QStringLiteral("125"));
        QCOMPARE(m_opener->focusWidget()->objectName(), QStringLiteral("txtlandno"));
    }

    void noLineSelectedHandsNothingBack()
    {
        bool stayed = false;
        inSearch(QStringLiteral("6"), [&](frmland_search *s) {
            m_opener->events.clear();
            // cmdadd with no row chosen keeps the search open and triggers nothing in the opener.
            QTest::mouseClick(s->cmdadd, Qt::LeftButton);
            stayed = s->isVisible();
            QCOMPARE(m_opener->events, QStringList());
        });
        QVERIFY(stayed);
        QCOMPARE(m_opener->boxes.at(QStringLiteral("txtlandno"))->text(), QString());
    }

    void exitRestoresOnlyTheTransferScreen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QStringList>("events");
        // Leaving the search under codes 2 and 3 presses cmdtra while the search is still visible,
        // and the other codes leave the opener untouched. No code writes a box on exit.
        const QStringList restored {QStringLiteral("pressed cmdtra (search open)")};
        QTest::newRow("2 by cmdexit") << QStringLiteral("2") << false << restored;
        QTest::newRow("3 by Escape") << QStringLiteral("3") << true << restored;
        QTest::newRow("1 by cmdexit") << QStringLiteral("1") << false << QStringList {};
        QTest::newRow("4 by Escape") << QStringLiteral("4") << true << QStringList {};
    }

    void exitRestoresOnlyTheTransferScreen()
    {
        QFETCH(QString, code);
        QFETCH(bool, escape);
        QFETCH(QStringList, events);
        bool closed = false;
        inSearch(code, [&](frmland_search *s) {
            m_opener->events.clear();
            // A row is chosen first, so the test shows that exiting does not hand it back.
            test::clickRow(s->lvland, 0);
            if (escape)
                QTest::keyClick(s->lvland, Qt::Key_Escape);
            else
                QTest::mouseClick(s->cmdexit, Qt::LeftButton);
            closed = !s->isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(m_opener->events.join(QLatin1Char(',')), events.join(QLatin1Char(',')));
        QCOMPARE(m_opener->boxes.at(QStringLiteral("txtlandno"))->text(), QString());
    }

    // Code 2 runs over an opener without txtlandno_h. The hand-back shows a message naming the
    // box, answered with OK, and the search stays open.
    void aCallerWithoutTheBoxFailsLoudly()
    {
        bool stayed = false;
        inSearch(
            QStringLiteral("2"),
            [&](frmland_search *s) {
                test::clickRow(s->lvland, 0);
                QTest::mouseClick(s->cmdadd, Qt::LeftButton);
                stayed = s->isVisible();
            },
            {QStringLiteral("txtlandno_h")}, QStringLiteral("OK"));
        QVERIFY(stayed);
        // The message text is printed if the check fails.
        QVERIFY2(m_seen.contains(QStringLiteral("txtlandno_h")), qPrintable(m_seen));
    }
};

QTEST_MAIN(tst_landsearch)
#include "tst_landsearch.moc"
