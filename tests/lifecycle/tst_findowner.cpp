// The owner finder as its three callers meet it: the list of active owners it opens with, the four boxes
// narrowing the list together, the identity box's keys, the single-click hand-back for each caller code
// (with the letter the list leaves off), an owner deleted meanwhile, no line selected, and the way out
// that restores the land register whoever opened the finder. Callers not built yet are stand-ins with
// the controls the finder writes; the land register is the real one.

#include "lifecycle/frmfind_land_onew.h"
#include "registry/frmland.h"
#include "shell/frmhome.h"
#include "support/clerk.h"
#include "support/fixture.h"
#include "support/modal.h"
#include "support/records.h"
#include "support/screentest.h"
#include "ui/events.h"
#include "ui/listview.h"
#include "ui/screenregistry.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

using namespace parcelon;

namespace {
// The single entry in the list given to test::addUser for the user under whom the real land
// register opens, in both land register tests; its text is used as it stands.
const QString kAll = QStringLiteral("4 - ish¨ wjir");

// A caller not built yet: a window with the boxes a hand-back writes, counting the presses of its
// restore button and each box's LostFocus.
class StandIn final : public QDialog
{
public:
    // The object name is what the finder's exit tests tell apart: "frmland" is given for caller
    // code "1" and for the opener that the way out restores itself.
    StandIn(const QString &name, QWidget *parent = nullptr)
        : QDialog(parent)
    {
        setObjectName(name);
        resize(400, 300);
        // The buttons first: the stand-in shows with its focus on a button, not on a box it watches.
        auto *cmdcha = new QPushButton(this);
        cmdcha->setObjectName(QStringLiteral("cmdcha"));
        // Each click of cmdcha adds one to restored, so a restore that pressed it twice would show
        // as 2 where the tests expect 1.
        connect(cmdcha, &QPushButton::clicked, this, [this] { ++restored; });
        auto *cmdok = new QPushButton(this);
        cmdok->setObjectName(QStringLiteral("cmdok"));
        // These are the four boxes a hand-back may write; each box counts its own LostFocus under
        // its object name.
        for (const char *box : {"txtid", "txtguhano", "txtlandno", "txtid_c"}) {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(QString::fromLatin1(box));
            // The count is keyed by object name, so left.value("txtid") stays 0 unless that box's
            // LostFocus really ran.
            Events::of(edit).lostFocus([this, edit] { ++left[edit->objectName()]; });
        }
        // Only a code "1" hand-back writes these two labels; other codes must leave them empty.
        for (const char *label : {"labsrno_customr", "labname"})
            (new QLabel(this))->setObjectName(QString::fromLatin1(label));
    }
    // Line edits are searched first and labels second, so text("txtid") reads a box and
    // text("labname") a label.
    QString text(const char *name) const
    {
        const QString n = QString::fromLatin1(name);
        if (auto *edit = findChild<QLineEdit *>(n))
            return edit->text();
        return findChild<QLabel *>(n)->text();
    }
    // Presses of cmdcha since construction; handBack compares it with 0 or 1.
    int restored = 0;
    // Object name of a box to the number of times its LostFocus ran.
    QHash<QString, int> left;
};

// The finder opened over `opener` with a caller code, as the callers open it; `clerk` works in it while
// it is open. Returns whether the finder had closed by the time the clerk was done (one left open is
// closed by its exit button, so the test goes on).
bool inFinder(QWidget *opener, const QString &code, const std::function<void(frmfind_land_onew *)> &clerk)
{
    // The finder is opened modally, so its work is done from a handler that ModalAnswers runs once
    // the dialog shows.
    test::ModalAnswers answers;
    bool closedByClerk = false;
    answers.with([&](QWidget *dialog) {
        auto *finder = qobject_cast<frmfind_land_onew *>(dialog);
        QVERIFY(finder);
        clerk(finder);
        // Read before the cleanup click below, so it records only a close the clerk's own actions
        // caused.
        closedByClerk = !finder->isVisible();
        // The exit button ends the modal loop, so Screens::open can return and the test continues.
        if (!closedByClerk)
            finder->cmdexit->click();
    });
    // Opened through the screen registry as the callers open it, with the caller code written to
    // labch before the finder shows.
    Screens::open(ScreenId::frmfind_land_onew, opener,
        [&code](QDialog *finder) { finder->findChild<QLabel *>(QStringLiteral("labch"))->setText(code); });
    // Only a warning: closedByClerk then stays false, so a test that expects a close fails at its
    // own comparison.
    if (!answers.allAnswered())
        qWarning("the finder never showed");
    return closedByClerk;
}

// The line of an owner number, or -1.
int lineOf(const ListView *list, const QString &srno)
{
    // Compares column 0 of each row with the owner number; with rows "5" and "12", lineOf(list,
    // "12") returns 1.
    for (int row = 0; row < list->count(); ++row) {
        if (list->text(row) == srno)
            return row;
    }
    return -1;
}
} // namespace

