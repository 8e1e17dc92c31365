// The screen kit as the screens rely on it: the one key policy, the key filter of identity boxes, the
// identity and entry rules, the record table's writes and fill through the real register, the screen
// registry and hand-backs that fail loudly.

#include "base/identity.h"
#include "shell/screens.h"
#include "support/fixture.h"
#include "ui/handback.h"
#include "ui/kit.h"
#include "ui/record.h"
#include "ui/screenbase.h"
#include "ui/screenregistry.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace parcelon;

namespace {
// A small screen made the kit's way; `exit` names the button Escape presses.
class Sample final : public ScreenBase
{
    Q_OBJECT
public:
    // Passing nullptr as exit gives a screen whose Escape presses no button. The other tests use
    // the counters to see which handler ran.
    explicit Sample(const char *exit = "cmdexit", QWidget *parent = nullptr)
        : ScreenBase(parent, "sample", exit)
    {
        resize(400, 200);
        labname = captionLabel(this, "labname", QStringLiteral("Name"), {100, 100, 1000, 375});
        txtname = textBox(this, "txtname", {1200, 100, 2000, 375});
        txtid = textBox(this, "txtid", {100, 600, 2000, 375});
        identityBox(txtid);
        labsrno = valueLabel(this, "labsrno", {2400, 100, 800, 375});
        cmdok = button(this, "cmdok", QStringLiteral("OK"), {100, 1200, 1000, 400});
        cmdexit = button(this, "cmdexit", QStringLiteral("Exit"), {1200, 1200, 1000, 400});
        // The button is hidden and has no caption, but HandBack::press can still reach it by name.
        cmdselect = button(this, "cmdselect", QString());
        cmdselect->hide();
        connect(cmdok, &QPushButton::clicked, this, [this] { ++oks; });
        connect(cmdexit, &QPushButton::clicked, this, [this] {
            ++exits;
            close();
        });
        connect(cmdselect, &QPushButton::clicked, this, [this] { ++selects; });
        // The label is paired with the box, which makes the box the label's buddy once the
        // conventions are applied.
        captions({{"labname", "txtname"}});
    }
    // Q_INVOKABLE puts the method in the meta-object, where HandBack::call finds it by name.
    Q_INVOKABLE void land_lv() { ++lists; }

    QLabel *labname;
    QLineEdit *txtname;
    QLineEdit *txtid;
    QLabel *labsrno;
    QPushButton *cmdok;
    QPushButton *cmdexit;
    QPushButton *cmdselect;
    int oks = 0;
    int exits = 0;
    int selects = 0;
    int lists = 0;
};
} // namespace

class tst_kit : public QObject
{
    Q_OBJECT

private slots:
    void init() { test::openDatabase(); }
    void cleanup()
    {
        // Tests may remove or replace registry entries, so the real screens are registered again
        // before each test ends. Any window a test leaves open is named in the list and fails the
        // test.
        registerScreens();
        QCOMPARE(test::closeAllWindows(), QStringList());
        test::destroyDatabase();
    }

    void escapeDoesWhatTheExitButtonDoes()
    {
        Sample screen;
        test::showScreen(&screen);
        test::type(screen.txtname, QStringLiteral("typed"));
        // Escape is sent to the text box, not to a button, so the screen acts on it whichever
        // control has focus.
        QTest::keyClick(screen.txtname, Qt::Key_Escape);
        QCOMPARE(screen.exits, 1);
        QVERIFY(!screen.isVisible());
    }

    void escapeWithoutAnExitButtonKeepsTheScreen()
    {
        Sample screen(nullptr);
        test::showScreen(&screen);
        QTest::keyClick(screen.txtname, Qt::Key_Escape);
        // Escape on a button also leaves a screen with no exit button open.
        QTest::keyClick(screen.cmdok, Qt::Key_Escape);
        QVERIFY(screen.isVisible());
        QCOMPARE(screen.exits, 0);
    }

    void enterPressesOnlyTheFocusedButton()
    {
        Sample screen;
        test::showScreen(&screen);
        screen.txtname->setFocus();
        // With no default button, Return in a text box presses nothing.
        QTest::keyClick(screen.txtname, Qt::Key_Return);
        QCOMPARE(screen.oks, 0); // no button is the dialog's default
        screen.cmdok->setFocus();
        QTest::keyClick(screen.cmdok, Qt::Key_Return);
        QCOMPARE(screen.oks, 1);
        // A disabled button ignores Enter even while it has focus.
        screen.cmdok->setEnabled(false);
        QTest::keyClick(screen.cmdok, Qt::Key_Enter);
        QCOMPARE(screen.oks, 1);
    }

