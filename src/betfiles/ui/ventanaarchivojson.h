#pragma once

#include "betfiles/ficherooficial.h"
#include "platform/ui/busy.h"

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
