/*
 * Builds the login screen and does its checks and account lookups on the open session. Form_Load
 * has to run before the clerk types. It connects, brings the register up to this version and
 * checks it, then checks the font the form really got, and only then starts the clock; any failure
 * tells the clerk and returns false. When the name field loses focus, Change Password is enabled
 * only for a name in user_loging. Login and All User both end in enterMainMenu, which sets the
 * audit identity, opens the home screen with the user's name and srno, stops the clock and accepts
 * the dialog.
 */
#include "shell/frmloging.h"

#include "base/clock.h"
#include "base/dbsession.h"
#include "base/passwords.h"
#include "base/registercheck.h"
#include "shell/frmhome.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/events.h"
#include "ui/failure.h"
#include "ui/handback.h"
#include "ui/kit.h"
#include "ui/legacyfont.h"
#include "ui/messagebox.h"
#include "ui/screen.h"
#include "ui/screenregistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTextStream>
#include <QTimer>

namespace parcelon {
namespace {

// Every message on this screen goes through here, with the login screen as the box's parent.
void tell(QWidget *parent, const QString &title, const QString &text) { messageBox(parent, title, text); }
} // namespace

frmloging::frmloging(QWidget *parent)
    // No exit button for Escape: it would close the screen and with it the application; only Exit does that.
    : ScreenBase(parent, "frmloging", nullptr)
{
    setWindowTitle(QStringLiteral("."));
    // The form itself is drawn in PARAS-N: the font check asks which font the form really got.
    setFont(parasFont(12));
    setBackground(this, colours::login);
    setFixedSize(twips(5400), twips(3480));

    const QFont latin = latinFont(10);
    const QFont latinBold = latinFont(10, true);
    Label2 = control(this, new QLabel(QStringLiteral("User Name")), "Label2", 360, 420, 1320, 300);
    Label4 = control(this, new QLabel(QStringLiteral("Pass Word")), "Label4", 360, 900, 1320, 300);
    txtusername = control(this, new QLineEdit, "txtusername", 1800, 360, 3120, 375);
    txtpassword = control(this, new QLineEdit, "txtpassword", 1800, 840, 3120, 375);
    txtpassword->setEchoMode(QLineEdit::Password);
    // The style's own mask is "●"; the login masks with "*" (42).
    txtpassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    ccmdlog = control(this, new QPushButton(QStringLiteral("Login")), "ccmdlog", 360, 1500, 1455, 435);
    cmdnotlog = control(this, new QPushButton(QStringLiteral("All User")), "cmdnotlog", 1935, 1500, 1455, 435);
    cmdend = control(this, new QPushButton(QStringLiteral("Exit")), "cmdend", 3510, 1500, 1410, 435);
    cmdchange_password = control(
        this, new QPushButton(QStringLiteral("Change Password")), "cmdchange_password", 1935, 2040, 2985, 375);
    cmdchange_password->setEnabled(false);
    // A hidden field holding the family name of the font the form really got; Form_Load fills it
    // and compares it with kParasFamily.
    labfont = control(this, new QLineEdit, "labfont", 0, 0, 100, 100);
    labfont->hide();
    Label1 = control(this, new QLabel(QStringLiteral("Date")), "Label1", 360, 2700, 600, 300);
    labdate = control(this, new QLabel, "labdate", 960, 2700, 1560, 300);
    Label3 = control(this, new QLabel(QStringLiteral("Time")), "Label3", 2640, 2700, 600, 300);
    labtime = control(this, new QLabel, "labtime", 3240, 2700, 1680, 300);
    // Only the children are switched to the Latin font; the form keeps PARAS-N, so the font check
    // measures the form's own font and not theirs.
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(Label4),
             static_cast<QWidget *>(txtusername), static_cast<QWidget *>(txtpassword), static_cast<QWidget *>(Label1),
             static_cast<QWidget *>(Label3), static_cast<QWidget *>(labdate), static_cast<QWidget *>(labtime)})
        w->setFont(latin);
    // With auto-default off, a focused button does not become the dialog's default, so Enter does
    // only what is wired for it, such as Enter in the password field pressing Login.
    for (QPushButton *b : {ccmdlog, cmdnotlog, cmdend, cmdchange_password}) {
        b->setFont(latinBold);
        b->setAutoDefault(false);
    }
    // Tab runs from name to password, then through the buttons left to right, ending on Change
    // Password.
    setTabOrder(txtusername, txtpassword);
    setTabOrder(txtpassword, ccmdlog);
    setTabOrder(ccmdlog, cmdnotlog);
    setTabOrder(cmdnotlog, cmdend);
    setTabOrder(cmdend, cmdchange_password);

    // Ticks once a second to refresh the time label; it starts only after Form_Load has passed its
    // checks and is stopped in enterMainMenu.
    tim = new QTimer(this);
    tim->setObjectName(QStringLiteral("tim"));
    tim->setInterval(1000);
    connect(tim, &QTimer::timeout, this, &frmloging::tim_Timer);

    Events::of(txtusername).lostFocus([this] { txtusername_LostFocus(); });
    Events::of(txtpassword).enter([this] { ccmdlog_Click(); });
    connect(ccmdlog, &QPushButton::clicked, this, &frmloging::ccmdlog_Click);
    connect(cmdnotlog, &QPushButton::clicked, this, &frmloging::cmdnotlog_Click);
    connect(cmdend, &QPushButton::clicked, this, &frmloging::cmdend_Click);
    connect(cmdchange_password, &QPushButton::clicked, this, &frmloging::cmdchange_password_Click);
    captions({{"Label2", "txtusername"}, {"Label4", "txtpassword"}});
}