    // The base applies the conventions once the controls exist, when the screen first shows: the key
    // policy above, the controls' accessible names and the captions' boxes. A name the screen does not
    // have is reported, not ignored.
    void theBaseAppliesTheConventionsWhenTheScreenShows()
    {
        Sample screen;
        QVERIFY(!screen.conventionsApplied());
        test::showScreen(&screen);
        QVERIFY(screen.conventionsApplied());
        QCOMPARE(screen.labname->buddy(), screen.txtname);
        QCOMPARE(screen.accessibleDescription(), QStringLiteral("sample"));
        QCOMPARE(screen.cmdok->accessibleDescription(), QStringLiteral("cmdok"));
        QCOMPARE(test::unaddressable(&screen), QStringList());
        QCOMPARE(screen.unknownNames(), QStringList());

        // "cmdend" names no control on the screen. Calling applyConventions directly, without
        // showing, still records it as unknown.
        Sample misnamed("cmdend");
        misnamed.applyConventions();
        QCOMPARE(misnamed.unknownNames(), QStringList {QStringLiteral("cmdend")});
    }

    void identityBoxTakesDigitsVAndX()
    {
        Sample screen;
        test::showScreen(&screen);
        // Twelve characters at most: the new card's number.
        test::type(screen.txtid, QStringLiteral("12a-3 V4x5ñ6789v01"));
        // Trace: digits, lower-case x and v are kept, while a, '-', the space, V and ñ are
        // dropped. That gives 1,2,3,4,x,5,6,7,8,9,v,0, which is twelve characters, so the final 1
        // is refused.
        QCOMPARE(screen.txtid->text(), QStringLiteral("1234x56789v0"));
        QTest::keyClick(screen.txtid, Qt::Key_Backspace);
        QTest::keyClick(screen.txtid, Qt::Key_Left);
        QTest::keyClick(screen.txtid, Qt::Key_Delete);
        // Backspace removes "0", Left moves the cursor in front of "v", and Delete removes that
        // "v".
        QCOMPARE(screen.txtid->text(), QStringLiteral("1234x56789"));
    }

