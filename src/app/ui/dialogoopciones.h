#pragma once

#include "platform/ui/controlname.h"

#include <QDialog>

class EstadoCombinacion;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// Form5, the options: what the long jobs show while they run and the price of one bet.
class DialogoOpciones : public QDialog
{
    Q_OBJECT
public:
    DialogoOpciones(EstadoCombinacion &estado, const QString &carpetaTemporada,
                    QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<DialogoOpciones> ventana{"Form5"};
        static constexpr ControlName<QTabWidget> pestanas{"SSTab1"};
        static constexpr ControlName<QGroupBox> marcoGenerar{"Frame1"};
        static constexpr ControlName<QCheckBox> casillaVerGeneradas{"Check1"};
        static constexpr ControlName<QCheckBox> casillaBarraGenerar{"Check2"};
        static constexpr ControlName<QGroupBox> marcoReducir{"Frame2"};
        static constexpr ControlName<QCheckBox> casillaVerReducidas{"Check3"};
        static constexpr ControlName<QCheckBox> casillaBarraReducir{"Check4"};
        static constexpr ControlName<QLabel> etiquetaTemporada{"Label2"};
        static constexpr ControlName<QLineEdit> textoPrecio{"Text2"};
        static constexpr ControlName<QPushButton> botonAceptar{"Command1"};
        static constexpr ControlName<QPushButton> botonCancelar{"Command2"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
    };

    // The price as stored ("0,75"): an amount above 0 as every price box reads it, which the
    // single-precision price holds to the cent (LeerImporteSimple); std::nullopt for anything
    // else.
    static std::optional<QString> precioValido(const QString &texto);

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void cargar(const QString &carpetaTemporada);
    void aceptar();

    QTabWidget *pestanas = nullptr;
    QCheckBox *casillaVerGeneradas = nullptr;
    QCheckBox *casillaBarraGenerar = nullptr;
    QCheckBox *casillaVerReducidas = nullptr;
    QCheckBox *casillaBarraReducir = nullptr;
    QLabel *etiquetaTemporada = nullptr;
    QLineEdit *textoPrecio = nullptr;
    QPushButton *botonAceptar = nullptr;
    QPushButton *botonCancelar = nullptr;
    QPushButton *botonAyuda = nullptr;

    EstadoCombinacion &m_estado;
    bool m_ocupado = false;
};
