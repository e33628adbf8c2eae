/*
 * Keeps a JSON object or array as an ordered list of slots, parses text into a tree of such bags
 * and writes the tree back as text. Larger objects also have a hash from name to slot position.
 * Removing a member only marks its slot dead, so code that goes by position, enumerates or writes
 * must call compact first. Parser and Writer work directly on the slots and recurse into child
 * bags. Errors are thrown as ErrorJson, and a parse that fails midway leaves in the bag what it
 * had read so far.
 */
#include "jsonbag.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

[[noreturn]] void fail(int number, const QString &description)
{
    throw ErrorJson(number, description);
}

[[noreturn]] void outOfRange()
{
    fail(9, QStringLiteral("Subscript out of range"));
}

QString at(qsizetype position)
{
    return QStringLiteral(" at character ") + QString::number(position);
}

// Folds ASCII letters alone, whatever the locale; other characters come back unchanged.
char16_t lower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Gives 0 to 15, or -1 for a character that is no hex digit: 'B' becomes 'b' and then 11.
int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    c = lower(c);
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

void JsonBag::setIsArray(bool isArray)
{
    if (Count() > 0)
        fail(5, QStringLiteral("Cannot change IsArray setting after items have been added"));
    m_isArray = isArray;
    // Slots, index and dead count are dropped together, so an array starts with no dead slots and
    // no index.
    if (isArray) {
        m_items.clear();
        m_index.clear();
        m_indexed = false;
        m_dead = 0;
    }
}

// Runs from const methods too, so even a read can move slots: positions and references taken
// before it may no longer hold. The live slots keep their order.
void JsonBag::compact() const
{
    if (m_dead == 0)
        return;
    std::erase_if(m_items, [](const Slot &s) { return !s.alive; });
    m_dead = 0;
    // The index stores positions, which the erase has just shifted. Arrays have no names to index.
    if (!m_isArray)
        rebuildIndex();
}

void JsonBag::rebuildIndex() const
{
    m_index.clear();
    // Small objects are searched in order instead. The size includes dead slots here, and after a
    // compaction an object can fall back below the threshold and lose its index.
    m_indexed = m_items.size() > SinIndice;
    if (!m_indexed)
        return;
    m_index.reserve(qsizetype(m_items.size()));
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // A dead slot still carries its name, so indexing it would bring a removed member back.
        if (m_items[i].alive)
            m_index.insert(m_items[i].name, qsizetype(i));
    }
}

// Returns the position in m_items, dead slots included in the numbering, or -1. Names must match
// exactly, case included.
qsizetype JsonBag::find(const QString &name) const
{
    if (m_indexed)
        return m_index.value(name, -1);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].alive && m_items[i].name == name)
            return qsizetype(i);
    }
    return -1;
}

// Doesn't look for an existing member of the same name: callers run removeName first to keep names
// unique.
void JsonBag::append(QString name, JsonValue value)
{
    m_items.push_back(Slot{std::move(name), std::move(value), true});
    // The name was moved into the slot, so it is read back from there. Without an index, the slot
    // that passes the threshold triggers a build over the whole list.
    if (m_indexed)
        m_index.insert(m_items.back().name, qsizetype(m_items.size() - 1));
    else if (m_items.size() > SinIndice)
        rebuildIndex();
}

void JsonBag::appendElement(JsonValue value)
{
    m_items.push_back(Slot{QString(), std::move(value), true});
}

void JsonBag::removeName(const QString &name)
{
    const qsizetype i = find(name);
    if (i < 0)
        return;
    // The slot stays where it is, which keeps the positions in the index valid. Its value is
    // emptied at once, so a child bag isn't held until the next compaction.
    m_items[std::size_t(i)].alive = false;
    m_items[std::size_t(i)].value = {};
    if (m_indexed)
        m_index.remove(name);
    // Compaction needs more than 64 dead slots that also make up over half the list: 65 dead of
    // 100 trigger it, 65 of 200 don't. The cost is thus spread over many removals.
    ++m_dead;
    // Many replaced members would otherwise pile up as dead slots.
    if (m_dead > 64 && m_dead * 2 > qsizetype(m_items.size()))
        compact();
}

