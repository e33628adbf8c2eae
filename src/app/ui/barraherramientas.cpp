/*
 * Builds the toolbar from a fixed table, one row per position. A click emits botonPulsado with the
 * position counted from 1, and VentanaPrincipal::pulsarBotonBarra chooses the action by that
 * number, so the order of the rows is binding. Separators hold a position too but emit nothing.
 */
#include "barraherramientas.h"

#include <QAction>
#include <QStyle>

namespace {

struct Boton
{
    QStyle::StandardPixmap imagen;
    const char *tooltip; // nullptr: separator
};

const Boton Botones[BarraHerramientas::NumBotones] = {
    {QStyle::SP_FileIcon, "Nueva combinación"},
    {QStyle::SP_DialogOpenButton, "Abrir combinación"},
    {QStyle::SP_DialogSaveButton, "Guardar"},
    {QStyle::SP_ArrowDown, "Importar desde archivo ASCII o AD243"},
    {QStyle::SP_CustomBase, nullptr},
    {QStyle::SP_FileDialogDetailedView, "Resumen de la combinación"},
    {QStyle::SP_FileDialogContentsView, "Ver quinielas"},
    {QStyle::SP_CustomBase, nullptr},
    {QStyle::SP_DirHomeIcon, "Resultados jornadas de Liga"},
    {QStyle::SP_FileDialogListView, "Resultados jornadas de Quinielas"},
    {QStyle::SP_TitleBarShadeButton, "Clasificaciones"},
    {QStyle::SP_DialogApplyButton, "Comprobación de aciertos"},
    {QStyle::SP_CustomBase, nullptr},
    {QStyle::SP_ComputerIcon, "Estadísticas"},
    {QStyle::SP_BrowserReload, "Actualizar resultados desde Internet"},
    {QStyle::SP_CustomBase, nullptr},
    {QStyle::SP_DialogHelpButton, "Ayuda del programa"},
};

} // namespace

BarraHerramientas::BarraHerramientas(QWidget *parent) : QToolBar(parent)
{
    setControlName(this, Controles::barraHerramientas);
    setIconSize(QSize(16, 16));
    setMovable(false);
    setFloatable(false);
    for (int i = 1; i <= NumBotones; ++i) {
        // Positions start at 1, the table and m_botones at 0: button 17 is row 16.
        const Boton &b = Botones[i - 1];
        QAction *accion = nullptr;
        if (b.tooltip == nullptr) {
            accion = addSeparator();
        } else {
            accion = addAction(style()->standardIcon(b.imagen), QString());
            accion->setToolTip(QString::fromUtf8(b.tooltip));
            connect(accion, &QAction::triggered, this, [this, i] { emit botonPulsado(i); });
        }
        setControlName(accion, Controles::botones, i);
        m_botones[i - 1] = accion;
    }
}

bool BarraHerramientas::esSeparador(int indice)
{
    // The position must be 1 to 17; unlike boton, this lookup does not check it.
    return Botones[indice - 1].tooltip == nullptr;
}

void BarraHerramientas::setPulsado(int indice, bool pulsado)
{
    QAction *accion = boton(indice);
    // Checkable comes first, because an action that is not checkable shows no checked state.
    // Releasing makes it plain again, so a later click cannot toggle it.
    accion->setCheckable(pulsado);
    accion->setChecked(pulsado);
}
