/*
 * Converts text typed in a legacy font layout to Unicode and back, using one table built lazily
 * from an embedded tab-separated map. Each map row gives a legacy key, its code points and a kind.
 * legacyToUnicode first splits the input into tokens by longest match. It then groups kombuva
 * tokens, a base and its tail tokens into syllables, and writes them in Unicode logical order.
 * Positions that cannot form a valid syllable are kept in the output and reported, sorted.
 * unicodeToLegacy reverses the walk: it matches consonants greedily, puts the kombuva part of a
 * vowel before the consonant and uses the canonical keys the table chose.
 */
#include "base/legacyconvert.h"

#include <algorithm>

#include <QHash>
#include <QPair>
#include <QStringList>

namespace parcelon {

namespace {

// The layout table: one row per legacy character or multi-character unit (see the file's header).
const char kLegacyMap[] =
#include "base/legacy_map.inc"
    ;

// The names in the map's third column select these values through kindOf.
enum class Kind { Space, Punct, Cons, ConsHal, Syl, Vowel, Sign, Final, Struct, Kombuva, Prefix, Unknown };

struct Entry
{
    QString unicode; // empty: no reading
    Kind kind = Kind::Unknown;
};

const QChar kHal(0x0DCA);
const QChar kZwj(0x200D);
const QChar kSignAa(0x0DCF);
const QChar kSignAuLength(0x0DDF);
const QChar kSignE(0x0DD9);
const QChar kSignEe(0x0DDA);
const QChar kSignAi(0x0DDB);
const QChar kSignO(0x0DDC);
const QChar kSignOo(0x0DDD);
const QChar kSignAu(0x0DDE);
const QChar kRa(0x0DBB);
const QChar kYa(0x0DBA);
// Rakar and yansa are written after their consonant, while repaya, below, comes before it.
const QString kRakar = QString(kHal) + kZwj + kRa;
const QString kYansa = QString(kHal) + kZwj + kYa;
const QString kRepaya = QString(kRa) + kHal + kZwj;

Kind kindOf(const QString &name)
{
    static const QHash<QString, Kind> kinds
        = {{QStringLiteral("space"), Kind::Space}, {QStringLiteral("punct"), Kind::Punct},
            {QStringLiteral("cons"), Kind::Cons}, {QStringLiteral("conshal"), Kind::ConsHal},
            {QStringLiteral("syl"), Kind::Syl}, {QStringLiteral("vowel"), Kind::Vowel},
            {QStringLiteral("sign"), Kind::Sign}, {QStringLiteral("final"), Kind::Final},
            {QStringLiteral("struct"), Kind::Struct}, {QStringLiteral("kombuva"), Kind::Kombuva},
            {QStringLiteral("prefix"), Kind::Prefix}, {QStringLiteral("unknown"), Kind::Unknown}};
    // A kind name the map does not know reads as Unknown.
    return kinds.value(name, Kind::Unknown);
}

QString codePoints(const QString &field)
{
    // A field of "-" means no reading. Otherwise the field holds space-separated hexadecimal code
    // points, so "61 62" gives "ab".
    QString out;
    if (field == QLatin1String("-"))
        return out;
    const QStringList parts = field.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        const char32_t cp = p.toUInt(nullptr, 16);
        out += QString::fromUcs4(&cp, 1);
    }
    return out;
}

struct Table
{
    QHash<QString, Entry> entries;
    // The longest legacy key, which bounds the longest-match search in tokenize.
    qsizetype maxKey = 1;
    // Reverse direction (Unicode -> typed keys).
    QHash<QString, QString> consonants; // consonant or conjunct -> legacy
    // The longest Unicode consonant or conjunct, which bounds the greedy search in
    // unicodeToLegacy.
    qsizetype maxConsonant = 1;
    QHash<QString, QString> vowels; // independent vowel -> legacy
    QHash<QChar, QString> others; // punctuation, digits, spaces -> legacy

