// Sinhala typed through a Unicode input method or pasted from a letter goes into the owner register's
// boxes as the legacy text the register stores, reads back as the same Unicode when copied, and text the
// layout cannot write is refused with the box unchanged.

#include "base/legacyconvert.h"
#include "landownertest.h"
#include "support/modal.h"
#include "ui/legacyinput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

using namespace parcelon;

namespace {
#define ZWJ "\u200D"

// What an input method does when the clerk finishes a word: commits it.
void commit(QLineEdit *box, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

void putOnClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }
} // namespace

class tst_landowner_unicode : public test::LandOwnerTest
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(test::loadParasFont()); }
    void init() { startTest(); }
    void cleanup() { endTest(); }

    void unicodeGoesInAsLegacyTextAndComesBack_data()
    {
        QTest::addColumn<QString>("unicode");
        // The converter's own sentences.
        QTest::newRow("caption with kombuva") << QStringLiteral("ඔබට අවසර නොමැත");
        QTest::newRow("RU, RAE") << QStringLiteral("හිමිකරු රැකියාව");
        QTest::newRow("rakaransaya with kombuva") << QStringLiteral("ප්" ZWJ "රදේශ");
        QTest::newRow("repaya and yansaya") << QStringLiteral("සර්" ZWJ "ව ද්" ZWJ "රව්" ZWJ "ය");
        QTest::newRow("conjunct with ee-sign") << QStringLiteral("ක්" ZWJ "ෂේත්" ZWJ "ර");
        QTest::newRow("vowels, anusvaraya, punctuation") << QStringLiteral("ආ ඒ අංකය (1).");
        // Every vowel sign on one letter, and the kombuva forms.
        QTest::newRow("vowel signs") << QStringLiteral("කා කැ කෑ කි කී කු කූ කෘ");
        QTest::newRow("kombuva forms") << QStringLiteral("කෙ කේ කො කෝ කෞ කෛ");
        QTest::newRow("al-lakuna") << QStringLiteral("ක් ම් න්");
        QTest::newRow("yansaya") << QStringLiteral("ව්" ZWJ "යාපාරය");
        QTest::newRow("rakaransaya") << QStringLiteral("ග්" ZWJ "රාමය ක්" ZWJ "රම");
        QTest::newRow("repaya") << QStringLiteral("කාර්" ZWJ "යාලය");
        QTest::newRow("touching letters") << QStringLiteral("බුද්" ZWJ "ධ න්" ZWJ "ද ත්" ZWJ "ථ");
        QTest::newRow("a name") << QStringLiteral("සුනිල් පෙරේරා");
        QTest::newRow("digits inside") << QStringLiteral("ගම 12");
    }
    // Committed by an input method, then pasted: the box holds the legacy spelling either way, and a copy
    // of it gives the Unicode back exactly, with the legacy text as a second format.
    void unicodeGoesInAsLegacyTextAndComesBack()
    {
        QFETCH(QString, unicode);
        const QString legacy = unicodeToLegacy(unicode);
        QCOMPARE(legacyToUnicode(legacy).unicode, unicode);
        frmlandoner *s = openScreen();
        QLineEdit *box = s->txtlandname;
        box->setFocus();

        commit(box, unicode);
        QCOMPARE(box->text(), legacy);

        box->selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(copied->text(), unicode);
        QCOMPARE(QString::fromUtf8(copied->data(QString::fromLatin1(kLegacyTextMime))), legacy);

        // The copy pastes back exactly into another box; plain Unicode from elsewhere is converted.
        QTest::keyClick(s->txtad2, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s->txtad2->text(), legacy);
        box->clear();
        putOnClipboard(unicode);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), legacy);
    }

    // The box's own menu pastes the same way.
    void theBoxMenuPastesUnicodeAsLegacyText()
    {
        frmlandoner *s = openScreen();
        QLineEdit *box = s->txtlandname;
        box->setFocus();
        putOnClipboard(QStringLiteral("සුනිල්"));
        bool pasted = false;
        QTimer::singleShot(0, [&pasted] {
            QWidget *menu = QApplication::activePopupWidget();
            if (!menu)
                return;
            if (auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
                paste->trigger();
                pasted = true;
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(box, &event);
        QVERIFY(pasted);
        QCOMPARE(box->text(), unicodeToLegacy(QStringLiteral("සුනිල්")));
    }

    void textTheLayoutCannotWriteIsRefused_data()
    {
        QTest::addColumn<QString>("unicode");
        QTest::newRow("another script") << QStringLiteral("中文");
        QTest::newRow("Latin inside Sinhala") << QStringLiteral("ගම A");
        QTest::newRow("a sign without a letter") << QStringLiteral("ි");
        QTest::newRow("a sign after a space") << QStringLiteral("ගම ා");
        QTest::newRow("a conjunct the layout has no glyph for") << QStringLiteral("ඤ්" ZWJ "ජ");
    }
    void textTheLayoutCannotWriteIsRefused()
    {
        QFETCH(QString, unicode);
        frmlandoner *s = openScreen();
        QLineEdit *box = s->txtlandname;
        box->setFocus();
        test::type(box, QStringLiteral("ir;a"));
        for (const bool pasted : {false, true}) {
            test::ModalAnswers answers;
            answers.press(QStringLiteral("OK"));
            if (pasted) {
                putOnClipboard(unicode);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                commit(box, unicode);
            }
            QCOMPARE(answers.answered(), 1);
            QCOMPARE(answers.name(), QStringLiteral("unexpressible"));
            QVERIFY(answers.text().contains(unicode));
            QCOMPARE(box->text(), QStringLiteral("ir;a"));
        }
    }

    // The register stores what the box shows: the legacy text; the identity box takes none of it.
    void aNameTypedInUnicodeIsStoredAsLegacyText()
    {
        frmlandoner *s = openScreen();
        test::typeInto(s->txtid, QStringLiteral("198556712345"));
        test::enter(s->txtid);
        test::type(s->txtguhano, QStringLiteral("G-12"));
        s->txtlandname->setFocus();
        commit(s->txtlandname, QStringLiteral("සුනිල් පෙරේරා"));
        test::choose(s->cmbgamiya, kDivision1);
        test::choose(s->cmbgama, kVillage12);
        QTest::mouseClick(s->cmdok, Qt::LeftButton);
        QCOMPARE(test::count(QStringLiteral("landowner")), 1);
        const QString srno = test::value(QStringLiteral("SELECT srno FROM landowner"));
        QCOMPARE(owner(QStringLiteral("land_owner_name"), srno), unicodeToLegacy(QStringLiteral("සුනිල් පෙරේරා")));
        QCOMPARE(owner(QStringLiteral("id"), srno), QStringLiteral("198556712345"));
    }
};

QTEST_MAIN(tst_landowner_unicode)
#include "tst_landowner_unicode.moc"
