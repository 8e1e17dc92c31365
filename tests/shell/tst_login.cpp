// The login screen as a clerk meets it: refusals at start, logging in by name and password or as
// "All User", the clerk the audit trail names from then on, and the change-password button.

#include "base/clock.h"
#include "base/passwords.h"
#include "shell/frmhome.h"
#include "shell/frmloging.h"
#include "support/fixture.h"
#include "support/modal.h"
#include "support/trail.h"
#include "ui/application.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace parcelon;

// m_ended counts the application-end requests; m_chief holds the srno of the Chief account.
class tst_login : public QObject
{
    Q_OBJECT
    int m_ended = 0;
    QString m_chief;

private slots:
    void initTestCase()
    {
        QVERIFY(test::loadParasFont());
        // Ending the application is replaced by counting, so the Exit button does not stop the
        // test run.
        setEndApplication([this] { ++m_ended; });
    }

    void init()
    {
        // The count is reset and a fresh database is opened before each test.
        m_ended = 0;
        test::openDatabase();
        // addUser returns the new account's srno as text, which is compared with the home screen's
        // label and converted to a number for SQL.
        m_chief = test::addUser(QStringLiteral("Chief"), QStringLiteral("Secret1"), {QStringLiteral("4 - ish¨ wjir")});
        // The shared account has no password.
        test::addUser(QStringLiteral("All User"), QString(), {QStringLiteral("2 - ne,su muKhs")});
        // A deleted account: kept for its history, no longer one to log in with.
        const QString gone
            = test::addUser(QStringLiteral("Gone"), QStringLiteral("Secret1"), {QStringLiteral("4 - ish¨ wjir")});
        // chack '0' marks the account deleted, so logging in with it is refused as an unknown
        // name.
        test::exec(QStringLiteral("UPDATE user_loging SET chack = '0' WHERE srno = ?"), {gone.toInt()});
        // A password another program wrote into the register as typed.
        test::exec(QStringLiteral("INSERT INTO user_loging (username, password1, password2, name, chack) "
                                  "VALUES ('Plain', 'Plain1', 'Plain1', 'Plain', '1')"));
        // Closed here because Form_Load must open the session itself.
        db().close(); // the login screen opens the session itself
    }

    void cleanup()
    {
        // The clock is set back to real time, the database is removed, and no window may still be
        // open.
        Clock::setFixed({});
        test::destroyDatabase();
        QCOMPARE(test::closeAllWindows(), QStringList());
    }

    void refusesWithoutDataSource()
    {
        // With the data source removed, Form_Load fails and shows exactly one message.
        test::removeDataSource();
        frmloging login;
        test::ModalAnswers answers;
        answers.press(QStringLiteral("OK"));
        QVERIFY(!login.Form_Load());
        QCOMPARE(answers.answered(), 1);
        QCOMPARE(answers.text(), QStringLiteral("odbc NotConneted"));
    }

    void refusesWithoutFont()
    {
        test::unloadParasFont();
        frmloging login;
        test::ModalAnswers answers;
        answers.press(QStringLiteral("OK"));
        const bool loaded = login.Form_Load();
        // The font is loaded again before any check, so a failed check cannot leave later tests
        // without it.
        QVERIFY(test::loadParasFont());
        QVERIFY(!loaded);
        QCOMPARE(answers.text(), QStringLiteral("Install font (PARAS - N)"));
        QCOMPARE(answers.title(), QStringLiteral("error"));
        // The font label must not claim PARAS-N when the font is missing.
        QVERIFY(login.labfont->text() != QStringLiteral("PARAS-N"));
    }

