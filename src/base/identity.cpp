/*
 * Validates national identity numbers in their old ten-character and new twelve-character forms,
 * links the two forms of one person's number, and turns them into SQL conditions.
 * identitySpellings is the core. sameIdentity and identityContains bind every spelling it gives as
 * parameters, so either form finds the other. identityInList and identityInListSql apply the same
 * length rule, in C++ and in SQL. The last three functions build and split "number - name" list
 * entries around one separator.
 */
#include "base/identity.h"

namespace parcelon {
namespace {
// entryNumber and entryName split an entry at the first occurrence of this separator.
const QString kSeparator = QStringLiteral(" - ");

// Only ASCII 0-9 count, and an empty view gives true.
bool allDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A day of the year as the cards number it: 1-366 for men, 501-866 for women.
bool isDayCode(QStringView digits)
{
    // For example, "512" gives 512, which falls in the second range.
    const int day = digits.toInt();
    return (day >= 1 && day <= 366) || (day >= 501 && day <= 866);
}
} // namespace

bool isOldIdentityNumber(const QString &text)
{
    // The length check comes first so that at(9) below is always in range.
    if (text.size() != kOldIdentityLength || !allDigits(QStringView(text).left(9)))
        return false;
    const QChar letter = text.at(9).toLower();
    return letter == QLatin1Char('v') || letter == QLatin1Char('x');
}

bool isNewIdentityNumber(const QString &text)
{
    if (text.size() != kIdentityLength || !allDigits(text))
        return false;
    const QStringView century = QStringView(text).left(2);
    // For example, "199851201234" has century "19" and day code "512" at positions 4 to 6.
    return (century == u"19" || century == u"20") && isDayCode(QStringView(text).mid(4, 3));
}

bool isIdentityNumber(const QString &text) { return isOldIdentityNumber(text) || isNewIdentityNumber(text); }

QStringList identitySpellings(const QString &id)
{
    // For example, "851234567v" gives "19" + "85" + "123" + "0" + "4567" = "198512304567", and the
    // old form is returned with its letter as given.
    if (isOldIdentityNumber(id))
        return {id, QStringLiteral("19") + id.left(2) + id.mid(2, 3) + QLatin1Char('0') + id.mid(5, 4)};
    // Only a number of the last century with a 0 before its serial can have come from an old card.
    if (isNewIdentityNumber(id) && id.startsWith(QLatin1String("19")) && id.at(7) == QLatin1Char('0')) {
        // For example, "198512304567" gives "85" + "123" + "4567" = "851234567".
        const QString digits = id.mid(2, 2) + id.mid(4, 3) + id.mid(8, 4);
        // All four letters are listed because a stored old number may carry either letter in
        // either case.
        return {id, digits + QLatin1Char('v'), digits + QLatin1Char('x'), digits + QLatin1Char('V'),
            digits + QLatin1Char('X')};
    }
    return {id};
}

// A twelve-character number is a new one (the boxes let nothing else of that length in); lists in C++
// and in SQL decide alike.
QString identityInList(const QString &id) { return id.size() == kIdentityLength ? id : id.left(9); }

QString identityLetter(const QString &id) { return id.size() == kIdentityLength ? QString() : id.mid(9, 1); }

QString identityInListSql(const QString &column)
{
    // The column text is spliced into the SQL as it stands, and the length check matches
    // identityInList.
    return QStringLiteral("CASE WHEN LENGTH(%1) = %2 THEN %1 ELSE SUBSTR(%1, 1, 9) END")
        .arg(column)
        .arg(kIdentityLength);
}

bool isIdentityCharacter(QChar c)
{
    // Upper-case letters are refused here, although the validators above accept them.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('v') || c == QLatin1Char('x');
}

SqlCondition sameIdentity(const QString &column, const QString &id)
{
    SqlCondition condition;
    QStringList marks;
    // Each spelling gets one placeholder, and the values keep the same order.
    for (const QString &spelling : identitySpellings(id)) {
        marks << QStringLiteral("?");
        condition.values << spelling;
    }
    condition.sql = QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
    return condition;
}

SqlCondition identityContains(const QString &column, const QString &typed)
{
    SqlCondition condition;
    QStringList likes;
    // Text that is not a whole number of either form is searched only as typed.
    const QStringList spellings = isIdentityNumber(typed) ? identitySpellings(typed) : QStringList {typed};
    for (const QString &spelling : spellings) {
        likes << QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(column);
        condition.values << Dialect::containsPattern(spelling);
    }
    // Several LIKEs are wrapped in parentheses so that the OR stays intact when the condition is
    // joined with AND.
    condition.sql = likes.size() == 1 ? likes.first() : QStringLiteral("(%1)").arg(likes.join(QStringLiteral(" OR ")));
    return condition;
}

QString numberedEntry(const QString &number, const QString &name) { return number + kSeparator + name; }

QString entryNumber(const QString &entry)
{
    const qsizetype at = entry.indexOf(kSeparator);
    // For example, "12 - Town" gives "12".
    return at < 0 ? QString() : entry.left(at).trimmed();
}

QString entryName(const QString &entry)
{
    const qsizetype at = entry.indexOf(kSeparator);
    // For example, "12 - Town - East" gives "Town - East".
    return at < 0 ? entry : entry.mid(at + kSeparator.size());
}

} // namespace parcelon
