#pragma once

#include "platform/ui/controlname.h"
#include "update/carpetaactualizacion.h"
#include "update/ui/contextoactualizacion.h"
#include "update/ui/descargacancelable.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <optional>

struct ArchivoDescargado;

class QLabel;
class QPushButton;

// Form27, the season data update: downloads the data's signed hash list and the files it lists
// into the staging folder and, when every one is whole and matches, puts them in place. "&Salir",
// Escape or closing the window during a download stop it, change nothing and say so, then close
// the window.
class VentanaDatosInternet : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaDatosInternet(const ContextoActualizacion &contexto, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaDatosInternet> ventana{"Form27"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<QLabel> etiquetasAviso{"Label2"};    // Label2_0 and Label2_2
        static constexpr ControlName<QLabel> etiquetasProgreso{"Label3"}; // Label3_0 .. Label3_2
        static constexpr ControlName<QLabel> etiquetaMarca{"Label4"};
        static constexpr ControlName<QPushButton> botonBajar{"Command4"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command2"};
        static constexpr ControlName<QPushButton> botonSalir{"Command3"};
    };

    // -1 (true) makes the closing re-arm the main window's version check.
    bool NuevaV = false;

    // Re-arms the version check after new data, however the window closes.
    void done(int resultado) override;

    // A download is under way; closing the window stops it.
    bool descargando() const { return m_descarga.enCurso(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *etiquetaTitulo = nullptr;
    std::array<QLabel *, 3> etiquetasAviso{}; // 0 and 2 used
    // "Descargando...", "Actualizando...", "Actualización completa !!"
    std::array<QLabel *, 3> etiquetasProgreso{};
    QLabel *etiquetaMarca = nullptr; // ">>" beside the step under way
    QPushButton *botonBajar = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;

    void bajarActualizacion();
    void actualizar();
    void marcar(int indice);
    // The data's signed hash list, downloaded into `staging`. Throws ListaNoValidaError when it
    // is missing, unsigned, wrongly signed or could not be downloaded.
    QHash<QString, QByteArray> hashesFirmados(const QString &carpeta, const QString &staging);
    // Downloads one file of the data into `staging` and checks it; false after the message.
    bool descargar(const QString &carpeta, const QString &staging, const ArchivoDescargado &a,
                   const QHash<QString, QByteArray> &hashes);
    // True (after saying so) when the player asked to stop.
    bool cancelada();
    // Empties the staging folder of this download, if it was taken.
    void vaciar();

    ContextoActualizacion m_contexto;
    // The staging folder, held from before it is emptied until the download is over.
    std::optional<Actualizacion::Preparacion> m_preparacion;
    DescargaCancelable m_descarga{*this};
};
