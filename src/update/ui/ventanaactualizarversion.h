#pragma once

#include "platform/ui/controlname.h"
#include "update/carpetaactualizacion.h"
#include "update/regversion.h"
#include "update/ui/contextoactualizacion.h"
#include "update/ui/descargacancelable.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
namespace Http {
struct Response;
}

// Form42, the program update: asks the server for the current release, downloads its lists
// and every newer file into the staging folder, checks and unpacks them, and hands over to the
// updater, ending the program. Opened modal from the menu ("&Actualizar" starts the query) or
// by the version check (which starts the query itself), modal too so that the main window stays
// while it works. "&Salir", Escape or closing the window during a download stop it, undo what
// it brought and say so, then close the window.
class VentanaActualizarVersion : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaActualizarVersion(const ContextoActualizacion &contexto,
                                      QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaActualizarVersion> ventana{"Form42"};
        static constexpr ControlName<QLabel> etiquetasEstado{"Label1"}; // Label1_1 .. Label1_3
        static constexpr ControlName<QLabel> etiquetaSinVersiones{"Label4"};
        static constexpr ControlName<QCheckBox> casillaComprobacion{"Check1"};
        static constexpr ControlName<QPushButton> botonActualizar{"Command1"};
        static constexpr ControlName<QPushButton> botonSalir{"Command2"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
        static constexpr ControlName<QTimer> temporizadorTraspaso{"Timer1"};
        static constexpr ControlName<QTimer> temporizadorConsulta{"Timer2"};
    };

    bool Cargar = false;
    QString NVers;
    bool Aceptar = false;

    // The version check's opening: the query starts a moment after the window shows, as after
    // "&Actualizar".
    void consultarEnBreve();
    // While a reply is being handled the window stops it first and closes once its handler has
    // undone everything; in the seconds before the hand-over it cancels the hand-over.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Asks the server and downloads the newer release.
    void buscarVersion();
    // Hands over to the updater and ends the program.
    void lanzarActualizador();

    QTimer *temporizadorTraspaso = nullptr;    // 2000 ms
    QTimer *temporizadorConsulta = nullptr;    // 500 ms
    std::array<QLabel *, 4> etiquetasEstado{}; // 1 querying, 2 downloading, 3 installing
    QLabel *etiquetaSinVersiones = nullptr;
    QCheckBox *casillaComprobacion = nullptr;
    QPushButton *botonActualizar = nullptr;
    QPushButton *botonSalir = nullptr;
    QPushButton *botonAyuda = nullptr;

    void consultar();
    void Cancelar();
    // Empties the staging folder of this download, if it was taken.
    void vaciar();
    // Downloads `nombre` of the release into the staging folder; false (after the message)
    // when it failed.
    bool descargar(const QString &nombre, const QString &mensaje);
    // Stops a failed release: message, staging emptied, nothing handed over.
    void abandonar(const QString &mensaje, bool critico = false);
    bool comprobarHash(const QString &nombre);
    // True (after undoing and saying so) when the player asked to stop.
    bool cancelada();

    ContextoActualizacion m_contexto;
    QString m_carpeta; // release folder on the server
    // The staging folder, held from before it is emptied until the download is given up or
    // handed to the updater.
    std::optional<Actualizacion::Preparacion> m_preparacion;
    QString m_staging;
    QHash<QString, QByteArray> m_hashes;
    DescargaCancelable m_descarga{*this};
};
