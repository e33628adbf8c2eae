#pragma once

#include "betfiles/ui/dialogoficherooficial.h"

#include <QDate>

// What the main window hands the writer of the official bet file.
struct DatosFicheroOficial
{
    QString rutaColumnas; // the played set's column file (".cnd" or ".red")
    qint64 apuestas = 0;  // its played count: NumColCnd or NumColRed
    int jornada = 0;
    QDate fecha; // the jornada's date
};

// "Form11": writes the played columns of the open combination as the official JSON bet file.
class VentanaFicheroOficial : public DialogoFicheroOficial
{
    Q_OBJECT

public:
    explicit VentanaFicheroOficial(const DatosFicheroOficial &datos, QWidget *parent = nullptr);

    // The lasting names of the window and its controls, which the window inspection lists and
    // tests find them by.
    struct Controles : DialogoFicheroOficial::Controles
    {
        static constexpr ControlName<VentanaFicheroOficial> ventana{"Form11"};
    };

private:
    void generar() override;
    void comprobarYEscribir();

    DatosFicheroOficial m_datos;
};
