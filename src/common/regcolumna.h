#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>

// One column: the record of the column files (".cnd", ".red") and of the work files.
struct RegColumna
{
    static constexpr int Longitud = 17;

    std::array<char, 14> Signos{}; // "1", "X" or "2" for matches 1 to 14
    std::array<char, 2> Pleno{};   // Pleno al 15: home goals, away goals ("0", "1", "2", "M")
    char Estado = 0;               // '0' played, '1' excluded by hand

    bool jugada() const { return Estado == '0'; }

    void encodeTo(char *out) const;
    static RegColumna decodeFrom(const char *in);
    QByteArray encode() const;
    static RegColumna decode(QByteArrayView data);

    bool operator==(const RegColumna &) const = default;
};

// What is wrong with `n` records of a column file lying in a row, the first of them record
// `primero` of the file, in words that finish "El archivo ... está dañado: "; empty when each is
// a column: 14 signs "1", "X" or "2", the Pleno al 15 as two goals "0", "1", "2" or "M" (two
// blanks while the base has none) and the mark '0' played or '1' excluded.
QString DefectoColumnas(const char *registros, qint64 n, qint64 primero);