    Table()
    {
        const QStringList lines = QString::fromUtf8(kLegacyMap).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            // Blank lines, lines starting with "#" and lines with fewer than three tab-separated
            // columns are skipped. A repeated legacy key keeps its last row, because insert
            // replaces.
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList cols = line.split(QLatin1Char('\t'));
            if (cols.size() < 3)
                continue;
            const QString legacy = codePoints(cols[0]);
            const Entry e {codePoints(cols[1]), kindOf(cols[2])};
            entries.insert(legacy, e);
            maxKey = qMax(maxKey, legacy.size());
            addReverse(legacy, e);
        }
    }

    // The canonical spelling prefers keys typed on the keyboard (ASCII), then the shortest.
    static bool better(const QString &candidate, const QString &current)
    {
        if (current.isEmpty())
            return true;
        const auto ascii = [](const QString &s) {
            for (QChar c : s)
                if (c.unicode() > 0x7E)
                    return false;
            return true;
        };
        // An all-ASCII key beats one that is not. Between keys of the same class the shorter wins,
        // and on a tie the earlier row is kept because the comparison is strict.
        if (ascii(candidate) != ascii(current))
            return ascii(candidate);
        return candidate.size() < current.size();
    }

    void addReverse(const QString &legacy, const Entry &e)
    {
        QHash<QString, QString> *target = nullptr;
        // Only consonants and independent vowels go to the keyed maps. Signs are typed through the
        // fixed tables in unicodeToLegacy instead.
        if (e.kind == Kind::Cons)
            target = &consonants;
        else if (e.kind == Kind::Vowel)
            target = &vowels;
        if (target) {
            if (better(legacy, target->value(e.unicode)))
                target->insert(e.unicode, legacy);
            if (e.kind == Kind::Cons)
                maxConsonant = qMax(maxConsonant, e.unicode.size());
            return;
        }
        // Only punctuation or spaces with a one-character reading can enter the per-character map.
        if ((e.kind == Kind::Punct || e.kind == Kind::Space) && e.unicode.size() == 1) {
            const QChar u = e.unicode.at(0);
            if (better(legacy, others.value(u)))
                others.insert(u, legacy);
        }
    }
};

const Table &table()
{
    // A function-local static, so the map is parsed once on first use, and C++ makes that
    // initialisation thread-safe.
    static const Table t;
    return t;
}

// The Windows-1252 characters of bytes 0x80-0x9F (0: the byte has none).
constexpr char16_t cp1252[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161,
    0x203A, 0x0153, 0, 0x017E, 0x0178};

// Bytes 0x80-0x9F read as ISO 8859-1 are C1 controls; the layout means their Windows-1252 characters.
QChar fromC1(QChar c)
{
    const char16_t u = c.unicode();
    // A byte with no Windows-1252 character (a 0 entry) is left unchanged.
    if (u >= 0x80 && u <= 0x9F && cp1252[u - 0x80])
        return QChar(cp1252[u - 0x80]);
    return c;
}

struct Token
{
    // The index in the input string, which stays valid because fromC1 maps one character to one
    // character.
    qsizetype pos;
    QString text;
    // The pointer refers into the static table, so it stays valid for the whole program.
    const Entry *entry; // nullptr: not in the layout
    Kind kind() const { return entry ? entry->kind : Kind::Unknown; }
    QString unicode() const { return entry ? entry->unicode : QString(); }
};

QList<Token> tokenize(const QString &legacy)
{
    const Table &t = table();
    QString s = legacy;
    // Characters are mapped before matching, so that the table's keys, which use the Windows-1252
    // characters, can match.
    for (QChar &c : s)
        c = fromC1(c);
    QList<Token> out;
    qsizetype i = 0;
    while (i < s.size()) {
        bool found = false;
        // The search tries the longest length first, so a multi-character unit wins over a key
        // equal to its first character.
        for (qsizetype n = qMin(t.maxKey, s.size() - i); n > 0; --n) {
            const auto it = t.entries.constFind(s.mid(i, n));
            if (it != t.entries.cend()) {
                out.append({i, it.key(), &it.value()});
                i += n;
                found = true;
                break;
            }
        }
        if (!found) {
            // A character with no key becomes a one-character token whose kind reads as Unknown.
            out.append({i, s.mid(i, 1), nullptr});
            ++i;
        }
    }
    return out;
}

