#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The frame both windows that write an official bet file share: the receptor box (digits only,
// remembered between runs), the file name box, "&Generar", "Ay&uda" and "&Cancelar", and no way
// to close the window while its file is being written.
class DialogoFicheroOficial : public QDialog
{
    Q_OBJECT

public:
    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<QLabel> etiquetas{"Label1"}; // Label1_1 .. Label1_3
        static constexpr ControlName<QLineEdit> textoReceptor{"Text1"};
        static constexpr ControlName<QLineEdit> textoNombre{"Text2"};
        static constexpr ControlName<QPushButton> botonGenerar{"Command1"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
        static constexpr ControlName<QPushButton> botonCancelar{"Command2"};
    };

protected:
    struct Aspecto
    {
        // The window's own declared name.
        ControlName<DialogoFicheroOficial> nombre;
        QStringList etiquetas;   // the labels from the first
        QString estiloEtiquetas; // "" for the default colour
        qreal puntosCajas = 0;   // 0 keeps the default font in the boxes
        qreal puntosBotones = 9;
        int largoReceptor = 5;
        int largoNombre = 0; // 0: no limit
    };

    DialogoFicheroOficial(const Aspecto &aspecto, QWidget *parent);

    virtual void generar() = 0;
    // Saves the receptor typed for the next run.
    void guardarReceptor() const;

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;

    // Read and focused by the two windows when they write their file.
    QLineEdit *textoReceptor;
    QLineEdit *textoNombre;
    BusyState m_busy;

private:
    std::array<QLabel *, 4> etiquetas{}; // from 1, as many as the window has
    QPushButton *botonGenerar;
    QPushButton *botonCancelar;
    QPushButton *botonAyuda;
};
