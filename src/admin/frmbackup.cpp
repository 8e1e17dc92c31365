/*
 * Builds the backup settings screen and moves its values between the widgets and the table
 * backup_settind. The constructor lays out and wires the controls in build, then Form_Load fills
 * them from the row with the highest srno and adds the fixed choices to the three editable lists
 * without losing the loaded text. Picking a folder in the folder list writes it, with a trailing
 * separator, into location 1 or location 2, depending on which option is checked. Saving inserts a
 * new row from what the screen shows, so earlier rows stay and the next load takes the one with
 * the highest srno.
 */
#include "admin/frmbackup.h"

#include "base/dbsession.h"
#include "base/serveradmin.h"
#include "ui/failure.h"
#include "ui/folderlist.h"
#include "ui/kit.h"
#include "ui/legacyfont.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace parcelon {
namespace {
// The two entries offered in the two on/off lists; Form_Load adds them after placing the saved
// text, so a stored value that matches neither still shows and is saved again as it is.
const QString kYes = QStringLiteral("1 - Tõ");
const QString kNo = QStringLiteral("2 - ke;");
// One format both parses the stored auto_time and writes it back, so a saved time reloads exactly;
// it also sets the time editor's display and the length of its text.
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// Places a radio button at a twips rectangle, in the same parasFont size the form itself uses.
QRadioButton *option(QWidget *parent, const char *name, const QString &caption, Twips at)
{
    auto *box = control(parent, new QRadioButton(caption), name, at.left, at.top, at.width, at.height);
    box->setFont(parasFont(11));
    return box;
}

// Editable drop-down whose typed text is capped at kTextColumnLength characters; callers read
// currentText, not the selected index.
QComboBox *typedList(QWidget *parent, const char *name, Twips at)
{
    QComboBox *list = dropDown(parent, name, at);
    list->setEditable(true); // whatever is shown is saved, typed or chosen
    list->lineEdit()->setMaxLength(kTextColumnLength);
    return list;
}
} // namespace

