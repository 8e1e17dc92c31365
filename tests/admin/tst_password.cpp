// Changing a password from the login screen: the screen the login opens for the name typed, its refusals
// (no password typed, new passwords that differ, a wrong old password) and a change after which the new
// password, and only it, logs in.

#include "admin/frmlog.h"
#include "base/clock.h"
#include "base/dbsession.h"
#include "base/passwords.h"
#include "shell/frmhome.h"
#include "shell/frmloging.h"
#include "shell/screens.h"
#include "support/fixture.h"
#include "support/modal.h"
#include "support/screentest.h"
#include "support/trail.h"
#include "ui/screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace parcelon;

namespace {
struct Account
{
    QString password1;
    QString password2;
    QString name;
};

// Reads password1, password2 and name from the user_loging row whose username matches. If no row
// matches, it returns a default Account with all three fields empty, which is what the
// vanished-account case would see. The password fields are only ever checked through
// passwordMatches, never by plain equality.
Account stored(const QString &user)
{
    Query row
        = db().select(QStringLiteral("SELECT password1, password2, name FROM user_loging WHERE username = ?"), {user});
    if (!row.next())
        return {};
    return {row.value(0), row.value(1), row.value(2)};
}
} // namespace

// Drives the change-password screen frmlog directly and through the login screen. It checks what
// gets stored in user_loging, which boxes are kept or emptied, and what the audit trail records.
class tst_password : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;
    // Owns the screen opened by openFor. A second openFor in the same test replaces it and
    // destroys the first, and cleanup resets it before m_base.cleanup runs.
    std::unique_ptr<frmlog> m_screen;

    // Puts the user name in the box and disables it, the same state the login leaves the screen in
    // (see newPasswordLogsInThroughTheLogin). The returned pointer stays valid until the next
    // openFor or cleanup.
    frmlog *openFor(const QString &user)
    {
        m_screen = std::make_unique<frmlog>();
        m_screen->txtusername->setText(user);
        m_screen->txtusername->setEnabled(false);
        test::showScreen(m_screen.get());
        return m_screen.get();
    }

