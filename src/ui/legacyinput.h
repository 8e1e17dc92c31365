#pragma once
// Unicode Sinhala in and out of the boxes that hold legacy text. The register keeps Sinhala as PARAS-N
// legacy text, but a clerk may type it through a Unicode input method (the Wijesekara layout) or paste it
// from a letter or an e-mail:
//  - text an input method commits, and text pasted (keys or the box's menu), that holds Unicode Sinhala is
//    turned into legacy text at once (base/legacyconvert.h) and the box shows it in PARAS-N as usual;
//  - text the layout cannot express (other scripts, Latin letters inside Sinhala, signs without a
//    letter) is refused with a notice, and the box keeps what it had;
//  - copying or cutting from the box puts the selection on the clipboard as Unicode Sinhala, with the
//    legacy text as a second format that another box of the register pastes exactly.
// Keys typed directly reach the box as before, through its own key filters.

#include <QString>

class QLineEdit;
class QMimeData;

namespace parcelon {

// The clipboard format that carries legacy text exactly as it is stored (in UTF-8).
inline constexpr char kLegacyTextMime[] = "application/x-parcelon-legacy-text";

// Gives a box the behaviour above (textBox does it for every box it makes).
void legacyTextInput(QLineEdit *box);
// Takes it away again, for a box that holds no legacy text (an identity number, an extent).
void plainTextInput(QLineEdit *box);

// The legacy text for Unicode text that holds Sinhala, or "" with `expressible` false when the layout
// cannot write it so that it reads back the same. Text without Sinhala is returned as it is.
QString legacyForInput(const QString &unicode, bool *expressible);
// What a copy from a legacy box puts on the clipboard: Unicode as plain text, the legacy text beside it.
QMimeData *clipboardDataFor(const QString &legacy);

} // namespace parcelon