// Names serve objects only; positions, counted from 1, serve both kinds. The reference points into
// the slot list, so it must not be kept across a change to the bag or a call that may compact.
const JsonValue &JsonBag::Item(const JsonKey &key) const
{
    if (key.isNull())
        fail(94, QStringLiteral("Key must be String or an index)"));
    if (key.isName()) {
        if (m_isArray)
            fail(5, QStringLiteral("Array values can only be acessed by index"));
        const qsizetype i = find(key.name());
        if (i < 0)
            outOfRange();
        return m_items[std::size_t(i)].value;
    }
    if (key.index() < 1 || key.index() > Count())
        outOfRange();
    // With the dead slots gone, item n is at slot n - 1.
    compact();
    return m_items[std::size_t(key.index() - 1)].value;
}

void JsonBag::setItem(const JsonKey &key, JsonValue value)
{
    if (m_isArray) {
        if (key.isName())
            fail(5, QStringLiteral("Array values can only be changed by index or added via Null"));
        // An index past the end appends and leaves no gap: in an array of 3 items, index 7 creates
        // item 4.
        if (key.isNull() || key.index() > Count()) {
            appendElement(std::move(value));
            return;
        }
        if (key.index() < 1)
            outOfRange();
        compact();
        m_items[std::size_t(key.index() - 1)].value = std::move(value);
        return;
    }
    if (!key.isName())
        fail(5, QStringLiteral("Object values can only be changed or added by key not by index"));
    // A replaced member moves to the end: setting a in an object with a, b leaves the order b, a.
    removeName(key.name());
    append(key.name(), std::move(value));
}

QString JsonBag::Name(int index) const
{
    if (m_isArray)
        fail(5, QStringLiteral("Array items do not have names"));
    if (index < 1 || index > Count())
        outOfRange();
    compact();
    return m_items[std::size_t(index - 1)].name;
}

JsonBagPtr JsonBag::AddNewArray(const JsonKey &key)
{
    auto node = create();
    // The kind is set while the new bag is empty, as setIsArray requires. The parent and the
    // caller then share the node, so filling the returned one fills the tree.
    node->setIsArray(true);
    setItem(key, node);
    return node;
}

JsonBagPtr JsonBag::AddNewObject(const JsonKey &key)
{
    auto node = create();
    setItem(key, node);
    return node;
}

void JsonBag::Clear()
{
    m_items.clear();
    m_index.clear();
    m_indexed = false;
    m_dead = 0;
    // The bag becomes an object again, even if it was an array.
    m_isArray = false;
}

QStringList JsonBag::NewEnum() const
{
    if (m_isArray)
        fail(5, QStringLiteral("Arrays must be iterated using index values"));
    compact();
    QStringList names;
    names.reserve(qsizetype(m_items.size()));
    for (const Slot &s : m_items)
        names.append(s.name);
    return names;
}

// ---------------------------------------------------------------------------------------------
// Parsing. Positions are 1-based: the character at position p is m_text[p - 1].

class JsonBag::Parser
{
public:
    // Keeps a pointer into the caller's text without copying it, so the text must outlive the
    // parser.
    explicit Parser(QStringView text) : m_text(text.utf16()), m_length(text.size()) {}

    // Reads one object or array into node, as depth 1, and stops at its closing bracket; what
    // follows is not looked at.
    void parseTop(JsonBag &node)
    {
        skipWhite();
        const char16_t c = peek();
        if (c != u'{' && c != u'[')
            fail(13, QStringLiteral("Expected either { or [") + at(m_pos));
        ++m_pos;
        parseNode(node, c == u'[', 1);
    }

private:
    bool atEnd() const { return m_pos > m_length; }
    // NUL at the end of the text: no structural character is NUL, so it never matches one.
    char16_t peek() const { return atEnd() ? u'\0' : m_text[m_pos - 1]; }
    // Has no bounds check: callers first make sure that p is within the text.
    char16_t charAt(qsizetype p) const { return m_text[p - 1]; }

