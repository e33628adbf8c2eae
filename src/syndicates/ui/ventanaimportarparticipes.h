#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"
#include "syndicates/pena.h"

#include <QDialog>
#include <QPointer>

class Grid;
class QLabel;
class QPushButton;
class VentanaPena;

// "Form54": the members of another syndicate's file, to tick and append to the open one.
// Modeless; it stays open with its ticks after an import.
class VentanaImportarParticipes : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaImportarParticipes(VentanaPena *pena);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaImportarParticipes> ventana{"Form54"};
        static constexpr ControlName<QLabel> etiquetaInstrucciones{"Label1"};
        static constexpr ControlName<Grid> rejillaParticipes{"VSFG1"};
        static constexpr ControlName<QPushButton> botonImportar{"Command1"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command2"};
        static constexpr ControlName<QPushButton> botonCancelar{"Command3"};
    };

    QString Nom;       // the destination's path stem
    QString Temporada; // the destination's season, given to every imported member

    // The list refilled from the source's members, none ticked.
    void llenar(const QList<pena::TextosImportar> &participes);

    BusyState &estadoOcupado() { return m_ocupada; }

private:
    void importar();

    QLabel *etiquetaInstrucciones = nullptr;
    Grid *rejillaParticipes = nullptr;
    QPushButton *botonImportar = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonCancelar = nullptr;

    QPointer<VentanaPena> m_pena;
    BusyState m_ocupada;
};