    void refusesADatabaseThatIsNoRegister()
    {
        // SQLite: an empty file; PostgreSQL: a database without a register (the server's own "postgres").
        QTemporaryDir dir;
        QString database;
        if (test::backend() == test::Backend::PostgreSQL) {
            // Reuses the existing source's driver, server and port and changes only the database.
            const std::optional<DataSource> source = readDataSource(QStringLiteral("land"));
            QVERIFY(source);
            database = QStringLiteral("postgres");
            QVERIFY(writeDataSource(QStringLiteral("land"),
                {{QStringLiteral("Driver"), source->driver}, {QStringLiteral("Servername"), source->server},
                    {QStringLiteral("Port"), source->port}, {QStringLiteral("Database"), database}}));
        } else {
            // A zero-byte file opens as SQLite but holds no tables.
            database = dir.filePath(QStringLiteral("empty.db"));
            QFile empty(database);
            QVERIFY(empty.open(QIODevice::WriteOnly));
            empty.close();
            QVERIFY(writeDataSource(QStringLiteral("land"),
                {{QStringLiteral("Driver"), QStringLiteral("SQLite3")}, {QStringLiteral("Database"), database}}));
        }
        frmloging login;
        test::ModalAnswers answers;
        answers.press(QStringLiteral("OK"));
        QVERIFY(!login.Form_Load());
        QCOMPARE(answers.answered(), 1);
        QVERIFY2(answers.text().startsWith(QLatin1String("The data source land does not lead to a Parcelon register")),
            qPrintable(answers.text()));
        // The refusal names the database it tried.
        QVERIFY2(answers.text().contains(database), qPrintable(answers.text()));
        // After the refusal the session is closed and the clock timer is not running.
        QVERIFY(!db().isOpen());
        QVERIFY(!login.tim->isActive());
    }

