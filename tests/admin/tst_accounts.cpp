// User accounts and their permissions as an administrator and the clerks meet them: a new account and
// its first permission row, who sees which account, refused saves, the password caption cycle, marking
// an account inactive, and one permission save per opening.

#include "admin/frmpramission.h"
#include "admin/frmuser.h"
#include "base/dbsession.h"
#include "base/passwords.h"
#include "base/permissions.h"
#include "shell/frmhome.h"
#include "support/fixture.h"
#include "support/modal.h"
#include "support/screentest.h"
#include "ui/screen.h"
#include "ui/screenregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace parcelon;

namespace {
// The texts of the permission lists' first two entries. A list left at kNone reads back as level 1
// and one at kViewOnly as level 2 through permissionLevel, as the Lands and LandOwners checks
// below show.
const QString kNone = QStringLiteral("1 - wjir ke;");
const QString kViewOnly = QStringLiteral("2 - ne,su muKhs");
// The background a screen gives a box it refuses.
const QColor kRed {255, 0, 0};

// The eleven permission lists in screen order. cmb1 is read back as Flag::LandOwners and cmb2 as
// Flag::Lands. The entry counts checked later, four, four, then three each, follow this order.
QList<QComboBox *> listsOf(frmpramission *p)
{
    return {p->cmb1, p->cmb2, p->cmb3, p->cmb4, p->cmb5, p->cmb6, p->cmb7, p->cmb8, p->cmb9, p->cmb10, p->cmb11};
}

// Each permission save adds a row under the account's number, and a reopened screen shows the
// newest one. Counting the rows therefore tells how many saves happened.
int permissionRows(const QString &userSrno)
{
    return test::count(QStringLiteral("awasara"), QStringLiteral("user_srno = ?"), {userSrno});
}
} // namespace

class tst_accounts : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;
    std::unique_ptr<frmuser> m_screen;
    QString m_chief;
    QString m_chitra;
    QString m_nimal;

    // Any name other than Chief or Chitra signs in with Nimal's number, so the session "chief"
    // runs as Nimal's account under a lower-case name. Assigning m_screen destroys the screen
    // opened before.
    frmuser *openAs(const QString &userName)
    {
        const QString srno = userName == QLatin1String("Chief") ? m_chief
            : userName == QLatin1String("Chitra")               ? m_chitra
                                                                : m_nimal;
        m_base.home(srno, userName);
        m_screen = std::make_unique<frmuser>();
        test::showScreen(m_screen.get());
        return m_screen.get();
    }

    // Types a name into the user box and leaves it, as a clerk does with Tab.
    static void enterName(frmuser *s, const QString &name)
    {
        // The click gives the box focus so the typed text lands in it. The Tab then triggers the
        // screen's lookup of the name, which the refusal checks depend on.
        QTest::mouseClick(s->txtuser, Qt::LeftButton);
        test::type(s->txtuser, name);
        QTest::keyClick(s->txtuser, Qt::Key_Tab);
    }