bool isBase(Kind k) { return k == Kind::Cons || k == Kind::ConsHal || k == Kind::Syl; }
bool isTail(Kind k) { return k == Kind::Sign || k == Kind::Final || k == Kind::Struct; }

struct Mark
{
    QString unicode;
    qsizetype pos;
};

// The vowel sign a syllable gets from its kombuva count and the signs typed after the consonant;
// `used` tells how many of those signs it took.
QString combineVowel(int kombuvas, const QList<Mark> &signs, qsizetype &used)
{
    const auto at = [&](qsizetype i) { return i < signs.size() ? signs[i].unicode : QString(); };
    used = 0;
    if (kombuvas == 0) {
        if (signs.isEmpty())
            return {};
        used = 1;
        return signs[0].unicode;
    }
    if (kombuvas == 1) {
        if (at(0) == QString(kSignAa) && at(1) == QString(kHal)) {
            used = 2;
            return QString(kSignOo);
        }
        used = 1;
        if (at(0) == QString(kHal))
            return QString(kSignEe);
        if (at(0) == QString(kSignAa))
            return QString(kSignO);
        if (at(0) == QString(kSignAuLength))
            return QString(kSignAu);
        used = 0;
        return QString(kSignE);
    }
    // Two kombuvas always give kSignAi and take no sign, so any typed signs become extras.
    return QString(kSignAi);
}

// One syllable: `kombuvas` kombuva characters, the base at toks[j], its signs and marks.
qsizetype readSyllable(const QList<Token> &toks, qsizetype j, int kombuvas, LegacyConversion &out)
{
    const Token &base = toks[j];
    QString consonant = base.unicode();
    QList<Mark> signs, finals, extras;
    // The last code point of these entries is treated as a sign, so it can combine with the
    // kombuvas. For example, such a base ending in kHal under one kombuva gives kSignEe.
    if (base.kind() == Kind::ConsHal || base.kind() == Kind::Syl) {
        signs.append({consonant.right(1), base.pos});
        consonant.chop(1);
    }
    bool rakar = false, yansa = false, repaya = false;
    qsizetype m = j + 1;
    // Tail tokens are consumed until the first token of any other kind, and m ends on that token.
    for (; m < toks.size() && isTail(toks[m].kind()); ++m) {
        const Token &t = toks[m];
        const QString u = t.unicode();
        // Any structural unit other than rakar or yansa is taken as repaya.
        if (t.kind() == Kind::Struct) {
            if (u == kRakar)
                rakar = true;
            else if (u == kYansa)
                yansa = true;
            else
                repaya = true;
        } else if (t.kind() == Kind::Final) {
            // A final that is typed again is kept only once.
            bool seen = false;
            for (const Mark &f : std::as_const(finals))
                seen = seen || f.unicode == u;
            if (!seen)
                finals.append({u, t.pos});
        } else if (!finals.isEmpty()) {
            extras.append({u, t.pos}); // a vowel sign after anusvaraya/visargaya
        } else if (signs.isEmpty() || signs.last().unicode != u) {
            signs.append({u, t.pos}); // the same sign typed twice counts once
        }
    }
    qsizetype used = 0;
    const QString vowel = combineVowel(kombuvas, signs, used);
    // Signs the vowel did not absorb come before the marks typed after finals, and all of them are
    // flagged as invalid.
    extras = signs.mid(used) + extras;

    // Output follows Unicode order whatever the typed order was: repaya, consonant, rakar, yansa,
    // vowel, finals, then extras.
    if (repaya)
        out.unicode += kRepaya;
    out.unicode += consonant;
    if (rakar)
        out.unicode += kRakar;
    if (yansa)
        out.unicode += kYansa;
    out.unicode += vowel;
    for (const Mark &f : std::as_const(finals))
        out.unicode += f.unicode;
    for (const Mark &x : std::as_const(extras)) {
        out.unicode += x.unicode;
        out.invalidPositions.append(x.pos);
    }
    return m;
}

} // namespace

