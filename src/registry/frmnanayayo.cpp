/*
 * Adds one relationship kind to table nadayo and hands control back to the opener. The constructor
 * builds the fixed-size form, then Form_Load shows the record number for nadayo. cmdadd inserts
 * the typed name, presses the opener's cmdnanayo and disables itself. Command2 and the window's
 * own close both press the opener's cmdcha, and m_left keeps that press to one per closing.
 */
#include "registry/frmnanayayo.h"

#include "base/dbsession.h"
#include "ui/failure.h"
#include "ui/handback.h"
#include "ui/kit.h"
#include "ui/legacyfont.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace parcelon {
namespace {
// Form size in twips; build converts it to pixels through twips().
constexpr int kWidth = 6240;
constexpr int kHeight = 2760;
} // namespace

frmnanayayo::frmnanayayo(QWidget *opener)
    : ScreenBase(opener, "frmnanayayo", "Command2")
    , m_opener(opener)
{
    // build must run first, because Form_Load writes into labsrno, which build creates.
    build();
    Form_Load();
}

void frmnanayayo::build()
{
    setFont(parasFont(12));
    setFixedSize(twips(kWidth), twips(kHeight));

    Label1 = titleBand(this, "Label1", QStringLiteral("{d;ska tla lsßu"), {0, 0, kWidth, 600});

    Label2 = captionLabel(this, "Label2", QStringLiteral(" wkq wxlh"), {240, 840, 2520, 375});
    labsrno = valueLabel(this, "labsrno", {2880, 840, 1200, 375});
    Label4 = captionLabel(this, "Label4", QStringLiteral(" {d;shka f.a ku"), {240, 1335, 2520, 375});
    txtnayayo = textBox(this, "txtnayayo", {2880, 1335, 3120, 375});

    cmdadd = button(this, "cmdadd", QStringLiteral("we;=,a lsrSu"), {2400, 2100, 1700, 420});
    Command2 = button(this, "Command2", QStringLiteral("msgjsu"), {4300, 2100, 1700, 420});

    setTabOrder(txtnayayo, cmdadd);
    setTabOrder(cmdadd, Command2);
    connect(cmdadd, &QPushButton::clicked, this, &frmnanayayo::cmdadd_Click);
    connect(Command2, &QPushButton::clicked, this, &frmnanayayo::Command2_Click);
    captions({{"Label2", "labsrno"}, {"Label4", "txtnayayo"}});
}

void frmnanayayo::Form_Load()
{
    center_form(this);
    // The number is read once, at opening; an add does not refresh it.
    guarded(this, [this] { labsrno->setText(db().recordNumber(QStringLiteral("nadayo"))); });
}

void frmnanayayo::cmdadd_Click()
{
    guarded(this, [this] {
        // The name is not checked: an empty one adds a kind without a name.
        db().execute(QStringLiteral("INSERT INTO nadayo (nathisambandaya) VALUES (?)"), {txtnayayo->text()});
        // The press comes after the insert, so the opener refills its list with the new row
        // already stored.
        HandBack(m_opener).press("cmdnanayo");
        // One kind per opening.
        cmdadd->setEnabled(false);
    });
}

void frmnanayayo::Command2_Click()
{
    guarded(this, [this] {
        // Set before close(), so the closeEvent that close() raises does not press cmdcha a second
        // time.
        m_left = true;
        HandBack(m_opener).press("cmdcha");
        close();
    });
}

void frmnanayayo::closeEvent(QCloseEvent *event)
{
    // Only a spontaneous close, such as the title-bar button, that has not already gone through
    // Command2 is routed through Command2_Click. Its close() then comes back here as a
    // non-spontaneous event and falls through to the base handler.
    if (event->spontaneous() && !m_left)
        Command2_Click();
    QDialog::closeEvent(event);
}

} // namespace parcelon