private slots:
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    // Three accounts with one permission row each. The checks below rely on this: user_loging and
    // awasara hold three rows each, and the next account number shown is 4.
    void init()
    {
        m_base.init();
        m_chief = test::addUser(QStringLiteral("Chief"), QStringLiteral("c-pass"), {QStringLiteral("4 - ish¨ wjir")});
        m_chitra = test::addUser(QStringLiteral("Chitra"), QStringLiteral("t-pass"), {kViewOnly});
        m_nimal = test::addUser(QStringLiteral("Nimal"), QStringLiteral("n-pass"), {kViewOnly});
    }

    void cleanup()
    {
        // The screen goes first, while the fixture it was opened under still exists.
        m_screen.reset();
        m_base.cleanup();
    }

    // The number shown is only a forecast: another account takes 4 before the save, so the save
    // gives Kamal 5, and the permission row must follow 5, not the label.
    void newAccountTakesItsRealNumberIntoItsFirstPermissionRow()
    {
        frmuser *s = openAs(QStringLiteral("Chief"));
        QCOMPARE(s->labsrno->text(), QStringLiteral("4"));
        // Delete and Permission stay disabled until an existing account is named.
        QVERIFY(!s->cmddelect->isEnabled());
        QVERIFY(!s->cmdpermission->isEnabled());
        enterName(s, QStringLiteral("Kamal"));
        QCOMPARE(s->labsrno->text(), QStringLiteral("4"));
        // Another workstation creates an account meanwhile and takes the number shown here.
        const QString other = test::addUser(QStringLiteral("Sunil"), QStringLiteral("s"));
        QCOMPARE(other, QStringLiteral("4"));
        test::type(s->txtpassword1, QStringLiteral("k-pass"));
        QTest::mouseClick(s->txtpassword2, Qt::LeftButton);
        test::type(s->txtpassword2, QStringLiteral("k-pass"));
        QTest::mouseClick(s->txtname, Qt::LeftButton);
        test::type(s->txtname, QStringLiteral("Kamal Perera"));

        // The permission screen opens by itself for the new account, every list at no permission.
        QString shownNumber;
        QString shownUser;
        QStringList shownLevels;
        QList<int> entries;
        bool lockedAfterSave = false;
        test::ModalAnswers answers;
        // The callback runs on the modal dialog opened by the save click below and records what it
        // showed before pressing its buttons.
        answers.with([&](QWidget *dialog) {
            auto *p = qobject_cast<frmpramission *>(dialog);
            QVERIFY(p);
            shownNumber = p->labsrno->text();
            shownUser = p->labuser->text();
            for (QComboBox *list : listsOf(p)) {
                shownLevels << list->currentText();
                entries << list->count();
            }
            // Raises the second list to level 3, which permissionLevel later reads back as 3 for
            // Flag::Lands.
            p->cmb2->setCurrentText(QStringLiteral("3 - we;=,a lsrsu muKs"));
            QTest::mouseClick(p->cmdenter, Qt::LeftButton);
            // After one save, Enter and all eleven lists must be disabled.
            lockedAfterSave = !p->cmdenter->isEnabled();
            for (QComboBox *list : listsOf(p))
                lockedAfterSave = lockedAfterSave && !list->isEnabled();
            QTest::mouseClick(p->cmdexit, Qt::LeftButton);
        });
        QTest::mouseClick(s->cmdsave, Qt::LeftButton);
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.name(), QStringLiteral("frmpramission"));

        const QString kamal = test::value(QStringLiteral("SELECT srno FROM user_loging WHERE username = 'Kamal'"));
        QCOMPARE(kamal, QStringLiteral("5"));
        QCOMPARE(shownNumber, kamal);
        QCOMPARE(shownUser, QStringLiteral("Kamal"));
        // A new account starts with every list at level 1. The first two lists offer four levels
        // and the other nine offer three.
        QCOMPARE(shownLevels, QStringList(11, kNone));
        QCOMPARE(entries, (QList<int> {4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
        QVERIFY(lockedAfterSave);

        // The account, its password in both columns, and its one permission row under its own number.
        Query row
            = db().select(QStringLiteral("SELECT password1, password2, name, chack FROM user_loging WHERE srno = ?"),
                {kamal.toInt()});
        QVERIFY(row.next());
        QVERIFY(passwordMatches(row.value(0), QStringLiteral("k-pass")));
        QVERIFY(passwordMatches(row.value(1), QStringLiteral("k-pass")));
        // The same password hashed twice gives two different stored values.
        QVERIFY(row.value(0) != row.value(1)); // each hash with a salt of its own
        QCOMPARE(row.value(2), QStringLiteral("Kamal Perera"));
        // chack "1" marks an active account; Delete sets it to "0".
        QCOMPARE(row.value(3), QStringLiteral("1"));
        QCOMPARE(permissionRows(kamal), 1);
        // Sunil took the number 4 shown on screen, yet gets no row: the row goes under the number
        // the save really gave.
        QCOMPARE(permissionRows(other), 0);
        QCOMPARE(test::value(QStringLiteral("SELECT username FROM awasara WHERE user_srno = ?"), {kamal}),
            QStringLiteral("Kamal"));
        QCOMPARE(permissionLevel(kamal, Flag::Lands), 3);
        QCOMPARE(permissionLevel(kamal, Flag::LandOwners), 1);

        // Ready for the next account.
        for (QLineEdit *box : {s->txtuser, s->txtpassword1, s->txtpassword2, s->txtname})
            QCOMPARE(box->text(), QString());
        // After a save the boxes empty and the forecast moves on to 6, since Sunil holds 4 and
        // Kamal holds 5.
        QCOMPARE(s->labsrno->text(), QStringLiteral("6"));
    }

    // The account is written before the permission screen opens. Leaving that screen by Exit keeps
    // the account, and an account with no row reads as level 1.
    void accountClosedWithoutSavingHasNoPermissionRow()
    {
        frmuser *s = openAs(QStringLiteral("Chief"));
        enterName(s, QStringLiteral("Kamal"));
        s->txtpassword1->setText(QStringLiteral("k"));
        s->txtpassword2->setText(QStringLiteral("k"));
        test::ModalAnswers answers;
        // The queued answer presses Exit on the permission screen that the save opens.
        answers.press(QStringLiteral("cmdexit"));
        QTest::mouseClick(s->cmdsave, Qt::LeftButton);
        QCOMPARE(answers.answered(), 1);
        const QString kamal = test::value(QStringLiteral("SELECT srno FROM user_loging WHERE username = 'Kamal'"));
        QVERIFY(!kamal.isEmpty());
        QCOMPARE(permissionRows(kamal), 0);
        QCOMPARE(permissionLevel(kamal, Flag::Lands), 1);
    }

    // The name was free when looked up but is taken by the time of the save. The save must add no
    // second Kamal, open no permission screen, keep the other account's password and mark the name
    // box red.
    void nameTakenMeanwhileIsNotCreatedTwice()
    {
        frmuser *s = openAs(QStringLiteral("Chief"));
        enterName(s, QStringLiteral("Kamal"));
        s->txtpassword1->setText(QStringLiteral("k"));
        s->txtpassword2->setText(QStringLiteral("k"));
        // Another workstation creates the same account after the name was looked at here.
        test::addUser(QStringLiteral("Kamal"), QStringLiteral("other"));
        QTest::mouseClick(s->cmdsave, Qt::LeftButton); // no permission screen opens
        QCOMPARE(test::count(QStringLiteral("user_loging"), QStringLiteral("username = 'Kamal'")), 1);
        QVERIFY(
            passwordMatches(test::value(QStringLiteral("SELECT password1 FROM user_loging WHERE username = 'Kamal'")),
                QStringLiteral("other")));
        QCOMPARE(background(s->txtuser), kRed);
        QCOMPARE(s->txtuser->text(), QStringLiteral("Kamal"));
    }

    // Who sees an existing account: "Chief" and the account's owner see its name (the passwords are kept
    // only as hashes: the boxes stay empty); a session whose name begins with "Chi" may give another
    // account permissions; anyone else is told "Not Permission ".
    void existingAccountShownTo_data()
    {
        // Per row: the session's name; the name typed; whether the account's name fills txtname;
        // whether "Not Permission " appears; the enabled state expected for Permission, Save and
        // Delete; and the text left in txtuser.
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("permission");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("nameLeft");

        QTest::newRow("Chief sees any account") << "Chief"
                                                << "Nimal" << true << false << true << false << true << "Nimal";
        QTest::newRow("owner sees own account") << "Nimal"
                                                << "Nimal" << true << false << false << false << true << "Nimal";
        QTest::newRow("Chi- sees own account, not its permissions")
            << "Chitra"
            << "Chitra" << true << false << false << false << true << "Chitra";
        // A "Chi" session is refused the view of another account but keeps the name and may open
        // its permissions.
        QTest::newRow("Chi- may only give permissions")
            << "Chitra"
            << "Nimal" << false << true << true << false << false << "Nimal";
        QTest::newRow("clerk refused another account") << "Nimal"
                                                       << "Chief" << false << true << false << true << false << "";
        // The "Chi" test is case-sensitive: "chief" is refused and the box is emptied.
        QTest::newRow("chief in small letters is no administrator")
            << "chief"
            << "Nimal" << false << true << false << true << false << "";
        QTest::newRow("owner typing own name in other case")
            << "Nimal"
            << "nimal" << false << true << false << true << false << "";
        // An unknown name is not refused; only Save is enabled, for a new account.
        QTest::newRow("new name") << "Nimal"
                                  << "Kamal" << false << false << false << true << false << "Kamal";
    }
    void existingAccountShownTo()
    {
        QFETCH(QString, session);
        QFETCH(QString, typed);
        QFETCH(bool, shown);
        QFETCH(bool, refused);
        QFETCH(bool, permission);
        QFETCH(bool, save);
        QFETCH(bool, remove);
        QFETCH(QString, nameLeft);

        frmuser *s = openAs(session);
        test::ModalAnswers answers;
        // The OK press is queued before the name is entered, because the message box opens modally
        // during the Tab.
        if (refused)
            answers.press(QStringLiteral("OK"));
        enterName(s, typed);
        QCOMPARE(answers.answered(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(answers.text(), QStringLiteral("Not Permission "));
            QCOMPARE(answers.title(), QStringLiteral("Message"));
        }
        QCOMPARE(s->txtuser->text(), nameLeft);
        QCOMPARE(s->cmdpermission->isEnabled(), permission);
        QCOMPARE(s->cmdsave->isEnabled(), save);
        QCOMPARE(s->cmddelect->isEnabled(), remove);
        QCOMPARE(s->txtpassword1->text(), QString());
        QCOMPARE(s->txtpassword2->text(), QString());
        QCOMPARE(s->txtname->text(), shown ? typed : QString());
        // Once an account is shown or may be given permissions, labsrno holds its real number;
        // otherwise the forecast 4 stays.
        if (shown || permission) // the account's own number, for its permission rows
            QCOMPARE(s->labsrno->text(),
                test::value(QStringLiteral("SELECT srno FROM user_loging WHERE username = ?"), {typed}));
        else
            QCOMPARE(s->labsrno->text(), QStringLiteral("4"));
    }

    // Chitra is refused the account but gets focus on Permission. Her save adds a second row for
    // Nimal: cmb5 becomes level 1 for Flag::Divisions, while Flag::Lands keeps the 2 of the row in
    // force.
    void chiSessionGivesAnotherAccountItsPermissions()
    {
        frmuser *s = openAs(QStringLiteral("Chitra"));
        test::ModalAnswers refused;
        refused.press(QStringLiteral("OK"));
        enterName(s, QStringLiteral("Nimal"));
        QCOMPARE(refused.answered(), 1);
        QCOMPARE(s->focusWidget(), s->cmdpermission);

        QString shownNumber;
        test::ModalAnswers answers;
        answers.with([&](QWidget *dialog) {
            auto *p = qobject_cast<frmpramission *>(dialog);
            QVERIFY(p);
            shownNumber = p->labsrno->text();
            p->cmb5->setCurrentText(kNone); // a level no higher than Chitra's own
            QTest::mouseClick(p->cmdenter, Qt::LeftButton);
            QTest::mouseClick(p->cmdexit, Qt::LeftButton);
        });
        QTest::mouseClick(s->cmdpermission, Qt::LeftButton);
        QVERIFY(answers.allAnswered());
        QCOMPARE(shownNumber, m_nimal);
        QCOMPARE(permissionRows(m_nimal), 2);
        QCOMPARE(permissionLevel(m_nimal, Flag::Divisions), 1);
        QCOMPARE(permissionLevel(m_nimal, Flag::Lands), 2);
        // The three rows from init, plus the one save.
        QCOMPARE(test::count(QStringLiteral("awasara")), 3 + 1);
    }

    // One Enter per opening: a second click and a Return after the first save add no row, and the
    // value saved is the level 4 chosen before the first click.
    void permissionsSaveOncePerOpening()
    {
        frmuser *s = openAs(QStringLiteral("Chief"));
        enterName(s, QStringLiteral("Nimal"));
        int rowsAfterSecondClick = -1;
        test::ModalAnswers first;
        first.with([&](QWidget *dialog) {
            auto *p = qobject_cast<frmpramission *>(dialog);
            QVERIFY(p);
            for (QComboBox *list : listsOf(p))
                QCOMPARE(list->currentText(), kViewOnly); // the row in force
            p->cmb1->setCurrentText(QStringLiteral("4 - ish¨ wjir"));
            QTest::mouseClick(p->cmdenter, Qt::LeftButton);
            p->cmb1->setCurrentText(kNone); // a disabled list, changed behind the clerk's back
            QTest::mouseClick(p->cmdenter, Qt::LeftButton);
            // Return on the disabled button saves nothing either.
            QTest::keyClick(p->cmdenter, Qt::Key_Return);
            rowsAfterSecondClick = permissionRows(m_nimal);
            QTest::mouseClick(p->cmdexit, Qt::LeftButton);
        });
        QTest::mouseClick(s->cmdpermission, Qt::LeftButton);
        QVERIFY(first.allAnswered());
        // The init row plus one save.
        QCOMPARE(rowsAfterSecondClick, 2);
        QCOMPARE(permissionLevel(m_nimal, Flag::LandOwners), 4);

        // Opened anew, the screen shows the newest row and may save once more.
        QString shown;
        test::ModalAnswers second;
        second.with([&](QWidget *dialog) {
            auto *p = qobject_cast<frmpramission *>(dialog);
            QVERIFY(p);
            shown = p->cmb1->currentText();
            QVERIFY(p->cmdenter->isEnabled());
            QTest::mouseClick(p->cmdexit, Qt::LeftButton);
        });
        QTest::mouseClick(s->cmdpermission, Qt::LeftButton);
        QVERIFY(second.allAnswered());
        QCOMPARE(shown, QStringLiteral("4 - ish¨ wjir"));
        QCOMPARE(permissionRows(m_nimal), 2);
    }

    void refusedSaves_data()
    {
        // red names the box whose background must turn red, or is empty for none. message is the
        // text of the box that must appear, or empty when none opens.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password1");
        QTest::addColumn<QString>("password2");
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("message");

        QTest::newRow("no name") << ""
                                 << "k"
                                 << "k"
                                 << "txtuser"
                                 << "";
        QTest::newRow("no password") << "Kamal"
                                     << ""
                                     << ""
                                     << "txtpassword1"
                                     << "";
        QTest::newRow("passwords differ") << "Kamal"
                                          << "k"
                                          << "K"
                                          << ""
                                          << "Diference Password";
    }
    void refusedSaves()
    {
        QFETCH(QString, user);
        QFETCH(QString, password1);
        QFETCH(QString, password2);
        QFETCH(QString, red);
        QFETCH(QString, message);

        frmuser *s = openAs(QStringLiteral("Chief"));
        enterName(s, user);
        s->txtpassword1->setText(password1);
        s->txtpassword2->setText(password2);
        test::ModalAnswers answers;
        if (!message.isEmpty())
            answers.press(QStringLiteral("OK"));
        QTest::mouseClick(s->cmdsave, Qt::LeftButton);
        QCOMPARE(answers.answered(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(answers.text(), message);
            QCOMPARE(answers.title(), QStringLiteral("Messsage"));
        }
        if (!red.isEmpty())
            QCOMPARE(background(s->findChild<QWidget *>(red)), kRed);
        // Each refusal leaves both tables at the three rows from init.
        QCOMPARE(test::count(QStringLiteral("user_loging")), 3);
        QCOMPARE(test::count(QStringLiteral("awasara")), 3);
    }

    // Before any click the caption reads "Show pass word". Each click then flips both password
    // boxes' echo mode together and swaps the caption between the two texts in steps.
    void showPasswordCaptionCycles()
    {
        frmuser *s = openAs(QStringLiteral("Chief"));
        QCOMPARE(s->cmdshow->text(), QStringLiteral("Show pass word"));
        const struct
        {
            const char *caption;
            QLineEdit::EchoMode echo;
        } steps[] = {{"Show password", QLineEdit::Password}, {"Hide password", QLineEdit::Normal},
            {"Show password", QLineEdit::Password}, {"Hide password", QLineEdit::Normal}};
        for (const auto &step : steps) {
            QTest::mouseClick(s->cmdshow, Qt::LeftButton);
            QCOMPARE(s->cmdshow->text(), QString::fromLatin1(step.caption));
            QCOMPARE(s->txtpassword1->echoMode(), step.echo);
            QCOMPARE(s->txtpassword2->echoMode(), step.echo);
        }
    }

    // Delete only sets Nimal's chack to "0": the row stays, other accounts keep "1" and the form
    // empties back to the forecast 4.
    void deleteMarksTheAccountInactiveAndKeepsIt()
    {
        frmuser *s = openAs(QStringLiteral("Chief"));
        enterName(s, QStringLiteral("Nimal"));
        QVERIFY(s->cmddelect->isEnabled());
        QTest::mouseClick(s->cmddelect, Qt::LeftButton);
        QCOMPARE(test::value(QStringLiteral("SELECT chack FROM user_loging WHERE srno = ?"), {m_nimal.toInt()}),
            QStringLiteral("0"));
        QCOMPARE(test::value(QStringLiteral("SELECT chack FROM user_loging WHERE srno = ?"), {m_chief.toInt()}),
            QStringLiteral("1"));
        QCOMPARE(test::count(QStringLiteral("user_loging")), 3);
        for (QLineEdit *box : {s->txtuser, s->txtpassword1, s->txtpassword2, s->txtname})
            QCOMPARE(box->text(), QString());
        QCOMPARE(s->labsrno->text(), QStringLiteral("4"));
        // The number shown now is an account still to come: the permission button opens nothing for it.
        QVERIFY(s->cmdpermission->isEnabled());
        QTest::mouseClick(s->cmdpermission, Qt::LeftButton);
        QCOMPARE(test::count(QStringLiteral("awasara"), QStringLiteral("user_srno = '4'")), 0);
    }

    // The screen is made through the registry with the home screen as opener, but is not shown.
    // Each of the eleven labels must read a space followed by the caption of the main-menu button
    // at the same index.
    void permissionLabelsNameTheMainMenuButtons()
    {
        frmhome *home = m_base.home(m_chief, QStringLiteral("Chief"));
        std::unique_ptr<QDialog> screen = Screens::make(ScreenId::frmpramission, home);
        auto *p = qobject_cast<frmpramission *>(screen.get());
        QVERIFY(p);
        const char *buttons[] = {"cmdlandowner", "cmdland", "cmdland_chand", "cmdland_pewarima", "cmdgama",
            "cmdpasuhimikam_pewarima", "cmdland_owner_report", "cmdland_report", "cmdland_balapath_report",
            "cmdland_landowner_report", "cmdpawarim_report"};
        const QList<QLabel *> labels {p->labland_owner, p->labland, p->labland_change, p->labland_behera, p->labgamiya,
            p->labpasuhimikam, p->lablandowner_report, p->labland_report, p->labbalapathra, p->labland_one_report,
            p->labpasukam_report};
        for (int i = 0; i < 11; ++i) {
            auto *button = home->findChild<QPushButton *>(QString::fromLatin1(buttons[i]));
            QVERIFY2(button, buttons[i]);
            QCOMPARE(labels[i]->text(), QStringLiteral(" ") + button->text());
        }
    }

    void controlsCanBeAddressedByName()
    {
        frmuser *s = openAs(QStringLiteral("Chief"));
        QCOMPARE(test::unaddressable(s), QStringList());
        // The permission screen is made directly with the user screen as its parent, shown,
        // checked, then closed before it leaves scope.
        frmpramission p(s);
        test::showScreen(&p);
        QCOMPARE(test::unaddressable(&p), QStringList());
        p.close();
    }
};

QTEST_MAIN(tst_accounts)
#include "tst_accounts.moc"
