// The land register's list written for a spreadsheet: every line of a list still filling, in the order
// shown, the shown columns only, read back with a real reader (openpyxl for .xlsx, Python's csv module)
// and compared with the list cell by cell: Sinhala as Unicode, extents as numbers, identity and
// household numbers as text.

#include "base/legacyconvert.h"
#include "registry/frmland.h"
#include "support/fixture.h"
#include "support/modal.h"
#include "support/records.h"
#include "support/screentest.h"
#include "ui/listview.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace parcelon;

namespace {
// Enough lands that the list is still filling when the screen first shows. The export therefore
// has to take in lines that have not arrived yet. The setup spreads them over 20 owners.
constexpr int kLands = 1000;

// The file's rows as the reader gives them: strings, numbers, and null for an empty cell.
const char kReader[] = R"(import csv, json, sys
path = sys.argv[1]
if path.endswith('.xlsx'):
    import openpyxl
    sheet = openpyxl.load_workbook(path, read_only=True).worksheets[0]
    rows = [list(row) for row in sheet.iter_rows(values_only=True)]
else:
    with open(path, encoding='utf-8-sig', newline='') as f:
        rows = list(csv.reader(f))
print(json.dumps(rows, ensure_ascii=False))
)";

// Runs kReader under Python with the file path as its argument and parses what it prints. Returns
// an empty array if the reader fails or runs past 60 seconds, so the row-count comparison fails
// instead of hanging.
QJsonArray readBack(const QString &path)
{
    // Debian's own Python, which the packaged reader (python3-openpyxl) belongs to.
    const QString debianPython = QStringLiteral("/usr/bin/python3");
    QProcess python;
    // Uses /usr/bin/python3 when that file exists, otherwise whatever python3 the search path
    // finds.
    python.start(QFile::exists(debianPython) ? debianPython : QStringLiteral("python3"),
        {QStringLiteral("-c"), QString::fromLatin1(kReader), path});
    // waitForFinished is false on a timeout or a failed start. A reader error such as a missing
    // openpyxl gives a non-zero exit code, and its traceback goes out as a warning.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    // Output that is not JSON gives a null document, whose array() is empty.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}
} // namespace

class tst_land_export : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;
    // Owned here so cleanup can destroy the screen before m_base tears down what the screen still
    // uses.
    std::unique_ptr<frmland> m_screen;

