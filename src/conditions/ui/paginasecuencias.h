#pragma once

#include "conditions/ui/paginacondicion.h"

#include <span>
#include <vector>

class QComboBox;
class QPushButton;

// The pages "Parejas" and "Tríos": a minimum list (index 2k) and a maximum list (2k + 1) for
// each sequence k of two or three signs.
class PaginaSecuencias : public PaginaCondicion
{
    Q_OBJECT
public:
    // A list shows its limit when it differs from the default or it showed a choice already.
    void mostrar() override;
    // Every list refilled with no choice, every limit at its default, the box unticked.
    void ACero();

protected:
    PaginaSecuencias(ContenedorPaginas &pestanas, TipoCondicion tipo, const QString &titulo,
                     const QString &pista, int estadisticas);
    // The lists, elements of `nombre`, over `secuencias` laid out in columns of `porColumna`.
    void crearListas(ControlName<QComboBox> nombre, std::span<const char *const> secuencias,
                     int porColumna);

    virtual int maximoIntacto(int k) const = 0;
    virtual quint8 &minimo(int k) = 0;
    virtual quint8 &maximo(int k) = 0;

    std::vector<QComboBox *> m_listas;

private:
    // A choice in list i; a minimum above or a maximum below what the partner list shows takes
    // the partner's number, with a message.
    void elegirLimite(int i);
};

class PaginaParejas : public PaginaSecuencias
{
    Q_OBJECT
public:
    explicit PaginaParejas(ContenedorPaginas &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<QComboBox> listas{"Combo4"}; // Combo4_0 .. Combo4_17
        static constexpr ControlName<QPushButton> botonReiniciarParejas{"Command14"};
    };

    void ParejasACero() { ACero(); }
    // "&Reiniciar"; PestanasCondiciones also calls it for the main window's resets.
    void ReiniciarParejas();

protected:
    int maximoIntacto(int k) const override { return maximoIntactoPareja(k); }
    quint8 &minimo(int k) override { return estado().MinPareja[k]; }
    quint8 &maximo(int k) override { return estado().MaxPareja[k]; }

private:
    QPushButton *botonReiniciarParejas = nullptr;
};

class PaginaTrios : public PaginaSecuencias
{
    Q_OBJECT
public:
    explicit PaginaTrios(ContenedorPaginas &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<QComboBox> listas{"Combo5"}; // Combo5_0 .. Combo5_53
        static constexpr ControlName<QPushButton> botonReiniciarTrios{"Command26"};
    };

    void TriosACero() { ACero(); }
    // "&Reiniciar"; PestanasCondiciones also calls it for the main window's resets.
    void ReiniciarTrios();

protected:
    int maximoIntacto(int k) const override { return maximoIntactoTrio(k); }
    quint8 &minimo(int k) override { return estado().MinTrio[k]; }
    quint8 &maximo(int k) override { return estado().MaxTrio[k]; }

private:
    QPushButton *botonReiniciarTrios = nullptr;
};
