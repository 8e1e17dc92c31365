// The land owner register as a clerk enters an owner: a new owner registered and stamped with the
// session, the identity number's keys and check, the look-up by identity with the household's lands, the
// messages and red boxes for what is missing, a name with quotes stored unchanged, and where the screen
// stands.

#include "landownertest.h"
#include "support/modal.h"
#include "ui/kit.h"
#include "ui/listview.h"
#include "ui/twipsgeometry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace parcelon;

// Every slot drives the register screen returned by openScreen. Around each slot, and around each
// data row, init and cleanup run startTest and endTest, so no test sees owners or lands left by
// another.
class tst_landowner_entry : public test::LandOwnerTest
{
    Q_OBJECT

private slots:
    // In Qt Test a failed check in initTestCase stops every test function from running, so a font
    // that does not load ends the run here.
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    void init() { startTest(); }
    void cleanup() { endTest(); }

    // On opening, the serial label reads 1 and both divisions are offered with none chosen. The
    // village list stays empty until a division is picked.
    void registersNewOwnerStampedWithTheSession()
    {
        frmlandoner *s = openScreen();
        QCOMPARE(s->labno->text(), QStringLiteral("1"));
        QCOMPARE(s->labsakiya->text(), QStringLiteral("kj"));
        QCOMPARE(s->cmbgamiya->count(), 2);
        QCOMPARE(s->cmbgamiya->itemText(1), kDivision2);
        QCOMPARE(s->cmbgamiya->currentIndex(), -1);
        QCOMPARE(s->cmbgama->count(), 0);

        // A valid number followed by Enter moves focus on to the household box; other cases of
        // Enter in this box are in enterInIdentityBox.
        test::typeInto(s->txtid, QStringLiteral("123456789v"));
        test::enter(s->txtid);
        QVERIFY(s->txtguhano->hasFocus());
        test::type(s->txtguhano, QStringLiteral("G-12"));
        // Enter walks the details, in order, to the save button.
        const std::pair<QLineEdit *, QString> details[] = {{s->txtlandname, QStringLiteral("ir;a fmf¾rd")},
            {s->txtad1, QStringLiteral("12")}, {s->txtad2, QStringLiteral("m%Odk mdr")}, {s->txtad3, QString()},
            {s->txtad4, QString()}, {s->txtsamajikano, QStringLiteral("4")}, {s->txtjop, QStringLiteral("f.dúhd")},
            {s->txtadayama, QStringLiteral("96000")}};
        // current is the box where Enter is pressed. Each Enter must land focus on the next box in
        // the table, so the table's order is the screen's Enter order. The empty ad3 and ad4
        // entries show that Enter also moves on from an empty address line.
        QWidget *current = s->txtguhano;
        for (const auto &[box, text] : details) {
            test::enter(current);
            QVERIFY(box->hasFocus());
            test::type(box, text);
            current = box;
        }
        // Enter from the income box skips the division and village lists and goes straight to the
        // save button, so both places are chosen afterwards.
        test::enter(current);
        QVERIFY(s->cmdok->hasFocus());
        // Choosing a division fills the village list with that division's two villages, again with
        // none selected.
        test::choose(s->cmbgamiya, kDivision1);
        QCOMPARE(s->cmbgama->count(), 2);
        QCOMPARE(s->cmbgama->currentIndex(), -1);
        test::choose(s->cmbgama, kVillage12);
        // Back over the division to the save button, and Enter presses it.
        QTest::keyClick(s->cmbgama, Qt::Key_Backtab);
        QTest::keyClick(s->cmbgamiya, Qt::Key_Backtab);
        QVERIFY(s->cmdok->hasFocus());
        test::enter(s->cmdok);

        // srno is read from the only stored row. chak comes out as 1, and user name, date and time
        // are the session stamp set up by the fixture, not anything typed.
        QCOMPARE(test::count(QStringLiteral("landowner")), 1);
        const QString srno = test::value(QStringLiteral("SELECT srno FROM landowner"));
        QCOMPARE(owner(QStringLiteral("id"), srno), QStringLiteral("123456789v"));
        QCOMPARE(owner(QStringLiteral("house_no"), srno), QStringLiteral("G-12"));
        QCOMPARE(owner(QStringLiteral("land_owner_name"), srno), QStringLiteral("ir;a fmf¾rd"));
        QCOMPARE(owner(QStringLiteral("ad3"), srno), QString());
        QCOMPARE(owner(QStringLiteral("job"), srno), QStringLiteral("f.dúhd"));
        QCOMPARE(owner(QStringLiteral("amoun"), srno), QStringLiteral("96000"));
        QCOMPARE(owner(QStringLiteral("chak"), srno), QStringLiteral("1"));
        QCOMPARE(owner(QStringLiteral("gamiya"), srno), kDivision1);
        QCOMPARE(owner(QStringLiteral("gama"), srno), kVillage12);
        QCOMPARE(owner(QStringLiteral("username"), srno), QStringLiteral("Nimal"));
        QCOMPARE(owner(QStringLiteral("date"), srno), test::kStampDate);
        QCOMPARE(owner(QStringLiteral("time"), srno), test::kStampTime);
        // Ready for the next owner of the same division.
        QCOMPARE(s->labno->text(), QStringLiteral("2"));
        QVERIFY(s->txtid->text().isEmpty() && s->txtguhano->text().isEmpty() && s->txtadayama->text().isEmpty());
        QCOMPARE(s->cmbgamiya->currentText(), kDivision1);
        QCOMPARE(s->cmbgama->count(), 0);
    }