    void skipWhite()
    {
        while (m_pos <= m_length) {
            const char16_t c = m_text[m_pos - 1];
            if (c != u'\t' && c != u'\n' && c != u'\r' && c != u' ')
                break;
            ++m_pos;
        }
    }

    void parseNode(JsonBag &node, bool isArray, int depth)
    {
        if (isArray) {
            // Set directly, since the node reaches here empty: the root was cleared and a child
            // has just been created.
            node.m_isArray = true;
            parseArray(node, depth);
        } else {
            parseObject(node, depth);
        }
    }

    // Starts after the opening brace and consumes the closing one. A comma is refused only before
    // the first member; repeated, trailing and absent commas between members are accepted.
    void parseObject(JsonBag &node, int depth)
    {
        bool any = false;
        for (;;) {
            skipWhite();
            const qsizetype p = m_pos;
            if (atEnd())
                fail(13, QStringLiteral("Expected , or }") + at(p));
            const char16_t c = charAt(p);
            ++m_pos;
            if (c == u'"') {
                QString name = parseString(true);
                skipWhite();
                if (peek() != u':')
                    fail(13, QStringLiteral("Expected :") + at(m_pos));
                ++m_pos;
                JsonValue value = parseValue(depth);
                // For a repeated name the last value wins and takes the last place: a:1, b:2, a:3
                // gives b:2, a:3.
                node.removeName(name);
                node.append(std::move(name), std::move(value));
                any = true;
            } else if (c == u',') {
                if (!any)
                    fail(13, QStringLiteral("Found \",\" before first item") + at(p));
            } else if (c == u'}') {
                return;
            } else {
                fail(13, QStringLiteral("Expected , or }") + at(p));
            }
        }
    }

    // Commas are skipped wherever they come, so [1,,2] has two elements. At the end of the text
    // parseValue is called and fails, which ends the loop.
    void parseArray(JsonBag &node, int depth)
    {
        for (;;) {
            skipWhite();
            const char16_t c = peek();
            if (c == u',' && !atEnd()) {
                ++m_pos;
            } else if (c == u']' && !atEnd()) {
                ++m_pos;
                return;
            } else {
                node.appendElement(parseValue(depth));
            }
        }
    }

    // Picks the reader by the first character and leaves m_pos just after the value. depth is that
    // of the container holding the value.
    JsonValue parseValue(int depth)
    {
        skipWhite();
        if (atEnd())
            fail(13, QStringLiteral("Bad value") + at(m_pos));
        const char16_t c = charAt(m_pos);
        if (c == u'"') {
            ++m_pos;
            return parseString();
        }
        if (c == u'{' || c == u'[') {
            // Tested before descending, so a text with endless brackets gives an error instead of
            // exhausting the stack. The deepest container allowed has a depth equal to the limit.
            if (depth >= JsonBag::ProfundidadMaxima)
                fail(13, QStringLiteral("Nesting too deep") + at(m_pos));
            ++m_pos;
            auto child = JsonBag::create();
            parseNode(*child, c == u'[', depth + 1);
            return child;
        }
        if (c == u'-' || isDigit(c))
            return parseNumber();
        if (literal(u"null"))
            return std::monostate{};
        if (literal(u"true"))
            return true;
        if (literal(u"false"))
            return false;
        fail(13, QStringLiteral("Bad value") + at(m_pos));
    }

    // Moves m_pos only on a full match, so the next word can be tried from the same place. word
    // must be in lower case; the text may be in either, so TRUE is read as true.
    bool literal(std::u16string_view word)
    {
        const auto n = qsizetype(word.size());
        if (m_pos + n - 1 > m_length)
            return false;
        for (qsizetype i = 0; i < n; ++i) {
            if (lower(charAt(m_pos + i)) != word[std::size_t(i)])
                return false;
        }
        m_pos += n;
        return true;
    }

