#pragma once

#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <array>
#include <optional>

// State of the open combination, owned by the main window and shared with every area that
// reads or changes it. Numbers live here; the status frame and the step buttons only show them.
class EstadoCombinacion : public QObject
{
    Q_OBJECT
public:
    static constexpr int NumPasos = 5;
    static constexpr int NumNiveles = 4; // reduced al 13, al 12, al 11, al 10

    explicit EstadoCombinacion(QObject *parent = nullptr);

    // Document and work files.
    QString ArchivoCombinacion;
    qint32 NumRegCnd = 0;
    qint32 NumRegRed = 0;
    qint32 NumColCnd = 0;
    qint32 NumColRed = 0;
    QString Pleno15Base; // home and away goal characters
    // The percentages combination of the quick windows: made by them (1), the percentages typed
    // (match m, sign s at m + 14 s) and the columns of the last percentage generation.
    quint8 CombPorcentajes = 0;
    std::array<quint8, 14 * 3> PorcentajesQP{};
    qint32 NumColPorcentajes = 0;

    // Long jobs and the steps.
    bool Parar = false;
    bool Generando = false;
    int Reduce = 0; // reduction level played: 0 al 13 .. 3 al 10
    double nn = 0;  // bets of the base forecast, written by the "Generar" step
    bool CambiosQB = false;
    bool boolSelRed = false;
    bool BasicaAbierta = false;
    bool MuyReducidaAbierta = false;
    bool VerAp1 = true;
    bool VerBar1 = true;
    bool VerR = true;
    bool VerBar2 = true;
    bool DatosActualizados = false;
    // Set by the manual-addition window when it has added a column.
    bool Anadida = false;
    // The one source of the random columns and of the adjustment's draws; tests seed it.
    QRandomGenerator Azar{QRandomGenerator::securelySeeded()};

    // Status frame. An empty optional is a value not computed yet (an empty caption).
    const QString &nombre() const { return m_nombre; }
    bool guardada() const { return m_guardada; }
    std::optional<double> alDirecto() const { return m_alDirecto; }
    std::optional<qint64> condicionadas() const { return m_condicionadas; }
    std::optional<qint64> reducidas(int nivel) const { return m_reducidas.at(nivel); }
    std::optional<int> dobles() const { return m_dobles; }
    std::optional<int> triples() const { return m_triples; }
    std::optional<double> precio() const { return m_precio; }

    void setNombre(const QString &nombre);
    void setGuardada(bool guardada);
    void setAlDirecto(std::optional<double> apuestas);
    void setCondicionadas(std::optional<qint64> columnas);
    void setReducidas(int nivel, std::optional<qint64> columnas);
    void setDobles(std::optional<int> dobles);
    void setTriples(std::optional<int> triples);
    void setPrecio(std::optional<double> euros);

    // A change of the base or of a condition: the column counts and the price are gone and
    // the combination is no longer saved.
    void marcarCambiada();
    // A new combination or a new jornada: every count and the name are emptied.
    void vaciarEstado();

    // Step buttons: which are enabled and which one is the current step (-1 none).
    bool pasoHabilitado(int paso) const { return m_pasoHabilitado.at(paso); }
    int pasoActual() const { return m_pasoActual; }
    void setPasoHabilitado(int paso, bool habilitado);
    void setPasoActual(int paso);

    // The combination is complete (the "Condicion." step is enabled) and not saved: the
    // moment to ask whether to save it.
    bool completaSinGuardar() const;

signals:
    void estadoCambiado();
    void pasosCambiados();

private:
    QString m_nombre;
    bool m_guardada = false;
    std::optional<double> m_alDirecto;
    std::optional<qint64> m_condicionadas;
    std::array<std::optional<qint64>, NumNiveles> m_reducidas;
    std::optional<int> m_dobles;
    std::optional<int> m_triples;
    std::optional<double> m_precio;
    std::array<bool, NumPasos> m_pasoHabilitado{};
    int m_pasoActual = -1;
};
