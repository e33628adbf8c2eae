/*
 * Builds the title, combo, buttons and pop-up menus that several season windows share. Each
 * function creates its controls as children of the given parent, which owns them, sets the names
 * the caller passes and returns plain pointers. No signal is connected here, so the window must do
 * that. The title and the button row are also placed here, while comboDivision leaves its position
 * to the window.
 */
#include "controlescomunes.h"

#include "disposicion.h"
#include "platform/ui/windowkeys.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <array>

QLabel *tituloJornadas(QWidget *padre, ControlName<QLabel> nombre, const QString &texto, int x,
                       int y, int ancho)
{
    auto *l = new QLabel(texto, padre);
    setControlName(l, nombre);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(14);
    titulo.setBold(true);
    l->setFont(titulo);
    l->setAlignment(Qt::AlignCenter);
    colocar(l, x, y, ancho, 400);
    return l;
}

QComboBox *comboDivision(QWidget *padre, ControlName<QComboBox> nombre)
{
    auto *c = new QComboBox(padre);
    setControlName(c, nombre);
    c->addItems({QStringLiteral("1ª"), QStringLiteral("2ª")});
    // Adding entries to an empty combo selects the first one, so the choice must be cleared after
    // addItems, not before.
    c->setCurrentIndex(-1);
    return c;
}

std::tuple<QPushButton *, QPushButton *, QPushButton *>
botonesGuardarSalirAyuda(QWidget *padre, const NombresGuardarSalirAyuda &nombres, int x, int paso,
                         int y, int ancho)
{
    const std::array<QString, 3> textos = {QStringLiteral("&Guardar"), QStringLiteral("&Salir"),
                                           QStringLiteral("Ay&uda")};
    // The names follow the order of `textos`, and the key roles below rely on it too: index 1 is
    // Salir and index 2 is Ayuda.
    const std::array<ControlName<QPushButton>, 3> nombresBotones = {nombres.guardar, nombres.salir,
                                                                    nombres.ayuda};
    std::array<QPushButton *, 3> botones{};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(textos[std::size_t(i)], padre);
        setControlName(b, nombresBotones[std::size_t(i)]);
        // `paso` runs from one left edge to the next, so it must exceed `ancho` to leave a gap: x
        // 100 and paso 1500 give 100, 1600 and 3100.
        colocar(b, x + i * paso, y, ancho, 375);
        // Push buttons in a QDialog are auto-default, and Enter would otherwise press one of them.
        b->setAutoDefault(false);
        botones[std::size_t(i)] = b;
    }
    setKeyRole(botones[1], KeyRole::Escape);
    setKeyRole(botones[2], KeyRole::Help);
    return {botones[0], botones[1], botones[2]};
}

std::tuple<QMenu *, QAction *, QAction *> menuAgregar(QWidget *padre, ControlName<QMenu> nombre,
                                                      ControlName<QAction> completando,
                                                      ControlName<QAction> sustituyendo)
{
    auto *menu = new QMenu(QStringLiteral("Agregar"), padre);
    setControlName(menu, nombre);
    QAction *accionCompletando = menu->addAction(QStringLiteral("Agregar completando"));
    setControlName(accionCompletando, completando);
    QAction *accionSustituyendo = menu->addAction(QStringLiteral("Agregar sustituyendo"));
    setControlName(accionSustituyendo, sustituyendo);
    return {menu, accionCompletando, accionSustituyendo};
}

std::tuple<QMenu *, QAction *> menuEliminar(QWidget *padre, ControlName<QMenu> nombre,
                                            ControlName<QAction> eliminar)
{
    auto *menu = new QMenu(QStringLiteral("PEliminar"), padre);
    setControlName(menu, nombre);
    QAction *accionEliminar = menu->addAction(QStringLiteral("Eliminar"));
    setControlName(accionEliminar, eliminar);
    return {menu, accionEliminar};
}