class tst_findowner : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;
    // The home screen made in init; the land register tests read the user from its labuser_srno.
    frmhome *m_home = nullptr;
    // Parented to m_standIn, so cleanup must reset it first.
    std::unique_ptr<frmfind_land_onew> m_finder;
    std::unique_ptr<StandIn> m_standIn;
    std::unique_ptr<frmland> m_land;

    // Shows the finder directly rather than modally, over a StandIn named "frmland"; the default
    // code "1" is the land register's code.
    frmfind_land_onew *openFinder(const QString &code = QStringLiteral("1"))
    {
        m_standIn = std::make_unique<StandIn>(QStringLiteral("frmland"));
        m_finder = std::make_unique<frmfind_land_onew>(m_standIn.get());
        // Written before the finder shows, just as the registry's setup lambda in inFinder does.
        m_finder->labch->setText(code);
        test::showScreen(m_finder.get());
        return m_finder.get();
    }

private slots:
    // The run stops at once if the font that the headers and labels are written in cannot be
    // loaded.
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    // Each test starts from a fresh base with one division holding one village and a home screen
    // with no user.
    void init()
    {
        m_base.init();
        test::addDivision(test::kDivision, {test::kVillage});
        m_home = m_base.home(QString());
    }

    void cleanup()
    {
        // The finder goes first: deleting m_standIn first would delete the finder as its child and
        // leave m_finder to delete it again.
        m_finder.reset();
        m_standIn.reset();
        m_land.reset();
        m_base.cleanup();
    }

    void opensWithEveryActiveOwner()
    {
        const QString first = test::addOwner({.id = QStringLiteral("123456789v"),
            .house_no = QStringLiteral("H-7"),
            .land_owner_name = QStringLiteral("iqks,a")});
        // A chak of "0" marks an inactive owner, so the opening list leaves this one out.
        test::addOwner({.id = QStringLiteral("222222222x"), .chak = QStringLiteral("0")});
        const QString third = test::addOwner({.id = QStringLiteral("333333333v"),
            .house_no = QStringLiteral("H-9"),
            .land_owner_name = QStringLiteral("lu,")});
        frmfind_land_onew *f = openFinder();

        // Only active owners; the identity number without its letter.
        QCOMPARE(test::listLines(f->lvfind, {0, 1, 2, 3}),
            (QStringList {
                first + QStringLiteral("|123456789|H-7|iqks,a"), third + QStringLiteral("|333333333|H-9|lu,")}));
        // The headers, the centring of column 2 and the label texts below are compared exactly as
        // written.
        const StringTableModel *table = f->lvfind->table();
        QCOMPARE(table->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" wkq wxlh"));
        QCOMPARE(table->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" cd ye wxlh"));
        QCOMPARE(table->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(".Dy wxlh"));
        QCOMPARE(table->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" bvñ ysñhdf.a ku"));
        QCOMPARE(table->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
            int(Qt::AlignHCenter));
        // Three fifths of the list's width, then the name with the rest less a margin.
        const int width = f->lvfind->width();
        // Columns 0 to 2 are each a fifth of the width within 2 pixels: for a 500-pixel list, each
        // lies between 98 and 102.
        for (int column = 0; column < 3; ++column)
            QVERIFY(qAbs(f->lvfind->columnWidth(column) - width / 5) <= 2);
        // The name column stays under two fifths but loses less than 20: for 500 pixels, it is
        // strictly between 180 and 200.
        QVERIFY(f->lvfind->columnWidth(3) < 2 * width / 5 && f->lvfind->columnWidth(3) > 2 * width / 5 - 20);
        QCOMPARE(f->windowTitle(), QStringLiteral("Find"));
        QCOMPARE(f->labname->text(), QStringLiteral("bvñ ysñ f,aLKh"));
        QCOMPARE(f->labid->text(), QStringLiteral("yeÿkqïm;a wxlh"));
        // labch carries only the caller code and is never shown.
        QVERIFY(f->labch->isHidden());
    }

    void filter_data()
    {
        QTest::addColumn<QString>("srno");
        QTest::addColumn<QString>("guha");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected"); // owner numbers in order

        // Owner numbers contain the text: "12" matches 12 and 112, but not 113 or 1.
        QTest::newRow("number contains 12")
            << QStringLiteral("12") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("")
            << QStringList {QStringLiteral("12"), QStringLiteral("112")};
        // The identity box narrows the number box's matches: 12 has a "v" identity and 112 an "x"
        // one.
        QTest::newRow("number 12 and identity v") << QStringLiteral("12") << QStringLiteral("") << QStringLiteral("v")
                                                  << QStringLiteral("") << QStringList {QStringLiteral("12")};
        QTest::newRow("identity x") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("x")
                                    << QStringLiteral("") << QStringList {QStringLiteral("112"), QStringLiteral("113")};
        // The twelve-digit form is expected to match owner 112 alone.
        QTest::newRow("the new card's number finds the old one's owner")
            << QStringLiteral("") << QStringLiteral("") << QStringLiteral("191121102112") << QStringLiteral("")
            << QStringList {QStringLiteral("112")};
        // The household box matches B-2 and B-113 and none of the "A-" houses.
        QTest::newRow("household part") << QStringLiteral("") << QStringLiteral("B-") << QStringLiteral("")
                                        << QStringLiteral("")
                                        << QStringList {QStringLiteral("2"), QStringLiteral("113")};
        // Once a box is filled, inactive owner 3 ("irk") is listed along with 12 ("irje").
        QTest::newRow("name, inactive owners too")
            << QStringLiteral("") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("ir")
            << QStringList {QStringLiteral("3"), QStringLiteral("12")};
        // Traced: number with "1" gives 1, 12, 112, 113; "B-" leaves 113; "x" and "r" keep it.
        QTest::newRow("all four together") << QStringLiteral("1") << QStringLiteral("B-") << QStringLiteral("x")
                                           << QStringLiteral("r") << QStringList {QStringLiteral("113")};
        // Typed blanks are trimmed, so this row gives the same result as "12".
        QTest::newRow("blanks around the typed value")
            << QStringLiteral("  12 ") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("")
            << QStringList {QStringLiteral("12"), QStringLiteral("112")};
        // "%" is not a wildcard here: only owner 4's house "5%" holds it, so the whole register is
        // not matched.
        QTest::newRow("percent matches itself") << QStringLiteral("") << QStringLiteral("%") << QStringLiteral("")
                                                << QStringLiteral("") << QStringList {QStringLiteral("4")};
        // "_" is also literal, and no house holds it, so the list is empty rather than full.
        QTest::newRow("underscore matches itself")
            << QStringLiteral("") << QStringLiteral("_") << QStringLiteral("") << QStringLiteral("") << QStringList {};
        QTest::newRow("no owner matches")
            << QStringLiteral("99") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("") << QStringList {};
    }

    // Owners 1 to 113 (with gaps), the interesting ones named; each box narrows the list with the others.
    void filter()
    {
        QFETCH(QString, srno);
        QFETCH(QString, guha);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        // Inserts directly with fixed owner numbers so the expected lists can name them; chak
        // defaults to "1", which is active.
        const auto owner
            = [](int number, const char *identity, const char *house, const char *ownerName, const char *chak = "1") {
                  test::exec(QStringLiteral("INSERT INTO landowner (srno, id, house_no, land_owner_name, chak) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                      {number, QString::fromLatin1(identity), QString::fromLatin1(house),
                          QString::fromLatin1(ownerName), QString::fromLatin1(chak)});
              };
        owner(1, "111111111v", "A-1", "mshd");
        owner(2, "222222222v", "B-2", "lu,");
        owner(3, "333333333v", "A-3", "irk", "0");
        owner(4, "444444444v", "5%", "ldu");
        owner(12, "121212121v", "A-12", "irje");
        owner(112, "112112112x", "A-112", "uy");
        owner(113, "113113113x", "B-113", "r;a");
        // Six lines: the seven owners less inactive owner 3.
        frmfind_land_onew *f = openFinder();
        QCOMPARE(f->lvfind->count(), 6);

        // Boxes typed into the finder as a clerk does; the identity box takes what an identity number may hold.
        test::typeInto(f->txtsrno, srno);
        test::typeInto(f->txtguha, guha);
        test::typeInto(f->txtid, id);
        test::typeInto(f->txtlname, name);
        QCOMPARE(test::listLines(f->lvfind, {0}), expected);

        // Emptying every box lists every owner of the register (the table, not only the active ones).
        for (QLineEdit *box : {f->txtsrno, f->txtguha, f->txtid, f->txtlname})
            box->clear();
        // Seven: with no text in any box, inactive owner 3 is listed too, unlike at opening.
        QCOMPARE(f->lvfind->count(), 7);
    }

    void identityBoxTakesOnlyIdentityKeys()
    {
        frmfind_land_onew *f = openFinder();
        // Traced: "a", "V", the blank and "%" are dropped, keeping the digits and lower-case "x"
        // and "v", which gives "12xv".
        test::typeInto(f->txtid, QStringLiteral("12aV x%v"));
        QCOMPARE(f->txtid->text(), QStringLiteral("12xv"));
        // The key filter still lets Backspace through.
        QTest::keyClick(f->txtid, Qt::Key_Backspace);
        QCOMPARE(f->txtid->text(), QStringLiteral("12x"));
        // A twelve-digit identity is accepted, and the box ends with 12 characters.
        test::typeInto(f->txtid, QStringLiteral("123456789012"));
        QCOMPARE(f->txtid->text().size(), 12); // the new card's number
    }

    void handBack_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ownerGone");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("handedId"); // empty: nothing handed back, the finder stays open
        QTest::addColumn<int>("restored");
        QTest::addColumn<QString>("focusLeft"); // the box whose LostFocus ran

        // Code "1" writes txtid, restores the caller once and runs txtid's LostFocus.
        QTest::newRow("1 land register") << QStringLiteral("1") << false << QStringLiteral("txtid")
                                         << QStringLiteral("123456789v") << 1 << QStringLiteral("txtid");
        // Code "2" writes txtid without restoring the caller or firing any LostFocus.
        QTest::newRow("2 single land report") << QStringLiteral("2") << false << QStringLiteral("txtid")
                                              << QStringLiteral("123456789v") << 0 << QStringLiteral("");
        // Code "3" writes txtid_c and runs only that box's LostFocus.
        QTest::newRow("3 successor change") << QStringLiteral("3") << false << QStringLiteral("txtid_c")
                                            << QStringLiteral("123456789v") << 0 << QStringLiteral("txtid_c");
        // With the owner row gone, code "1" hands nothing back; the single restore comes from the
        // exit button inFinder presses.
        QTest::newRow("1, owner deleted meanwhile")
            << QStringLiteral("1") << true << QStringLiteral("txtid") << QStringLiteral("") << 1 << QStringLiteral("");
        // Codes "2" and "3" still hand back the number shown in the list, which lacks the identity
        // letter.
        QTest::newRow("2, owner deleted: no letter") << QStringLiteral("2") << true << QStringLiteral("txtid")
                                                     << QStringLiteral("123456789") << 0 << QStringLiteral("");
        QTest::newRow("3, owner deleted: no letter") << QStringLiteral("3") << true << QStringLiteral("txtid_c")
                                                     << QStringLiteral("123456789") << 0 << QStringLiteral("txtid_c");
    }

    // One click on a line hands the owner back by the caller code and closes the finder.
    void handBack()
    {
        QFETCH(QString, code);
        QFETCH(bool, ownerGone);
        QFETCH(QString, box);
        QFETCH(QString, handedId);
        QFETCH(int, restored);
        QFETCH(QString, focusLeft);
        // A second owner, so the clicked line is not the only one and has to be found by lineOf.
        test::addOwner({.id = QStringLiteral("999999999x")});
        const QString owner = test::addOwner({.id = QStringLiteral("123456789v"),
            .house_no = QStringLiteral("H-7"),
            .land_owner_name = QStringLiteral("iqks,a")});
        // Only code "1" gets the name "frmland", the window the way out restores.
        StandIn caller(code == QLatin1String("1") ? QStringLiteral("frmland") : QStringLiteral("caller"));
        test::showScreen(&caller);

        // The row is deleted after the list has loaded but before the click, so the line is still
        // shown while the owner is gone.
        const bool closed = inFinder(&caller, code, [&](frmfind_land_onew *f) {
            const int line = lineOf(f->lvfind, owner);
            QVERIFY(line >= 0);
            if (ownerGone)
                test::exec(QStringLiteral("DELETE FROM landowner WHERE srno = ?"), {owner.toInt()});
            test::clickRow(f->lvfind, line);
        });

        const bool handed = !handedId.isEmpty();
        QCOMPARE(closed, handed);
        QCOMPARE(caller.text(box.toLatin1().constData()), handedId);
        // The code "1" caller is restored once, by the hand-back or by the way out.
        QCOMPARE(caller.restored, restored);
        const bool landRegister = code == QLatin1String("1");
        // Only a code "1" hand-back fills the owner number, household and name; every other case
        // leaves them empty.
        QCOMPARE(caller.text("labsrno_customr"), landRegister && handed ? owner : QString());
        QCOMPARE(caller.text("txtguhano"), landRegister && handed ? QStringLiteral("H-7") : QString());
        QCOMPARE(caller.text("labname"), landRegister && handed ? QStringLiteral("iqks,a") : QString());
        // Exactly one LostFocus, or none, per box: a second run or the wrong box fails here.
        for (const QString &b : {QStringLiteral("txtid"), QStringLiteral("txtid_c")})
            QCOMPARE(caller.left.value(b), b == focusLeft ? 1 : 0);
    }

    void nothingSelectedHandsNothingBack()
    {
        test::addOwner();
        frmfind_land_onew *f = openFinder();
        // No row is selected when the finder opens, so the click below has nothing to hand back.
        QCOMPARE(f->lvfind->selectedRow(), -1);
        QTest::mouseClick(f->cmdadd, Qt::LeftButton);
        QVERIFY(f->isVisible());
        QCOMPARE(m_standIn->text("txtid"), QString());
        QCOMPARE(m_standIn->restored, 0);
    }

    // Caller code "7" matches none of "1" to "3".
    void unknownCallerCodeFailsLoudly()
    {
        test::addOwner();
        frmfind_land_onew *f = openFinder(QStringLiteral("7"));
        test::ModalAnswers answers;
        // Set up before the click, because the failure message is modal and would block the test.
        answers.press(QStringLiteral("OK"));
        test::clickRow(f->lvfind, 0);
        QCOMPARE(answers.answered(), 1);
        QCOMPARE(answers.name(), QStringLiteral("failure"));
        // The message names the unknown code in quotes, and the finder stays open afterwards.
        QVERIFY(answers.text().contains(QStringLiteral("\"7\"")));
        QVERIFY(f->isVisible());
    }

    void exitRestoresTheLandRegister_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("overLandRegister");
        QTest::addColumn<int>("restored");
        // A land register opener is restored itself.
        QTest::newRow("opened by the land register") << QStringLiteral("frmland") << false << 1;
        // A screen opened over the land register leaves its parent to be restored.
        QTest::newRow("opened by a screen over the land register")
            << QStringLiteral("frmpasuhimika_change") << true << 1;
        // With no land register open, the way out restores nothing.
        QTest::newRow("no land register open") << QStringLiteral("frmland_one_report") << false << 0;
    }

    void exitRestoresTheLandRegister()
    {
        QFETCH(QString, opener);
        QFETCH(bool, overLandRegister);
        QFETCH(int, restored);
        // Always built so restoredOne has a target, but shown only when the caller sits over it.
        StandIn landRegister(QStringLiteral("frmland"));
        if (overLandRegister)
            test::showScreen(&landRegister);
        StandIn caller(opener, overLandRegister ? &landRegister : nullptr);
        // The window whose cmdcha count each pass must raise by the row's expected amount.
        StandIn *restoredOne = opener == QLatin1String("frmland") ? &caller : &landRegister;
        test::showScreen(&caller);
        // Both ways out are tried on the same caller; `before` keeps each pass's count apart from
        // the previous one.
        for (const bool byWindowButton : {false, true}) {
            const int before = restoredOne->restored;
            const bool closed = inFinder(&caller, QStringLiteral("2"), [&](frmfind_land_onew *f) {
                // The window's own close button: a close the window system sends.
                if (byWindowButton)
                    f->windowHandle()->close();
                else
                    f->cmdexit->click();
            });
            // Either way out closes the finder.
            QVERIFY(closed);
            QVERIFY2(restoredOne->restored - before == restored, byWindowButton ? "window button" : "cmdexit");
            // Leaving by the way out hands nothing back, so txtid stays empty.
            QCOMPARE(caller.text("txtid"), QString());
        }
    }

    // The real land register: "f;drd" dims it, one click on the owner's line fills the owner, restores
    // it and leaving txtid loads the owner's household and lands.
    void landRegisterTakesTheOwner()
    {
        const QString owner = test::addOwner({.id = QStringLiteral("123456789v"),
            .house_no = QStringLiteral("H-7"),
            .land_owner_name = QStringLiteral("iqks,a")});
        // A land of the owner's household and one from another household, so the look-up after
        // LostFocus can be seen to narrow the list.
        test::addLand({.id = QStringLiteral("123456789v"), .guhasth = QStringLiteral("H-7"), .labn_owner_srno = owner});
        test::addLand({.guhasth = QStringLiteral("H-8"), .balapa_no = QStringLiteral("3")});
        // frmland reads the user from the home screen, so the user's number must be set before it
        // is built.
        m_home->labuser_srno->setText(test::addUser(QStringLiteral("Nimal"), QStringLiteral("p"), {kAll}));
        m_land = std::make_unique<frmland>(m_home);
        test::showScreen(m_land.get());
        // Before the owner is chosen, the land register lists both lands.
        QCOMPARE(m_land->lvland->count(), 2);

        test::ModalAnswers answers;
        double opacityWhileOpen = 1.0;
        QString code;
        // Opacity and code are recorded while the finder is still open, because both have changed
        // by the time cmdfind returns.
        answers.with([&](QWidget *dialog) {
            auto *f = qobject_cast<frmfind_land_onew *>(dialog);
            QVERIFY(f);
            opacityWhileOpen = m_land->windowOpacity();
            code = f->labch->text();
            test::clickRow(f->lvfind, lineOf(f->lvfind, owner));
            // Closes a finder that is still open so the click on cmdfind returns and the
            // comparisons below report the failure.
            if (f->isVisible())
                f->cmdexit->click();
        });
        QTest::mouseClick(m_land->cmdfind, Qt::LeftButton);
        QVERIFY(answers.allAnswered());
        QCOMPARE(code, QStringLiteral("1"));
        // The land register is dimmed while the finder is open and back at full opacity
        // afterwards.
        QVERIFY(opacityWhileOpen < 0.5);
        QCOMPARE(m_land->windowOpacity(), 1.0);
        QCOMPARE(m_land->txtid->text(), QStringLiteral("123456789v"));
        QCOMPARE(m_land->labsrno_customr->text(), owner);
        QCOMPARE(m_land->labname->text(), QStringLiteral("iqks,a"));
        QCOMPARE(m_land->txtguhano->text(), QStringLiteral("H-7"));
        // The look-up of leaving txtid ran: the household box is locked and only its lands are listed.
        QVERIFY(!m_land->txtguhano->isEnabled());
        QCOMPARE(test::listLines(m_land->lvland, {0}), QStringList {QStringLiteral("H-7")});
        // After the look-up, the focus has moved on to the land number box.
        QVERIFY(m_land->txtlandno->hasFocus());
    }

    void exitFromTheLandRegisterRestoresIt()
    {
        m_home->labuser_srno->setText(test::addUser(QStringLiteral("Nimal"), QStringLiteral("p"), {kAll}));
        m_land = std::make_unique<frmland>(m_home);
        test::showScreen(m_land.get());
        test::ModalAnswers answers;
        // The finder is left at once, so no owner is handed back.
        answers.with([](QWidget *dialog) { qobject_cast<frmfind_land_onew *>(dialog)->cmdexit->click(); });
        QTest::mouseClick(m_land->cmdfind, Qt::LeftButton);
        QVERIFY(answers.allAnswered());
        QCOMPARE(m_land->windowOpacity(), 1.0);
        QCOMPARE(m_land->txtid->text(), QString());
    }
};

// Runs the slots as a single test program with a full application object, which the windows and
// modal dialogs need.
QTEST_MAIN(tst_findowner)
#include "tst_findowner.moc"
