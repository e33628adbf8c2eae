/*
 * Turns journals and marks into text and back, and builds the token that identifies a file's
 * state. The writers emit one item per line under a header, with tabs between an entry's fields;
 * the parsers take the lines already split and return nothing at the first required part that
 * doesn't fit, so a half-readable journal is never acted on. What a writer adds, its parser must
 * accept.
 */
#include "platform/setjournal.h"

#include "platform/bytedigest.h"

#include <algorithm>
#include <sys/stat.h>

namespace savelayer {

namespace {

// Tab and newline separate fields and lines, so a token holding one could not be read back.
bool wellFormedToken(const QByteArray &token)
{
    return !token.isEmpty() && std::none_of(token.begin(), token.end(), [](char c) {
        return c == '\t' || c == '\n' || c == '\r' || c == '\0';
    });
}

// "<key> <value>" as a line of the journal or mark says it.
std::optional<QByteArray> valueOf(const QByteArray &line, const char *key)
{
    const QByteArray prefix = QByteArray(key) + ' ';
    if (!line.startsWith(prefix))
        return std::nullopt;
    return line.mid(prefix.size());
}

} // namespace

// Exactly 16 lower-case hexadecimal digits; upper case is refused.
bool wellFormedId(const QByteArray &id)
{
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

QByteArray journalBytes(const SetJournal &journal)
{
    QByteArray text = QByteArray(kSetJournalHeader) + '\n';
    text += "id " + journal.id + '\n';
    text += "fase " + phaseField(journal.phase) + '\n';
    for (const SetJournal::Entry &e : journal.entries)
        text += e.found + (e.foundDigest.isEmpty() ? QByteArray() : '#' + e.foundDigest) + '\t' +
                e.writes + (e.writtenToken.isEmpty() ? QByteArray() : '#' + e.writtenToken) + '\t' +
                e.rel.toUtf8() + '\n';
    return text;
}

QByteArray phaseField(saveset::Phase phase)
{
    // Padding gives phase words of up to 12 characters one width, so the line's length doesn't
    // depend on the phase. parseSetJournal() trims it.
    return saveset::phaseWord(phase).leftJustified(12, ' ');
}

std::optional<SetJournal> parseSetJournal(const QList<QByteArray> &lines)
{
    if (lines.size() < 4 || lines[0] != kSetJournalHeader)
        return std::nullopt;
    SetJournal j;
    const auto id = valueOf(lines[1], "id");
    const auto phase = valueOf(lines[2], "fase");
    if (!id || !wellFormedId(*id) || !phase || !saveset::phaseFromWord(phase->trimmed(), j.phase))
        return std::nullopt;
    j.id = *id;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        // The text ends in a newline, so splitting leaves one empty last line. An empty line
        // anywhere else fails the three-field test.
        if (lines[i].isEmpty() && i == lines.size() - 1)
            break;
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 3 || !wellFormedToken(fields[0]) || !wellFormedToken(fields[1]) ||
            fields[2].isEmpty())
            return std::nullopt;
        QByteArray found = fields[0];
        QByteArray foundDigest;
        // "120#d" splits into found "120" and digest "d". "-" may not carry a digest, and
        // ByteDigest must be able to read a size in it.
        if (const qsizetype hash = found.indexOf('#'); hash >= 0) {
            foundDigest = found.mid(hash + 1);
            found.truncate(hash);
            if (found.isEmpty() || found == "-" || ByteDigest::sizeIn(foundDigest) < 0)
                return std::nullopt;
        }
        QByteArray writes = fields[1];
        QByteArray writtenToken;
        if (const qsizetype hash = writes.indexOf('#'); hash >= 0) {
            writtenToken = writes.mid(hash + 1);
            writes.truncate(hash);
            // Unlike the digest above, the written token only has to be non-empty.
            if (writes.isEmpty() || writes == "-" || writtenToken.isEmpty())
                return std::nullopt;
        }
        j.entries.append({QString::fromUtf8(fields[2]), found, writes, foundDigest, writtenToken});
    }
    if (j.entries.isEmpty())
        return std::nullopt;
    return j;
}

QByteArray markBytes(const SetMark &mark)
{
    QByteArray text =
        QByteArray(kSetMarkHeader) + '\n' + "id " + mark.id + '\n' + mark.journal.toUtf8() + '\n';
    // parseSetMark() reads this line by position, as the fourth.
    if (!mark.writes.isEmpty())
        text += "escribe " + mark.writes + '\n';
    return text;
}

std::optional<SetMark> parseSetMark(const QList<QByteArray> &lines)
{
    if (lines.size() < 3 || lines[0] != kSetMarkHeader)
        return std::nullopt;
    const auto id = valueOf(lines[1], "id");
    if (!id || !wellFormedId(*id) || lines[2].isEmpty())
        return std::nullopt;
    SetMark mark{*id, QString::fromUtf8(lines[2])};
    // A missing or malformed line leaves `writes` empty without rejecting the mark;
    // settleDamagedSetNew() then refuses the set.
    if (const auto writes = valueOf(lines.value(3), "escribe"); writes && wellFormedToken(*writes))
        mark.writes = *writes;
    return mark;
}

QByteArray foundToken(const struct stat &st)
{
    return QByteArray::number(qint64(st.st_size)) + '@' +
           QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec)).rightJustified(9, '0');
}

} // namespace savelayer
