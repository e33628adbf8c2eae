#pragma once

#include "betfiles/ficherooficial.h"
#include "platform/ui/busy.h"

#include <QRandomGenerator>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class Grid;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class VentanaImportar;

// The print side of the window (the frame "Imprimir quinielas", "Imprimir Un&o", "Imprimir &Todos",
// "&Ajustes de Impresión"), loaded at the end of the window's load and unloaded with it.
class ImpresionDeImportar
{
public:
    virtual ~ImpresionDeImportar() = default;
    virtual void cargar() = 0;
    virtual void descargar() = 0;
};
using FabricaImpresionImportar =
    std::function<std::unique_ptr<ImpresionDeImportar>(VentanaImportar &)>;

// "Form32": brings columns made elsewhere into "Arimp.tmp" (text files, old text files after
// their conversion) or shows the slips of an official JSON file, slip by slip.
class VentanaImportar : public QWidget
{
    Q_OBJECT

public:
    explicit VentanaImportar(QWidget *parent = nullptr);
    ~VentanaImportar() override;

    // Makes the print side of every new window; none while it is not set.
    inline static FabricaImpresionImportar fabricaImpresion;

    // Columns in "Arimp.tmp" after the last text import or completion (0 after a JSON import).
    qint64 NCC = 0;
    // The season folder, for the jornada dates of the official file.
    QString rutaTemporada;

    // The number of slips the scroll bar offers and the slip shown.
    int numeroBoletos() const;
    int boletoMostrado() const;
    bool modoJSON() const { return m_modoJSON; }
    QString archivoImportado() const { return m_archivoImportado; }
    Grid *vista() const { return m_grid; }
    // The frame "Imprimir quinielas" with Option1 to Option4 and the print buttons, for the
    // printing of imported slips to take over.
    QGroupBox *marcoImpresion() const { return m_frame1; }
    BusyState &ocupado() { return m_busy; }

    void Command9_Click();  // text import
    void Command10_Click(); // conversion of an old file, then the text import
    void Command7_Click();  // official JSON file
    void Command5_Click();  // completion to 200
    void Command6_Click();  // official file from the imported columns
    void Escrol();
    void EscrolJSON();

    // Seeds the generator of the completion's random columns (tests).
    void sembrar(quint32 semilla) { m_generador.seed(semilla); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void HScroll1_Change();
    void importarTexto();
    void vaciar(const QString &ruta);
    void sinColumnas();
    void mostrarCuenta(qint64 apuestas);
    void limpiarColumnas();

    BusyState m_busy;
    Grid *m_grid;
    QScrollBar *m_scroll;
    QLabel *m_label1, *m_label3, *m_label4, *m_label5, *m_label11;
    QPushButton *m_command1, *m_command2, *m_command3, *m_command4, *m_command5, *m_command6,
        *m_command7, *m_command8, *m_command9, *m_command10;
    QGroupBox *m_frame1;
    std::array<QRadioButton *, 4> m_option{};

    QString m_archivoImportado;
    QString m_filtro;
    int m_longLinea = 0;
    bool m_modoJSON = false;
    FicheroOficial::Lectura m_json;
    QRandomGenerator m_generador;
    std::unique_ptr<ImpresionDeImportar> m_impresion;
};
