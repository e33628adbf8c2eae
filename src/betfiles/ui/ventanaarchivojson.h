#pragma once

#include "betfiles/ficherooficial.h"
#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// "Form40": shows the header of an official bet file, corrects its jornada, year and receptor,
// writes the file again with a new hash, and prints the header.
class VentanaArchivoJson : public QWidget
{
    Q_OBJECT

public:
    // Asks for the file and reads it; a cancel or a reading error gives no window (the error
    // already shown).
    static VentanaArchivoJson *Abrir(QWidget *owner);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaArchivoJson> ventana{"Form40"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<QWidget> panelCabecera{"Picture1"};
        // Label2_0, Label2_1, Label2_3 .. Label2_8
        static constexpr ControlName<QLabel> etiquetasCabecera{"Label2"};
        // Text1_0, Text1_1, Text1_3
        static constexpr ControlName<QLineEdit> textosCabecera{"Text1"};
        // Label3_0, Label3_1, Label3_6 .. Label3_8
        static constexpr ControlName<QLabel> valoresCabecera{"Label3"};
        static constexpr ControlName<QPushButton> botonModificar{"Command3"};
        static constexpr ControlName<QPushButton> botonGuardar{"Command4"};
        static constexpr ControlName<QPushButton> botonImprimir{"Command1"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command5"};
        static constexpr ControlName<QPushButton> botonSalir{"Command2"};
    };

    QString Nombre;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Corrections not yet saved are lost only once the player says so.
    void closeEvent(QCloseEvent *evento) override;

private:
    explicit VentanaArchivoJson(QWidget *owner);
    // Reads the chosen file into the window; throws on a reading error.
    void DatosArchivo(const QString &ruta);
    void modificar();
    void guardar();
    void imprimir();
    // Writes the corrected header under a new hash.
    void escribirCabecera();
    // The receptor, year and jornada as the boxes show them, and whether they differ from the
    // file's.
    std::array<QString, 3> textosEditables() const;
    bool cambiosSinGuardar() const;

    QLabel *etiquetaTitulo;
    std::array<QLabel *, 9> etiquetasCabecera{}; // 0, 1, 3 to 8
    std::array<QLabel *, 9> valoresCabecera{};   // 0, 1, 6 to 8
    std::array<QLineEdit *, 4> textosCabecera{}; // 0, 1, 3
    QPushButton *botonImprimir;
    QPushButton *botonSalir;
    QPushButton *botonModificar;
    QPushButton *botonGuardar;
    QPushButton *botonAyuda;

    FicheroOficial::Lectura m_lectura;
    std::array<QString, 3> m_guardados;
};
