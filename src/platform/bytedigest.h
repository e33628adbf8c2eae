#pragma once

// The digest a save set's journal records of the bytes a save writes, taken while they are
// written: fast enough to cost little beside the write itself, wide enough that another file
// never passes for the one the save wrote by chance. Not a defence against a file made to pass
// for it, which no reader of a journal needs: such a file could as well be the save's own.
#include <QByteArray>
#include <QtGlobal>
#include <array>

class ByteDigest
{
public:
    ByteDigest();
    void add(const char *data, qint64 size);
    void add(const QByteArray &bytes) { add(bytes.constData(), bytes.size()); }
    // "<size>:<32 hex digits>": the bytes added so far.
    QByteArray result() const;
    qint64 size() const { return m_size; }

    // The same of a whole byte array.
    static QByteArray of(const QByteArray &bytes);

private:
    void block(const char *p);

    std::array<quint64, 4> m_lanes;
    std::array<char, 32> m_tail{};
    int m_tailSize = 0;
    qint64 m_size = 0;
};
