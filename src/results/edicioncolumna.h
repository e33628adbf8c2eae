#pragma once

#include <QString>
#include <array>

// The winning column as typed in the hit check's grid: rows 0..13 hold a match's sign ("1",
// "X", "2", or " " while open), row 14 the Pleno al 15 ("h a" with both goals, "h" with the
// home goal alone, " " or "" while open). Nothing is stored until the column is saved.
class EdicionColumna
{
public:
    static constexpr int Filas = 15;
    static constexpr int FilaPleno = 14;

    std::array<QString, Filas> celdas;
    int fila = 0; // the current row

    EdicionColumna() { celdas.fill(QStringLiteral(" ")); }

    // A typed character (Enter arrives as "\r", Backspace as "\b"): a sign on a match row, a
    // goal on the Pleno row. A match row moves on to the next row whatever the key.
    void tecla(QChar c);
    // Backspace (only when the cell is not empty) and Delete before their character: the cell
    // becomes " ". False when nothing happened.
    bool borrar(bool retroceso);
    // "Eliminar resultado" is offered only for a cell that is not " ".
    bool puedeEliminar(int f) const { return celdas[std::size_t(f)] != QStringLiteral(" "); }
    void eliminarResultado(int f) { celdas[std::size_t(f)] = QStringLiteral(" "); }
    void eliminarTodos() { celdas.fill(QStringLiteral(" ")); }
};

// The blink of "Enhorabuena !!!": eleven shows and ten hides, half a second each, counted once
// per run of the program.
struct Parpadeo
{
    static int contador;

    // Timer1: show, stop itself, start Timer2 while the counter is below 10, count.
    static bool arrancarSegundo()
    {
        const bool sigue = contador < 10;
        ++contador;
        return sigue;
    }
};
