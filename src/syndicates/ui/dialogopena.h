#pragma once

#include "common/regpena.h"
#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>
#include <array>

class QGroupBox;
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

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<DialogoPena> ventana{"Form37"};
        static constexpr ControlName<QLabel> etiquetaTemporadaPena{"Label9"};
        static constexpr ControlName<QLineEdit> textoNombre{"Text1"};
        static constexpr ControlName<QLineEdit> textoNombreReducido{"Text2"};
        static constexpr ControlName<QLineEdit> textoDireccion{"Text3"};
        static constexpr ControlName<QLineEdit> textoCodigoPostal{"Text4"};
        static constexpr ControlName<QLineEdit> textoCiudad{"Text5"};
        static constexpr ControlName<QLineEdit> textoProvincia{"Text6"};
        static constexpr ControlName<QLineEdit> textoTelefono{"Text7"};
        static constexpr ControlName<QLineEdit> textoTitular{"Text8"};
        static constexpr ControlName<QLineEdit> textoEmail{"Text9"};
        static constexpr ControlName<QLineEdit> textoWeb{"Text10"};
        static constexpr ControlName<QGroupBox> marcoObligatorios{"Frame1"};
        static constexpr ControlName<QGroupBox> marcoOpcionales{"Frame2"};
        static constexpr ControlName<QPushButton> botonAceptar{"Command1"};
        static constexpr ControlName<QPushButton> botonCancelar{"Command2"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
    };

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