private slots:
    // If the legacy Sinhala font does not load, the whole run stops here.
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    void init()
    {
        m_base.init();
        m_base.home(test::addUser(QStringLiteral("Nimal"), QStringLiteral("p"), {QStringLiteral("4 - ish¨ wjir")}));
        // Owners with old and new card numbers; lands with Sinhala natures and permits and decimal extents.
        QStringList owners;
        QStringList ids;
        for (int i = 0; i < 20; ++i) {
            // Odd i gives an old ten-character number, e.g. i=1 gives "851234501v". Even i gives a
            // twelve-digit new one, e.g. i=0 gives "198512304500", which a careless writer would
            // store as a number.
            ids << (i % 2 ? QStringLiteral("85%1v").arg(1234500 + i) : QStringLiteral("1985%1").arg(12304500 + i));
            owners << test::addOwner({.id = ids.last(), .house_no = QStringLiteral("H-%1").arg(i)});
        }
        for (int i = 0; i < kLands; ++i) {
            // Land i belongs to owner i % 20. Every fourth land (i % 4 == 0) has no permit, so
            // empty cells get tested. The extent is 0.125 × (i % 40) at three decimals, e.g. i=13
            // gives "1.625", ranging from 0.000 to 4.875.
            test::addLand({.id = ids[i % 20],
                .labn_owner_srno = owners[i % 20],
                .balapa_no = QString::number(i + 1),
                .loan_sbawaya = i % 3 ? QStringLiteral("1- fkdoks") : QStringLiteral("2- uv"),
                .aythiye_sbawaya = QStringLiteral("iajhx wh;sh"),
                .pewarima = i % 4 ? QStringLiteral("il%sh") : QString(),
                .akkara_only = QString::number(0.125 * (i % 40), 'f', 3)});
        }
    }

    void cleanup()
    {
        // Screen first, then the shared base, the reverse of the order they were set up in.
        m_screen.reset();
        m_base.cleanup();
    }

    void exportsTheWholeListAsShown_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << QStringLiteral("lands.xlsx");
        QTest::newRow("csv") << QStringLiteral("lands.csv");
    }
    void exportsTheWholeListAsShown()
    {
        QFETCH(QString, file);
        m_screen = std::make_unique<frmland>();
        test::showScreen(m_screen.get());
        ListView *list = m_screen->lvland;
        // Checked before exporting, so the export below must cover lines the list has not yet
        // shown.
        QVERIFY(m_screen->landListFilling()); // the rest of the list is still on its way

        QTemporaryDir folder;
        const QString path = folder.filePath(file);
        // An empty string is what exportTo returns when it succeeds.
        QCOMPARE(list->exportTo(path), QString());
        // By the time exportTo returns, the list holds every land.
        QCOMPARE(list->count(), kLands);
        const QJsonArray rows = readBack(path);
        // One header row plus one row per land.
        QCOMPARE(rows.size(), kLands + 1);

        // The columns the list shows, in their on-screen order. The reader must find exactly these
        // and no others.
        const int shown[] = {frmland::Household, frmland::Identity, frmland::Permit, frmland::Nature, frmland::Extent,
            frmland::PermitState};
        const bool xlsx = file.endsWith(QLatin1String(".xlsx"));
        const QJsonArray header = rows[0].toArray();
        QCOMPARE(header.size(), int(std::size(shown)));
        for (int c = 0; c < header.size(); ++c) {
            const QString caption = list->table()->headerData(shown[c], Qt::Horizontal, Qt::DisplayRole).toString();
            // Captions are in the legacy font encoding on screen but must reach the file as
            // Unicode.
            QCOMPARE(header[c].toString(), legacyToUnicode(caption).unicode);
        }
        for (int row = 0; row < kLands; ++row) {
            const QStringList line = list->line(row);
            const QJsonArray cells = rows[row + 1].toArray();
            QCOMPARE(cells.size(), int(std::size(shown)));
            for (int c = 0; c < cells.size(); ++c) {
                const QString text = line.value(shown[c]);
                const QJsonValue cell = cells[c];
                const QString where = QStringLiteral("line %1, column %2").arg(row).arg(c);
                switch (shown[c]) {
                case frmland::Household:
                case frmland::Identity:
                    // Must come back as a string: a leading-digit number like this must never
                    // become a spreadsheet number.
                    QVERIFY2(cell.isString(), qPrintable(where)); // "198512304500" stays text
                    QCOMPARE(cell.toString(), text);
                    break;
                case frmland::Extent:
                    // The list shows the decimal point as an apostrophe, e.g. "1'625". In .xlsx
                    // that becomes the number 1.625; in .csv it becomes the text "1.625".
                    if (xlsx) {
                        QVERIFY2(cell.isDouble(), qPrintable(where));
                        QCOMPARE(
                            cell.toDouble(), QString(text).replace(QLatin1Char('\''), QLatin1Char('.')).toDouble());
                    } else {
                        QCOMPARE(cell.toString(), QString(text).replace(QLatin1Char('\''), QLatin1Char('.')));
                    }
                    break;
                default:
                    // openpyxl reads an empty .xlsx cell as null, while csv gives an empty string.
                    // Every other cell must match the list's text converted to Unicode.
                    if (xlsx && text.isEmpty())
                        QVERIFY2(cell.isNull(), qPrintable(where));
                    else
                        QCOMPARE(cell.toString(), legacyToUnicode(text).unicode);
                }
            }
        }
        // Sinhala is written as Sinhala letters: the nature of the first land.
        const QString nature = rows[1].toArray()[3].toString();
        // Column 3 is Nature. Every character must lie in the Sinhala block U+0D80–U+0DFF, so
        // leftover legacy Latin letters, digits or spaces would fail.
        QVERIFY(!nature.isEmpty());
        for (const QChar c : nature)
            QVERIFY2(c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF, qPrintable(nature));
    }

    // As the clerk does it: the list's menu, Export..., a file name in the dialog.
    void theListMenuExportsWhereTheClerkSays()
    {
        m_screen = std::make_unique<frmland>();
        test::showScreen(m_screen.get());
        ListView *list = m_screen->lvland;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chosen.csv"));
        test::ModalAnswers answers;
        // The dialog must be a QFileDialog with a child line edit named fileNameEdit. The path is
        // typed there and confirmed with Return.
        answers.with([&path](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        bool exported = false;
        // Queued before the menu opens, so it runs inside the popup's own event loop. If no popup
        // is up by then, exported stays false and the test fails.
        QTimer::singleShot(0, [&exported] {
            QWidget *menu = QApplication::activePopupWidget();
            if (!menu)
                return;
            if (auto *action = menu->findChild<QAction *>(QStringLiteral("export"))) {
                action->trigger();
                exported = true;
            }
            menu->close();
        });
        const QPoint at = list->viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        // sendEvent is synchronous: it returns only after the menu has closed and any export it
        // started has finished.
        QCoreApplication::sendEvent(list->viewport(), &event);
        QVERIFY(exported);
        // Exactly one dialog, the file dialog, came up.
        QCOMPARE(answers.answered(), 1);
        // The chosen file holds a header plus every land.
        QCOMPARE(readBack(path).size(), kLands + 1);
    }
};

QTEST_MAIN(tst_land_export)
#include "tst_land_export.moc"
