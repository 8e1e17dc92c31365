// The land register as a clerk meets it: the next land number, finding the owner by identity number and
// by household number (directly for one member, through the chooser for more), what typing in the owner
// boxes undoes, the owner register opened for an owner not among the active ones, the permission levels,
// the focus colour, the Enter order and the sub-screens opened dimmed.

#include "registry/frmland.h"
#include "registry/frmselect.h"
#include "shell/frmhome.h"
#include "support/clerk.h"
#include "support/fixture.h"
#include "support/modal.h"
#include "support/records.h"
#include "support/screentest.h"
#include "ui/listview.h"
#include "ui/screen.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace parcelon;

namespace {
// Background of the field that has focus.
const QColor kViolet {209, 116, 248};
// Background of an editable field without focus.
const QColor kYellow {255, 255, 192};
// Background of the household box once a found owner fills and locks it.
const QColor kLightGreen {128, 255, 128};
// The flag openScreen gives the user by default; permissionLevels names this level "all".
const QString kAll = QStringLiteral("4 - ish¨ wjir");

// Reads the Base role, which is where the screen paints its field backgrounds.
QColor colourOf(const QWidget *field) { return field->palette().color(QPalette::Base); }

// A screen another area will build, standing in for it: the named controls the land register prepares,
// and what they held when the screen showed.
struct SubScreen
{
    const char *control;
    QString seen = QStringLiteral("<not shown>");
    // Stays at -1 until answer's callback runs.
    double opacityWhileOpen = -1;
    QWidget *opener = nullptr;

    // The returned maker captures this, so the SubScreen must outlive its registration; both tests
    // keep it on the stack while clicking. The dialog is parented to the opener, and its one line
    // edit is renamed so the register can fill it by name.
    Screens::Maker maker()
    {
        return [this](QWidget *openedBy) {
            opener = openedBy;
            auto screen = std::make_unique<QDialog>(openedBy);
            screen->setObjectName(QStringLiteral("standIn"));
            new QLineEdit(screen.get());
            // A plain findChild finds the single line edit just created.
            screen->findChild<QLineEdit *>()->setObjectName(QString::fromLatin1(control));
            return screen;
        };
    }
    // Answers the stand-in when it shows: records and closes it.
    void answer(test::ModalAnswers &answers)
    {
        // Reads the prepared control and the opener's opacity while the dialog is up, then rejects
        // it. opener is only set once maker has run, so a dialog shown without it would crash
        // here.
        answers.with([this](QWidget *dialog) {
            seen = dialog->findChild<QLineEdit *>(QString::fromLatin1(control))->text();
            opacityWhileOpen = opener->windowOpacity();
            static_cast<QDialog *>(dialog)->reject();
        });
    }
};
} // namespace

class tst_land_owner : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;
    // Set in init and cleared in cleanup. openScreen builds the land register with this as its
    // opener.
    frmhome *m_home = nullptr;
    std::unique_ptr<frmland> m_screen;

    frmland *openScreen(const QString &flag = kAll)
    {
        // Each call adds a new user with the given permission flag and writes its serial into the
        // home screen. The screen built next then takes that user's level, as permissionLevels
        // shows.
        m_home->labuser_srno->setText(test::addUser(QStringLiteral("Nimal"), QStringLiteral("p"), {flag}));
        m_screen = std::make_unique<frmland>(m_home);
        test::showScreen(m_screen.get());
        return m_screen.get();
    }

    // Checks the box really had focus, so the look-up that runs when focus leaves it is the one
    // being tested.
    static void leave(QWidget *box)
    {
        QVERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
    }

