// Every caption drawn in PARAS-N reads as Sinhala: a caption is typed as the keys of the legacy layout, so
// a wrong key (a kombuva before a vowel sign, a character the layout has no reading for) shows a broken
// word to the clerk. Each screen's labels, buttons, list headers and fixed drop-down entries go through
// the legacy converter; only the texts listed in kKeep are left as they are. Every screen also keeps the
// kit's conventions: it is a ScreenBase, its controls are addressable and no button is the default.

#include "shell/frmhome.h"
#include "shell/screens.h"
#include "support/everyscreen.h"
#include "support/fixture.h"
#include "support/screencheck.h"
#include "support/screentest.h"

#include "ui/screenbase.h"

#include <QPushButton>
#include <QTest>

using namespace parcelon;

namespace {
// Captions that stay as they are although the converter finds them irregular. Each is the caption the
// register's screens have always shown, used byte for byte; most type the long e-sign as a kombuva
// before a letter that already carries the i-sign (the MI, VI glyphs, or "u"/"j" + "s"), where the regular
// spelling is kombuva + letter + al-lakuna. PARAS-N draws both alike, so the clerk reads the word right;
// only a conversion to Unicode would keep the stray i-sign. The land register's title sets a vowel sign
// on an independent vowel, as it always has.
struct Kept
{
    QString text;
    const char *reason;
};
const Kept kKeep[] = {
    {QStringLiteral("bvfñ ysñ lre fjkia lsÍu"), "main menu cmdland_chand: \"fñ\" for mee"},
    {QStringLiteral("fú,dj"), "main menu labtime1: \"fú\" for vee"},
    {QStringLiteral("o;a; .nvdfjs msgm;a ,nd .ekSu"), "main menu cmdbacku: \"fjs\" for vee"},
    {QStringLiteral(" bvfñ ysñ lre fjkia lsÍu"),
        "permission screen labland_change, the main menu's caption: \"fñ\" for mee"},
    {QStringLiteral("m%fjsY kduh"), "permission screen Label3: \"fjs\" for vee"},
    {QStringLiteral(" .fus ku"), "owner register labgama: \"fus\" for mee"},
    {QStringLiteral(".sKqfus iajNdjh"), "owner register Label2: \"fus\" for mee"},
    {QStringLiteral("bvfñ iajNdjh"), "owner register's list header: \"fñ\" for mee"},
    {QStringLiteral(".%dñh jifñ .ï"), "division screen Label1 and village list header: \"fñ\" for mee"},
    {QStringLiteral(" bvfñ m%udKh"), "land register labland_pramanaya: \"fñ\" for mee"},
    {QStringLiteral(" bvfñ m%udKh wlalr j,ska"), "land register Label2: \"fñ\" for mee"},
    {QStringLiteral(" bvfñ iajNdjh"), "land register labland_sbawaya and list header: \"fñ\" for mee"},
    {QStringLiteral("bvfñ wxlh"), "land search labland_no: \"fñ\" for mee"},
    {QStringLiteral("bvfñ n,m;%h fjkia lsßu"), "permit change title labhname: \"fñ\" for mee"},
    {QStringLiteral(" jefú ku"), "land register labwawa: \"fú\" for vee"},
    {QStringLiteral("ish,qu bvï yd bvñ ysñhka bj;a lsßug fmr o;a; .nvdfú msgm;la ,nd .kak "),
        "bulk deletion Label1: \"fú\" for vee"},
    {QStringLiteral(" fú,dj"), "backup screen labtime1: \"fú\" for vee"},
    {QStringLiteral(" o;a; .nvdfú msysá ia:dkh"), "backup settings Label7: \"fú\" for vee"},
    {QStringLiteral(" msgm; ,nd  .;a hq;= fjs,dj"), "backup settings Label3: \"fjs\" for vee"},
    {QStringLiteral("bvfñ n,m;%h fjkia lsßu jd¾;dj"), "permit report title labhname: \"fñ\" for mee"},
    {QStringLiteral("miq ysñlï mejeßfñ j¾:d"), "successor report title labname: \"fñ\" for mee"},
    {QStringLiteral("l=Tqre yd bvï o;a; moaO;sh"), "land register title: the u-sign \"q\" on the letter o \"T\""},
};

QSet<QString> keep()
{
    QSet<QString> texts;
    for (const Kept &kept : kKeep)
        texts << kept.text;
    return texts;
}
} // namespace

class tst_captions : public QObject
{
    Q_OBJECT
    test::ScreenTest m_base;

private slots:
    void initTestCase() { QVERIFY(test::loadParasFont()); }

    void init()
    {
        m_base.init();
        test::exec(QStringLiteral("INSERT INTO detels (codeno, name) VALUES ('7', ?)"),
            {QStringLiteral("m%dfoaYSh f,alï ld¾hd,h")});
        m_base.home(test::addUser(QStringLiteral("Nimal"), QStringLiteral("p"), {QStringLiteral("4 - ish¨ wjir")}),
            QStringLiteral("Nimal"), true);
    }

    void cleanup() { m_base.cleanup(); }

    // A kept text the converter reads after all, or that no screen shows any more, leaves the list.
    void keptTextsAreStillShownAndIrregular()
    {
        QSet<QString> shown;
        for (const QString &screen : test::everyScreen()) {
            test::OpenScreen opened(screen);
            QVERIFY(opened.window());
            for (const test::ParasCaption &caption : test::parasCaptions(opened.window()))
                shown << caption.text;
        }
        for (const Kept &kept : kKeep) {
            QVERIFY2(shown.contains(kept.text), kept.reason);
            QVERIFY2(!test::readsAsSinhala(kept.text), kept.reason);
        }
    }

    void captionsReadAsSinhala_data()
    {
        QTest::addColumn<QString>("screen");
        registerScreens();
        for (const QString &name : test::everyScreen())
            QTest::newRow(qPrintable(name)) << name;
    }
    void captionsReadAsSinhala()
    {
        QFETCH(QString, screen);
        // The message dialogs' own text is the caller's; their buttons are the captions here.
        test::OpenScreen opened(screen);
        QVERIFY(opened.window());
        const QStringList faults = test::unreadableCaptions(opened.window(), keep());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void everyScreenKeepsTheConventions_data() { captionsReadAsSinhala_data(); }
    void everyScreenKeepsTheConventions()
    {
        QFETCH(QString, screen);
        test::OpenScreen opened(screen);
        QVERIFY(opened.window());
        // The main menu is the application's window and the message dialogs are the kit's own: the key
        // policy is not theirs, but their controls are addressable all the same.
        QCOMPARE(test::unaddressable(opened.window()), QStringList());
        if (screen == QLatin1String("frmhome") || screen.startsWith(QLatin1String("frmmessage")))
            return;
        const auto *base = qobject_cast<ScreenBase *>(opened.window());
        QVERIFY2(base, "the screen does not derive from ScreenBase");
        QVERIFY(base->conventionsApplied());
        QCOMPARE(base->unknownNames(), QStringList());
        for (const QPushButton *button : base->findChildren<QPushButton *>())
            QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
    }
};

QTEST_MAIN(tst_captions)
#include "tst_captions.moc"