LegacyConversion legacyToUnicode(const QString &legacy)
{
    const QList<Token> toks = tokenize(legacy);
    LegacyConversion out;
    qsizetype i = 0;
    const qsizetype n = toks.size();
    while (i < n) {
        const Token &t = toks[i];
        const Kind k = t.kind();
        if (k == Kind::Kombuva || isBase(k)) {
            qsizetype j = i;
            // When t itself is a base, j stays at i and the syllable has no kombuva.
            while (j < n && toks[j].kind() == Kind::Kombuva)
                ++j;
            if (j >= n || !isBase(toks[j].kind())) {
                // Kombuvas with no base after them each become kSignE and are flagged.
                for (qsizetype m = i; m < j; ++m) { // kombuva without a consonant
                    out.unicode += kSignE;
                    out.invalidPositions.append(toks[m].pos);
                }
                i = j;
                continue;
            }
            // More than two kombuvas: the first ones are extra.
            const qsizetype kombuvas = j - i;
            QList<qsizetype> extraKombuvas;
            // With three kombuvas (j = i + 3), only the first is extra. The syllable gets two
            // kombuvas and so kSignAi, and the extra kSignE is written after it.
            for (qsizetype m = i; m < j - 2; ++m)
                extraKombuvas.append(toks[m].pos);
            i = readSyllable(toks, j, int(qMin<qsizetype>(kombuvas, 2)), out);
            for (qsizetype p : std::as_const(extraKombuvas)) {
                out.unicode += kSignE;
                out.invalidPositions.append(p);
            }
            continue;
        }
        // An independent vowel takes the finals that follow it, with each distinct final written
        // once.
        if (k == Kind::Vowel) {
            out.unicode += t.unicode();
            ++i;
            QStringList finals;
            for (; i < n && toks[i].kind() == Kind::Final; ++i)
                if (!finals.contains(toks[i].unicode()))
                    finals.append(toks[i].unicode());
            out.unicode += finals.join(QString());
            continue;
        }
        // The sign is kept so that no text is lost, and its position is flagged.
        if (isTail(k)) { // a sign without a consonant
            out.unicode += t.unicode();
            out.invalidPositions.append(t.pos);
        } else if (k == Kind::Punct || k == Kind::Space) {
            out.unicode += t.unicode();
        } else { // no reading, or a prefix piece on its own: keep the character itself
            out.unicode += t.text;
            out.invalidPositions.append(t.pos);
        }
        ++i;
    }
    // Sorting is needed because extra kombuva positions are appended after the positions of the
    // syllable's own extras.
    std::sort(out.invalidPositions.begin(), out.invalidPositions.end());
    return out;
}