    void identityNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("nine digits and v") << QStringLiteral("123456789v") << true;
        QTest::newRow("nine digits and x") << QStringLiteral("123456789x") << true;
        QTest::newRow("upper-case letter handed in") << QStringLiteral("123456789V") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no letter") << QStringLiteral("1234567890") << false;
        QTest::newRow("eight digits") << QStringLiteral("12345678v") << false;
        QTest::newRow("letter inside") << QStringLiteral("1234v6789v") << false;
        QTest::newRow("other letter") << QStringLiteral("123456789a") << false;
        QTest::newRow("too long") << QStringLiteral("123456789vx") << false;
        // The new card's number: year, day of the year (women + 500), serial and check digit.
        QTest::newRow("new, a man's day") << QStringLiteral("199012304567") << true;
        QTest::newRow("new, day 366") << QStringLiteral("200036612345") << true;
        QTest::newRow("new, a woman's day") << QStringLiteral("198556712345") << true;
        QTest::newRow("new, day 866") << QStringLiteral("198586612345") << true;
        QTest::newRow("new, day 000") << QStringLiteral("199000012345") << false;
        QTest::newRow("new, day 367") << QStringLiteral("199036712345") << false;
        QTest::newRow("new, day 500") << QStringLiteral("199050012345") << false;
        QTest::newRow("new, day 867") << QStringLiteral("199086712345") << false;
        QTest::newRow("new, year 1890") << QStringLiteral("189012304567") << false;
        QTest::newRow("eleven digits") << QStringLiteral("19901230456") << false;
        QTest::newRow("thirteen digits") << QStringLiteral("1990123045678") << false;
        QTest::newRow("twelve with a letter") << QStringLiteral("19901230456v") << false;
        QTest::newRow("ten digits and v") << QStringLiteral("1990123045v") << false;
    }
    void identityNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(isIdentityNumber(text), valid);
    }

    // The spellings under which the register may hold one person: an old number and its new form, and
    // back; a new number of this century, or with a serial that no old card had, is only itself.
    void identitySpellingsOfBothForms_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("spellings");
        // The new form is "19" + the old year, the three day digits, "0" and the last four digits:
        // 85|123|4567 gives 1985|123|0|4567.
        QTest::newRow("old") << QStringLiteral("851234567v")
                             << QStringList {QStringLiteral("851234567v"), QStringLiteral("198512304567")};
        QTest::newRow("old, a woman's day") << QStringLiteral(
            "907654321x") << QStringList {QStringLiteral("907654321x"), QStringLiteral("199076504321")};
        // Going back, an old card may have been entered with either letter in either case, so all
        // four spellings are listed.
        QTest::newRow("new from an old card")
            << QStringLiteral("198512304567")
            << QStringList {QStringLiteral("198512304567"), QStringLiteral("851234567v"), QStringLiteral("851234567x"),
                   QStringLiteral("851234567V"), QStringLiteral("851234567X")};
        QTest::newRow("new, this century")
            << QStringLiteral("200112304567") << QStringList {QStringLiteral("200112304567")};
        QTest::newRow("new, serial without the 0")
            << QStringLiteral("198512314567") << QStringList {QStringLiteral("198512314567")};
        QTest::newRow("not a number") << QStringLiteral("12345") << QStringList {QStringLiteral("12345")};
    }
    void identitySpellingsOfBothForms()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, spellings);
        QCOMPARE(identitySpellings(id), spellings);
        // Lists show an old number's digits and a new number whole.
        QCOMPARE(identityInList(id), id.size() == 12 ? id : id.left(9));
    }

    void numberedEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("division") << QStringLiteral("12 - uykqjr") << QStringLiteral("12") << QStringLiteral("uykqjr");
        // Only the first " - " separates number from name, so the name keeps its own dashes.
        QTest::newRow("name with a dash")
            << QStringLiteral("100 - w - n") << QStringLiteral("100") << QStringLiteral("w - n");
        QTest::newRow("no number") << QStringLiteral("uykqjr") << QString() << QStringLiteral("uykqjr");
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void numberedEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QCOMPARE(entryNumber(entry), number);
        QCOMPARE(entryName(entry), name);
        // The round trip is checked only for numbered entries, because an entry without a number
        // has no numbered form to rebuild.
        if (!number.isEmpty())
            QCOMPARE(numberedEntry(number, name), entry);
    }

    void recordTableWritesAndFillsTheSameColumns()
    {
        QWidget form;
        QLineEdit *id = textBox(&form, "txtid");
        QLineEdit *name = textBox(&form, "txtlandname");
        QComboBox *division = dropDown(&form, "cmbgamiya");
        // An editable combo takes a current text that is not among its items.
        division->setEditable(true);
        const RecordColumns owner(
            QStringLiteral("landowner"), {{"id", id}, {"land_owner_name", name}, {"gamiya", division}});
        id->setText(QStringLiteral("123456789v"));
        name->setText(QStringLiteral("O'Brien \"mshd\""));
        division->setCurrentText(QStringLiteral("1 - uykqjr"));
        // The bound values are the controls' values in the column order given above, followed by
        // the extra value for chak. The quotes in the name are carried as data, not as SQL text.
        test::exec(owner.insertSql({QStringLiteral("chak")}), owner.values() + QVariantList {QStringLiteral("1")});
        const QString srno = test::value(QStringLiteral("SELECT MAX(srno) FROM landowner"));

        name->setText(QStringLiteral("mshd"));
        // The extra assignment is written into the statement. The bound values are the controls'
        // values and then srno, which is bound last.
        test::exec(owner.updateSql({QStringLiteral("chak = '0'")}), owner.values() + QVariantList {srno});
        QCOMPARE(test::value(QStringLiteral("SELECT land_owner_name FROM landowner WHERE srno = ?"), {srno.toInt()}),
            QStringLiteral("mshd"));
        QCOMPARE(test::value(QStringLiteral("SELECT chak FROM landowner WHERE srno = ?"), {srno.toInt()}),
            QStringLiteral("0"));

        // The controls are cleared so that the values checked below can only have come from
        // fill().
        for (QLineEdit *box : {id, name})
            box->clear();
        division->setCurrentText(QString());
        std::optional<Query> row = db().first(owner.selectSql() + QStringLiteral("WHERE srno = ?"), {srno.toInt()});
        QVERIFY(row);
        owner.fill(*row);
        QCOMPARE(id->text(), QStringLiteral("123456789v"));
        QCOMPARE(name->text(), QStringLiteral("mshd"));
        QCOMPARE(division->currentText(), QStringLiteral("1 - uykqjr"));
    }

    void everyScreenBoxTakesAtMostWhatItsColumnHolds()
    {
        registerScreens();
        QVERIFY(!Screens::registered().empty());
        for (ScreenId id : Screens::registered()) {
            std::unique_ptr<QDialog> screen = Screens::make(id, nullptr);
            QVERIFY(screen);
            const QList<QLineEdit *> boxes = screen->findChildren<QLineEdit *>();
            for (const QLineEdit *box : boxes) {
                // A box that took more characters than its column holds would let a clerk type
                // text the register cannot store.
                QVERIFY2(box->maxLength() <= kTextColumnLength,
                    qPrintable(screenName(id) + QStringLiteral(".") + box->objectName()));
            }
        }
    }

    void registryOpensPreparedScreensAndTestsReplaceEntries()
    {
        // A screen that is not registered opens nothing.
        Screens::remove(ScreenId::frmpawarim_wartha);
        // Once its entry is removed, open returns false and shows nothing.
        QVERIFY(!Screens::open(ScreenId::frmpawarim_wartha, nullptr));
        QString seenWhenShown;
        Screens::add(ScreenId::frmpawarim_wartha, [&](QWidget *opener) -> std::unique_ptr<QDialog> {
            auto screen = std::make_unique<Sample>("cmdexit", opener);
            // The zero-delay timer fires only once the screen's event loop runs. By then open has
            // already called the preparing function below, so reading "42" shows the preparation
            // happened before the screen ran. Closing the screen lets open return.
            QTimer::singleShot(0, screen.get(), [&, s = screen.get()] {
                seenWhenShown = s->labsrno->text();
                s->close();
            });
            return screen;
        });
        QVERIFY(Screens::open(ScreenId::frmpawarim_wartha, nullptr,
            [](QDialog *s) { static_cast<Sample *>(s)->labsrno->setText(QStringLiteral("42")); }));
        QCOMPARE(seenWhenShown, QStringLiteral("42"));
        // cleanup registers the real screens again.
        Screens::remove(ScreenId::frmpawarim_wartha);
        QVERIFY(!Screens::has(ScreenId::frmpawarim_wartha));
    }

    void handBackWritesControlsAndRunsTheHandler()
    {
        Sample opener;
        // Each step acts on the opener by name: set writes a control's text, press clicks a
        // button, even a hidden one, and call invokes a method.
        HandBack(&opener)
            .set("labsrno", QStringLiteral("7"))
            .set("txtid", QStringLiteral("123456789v"))
            .press("cmdselect")
            .call("land_lv");
        QCOMPARE(opener.labsrno->text(), QStringLiteral("7"));
        QCOMPARE(opener.txtid->text(), QStringLiteral("123456789v"));
        QCOMPARE(opener.selects, 1);
        QCOMPARE(opener.lists, 1);
    }

    // The step number selects a branch of the switch below. Steps 0, 1 and 5 test set, steps 2, 3
    // and 6 test press, and step 4 tests call.
    void handBackToAMissingControlOrHandlerFailsLoudly_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("said");
        QTest::newRow("missing control") << 0 << QStringLiteral("labsrno_customr") << QStringLiteral("no control");
        QTest::newRow("control without text") << 1 << QStringLiteral("cmdok") << QStringLiteral("holds no text");
        QTest::newRow("missing button") << 2 << QStringLiteral("cmdcha") << QStringLiteral("no control");
        QTest::newRow("not a button") << 3 << QStringLiteral("txtid") << QStringLiteral("is not a button");
        QTest::newRow("disabled button") << 6 << QStringLiteral("cmdok") << QStringLiteral("cmdok is disabled");
        QTest::newRow("missing procedure") << 4 << QStringLiteral("lvland") << QStringLiteral("no procedure");
        QTest::newRow("a control of a dialog the opener has open")
            << 5 << QStringLiteral("labguhano") << QStringLiteral("no control");
    }
    void handBackToAMissingControlOrHandlerFailsLoudly()
    {
        QFETCH(int, step);
        QFETCH(QString, named);
        QFETCH(QString, said);
        Sample opener;
        // The label belongs to a dialog the opener owns, not to the opener's own controls, and
        // step 5 expects the hand-back not to find it.
        auto *chooser = new QDialog(&opener);
        new QLabel(chooser);
        chooser->findChild<QLabel *>()->setObjectName(QStringLiteral("labguhano"));
        const QByteArray name = named.toLatin1();
        try {
            HandBack back(&opener);
            switch (step) {
            case 0:
            case 1:
            case 5:
                back.set(name.constData(), QStringLiteral("x"));
                break;
            case 2:
            case 3:
                back.press(name.constData());
                break;
            case 6:
                opener.cmdok->setEnabled(false);
                back.press(name.constData());
                break;
            default:
                back.call(name.constData());
            }
            // Reaching this line means no HandBackError was thrown, which fails the row.
            QFAIL("the hand-back went on quietly");
        } catch (const HandBackError &error) {
            const QString text = QString::fromUtf8(error.what());
            // The message must name the control or method, the reason, and the screen name
            // "sample" given in Sample's constructor.
            QVERIFY2(text.contains(named) && text.contains(said) && text.contains(QStringLiteral("sample")),
                qPrintable(text));
        }
    }
};

QTEST_MAIN(tst_kit)
#include "tst_kit.moc"