    // Member names repeat from element to element: the same text shares one string.
    QString interned(QStringView name)
    {
        for (const QString &s : m_names) {
            if (s.size() == name.size() && QStringView(s) == name)
                return s;
        }
        QString s = name.toString();
        // The table is a ring: the 17th new name overwrites the first. An overwritten name remains
        // valid where it is used, since each QString shares ownership of its text.
        m_names[m_nextName++ % m_names.size()] = s;
        return s;
    }

    // Starts after the opening quote and leaves m_pos after the closing one.
    QString parseString(bool isName = false)
    {
        // Find the plain run first so that the common case is one copy.
        const qsizetype start = m_pos;
        while (m_pos <= m_length) {
            const char16_t c = charAt(m_pos);
            if (c == u'"' || c == u'\\' || c < 0x20)
                break;
            ++m_pos;
        }
        // A quote that is the text's last character doesn't qualify and goes to the slower loop,
        // which refuses it.
        if (m_pos < m_length && charAt(m_pos) == u'"') {
            const QStringView run(m_text + start - 1, m_pos - start);
            ++m_pos;
            return isName ? interned(run) : run.toString();
        }
        // Begins with the plain run already scanned and goes on from the character that stopped
        // it: in ab\ncd, "ab" is copied and the loop starts at the backslash.
        QString out(reinterpret_cast<const QChar *>(m_text + start - 1), m_pos - start);
        bool closed = false;
        while (m_pos <= m_length) {
            const char16_t c = charAt(m_pos);
            if (c < 0x20)
                fail(13, QStringLiteral("Invalid string character at ") + QString::number(m_pos));
            if (c == u'"') {
                ++m_pos;
                closed = true;
                break;
            }
            if (c == u'\\') {
                ++m_pos;
                if (atEnd())
                    fail(13, QStringLiteral("Bad string character escape") + at(m_pos));
                out.append(QChar(escape()));
            } else {
                out.append(QChar(c));
            }
            // Steps over a plain character or over the last one of an escape, where escape()
            // leaves the position.
            ++m_pos;
        }
        // A closing quote as the text's last character is refused as well: a text can only end
        // that way when it is malformed anyway.
        if (!closed || atEnd())
            fail(13, QStringLiteral("Expected \"") + at(m_length + 1));
        return out;
    }

    // m_pos is at the escape letter; leaves it at the escape's last character.
    char16_t escape()
    {
        switch (lower(charAt(m_pos))) {
        case u'"':
            return u'"';
        case u'\\':
            return u'\\';
        case u'/':
            return u'/';
        case u'b':
            return 0x08;
        case u'f':
            return 0x0C;
        case u'n':
            return 0x0A;
        case u'r':
            return 0x0D;
        case u't':
            return 0x09;
        case u'u': {
            const qsizetype first = m_pos + 1;
            // All four digits must lie within the text before any is read.
            if (first + 3 > m_length)
                fail(13, QStringLiteral("Bad string character escape") + at(first));
            int value = 0;
            for (qsizetype i = 0; i < 4; ++i) {
                const int d = hexDigit(charAt(first + i));
                if (d < 0)
                    fail(13, QStringLiteral("Bad string character escape") + at(first));
                // For 00e9 the value goes 0, 0, 14, 233.
                value = value * 16 + d;
            }
            // From the u to the last digit. Each escape yields one UTF-16 unit, so a character
            // beyond U+FFFF takes two escapes in a row, which become a pair in the string.
            m_pos += 4;
            return char16_t(value);
        }
        default:
            fail(13, QStringLiteral("Bad string character escape") + at(m_pos));
        }
    }

