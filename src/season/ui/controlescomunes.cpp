#include "controlescomunes.h"

#include "disposicion.h"
#include "platform/ui/windowkeys.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <array>

QLabel *tituloJornadas(QWidget *padre, const QString &texto, int x, int y, int ancho)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QStringLiteral("Label2"));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(14);
    titulo.setBold(true);
    l->setFont(titulo);
    l->setAlignment(Qt::AlignCenter);
    colocar(l, x, y, ancho, 400);
    return l;
}

QComboBox *comboDivision(QWidget *padre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QStringLiteral("Combo1"));
    c->addItems({QStringLiteral("1ª"), QStringLiteral("2ª")});
    c->setCurrentIndex(-1);
    return c;
}

std::tuple<QPushButton *, QPushButton *, QPushButton *>
botonesGuardarSalirAyuda(QWidget *padre, int x, int paso, int y, int ancho)
{
    const std::array<QString, 3> textos = {QStringLiteral("&Guardar"), QStringLiteral("&Salir"),
                                           QStringLiteral("Ay&uda")};
    std::array<QPushButton *, 3> botones{};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(textos[std::size_t(i)], padre);
        b->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        colocar(b, x + i * paso, y, ancho, 375);
        b->setAutoDefault(false);
        botones[std::size_t(i)] = b;
    }
    setKeyRole(botones[1], KeyRole::Escape);
    setKeyRole(botones[2], KeyRole::Help);
    return {botones[0], botones[1], botones[2]};
}

std::tuple<QMenu *, QAction *, QAction *> menuAgregar(QWidget *padre)
{
    auto *menu = new QMenu(QStringLiteral("Agregar"), padre);
    menu->setObjectName(QStringLiteral("mnuAg"));
    QAction *completando = menu->addAction(QStringLiteral("Agregar completando"));
    completando->setObjectName(QStringLiteral("mnuAgComp"));
    QAction *sustituyendo = menu->addAction(QStringLiteral("Agregar sustituyendo"));
    sustituyendo->setObjectName(QStringLiteral("mnuAgSust"));
    return {menu, completando, sustituyendo};
}

std::tuple<QMenu *, QAction *> menuEliminar(QWidget *padre)
{
    auto *menu = new QMenu(QStringLiteral("PEliminar"), padre);
    menu->setObjectName(QStringLiteral("mnuPeliminar"));
    QAction *eliminar = menu->addAction(QStringLiteral("Eliminar"));
    eliminar->setObjectName(QStringLiteral("mnuEliminar"));
    return {menu, eliminar};
}
