#pragma once

class QAbstractButton;
class QWidget;

// The button of its window that a key presses. A window declares its own: the name of a caption
// says nothing about which button is the way out of a given window.
enum class KeyRole
{
    // Pressed by Escape: the window's way out ("&Salir", "&Cancelar", or its only "&Aceptar").
    Escape,
    // Pressed by F1: the window's help button. Enter never presses it but where it has the focus.
    Help
};

void setKeyRole(QAbstractButton *button, KeyRole role);

// The visible button of `window` declared for `role`, or null: the one the key presses.
QAbstractButton *keyRoleButton(QWidget *window, KeyRole role);