    // Gathers the characters that can belong to a number, refusing a few forms with messages of
    // their own, and leaves the final judgement to from_chars, which doesn't depend on the locale.
    double parseNumber()
    {
        const qsizetype start = m_pos;
        char taken[64];
        qsizetype n = 0;
        bool tooLong = false;
        auto take = [&](char16_t c) {
            // Once the buffer is full, further characters are only noted as missing; the scan goes
            // on, so m_pos still finds the number's end.
            if (n < qsizetype(sizeof taken))
                taken[n++] = char(c);
            else
                tooLong = true;
        };
        take(charAt(m_pos));
        ++m_pos;
        bool point = false;
        bool exponent = false;
        bool sign = false;
        while (m_pos <= m_length) {
            const char16_t c = lower(charAt(m_pos));
            if (!exponent) {
                if (isDigit(c)) {
                    take(c);
                } else if (c == u'.') {
                    if (point)
                        fail(13, QStringLiteral("Second decimal point") + at(m_pos));
                    // The first character is always taken, so n is at least 1 here. This refuses
                    // "-.5".
                    if (taken[n - 1] == '-')
                        fail(13, QStringLiteral("Digit expected") + at(m_pos));
                    point = true;
                    take(c);
                } else if (c == u'e') {
                    exponent = true;
                    take(c);
                } else {
                    break;
                }
            } else if (isDigit(c)) {
                take(c);
            } else if (c == u'+' || c == u'-') {
                if (sign)
                    fail(13, QStringLiteral("Second exponent sign") + at(m_pos));
                sign = true;
                take(c);
            } else {
                break;
            }
            ++m_pos;
        }
        // A number lies inside an object or array, so at least a closing bracket must follow it.
        if (atEnd())
            fail(13, QStringLiteral("Ran off end of string while parsing a number"));

        double value = 0;
        bool ok = false;
        if (!tooLong) {
            const auto r = std::from_chars(taken, taken + n, value);
            // The whole text must be used: for 1e5-3, which the loop lets through, from_chars
            // stops before the second minus and the number is refused. A lone "-" or a value out
            // of range fails through ec.
            ok = r.ec == std::errc() && r.ptr == taken + n;
        } else {
            // Only a run of leading zeros or digits can be this long; the slow path keeps them.
            QByteArray text;
            // Copies the number again from the source text, as the buffer holds just its first 64
            // characters.
            for (qsizetype p = start; p < m_pos; ++p)
                text.append(char(lower(charAt(p))));
            const auto r = std::from_chars(text.constData(), text.constData() + text.size(), value);
            ok = r.ec == std::errc() && r.ptr == text.constData() + text.size();
        }
        if (!ok)
            fail(6, QStringLiteral("Number overflow or parse error") + at(start));
        return value;
    }

    const char16_t *m_text;
    qsizetype m_length;
    qsizetype m_pos = 1;
    std::array<QString, 16> m_names;
    std::size_t m_nextName = 0;
};

void JsonBag::setJSON(QStringView text)
{
    // Empties the bag before reading, so text must not point into a string that this bag owns.
    Clear();
    Parser(text).parseTop(*this);
}

// ---------------------------------------------------------------------------------------------
// Serializing: every node writes into the one buffer of the root.

class JsonBag::Writer
{
public:
    QString out;

    void node(const JsonBag &bag)
    {
        // The loop below doesn't test for dead slots, so they have to go first.
        bag.compact();
        out.append(bag.m_isArray ? u'[' : u'{');
        bool first = true;
        for (const Slot &s : bag.m_items) {
            if (!first)
                out.append(u',');
            first = false;
            if (!bag.m_isArray) {
                string(s.name);
                out.append(u':');
            }
            // The name serves only the message of a value that can't be written; array elements
            // have none.
            value(bag.m_isArray ? QString() : s.name, s.value);
        }
        out.append(bag.m_isArray ? u']' : u'}');
    }

private:
    // Growing to at least double the capacity keeps repeated appends cheap. With size 500,
    // capacity 512 and 32 more, need is 532 and 1044 are reserved.
    void grow(qsizetype extra)
    {
        const qsizetype need = out.size() + extra;
        if (need > out.capacity())
            out.reserve(std::max(need + 512, out.capacity() * 2));
    }

