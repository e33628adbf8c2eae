/*
 * Pins down what JsonBag accepts, stores, writes and rejects. Most tests feed text or items to a
 * bag and compare the exact output of JSON(), so member order, number format and escapes all
 * count; valid text is also checked against Qt's own parser. Failing calls must throw ErrorJson,
 * whose number and description are compared literally, so rewording a message in JsonBag breaks
 * rows here. Positions in items and in error messages count from 1.
 */
#include "betfiles/jsonbag.h"
#include "support/testregistry.h"

#include <QJsonDocument>
#include <QtTest>

class TestJsonBag : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void syntaxErrors_data();
    void syntaxErrors();
    void deepNestingIsAnError();
    void validJsonGivesTheSameValues_data();
    void validJsonGivesTheSameValues();
    void itemRules();
    void misuseErrors_data();
    void misuseErrors();
    void valuesKeepTheirType();
    void escapesOnOutput();
    void numbersOnOutput_data();
    void numbersOnOutput();
    void nonFiniteNumberFailsToSerialize();
    void nestedNodesAreShared();
    void manyReplacedMembersStayOrdered();
};

// Parses and serializes again: the parser's leniency shows in what comes back.
void TestJsonBag::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("json");
    QTest::newRow("empty object") << "{}"
                                  << "{}";
    QTest::newRow("empty array") << " [ ] "
                                 << "[]";
    // Setting a name again drops the old member and appends the new one, so "a" moves behind "b"
    // instead of keeping its place.
    QTest::newRow("duplicate name keeps the later, last") << R"({"a":1,"b":2,"a":3})"
                                                          << R"({"b":2,"a":3})";
    QTest::newRow("names differ in case") << R"({"a":1,"A":2})"
                                          << R"({"a":1,"A":2})";
    // Surplus commas in an array are skipped, even a leading one. In an object only later ones
    // are: a comma before the first member is an error, as the syntax error rows show.
    QTest::newRow("array commas") << "[,1,,2,]"
                                  << "[1,2]";
    QTest::newRow("object extra commas") << R"({"a":1,,"b":2,})"
                                         << R"({"a":1,"b":2})";
    QTest::newRow("object missing comma") << R"({"a":1 "b":2})"
                                          << R"({"a":1,"b":2})";
    QTest::newRow("literals any case") << "[NULL,True,fALSE]"
                                       << "[null,true,false]";
    // The slash may arrive escaped but leaves bare, and the accented letter leaves as itself, not
    // as an escape.
    QTest::newRow("escape letters any case") << R"(["\N\T\"\/\\\U00e9"])"
                                             << "[\"\\n\\t\\\"/\\\\\u00e9\"]";
    QTest::newRow("whitespace set") << "\t\r\n {\t\"a\" :\n[ 1 ]\r}"
                                    << R"({"a":[1]})";
    // Parsing ends at the bracket that closes the root, so whatever follows is not looked at.
    QTest::newRow("trailing text ignored") << "[1] trailing {"
                                           << "[1]";
    QTest::newRow("leading zeros") << "[007,-0.50,1.0]"
                                   << "[7,-0.5,1]";
    QTest::newRow("exponents") << "[1E2,1e+2,2.5e-3,1e15,1e-5]"
                               << "[100,100,0.0025,1e+15,1e-05]";
    QTest::newRow("nested") << R"({"asm":{"c":{"x":"2015/007"},"l":[{},[]]}})"
                            << R"({"asm":{"c":{"x":"2015/007"},"l":[{},[]]}})";
    // Half a surrogate pair has no valid character of its own, so it goes out as an escape again.
    QTest::newRow("surrogate escape unpaired") << R"(["\uD800"])"
                                               << R"(["\uD800"])";
}

void TestJsonBag::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, json);
    JsonBag bag;
    bag.setJSON(text);
    QCOMPARE(bag.JSON(), json);
    // Reading the output back and writing it once more must change nothing: the lenient forms are
    // normalised in a single pass.
    JsonBag again;
    again.setJSON(bag.JSON());
    QCOMPARE(again.JSON(), json);
}

