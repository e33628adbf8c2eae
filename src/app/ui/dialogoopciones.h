#pragma once

#include <QDialog>

class EstadoCombinacion;
class QCheckBox;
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

    // The price as stored ("0,75"): an amount above 0 as every price box reads it (LeerImporte);
    // std::nullopt for anything else.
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