    // keys are pressed one at a time. shown is what the box holds afterwards, and valid is whether
    // the check accepts it. The old form is nine digits and a lower-case v or x. Upper-case V,
    // letters, spaces and punctuation never reach the box. The new form is twelve digits, and a
    // thirteenth is dropped. The "bad day" row has twelve digits yet fails, so the check looks at
    // more than length.
    void identityNumber_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");
        QTest::newRow("nine digits and v") << "123456789v"
                                           << "123456789v" << true;
        QTest::newRow("nine digits and x") << "987654321x"
                                           << "987654321x" << true;
        QTest::newRow("eight digits and v") << "12345678v"
                                            << "12345678v" << false;
        QTest::newRow("ten digits") << "1234567890"
                                    << "1234567890" << false;
        QTest::newRow("upper-case V discarded") << "123456789V"
                                                << "123456789" << false;
        QTest::newRow("other keys discarded") << "1a2b3-4 5.6X7 8'9v"
                                              << "123456789v" << true;
        QTest::newRow("new card") << "198556712345"
                                  << "198556712345" << true;
        QTest::newRow("new card, bad day") << "199037012345"
                                           << "199037012345" << false;
        QTest::newRow("eleven digits") << "19855671234"
                                       << "19855671234" << false;
        QTest::newRow("thirteen keys, twelve kept") << "1985567123456"
                                                    << "198556712345" << true;
        QTest::newRow("Backspace corrects") << "123456780\b9v"
                                            << "123456789v" << true;
    }
    void identityNumber()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(bool, valid);
        frmlandoner *s = openScreen();
        QTest::mouseClick(s->txtid, Qt::LeftButton);
        // A backslash-b in the data row stands for the Backspace key. Every other character is
        // sent as the key with that Latin-1 code.
        for (const QChar ch : keys) {
            if (ch == QLatin1Char('\b'))
                QTest::keyClick(s->txtid, Qt::Key_Backspace);
            else
                QTest::keyClick(s->txtid, ch.toLatin1());
        }
        QCOMPARE(s->txtid->text(), shown);
        // The check runs when focus leaves the box. labcha holds 1 for a rejected number and is
        // empty for an accepted one, and a rejected box also turns red.
        leave(s->txtid);
        QCOMPARE(s->labcha->text(), valid ? QString() : QStringLiteral("1"));
        QCOMPARE(isRed(s->txtid), !valid);

        test::typeInto(s->txtlandname, QStringLiteral("ir;a"));
        test::choose(s->cmbgamiya, kDivision2);
        test::choose(s->cmbgama, kVillage21);
        // For a rejected number, saving raises one modal whose exit button is pressed, and nothing
        // is written. An accepted number is saved without any modal, stored exactly as the box
        // shows it.
        test::ModalAnswers answers;
        if (!valid)
            answers.press(QStringLiteral("cmdexit"));
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        if (valid) {
            QCOMPARE(answers.answered(), 0);
            QCOMPARE(test::value(QStringLiteral("SELECT id FROM landowner")), shown);
        } else {
            QCOMPARE(answers.answered(), 1);
            QCOMPARE(answers.text(), kWrongId);
            QCOMPARE(test::count(QStringLiteral("landowner")), 0);
        }
    }

    // setText bypasses the key filter, so an upper-case V reaches the check, which accepts it.
    // Compare the "upper-case V discarded" row, where the filter drops the key.
    void checkAcceptsUpperCaseSetByAnotherScreen()
    {
        frmlandoner *s = openScreen();
        s->txtid->setText(QStringLiteral("123456789V"));
        s->txtid->setFocus(Qt::TabFocusReason);
        leave(s->txtid);
        QCOMPARE(s->labcha->text(), QString());
        // Typing again clears the mark.
        QTest::mouseClick(s->txtid, Qt::LeftButton);
        // The mark is forced to 1 here, so that the following Backspace shows any edit to the box
        // clears it.
        s->labcha->setText(QStringLiteral("1"));
        QTest::keyClick(s->txtid, Qt::Key_Backspace);
        QCOMPARE(s->labcha->text(), QString());
    }

    // Two owners share household H-7, and the second has no identity number. The owner in H-8 has
    // land 103, which must not appear in the list. Land 102 is stored with chack 0 and is still
    // listed.
    void lookupByIdentityLoadsOwnerAndHouseholdLandsOnce()
    {
        const QString first = test::addOwner({.id = QStringLiteral("111111111v"),
            .house_no = QStringLiteral("H-7"),
            .land_owner_name = QStringLiteral("mshd"),
            .gama = kVillage12});
        const QString second = test::addOwner({.id = QString(),
            .house_no = QStringLiteral("H-7"),
            .land_owner_name = QStringLiteral("iqks,a"),
            .gama = kVillage12});
        const QString other = test::addOwner({.id = QStringLiteral("555555555v"),
            .house_no = QStringLiteral("H-8"),
            .land_owner_name = QStringLiteral("wkH"),
            .gama = kVillage12});
        const QString land101 = test::addLand(
            {.guhasth = QStringLiteral("H-7"), .labn_owner_srno = first, .balapa_no = QStringLiteral("101")});
        const QString land102 = test::addLand({.guhasth = QStringLiteral("H-7"),
            .labn_owner_srno = second,
            .balapa_no = QStringLiteral("102"),
            .chack = QStringLiteral("0")});
        test::addLand({.guhasth = QStringLiteral("H-8"), .labn_owner_srno = other, .balapa_no = QStringLiteral("103")});
        frmlandoner *s = openScreen();

        // Enter on a known number loads that owner into every box. Address line four, family size,
        // job and income come from the addOwner defaults. Only update and delete stay usable,
        // since the owner already exists.
        test::typeInto(s->txtid, QStringLiteral("111111111v"));
        test::enter(s->txtid);
        QCOMPARE(s->labno->text(), first);
        QCOMPARE(s->txtguhano->text(), QStringLiteral("H-7"));
        QCOMPARE(s->txtlandname->text(), QStringLiteral("mshd"));
        QCOMPARE(s->txtad4->text(), QStringLiteral("ad4"));
        QCOMPARE(s->txtsamajikano->text(), QStringLiteral("5"));
        QCOMPARE(s->txtjop->text(), QStringLiteral("f.dúhd"));
        QCOMPARE(s->txtadayama->text(), QStringLiteral("120000"));
        QCOMPARE(s->cmbgamiya->currentText(), kDivision1);
        QCOMPARE(s->cmbgama->currentText(), kVillage12);
        QCOMPARE(s->labsakiya->text(), QStringLiteral("l%shdldrs"));
        QVERIFY(!s->cmdok->isEnabled());
        QVERIFY(s->cmdupdata->isEnabled() && s->cmddelete->isEnabled());

        // Both lands of the household, active or not, each naming the household's first owner; hidden, the
        // land and its holder.
        const QStringList expected[]
            = {{QStringLiteral("111111111"), QStringLiteral("H-7"), QStringLiteral("mshd"), QStringLiteral("ysñ  101"),
                   QStringLiteral("il%sh"), QString(), land101, first},
                {QStringLiteral("111111111"), QStringLiteral("H-7"), QStringLiteral("mshd"), QStringLiteral("ysñ  102"),
                    QStringLiteral("il%sh"), QString(), land102, second}};
        // The first column shows the number without its trailing v. The fourth column carries the
        // land's number after a fixed prefix. The last two columns are the land's and the holder's
        // serials.
        QCOMPARE(s->lvdetels->count(), 2);
        for (int row = 0; row < 2; ++row)
            QCOMPARE(s->lvdetels->line(row), expected[row]);

        // Leaving the household box for the same person lists them once, not twice.
        QVERIFY(s->txtguhano->hasFocus());
        // Enter in the household box loads the household again. The count staying at two shows the
        // list is rebuilt, not appended to.
        test::enter(s->txtguhano);
        QVERIFY(s->txtlandname->hasFocus());
        QCOMPARE(s->lvdetels->count(), 2);
        QCOMPARE(s->txtlandname->text(), QStringLiteral("mshd"));
    }

    // An owner registered with the old card's number is found by the new card's and the other way
    // round; the household's list shows the number as stored.
    void lookupFindsEitherFormOfTheNumber_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The two forms line up as 19, then the old number's first two digits, its next three, a 0
        // and its last four. For example, 85 123 4567 gives 1985 123 0 4567. The list shows
        // whichever form is stored, the old one without its v.
        QTest::newRow("old stored, new typed")
            << QStringLiteral("851234567v") << QStringLiteral("198512304567") << QStringLiteral("851234567");
        QTest::newRow("new stored, old typed")
            << QStringLiteral("198512304567") << QStringLiteral("851234567v") << QStringLiteral("198512304567");
    }
    void lookupFindsEitherFormOfTheNumber()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const QString owner = test::addOwner({.id = stored,
            .house_no = QStringLiteral("H-7"),
            .land_owner_name = QStringLiteral("mshd"),
            .gama = kVillage12});
        // A second owner in another household proves the lookup picks by number rather than taking
        // the only row. It also lets the count show no row was added.
        test::addOwner({.id = QStringLiteral("555555555v"), .house_no = QStringLiteral("H-8"), .gama = kVillage12});
        test::addLand({.guhasth = QStringLiteral("H-7"), .labn_owner_srno = owner, .balapa_no = QStringLiteral("101")});
        frmlandoner *s = openScreen();
        test::typeInto(s->txtid, typed);
        test::enter(s->txtid);
        QCOMPARE(s->labno->text(), owner);
        QCOMPARE(s->txtlandname->text(), QStringLiteral("mshd"));
        QCOMPARE(s->lvdetels->count(), 1);
        QCOMPARE(s->lvdetels->text(0, 0), shown);
        QVERIFY(!s->cmdok->isEnabled()); // found, not a new owner
        QCOMPARE(test::count(QStringLiteral("landowner")), 2);
    }

    // The household box turns red in two ways: a save attempted while the numbers are empty, or
    // the box being left empty.
    void householdBoxReturnsToFieldColourOnFirstChange_data()
    {
        QTest::addColumn<bool>("refusedSave");
        QTest::newRow("save refused without numbers") << true;
        QTest::newRow("left empty") << false;
    }
    void householdBoxReturnsToFieldColourOnFirstChange()
    {
        QFETCH(bool, refusedSave);
        frmlandoner *s = openScreen();
        if (refusedSave) {
            QTest::mouseClick(s->cmdok, Qt::LeftButton);
        } else {
            QTest::mouseClick(s->txtguhano, Qt::LeftButton);
            leave(s->txtguhano);
        }
        QVERIFY(isRed(s->txtguhano));
        QTest::mouseClick(s->txtguhano, Qt::LeftButton);
        // One keystroke is enough to bring back the normal field colour.
        QTest::keyClick(s->txtguhano, Qt::Key_H);
        QCOMPARE(background(s->txtguhano), colours::field);
    }

    void placeMessages_data()
    {
        QTest::addColumn<bool>("division");
        QTest::addColumn<QString>("text");
        // The texts are compared exactly as the message box shows them.
        QTest::newRow("no division") << false << ".%du ks,Odrs jiu f;drkak";
        QTest::newRow("division, no village") << true << ".%du ks,Odrs jiu wod, .u f;drkak";
    }
    // With a number and a name but no place, saving raises the message named frmmessage. Its text
    // depends on whether a division is chosen. Nothing is stored, and the typed name is kept for
    // the clerk to finish.
    void placeMessages()
    {
        QFETCH(bool, division);
        QFETCH(QString, text);
        frmlandoner *s = openScreen();
        test::typeInto(s->txtid, QStringLiteral("123456789v"));
        test::typeInto(s->txtlandname, QStringLiteral("ir;a"));
        if (division)
            test::choose(s->cmbgamiya, kDivision2);
        test::ModalAnswers answers;
        answers.press(QStringLiteral("cmdexit"));
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        QCOMPARE(answers.answered(), 1);
        QCOMPARE(answers.name(), QStringLiteral("frmmessage"));
        QCOMPARE(answers.text(), text);
        QCOMPARE(test::count(QStringLiteral("landowner")), 0);
        QCOMPARE(s->txtlandname->text(), QStringLiteral("ir;a"));
    }

    void emptyNumbersAndNameTurnRed()
    {
        frmlandoner *s = openScreen();
        // An empty save marks the identity and household boxes red together. The name box is
        // marked only on a later save, once the household is filled. Typing one character clears
        // its red. The identity number is still empty, so neither save stores anything.
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        QVERIFY(isRed(s->txtid) && isRed(s->txtguhano));
        test::typeInto(s->txtguhano, QStringLiteral("H-1"));
        test::enter(s->txtguhano);
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        QVERIFY(isRed(s->txtlandname));
        test::type(s->txtlandname, QStringLiteral("x"));
        QVERIFY(!isRed(s->txtlandname));
        QCOMPARE(test::count(QStringLiteral("landowner")), 0);
    }

    void nameWithQuotesIsStoredUnchanged()
    {
        // Single and double quotes are in the name, and an apostrophe is in address line one. Both
        // are read back through SQL and through the screen's own lookup.
        const QString name = QStringLiteral("O'Neil \"ir;a\" fmf¾rd'");
        frmlandoner *s = openScreen();
        test::typeInto(s->txtid, QStringLiteral("135792468v"));
        test::typeInto(s->txtlandname, name);
        test::typeInto(s->txtad1, QStringLiteral("12' mdr"));
        test::choose(s->cmbgamiya, kDivision1);
        test::choose(s->cmbgama, kVillage11);
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        QCOMPARE(test::value(QStringLiteral("SELECT land_owner_name FROM landowner WHERE id = '135792468v'")), name);

        // Leaving the box after typing a stored number loads that owner back into the boxes, as
        // Enter does.
        test::typeInto(s->txtid, QStringLiteral("135792468v"));
        leave(s->txtid);
        QCOMPARE(s->txtlandname->text(), name);
        QCOMPARE(s->txtad1->text(), QStringLiteral("12' mdr"));
        // The division stayed chosen after the save; its villages are offered again for this owner.
        QCOMPARE(s->cmbgamiya->currentText(), kDivision1);
        QCOMPARE(s->cmbgama->currentText(), kVillage11);
    }

    void enterInIdentityBox()
    {
        frmlandoner *s = openScreen();
        QTest::mouseClick(s->txtid, Qt::LeftButton);
        // Enter in an empty identity box sends focus to the exit button and marks the box red. A
        // single digit, though not a valid number, lets Enter move on to the household box and
        // stays as typed.
        test::enter(s->txtid);
        QVERIFY(s->cmdexit->hasFocus());
        QVERIFY(isRed(s->txtid));
        test::typeInto(s->txtid, QStringLiteral("1"));
        test::enter(s->txtid);
        QVERIFY(s->txtguhano->hasFocus());
        QCOMPARE(s->txtid->text(), QStringLiteral("1"));
    }

    void screenLiesOverTheMainMenuFrameIncluded()
    {
        // Overlaps, cut captions and controls leaving the window are checked for every screen at office
        // sizes (tests/ui/tst_layout); here: where the screen stands and the order of its buttons.
        frmlandoner *s = openScreen();
        // frameGeometry includes the window frame. The expected rectangle is the main menu's, 600
        // twips shorter.
        QRect expected = m_home->geometry();
        expected.setHeight(expected.height() - twips(600));
        QCOMPARE(s->frameGeometry(), expected);
        using namespace tw;
        // From left to right the buttons run delete, update, save, exit along one top edge, with
        // the list above them and the select button hidden.
        QVERIFY(left(s->cmddelete) < left(s->cmdupdata));
        QVERIFY(left(s->cmdupdata) < left(s->cmdok));
        QVERIFY(left(s->cmdok) < left(s->cmdexit));
        QCOMPARE(top(s->cmddelete), top(s->cmdexit));
        QVERIFY(bottom(s->lvdetels) < top(s->cmdexit));
        QVERIFY(!s->cmdselect->isVisible());
    }
};

// QTEST_MAIN builds main, which creates the application and runs every private slot. The moc
// include is needed because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_landowner_entry)
#include "tst_landowner_entry.moc"