void TestJsonBag::syntaxErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    // Number 13 covers malformed text and 6 a number that cannot be converted. Where the text ends
    // too soon, the position may be one past the last character.
    QTest::newRow("empty") << "" << 13 << "Expected either { or [ at character 1";
    QTest::newRow("text before") << "x{}" << 13 << "Expected either { or [ at character 1";
    QTest::newRow("blank then text") << "  5" << 13 << "Expected either { or [ at character 3";
    QTest::newRow("comma first") << R"({,"a":1})" << 13
                                 << "Found \",\" before first item at character 2";
    QTest::newRow("no colon") << R"({"a" 1})" << 13 << "Expected : at character 6";
    QTest::newRow("object bad char") << R"({"a":1 x})" << 13 << "Expected , or } at character 8";
    // The text has 7 characters, so the missing brace is reported at character 8.
    QTest::newRow("object unclosed") << R"({"a":1 )" << 13 << "Expected , or } at character 8";
    QTest::newRow("array unclosed") << "[1 " << 13 << "Bad value at character 4";
    QTest::newRow("bad value") << "[+1]" << 13 << "Bad value at character 2";
    QTest::newRow("leading point") << "[.5]" << 13 << "Bad value at character 2";
    // A broken literal is reported where it starts, not where it stops matching.
    QTest::newRow("short literal") << "[nul" << 13 << "Bad value at character 2";
    QTest::newRow("bad escape") << R"(["\q"])" << 13
                                << "Bad string character escape at character 4";
    // The position is that of the first hex digit after the u, both for wrong digits and for too
    // few of them.
    QTest::newRow("bad unicode") << R"(["\uZZZZ"])" << 13
                                 << "Bad string character escape at character 5";
    QTest::newRow("short unicode")
        << R"(["\u12)" << 13 << "Bad string character escape at character 5";
    QTest::newRow("escape at end")
        << R"(["\)" << 13 << "Bad string character escape at character 4";
    QTest::newRow("control in string") << "[\"a\tb\"]" << 13 << "Invalid string character at 4";
    QTest::newRow("unclosed string") << R"(["abc)" << 13 << "Expected \" at character 6";
    // A closing quote that is the very last character of the text gives the same error as a
    // missing one, placed just past the end.
    QTest::newRow("quote last") << R"(["abc")" << 13 << "Expected \" at character 7";
    QTest::newRow("second point") << "[1.2.3]" << 13 << "Second decimal point at character 5";
    QTest::newRow("minus point") << "[-.5]" << 13 << "Digit expected at character 3";
    QTest::newRow("second sign") << "[1e+-2]" << 13 << "Second exponent sign at character 5";
    QTest::newRow("ran off") << "[1" << 13 << "Ran off end of string while parsing a number";
    // Conversion errors point to the start of the number, unlike the rows above that point to the
    // offending character: in "[ 1e999]" the number begins at character 3, and its value exceeds
    // the range of a double.
    QTest::newRow("lone minus") << "[-]" << 6 << "Number overflow or parse error at character 2";
    QTest::newRow("empty exponent")
        << "[1e]" << 6 << "Number overflow or parse error at character 2";
    QTest::newRow("overflow") << "[ 1e999]" << 6 << "Number overflow or parse error at character 3";
}

void TestJsonBag::syntaxErrors()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QString, description);
    JsonBag bag;
    try {
        bag.setJSON(text);
        // Without this, a parse that wrongly succeeds would leave the try block and pass the test.
        QFAIL("no error");
    } catch (const ErrorJson &e) {
        QCOMPARE(e.description(), description);
        QCOMPARE(e.number(), number);
        QCOMPARE(e.source(), QStringLiteral("JsonBag"));
    }
}

void TestJsonBag::deepNestingIsAnError()
{
    JsonBag bag;
    // 512 levels are the deepest nesting accepted. The outer array counts 1 because it holds just
    // the next array, whatever lies further down.
    bag.setJSON(QString(512, u'[') + QString(512, u']'));
    QCOMPARE(bag.Count(), 1);
    try {
        bag.setJSON(QString(100000, u'['));
        QFAIL("no error");
    } catch (const ErrorJson &e) {
        QCOMPARE(e.number(), 13);
        // The bracket that opens level 513 is the one reported, so parsing stops there and not
        // after all 100000.
        QCOMPARE(e.description(), QStringLiteral("Nesting too deep at character 513"));
    }
}

