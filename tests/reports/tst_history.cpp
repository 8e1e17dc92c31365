// The history of a record as a clerk opens it: Ctrl+H or the list's menu on a line of the land register,
// the land search or the owner register opens the record's trail, newest change first, a line per
// changed column with its clerk and workstation and its values before and after, legacy text in Unicode
// Sinhala; Print sets the same lines on paper.

#include "base/audittrail.h"
#include "base/dbsession.h"
#include "base/legacyconvert.h"
#include "lifecycle/frmland_search.h"
#include "registry/frmland.h"
#include "registry/frmlandoner.h"
#include "reports/frmhistory.h"
#include "reports/pdftext.h"
#include "support/clerk.h"
#include "support/fixture.h"
#include "support/modal.h"
#include "support/records.h"
#include "support/screentest.h"
#include "ui/listview.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace parcelon;

namespace {
const QString kClerk = QStringLiteral("Nimal");
const QString kDesk = QStringLiteral("desk-1");
const QString kNatureBefore = QStringLiteral("1- fkdoks");
const QString kNatureAfter = QStringLiteral("2- uv");

QString unicode(const QString &legacy) { return legacyToUnicode(legacy).unicode; }

// What the history screen showed when it came up: its lines and its record caption.
struct Shown
{
    QString record;
    std::vector<QStringList> lines;
};

// Answers the history screen: reads it and closes it with its exit button.
void readHistory(test::ModalAnswers &answers, Shown &shown)
{
    answers.with([&shown](QWidget *dialog) {
        auto *history = qobject_cast<frmhistory *>(dialog);
        QVERIFY2(history, qPrintable(dialog->objectName()));
        shown.record = history->labrecord->text();
        shown.lines = history->lvhistory->lines();
        QTest::mouseClick(history->cmdexit, Qt::LeftButton);
    });
}

// Picks an entry of a list's menu, as a right click and a click on the entry do.
bool pickFromMenu(ListView *list, const QString &entry)
{
    bool picked = false;
    QTimer::singleShot(0, [&picked, entry] {
        QWidget *menu = QApplication::activePopupWidget();
        if (!menu)
            return;
        auto *action = menu->findChild<QAction *>(entry);
        menu->close();
        if (action && action->isEnabled()) {
            action->trigger();
            picked = true;
        }
    });
    const QPoint at = list->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &event);
    return picked;
}

int rowOf(const ListView *list, int column, const QString &text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->text(row, column) == text)
            return row;
    return -1;
}
} // namespace

class tst_history : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;
    QString m_owner;
    QString m_land; // changed twice after it was registered
    QString m_other;

