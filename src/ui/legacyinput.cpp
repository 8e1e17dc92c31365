/*
 * Turns Unicode Sinhala that reaches a legacy-text line edit into legacy text. LegacyInput is an
 * event filter parented to its box and found again by object name, so legacyTextInput adds at most
 * one and plainTextInput deletes it. The filter takes input-method commits, the paste, copy and
 * cut shortcuts and the context menu; typed keys pass through. Incoming text goes through
 * legacyForInput, which converts it and checks that it reads back the same; a refusal shows a
 * notice and leaves the box as it was. Outgoing text goes through clipboardDataFor, which carries
 * both the Unicode and the exact legacy bytes.
 */
#include "ui/legacyinput.h"

#include "base/legacyconvert.h"
#include "ui/messagebox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <functional>

namespace parcelon {
namespace {
const QString kFilterName = QStringLiteral("legacyInput");

// True when any UTF-16 unit lies above Latin-1. Callers pass text that lies wholly within Latin-1
// through unchanged.
bool beyondLatin1(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

class LegacyInput final : public QObject
{
public:
    explicit LegacyInput(QLineEdit *box)
        : QObject(box)
        , m_box(box)
    {
        setObjectName(kFilterName);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Events of any object other than its own box are left alone.
        if (watched != m_box)
            return false;
        switch (event->type()) {
        case QEvent::InputMethod:
            return inputMethod(static_cast<QInputMethodEvent *>(event));
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Only the paste, copy and cut shortcuts are consumed. Every other key returns false
            // and reaches the box and its own key filters.
            if (key->matches(QKeySequence::Paste))
                paste();
            else if (key->matches(QKeySequence::Copy))
                copy(false);
            else if (key->matches(QKeySequence::Cut))
                copy(true);
            else
                return false;
            return true;
        }
        case QEvent::ContextMenu:
            contextMenu(static_cast<QContextMenuEvent *>(event));
            return true;
        default:
            return false;
        }
    }

private:
    // A commit of Unicode Sinhala goes in as legacy text; the rest of the event (the end of the
    // composition) is the box's own business.
    bool inputMethod(QInputMethodEvent *event)
    {
        const QString commit = event->commitString();
        // A commit wholly within Latin-1, or an event with no commit at all, goes to the box
        // untouched.
        if (commit.isEmpty() || !beyondLatin1(commit))
            return false;
        // The box still receives the event, with its commit emptied but its attributes and
        // replacement range kept. This ends the composition before the converted text is inserted
        // at the caret.
        QInputMethodEvent rest(QString(), event->attributes());
        rest.setCommitString(QString(), event->replacementStart(), event->replacementLength());
        QCoreApplication::sendEvent(m_box, &rest);
        insertConverted(commit);
        return true;
    }

    void paste()
    {
        if (m_box->isReadOnly())
            return;
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        if (!data)
            return;
        // Legacy text copied from another box of the register goes in exactly as stored, without
        // conversion or check. Any other text goes through insertConverted and may be refused.
        if (data->hasFormat(QString::fromLatin1(kLegacyTextMime)))
            m_box->insert(QString::fromUtf8(data->data(QString::fromLatin1(kLegacyTextMime))));
        else if (data->hasText())
            insertConverted(data->text());
    }

    void copy(bool cut)
    {
        // A password box's text never leaves it.
        if (!m_box->hasSelectedText() || m_box->echoMode() != QLineEdit::Normal)
            return;
        // The selection is legacy text; clipboardDataFor puts its Unicode reading on the clipboard
        // as plain text.
        QGuiApplication::clipboard()->setMimeData(clipboardDataFor(m_box->selectedText()));
        // In a read-only box a cut puts the text on the clipboard but removes nothing.
        if (cut && !m_box->isReadOnly())
            m_box->del();
    }

    // The box's menu: Qt's own entries, with copy, cut and paste going through here. (Qt's standard menu
    // names none of its actions, so it is built anew.)
    void contextMenu(QContextMenuEvent *event)
    {
        QMenu menu;
        // The enabled states follow copy and paste: cut and copy need Normal echo, cut and paste
        // need a writable box, and paste also needs text on the clipboard.
        const bool normal = m_box->echoMode() == QLineEdit::Normal;
        const bool writable = !m_box->isReadOnly();
        const bool selected = m_box->hasSelectedText();
        const auto add = [&menu](const char *name, const QString &caption, QKeySequence::StandardKey key, bool enabled,
                             std::function<void()> run) {
            // The actions belong to the menu on the stack, so they all go when exec returns.
            QAction *action = menu.addAction(caption, std::move(run));
            action->setObjectName(QString::fromLatin1(name));
            action->setShortcut(key);
            action->setEnabled(enabled);
        };
        add("edit-undo", QStringLiteral("&Undo"), QKeySequence::Undo, writable && m_box->isUndoAvailable(),
            [this] { m_box->undo(); });
        add("edit-redo", QStringLiteral("&Redo"), QKeySequence::Redo, writable && m_box->isRedoAvailable(),
            [this] { m_box->redo(); });
        menu.addSeparator();
        add("edit-cut", QStringLiteral("Cu&t"), QKeySequence::Cut, writable && selected && normal,
            [this] { copy(true); });
        add("edit-copy", QStringLiteral("&Copy"), QKeySequence::Copy, selected && normal, [this] { copy(false); });
        const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
        add("edit-paste", QStringLiteral("&Paste"), QKeySequence::Paste, writable && clipboard && clipboard->hasText(),
            [this] { paste(); });
        // UnknownKey gives Delete no shortcut.
        add("edit-delete", QStringLiteral("Delete"), QKeySequence::UnknownKey, writable && selected,
            [this] { m_box->del(); });
        menu.addSeparator();
        add("select-all", QStringLiteral("Select All"), QKeySequence::SelectAll, !m_box->text().isEmpty(),
            [this] { m_box->selectAll(); });
        menu.exec(event->globalPos());
    }

    void insertConverted(const QString &text)
    {
        bool expressible = false;
        const QString legacy = legacyForInput(text, &expressible);
        // A refusal shows at most the first 80 characters of the offered text, and nothing is
        // inserted.
        if (!expressible) {
            messageBox(m_box->window(), QStringLiteral("Sinhala text"),
                QStringLiteral("This text cannot be written in the register's Sinhala letters, so the box keeps what "
                               "it had:\n%1")
                    .arg(text.left(80)),
                {MessageButtons::Ok, MessageKind::Notice, QStringLiteral("unexpressible")});
            return;
        }
        m_box->insert(legacy);
    }

    QLineEdit *m_box;
};
} // namespace

void legacyTextInput(QLineEdit *box)
{
    if (!box->findChild<LegacyInput *>(kFilterName, Qt::FindDirectChildrenOnly))
        new LegacyInput(box);
}

void plainTextInput(QLineEdit *box) { delete box->findChild<LegacyInput *>(kFilterName, Qt::FindDirectChildrenOnly); }

QString legacyForInput(const QString &unicode, bool *expressible)
{
    *expressible = true;
    // Text within Latin-1 comes back as it is, with expressible left true.
    if (!beyondLatin1(unicode))
        return unicode;
    // The layout writes Sinhala only; and what it writes must read back as the very text given.
    const QString legacy = containsSinhala(unicode) ? unicodeToLegacy(unicode) : QString();
    const LegacyConversion back = legacyToUnicode(legacy);
    // Refused when conversion gives nothing, when any converted character is not a legacy
    // character, or when reading back fails or differs. Text above Latin-1 that holds no Sinhala
    // gets an empty legacy text and so is always refused.
    if (legacy.isEmpty() || !std::all_of(legacy.begin(), legacy.end(), isLegacyCharacter) || !back.isValid()
        || back.unicode != unicode) {
        *expressible = false;
        return {};
    }
    return legacy;
}

QMimeData *clipboardDataFor(const QString &legacy)
{
    // The caller owns the returned data; copy hands it to the clipboard.
    auto *data = new QMimeData;
    data->setText(legacyToUnicode(legacy).unicode);
    data->setData(QString::fromLatin1(kLegacyTextMime), legacy.toUtf8());
    return data;
}

} // namespace parcelon
