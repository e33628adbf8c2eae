/*
 * Turns a base and a reduced system into masks and copies the columns that fit one of them.
 * ClasificarPartidos types the matches, ConstruirMascaras spreads each pattern row over those
 * types, and AplicarMascaras passes the records through a TablaMascaras built from the masks. The
 * table answers with one index computation while the masks share a shape, and otherwise compares
 * them one by one.
 */
#include "generation/sistemaaplicado.h"

#include "generation/archivocolumnas.h"

#include <algorithm>

namespace {

constexpr int P = PronosticoBase::Partidos;

} // namespace

ClasificacionBase ClasificarPartidos(const PronosticoBase::Marcas &marcas,
                                     const std::array<bool, P> *elegidos)
{
    ClasificacionBase c;
    for (int m = 0; m < P; ++m) {
        // An unpicked match keeps type 0 and enters neither count, so its place in the masks stays
        // blank.
        if (elegidos != nullptr && !(*elegidos)[m])
            continue;
        const bool uno = marcas[m][0], equis = marcas[m][1], dos = marcas[m][2];
        const int n = int(uno) + int(equis) + int(dos);
        if (n == 3) {
            c.tipo[m] = 4;
            ++c.triples;
        } else if (n == 2) {
            ++c.dobles;
            c.tipo[m] = uno && equis ? 1 : uno && dos ? 2 : 3;
        }
    }
    return c;
}

std::vector<std::string> ConstruirMascaras(const corvanta::SistemaReducido &s,
                                           const ClasificacionBase &clasificacion)
{
    std::vector<std::string> mascaras;
    mascaras.reserve(s.filas.size());
    for (const std::string &fila : s.filas) {
        std::string mascara(P, ' ');
        int triple = 0;
        // Double characters start behind the tp triple ones and both indexes advance on their own:
        // with tp 2 and dp 3, triples read 0 and 1, doubles 2 to 4.
        int doble = s.tp;
        for (int m = 0; m < P; ++m) {
            if (triple >= s.tp && doble >= s.tp + s.dp)
                break;
            const int tipo = clasificacion.tipo[m];
            if (tipo >= 1 && tipo <= 3 && doble < s.tp + s.dp) {
                char c = fila.at(std::size_t(doble++));
                // The pattern sign the match lacks becomes "2": row "1X" laid on two "X2" doubles
                // gives "2X", on two "12" doubles "12".
                if (tipo == 2 && c == 'X')
                    c = '2';
                else if (tipo == 3 && c == '1')
                    c = '2';
                mascara[std::size_t(m)] = c;
            } else if (tipo == 4 && triple < s.tp) {
                mascara[std::size_t(m)] = fila.at(std::size_t(triple++));
            }
        }
        mascaras.push_back(std::move(mascara));
    }
    return mascaras;
}

bool EncajaMascara(const char *signos, const std::string &mascara)
{
    for (int p = 0; p < P; ++p) {
        const char c = mascara[std::size_t(p)];
        if (c != ' ' && signos[p] != c)
            return false;
    }
    return true;
}

int PrimeraMascaraLiteral(const char *signos, const std::vector<std::string> &mascaras)
{
    for (std::size_t i = 0; i < mascaras.size(); ++i) {
        if (EncajaMascara(signos, mascaras[i]))
            return int(i);
    }
    return -1;
}

TablaMascaras::TablaMascaras(const std::vector<std::string> &mascaras) : m_mascaras(mascaras)
{
    if (mascaras.empty())
        return;
    for (int p = 0; p < P; ++p) {
        if (mascaras.front()[std::size_t(p)] != ' ')
            m_posiciones.push_back(p);
    }
    // Each position's characters, numbered in order of appearance.
    long long celdas = 1;
    for (int p : m_posiciones) {
        std::array<std::int8_t, 256> digito;
        digito.fill(-1);
        int n = 0;
        for (const std::string &m : mascaras) {
            const auto c = static_cast<unsigned char>(m[std::size_t(p)]);
            if (c == ' ') {
                m_literal = true;
                return;
            }
            if (digito[c] < 0)
                digito[c] = std::int8_t(n++);
        }
        m_digito.push_back(digito);
        m_base.push_back(n);
        celdas *= n;
        // Signs "1", "X", "2" at all 14 positions need 3^14 = 4,782,969 cells, below this cap of
        // 16,777,216.
        if (celdas > (1 << 24)) {
            m_literal = true;
            return;
        }
    }
    // The loop above found blanks where the first mask has a sign; this one also finds signs where
    // the first mask is blank.
    for (const std::string &m : mascaras) {
        for (int p = 0; p < P; ++p) {
            if ((m[std::size_t(p)] != ' ') !=
                std::binary_search(m_posiciones.begin(), m_posiciones.end(), p)) {
                m_literal = true;
                return;
            }
        }
    }
    m_primera.assign(std::size_t(celdas), -1);
    // Filled from the last mask to the first, so that of two equal masks the lower index stays, as
    // in the literal search.
    for (int i = int(mascaras.size()) - 1; i >= 0; --i) {
        std::size_t indice = 0;
        for (std::size_t k = m_posiciones.size(); k-- > 0;) {
            const auto c =
                static_cast<unsigned char>(mascaras[std::size_t(i)][std::size_t(m_posiciones[k])]);
            // Mixed-radix index with the last position most significant; buscar has to fold in the
            // same order. Bases 3 and 2 with digits 2 and 1 give 1 * 3 + 2 = 5.
            indice = indice * std::size_t(m_base[k]) + std::size_t(m_digito[k][c]);
        }
        m_primera[indice] = i;
    }
}

int TablaMascaras::buscar(const char *signos) const
{
    if (m_literal)
        return PrimeraMascaraLiteral(signos, m_mascaras);
    if (m_mascaras.empty())
        return -1;
    std::size_t indice = 0;
    for (std::size_t k = m_posiciones.size(); k-- > 0;) {
        const int d = m_digito[k][static_cast<unsigned char>(signos[m_posiciones[k]])];
        // A sign that no mask has at this position rules out every mask.
        if (d < 0)
            return -1;
        indice = indice * std::size_t(m_base[k]) + std::size_t(d);
    }
    return m_primera[indice];
}

ResultadoTrabajo AplicarMascaras(const QString &rutaCmb, qint64 registros,
                                 const std::vector<std::string> &mascaras, const QString &rutaRed,
                                 const AvanceTrabajo &avance, int cadaCuantas)
{
    ResultadoTrabajo r;
    const TablaMascaras tabla(mascaras);
    EscritorColumnas salida(rutaRed);
    LectorColumnas entrada(rutaCmb, registros);
    const int paso = std::max(cadaCuantas, 1);
    char copia[LongitudColumna];
    for (qint64 n = 0; n < registros; ++n) {
        // Asked before the read, record 0 included, so a stop can come before anything is copied.
        if (n % paso == 0 && avance && avance(r.hechos, r.escritas)) {
            r.detenido = true;
            break;
        }
        const char *registro = entrada.siguiente();
        ++r.hechos;
        if (tabla.buscar(registro) >= 0) {
            std::memcpy(copia, registro, LongitudColumna);
            copia[16] = '0';
            salida.anadir(copia);
            ++r.escritas;
        }
    }
    salida.cerrar();
    return r;
}