QString unicodeToLegacy(const QString &unicode)
{
    const Table &t = table();
    // These fixed keys for dependent signs are used both after a consonant and as a last resort
    // for a character on its own.
    static const QHash<QChar, QString> signs
        = {{QChar(0x0DCA), QStringLiteral("a")}, {QChar(0x0DCF), QStringLiteral("d")},
            {QChar(0x0DD0), QStringLiteral("e")}, {QChar(0x0DD1), QStringLiteral("E")},
            {QChar(0x0DD2), QStringLiteral("s")}, {QChar(0x0DD3), QStringLiteral("S")},
            {QChar(0x0DD4), QStringLiteral("q")}, {QChar(0x0DD6), QStringLiteral("Q")},
            {QChar(0x0DD8), QStringLiteral("D")}, {QChar(0x0DF2), QStringLiteral("DD")},
            {QChar(0x0DDF), QStringLiteral("!")}, {QChar(0x0DF3), QStringLiteral("!!")},
            {QChar(0x0D82), QStringLiteral("x")}, {QChar(0x0D83), QStringLiteral("#")}};
    // Vowel signs typed as a kombuva before the consonant, and what follows the consonant.
    static const QHash<QChar, QPair<QString, QString>> kombuvaSigns = {{kSignE, {QStringLiteral("f"), QString()}},
        {kSignEe, {QStringLiteral("f"), QStringLiteral("a")}}, {kSignAi, {QStringLiteral("ff"), QString()}},
        {kSignO, {QStringLiteral("f"), QStringLiteral("d")}}, {kSignOo, {QStringLiteral("f"), QStringLiteral("da")}},
        {kSignAu, {QStringLiteral("f"), QStringLiteral("!")}}};

    QString out;
    qsizetype i = 0;
    const qsizetype n = unicode.size();
    while (i < n) {
        // Repaya: RA + al-lakuna + ZWJ before a consonant is typed "_" after it.
        bool repaya = false;
        // Repaya is recognised only when the single character after it is a consonant key in the
        // table.
        if (unicode.mid(i, 3) == kRepaya && i + 3 < n && t.consonants.contains(unicode.mid(i + 3, 1))) {
            repaya = true;
            i += 3;
        }
        QString cons;
        // The longest match is tried first, so a conjunct wins over its first consonant.
        for (qsizetype len = qMin(t.maxConsonant, n - i); len > 0; --len) {
            const auto it = t.consonants.constFind(unicode.mid(i, len));
            if (it != t.consonants.cend()) {
                cons = it.value();
                i += len;
                break;
            }
        }
        if (cons.isEmpty()) {
            // The three characters taken for repaya are written back unchanged.
            if (repaya)
                out += kRepaya; // not before a consonant after all: keep it
            bool vowel = false;
            for (qsizetype len = qMin<qsizetype>(2, n - i); len > 0 && !vowel; --len) {
                const auto it = t.vowels.constFind(unicode.mid(i, len));
                if (it != t.vowels.cend()) {
                    out += it.value();
                    i += len;
                    vowel = true;
                }
            }
            if (vowel)
                continue;
            // The fallback order is the punctuation map, then the sign keys, then the character
            // itself.
            const QChar c = unicode.at(i++);
            if (t.others.contains(c))
                out += t.others.value(c);
            else
                out += signs.value(c, QString(c));
            continue;
        }
        QString tail;
        // "_" comes before any rakar or yansa key in the tail.
        if (repaya)
            tail += QLatin1Char('_');
        if (unicode.mid(i, 3) == kRakar) {
            tail += QLatin1Char('%');
            i += 3;
        } else if (unicode.mid(i, 3) == kYansa) {
            tail += QLatin1Char('H');
            i += 3;
        }
        QString prefix;
        // A composite vowel splits in two. For example, kSignO gives "f" before the consonant and
        // "d" after it.
        if (i < n && kombuvaSigns.contains(unicode.at(i))) {
            const auto &k = kombuvaSigns.value(unicode.at(i++));
            prefix = k.first;
            tail += k.second;
        } else if (i < n && signs.contains(unicode.at(i)) && unicode.at(i) != QChar(0x0D82)
            && unicode.at(i) != QChar(0x0D83)) {
            const QChar sign = unicode.at(i++);
            // After RA the aeda glyphs read as RU and RUU ("re", "rE"), so RAE and RAEE have
            // characters of their own.
            const bool ra = cons == QLatin1String("r") && tail.isEmpty();
            if (ra && sign == QChar(0x0DD4))
                tail += QLatin1Char('e');
            else if (ra && sign == QChar(0x0DD6))
                tail += QLatin1Char('E');
            else if (ra && sign == QChar(0x0DD0))
                cons = QStringLiteral("/");
            else if (ra && sign == QChar(0x0DD1))
                cons = QStringLiteral("?");
            else
                tail += signs.value(sign);
        }
        while (i < n && (unicode.at(i) == QChar(0x0D82) || unicode.at(i) == QChar(0x0D83)))
            tail += signs.value(unicode.at(i++));
        // The kombuva prefix goes before the consonant, as it is typed.
        out += prefix + cons + tail;
    }
    return out;
}

bool containsSinhala(const QString &text)
{
    // The range tested is the Unicode Sinhala block, U+0D80 to U+0DFF.
    return std::any_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF; });
}

bool isLegacyCharacter(QChar c)
{
    // A character passes if it is in the Latin-1 range or is one of the Windows-1252 characters
    // that fromC1 produces.
    return c.unicode() <= 0xFF || std::find(std::begin(cp1252), std::end(cp1252), c.unicode()) != std::end(cp1252);
}

} // namespace parcelon
