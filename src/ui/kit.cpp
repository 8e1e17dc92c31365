/*
 * Factories that build a screen's controls. Each goes through make, which names the widget under
 * its form, sets the 12-point font and places it in twips when a size is given; the factory then
 * adds that kind's setup. applyKeyPolicy takes the default role from every push button, makes
 * Enter on a focused button click it, and installs KeyPolicy on the dialog so Escape clicks the
 * exit button. acceptOnly, identityBox and extentBox restrict what a line edit takes; the identity
 * and extent boxes also drop the legacy-text input that textBox installs.
 */
#include "ui/kit.h"

#include "base/identity.h"
#include "ui/events.h"
#include "ui/legacyfont.h"
#include "ui/legacyinput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace parcelon {
namespace {
// A Twips of all zeros leaves the widget unplaced, for a layout to set later. A width or a height
// above zero is enough to place it at the given left and top.
template <typename W> W *make(QWidget *form, const char *name, W *widget, Twips at)
{
    named(form, name, widget);
    widget->setFont(parasFont(12));
    if (at.width > 0 || at.height > 0)
        tw::place(widget, at.left, at.top, at.width, at.height);
    return widget;
}

class KeyPolicy final : public QObject
{
public:
    KeyPolicy(QDialog *screen, QAbstractButton *exit)
        : QObject(screen)
        , m_exit(exit)
    {
    }

protected:
    // Installed on the dialog itself. Only a bare Escape press is taken. It is consumed even when
    // the exit button is null, disabled or hidden, so the dialog never reacts to Escape on its
    // own.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        // The dialog would close itself; its exit button decides instead.
        if (m_exit && m_exit->isEnabled() && m_exit->isVisible())
            m_exit->click();
        Q_UNUSED(watched);
        return true;
    }

private:
    QAbstractButton *m_exit;
};
} // namespace

QLabel *captionLabel(QWidget *form, const char *name, const QString &text, Twips at)
{
    return make(form, name, new QLabel(text), at);
}

QLineEdit *textBox(QWidget *form, const char *name, Twips at, int maxLength)
{
    QLineEdit *box = make(form, name, new QLineEdit, at);
    box->setMaxLength(maxLength);
    setBackground(box, colours::field);
    // The box converts Unicode Sinhala to legacy text; identityBox and extentBox remove this again
    // with plainTextInput.
    legacyTextInput(box);
    return box;
}

QLabel *valueLabel(QWidget *form, const char *name, Twips at, const QColor &colour)
{
    QLabel *label = make(form, name, new QLabel, at);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackground(label, colour);
    return label;
}

QPushButton *button(QWidget *form, const char *name, const QString &caption, Twips at)
{
    QPushButton *b = make(form, name, new QPushButton(caption), at);
    // A button made here is never the dialog's default, so Enter in a text box presses nothing.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QComboBox *dropDown(QWidget *form, const char *name, Twips at)
{
    QComboBox *combo = make(form, name, new QComboBox, at);
    QPalette palette = combo->palette();
    palette.setColor(QPalette::Base, colours::field);
    palette.setColor(QPalette::Button, colours::field);
    combo->setPalette(palette);
    return combo;
}

QLabel *hiddenLabel(QWidget *form, const char *name, const QString &text)
{
    QLabel *label = named(form, name, new QLabel(text));
    label->hide();
    return label;
}

void applyKeyPolicy(QDialog *screen, QAbstractButton *exit)
{
    // Only buttons that exist at this call are covered; a button created later gets no Enter
    // handler and keeps its own default settings.
    const QList<QPushButton *> buttons = screen->findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        b->setAutoDefault(false);
        b->setDefault(false);
        Events::of(b).enter([b] {
            if (b->isEnabled())
                b->click();
        });
    }
    screen->installEventFilter(new KeyPolicy(screen, exit));
}

void acceptOnly(QLineEdit *box, std::function<bool(QChar)> allowed)
{
    // The handler's true swallows the key and false lets the box handle it, as the Enter and
    // Escape cases show. Key text longer than one character is swallowed too, and so is a single
    // character for which allowed says no.
    Events::of(box).keyPress([allowed = std::move(allowed)](QKeyEvent *event) {
        switch (event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return false;
        case Qt::Key_Escape:
            return false; // the screen's key policy
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            break;
        }
        const QString typed = event->text();
        // Keys that type nothing (arrows, Home, End) only move the caret.
        if (typed.isEmpty())
            return false;
        return !(typed.size() == 1 && allowed(typed.at(0)));
    });
}

void identityBox(QLineEdit *box)
{
    box->setMaxLength(kIdentityLength);
    // An identity number is plain Latin text, so the legacy converter textBox installed is removed
    // before the character filter is added.
    plainTextInput(box);
    acceptOnly(box, isIdentityCharacter);
}

void extentBox(QLineEdit *box)
{
    // The validator matches the whole text, so the empty text and a lone point pass. For example
    // 12.5, 12. and .5 are accepted; 1.2.3 and -1 are not.
    static const QRegularExpression number(QStringLiteral("[0-9]*\\.?[0-9]*"));
    plainTextInput(box);
    box->setValidator(new QRegularExpressionValidator(number, box));
}

int keyAscii(const QKeyEvent *event)
{
    // Enter gives 13 whatever text the event carries. Any other key gives the UTF-16 code of its
    // first typed character, or 0 when it types nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return 13;
    return event->text().isEmpty() ? 0 : int(event->text().at(0).unicode());
}

void titleBand(QLabel *label, const QColor &colour)
{
    // The text colour is always colours::bandText; only the background follows the colour passed
    // in.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; }")
                             .arg(colours::styleSheetColour(colours::bandText), colours::styleSheetColour(colour)));
}

QLabel *titleBand(QWidget *form, const char *name, const QString &caption, Twips at, int points)
{
    QLabel *label = captionLabel(form, name, caption, at);
    label->setFont(parasFont(points));
    label->setAlignment(Qt::AlignCenter);
    titleBand(label);
    return label;
}

void paintField(QWidget *field, const QColor &colour)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    // A drop-down's button face takes the colour too. A line edit also gets setBackground on top
    // of its palette.
    if (qobject_cast<QComboBox *>(field))
        palette.setColor(QPalette::Button, colour);
    field->setPalette(palette);
    if (qobject_cast<QLineEdit *>(field))
        setBackground(field, colour);
}

void markRed(QWidget *field) { setBackground(field, colours::attention); }
void markNormal(QWidget *field, const QColor &colour) { setBackground(field, colour); }

} // namespace parcelon
