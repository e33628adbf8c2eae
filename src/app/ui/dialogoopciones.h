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

    QTabWidget *SSTab1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *Check4 = nullptr;
    QLabel *Label2 = nullptr;   // season
    QLineEdit *Text2 = nullptr; // price of one bet
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

    // The price as stored: a number above 0 with at most two decimals, comma or point; std::nullopt
    // for anything else.
    static std::optional<QString> precioValido(const QString &texto);

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void cargar(const QString &carpetaTemporada);
    void aceptar();

    EstadoCombinacion &m_estado;
    bool m_ocupado = false;
};
