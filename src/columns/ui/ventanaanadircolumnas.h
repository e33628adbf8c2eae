#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>
#include <array>

class Grid;
class OperacionesBoletos;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

// Form41: the user types a column, a sign a match of the jornada, and "&Incluir" adds it to the
// played set, both files and the counts, and saves. Keeps the last slip from holding a single
// column: the user types the completing one or a random one is added. Captionless and modal,
// closed by "&Salir".
class VentanaAnadirColumnas : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaAnadirColumnas(OperacionesBoletos &principal, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaAnadirColumnas> ventana{"Form41"};
        static constexpr ControlName<QLabel> lineasTitulo{"Label3"}; // Label3_0 .. Label3_1
        static constexpr ControlName<Grid> rejillaColumna{"MSFlexGrid2"};
        static constexpr ControlName<QPushButton> botonIncluir{"Command1"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
        static constexpr ControlName<QPushButton> botonSalir{"Command2"};
        static constexpr ControlName<QMenu> menuEliminarCelda{"mnuPeliminar"};
        static constexpr ControlName<QAction> accionEliminar{"mnuEliminar"};
    };

    // False while a completing column is owed (the user chose to type it).
    bool Completo = true;

    void done(int result) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void incluir();
    void salir();
    void teclaPulsada(int tecla);
    void textoTecleado(const QString &texto);
    void botonPulsado(int fila, int columna, Qt::MouseButton boton);
    void ponerSigno(int fila, const QString &signo);

    std::array<QLabel *, 2> lineasTitulo{};
    // Rows: the 14 matches; columns: 0 the number, 1 home, 2 away, 3 the sign typed.
    Grid *rejillaColumna = nullptr;
    QPushButton *botonIncluir = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;
    QMenu *menuEliminarCelda = nullptr;
    QAction *accionEliminar = nullptr;

    OperacionesBoletos &m_principal;
    BusyState m_busy;
    int Fila2 = 0;
    int Columna2 = 0;
};
