#pragma once

#include "platform/ui/busy.h"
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

    QString Nom;       // the destination's path stem
    QString Temporada; // the destination's season, given to every imported member

    // The list refilled from the source's members, none ticked.
    void llenar(const QList<pena::TextosImportar> &participes);

    QLabel *Label1 = nullptr;
    Grid *VSFG1 = nullptr;
    QPushButton *Command1 = nullptr; // "&Importar"
    QPushButton *Command2 = nullptr; // "Ay&uda"
    QPushButton *Command3 = nullptr; // "&Cancelar"

    BusyState &estadoOcupado() { return m_ocupada; }

private:
    void Command1_Click();

    QPointer<VentanaPena> m_pena;
    BusyState m_ocupada;
};