namespace {

// Compares a parsed node with Qt's own reading of the same text.
void sameAs(const JsonValue &mine, const QJsonValue &theirs)
{
    // Qt's type picks the alternative that the variant must hold. With another one stored,
    // std::get throws std::bad_variant_access, so a wrong type fails the test as a wrong value
    // does.
    switch (theirs.type()) {
    case QJsonValue::Null:
        QVERIFY(std::holds_alternative<std::monostate>(mine));
        break;
    case QJsonValue::Bool:
        QCOMPARE(std::get<bool>(mine), theirs.toBool());
        break;
    case QJsonValue::Double:
        // Numbers read from text are held as double, even whole ones; the integer types appear
        // only when a caller stores them.
        QCOMPARE(std::get<double>(mine), theirs.toDouble());
        break;
    case QJsonValue::String:
        QCOMPARE(std::get<QString>(mine), theirs.toString());
        break;
    case QJsonValue::Array: {
        const JsonBag &bag = *std::get<JsonBagPtr>(mine);
        const QJsonArray a = theirs.toArray();
        QVERIFY(bag.IsArray());
        QCOMPARE(bag.Count(), a.size());
        // JsonBag counts items from 1 and QJsonArray from 0.
        for (int i = 0; i < a.size(); ++i)
            sameAs(bag.Item(i + 1), a.at(i));
        break;
    }
    case QJsonValue::Object: {
        const JsonBag &bag = *std::get<JsonBagPtr>(mine);
        const QJsonObject o = theirs.toObject();
        QVERIFY(!bag.IsArray());
        QCOMPARE(bag.Count(), o.size());
        // Equal counts plus a lookup of each name prove the same set of members; their order is
        // not compared. A name unknown to Qt yields an Undefined value, which ends in the default
        // branch below.
        for (const QString &name : bag.NewEnum())
            sameAs(bag.Item(name), o.value(name));
        break;
    }
    default:
        QFAIL("unexpected type");
    }
}

} // namespace

// These rows must be strict JSON, since Qt's parser has to accept them too; the lenient forms
// belong in roundTrip_data().
void TestJsonBag::validJsonGivesTheSameValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("official")
        << R"({"asm":{"cabecera":{"idJuego":2,"idSorteo":"2015/007",)"
           R"("hash":"69A4"},"apuestas":[{"seqBoleto":1,"combinacion":".1=1:2-M"}]}})";
    QTest::newRow("mixed")
        << R"([1,-2.5e3,"a\"b\\c\/d\u00f1\ud83d\ude00",true,false,null,{"x":{"y":[[]]}}])";
    QTest::newRow("spaces") << " {\n\t\"k\" : [ 0.125 , -0 ]\r\n} ";
}

