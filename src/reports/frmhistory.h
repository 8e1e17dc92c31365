#pragma once
// The history of a record: every change the register's audit trail holds for one row (a land, an owner),
// newest first, a line per changed column with its value before and after, in Unicode Sinhala where the
// column holds legacy text. Opened from a list's menu (ListView::addRecordHistory), which names the table
// in `labtable` and the row's srno in `labkey` and presses the hidden `cmdload`; "Print" prints the lines
// through the report engine.

#include "ui/screenbase.h"

class QLabel;
class QPushButton;

namespace parcelon {

class ListView;

class frmhistory final : public ScreenBase
{
    Q_OBJECT
public:
    explicit frmhistory(QWidget *opener = nullptr);

    // A line's columns.
    enum Line { When, User, Workstation, Action, Column, Before, After, kLineColumns };

    void cmdload_Click();
    void cmdprint_Click();
    void cmdexit_Click();

    QLabel *labname;
    QLabel *labtable; // hidden: the record's table
    QLabel *labkey; // hidden: the record's srno
    QLabel *labrecord; // what the lines are about, and how many changes
    ListView *lvhistory;
    QPushButton *cmdprint;
    QPushButton *cmdexit;
    QPushButton *cmdload; // hidden

private:
    void build();
    QString recordName() const;
};

} // namespace parcelon
