#pragma once

#include "platform/error.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <variant>
#include <vector>

class JsonBag;
using JsonBagPtr = std::shared_ptr<JsonBag>;

// A failure of JsonBag: its number, its source and an English description that the
// caller shows after "Error: ".
class ErrorJson : public Error
{
public:
    ErrorJson(int number, const QString &description) : Error(description), m_number(number) {}

    int number() const noexcept { return m_number; }
    QString source() const { return QStringLiteral("JsonBag"); }

private:
    int m_number;
};

// One value of a JsonBag. Integers keep their width until they are written out.
using JsonValue =
    std::variant<std::monostate, bool, qint16, qint32, qint64, double, QString, JsonBagPtr>;

// The key of Item: a member name, a 1-based index or null.
class JsonKey
{
public:
    JsonKey() = default;
    JsonKey(const QString &name) : m_key(name) {}
    JsonKey(const char *name) : m_key(QString::fromUtf8(name)) {}
    JsonKey(int index) : m_key(qint64(index)) {}
    JsonKey(qint64 index) : m_key(index) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_key); }
    bool isName() const { return std::holds_alternative<QString>(m_key); }
    const QString &name() const { return std::get<QString>(m_key); }
    qint64 index() const { return std::get<qint64>(m_key); }

private:
    std::variant<std::monostate, QString, qint64> m_key;
};

// A JSON object (ordered, named members looked up by exact name) or a JSON array, with a
// lenient parser and a compact serializer.
class JsonBag
{
public:
    JsonBag() = default;
    JsonBag(const JsonBag &) = delete;
    JsonBag &operator=(const JsonBag &) = delete;

    static JsonBagPtr create() { return std::make_shared<JsonBag>(); }

    int Count() const { return int(m_items.size() - m_dead); }
    bool IsArray() const { return m_isArray; }
    void setIsArray(bool isArray);

    const JsonValue &Item(const JsonKey &key) const;
    void setItem(const JsonKey &key, JsonValue value);

    QString JSON() const;
    void setJSON(QStringView text);

    QString Name(int index) const;
    JsonBagPtr AddNewArray(const JsonKey &key = {});
    JsonBagPtr AddNewObject(const JsonKey &key = {});
    void Clear();
    QStringList NewEnum() const;

    // Nesting deeper than this stops the parser.
    static constexpr int ProfundidadMaxima = 512;

private:
    struct Slot
    {
        QString name;
        JsonValue value;
        bool alive = true;
    };

    class Parser;
    class Writer;

    // Drops the removed slots so positions are item numbers again.
    void compact() const;
    qsizetype find(const QString &name) const;
    void append(QString name, JsonValue value);
    void appendElement(JsonValue value);
    void removeName(const QString &name);

    // Objects up to this size are searched in order; larger ones through the name index.
    static constexpr std::size_t SinIndice = 16;
    void rebuildIndex() const;

    bool m_isArray = false;
    mutable bool m_indexed = false;
    mutable std::vector<Slot> m_items;
    mutable QHash<QString, qsizetype> m_index;
    mutable qsizetype m_dead = 0;
};