    void value(const QString &name, const JsonValue &v)
    {
        grow(32);
        // The cases follow the order of the alternatives in JsonValue; if that order changes, they
        // must change with it, or std::get throws.
        switch (v.index()) {
        case 0:
            out.append(QLatin1String("null"));
            break;
        case 1:
            out.append(std::get<bool>(v) ? QLatin1String("true") : QLatin1String("false"));
            break;
        case 2:
            integer(std::get<qint16>(v));
            break;
        case 3:
            integer(std::get<qint32>(v));
            break;
        case 4:
            integer(std::get<qint64>(v));
            break;
        case 5: {
            const double d = std::get<double>(v);
            // 15 significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3. In
            // exchange, some doubles don't read back bit for bit.
            const QString text = QString::number(d, 'g', 15);
            // JSON has no form for infinity or NaN, so the whole writing fails.
            if (!std::isfinite(d))
                fail(51, name + QStringLiteral(", value ") + text +
                             QStringLiteral(" failed to serialize"));
            out.append(text.toLower());
            break;
        }
        case 6:
            string(std::get<QString>(v));
            break;
        case 7:
            // Child bags go into the same buffer by recursion, so the tree must not contain
            // itself.
            node(*std::get<JsonBagPtr>(v));
            break;
        }
    }

    void integer(qint64 v)
    {
        // The longest qint64, the lowest negative one, takes 20 characters with its sign.
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, v);
        out.append(QLatin1String(digits, int(r.ptr - digits)));
    }

    static bool needsUnicodeEscape(char16_t c)
    {
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x034F ||
               (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || c == 0x2060 ||
               (c >= 0xFE01 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFFD ||
               (c >= 0xD800 && c <= 0xDFFF);
    }

    // Copies stretches that need no escape in one go: for a"b it appends a, then the escaped
    // quote, then b.
    void string(const QString &text)
    {
        grow(text.size() + text.size() / 2 + 64);
        out.append(u'"');
        const QChar *p = text.constData();
        const QChar *const end = p + text.size();
        const QChar *run = p;
        for (; p != end; ++p) {
            const char16_t c = p->unicode();
            if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\')
                continue;
            if (c >= 0xA0 && !needsUnicodeEscape(c))
                continue;
            // run marks the first character not yet copied. The stretch before c goes out first to
            // keep the order, and the next one starts after c.
            out.append(run, p - run);
            run = p + 1;
            escaped(c);
        }
        // The stretch after the last escape, or the whole text when nothing was escaped.
        out.append(run, p - run);
        out.append(u'"');
    }

    // Uses the short escape where JSON has one and four upper-case hex digits otherwise.
    void escaped(char16_t c)
    {
        switch (c) {
        case u'"':
            out.append(QLatin1String("\\\""));
            return;
        case u'\\':
            out.append(QLatin1String("\\\\"));
            return;
        case 0x08:
            out.append(QLatin1String("\\b"));
            return;
        case 0x0C:
            out.append(QLatin1String("\\f"));
            return;
        case 0x0A:
            out.append(QLatin1String("\\n"));
            return;
        case 0x0D:
            out.append(QLatin1String("\\r"));
            return;
        case 0x09:
            out.append(QLatin1String("\\t"));
            return;
        default:
            break;
        }
        static constexpr char hex[] = "0123456789ABCDEF";
        // Each shift picks four bits, the highest first: 0x200B gives 2, 0, 0, B. The array has no
        // terminating NUL, so its length is passed along.
        const char esc[6] = {
            '\\', 'u', hex[(c >> 12) & 15], hex[(c >> 8) & 15], hex[(c >> 4) & 15], hex[c & 15]};
        out.append(QLatin1String(esc, 6));
    }
};

QString JsonBag::JSON() const
{
    Writer w;
    w.out.reserve(512);
    w.node(*this);
    // out is a member of a local object, which a plain return would copy.
    return std::move(w.out);
}