private slots:
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    void init()
    {
        m_base.init();
        // The default division number gives the "1 - " prefix checked later. The second village is
        // listed as "2 - lÿre".
        test::addDivision(test::kDivision, {test::kVillage, QStringLiteral("lÿre")});
        // Starts with no user; openScreen fills one in per test.
        m_home = m_base.home(QString());
    }

    void cleanup()
    {
        m_screen.reset();
        m_home = nullptr;
        m_base.cleanup();
    }

    // The next number is the highest serial plus one, not the row count. After four lands with
    // serial 3 deleted, three rows remain but the number is 5.
    void nextLandNumber()
    {
        frmland *s = openScreen();
        QCOMPARE(s->labno->text(), QStringLiteral("1"));
        QVERIFY(!s->labno->isEnabled());
        // Closed so the next screen reads the lands added below.
        m_screen.reset();
        for (int i = 0; i < 3; ++i)
            test::addLand({.guhasth = QStringLiteral("H-1")});
        test::exec(QStringLiteral("DELETE FROM land WHERE srno = 3"));
        test::addLand({.guhasth = QStringLiteral("H-1")});
        s = openScreen();
        QCOMPARE(s->labno->text(), QStringLiteral("5"));
    }

    void identityNumberFindsOwnerAndHousehold()
    {
        const QString owner = test::addOwner({.id = QStringLiteral("123456789v"),
            .house_no = QStringLiteral("H-7"),
            .land_owner_name = QStringLiteral("iqks,a"),
            .gama = QStringLiteral("2 - lÿre")});
        test::addLand({.id = QStringLiteral("123456789v"), .guhasth = QStringLiteral("H-7"), .labn_owner_srno = owner});
        test::addLand({.id = QStringLiteral("123456789v"),
            .guhasth = QStringLiteral("H-7"),
            .labn_owner_srno = owner,
            .balapa_no = QStringLiteral("2")});
        test::addLand({.guhasth = QStringLiteral("H-8"), .balapa_no = QStringLiteral("3")});
        frmland *s = openScreen();
        QCOMPARE(s->lvland->count(), 3);

        // Enter a known active identity and leave the box.
        test::typeInto(s->txtid, QStringLiteral("123456789v"));
        leave(s->txtid);
        QCOMPARE(s->labname->text(), QStringLiteral("iqks,a"));
        QCOMPARE(s->labsrno_customr->text(), owner);
        QCOMPARE(s->txtguhano->text(), QStringLiteral("H-7"));
        QVERIFY(!s->txtguhano->isEnabled());
        QCOMPARE(colourOf(s->txtguhano), kLightGreen);
        // The division comes from the village "2 - lÿre" stored on the owner, within division 1.
        QCOMPARE(s->txtkottasaya->text(), QStringLiteral("1 - ") + test::kDivision);
        QCOMPARE(s->cmbgama->currentText(), QStringLiteral("2 - lÿre"));
        // Columns 0 and 3 (household and permit number). Only the owner's two lands remain; the
        // H-8 land drops out.
        QCOMPARE(test::listLines(s->lvland, {0, 3}), (QStringList {QStringLiteral("H-7|1"), QStringLiteral("H-7|2")}));

        // Emptying the number lists every land again.
        QTest::mouseClick(s->txtid, Qt::LeftButton);
        // Emptying the number lists all three lands again.
        s->txtid->selectAll();
        QTest::keyClick(s->txtid, Qt::Key_Backspace);
        QCOMPARE(s->lvland->count(), 3);
    }

    void householdOfOneIsTakenWithoutChooser()
    {
        const QString owner = test::addOwner({.id = QStringLiteral("222222222v"),
            .house_no = QStringLiteral("H-2"),
            .land_owner_name = QStringLiteral("lu,")});
        // chak "0" marks this member as not active, so H-2 has a single member to take.
        test::addOwner(
            {.id = QStringLiteral("333333333v"), .house_no = QStringLiteral("H-2"), .chak = QStringLiteral("0")});
        frmland *s = openScreen();
        // No dialog may come up: the test watch fails on one.
        test::typeInto(s->txtguhano, QStringLiteral("H-2"));
        leave(s->txtguhano);
        QCOMPARE(s->txtid->text(), QStringLiteral("222222222v"));
        QCOMPARE(s->labname->text(), QStringLiteral("lu,"));
        QCOMPARE(s->labsrno_customr->text(), owner);
        QVERIFY(!s->txtguhano->isEnabled());
    }

    void householdOfTwoIsChosen()
    {
        test::addOwner({.id = QStringLiteral("444444444v"),
            .house_no = QStringLiteral("H-4"),
            .land_owner_name = QStringLiteral("wfmdf")});
        // Two active members under H-4, so leaving the household box must bring up the chooser.
        const QString second = test::addOwner({.id = QStringLiteral("555555555v"),
            .house_no = QStringLiteral("H-4"),
            .land_owner_name = QStringLiteral("iqks,a")});
        frmland *s = openScreen();

        QString household;
        QString newCaption;
        bool newEnabled = true;
        QString okCaption;
        int members = 0;
        test::ModalAnswers answers;
        answers.with([&](QWidget *dialog) {
            auto *chooser = qobject_cast<frmselect *>(dialog);
            QVERIFY(chooser);
            household = chooser->labguhano->text();
            newCaption = chooser->cmdnew->text();
            newEnabled = chooser->cmdnew->isEnabled();
            okCaption = chooser->cmdok->text();
            members = chooser->lv->count();
            // Picks the second member, whose identity and serial the register must then show.
            chooser->lv->selectRow(1);
            QTest::mouseClick(chooser->cmdok, Qt::LeftButton);
        });
        test::typeInto(s->txtguhano, QStringLiteral("H-4"));
        leave(s->txtguhano);
        QCOMPARE(answers.answered(), 1);
        test::backTo(s);
        QCOMPARE(household, QStringLiteral("H-4"));
        QCOMPARE(newCaption, QStringLiteral("kj idudcsl"));
        // The chooser's "new" button is disabled when the land register opens it.
        QVERIFY(!newEnabled);
        QCOMPARE(okCaption, QStringLiteral("f;drkak"));
        QCOMPARE(members, 2);
        QCOMPARE(s->txtid->text(), QStringLiteral("555555555v"));
        QCOMPARE(s->labname->text(), QStringLiteral("iqks,a"));
        QCOMPARE(s->labsrno_customr->text(), second);
        // The identity look-up ran after the chooser closed.
        QVERIFY(!s->txtguhano->isEnabled());
    }

    void typingInOneOwnerBoxUndoesTheOther()
    {
        const QString owner = test::addOwner({.id = QStringLiteral("123456789v"), .house_no = QStringLiteral("H-7")});
        frmland *s = openScreen();
        // Only digits, "v" and "x" go into the identity box.
        test::typeInto(s->txtid, QStringLiteral("12a3-V45678x9v"));
        // 'a', '-' and the uppercase 'V' are dropped, leaving the eleven characters
        // 1,2,3,4,5,6,7,8,x,9,v.
        QCOMPARE(s->txtid->text(), QStringLiteral("12345678x9v")); // up to twelve, the new card's length
        s->txtid->clear();
        test::type(s->txtid, QStringLiteral("123456789v"));
        leave(s->txtid);
        QCOMPARE(s->labsrno_customr->text(), owner);

        QTest::mouseClick(s->txtid, Qt::LeftButton);
        // One Backspace after a found owner clears the household, unlocks it, and empties name and
        // serial.
        QTest::keyClick(s->txtid, Qt::Key_Backspace);
        QCOMPARE(s->txtguhano->text(), QString());
        QVERIFY(s->txtguhano->isEnabled());
        QCOMPARE(s->labname->text(), QString());
        QCOMPARE(s->labsrno_customr->text(), QString());

        // Typing into the household box empties the identity in turn.
        test::typeInto(s->txtguhano, QStringLiteral("H"));
        QCOMPARE(s->txtid->text(), QString());
    }

    void ownerNotAmongActiveOnesOpensRegister_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("registerOpens");
        QTest::newRow("deactivated owner") << "987654321v" << true;
        QTest::newRow("unknown number") << "111222333x" << true;
        // Too short to pass the identity check, so no look-up and no register.
        QTest::newRow("number failing its check") << "12345" << false;
    }
    void ownerNotAmongActiveOnesOpensRegister()
    {
        QFETCH(QString, typed);
        QFETCH(bool, registerOpens);
        test::addOwner(
            {.id = QStringLiteral("987654321v"), .house_no = QStringLiteral("H-9"), .chak = QStringLiteral("0")});
        SubScreen ownerRegister {"txtid"};
        Screens::add(ScreenId::frmlandoner, ownerRegister.maker());
        frmland *s = openScreen();

        test::ModalAnswers answers;
        // Registers an answer only when the register should open; otherwise any dialog that shows
        // fails the test.
        if (registerOpens)
            ownerRegister.answer(answers);
        test::typeInto(s->txtid, typed);
        QTest::keyClick(s->txtid, Qt::Key_Tab);
        QCOMPARE(answers.answered(), registerOpens ? 1 : 0);
        test::backTo(s);
        QCOMPARE(ownerRegister.seen, registerOpens ? typed : QStringLiteral("<not shown>"));
        QCOMPARE(s->labname->text(), QString());
        QCOMPARE(s->labsrno_customr->text(), QString());
        QVERIFY(s->txtguhano->isEnabled());
        // labcha holds "1" and the identity box turns the attention colour only when the number
        // fails its check.
        QCOMPARE(s->labcha->text(), registerOpens ? QString() : QStringLiteral("1"));
        QCOMPARE(background(s->txtid) == colours::attention, !registerOpens);
    }

    void permissionLevels_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("typesOwnerAndPermit");
        QTest::addColumn<bool>("switchesMode");
        QTest::newRow("view only") << "2 - ne,su muKhs" << false << false;
        QTest::newRow("entry only") << "3 - we;=,a lsrsu muKs" << true << false;
        QTest::newRow("all") << kAll << true << true;
    }
    void permissionLevels()
    {
        QFETCH(QString, flag);
        QFETCH(bool, typesOwnerAndPermit);
        QFETCH(bool, switchesMode);
        frmland *s = openScreen(flag);
        // These controls are enabled only for the entry and all levels.
        for (QWidget *w :
            std::initializer_list<QWidget *> {s->txtid, s->txtguhano, s->txtlandno, s->cmdfind, s->cmdnew})
            QVERIFY2(w->isEnabled() == typesOwnerAndPermit, qPrintable(w->objectName()));
        // Switching to edit mode needs the all level.
        QCOMPARE(s->cmdedit->isEnabled(), switchesMode);
        QVERIFY(s->cmdenter->isEnabled());
        // Update and delete start disabled at every level.
        QVERIFY(!s->cmdupdate->isEnabled());
        QVERIFY(!s->cmddeleter->isEnabled());
    }

    void focusedFieldIsViolet_data()
    {
        QTest::addColumn<QString>("field");
        for (const char *name :
            {"txtadd", "txtkatti", "txtakkara_only", "cmbland_sabawaya", "cmbaythiy_sbawaya", "cmbothland"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void focusedFieldIsViolet()
    {
        QFETCH(QString, field);
        frmland *s = openScreen();
        QWidget *w = s->findChild<QWidget *>(field);
        QVERIFY(w);
        // At rest the field is yellow.
        QCOMPARE(colourOf(w), kYellow);
        w->setFocus(Qt::TabFocusReason);
        // Focused, it turns violet.
        QCOMPARE(colourOf(w), kViolet);
        s->cmdexit->setFocus(Qt::TabFocusReason);
        // Moving focus away restores yellow.
        QCOMPARE(colourOf(w), kYellow);
    }

    void enterOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("identity") << "txtid"
                                  << "txtguhano";
        QTest::newRow("household") << "txtguhano"
                                   << "txtlandno";
        QTest::newRow("place") << "txtadd"
                               << "cmbland_sabawaya";
        QTest::newRow("nature") << "cmbland_sabawaya"
                                << "txtkatti";
        QTest::newRow("lot") << "txtkatti"
                             << "txtakkara";
        QTest::newRow("ownership") << "cmbaythiy_sbawaya"
                                   << "cmbothland";
        QTest::newRow("portion") << "cmbothland"
                                 << "cmdenter";
    }
    void enterOrder()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        frmland *s = openScreen();
        auto *source = s->findChild<QWidget *>(from);
        QVERIFY(source);
        source->setFocus(Qt::TabFocusReason);
        QVERIFY(source->hasFocus());
        test::enter(source);
        // Compares by object name, or an empty name when nothing has focus.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), to);
    }

    void enterSkipsHouseholdOfFoundOwner()
    {
        test::addOwner({.id = QStringLiteral("123456789v"), .house_no = QStringLiteral("H-7")});
        frmland *s = openScreen();
        test::typeInto(s->txtid, QStringLiteral("123456789v"));
        leave(s->txtid);
        // Back to the identity box. The household box is now locked, so Enter skips it and goes to
        // the permit number, unlike the identity row of enterOrder.
        QTest::mouseClick(s->txtid, Qt::LeftButton);
        test::enter(s->txtid);
        QVERIFY(s->txtlandno->hasFocus());
    }

    void resetEmptiesTheEntryAndKeepsTheRest()
    {
        test::exec(QStringLiteral("INSERT INTO nadayo (nathisambandaya) VALUES (?)"), {QStringLiteral("mq;d")});
        frmland *s = openScreen();
        // Every line edit the reset must empty; each gets "12" first so an untouched one would
        // show.
        const QList<QLineEdit *> emptied {s->txtlandno, s->txtadd, s->txtkatti, s->txtakkara, s->txtrud, s->txtparchase,
            s->txtwawa, s->txtid, s->txtguhano, s->txtpasuaythiya, s->txtkottasaya, s->txtakkara_only};
        for (QLineEdit *box : emptied)
            box->setText(QStringLiteral("12"));
        s->labname->setText(QStringLiteral("mshd"));
        s->labsrno_customr->setText(QStringLiteral("7"));
        s->labsathara->setText(QStringLiteral("igyka lr we;"));
        s->cmbgama->setCurrentText(QStringLiteral("1 - wdrjk"));
        s->mkbalapath_date->setText(QStringLiteral("14032026"));
        for (QComboBox *combo : {s->cmblandno, s->cmbland_sabawaya, s->cmbaythiy_sbawaya, s->cmbakkara})
            combo->setCurrentIndex(1);
        // Index 0 is set on purpose: the reset must choose "2- ke;", not just the first entry.
        s->cmbothland->setCurrentIndex(0);
        s->cmbpasuaythiya->setCurrentIndex(1);
        // Read back after setting, since the date box may reformat what was typed.
        const QString date = s->mkbalapath_date->text();
        const QString number = s->labno->text();

        s->home_mumant();
        for (QLineEdit *box : emptied)
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QCOMPARE(s->labname->text(), QString());
        QCOMPARE(s->cmblandno->currentText(), QStringLiteral("fkd;drsia Tmamq wxlh"));
        QCOMPARE(s->cmbland_sabawaya->currentText(), QStringLiteral("1- fkdoks"));
        QCOMPARE(s->cmbaythiy_sbawaya->currentText(), QStringLiteral("1- Èukd m;%"));
        QCOMPARE(s->cmbakkara->currentText(), QStringLiteral("1 - fylaghd¾"));
        QCOMPARE(s->cmbothland->currentText(), QStringLiteral("2- ke;"));
        // The next land number is kept.
        QCOMPARE(s->labno->text(), number);
        // The owner's serial survives the reset even though the name is emptied.
        QCOMPARE(s->labsrno_customr->text(), QStringLiteral("7"));
        QCOMPARE(s->labsathara->text(), QStringLiteral("igyka lr we;"));
        QCOMPARE(s->cmbgama->currentText(), QStringLiteral("1 - wdrjk"));
        QCOMPARE(s->cmbpasuaythiya->currentText(), QStringLiteral("1- mq;d"));
        QCOMPARE(s->mkbalapath_date->text(), date);
    }

    void subScreensOpenDimmed_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("handed");
        QTest::newRow("owner finder") << int(ScreenId::frmfind_land_onew) << "cmdfind"
                                      << "labch"
                                      << "1";
        QTest::newRow("permit change") << int(ScreenId::frmland_change) << "cmdchange_name"
                                       << "txtlandno1"
                                       << "w - 4";
    }
    void subScreensOpenDimmed()
    {
        QFETCH(int, screen);
        QFETCH(QString, button);
        QFETCH(QString, control);
        QFETCH(QString, handed);
        const auto id = ScreenId(screen);
        frmland *s = openScreen();
        s->txtlandno->setText(QStringLiteral("w - 4"));
        auto *b = s->findChild<QPushButton *>(button);
        QVERIFY(b);

        // Not built yet: nothing opens and the screen stays as it was.
        Screens::remove(id);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(s->windowOpacity(), 1.0);
        QCOMPARE(sharedAlpha(), 255);

        // Holds the bytes that sub.control points at for the rest of the test.
        const QByteArray name = control.toLatin1();
        SubScreen sub {name.constData()};
        Screens::add(id, sub.maker());
        test::ModalAnswers answers;
        sub.answer(answers);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(answers.answered(), 1);
        test::backTo(s);
        QCOMPARE(sub.seen, handed);
        // While the sub-screen is open, the register is dimmed to about 100/255, roughly 0.39
        // opacity.
        QCOMPARE(qRound(sub.opacityWhileOpen * 255), 100);
        // The sub-screen restores the register by pressing cmdcha.
        s->cmdcha->click();
        QCOMPARE(s->windowOpacity(), 1.0);
    }
};

QTEST_MAIN(tst_land_owner)
#include "tst_land_owner.moc"
