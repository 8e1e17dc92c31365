#pragma once
// Identity numbers and numbered list entries: rules the owner register, the land register and the
// choosers share.

#include "base/dbsession.h"

#include <QString>
#include <QStringList>

namespace parcelon {

// A national identity card number in either of its forms:
// - the old card's: nine digits and "v" or "x" (the letter in either case, since other screens may hand
//   one in), ten characters in all;
// - the new card's (issued since 2016): twelve digits, the birth year (19xx or 20xx), the day of the
//   year (001-366, 501-866 for women), a four-digit serial and a check digit.
bool isIdentityNumber(const QString &text);
bool isOldIdentityNumber(const QString &text);
bool isNewIdentityNumber(const QString &text);
// What a key may type into an identity box: digits and lower-case "v" and "x".
bool isIdentityCharacter(QChar c);
inline constexpr int kIdentityLength = 12; // the longer, new form
inline constexpr int kOldIdentityLength = 10;

// Every spelling under which the register may hold the person of `id`: the number itself and its other
// form. An old number's new form is "19", its first two digits, its next three, "0" and its last four;
// a new number that came from an old one gives back the old digits with each letter the old card may
// carry. Any other text is its only spelling.
QStringList identitySpellings(const QString &id);

// Lists show an old number's nine digits (its letter is carried apart) and a new number whole.
QString identityInList(const QString &id);
// The old number's letter, or "" for a new number.
QString identityLetter(const QString &id);
// The same for SQL: an expression on the identity column `column` that lists show.
QString identityInListSql(const QString &column);

// The rows whose `column` holds the person of `id` under any of its spellings: "column IN (?, ...)".
SqlCondition sameIdentity(const QString &column, const QString &id);
// The rows whose `column` contains what was typed (% and _ match themselves); a whole number of either
// form also finds the rows that hold its other form.
SqlCondition identityContains(const QString &column, const QString &typed);

// Entries of the division and village lists read "number - name"; the stored value is the whole text.
QString numberedEntry(const QString &number, const QString &name);
// The number before " - " (trimmed), or "" when the entry has none.
QString entryNumber(const QString &entry);
// The name after the first " - ", or the whole text when it has no number.
QString entryName(const QString &entry);

} // namespace parcelon
