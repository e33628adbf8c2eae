#pragma once

#include "platform/ui/busy.h"
#include "update/ui/contextoactualizacion.h"

#include <QDialog>
#include <QHash>
#include <array>

class QLabel;
class QPushButton;

// Form27, the season data update: downloads the five data files from the server into the
// staging folder and, when the first four are whole, puts them in the season folder together.
class VentanaDatosInternet : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaDatosInternet(const ContextoActualizacion &contexto, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    std::array<QLabel *, 3> Label2{}; // 0 and 2 used
    std::array<QLabel *, 3>
        Label3{};             // "Descargando...", "Actualizando...", "Actualización completa !!"
    QLabel *Label4 = nullptr; // ">>"
    QPushButton *Command4 = nullptr; // "&Bajar Actualización"
    QPushButton *Command2 = nullptr; // "Ay&uda"
    QPushButton *Command3 = nullptr; // "&Salir"

    // -1 (true) makes the closing re-arm the main window's version check.
    bool NuevaV = false;

    void Command4_Click();
    // Form_QueryUnload, however the window closes.
    void done(int resultado) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void actualizar();
    void marcar(int indice);
    // The data's signed hash list, downloaded into `staging`; empty when the server has none.
    // Throws ListaNoValidaError when it is unsigned, wrongly signed or could not be downloaded.
    QHash<QString, QByteArray> hashesFirmados(const QString &carpeta, const QString &staging);

    ContextoActualizacion m_contexto;
    BusyState m_ocupada;
};
