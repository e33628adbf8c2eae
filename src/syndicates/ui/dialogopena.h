#pragma once

#include "common/regpena.h"
#include "platform/ui/busy.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// "Form37": creates a syndicate of the current season or edits the header of an open one. The
// mode is the main button's caption, "&Crear" or "&Modificar". One at a time, modeless.
class DialogoPena : public QDialog
{
    Q_OBJECT
public:
    // The dialog while it is open, or nullptr.
    static DialogoPena *abierto();
    // "&Crear nueva Peña...": an open dialog comes forward as it is; otherwise a new one in
    // creation mode. etiquetaTemporada is the main window's season label.
    static DialogoPena *mostrarCrear(const QString &rutaTrabajo, const QString &etiquetaTemporada,
                                     QWidget *principal);
    // "&Modificar Peña": the header of the syndicate at nom, in modification mode.
    static DialogoPena *mostrarModificar(const QString &rutaTrabajo,
                                         const QString &etiquetaTemporada, QWidget *principal,
                                         const QString &nom, const RegPena &cabecera);

    QString Nom; // the stem being modified; unused when creating

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DialogoPena(const QString &rutaTrabajo, const QString &etiquetaTemporada, QWidget *parent);
    bool modificando() const;
    void aceptar();

    std::array<QLineEdit *, 11> textosPena{}; // 1 .. 10; 0 unused
    QLabel *etiquetaTemporadaPena = nullptr;
    QPushButton *botonAceptar = nullptr; // "&Crear" or "&Modificar"
    QPushButton *botonCancelar = nullptr;
    QPushButton *botonAyuda = nullptr;

    QString m_rutaTrabajo;
    BusyState m_ocupado;
};
