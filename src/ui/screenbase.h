#pragma once
// The base of every screen of the register. A screen names itself, the button that Escape presses and
// the caption that names each box; the base applies the conventions all screens share once their
// controls exist, when the screen is first polished (just before it first shows):
//  - the key policy: Enter on a focused button presses it, no button is the dialog's default, Escape does
//    what the exit button does (ui/kit.h, applyKeyPolicy);
//  - every named control's accessible description is its name, each caption is its box's buddy
//    (ui/accessibility.h).
// The colours and the title band come from the kit (ui/colours.h, titleBand); the screen's place from
// center_form, fill_screen or cover_main_menu (ui/screen.h), which each screen calls as it loads.

#include <QDialog>
#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

namespace parcelon {

// A caption label and the control it names, by their control names.
using CaptionOf = std::pair<const char *, const char *>;

class ScreenBase : public QDialog
{
    Q_OBJECT
public:
    // True once the conventions are in place (the screen has been polished or they were applied at once).
    bool conventionsApplied() const { return m_applied; }
    // Applies the conventions now, if they are not yet in place: for a screen that takes keys before it
    // is ever shown.
    void applyConventions();
    // The control names given to the base that the screen does not have (an exit button, a caption or
    // its box): a fault of the screen's code, which the checks over every screen look for.
    const QStringList &unknownNames() const { return m_unknown; }

protected:
    // `formName` is the screen's object name (the registry's name for it). `exitButton` is the control
    // name of the button Escape presses; null for a screen whose exit may not be pressed that way (the
    // login, whose exit ends the program): Escape then does nothing. The window title is blank unless
    // the screen sets its own.
    ScreenBase(QWidget *parent, const char *formName, const char *exitButton);

    // Which caption label names which control; read when the conventions are applied.
    void captions(std::initializer_list<CaptionOf> pairs);

    bool event(QEvent *event) override;

private:
    const char *m_exitButton;
    std::vector<CaptionOf> m_captions;
    QStringList m_unknown;
    bool m_applied = false;
};

} // namespace parcelon