private slots:
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    void init()
    {
        m_base.init();
        m_base.home(test::addUser(kClerk, QStringLiteral("p"), {QStringLiteral("4 - ish¨ wjir")}), kClerk);
        db().setAuditIdentity(kClerk, kDesk);
        m_owner = test::addOwner({.id = QStringLiteral("123456789v"), .house_no = QStringLiteral("H-7")});
        m_land = test::addLand({.id = QStringLiteral("123456789v"),
            .guhasth = QStringLiteral("H-7"),
            .labn_owner_srno = m_owner,
            .balapa_no = QStringLiteral("101"),
            .loan_sbawaya = kNatureBefore,
            .akkara = QStringLiteral("1")});
        m_other = test::addLand(
            {.guhasth = QStringLiteral("H-7"), .labn_owner_srno = m_owner, .balapa_no = QStringLiteral("102")});
        db().execute(QStringLiteral("UPDATE land SET akkara = '2' WHERE srno = ?"), {m_land.toInt()});
        db().setAuditIdentity(QStringLiteral("Kamal"), QStringLiteral("desk-9"));
        db().execute(QStringLiteral("UPDATE land SET loan_sbawaya = ?, katti = '4' WHERE srno = ?"),
            {kNatureAfter, m_land.toInt()});
        db().setAuditIdentity(kClerk, kDesk);
    }

    void cleanup() { m_base.cleanup(); }

    // Ctrl+H on the land register's selected line.
    void theLandRegisterOpensTheSelectedLandsHistory()
    {
        auto screen = std::make_unique<frmland>();
        test::showScreen(screen.get());
        ListView *list = screen->lvland;
        const int row = rowOf(list, frmland::LandSrno, m_land);
        QVERIFY(row >= 0);
        test::clickRow(list, row);
        test::ModalAnswers answers;
        Shown shown;
        readHistory(answers, shown);
        QTest::keyClick(list, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(answers.answered(), 1);

        QCOMPARE(shown.record, QStringLiteral("Land %1: 3 change(s), newest first").arg(m_land));
        QVERIFY(shown.lines.size() > 4);
        // The newest change first, its columns in the table's order; the nature in Unicode Sinhala.
        const QStringList newest[] = {{QStringLiteral("Kamal"), QStringLiteral("desk-9"), QStringLiteral("changed"),
                                          QStringLiteral("Land kind"), unicode(kNatureBefore), unicode(kNatureAfter)},
            {QStringLiteral("Kamal"), QStringLiteral("desk-9"), QStringLiteral("changed"), QStringLiteral("Lot"),
                QString(), QStringLiteral("4")},
            {kClerk, kDesk, QStringLiteral("changed"), QStringLiteral("Acres or hectares"), QStringLiteral("1"),
                QStringLiteral("2")}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(shown.lines[size_t(i)].mid(frmhistory::User), newest[i]);
            QCOMPARE(shown.lines[size_t(i)].at(frmhistory::When).size(), 19); // yyyy-MM-dd hh:mm:ss
        }
        const QString after = unicode(kNatureAfter);
        QVERIFY(std::any_of(
            after.begin(), after.end(), [](QChar c) { return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF; }));
        // Then the registration, every column it wrote with something in it, with nothing before.
        for (size_t i = 3; i < shown.lines.size(); ++i) {
            QCOMPARE(shown.lines[i].at(frmhistory::Action), QStringLiteral("added"));
            QCOMPARE(shown.lines[i].at(frmhistory::Before), QString());
            QVERIFY(!shown.lines[i].at(frmhistory::After).isEmpty());
        }
        QVERIFY(std::any_of(shown.lines.begin() + 3, shown.lines.end(), [](const QStringList &line) {
            return line.at(frmhistory::Column) == QLatin1String("Permit number")
                && line.at(frmhistory::After) == QLatin1String("101");
        }));
    }

    // The land search's and the owner register's lists offer it in their menus; the owner register's
    // line offers its land and the land's holder.
    void otherListsOfferTheirRecordsHistory_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("record");
        QTest::newRow("land search") << QStringLiteral("frmland_search") << QStringLiteral("history")
                                     << QStringLiteral("Land");
        QTest::newRow("owner register, land")
            << QStringLiteral("frmlandoner") << QStringLiteral("history") << QStringLiteral("Land");
        QTest::newRow("owner register, owner")
            << QStringLiteral("frmlandoner") << QStringLiteral("history2") << QStringLiteral("Owner");
    }
    void otherListsOfferTheirRecordsHistory()
    {
        QFETCH(QString, screen);
        QFETCH(QString, entry);
        QFETCH(QString, record);
        std::unique_ptr<QDialog> dialog;
        ListView *list = nullptr;
        int keyColumn = 0;
        if (screen == QLatin1String("frmland_search")) {
            auto search = std::make_unique<frmland_search>(nullptr);
            list = search->lvland;
            keyColumn = 0; // the land's srno, shown
            dialog = std::move(search);
            test::showScreen(dialog.get());
        } else {
            auto owners = std::make_unique<frmlandoner>();
            list = owners->lvdetels;
            keyColumn = frmlandoner::kLandSrnoColumn;
            dialog = std::move(owners);
            test::showScreen(dialog.get());
            auto *id = dialog->findChild<QLineEdit *>(QStringLiteral("txtid"));
            test::typeInto(id, QStringLiteral("123456789v"));
            test::enter(id);
        }
        const int row = rowOf(list, keyColumn, m_land);
        QVERIFY2(row >= 0, qPrintable(test::listLines(list).join(QLatin1Char(';'))));
        test::clickRow(list, row);
        test::ModalAnswers answers;
        Shown shown;
        readHistory(answers, shown);
        QVERIFY(pickFromMenu(list, entry));
        QCOMPARE(answers.answered(), 1);
        const QString key = record == QLatin1String("Owner") ? m_owner : m_land;
        QVERIFY2(shown.record.startsWith(record + QLatin1Char(' ') + key + QLatin1Char(':')), qPrintable(shown.record));
        // Every changed column of every change, the empty ones of the registration left out.
        std::vector<AuditLine> trail
            = recordTrail(record == QLatin1String("Owner") ? QStringLiteral("landowner") : QStringLiteral("land"), key);
        std::erase_if(trail,
            [](const AuditLine &line) { return line.action == QLatin1String("insert") && line.after.isEmpty(); });
        QVERIFY(!trail.empty());
        QCOMPARE(shown.lines.size(), trail.size());
        dialog.reset();
    }

    // Without a selected line the menu's entry is off and Ctrl+H opens nothing.
    void nothingOpensWithoutALine()
    {
        auto screen = std::make_unique<frmland>();
        test::showScreen(screen.get());
        screen->lvland->clearSelection();
        screen->lvland->setCurrentIndex({});
        QVERIFY(!pickFromMenu(screen->lvland, QStringLiteral("history")));
        QVERIFY(!screen->lvland->showHistory());
    }

    // Print: the lines on paper, Sinhala as Sinhala, with the record named in the title.
    void printsTheHistory()
    {
        frmhistory screen;
        screen.labtable->setText(QStringLiteral("land"));
        screen.labkey->setText(m_land);
        screen.cmdload->click();
        test::showScreen(&screen);
        QVERIFY(screen.cmdprint->isEnabled());
        if (const QString folder = qEnvironmentVariable("PARCELON_SCREENSHOTS"); !folder.isEmpty())
            screen.grab().save(folder + QStringLiteral("/frmhistory.png"));
        test::CapturedReports captured;
        QTest::mouseClick(screen.cmdprint, Qt::LeftButton);
        QCOMPARE(captured.reports.size(), size_t(1));
        const test::CapturedReports::Report &report = captured.reports.front();
        QCOMPARE(report.data.rows.size(), size_t(screen.lvhistory->count()));
        if (const QString folder = qEnvironmentVariable("PARCELON_SCREENSHOTS"); !folder.isEmpty()) {
            QFile pdf(folder + QStringLiteral("/history.pdf"));
            QVERIFY(pdf.open(QIODevice::WriteOnly) && pdf.write(report.pdf) == report.pdf.size());
        }
        QString error;
        const QString text = test::pdfText(report.pdf, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        QVERIFY2(text.contains(QStringLiteral("History of a record: Land %1").arg(m_land)), qPrintable(text));
        QVERIFY2(test::hasLine(text,
                     {QStringLiteral("Kamal"), QStringLiteral("desk-9"), QStringLiteral("changed"),
                         QStringLiteral("Land kind"), unicode(kNatureBefore), unicode(kNatureAfter)}),
            qPrintable(text));
        screen.close();
    }

    // A record nobody changed since the trail began says so, and offers nothing to print.
    void aRecordWithoutTrail()
    {
        frmhistory screen;
        screen.labtable->setText(QStringLiteral("landowner"));
        screen.labkey->setText(QStringLiteral("987"));
        screen.cmdload->click();
        test::showScreen(&screen);
        QCOMPARE(screen.lvhistory->count(), 0);
        QCOMPARE(screen.labrecord->text(), QStringLiteral("Owner 987: no change is recorded"));
        QVERIFY(!screen.cmdprint->isEnabled());
        screen.close();
    }
};

QTEST_MAIN(tst_history)
#include "tst_history.moc"