private slots:
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    // Both users are made afresh for every test. Chief serves as a bystander whose password must
    // stay untouched whatever happens to Nimal (see the last check of change).
    void init()
    {
        m_base.init();
        test::addUser(QStringLiteral("Chief"), QStringLiteral("Secret1"), {QStringLiteral("4 - ish¨ wjir")});
        test::addUser(QStringLiteral("Nimal"), QStringLiteral("old-pw"), {QStringLiteral("2 - ne,su muKhs")});
    }

    void cleanup()
    {
        m_screen.reset();
        m_base.cleanup();
    }

    // message and title are the text and title expected in the single message box. An empty
    // message means no box may appear at all. changed says whether Nimal's row must end up holding
    // the new passwords.
    void change_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("changed");

        // With an empty old or new password the screen stays quiet: no box appears, and nothing is
        // stored.
        QTest::newRow("no old password") << ""
                                         << "new-pw"
                                         << "new-pw"
                                         << ""
                                         << ""
                                         << "" << false;
        QTest::newRow("no new password") << "old-pw"
                                         << ""
                                         << ""
                                         << ""
                                         << ""
                                         << "" << false;
        // new-pw and new-pW differ only in the case of one letter, so the comparison of the two
        // new passwords is case-sensitive.
        QTest::newRow("new passwords differ") << "old-pw"
                                              << "new-pw"
                                              << "new-pW"
                                              << ""
                                              << "Diference Password"
                                              << "Messsage" << false;
        // Old-pw differs from the stored old-pw only in case, and it must still be refused.
        QTest::newRow("wrong old password") << "Old-pw"
                                            << "new-pw"
                                            << "new-pw"
                                            << ""
                                            << "Invalid Old Password"
                                            << "message" << false;
        QTest::newRow("changed, name typed") << "old-pw"
                                             << "new-pw"
                                             << "new-pw"
                                             << "Nimal Silva"
                                             << ""
                                             << "" << true;
        // An empty name is still written, replacing Nimal with an empty name (see the check on
        // account.name).
        QTest::newRow("changed, name left empty") << "old-pw"
                                                  << "new-pw"
                                                  << "new-pw"
                                                  << ""
                                                  << ""
                                                  << "" << true;
    }
    void change()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, again);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(bool, changed);

        frmlog *s = openFor(QStringLiteral("Nimal"));
        QCOMPARE(s->txtname->text(), QString());
        // All three password boxes must mask their input.
        for (QLineEdit *box : {s->txtoldpw, s->TXTPW, s->TXTPW1})
            QCOMPARE(box->echoMode(), QLineEdit::Password);
        QTest::mouseClick(s->txtoldpw, Qt::LeftButton);
        test::type(s->txtoldpw, oldPassword);
        QTest::keyClick(s->txtoldpw, Qt::Key_Tab);
        test::type(s->TXTPW, newPassword);
        QTest::keyClick(s->TXTPW, Qt::Key_Tab);
        test::type(s->TXTPW1, again);
        QTest::keyClick(s->TXTPW1, Qt::Key_Tab);
        test::type(s->txtname, name);
        // OK is queued only when a box is expected. With nothing queued, answered() must stay 0,
        // so any unexpected box fails the test.
        test::ModalAnswers answers;
        if (!message.isEmpty())
            answers.press(QStringLiteral("OK"));
        QTest::mouseClick(s->CMDADD, Qt::LeftButton);

        QCOMPARE(answers.answered(), message.isEmpty() ? 0 : 1);
        QCOMPARE(answers.text(), message);
        QCOMPARE(answers.title(), title);
        // Read from the database after the click, so this is what the screen actually committed.
        const Account account = stored(QStringLiteral("Nimal"));
        if (changed) {
            QVERIFY(passwordMatches(account.password1, newPassword));
            // password2 is checked against the repeated entry. In both changed rows that entry
            // equals the new password.
            QVERIFY(passwordMatches(account.password2, again));
            QCOMPARE(account.name, name); // the name is written anew, empty when nothing was typed
            QVERIFY(!s->isVisible());
            // After a successful change, the screen hides and empties the user name box.
            QCOMPARE(s->txtusername->text(), QString());
        } else {
            QVERIFY(passwordMatches(account.password1, QStringLiteral("old-pw")));
            QVERIFY(passwordMatches(account.password2, QStringLiteral("old-pw")));
            QCOMPARE(account.name, QStringLiteral("Nimal"));
            QVERIFY(s->isVisible());
            // Only a wrong old password empties its box, so the clerk may try again.
            QCOMPARE(s->txtoldpw->text(), message == QLatin1String("Invalid Old Password") ? QString() : oldPassword);
            QCOMPARE(s->TXTPW->text(), newPassword);
        }
        // Only the row of the user shown is changed.
        QVERIFY(passwordMatches(stored(QStringLiteral("Chief")).password1, QStringLiteral("Secret1")));
    }

    void newPasswordLogsInThroughTheLogin()
    {
        db().close(); // the login opens the session itself
        // WA_DeleteOnClose makes the login delete itself when it closes, so the test never deletes
        // it.
        auto *login = new frmloging;
        login->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(login->Form_Load());
        test::showScreen(login);
        QTest::keyClicks(login->txtusername, QStringLiteral("Nimal"));
        QTest::keyClick(login->txtusername, Qt::Key_Tab);
        QVERIFY(login->cmdchange_password->isEnabled());
        // Taken before the change, so trailSince returns only the rows that the change wrote.
        const qlonglong mark = test::trailMark();

        // The login fills in the name and locks it; the clerk changes the password and the screen closes.
        QString shownUser;
        bool locked = false;
        bool closed = false;
        test::ModalAnswers change;
        // Runs when the frmlog dialog is shown. What the dialog looked like is kept in locals and
        // checked after the click, once the dialog is gone.
        change.with([&](QWidget *dialog) {
            auto *s = qobject_cast<frmlog *>(dialog);
            QVERIFY(s);
            shownUser = s->txtusername->text();
            locked = !s->txtusername->isEnabled();
            s->txtoldpw->setText(QStringLiteral("old-pw"));
            s->TXTPW->setText(QStringLiteral("new-pw"));
            s->TXTPW1->setText(QStringLiteral("new-pw"));
            QTest::mouseClick(s->CMDADD, Qt::LeftButton);
            closed = !s->isVisible();
        });
        QTest::mouseClick(login->cmdchange_password, Qt::LeftButton);
        // Fails if the dialog never appeared, which would mean the handler never ran.
        QVERIFY(change.allAnswered());
        QCOMPARE(change.name(), QStringLiteral("frmlog"));
        QCOMPARE(shownUser, QStringLiteral("Nimal"));
        QVERIFY(locked);
        QVERIFY(closed);
        test::backTo(login);
        // The audit trail has the change as the clerk's own, made at this machine, its values hidden.
        const std::vector<test::TrailRow> trail = test::trailSince(mark);
        // Exactly one trail row: the single update of Nimal's user_loging row.
        QCOMPARE(trail.size(), size_t(1));
        QCOMPARE(trail[0].table + QLatin1Char(' ') + trail[0].action, QStringLiteral("user_loging update"));
        QCOMPARE(trail[0].user, QStringLiteral("Nimal"));
        QCOMPARE(trail[0].workstation, QSysInfo::machineHostName());
        QCOMPARE(trail[0].after(QStringLiteral("password1")), QStringLiteral("(hidden)"));

        // The old password is refused, the new one logs in.
        QVERIFY(login->isVisible());
        // The old password must now be refused with a box and no home screen. The same login then
        // succeeds with the new password.
        login->txtpassword->setText(QStringLiteral("old-pw"));
        test::ModalAnswers refused;
        refused.press(QStringLiteral("OK"));
        QTest::mouseClick(login->ccmdlog, Qt::LeftButton);
        QCOMPARE(refused.answered(), 1);
        QCOMPARE(refused.text(), QStringLiteral("Invalid Password"));
        QVERIFY(!frmhome::current());
        login->txtpassword->setText(QStringLiteral("new-pw"));
        QTest::mouseClick(login->ccmdlog, Qt::LeftButton);
        QVERIFY(frmhome::current());
        QCOMPARE(frmhome::current()->labusername->text(), QStringLiteral("Nimal"));
        // Polled, because the login may hide only after further events are processed.
        QTRY_VERIFY(!login->isVisible());
    }

    // The account row is deleted after the screen is open, so saving the new password hits a row
    // that no longer exists.
    void vanishedAccountShowsTheFailure()
    {
        frmlog *s = openFor(QStringLiteral("Nimal"));
        test::exec(QStringLiteral("DELETE FROM user_loging WHERE username = 'Nimal'"));
        s->txtoldpw->setText(QStringLiteral("old-pw"));
        s->TXTPW->setText(QStringLiteral("new-pw"));
        s->TXTPW1->setText(QStringLiteral("new-pw"));
        test::ModalAnswers answers;
        answers.press(QStringLiteral("OK"));
        QTest::mouseClick(s->CMDADD, Qt::LeftButton);
        QCOMPARE(answers.answered(), 1);
        // The box shows the failure text, marked by " Source : ", and the screen stays open.
        QVERIFY(answers.text().contains(QLatin1String(" Source : ")));
        QVERIFY(s->isVisible());
    }

    void clockRunsAndTabOrderFollowsTheBoxes()
    {
        frmlog *s = openFor(QStringLiteral("Nimal"));
        QCOMPARE(s->LABDATE->text(), Clock::shortDate());
        QCOMPARE(s->LABTIME->text(), Clock::longTime());
        // T1 ticks once a second and must already be running when the screen opens.
        QCOMPARE(s->T1->interval(), 1000);
        QVERIFY(s->T1->isActive());
        // The clock moves 75 seconds ahead and T1_Timer is called directly, so LABTIME is checked
        // without waiting for a real tick.
        Clock::setFixed(test::kTestClock.addSecs(75));
        s->T1_Timer();
        QCOMPARE(s->LABTIME->text(), Clock::longTime());
        QCOMPARE(background(s->fra1), background(s));

        // openFor disabled this box; it is enabled again so the walk below starts from it as a box
        // that can take focus.
        s->txtusername->setEnabled(true);
        QList<QWidget *> order;
        QWidget *w = s->txtusername;
        // Follows the focus chain for seven stops, skipping widgets with NoFocus such as labels
        // and frames. The result must match the on-screen order of the boxes, then the two
        // buttons.
        for (int i = 0; i < 7; ++i) {
            order << w;
            w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus)
                w = w->nextInFocusChain();
        }
        QCOMPARE(order,
            (QList<QWidget *> {s->txtusername, s->txtoldpw, s->TXTPW, s->TXTPW1, s->txtname, s->CMDADD, s->CMDEND}));
        QCOMPARE(test::unaddressable(s), QStringList());
    }
};

QTEST_MAIN(tst_password)
#include "tst_password.moc"
