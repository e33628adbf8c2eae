#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>

// The base forecast of the open combination: for each of the 14 matches which of the signs
// "1", "X", "2" are chosen, the two Pleno al 15 goals, and the teams of the jornada's 15 rows.
// Owned by the main window; the base grid only paints it, and every reader of the base (the
// summary, the resets, the generation, the document, the failure analysis) asks it.
//
// Indices: match m runs 0..13 (match m + 1), row 14 is the Pleno al 15; sign s is 0 "1",
// 1 "X", 2 "2"; goal side 0 is home, 1 away.
class PronosticoBase : public QObject
{
    Q_OBJECT
public:
    static constexpr int Partidos = 14;
    static constexpr int Filas = 15; // the matches and the Pleno al 15
    static constexpr int FilaPleno = 14;

    using Marcas = std::array<std::array<bool, 3>, Partidos>;

    // A row of the jornada as the pools file gives it.
    struct Partido
    {
        QString local;
        QString visitante;
        int division = 0; // 0 for "Otros Equipos"
        bool operator==(const Partido &) const = default;
    };

    explicit PronosticoBase(QObject *parent = nullptr);

    // ---- marks
    bool marcado(int partido, int signo) const;
    void setMarcado(int partido, int signo, bool marcado);
    // Marks an unmarked sign and unmarks a marked one.
    void alternar(int partido, int signo);
    int signosMarcados(int partido) const;
    const Marcas &marcas() const { return m_marcas; }
    void setMarcas(const Marcas &marcas);
    // Every sign of every match marked: the fourteen triples.
    void marcarTodo();
    // No sign marked; teams and goals stay.
    void quitarMarcas();

    // ---- Pleno al 15 goals: '0', '1', '2', 'M', or a null QChar while not given
    QChar gol(int lado) const { return m_goles.at(lado); }
    void setGol(int lado, QChar gol);
    // Both goals given.
    bool golesDados() const;
    // Home then away goal characters, each missing one left out.
    QString goles() const;
    // From a two-character Pleno text as documents store it; other characters leave a side empty.
    void setGoles(const QString &goles);

    // ---- the jornada's rows (0..14); a row the jornada has no record for is empty
    const std::optional<Partido> &partido(int fila) const { return m_partidos.at(fila); }
    void setPartidos(const std::array<std::optional<Partido>, Filas> &partidos);
    // The jornada text of the list the rows were loaded for ("" before any choice).
    const QString &jornada() const { return m_jornada; }
    void setJornada(const QString &jornada) { m_jornada = jornada; }

    // A goal character a key gives: "0", "1", "2" as typed, "m"/"M" as 'M'; anything else
    // empties the goal (a null QChar).
    static QChar golDeTecla(const QString &tecla);

    // No marks, no goals, no teams.
    void vaciar();

signals:
    // Marks, goals or rows changed; the base grid repaints.
    void cambiado();

private:
    Marcas m_marcas{};
    std::array<QChar, 2> m_goles{};
    std::array<std::optional<Partido>, Filas> m_partidos{};
    QString m_jornada;
};
