#pragma once

#include "platform/ui/busy.h"
#include "results/comprobacionaciertos.h"
#include "results/edicioncolumna.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class EventPump;
class Grid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class ServiciosVentanas;

// Form8, "Comprobación de Aciertos": the winning column of the chosen jornada, typed and saved
// into the season's files, and everything done with it: the hit check of the played set or of
// a bet file, the advance mid-jornada, the jornada's analysis record, the list of hit columns,
// the failure report and the hand-over to a syndicate.
class VentanaComprobacionAciertos : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaComprobacionAciertos(ServiciosVentanas &principal, QWidget *parent = nullptr);
    ~VentanaComprobacionAciertos() override;

    // The winning column as last loaded or saved: 14 signs, and the Pleno al 15 goals when
    // both are in.
    QString ColG;
    int Fila2 = 0;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;         // "Posibilidad de:"
    QLabel *Label8 = nullptr;         // "Enhorabuena !!!"
    std::array<QLabel *, 7> Label4{}; // counts of 15 .. 9 hits
    std::array<QLabel *, 7> Label5{};
    Grid *MSFlexGrid1 = nullptr;
    QPushButton *Command1 = nullptr;  // "&Salir"
    QPushButton *Command2 = nullptr;  // "&Aciertos"
    QPushButton *Command3 = nullptr;  // "Ay&uda"
    QPushButton *Command4 = nullptr;  // "&Fallos"
    QPushButton *Command5 = nullptr;  // "Colu&mnas"
    QPushButton *Command6 = nullptr;  // "&Otras"
    QPushButton *Command7 = nullptr;  // "&Guardar"
    QPushButton *Command8 = nullptr;  // "A&vance"
    QPushButton *Command10 = nullptr; // "&Datos"
    QPushButton *Command11 = nullptr; // "A &Peña"
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QMenu *mnuPEliminar = nullptr;
    QAction *mnuEliminar = nullptr;
    QAction *mnuEliminarTodos = nullptr;

    // The lists of hit bets of the last check; they outlive the window.
    static ComprobacionAciertos::Resultado &resultado();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command10_Click();
    void Command11_Click();
    void AciertosJSON(const QString &ruta);
    void AciertosAD243(const QString &ruta);
    void Timer1_Timer();
    void Timer2_Timer();
    void mnuEliminar_Click();
    void mnuEliminarTodos_Click();
    // Grid events as the window sees them.
    void MSFlexGrid1_KeyPress(QChar c);
    void MSFlexGrid1_KeyDown(int key);
    void MSFlexGrid1_MouseDown(int fila, Qt::MouseButton boton);

    // Escape leaves as "&Salir" does, so the toolbar button is released.
    void reject() override { Command1_Click(); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cargar();
    void mostrarCelda(int fila);
    void mostrarEdicion();
    void trasEditar(bool todasLasCuentas = true);
    void empezarComprobacion();
    void mostrarCuentas(bool final);
    void finComprobacion();
    // The played set's file of the open document, or "" after its message.
    QString archivoJugado(const std::function<void()> &empezar);
    void refrescar(EventPump &pump);
    void mostrarAlcanzado();
    int jornada();
    QString jornadaTexto();

    ServiciosVentanas &m_principal;
    BusyState m_busy;
    bool m_contando = false; // a check has started counting
    EdicionColumna m_edicion;
    std::array<std::optional<qint64>, ComprobacionAciertos::NumClases> m_cuentas;
};