    void passwordIsMaskedWithStars()
    {
        frmloging login;
        QVERIFY(login.Form_Load());
        test::showScreen(&login);
        QTest::keyClicks(login.txtpassword, QStringLiteral("Secret1"));
        QCOMPARE(login.txtpassword->text(), QStringLiteral("Secret1"));
        // Seven typed characters show as seven stars.
        QCOMPARE(login.txtpassword->displayText(), QStringLiteral("*******"));
        QStyleOptionFrame option;
        option.initFrom(login.txtpassword);
        // The style itself must report '*' as its password character.
        QCOMPARE(
            login.txtpassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, login.txtpassword),
            int('*'));
        login.close();
    }

    void loadShowsDateAndRunningClock()
    {
        // A fixed clock makes the shown date and time predictable.
        Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 15, 30)));
        frmloging login;
        QVERIFY(login.Form_Load());
        QCOMPARE(login.labfont->text(), QStringLiteral("PARAS-N"));
        // The system's short date and long time formats; the tests run in the C locale.
        QCOMPARE(login.labdate->text(), QStringLiteral("10 Dec 2026"));
        QCOMPARE(login.labtime->text(), QStringLiteral("09:15:30"));
        QVERIFY(login.tim->isActive());
        // Moving the fixed clock one second on and calling the timer slot directly checks the
        // update without waiting for the timer.
        Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 15, 31)));
        login.tim_Timer();
        QCOMPARE(login.labtime->text(), QStringLiteral("09:15:31"));
    }

    void login_data()
    {
        // An empty message means the login succeeds; the two refusals use differently cased
        // titles, "message" for a wrong password and "Message" for an unknown name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("pressEnter");
        QTest::addColumn<QString>("message"); // empty: logged in
        QTest::addColumn<QString>("title");
        QTest::newRow("name and password, button") << "Chief"
                                                   << "Secret1" << false << ""
                                                   << "";
        QTest::newRow("Enter in the password box") << "Chief"
                                                   << "Secret1" << true << ""
                                                   << "";
        // Names match in any letter case, while passwords must match exactly.
        QTest::newRow("name in another letter case") << "chief"
                                                     << "Secret1" << false << ""
                                                     << "";
        QTest::newRow("password in another letter case") << "Chief"
                                                         << "secret1" << false << "Invalid Password"
                                                         << "message";
        QTest::newRow("wrong password by Enter") << "Chief"
                                                 << "nope" << true << "Invalid Password"
                                                 << "message";
        QTest::newRow("unknown name") << "Nobody"
                                      << "Secret1" << false << "Invalid User Name"
                                      << "Message";
        QTest::newRow("deleted account") << "Gone"
                                         << "Secret1" << false << "Invalid User Name"
                                         << "Message";
        QTest::newRow("password stored as typed, other case") << "Plain"
                                                              << "plain1" << false << "Invalid Password"
                                                              << "message";
        // The quotes are taken as part of the name, which no account has.
        QTest::newRow("quote in the name") << "x' OR '1'='1"
                                           << "x' OR '1'='1" << false << "Invalid User Name"
                                           << "Message";
    }
    void login()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, pressEnter);
        QFETCH(QString, message);
        QFETCH(QString, title);

        // Created on the heap with delete-on-close, because a successful login closes the screen
        // itself.
        auto *login = new frmloging;
        login->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(login->Form_Load());
        test::showScreen(login);
        QTest::keyClicks(login->txtusername, name);
        // Leaving the name box with Tab triggers the name lookup.
        QTest::keyClick(login->txtusername, Qt::Key_Tab);
        QTest::keyClicks(login->txtpassword, password);
        test::ModalAnswers answers;
        // OK is queued only when a message is expected, so a successful login must show no box at
        // all.
        if (!message.isEmpty())
            answers.press(QStringLiteral("OK"));
        if (pressEnter)
            QTest::keyClick(login->txtpassword, Qt::Key_Return);
        else
            QTest::mouseClick(login->ccmdlog, Qt::LeftButton);

        if (message.isEmpty()) {
            QCOMPARE(answers.answered(), 0);
            frmhome *home = frmhome::current();
            QVERIFY(home);
            QVERIFY(home->isVisible());
            QCOMPARE(home->labusername->text(), name); // as typed, not as stored
            // Every successful row logs in as Chief.
            QCOMPARE(home->labuser_srno->text(), m_chief);
            // The login screen hides after the home screen has opened, so this is retried.
            QTRY_VERIFY(!login->isVisible());
            home->close();
            return;
        }
        QCOMPARE(answers.answered(), 1);
        QCOMPARE(answers.text(), message);
        QCOMPARE(answers.title(), title);
        QVERIFY(!frmhome::current());
        QVERIFY(login->isVisible());
        // An unknown name clears the name box and keeps the password; a wrong password clears the
        // password and keeps the name.
        if (message == QLatin1String("Invalid User Name")) {
            QCOMPARE(login->txtusername->text(), QString());
            QCOMPARE(login->txtpassword->text(), password);
        } else {
            QCOMPARE(login->txtusername->text(), name);
            QCOMPARE(login->txtpassword->text(), QString());
        }
        login->close();
    }

    // A password another program wrote as typed still lets its account in, and is kept as a hash from
    // that login on.
    void plainPasswordIsHashedAtLogin()
    {
        auto *login = new frmloging;
        login->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(login->Form_Load());
        test::showScreen(login);
        QTest::keyClicks(login->txtusername, QStringLiteral("Plain"));
        QTest::keyClick(login->txtusername, Qt::Key_Tab);
        QTest::keyClicks(login->txtpassword, QStringLiteral("Plain1"));
        QTest::keyClick(login->txtpassword, Qt::Key_Return);
        frmhome *home = frmhome::current();
        QVERIFY(home);
        QCOMPARE(home->labusername->text(), QStringLiteral("Plain"));
        // After the login both password columns hold hashes that still match the typed password.
        for (const char *column : {"password1", "password2"}) {
            const QString stored = test::value(
                QStringLiteral("SELECT %1 FROM user_loging WHERE username = 'Plain'").arg(QLatin1String(column)));
            QVERIFY2(isPasswordHash(stored), qPrintable(stored));
            QVERIFY(passwordMatches(stored, QStringLiteral("Plain1")));
        }
        QTRY_VERIFY(!login->isVisible());
        home->close();
    }

    // From the login on, the register's audit trail names the clerk who logged in and this machine.
    void trailNamesTheClerkWhoLoggedIn()
    {
        auto *login = new frmloging;
        login->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(login->Form_Load());
        test::showScreen(login);
        QTest::keyClicks(login->txtusername, QStringLiteral("Chief"));
        QTest::keyClick(login->txtusername, Qt::Key_Tab);
        QTest::keyClicks(login->txtpassword, QStringLiteral("Secret1"));
        QTest::mouseClick(login->ccmdlog, Qt::LeftButton);
        frmhome *home = frmhome::current();
        QVERIFY(home);
        QTRY_VERIFY(!login->isVisible());

        const qlonglong mark = test::trailMark();
        // Uses the session the login opened, so the trail records the logged-in clerk.
        db().execute(QStringLiteral("UPDATE user_loging SET name = ? WHERE srno = ?"),
            {QStringLiteral("Chief Clerk"), m_chief.toInt()});
        const auto rows = test::trailSince(mark);
        QCOMPARE(
            test::briefs(rows), QStringList {QStringLiteral("user_loging ") + m_chief + QStringLiteral(" update")});
        QCOMPARE(rows[0].user, QStringLiteral("Chief"));
        QCOMPARE(rows[0].workstation, QSysInfo::machineHostName());
        QVERIFY(!rows[0].workstation.isEmpty());
        // Only the changed column is recorded, with its old and new values.
        QCOMPARE(rows[0].columns(), QStringList {QStringLiteral("name")});
        QCOMPARE(rows[0].before(QStringLiteral("name")), QStringLiteral("Chief"));
        QCOMPARE(rows[0].after(QStringLiteral("name")), QStringLiteral("Chief Clerk"));
        home->close();
    }

    void enterInNameBoxDoesNotLogIn()
    {
        frmloging login;
        QVERIFY(login.Form_Load());
        test::showScreen(&login);
        QTest::keyClicks(login.txtusername, QStringLiteral("Chief"));
        // Filled without moving focus, so the name box keeps focus for the keys below.
        login.txtpassword->setText(QStringLiteral("Secret1"));
        // Neither Return nor Escape in the name box may log in or close the screen.
        QTest::keyClick(login.txtusername, Qt::Key_Return);
        QTest::keyClick(login.txtusername, Qt::Key_Escape);
        QVERIFY(!frmhome::current());
        QVERIFY(login.isVisible());
        login.close();
    }

    void allUser()
    {
        auto *login = new frmloging;
        login->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(login->Form_Load());
        // Read after Form_Load, because before that the session is closed.
        const QString shared = test::value(QStringLiteral("SELECT srno FROM user_loging WHERE username = 'All User'"));
        test::showScreen(login);
        // Logs in as the shared account without a name or password.
        QTest::mouseClick(login->cmdnotlog, Qt::LeftButton);
        QVERIFY(frmhome::current());
        // The label shows "All user", although the account is stored as "All User".
        QCOMPARE(frmhome::current()->labusername->text(), QStringLiteral("All user"));
        QCOMPARE(frmhome::current()->labuser_srno->text(), shared);
        QTRY_VERIFY(!login->isVisible());
        frmhome::current()->close();
    }

    void allUserMissingKeepsLoginOpen()
    {
        frmloging login;
        QVERIFY(login.Form_Load());
        // Deleted after Form_Load, so the screen has already loaded when the account disappears.
        test::exec(QStringLiteral("DELETE FROM user_loging WHERE username = 'All User'"));
        test::showScreen(&login);
        test::ModalAnswers answers;
        answers.press(QStringLiteral("OK"));
        QTest::mouseClick(login.cmdnotlog, Qt::LeftButton);
        QCOMPARE(answers.answered(), 1);
        QVERIFY(answers.text().contains(QLatin1String("All User")));
        // The message names the missing account and includes a source part.
        QVERIFY(answers.text().contains(QLatin1String(" Source : ")));
        QVERIFY(!frmhome::current());
        QVERIFY(login.isVisible());
        login.close();
    }

    void changePasswordFollowsTheNameLeft()
    {
        frmloging login;
        QVERIFY(login.Form_Load());
        test::showScreen(&login);
        // The button stays disabled until a known name is looked up on leaving the box.
        QVERIFY(!login.cmdchange_password->isEnabled());
        QTest::keyClicks(login.txtusername, QStringLiteral("Chief"));
        QVERIFY(!login.cmdchange_password->isEnabled()); // only leaving the box looks the name up
        QTest::keyClick(login.txtusername, Qt::Key_Tab);
        QVERIFY(login.cmdchange_password->isEnabled());
        // Going back, clearing the box and leaving it with an unknown name disables the button
        // again.
        login.txtusername->setFocus();
        login.txtusername->clear();
        QTest::keyClicks(login.txtusername, QStringLiteral("Nobody"));
        QTest::keyClick(login.txtusername, Qt::Key_Tab);
        QVERIFY(!login.cmdchange_password->isEnabled());
        login.close();
    }

    void controlsCanBeAddressedByName()
    {
        // As the clerk's screen reader meets it: shown.
        frmloging login;
        // Only shown, without Form_Load, so the check covers the controls as built.
        test::showScreen(&login);
        // unaddressable lists the controls a screen reader cannot name; it must be empty.
        QCOMPARE(test::unaddressable(&login), QStringList());
        // Each label is tied to its box.
        QCOMPARE(login.Label2->buddy(), login.txtusername);
        QCOMPARE(login.Label4->buddy(), login.txtpassword);
        login.close();
    }

    void exitEndsTheApplication()
    {
        frmloging login;
        QVERIFY(login.Form_Load());
        test::showScreen(&login);
        QTest::mouseClick(login.cmdend, Qt::LeftButton);
        // Exit asks exactly once for the application to end.
        QCOMPARE(m_ended, 1);
        login.close();
    }
};

QTEST_MAIN(tst_login)
#include "tst_login.moc"
