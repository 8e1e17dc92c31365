/*
 * Applies the conventions shared by every screen exactly once, on the first Polish event or on an
 * earlier explicit call. It looks up the exit button and both names of each caption pair by object
 * name, and records any name not found in m_unknown. It then passes the exit button (null when
 * none was named or found) to applyKeyPolicy and the caption pairs to applyAccessibility.
 */
#include "ui/screenbase.h"

#include "ui/accessibility.h"
#include "ui/kit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

namespace parcelon {

ScreenBase::ScreenBase(QWidget *parent, const char *formName, const char *exitButton)
    : QDialog(parent)
    , m_exitButton(exitButton)
{
    setObjectName(QString::fromLatin1(formName));
    setWindowTitle(QStringLiteral(" "));
}

void ScreenBase::captions(std::initializer_list<CaptionOf> pairs) { m_captions.assign(pairs); }

bool ScreenBase::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        applyConventions();
    return QDialog::event(event);
}

void ScreenBase::applyConventions()
{
    // m_applied is set before any lookup, so a later Polish after an explicit call does nothing
    // and no unknown name is recorded twice.
    if (m_applied)
        return;
    m_applied = true;
    QAbstractButton *exit = nullptr;
    if (m_exitButton) {
        exit = findChild<QAbstractButton *>(QString::fromLatin1(m_exitButton));
        if (!exit)
            m_unknown << QString::fromLatin1(m_exitButton);
    }
    applyKeyPolicy(this, exit);
    for (const auto &[label, box] : m_captions) {
        if (!findChild<QLabel *>(QString::fromLatin1(label)))
            m_unknown << QString::fromLatin1(label);
        if (!findChild<QWidget *>(QString::fromLatin1(box)))
            m_unknown << QString::fromLatin1(box);
    }
    applyAccessibility(this, m_captions);
}

} // namespace parcelon
