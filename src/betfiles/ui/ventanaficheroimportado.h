#pragma once

#include "betfiles/ui/dialogoficherooficial.h"

#include <QDate>

// "Form35": the official bet file from the columns of the import window's "Arimp.tmp".
class VentanaFicheroImportado : public DialogoFicheroOficial
{
    Q_OBJECT

public:
    explicit VentanaFicheroImportado(QWidget *parent = nullptr);

    // The lasting names of the window and its controls, which the window inspection lists and
    // tests find them by.
    struct Controles : DialogoFicheroOficial::Controles
    {
        static constexpr ControlName<VentanaFicheroImportado> ventana{"Form35"};
    };

    // The bets of the file: the columns the import window holds.
    qint64 NCC = 0;
    // The season folder whose "Jquin.rar" gives the jornada's date ("" when none).
    QString rutaTemporada;

private:
    void generar() override;
    // The jornada and its date; false when the user cancelled.
    bool pedirJornada(int &jornada, QDate &fecha);
};
