#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class Grid;
class QComboBox;
class QLabel;
class QPushButton;

// "Aciertos": up to 50 groups of hits. One grid names signs the base allows for the group shown,
// the other its chosen hits and misses, always complementary.
class PaginaAciertos : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaAciertos(PestanasCondiciones &pestanas);

    QLabel *etiquetaGrupoAciertos = nullptr;
    Grid *rejillaSignosAciertos = nullptr;
    Grid *rejillaAciertosFallos = nullptr;
    QComboBox *listaToleranciaAciertos = nullptr;
    std::array<QPushButton *, 4> botonesGrupoAciertos{};
    QPushButton *botonDesactivarAciertos = nullptr;
    QPushButton *botonReiniciarGrupoAciertos = nullptr;

    void disponer();
    // Group NAGrup drawn in full from the state; box 6 shows its flag.
    void mostrar() override;
    void mostrarTolerancia();

    void pulsarSigno(int fila, int columna);
    void navegarGruposAciertos(int i);
    void pulsarAciertosFallos(int fila, int columna);
    void desactivarAciertos();
    void elegirToleranciaAciertos();
    void ReiniciarGrupoAciertos(int a);

private:
    void pintarRangos();
    void mostrarActivacion();
};