bool frmloging::Form_Load()
{
    // Whoever started Parcelon from a terminal reads there what to do; the clerk reads the box.
    if (!db().connect_db()) {
        QTextStream(stderr) << "parcelon: " << connectionAdvice() << Qt::endl;
        tell(this, applicationTitle(), QStringLiteral("odbc NotConneted"));
        return false;
    }
    QString notARegister;
    try {
        upgradeRegister();
        notARegister = registerProblem();
    } catch (const DbError &error) {
        notARegister = QStringLiteral("The register behind the data source land (the %1) could not be brought up "
                                      "to this Parcelon's version: %2")
                           .arg(describeDatabase(), error.description);
    }
    if (!notARegister.isEmpty()) {
        QTextStream(stderr) << "parcelon: " << notARegister << Qt::endl;
        // The session is closed before the clerk is told, so the application ends without a
        // session left open.
        db().close();
        tell(this, applicationTitle(), notARegister);
        return false;
    }
    labfont->setText(actualFamily(font()));
    // Compared without regard to case; any other family, including a substitute font the system
    // chose, stops the run.
    if (labfont->text().compare(kParasFamily, Qt::CaseInsensitive) != 0) {
        tell(this, QStringLiteral("error"), QStringLiteral("Install font (PARAS - N)"));
        return false;
    }
    // The date is set once; after this only the time is refreshed, by tim_Timer.
    labdate->setText(Clock::shortDate());
    labtime->setText(Clock::longTime());
    tim->start();
    return true;
}

void frmloging::tim_Timer() { labtime->setText(Clock::longTime()); }

void frmloging::txtusername_LostFocus()
{
    guarded(this, [this] {
        // A name counts as known when any row has it, whatever its chack value, so a deleted
        // account's name also enables Change Password.
        const bool known
            = db().first(QStringLiteral("SELECT srno FROM user_loging WHERE username = ?"), {txtusername->text()})
                  .has_value();
        cmdchange_password->setEnabled(known);
    });
}

void frmloging::ccmdlog_Click()
{
    guarded(this, [this] {
        // The name is bound as a parameter; when it has no row, optional is empty and the clerk is
        // told the name is invalid.
        std::optional<Query> account = db().first(
            QStringLiteral("SELECT srno, password1, chack FROM user_loging WHERE username = ?"), {txtusername->text()});
        // A deleted account ("0") is kept for its history but is no account to log in with.
        if (!account || account->value(QStringLiteral("chack")) == QLatin1String("0")) {
            tell(this, QStringLiteral("Message"), QStringLiteral("Invalid User Name"));
            // A wrong name clears only the name; a wrong password at 273 clears only the password,
            // so the name stays for a retry.
            txtusername->clear();
            return;
        }
        // A NULL stored password never matches, whatever is typed.
        if (account->isNull(QStringLiteral("password1"))
            || !passwordMatches(account->value(QStringLiteral("password1")), txtpassword->text())) {
            tell(this, QStringLiteral("message"), QStringLiteral("Invalid Password"));
            txtpassword->clear();
            return;
        }
        // A password another program wrote as typed is kept as a hash from this login on.
        if (!isPasswordHash(account->value(QStringLiteral("password1")))) {
            db().setAuditIdentity(txtusername->text(), QSysInfo::machineHostName()); // the password is proven
            // The re-hash runs in a transaction for this account's srno, after the identity is
            // set, so the audit trail records the clerk who proved the password.
            db().transaction([&] { hashPlainPasswords(account->value(QStringLiteral("srno")).toLongLong()); });
        }
        enterMainMenu(txtusername->text(), account->value(QStringLiteral("srno")));
    });
}

void frmloging::cmdnotlog_Click()
{
    guarded(this, [this] {
        const std::optional<Query> account
            = db().first(QStringLiteral("SELECT srno FROM user_loging WHERE username = 'All User'"));
        // The shared account is looked up by its exact name; without that row the click raises
        // DbError instead of logging in.
        if (!account)
            throw DbError(QStringLiteral("The shared account \"All User\" is not registered."), applicationTitle());
        // The name shown on the home screen and audited is "All user", spelled differently from
        // the account name looked up.
        enterMainMenu(QStringLiteral("All user"), account->value(QStringLiteral("srno")));
    });
}

void frmloging::cmdchange_password_Click()
{
    guarded(this, [this] {
        // The password screen writes nothing until the old password is proven: its change is this clerk's.
        db().setAuditIdentity(txtusername->text(), QSysInfo::machineHostName());
        Screens::open(ScreenId::frmlog, this, [this](QDialog *screen) {
            // The setup callback passes the typed name to the password screen and locks its name
            // field, so the change can only be for that name.
            HandBack(screen).set("txtusername", txtusername->text());
            screen->findChild<QLineEdit *>(QStringLiteral("txtusername"))->setEnabled(false);
        });
        // The identity is cleared once Screens::open returns, so nothing written later from the
        // login screen is traced to this clerk before a login.
        db().setAuditIdentity(QString(), QString());
    });
}

void frmloging::cmdend_Click() { endApplication(); }

void frmloging::enterMainMenu(const QString &userName, const QString &userSrno)
{
    // Every change from here on is traced in the register's audit trail as this clerk's, from this machine.
    db().setAuditIdentity(userName, QSysInfo::machineHostName());
    // The home screen is filled and shown before the login dialog is accepted, so the application
    // is never without an open screen.
    frmhome *home = frmhome::open();
    home->labusername->setText(userName);
    home->labuser_srno->setText(userSrno);
    home->show();
    tim->stop();
    accept();
}

} // namespace parcelon