void TestJsonBag::validJsonGivesTheSameValues()
{
    QFETCH(QString, text);
    // A JsonValue holds a nested bag through a JsonBagPtr, so the root comes from create() and not
    // from the stack; sameAs() can then treat it like any inner node.
    auto bag = JsonBag::create();
    bag->setJSON(text);
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    QVERIFY(!doc.isNull());
    sameAs(JsonValue(bag), doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
}

void TestJsonBag::itemRules()
{
    JsonBag obj;
    obj.setItem("a", qint32(1));
    obj.setItem("b", qint32(2));
    // In an object a replacement goes to the end, leaving b at 1 and a at 2. In the array below a
    // replacement stays where it was.
    obj.setItem("a", qint32(3));
    QCOMPARE(obj.Count(), 2);
    QCOMPARE(obj.Name(1), QStringLiteral("b"));
    QCOMPARE(obj.Name(2), QStringLiteral("a"));
    QCOMPARE(std::get<qint32>(obj.Item("a")), 3);
    QCOMPARE(std::get<qint32>(obj.Item(1)), 2);
    QCOMPARE(obj.NewEnum(), QStringList({"b", "a"}));

    JsonBag arr;
    arr.setIsArray(true);
    // An empty key means append, the way to add to an array without knowing its Count.
    arr.setItem({}, QStringLiteral("x"));
    arr.setItem(7, QStringLiteral("y")); // beyond Count appends
    arr.setItem(1, QStringLiteral("z")); // replacement keeps the position
    QCOMPARE(arr.JSON(), QStringLiteral(R"(["z","y"])"));

    // Clear also drops the array setting, so the emptied bag writes {} and not [].
    arr.Clear();
    QVERIFY(!arr.IsArray());
    QCOMPARE(arr.Count(), 0);
    QCOMPARE(arr.JSON(), QStringLiteral("{}"));
}

// Each step number selects one call in the switch of misuseErrors(), so a new row needs a matching
// case there.
void TestJsonBag::misuseErrors_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("IsArray after items")
        << 0 << 5 << "Cannot change IsArray setting after items have been added";
    QTest::newRow("null key read") << 1 << 94 << "Key must be String or an index)";
    QTest::newRow("name on array read") << 2 << 5 << "Array values can only be acessed by index";
    QTest::newRow("name on array write")
        << 3 << 5 << "Array values can only be changed by index or added via Null";
    QTest::newRow("index on object write")
        << 4 << 5 << "Object values can only be changed or added by key not by index";
    QTest::newRow("name of array item") << 5 << 5 << "Array items do not have names";
    QTest::newRow("enumerate array") << 6 << 5 << "Arrays must be iterated using index values";
    // Names are case sensitive: the object holds "a", and asking for "A" finds nothing.
    QTest::newRow("absent name") << 7 << 9 << "Subscript out of range";
    QTest::newRow("index zero") << 8 << 9 << "Subscript out of range";
    // Writing past the end of an array appends, but an index below 1 is out of range.
    QTest::newRow("array index below one") << 9 << 9 << "Subscript out of range";
}

void TestJsonBag::misuseErrors()
{
    QFETCH(int, step);
    QFETCH(int, number);
    QFETCH(QString, description);
    // Both bags get one item first: the IsArray error depends on the object not being empty.
    JsonBag obj;
    obj.setItem("a", true);
    JsonBag arr;
    arr.setIsArray(true);
    arr.setItem({}, true);
    try {
        switch (step) {
        case 0:
            obj.setIsArray(true);
            break;
        case 1:
            obj.Item({});
            break;
        case 2:
            arr.Item("a");
            break;
        case 3:
            arr.setItem("a", true);
            break;
        case 4:
            obj.setItem(1, true);
            break;
        case 5:
            arr.Name(1);
            break;
        case 6:
            arr.NewEnum();
            break;
        case 7:
            obj.Item("A");
            break;
        case 8:
            obj.Item(0);
            break;
        case 9:
            arr.setItem(0, true);
            break;
        }
        QFAIL("no error");
    } catch (const ErrorJson &e) {
        QCOMPARE(e.number(), number);
        QCOMPARE(e.description(), description);
    }
}

void TestJsonBag::valuesKeepTheirType()
{
    JsonBag obj;
    // The values force the wider types: 65535 does not fit in a qint16, nor 5242800000 in a
    // qint32. Each must come back as the type it was stored with, not as a double.
    obj.setItem("i16", qint16(-7));
    obj.setItem("i32", qint32(65535));
    obj.setItem("i64", qint64(5242800000LL));
    obj.setItem("d", 0.1);
    obj.setItem("s", QStringLiteral("2015/007"));
    QVERIFY(std::holds_alternative<qint16>(obj.Item("i16")));
    QVERIFY(std::holds_alternative<qint32>(obj.Item("i32")));
    QVERIFY(std::holds_alternative<qint64>(obj.Item("i64")));
    QVERIFY(std::holds_alternative<double>(obj.Item("d")));
    QCOMPARE(obj.JSON(),
             QStringLiteral(R"({"i16":-7,"i32":65535,"i64":5242800000,"d":0.1,"s":"2015/007"})"));
}