// Adds a '/' only when one is missing: "E:/copies" becomes "E:/copies/", while "E:/copies/" and an
// empty folder come back unchanged.
QString asLocation(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// build must run first, because Form_Load writes into the widgets that build creates.
FRMBACKUP::FRMBACKUP(QWidget *parent)
    : ScreenBase(parent, "FRMBACKUP", "Command2")
{
    build();
    Form_Load();
}

void FRMBACKUP::build()
{
    setWindowTitle(QStringLiteral("Backup"));
    setFont(parasFont(11));
    setFixedSize(twips(9840), twips(7680));

    // Where the copies go: the folder browser on the left, the two locations on the right.
    Frame1 = control(this, new QFrame, "Frame1", 120, 120, 9600, 4100);
    Frame1->setFrameShape(QFrame::Box);
    // The folder list owns its drive box, path field and browse button; dri, Dir and cmdbrowse are
    // only aliases to those controls.
    folders = new FolderList(Frame1, {120, 160, 3240, 330}, {120, 600, 2800, 330}, {2960, 600, 400, 330});
    dri = folders->dri;
    Dir = folders->Dir;
    cmdbrowse = folders->cmdbrowse;
    Label30 = captionLabel(Frame1, "Label30", QStringLiteral("Folder Name"), {120, 1100, 3240, 300});
    Label30->setFont(latinFont(9, true));
    txtnew_balder = textBox(Frame1, "txtnew_balder", {120, 1440, 3240, 330});
    txtnew_balder->setFont(latinFont(9));
    cmdnew_folder = button(Frame1, "cmdnew_folder", QStringLiteral("New Folder"), {120, 1880, 1800, 420});
    cmdnew_folder->setFont(latinFont(9, true));

    // Both options share the parent Frame1, so checking one unchecks the other; Dir_Change reads
    // optpath1 to choose which location label a picked folder fills.
    optpath1 = option(Frame1, "optpath1", QStringLiteral("o;a; .nvdj msgm;a jk ia:dkh 1"), {3600, 120, 5880, 360});
    optpath2 = option(Frame1, "optpath2", QStringLiteral("o;a; .nvdj msgm;a jk ia:dkh 2"), {3600, 520, 5880, 360});
    Label1 = captionLabel(Frame1, "Label1", QStringLiteral(" o;a; .nvdj msgm;a jk ia:dkh 1"), {3600, 940, 5880, 360});
    labpath = valueLabel(Frame1, "labpath", {3600, 1300, 5880, 330}, colours::normal);
    Label2 = captionLabel(Frame1, "Label2", QStringLiteral(" o;a; .nvdj msgm;a jk ia:dkh 2"), {3600, 1720, 5880, 360});
    labbackup_copy = valueLabel(Frame1, "labbackup_copy", {3600, 2100, 5880, 330}, colours::normal);
    Label7 = captionLabel(Frame1, "Label7", QStringLiteral(" o;a; .nvdfú msysá ia:dkh"), {3600, 2480, 5880, 360});
    txtdatabase = textBox(Frame1, "txtdatabase", {3600, 2860, 5880, 330});
    txtdatabase->setFont(latinFont(9));
    for (QLabel *path : {labpath, labbackup_copy})
        path->setFont(latinFont(9));

    // The automatic backup.
    fra2 = control(this, new QGroupBox(QStringLiteral("o;a; .nvdj msgm;a iajhxls%j")), "fra2", 120, 4340, 9600, 2440);
    Label6 = captionLabel(fra2, "Label6", QStringLiteral("iajhxl%sh o;a; msgm;a wjYh o"), {240, 440, 5400, 330});
    cmbbackp_awashada = typedList(fra2, "cmbbackp_awashada", {5760, 420, 3600, 360});
    Label3 = captionLabel(fra2, "Label3", QStringLiteral(" msgm; ,nd  .;a hq;= fjs,dj"), {240, 880, 5400, 330});
    dtbackp_time = control(fra2, new QTimeEdit, "dtbackp_time", 5760, 860, 3600, 360);
    dtbackp_time->setDisplayFormat(kTimeFormat);
    // The editor's inner line edit takes at most kTimeFormat's length, eight characters, so
    // "hh:mm:ss" fits exactly.
    dtbackp_time->findChild<QLineEdit *>()->setMaxLength(kTimeFormat.size());
    dtbackp_time->setFont(latinFont(9));
    Label4 = captionLabel(fra2, "Label4", QStringLiteral(" msgm;a 2 ,nd .kafka o"), {240, 1320, 5400, 330});
    cmbbackp_2 = typedList(fra2, "cmbbackp_2", {5760, 1300, 3600, 360});
    Label5 = captionLabel(fra2, "Label5", QStringLiteral(" wvqu msgm;a ;snsh hq;= m%udKh"), {240, 1760, 5400, 330});
    cmbbackp_pamanaya = typedList(fra2, "cmbbackp_pamanaya", {5760, 1740, 3600, 360});

    cmdsave = button(this, "cmdsave", QStringLiteral("we;=,a lsrsu"), {5640, 6960, 1920, 480});
    Command2 = button(this, "Command2", QStringLiteral("msgjsu"), {7800, 6960, 1920, 480});
    labserver = hiddenLabel(this, "labserver");
    labserver->setFont(latinFont(9));

    // Each dirChanged signal from the folder list goes to Dir_Change, which fills one of the two
    // location labels.
    connect(folders, &FolderList::dirChanged, this, &FRMBACKUP::Dir_Change);
    connect(cmdnew_folder, &QPushButton::clicked, this, &FRMBACKUP::cmdnew_folder_Click);
    connect(cmdsave, &QPushButton::clicked, this, &FRMBACKUP::cmdsave_Click);
    connect(Command2, &QPushButton::clicked, this, &FRMBACKUP::Command2_Click);
    // Editing the name removes the red mark that cmdnew_folder_Click puts on a rejected name.
    connect(txtnew_balder, &QLineEdit::textChanged, this, [this] { markNormal(txtnew_balder); });

    captions({{"Label30", "txtnew_balder"}, {"Label7", "txtdatabase"}, {"Label6", "cmbbackp_awashada"},
        {"Label3", "dtbackp_time"}, {"Label4", "cmbbackp_2"}, {"Label5", "cmbbackp_pamanaya"}});
}

void FRMBACKUP::Form_Load()
{
    center_form(this);
    for (QWidget *frame : std::initializer_list<QWidget *> {Frame1, fra2})
        setBackground(frame, background(this));
    guarded(this, [this] {
        labserver->setText(ServerAdmin(db()).name());
        std::optional<Query> row = db().first(QStringLiteral("SELECT * FROM backup_settind ORDER BY srno DESC"));
        if (row) {
            cmbbackp_awashada->setEditText(row->value(QStringLiteral("auto_aw")));
            // An auto_time that does not parse as hh:mm:ss leaves the editor's time unchanged
            // instead of clearing it.
            const QTime time = QTime::fromString(row->value(QStringLiteral("auto_time")), kTimeFormat);
            if (time.isValid())
                dtbackp_time->setTime(time);
            cmbbackp_2->setEditText(row->value(QStringLiteral("Auto_backku2")));
            cmbbackp_pamanaya->setEditText(row->value(QStringLiteral("Auto_backp_pamanaya")));
            txtdatabase->setText(row->value(QStringLiteral("database_path")));
            // A location 1 that no longer exists stays shown; the folder list stays where it was.
            optpath1->setChecked(true);
            folders->setPath(row->value(QStringLiteral("back1")));
            labpath->setText(row->value(QStringLiteral("back1")));
            labbackup_copy->setText(row->value(QStringLiteral("back2")));
        }
    });
    // Checked again outside the guarded block, so location 1 is the default target even when no
    // settings row was found.
    optpath1->setChecked(true);
    // The shown text is read before addItems and written back after it, because adding the first
    // item to an empty combo box makes that item current and would replace the loaded value.
    for (QComboBox *list : {cmbbackp_awashada, cmbbackp_2}) {
        const QString shown = list->currentText();
        list->addItems({kYes, kNo});
        list->setEditText(shown);
    }
    const QString keep = cmbbackp_pamanaya->currentText();
    // The list offers 1 to 100; because it is editable, it still accepts any other typed text up
    // to kTextColumnLength characters.
    for (int n = 1; n <= 100; ++n)
        cmbbackp_pamanaya->addItem(QString::number(n));
    cmbbackp_pamanaya->setEditText(keep);
}

// For example, "E:/copies" with optpath2 checked sets labbackup_copy to "E:/copies/"; with
// optpath1 checked it sets labpath instead.
void FRMBACKUP::Dir_Change(const QString &path)
{
    (optpath1->isChecked() ? labpath : labbackup_copy)->setText(asLocation(path));
}

void FRMBACKUP::cmdnew_folder_Click()
{
    // An empty name only marks the box red; no folder is made.
    if (txtnew_balder->text().isEmpty()) {
        markRed(txtnew_balder);
        return;
    }
    // A name that exists already, or that the file system refuses, turns the box red.
    const QString name = txtnew_balder->text();
    // Names containing '/' and the two dot entries are refused before mkdir, so a new folder can
    // only be made one level down, inside the folder the list shows.
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String("..")
        || !QDir(folders->path()).mkdir(name)) {
        markRed(txtnew_balder);
        return;
    }
    // Clearing the box fires textChanged, which removes any red mark left by an earlier rejected
    // attempt.
    txtnew_balder->clear();
}

// The values follow the column order in the INSERT: the locations as shown, with the separator
// Dir_Change added, and the time in kTimeFormat so that Form_Load can parse it back.
void FRMBACKUP::cmdsave_Click()
{
    guarded(this, [this] {
        db().execute(QStringLiteral("INSERT INTO backup_settind (back1, back2, auto_aw, auto_time, Auto_backku2, "
                                    "Auto_backp_pamanaya, database_path) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {labpath->text(), labbackup_copy->text(), cmbbackp_awashada->currentText(),
                dtbackp_time->time().toString(kTimeFormat), cmbbackp_2->currentText(), cmbbackp_pamanaya->currentText(),
                txtdatabase->text()});
        cmdsave->setEnabled(false); // one save per opening
    });
}

// Closes without saving anything that was not saved.
void FRMBACKUP::Command2_Click() { close(); }

} // namespace parcelon
