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

    QLabel *Label1;
    std::array<QLabel *, 9> Label2{};   // 0, 1, 3 to 8
    std::array<QLabel *, 9> Label3{};   // 0, 1, 6 to 8
    std::array<QLineEdit *, 4> Text1{}; // 0, 1, 3
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;
    QPushButton *Command5;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit VentanaArchivoJson(QWidget *owner);
    // Reads the chosen file into the window; throws on a reading error.
    void DatosArchivo(const QString &ruta);
    void Command3_Click();
    void Command4_Click();
    void Command1_Click();
    void guardar();

    FicheroOficial::Lectura m_lectura;
};