void TestJsonBag::escapesOnOutput()
{
    JsonBag arr;
    arr.setIsArray(true);
    const char16_t raw[] = {u'/',   0x09,   0x2028, 0x001F, 0x08,   0x0C,   0x0A,   0x0D,
                            u'"',   u'\\',  0x7F,   0x9F,   0x034F, 0x200B, 0x2060, 0xFE01,
                            0xFEFF, 0xFFFD, 0xD800, 0x00F1, 0x00BA, 0x00A0};
    // The array has no terminating zero, so its length must be passed.
    arr.setItem({}, QString::fromUtf16(raw, std::size(raw)));
    // The no-break space is added as a QChar because it could not be told from a plain space
    // inside the literal.
    QCOMPARE(arr.JSON(), QString::fromUtf8(R"(["/\t\u2028\u001F\b\f\n\r\"\\\u007F\u009F\u034F)"
                                           R"(\u200B\u2060\uFE01\uFEFF\uFFFD\uD800ñº)") +
                             QChar(0xA0) + QStringLiteral("\"]"));
}

// The rows fix a format of 15 significant digits without trailing zeros. 1e14 has 15 digits and is
// written in full, while 1e15 would need 16 and switches to an exponent of at least two digits; on
// the small side the switch lies between 1e-4 and 1e-5.
void TestJsonBag::numbersOnOutput_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.1") << 0.1 << "0.1";
    QTest::newRow("1e15") << 1e15 << "1e+15";
    QTest::newRow("1e14") << 1e14 << "100000000000000";
    QTest::newRow("1e-5") << 1e-5 << "1e-05";
    QTest::newRow("1e-4") << 1e-4 << "0.0001";
    QTest::newRow("whole") << 15000.0 << "15000";
    // 0.8f widened to double is about 0.8000000119, so the product is slightly over 16000 and the
    // excess shows within 15 digits. Rounding it away would change the output.
    QTest::newRow("float price") << double(0.8f) * 200 * 100 << "16000.0002384186";
    QTest::newRow("negative") << -2.5 << "-2.5";
}

void TestJsonBag::numbersOnOutput()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    JsonBag arr;
    arr.setIsArray(true);
    arr.setItem({}, value);
    QCOMPARE(arr.JSON(), "[" + text + "]");
}

void TestJsonBag::nonFiniteNumberFailsToSerialize()
{
    JsonBag obj;
    // Storing infinity is accepted; the error comes only when JSON() has to write it, and its text
    // names the member.
    obj.setItem("x", std::numeric_limits<double>::infinity());
    try {
        obj.JSON();
        QFAIL("no error");
    } catch (const ErrorJson &e) {
        QCOMPARE(e.number(), 51);
        QCOMPARE(e.description(), QStringLiteral("x, value inf failed to serialize"));
    }
}

void TestJsonBag::nestedNodesAreShared()
{
    JsonBag root;
    // The trailing underscore is needed because asm is a C++ keyword. Each AddNew call attaches
    // the node and returns a pointer to that same node, so items set later through cab or list
    // appear in root.
    auto asm_ = root.AddNewObject("asm");
    auto cab = asm_->AddNewObject("cabecera");
    auto list = asm_->AddNewArray("apuestas");
    cab->setItem("idJuego", qint16(2));
    list->AddNewObject()->setItem("seqBoleto", qint32(1));
    QCOMPARE(root.JSON(),
             QStringLiteral(R"({"asm":{"cabecera":{"idJuego":2},"apuestas":[{"seqBoleto":1}]}})"));

    // Replacing the member leaves the caller's node alive and detached.
    root.setItem("asm", qint16(0));
    QCOMPARE(cab->Count(), 1);
}

void TestJsonBag::manyReplacedMembersStayOrdered()
{
    JsonBag obj;
    // Each of the ten names is set 100 times, moving to the end each time. The last round, i from
    // 990 to 999, therefore fixes both order and values: position 1 is "0" with 990 and position
    // 10 is "9" with 999.
    for (int i = 0; i < 1000; ++i)
        obj.setItem(QString::number(i % 10), qint32(i));
    QCOMPARE(obj.Count(), 10);
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(obj.Name(k), QString::number(k - 1));
        QCOMPARE(std::get<qint32>(obj.Item(obj.Name(k))), 990 + k - 1);
    }
}

CORVANTA_TEST_GUILESS_MAIN(TestJsonBag)
#include "tst_jsonbag.moc"
