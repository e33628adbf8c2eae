#include "platform/ui/fontsubstitutes.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <cctype>

// The texts a player reads are the string literals of src/, checked with the Spanish
// dictionary of hunspell. Words that are code rather than text (keys, file names, format
// codes, identifiers) are told apart by their shape; the rest that the dictionary does not
// know are either the program's own words (tests/data/ortografia/palabras.txt) or, file by
// file, literals no player reads (tests/data/ortografia/claves.txt).
namespace {

// The string literals of one expression, adjacent ones joined as the compiler joins them, with
// the line each character came from.
struct Literal
{
    QString text;
    QList<int> lines;
};

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The string literals of a C++ source, outside comments and preprocessor lines. Escapes are
// read as the characters they stand for (a new line or a tab as itself).
QList<Literal> literals(const QString &source)
{
    QList<Literal> found;
    qsizetype joinAfter = -1; // where the last literal ended, to join the next one to it
    const qsizetype n = source.size();
    qsizetype i = 0;
    int line = 1;
    bool lineStart = true;
    auto skipToLineEnd = [&] {
        while (i < n && source[i] != u'\n') {
            if (source[i] == u'\\' && i + 1 < n && source[i + 1] == u'\n') {
                ++line;
                ++i;
            }
            ++i;
        }
    };
    while (i < n) {
        const QChar c = source[i];
        if (c == u'\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (lineStart && c == u'#') {
            skipToLineEnd();
            continue;
        }
        lineStart = false;
        if (source.mid(i, 2) == u"//") {
            skipToLineEnd();
            continue;
        }
        if (source.mid(i, 2) == u"/*") {
            const qsizetype end = source.indexOf(u"*/", i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            line += int(source.mid(i, stop - i).count(u'\n'));
            i = stop;
            continue;
        }
        if (c == u'\'') {
            // A digit separator (1'000) is no character literal; a prefix (u'x') is.
            qsizetype w = i;
            while (w > 0 && isIdentifierChar(source[w - 1]))
                --w;
            const QStringView word = QStringView(source).mid(w, i - w);
            if (!word.isEmpty() && word != u"u" && word != u"U" && word != u"L" && word != u"u8") {
                ++i;
                continue;
            }
            for (++i; i < n && source[i] != u'\'' && source[i] != u'\n'; ++i) {
                if (source[i] == u'\\')
                    ++i;
            }
            ++i;
            continue;
        }
        if (c != u'"') {
            ++i;
            continue;
        }
        Literal literal;
        qsizetype w = i;
        while (w > 0 && isIdentifierChar(source[w - 1]))
            --w;
        const QStringView prefix = QStringView(source).mid(w, i - w);
        if (prefix.endsWith(u'R')) {
            const qsizetype open = source.indexOf(u'(', i);
            const QString closing = u')' + source.mid(i + 1, open - i - 1) + u'"';
            qsizetype end = source.indexOf(closing, open);
            if (end < 0)
                end = n;
            for (qsizetype k = open + 1; k < end; ++k) {
                literal.text += source[k];
                literal.lines << line;
                if (source[k] == u'\n')
                    ++line;
            }
            i = end + closing.size();
        } else {
            for (++i; i < n && source[i] != u'"' && source[i] != u'\n'; ++i) {
                QChar ch = source[i];
                if (ch == u'\\' && i + 1 < n) {
                    const QChar e = source[++i];
                    if (e == u'n')
                        ch = u'\n';
                    else if (e == u't')
                        ch = u'\t';
                    else if (e == u'x' || e.isDigit()) {
                        // \x41 or \101: the code of the character
                        const bool hex = e == u'x';
                        const qsizetype from = hex ? i + 1 : i;
                        qsizetype k = from;
                        while (k < n && (hex ? isxdigit(source[k].toLatin1())
                                             : (source[k] >= u'0' && source[k] <= u'7')))
                            ++k;
                        ch = QChar(char16_t(
                            QStringView(source).mid(from, k - from).toUInt(nullptr, hex ? 16 : 8)));
                        i = k - 1;
                    } else
                        ch = e;
                }
                literal.text += ch;
                literal.lines << line;
            }
            ++i;
        }
        while (i < n && isIdentifierChar(source[i])) // a user-defined suffix
            ++i;
        if (joinAfter >= 0 && !found.isEmpty() &&
            QStringView(source).mid(joinAfter, w - joinAfter).trimmed().isEmpty()) {
            found.last().text += literal.text;
            found.last().lines += literal.lines;
        } else {
            found << literal;
        }
        joinAfter = i;
    }
    return found;
}

bool namesAFont(const QString &text)
{
    const QString name = text.trimmed();
    for (const FontSubstitute &s : fontSubstitutes()) {
        for (const char *family : {s.family, s.faces[0], s.faces[1]}) {
            if (name.compare(QLatin1String(family), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

bool isStyleSheet(const QString &text)
{
    static const QRegularExpression rule(QStringLiteral(
        R"((^|[\s{;])(color|background(-\w+)?|font(-\w+)?|border(-\w+)?|padding|margin)\s*:)"));
    return rule.match(text).hasMatch();
}

// A token that is code: a key, a file name, a format, an identifier, a row of signs or a piece of
// JSON (a quote inside the token).
bool isCode(const QString &token)
{
    static const QRegularExpression code(QStringLiteral(
        R"([0-9_/\\@=%<>{}#$|*+~^\p{Cc}]|\.\p{L}|\p{Ll}\p{Lu}|^\p{Lu}\p{Lu}\p{Ll}|^[1X2M]+$|.\x22)"));
    return code.match(token).hasMatch();
}

struct Word
{
    QString word;
    int line;
};

// The words of a literal that a player reads, access-key marks dropped.
QList<Word> words(const Literal &literal)
{
    QList<Word> found;
    if (namesAFont(literal.text) || isStyleSheet(literal.text))
        return found;
    static const QRegularExpression token(QStringLiteral(R"(\S+)"));
    static const QRegularExpression leading(QStringLiteral(R"(^[¿¡("'«\[]+)"));
    static const QRegularExpression trailing(QStringLiteral(R"x([.,;:!?()"'»\]…]+$)x"));
    static const QRegularExpression joiners(QStringLiteral(R"([-'’])"));
    for (auto it = token.globalMatch(literal.text); it.hasNext();) {
        const auto match = it.next();
        QString t = match.captured();
        t.remove(leading).remove(trailing);
        if (t.isEmpty() || isCode(t))
            continue;
        t.remove(u'&');
        for (const QString &w : t.split(joiners, Qt::SkipEmptyParts)) {
            if (w.size() > 1 &&
                std::any_of(w.cbegin(), w.cend(), [](QChar c) { return c.isLetter(); }))
                found.append({w, literal.lines.at(match.capturedStart())});
        }
    }
    return found;
}

// Two spaces between words of a sentence, a new line or a leading run for layout aside.
QList<int> doubleSpaces(const Literal &literal)
{
    static const QRegularExpression twice(QStringLiteral(R"(\p{L}[,;:.]? {2,}\p{L})"));
    QList<int> lines;
    for (auto it = twice.globalMatch(literal.text); it.hasNext();)
        lines << literal.lines.at(it.next().capturedStart());
    return lines;
}

// Two words each in the dictionary that do not agree, which a check word by word lets through:
// a participle after a form of "haber" takes no gender or number ("se han guardado", not
// "guardados"), and a plural article is followed by a plural word ("la copia" or "las copias",
// not "las copia"). Only the persons of "haber" that never mean "there is" are taken, so "había
// jornadas" passes; an article stands before a number word or as a pronoun before "que" and
// "de", the words of `pronounOrNumber`.
QStringList disagreements(const Literal &literal)
{
    QStringList found;
    if (namesAFont(literal.text) || isStyleSheet(literal.text))
        return found;
    constexpr auto options =
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
    static const QRegularExpression participle(
        QStringLiteral(R"((?<![\p{L}&])(?:he|has|ha|hemos|habéis|han|habían|hayan|habrán|habrían))"
                       R"(\s+&?\p{L}{2,}(?:ad|id)(?:a|os|as)(?!\p{L}))"),
        options);
    static const QRegularExpression article(
        QStringLiteral(R"((?<![\p{L}&])(?:las|los|unas|unos)\s+&?(\p{L}+))"), options);
    static const QSet<QString> pronounOrNumber = {
        "que",       "de",      "cuatro",  "cinco",   "siete",   "ocho",   "nueve",   "diez",
        "once",      "doce",    "trece",   "catorce", "quince",  "veinte", "treinta", "cuarenta",
        "cincuenta", "sesenta", "setenta", "ochenta", "noventa", "cien",   "ciento",  "mil"};
    for (auto it = participle.globalMatch(literal.text); it.hasNext();) {
        const auto match = it.next();
        found << QStringLiteral("%1: %2")
                     .arg(literal.lines.at(match.capturedStart()))
                     .arg(match.captured().simplified());
    }
    for (auto it = article.globalMatch(literal.text); it.hasNext();) {
        const auto match = it.next();
        const QString next = match.captured(1).toLower();
        if (!next.endsWith(u's') && !pronounOrNumber.contains(next))
            found << QStringLiteral("%1: %2")
                         .arg(literal.lines.at(match.capturedStart()))
                         .arg(match.captured().simplified());
    }
    return found;
}

// The words of the list that hunspell's Spanish dictionary does not know; empty with `error` set
// when hunspell can't tell.
QSet<QString> unknownWords(const QSet<QString> &list, QString &error)
{
    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"), {"-d", "es_ES", "-i", "UTF-8", "-L"});
    if (!hunspell.waitForStarted(kLongWaitMs)) {
        error = QStringLiteral("hunspell is not installed (scripts/setup installs it and "
                               "hunspell-es)");
        return {};
    }
    hunspell.write(QStringList(list.cbegin(), list.cend()).join(u'\n').toUtf8() + '\n');
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished(kLongWaitMs)) {
        hunspell.kill();
        hunspell.waitForFinished(kLongWaitMs);
        error = QStringLiteral("hunspell did not finish within %1 s").arg(kLongWaitMs / 1000);
        return {};
    }
    if (hunspell.exitStatus() != QProcess::NormalExit || hunspell.exitCode() != 0) {
        error = QStringLiteral("hunspell failed (is its Spanish dictionary, hunspell-es, "
                               "installed?): ") +
                QString::fromLocal8Bit(hunspell.readAllStandardError());
        return {};
    }
    QSet<QString> unknown;
    for (const QByteArray &line : hunspell.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            unknown.insert(QString::fromUtf8(line));
    }
    return unknown;
}

QStringList listLines(const QString &name)
{
    QFile file(QStringLiteral(CORVANTA_TEST_DATA_DIR "/ortografia/") + name);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString kept = line.section(u'#', 0, 0).trimmed();
        if (!kept.isEmpty())
            lines << kept;
    }
    return lines;
}

struct Findings
{
    QStringList misspelt;     // "file:line: word"
    QStringList doubleSpaced; // "file:line"
    QStringList disagreeing;  // "file:line: words"
    QString error;            // hunspell could not check
};

// Checks the sources given as (name, text): every word either known to the dictionary, one
// of the program's own words, or a key of its file.
Findings check(const QList<std::pair<QString, QString>> &sources, const QSet<QString> &ownWords,
               const QHash<QString, QSet<QString>> &keys)
{
    struct Found
    {
        QString file;
        Word word;
    };
    QList<Found> all;
    Findings findings;
    for (const auto &[name, text] : sources) {
        const QSet<QString> fileKeys = keys.value(name);
        if (fileKeys.contains(QStringLiteral("*")))
            continue;
        for (const Literal &literal : literals(text)) {
            for (const int line : doubleSpaces(literal))
                findings.doubleSpaced << QStringLiteral("%1:%2").arg(name).arg(line);
            for (const QString &d : disagreements(literal))
                findings.disagreeing << name + u':' + d;
            for (const Word &w : words(literal)) {
                if (!ownWords.contains(w.word.toLower()) && !fileKeys.contains(w.word))
                    all.append({name, w});
            }
        }
    }
    QSet<QString> distinct;
    for (const Found &f : all)
        distinct.insert(f.word.word);
    const QSet<QString> unknown = unknownWords(distinct, findings.error);
    for (const Found &f : all) {
        if (unknown.contains(f.word.word))
            findings.misspelt
                << QStringLiteral("%1:%2: %3").arg(f.file).arg(f.word.line).arg(f.word.word);
    }
    return findings;
}

} // namespace

class TestSpelling : public QObject
{
    Q_OBJECT
private slots:
    // What the check takes from a source: the texts of literals wherever they are written, each
    // word with its own line; not comments, includes, keys, file names, fonts or style sheets.
    void readsTheTextsOfASource()
    {
        const QString source = QStringLiteral(
            "#include \"archivoz/incluido.h\"\n"                                             // 1
            "// un comentario con herrores\n"                                                // 2
            "const char c = '\"'; /* \"comentario\" falzo */\n"                              // 3
            "int n = 1'000;\n"                                                               // 4
            "auto a = QStringLiteral(\"Los datos se \"\n"                                    // 5
            "                        \"guardarón\\nAy&uda\");\n"                             // 6
            "auto b = u\"Ultimos partidos\"_s + QString(\"dobles  espacios\");\n"            // 7
            "auto r = R\"(texto \"crudo\" con herrata)\";\n"                                 // 8
            "f(\"Arial\", \"color: blue\", \"Datos.sha256\", \"NPeña\", \"%1 jornadaz\");\n" // 9
            "g(\"XX1X\", \"Text3_1\", \"botonGuardar\", \"Peña\", \"Jorn. 70\");\n");        // 10
        const Findings f =
            check({{QStringLiteral("fuente.cpp"), source}}, {QStringLiteral("jorn")}, {});
        QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
        QCOMPARE(f.misspelt, (QStringList{"fuente.cpp:6: guardarón", "fuente.cpp:7: Ultimos",
                                          "fuente.cpp:8: herrata", "fuente.cpp:9: jornadaz"}));
        QCOMPARE(f.doubleSpaced, QStringList{"fuente.cpp:7"});

        // A file whose keys are listed: those words pass there and only there.
        const QList<std::pair<QString, QString>> two{
            {QStringLiteral("a.cpp"), QStringLiteral("f(\"cnd\");")},
            {QStringLiteral("b.cpp"), QStringLiteral("f(\"cnd\");")}};
        QCOMPARE(check(two, {}, {{QStringLiteral("a.cpp"), {QStringLiteral("cnd")}}}).misspelt,
                 QStringList{"b.cpp:1: cnd"});
    }

    // Words the dictionary knows that do not agree with the word before them.
    void findsWordsThatDisagree_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("hallados");
        QTest::newRow("participio")
            << "Se han guardados los datos." << QStringList{"f.cpp:1: han guardados"};
        QTest::newRow("participio femenino")
            << "La peña ha \"\n\"sido creada y ha creadas" << QStringList{"f.cpp:2: ha creadas"};
        QTest::newRow("articulo") << "donde quiere que se haga las copia."
                                  << QStringList{"f.cpp:1: las copia"};
        QTest::newRow("articulo con acceso")
            << "Borrar Los &dato" << QStringList{"f.cpp:1: Los &dato"};
        QTest::newRow("concuerdan")
            << "Se han guardado los datos y la copia. Había jornadas y habrá entradas; las que "
               "faltan, las de la Peña, los catorce partidos, las 14 columnas, los %1 boletos."
            << QStringList{};
    }
    void findsWordsThatDisagree()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, hallados);
        const Findings f = check(
            {{QStringLiteral("f.cpp"), QStringLiteral("f(\"") + texto + QStringLiteral("\");")}},
            {}, {});
        QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
        QCOMPARE(f.disagreeing, hallados);
    }

    // A new misspelling, two words that do not agree or two spaces between words anywhere in
    // src/ fail here, with the file, line and words; a word that is right but unknown to the
    // dictionary goes to palabras.txt.
    void sourcesAreSpelledRight()
    {
        QSet<QString> ownWords;
        const QStringList palabras = listLines(QStringLiteral("palabras.txt"));
        QVERIFY(!palabras.isEmpty());
        for (const QString &w : palabras)
            ownWords.insert(w.toLower());
        QHash<QString, QSet<QString>> keys;
        for (const QString &line : listLines(QStringLiteral("claves.txt"))) {
            const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
            for (const QString &k : parts.mid(1))
                keys[parts.first()].insert(k);
        }

        const QString root = QStringLiteral(CORVANTA_SOURCE_DIR) + u'/';
        QList<std::pair<QString, QString>> sources;
        QDirIterator it(root + "src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            sources.append({file.fileName().mid(root.size()), QString::fromUtf8(file.readAll())});
        }
        QVERIFY(sources.size() > 100);
        for (auto k = keys.cbegin(); k != keys.cend(); ++k)
            QVERIFY2(QFile::exists(root + k.key()), qPrintable("claves.txt: " + k.key()));

        const Findings f = check(sources, ownWords, keys);
        QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
        QVERIFY2(f.misspelt.isEmpty(),
                 qPrintable("\nNot in the Spanish dictionary (mend the text, or add a word of the "
                            "program to tests/data/ortografia/palabras.txt):\n" +
                            f.misspelt.join(u'\n')));
        QVERIFY2(f.doubleSpaced.isEmpty(),
                 qPrintable("\nTwo spaces between words:\n" + f.doubleSpaced.join(u'\n')));
        QVERIFY2(f.disagreeing.isEmpty(),
                 qPrintable("\nWords that do not agree:\n" + f.disagreeing.join(u'\n')));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestSpelling)
#include "tst_spelling.moc"
