#pragma once

// The digest a save set's journal records of the bytes a save finds and writes, taken while
// they are written: fast enough to cost little beside the write itself (XXH3, 128 bits), wide
// enough that another file never passes for the one the save wrote by chance. Not a defence
// against a file made to pass for it, which no reader of a journal needs: such a file could as
// well be the save's own. Journals this release wrote before carry an earlier digest of the same
// width, told apart by its form and still read.
#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <memory>

class ByteDigest
{
public:
    ByteDigest();
    ~ByteDigest();
    ByteDigest(ByteDigest &&) noexcept;
    ByteDigest &operator=(ByteDigest &&) noexcept;
    // A digest of the form `recorded` has ("<size>:x3:<hex>" or an earlier "<size>:<hex>"), so
    // that its result can be set against it; the current form for anything else.
    static ByteDigest like(const QByteArray &recorded);

    void add(const char *data, qint64 size);
    void add(const QByteArray &bytes) { add(bytes.constData(), bytes.size()); }
    // Adds what the open descriptor `fd` reads from where it stands to its end; false where a
    // read failed, and what was added then is not the file's.
    bool addAll(int fd);
    // "<size>:x3:<32 hex digits>" (an earlier one: "<size>:<32 hex digits>"): the bytes added
    // so far.
    QByteArray result() const;
    qint64 size() const { return m_size; }

    // The same of a whole byte array.
    static QByteArray of(const QByteArray &bytes);
    // Whether `recorded` is of the earlier form.
    static bool earlierForm(const QByteArray &recorded);
    // The size a recorded digest gives, -1 for none.
    static qint64 sizeIn(const QByteArray &recorded);

private:
    struct Fast;
    explicit ByteDigest(bool earlier);
    void block(const char *p);

    std::unique_ptr<Fast> m_fast; // none for an earlier digest
    std::array<quint64, 4> m_lanes;
    std::array<char, 32> m_tail{};
    int m_tailSize = 0;
    qint64 m_size = 0;
};
