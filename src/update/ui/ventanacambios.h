#pragma once

#include "platform/ui/controlname.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Form43, the change list of a new version: install it or not, and whether to hear of this
// version again. However it closes, it stores the choice.
class VentanaCambios : public QDialog
{
    Q_OBJECT
public:
    // `nvers`: the version offered, stored as the declined one when asked.
    VentanaCambios(const QString &cambios, const QString &nvers, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaCambios> ventana{"Form43"};
        static constexpr ControlName<QPlainTextEdit> textoCambios{"Text1"};
        static constexpr ControlName<QRadioButton> opcionInstalar{"Option1"};
        static constexpr ControlName<QRadioButton> opcionNoInstalar{"Option2"};
        static constexpr ControlName<QCheckBox> casillaNoAvisar{"Check1"};
        static constexpr ControlName<QPushButton> botonAceptar{"Command1"};
    };

    // Form42.Cargar as left by the closing.
    bool Cargar = false;

    void done(int resultado) override;

private:
    void guardarEleccion();

    QPlainTextEdit *textoCambios = nullptr;
    QRadioButton *opcionInstalar = nullptr;
    QRadioButton *opcionNoInstalar = nullptr;
    QCheckBox *casillaNoAvisar = nullptr;
    QPushButton *botonAceptar = nullptr;

    QString m_nvers;
    bool m_descargada = false;
};
